// The Log Page Display's current row in the main window: the reposition
// handler, the guard on the grid's row changes, the navigation buttons, and
// the grid's split and posted-message bookkeeping.
#include "MainWindowFixture.h"

#include "awards/window/CallsignProgressUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "reports/CallsignPopups.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/session/RowChangeWork.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/QSOCommands.h"
#include "online/tqsl/TQSL.h"

#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace {

// Complete QSOs added to a closed log file, one day apart, in call order.
void addCompleteQSOs(const QString& file, const QStringList& calls) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < calls.size(); ++i) {
        const double begin = platform::ole::fromParts(2023, 3, 1 + i) + 0.5;
        rs.addNew();
        auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
        set(Item::Call, calls[i]);
        set(Item::DXCCID, QStringLiteral("291"));
        set(Item::DXCCPrefix, QStringLiteral("K"));
        set(Item::Band, QStringLiteral("20M"));
        set(Item::Mode, QStringLiteral("CW"));
        set(Item::Freq, 14.025);
        set(Item::QSO_Begin, dao::Value::date(begin));
        set(Item::QSO_End, dao::Value::date(begin));
        set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        rs.update();
    }
    rs.close();
    db.close();
}

class LogPageCurrentRowTest : public MainWindowTest {
protected:
    // The program started on a log of three QSOs, past its deferred start.
    CorvelMain& startOnThreeQSOs() {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        addCompleteQSOs(defaultLog(), {QStringLiteral("W1AW"), QStringLiteral("K1XX"), QStringLiteral("VE3AA")});
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    static LogPageDisplay& lpd() { return logPageDisplay(); }
    static dao::Recordset& rs() { return logPageDisplay().LogPosition.recordset(); }
    static QString call() { return qsoItemPanels().Fieldbox[Item::Call].text(); }
    // The operator picks a grid row.
    static void pickRow(int row) {
        QTableView* view = lpd().LogGrid.tableView();
        view->setCurrentIndex(view->model()->index(row, 0));
    }
};

TEST_F(LogPageCurrentRowTest, TheNavigationButtonsMoveWithinTheDisplayAndArmOneLookup) {
    CorvelMain& main = startOnThreeQSOs();
    ASSERT_FALSE(main.GetDeferredStartPending());
    ASSERT_EQ(rs().recordCount(), 3);

    lpd().LogFirstCmd_Click();
    EXPECT_EQ(call(), QStringLiteral("W1AW"));
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("1"));
    EXPECT_EQ(lpd().GetLastRepositionAbsolute(), 0);
    EXPECT_TRUE(lpd().RowChangeLookupTimer.enabled());
    lpd().LogPrevCmd_Click();
    EXPECT_EQ(call(), QStringLiteral("W1AW")) << "previous on the first row stays there";

    // Moves less than 250 ms apart leave one lookup armed, for the last row.
    lpd().LogNextCmd_Click();
    clock.advance(100);
    lpd().LogNextCmd_Click();
    EXPECT_EQ(lpd().GetRepositionCallsign(), QStringLiteral("VE3AA"));
    lpd().LogNextCmd_Click();
    EXPECT_EQ(call(), QStringLiteral("VE3AA")) << "next on the last row stays there";
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("3"));
    EXPECT_TRUE(lpd().RowChangeLookupTimer.enabled());
    EXPECT_EQ(lpd().RowChangeLookupTimer.interval(), 250);
    EXPECT_TRUE(RowChangeWork::pending()) << "the log's code sees the lookup armed";
    EXPECT_FALSE(main.MainCommandInProgress());

    // While a command holds the lock the buttons do nothing.
    main.SetCommandInProgress(true);
    lpd().LogFirstCmd_Click();
    EXPECT_EQ(call(), QStringLiteral("VE3AA"));
    main.SetCommandInProgress(false);

    // A move while repositions are ignored drops the pending lookup and
    // leaves the rest as it was.
    lpd().IgnoreLogReposition(true);
    rs().moveFirst();
    lpd().IgnoreLogReposition(false);
    EXPECT_FALSE(lpd().RowChangeLookupTimer.enabled());
    EXPECT_FALSE(RowChangeWork::pending());
    EXPECT_EQ(lpd().AbsoluteNumberLabel.caption(), QStringLiteral("3"));
    EXPECT_EQ(lpd().GetLastRepositionAbsolute(), 2);
}

TEST_F(LogPageCurrentRowTest, TheGridGuardCompletesTheQSOAndRefusesAnInvalidOne) {
    CorvelMain& main = startOnThreeQSOs();
    lpd().LogFirstCmd_Click();
    const int shown = dialogs->calls().size();

    // The zones are written as plain numbers when the row changes.
    QSOItemPanels& panels = qsoItemPanels();
    panels.Fieldbox[Item::CQZ].setText(QStringLiteral("05"));
    panels.Fieldbox[Item::ITUZ].setText(QStringLiteral("abc"));
    bool cancel = false;
    lpd().LogGrid_BeforeRowColChange(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(panels.Fieldbox[Item::CQZ].text(), QStringLiteral("5"));
    EXPECT_EQ(panels.Fieldbox[Item::ITUZ].text(), QString());

    // A command in progress, or a row moved behind the display's back, refuses.
    main.SetCommandInProgress(true);
    lpd().LogGrid_BeforeRowColChange(cancel);
    EXPECT_TRUE(cancel);
    main.SetCommandInProgress(false);
    lpd().IgnoreLogReposition(true);
    rs().moveLast();
    lpd().IgnoreLogReposition(false);
    cancel = false;
    lpd().LogGrid_BeforeRowColChange(cancel);
    EXPECT_TRUE(cancel);
    lpd().LogFirstCmd_Click();

    // An invalid item: the buttons stay without a word, a grid pick is
    // refused with the message and the grid stays on the QSO.
    CorvelModule::SetModified(false, QString());
    panels.Fieldbox[Item::Band].setText(QStringLiteral("99XM"));
    lpd().LogNextCmd_Click();
    EXPECT_EQ(lpd().GetLastRepositionAbsolute(), 0);
    EXPECT_EQ(dialogs->calls().size(), shown);
    dialogs->answerMsgBox(platform::vbOK);
    pickRow(2);
    ASSERT_EQ(dialogs->calls().size(), shown + 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("Click 'OK' and then before selecting another QSO")));
    EXPECT_TRUE(dialogs->calls().back().text.contains(QStringLiteral("either correct the item(s) flashing in red font")));
    EXPECT_EQ(rs().absolutePosition(), 0);
    EXPECT_EQ(lpd().LogGrid.tableView()->currentIndex().row(), 0);
}

TEST_F(LogPageCurrentRowTest, SplitsAreRememberedAndAMouseUpFindsItsSplit) {
    startOnThreeQSOs();
    platform::forms::DataGrid& grid = lpd().LogGrid;
    grid.setSplitSizes(400, 200);
    lpd().LogGrid_SplitChange();
    EXPECT_EQ(stored("LogGrid", "LogGridSplitSize0"), QString::number(grid.splitSize(0)));
    EXPECT_EQ(stored("LogGrid", "LogGridSplitSize1"), QString::number(grid.splitSize(1)));

    // A mouse-up right of the divider makes split 1 the active one.
    const double divider = grid.splitSize(0) * platform::forms::twipsPerPixelX();
    lpd().LogGrid_MouseDown(1, 0, divider + 60, 30);
    lpd().LogGrid_MouseUp(1, 0, divider + 60, 30);
    EXPECT_EQ(lpd().GetLogGridActiveSplit(), 0) << "the work waits for the posted message";
    QApplication::processEvents();
    EXPECT_EQ(lpd().GetLogGridActiveSplit(), 1);
    lpd().LogGrid_MouseUp(1, 0, divider - 120, 30);
    QApplication::processEvents();
    EXPECT_EQ(lpd().GetLogGridActiveSplit(), 0);
    EXPECT_FALSE(lpd().GetValidatingAfterGridClick());

    // Removing the second split stores its size as 0; the first keeps its own.
    const QString size0 = stored("LogGrid", "LogGridSplitSize0");
    grid.removeSplit(1);
    lpd().LogGrid_SplitChange();
    EXPECT_EQ(stored("LogGrid", "LogGridSplitSize1"), QStringLiteral("0"));
    EXPECT_EQ(stored("LogGrid", "LogGridSplitSize0"), size0);
    lpd().LogGrid_PostEvent(0);
    EXPECT_EQ(lpd().GetLogGridActiveSplit(), 0);
    lpd().LogGrid_PostEvent(7); // nothing
}

TEST_F(LogPageCurrentRowTest, ARightClickBringsThePopupMenuToTheCurrentQSO) {
    startOnThreeQSOs();
    lpd().LogFirstCmd_Click();
    QSOItemPanels& panels = qsoItemPanels();
    panels.Fieldbox[Item::Freq].setText(QString());
    lpd().popQSO.setVisible(true);
    lpd().LogGrid_MouseDown(1, 0, 100, 100);
    EXPECT_FALSE(lpd().popQSO.visible()) << "a left press hides the menu";
    lpd().LogGrid_PostEvent(0);
    EXPECT_EQ(lpd().popQSY.caption(), QStringLiteral("QSY")) << "a left click changes no caption";

    lpd().popLotWUpload.setCaption(QStringLiteral("Upload to LoTW"));
    lpd().LogGrid_MouseDown(2, 0, 100, 100);
    lpd().LogGrid_PostEvent(0);
    EXPECT_EQ(lpd().popQSY.caption(), QStringLiteral("QSY to 0 in CW"));
    EXPECT_EQ(lpd().popLotWUpload.caption(), LOTW::LoTWUploadMenuCaption()) << "the QSO's station location";
    EXPECT_NE(lpd().popLotWUpload.caption(), QStringLiteral("Upload to LoTW"));
    EXPECT_EQ(lpd().popSpot.caption(), QStringLiteral("Spot W1AW on 0 in CW"));
    EXPECT_EQ(lpd().popSpotNotes.caption(), QStringLiteral("Spot W1AW on 0 in CW with notes"));
    EXPECT_EQ(lpd().popCallsignProgress.caption(), QStringLiteral("Display Progress for W1AW"));
    EXPECT_FALSE(lpd().GetLogGridRightClick());
    EXPECT_TRUE(lpd().popLotWUpload.enabled());

    panels.Fieldbox[Item::Freq].setText(QStringLiteral("14.0255"));
    panels.Fieldbox[Item::Call].setText(QStringLiteral("!W1AW"));
    lpd().LogGrid_MouseDown(2, 0, 100, 100);
    lpd().LogGrid_PostEvent(0);
    EXPECT_EQ(lpd().popQSY.caption(), QStringLiteral("QSY to 14025.5 in CW"));
    for (platform::forms::Menu* m : {&lpd().popeQSLUpload, &lpd().popLotWUpload, &lpd().popClubLogUpload,
                                     &lpd().popQRZUpload, &lpd().popAddToQueue})
        EXPECT_FALSE(m->enabled()) << m->caption().toStdString();

    // A key typed in the grid marks the QSO modified.
    CorvelModule::SetModified(false, QString());
    int key = 'x';
    lpd().LogGrid_KeyPress(key);
    EXPECT_TRUE(CorvelModule::GetModified());
}

// The menu follows the press: a right press over a QSO row opens it on that
// row whichever button is let go; a press on the heading row opens nothing.
TEST_F(LogPageCurrentRowTest, ARightPressOpensTheMenuOnThePressedRowOnly) {
    startOnThreeQSOs();
    lpd().LogFirstCmd_Click();
    platform::forms::DataGrid& grid = lpd().LogGrid;
    QTableView* view = grid.tableView();
    const int top = view->viewport()->mapTo(grid.widget(), QPoint(0, 0)).y();
    const auto rowY = [&](int row) {
        return (view->visualRect(view->model()->index(row, 0)).center().y() + top) * platform::forms::twipsPerPixelY();
    };
    int opened = 0;
    platform::forms::Menu::setPopupHook([&opened](const platform::forms::Menu& menu) {
        if (menu.caption() == QStringLiteral("QSO actions"))
            ++opened;
        return QString();
    });
    const QString first = call();
    lpd().LogGrid_MouseDown(2, 0, 100, 1 * platform::forms::twipsPerPixelY());
    lpd().LogGrid_MouseUp(2, 0, 100, 1 * platform::forms::twipsPerPixelY());
    EXPECT_EQ(opened, 0) << "the heading row";
    EXPECT_EQ(call(), first);

    lpd().LogGrid_MouseDown(2, 0, 100, rowY(2));
    lpd().LogGrid_MouseUp(1, 0, 100, rowY(2));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rs().absolutePosition(), 2);

    lpd().LogGrid_MouseDown(1, 0, 100, rowY(1));
    lpd().LogGrid_MouseUp(2, 0, 100, rowY(1));
    EXPECT_EQ(opened, 1) << "a left press opens no menu";
    platform::forms::Menu::setPopupHook({});
    QApplication::processEvents();
}

// The grid's Club Log commands follow the account and the current QSO: an
// account part of blanks only counts as missing, a QSO without a station
// callsign can be deleted but not uploaded, and one whose begin is no date
// neither.
TEST_F(LogPageCurrentRowTest, TheClubLogCommandsFollowTheAccountAndTheCurrentQSO) {
    startOnThreeQSOs();
    lpd().LogFirstCmd_Click();
    QSOItemPanels& panels = qsoItemPanels();
    const QString begin = panels.Fieldbox[Item::QSO_Begin].text();
    const struct {
        const char* name;
        const char* email;
        const char* station;
        bool beginIsDate;
        bool upload, deletion;
    } cases[] = {
        {"the whole account", "k1abc@example.org", "K1ABC", true, true, true},
        {"an address of blanks", "   ", "K1ABC", true, false, false},
        {"no station callsign", "k1abc@example.org", "  ", true, false, true},
        {"a begin that is no date", "k1abc@example.org", "K1ABC", false, false, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        Options::SetClubLogEmailAddress(QString::fromLatin1(c.email));
        Options::SetClubLogPassword(QStringLiteral("secret"));
        Options::SetClubLogCallsign(QStringLiteral("K1ABC"));
        panels.Fieldbox[Item::STATION_CALLSIGN].setText(QString::fromLatin1(c.station));
        panels.Fieldbox[Item::QSO_Begin].setText(c.beginIsDate ? begin : QStringLiteral("not a date"));
        lpd().popClubLogUpload.setEnabled(!c.upload);
        lpd().popClubLogDelete.setEnabled(!c.deletion);
        lpd().UpdateClubLogUploadMenu();
        EXPECT_EQ(lpd().popClubLogUpload.enabled(), c.upload);
        EXPECT_EQ(lpd().popClubLogDelete.enabled(), c.deletion);
    }
    EXPECT_EQ(run, 4);
    panels.Fieldbox[Item::QSO_Begin].setText(begin);
}

// The pass a click in the grid starts opens the Auxiliary panel for a
// receive band that its frequency contradicts; other passes do not.
TEST_F(LogPageCurrentRowTest, AGridClickOpensThePanelOfAContradictedReceiveBand) {
    startOnThreeQSOs();
    lpd().LogFirstCmd_Click();
    QSOItemPanels& panels = qsoItemPanels();
    const int auxiliary = panels.GetFieldPanelIndex(Item::BAND_RX);
    ASSERT_EQ(auxiliary, 0);
    panels.Fieldbox[Item::BAND_RX].setText(QStringLiteral("20M"));
    panels.Fieldbox[Item::FREQ_RX].setText(QStringLiteral("7.01"));
    panels.HideAllLogQSOsPanels();
    ASSERT_TRUE(qsoCommands().ValidFields(false));
    EXPECT_TRUE(panels.NonCriticalFieldError(Item::BAND_RX));
    EXPECT_EQ(panels.LogFrameSelect[auxiliary].value(), 0) << "a pass of its own opens no panel";

    // (A mark left from an earlier pass would open the panel by itself.)
    panels.ClearFieldErrors();
    lpd().LogGrid_MouseDown(1, 0, 100, 100);
    lpd().LogGrid_PostEvent(0);
    EXPECT_EQ(panels.LogFrameSelect[auxiliary].value(), 1);
    EXPECT_FALSE(qsoCommands().GridPostEventValidation) << "cleared after the pass";
}

// An Alt-click on Save removes the filter; only under the chronological sort
// does the newest QSO then become the current one.
TEST_F(LogPageCurrentRowTest, AnAltSaveRemovesTheFilterAndShowsTheNewestQSOOnlyUnderTheUTCSort) {
    startOnThreeQSOs();
    struct Case {
        bool utc;
        qint16 chron;
        const char* current;
    } cases[] = {{false, 0, "K1XX"}, {true, 0, "VE3AA"}, {true, 1, "VE3AA"}};
    for (const Case& c : cases) {
        CorvelModule::SetSortChron(c.chron);
        (c.utc ? lpd().SortUTCButton : lpd().SortCallButton).setValue(true);
        c.utc ? lpd().SortUTCButton_Click() : lpd().SortCallButton_Click();
        ASSERT_EQ(CorvelModule::LogRecordset().sort(), QString::fromLatin1(!c.utc      ? "Call"
                                                                           : c.chron ? "QSO_Begin Desc"
                                                                                     : "QSO_Begin"));
        ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'K1XX'"), QStringLiteral("Filter: K1XX"), false));
        ASSERT_EQ(call(), QStringLiteral("K1XX"));
        qsoCommands().ShowEditLock(false);
        qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("edited"));
        CorvelModule::SetModified(true, QString());
        ASSERT_TRUE(qsoCommands().SaveCmd[0].enabled());
        qsoCommands().SaveCmd_MouseDown(0, 1, 4, 0, 0);
        Common::SetDebug(true);
        qsoCommands().SaveCmd[0].click();
        Common::SetDebug(false);
        EXPECT_FALSE(errorLog().contains(QStringLiteral("RowChangeLookup (not suppressed)"))) << "no lookup";
        EXPECT_FALSE(CorvelModule::GetLogFiltered()) << c.utc;
        EXPECT_EQ(rs().recordCount(), 3) << c.utc;
        EXPECT_EQ(call(), QString::fromLatin1(c.current)) << c.utc << " " << c.chron;
    }
}

// New removes a filter before it adds the row, without a row-change lookup.
TEST_F(LogPageCurrentRowTest, NewRemovesTheFilterWithoutARowChangeLookup) {
    startOnThreeQSOs();
    // The Call button's filter: New shows the whole log again.
    lpd().FilterField.setText(QStringLiteral("K1XX"));
    lpd().FilterCallCmd_Click();
    ASSERT_EQ(lpd().GetLastFilter(), 1);
    ASSERT_EQ(rs().recordCount(), 1);
    Common::SetDebug(true);
    qsoCommands().NewCmd.click();
    Common::SetDebug(false);
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.NewCmd: clearing Log Page Display filter")));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("RowChangeLookup (not suppressed)")));
}

// A filter no command can apply again (an SQL expression, code 0) is left in
// force by New.
TEST_F(LogPageCurrentRowTest, NewLeavesAFilterOfNoCommandInForce) {
    startOnThreeQSOs();
    ASSERT_TRUE(lpd().FilterSQLExpression(QStringLiteral("Call = 'K1XX'"), false));
    ASSERT_EQ(lpd().GetLastFilter(), 0);
    const qsizetype before = errorLog().size();
    Common::SetDebug(true);
    qsoCommands().NewCmd.click();
    Common::SetDebug(false);
    EXPECT_TRUE(CorvelModule::GetLogFiltered());
    EXPECT_FALSE(errorLog().mid(before).contains(QStringLiteral("clearing Log Page Display filter")));
    EXPECT_EQ(lpd().FilterFrame.caption(), QStringLiteral("Filter: Call = 'K1XX'"));
}

// A save refills the Callsign Progress window when it shows the QSO's
// callsign (here with the realtime raising of that window off).
TEST_F(LogPageCurrentRowTest, ASaveRefillsTheCallsignProgressWindowShowingItsCallsign) {
    startOnThreeQSOs();
    Options::SetDisplayCallsignProgressCheck(false);
    ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'K1XX'"), QStringLiteral("Filter: K1XX"), false));
    CorvelModule::UpdateCallsignProgress(QStringLiteral("K1XX"));
    ASSERT_TRUE(callsignProgressUI().visible());
    const QString filled = callsignProgressUI().StatusString.text();
    callsignProgressUI().StatusString.setText(QString());
    qsoCommands().ShowEditLock(false);
    qsoItemPanels().Fieldbox[Item::Comment].setText(QStringLiteral("edited"));
    CorvelModule::SetModified(true, QString());
    qsoCommands().SaveCmd[0].click();
    EXPECT_EQ(callsignProgressUI().StatusString.text(), filled) << "filled again from the log";
}

// A new QSO stands where it was added until the operator works in the grid:
// a click there sorts it into its place; a double-click forgets it.
TEST_F(LogPageCurrentRowTest, AClickInTheGridSortsANewQSOIntoItsPlace) {
    startOnThreeQSOs();
    lpd().SortCallButton.setValue(true);
    ASSERT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Call"));
    qsoCommands().NewCmd.click();
    ASSERT_TRUE(qsoCommands().RestoreSortPending);
    ASSERT_EQ(rs().absolutePosition(), 3) << "where it was added";
    ASSERT_EQ(call(), QString());

    CorvelModule::SetModified(true, QString());
    lpd().LogGrid_Click();
    EXPECT_TRUE(qsoCommands().RestoreSortPending) << "unsaved edits wait for their save";
    EXPECT_EQ(rs().absolutePosition(), 3);
    CorvelModule::SetModified(false, QString());

    lpd().LogGrid_Click();
    EXPECT_FALSE(qsoCommands().RestoreSortPending);
    EXPECT_EQ(rs().absolutePosition(), 0) << "the empty callsign sorts first";
    EXPECT_EQ(call(), QString());

    qsoCommands().RestoreSortPending = true;
    qsoCommands().SaveRefused = true;
    lpd().LogGrid_DblClick(-1);
    EXPECT_FALSE(qsoCommands().RestoreSortPending);
    EXPECT_FALSE(qsoCommands().SaveRefused);
}

} // namespace
