// What the operator does with the log grid's QSOs: the "QSO actions" menu
// and its clipboard copy, the heading and row double clicks with the sort
// buttons, and the Select marks.
#include "MainWindowFixture.h"
#include "LoggedQSOs.h"

#include "common/Options.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServer.h"
#include "logdb/Items.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/sys/Clipboard.h"
#include "reference/entities/EntityDatabase.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QTableView>
#include <map>

namespace {

// Drives the log grid's menu items, headings, sort buttons and Select commands as an operator
// would, then checks the clipboard, the opened files, the sent commands, the grid's row order and
// the stored records. A test fills the default log through startOn, makes a QSO current with
// LogFirstCmd_Click and calls a handler on the log page display. shownCalls reads what the grid
// displays, while storedSelects reads the table itself, so a filter or sort cannot hide a wrong
// write. The display, panels, options and DDE server are reached through global accessors, so
// earlier steps of a test shape its later ones.
class LogGridActionsTest : public MainWindowTest {
protected:
    // Loads the QSOs while the log is closed and opens it afterwards, so the display is built from
    // the finished table. The first QSO begins at 2020-03-04 05:06:07 and the next one a day
    // later, which is the order the UTC sort relies on.
    CorvelMain& startOn(const std::vector<ItemValues>& qsos) {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        addLoggedQSOs(defaultLog(), qsos, platform::ole::fromParts(2020, 3, 4, 5, 6, 7));
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        // Runs the row-change lookup that opening the log leaves pending; it is due after 250 ms,
        // so a test starts with no lookup outstanding.
        clock.advance(250);
        return main;
    }
    static LogPageDisplay& lpd() { return logPageDisplay(); }
    // Finds the column by the item's field name, so the tests do not depend on where the layout
    // puts an item.
    static int column(int item) { return lpd().LogGrid.model()->columnOf(CorvelModule::QSOFieldName(item)); }
    // Callsigns from the top row down, which shows both the sort order and the effect of a filter.
    static QStringList shownCalls() {
        QStringList calls;
        for (int row = 0; row < lpd().LogGrid.rowCount(); ++row)
            calls << lpd().LogGrid.cellText(row, column(Item::Call));
        return calls;
    }
    // The stored Select marks, by callsign order.
    QStringList storedSelects() {
        // Ordered by callsign whatever the grid's sort is, so the expected lists can be written in
        // a fixed order. A mark that was not set reads as an empty text, as in "VE3AA=".
        dao::Recordset rs =
            CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("Call"));
        QStringList marks;
        for (; !rs.eof(); rs.moveNext())
            marks << rs.value(QStringLiteral("Call")).toString() + QLatin1Char('=') +
                         rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT)).toString();
        rs.close();
        return marks;
    }
};

TEST_F(LogGridActionsTest, TheMenuCopiesTheQSOAndFollowsItsRules) {
    startOn({{{Item::Call, QStringLiteral("K1ABC")}, {Item::FREQ_RX, 14.023}},
             {{Item::Call, QStringLiteral("!W1AW")}}});
    // The entity name is taken from the database in use, so the expected texts do not hard-code
    // its spelling.
    const QString entity = CorvelModule::GetDXCCEntity(QStringLiteral("291"));
    lpd().LogFirstCmd_Click();

    // With a separate receive frequency, that one comes first and the QSO's own follows as QSX:
    // FREQ_RX 14.023 and Freq 14.025 give "14.023 (QSX 14.025)".
    Options::SetFreqDecimals(QStringLiteral("3"));
    lpd().popClipboard_Click();
    EXPECT_EQ(platform::sys::clipboardText(),
              QStringLiteral("K1ABC on 14.023 (QSX 14.025) in CW at 2020-03-04 05:06:07Z (K: ") + entity + ")");
    // Asking for 8 decimals yields 6, so 14.025 is copied as 14.025000. This QSO has no receive
    // frequency, and the QSX part is left out.
    Options::SetFreqDecimals(QStringLiteral("8"));
    lpd().LogLastCmd_Click();
    lpd().popClipboard_Click();
    EXPECT_EQ(platform::sys::clipboardText(),
              QStringLiteral("!W1AW on 14.025000 in CW at 2020-03-05 05:06:07Z (K: ") + entity + ")");
    // A setting that is not a number falls back to three decimals instead of failing the copy.
    Options::SetFreqDecimals(QStringLiteral("x"));
    lpd().popClipboard_Click();
    EXPECT_TRUE(platform::sys::clipboardText().contains(QStringLiteral(" on 14.025 in CW"))) << "three decimals";

    // The enabling rules: a "!" QSO uploads only when allowed, a waiting
    // QSL queue holds back uploads and prints.
    lpd().UpdatePopupLogMenu();
    // The current QSO is still !W1AW. Its callsign bars the upload and the queue but not QSY or
    // printing.
    EXPECT_TRUE(lpd().popQSY.enabled());
    EXPECT_TRUE(lpd().popPrintQSLCard.enabled());
    EXPECT_FALSE(lpd().popLotWUpload.enabled());
    EXPECT_FALSE(lpd().popAddToQueue.enabled());
    Options::SetUploadCallsignExclamationQSOs(true);
    lpd().UpdatePopupLogMenu();
    EXPECT_TRUE(lpd().popLotWUpload.enabled());
    // Back to K1ABC, whose callsign has no "!", so the disabled uploads checked next are due to
    // the queue alone.
    lpd().LogFirstCmd_Click();
    {
        // Two entries waiting in the QSL queue.
        const std::function<qint32()> counter = CorvelModule::GetQSLQueueCounter();
        // The counter is replaced just for one menu update and put back at once. The menu items
        // keep the state they were given, so they can be checked afterwards.
        CorvelModule::SetQSLQueueCounter([] { return 2; });
        lpd().UpdatePopupLogMenu();
        CorvelModule::SetQSLQueueCounter(counter);
        for (platform::forms::Menu* m : {&lpd().popLotWUpload, &lpd().popeQSLUpload, &lpd().popClubLogUpload,
                                         &lpd().popQRZUpload, &lpd().popPrintQSLCard, &lpd().popPrintMedia})
            EXPECT_FALSE(m->enabled()) << m->caption().toStdString();
        // Self-addressed media stay available while the queue holds entries.
        EXPECT_TRUE(lpd().popPrintSelfAddressedMedia.enabled());
    }

    // QSY asks the transceiver sibling only for a real frequency.
    std::vector<QString> sent;
    // Stands in for the transceiver link: connecting succeeds, and each command is recorded as
    // "command|argument" instead of being sent.
    DDEClientModule::SetConnector([](int) { return true; });
    DDEClientModule::SetSender([&sent](int, const QString& command, const QString& argument) {
        sent.push_back(command + QLatin1Char('|') + argument);
    });
    DDEClientModule::SetServerConnected(DDEClientModule::kHaldrick, true);
    // QSY takes the frequency from the item panel, so the text is changed there and not in the
    // log.
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("abc"));
    lpd().popQSY_Click();
    EXPECT_TRUE(sent.empty());
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("14.025"));
    lpd().popQSY_Click();
    // An assertion, because the lines below read the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("xcvrfreqmode|"))) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains(QStringLiteral("14025"))) << sent[0].toStdString();
    // kHz as a plain decimal number, however high the band.
    for (const auto& [mhz, kHz] : {std::pair{"7.0745", "<xcvrfreq:6>7074.5"}, std::pair{"10368.1", "<xcvrfreq:8>10368100"}}) {
        // Emptied on each pass so that the size check counts this click alone.
        sent.clear();
        qsoItemPanels().Fieldbox[Item::Freq].setText(QString::fromLatin1(mhz));
        lpd().popQSY_Click();
        ASSERT_EQ(sent.size(), 1u);
        // MHz times 1000, without exponent or padding: 7.0745 gives 7074.5 and 10368.1 gives
        // 10368100. The number in the tag is the length of the text, 6 and 8 characters here.
        EXPECT_TRUE(sent[0].contains(QString::fromLatin1(kHz))) << sent[0].toStdString();
    }
}

// Display File and Play Audio save the QSO's pending edits first and open
// the QSO's document or recording; a blank pathname opens nothing.
TEST_F(LogGridActionsTest, DisplayFileAndPlayAudioSaveTheQSOAndOpenItsFiles) {
    testsupport::TempDir dir;
    const QString card = dir.file(QStringLiteral("card.pdf"));
    const QString audio = dir.file(QStringLiteral("qso.wav"));
    for (const QString& path : {card, audio}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Gives both pathnames a real file to point at.
        f.write("x");
    }
    // The recording's pathname is three blanks, to show that it is treated like an empty one.
    startOn({{{Item::Call, QStringLiteral("K1ABC")}, {Item::APP_Varnoke_FILE, card},
              {Item::APP_Varnoke_AudioFile, QStringLiteral("   ")}}});
    lpd().LogFirstCmd_Click();
    // Collects the paths the commands open, so no viewer or player starts during the test. The
    // list accumulates, and later checks compare all of it.
    UrlCatcher opened;

    // An edited QSO is saved before its file opens.
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Joe"));
    // The edit is flagged by hand, since the text is set by code and not typed.
    CorvelModule::SetModified(true, QString());
    lpd().popDisplayFile_Click();
    EXPECT_EQ(opened.paths(), QStringList{card});
    EXPECT_FALSE(CorvelModule::RecordModified());
    // Reads the name back from the table, because the panel would show "Joe" even if nothing had
    // been saved.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QString(), QString());
    EXPECT_EQ(rs.value(CorvelModule::QSOFieldName(Item::Name)).toString(), QStringLiteral("Joe"));
    rs.close();

    lpd().popPlayAudio_Click();
    EXPECT_EQ(opened.paths(), QStringList{card}) << "blanks are no pathname";
    // The pathname exists just as a pending edit at this point, so playing it covers a value that
    // the log does not hold yet.
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_AudioFile].setText(audio);
    CorvelModule::SetModified(true, QString());
    lpd().popPlayAudio_Click();
    EXPECT_EQ(opened.paths(), (QStringList{card, audio}));

    CorvelModule::CloseLog();
    lpd().popDisplayFile_Click();
    // The count stays at 2, so the command ends quietly when there is no current QSO to take a
    // file from.
    EXPECT_EQ(opened.paths().size(), 2) << "no log open";
}

// Spot and Spot with Notes hand the current QSO to the spot collector's
// items; with notes, the operator's notes go with it.
TEST_F(LogGridActionsTest, SpotAndSpotWithNotesSpotTheCurrentQSO) {
    startOn({{{Item::Call, QStringLiteral("K1ABC")}, {Item::FREQ_RX, 14.025}}});
    lpd().LogFirstCmd_Click();
    DDEServer& server = ddeServer();
    // SpotCmd works as a counter held as text. Starting from 5, one spot must make it 6, so a
    // doubled or skipped spot shows.
    server.SpotCmd.setText(QStringLiteral("5"));
    lpd().popSpot.onClick();
    EXPECT_EQ(server.SpotCall.text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("6")) << "one spot";
    // The spot carries kHz: 14.025 MHz becomes 14025.
    EXPECT_EQ(server.SpotFreq.text(), QStringLiteral("14025"));

    // The answer is queued before the click, because the handler asks for the notes while it runs.
    dialogs->answerInput(QStringLiteral("tnx QSO"));
    lpd().popSpotNotes.onClick();
    EXPECT_EQ(server.SpotNotes.text(), QStringLiteral("tnx QSO"));
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("7"));

    // A QSO without a frequency is not spotted.
    qsoItemPanels().Fieldbox[Item::Freq].setText(QString());
    lpd().popSpot.onClick();
    // Still 7, so the refusal happens before the counter moves.
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("7"));
}

TEST_F(LogGridActionsTest, HeadingsSortInTurnAndButtonsResetTheColumnSort) {
    // Logged in the order W1AW, K1XX, VE3AA, which differs from callsign order, so a UTC sort and
    // a call sort cannot be confused.
    startOn({{{Item::Call, QStringLiteral("W1AW")}, {Item::Band, QStringLiteral("160M")}, {Item::Freq, 1.825}},
             {{Item::Call, QStringLiteral("K1XX")}, {Item::Band, QStringLiteral("6M")}, {Item::Freq, 50.1}},
             {{Item::Call, QStringLiteral("VE3AA")}, {Item::Band, QStringLiteral("40M")}, {Item::Freq, 7.025}}});
    const int call = column(Item::Call);

    // The first double click sorts ascending, the second descending and the third ascending again;
    // the caption names the direction only when it is descending.
    lpd().LogGrid_DblClick(call);
    EXPECT_EQ(shownCalls(), (QStringList{"K1XX", "VE3AA", "W1AW"}));
    EXPECT_EQ(lpd().SortFrame.caption(), QStringLiteral("Sort: Call"));
    EXPECT_TRUE(lpd().GetCustomSortAscending());
    lpd().LogGrid_DblClick(call);
    EXPECT_EQ(shownCalls(), (QStringList{"W1AW", "VE3AA", "K1XX"}));
    EXPECT_EQ(lpd().SortFrame.caption(), QStringLiteral("Sort: Call desc"));
    lpd().LogGrid_DblClick(call);
    EXPECT_EQ(lpd().SortFrame.caption(), QStringLiteral("Sort: Call"));

    // The band column sorts by the band's number.
    lpd().LogGrid_DblClick(column(Item::Band));
    // Ascending by number is 6, 40, 160. Compared as text, "160M" would come before "40M" and
    // "6M", and the rows would be reversed.
    EXPECT_EQ(shownCalls(), (QStringList{"K1XX", "VE3AA", "W1AW"}));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain."))) << errorLog().toStdString();

    // A sort button sorts, saves its kind and resets every column.
    lpd().SortCallButton.setValue(true);
    EXPECT_EQ(lpd().SortFrame.caption(), QStringLiteral("Sort"));
    EXPECT_EQ(stored("SQLFilters", "SortKind"), QStringLiteral("0"));
    // -1 means that no heading sort is in force.
    EXPECT_EQ(lpd().GetCustomSortField(), -1);
    // 1 makes the next double click on the heading sort ascending, as on a column not sorted yet.
    EXPECT_EQ(lpd().GetColumnSortDescending(call), 1);
    lpd().SortUTCButton.setValue(true);
    EXPECT_EQ(shownCalls(), (QStringList{"W1AW", "K1XX", "VE3AA"}));
    EXPECT_EQ(stored("SQLFilters", "SortKind"), QStringLiteral("1"));

    // A row double click shows the previous QSOs of the row's callsign once
    // the row is current.
    lpd().LogFirstCmd_Click();
    // A double click in the view starts with a mouse press, so the handler for it runs first. The
    // column -1 then stands for a row and not a heading.
    lpd().LogGrid_MouseDown(1, 0, 100, 400);
    lpd().LogGrid_DblClick(-1);
    EXPECT_EQ(lpd().FilterField.text(), QStringLiteral("W1AW"));
    EXPECT_EQ(lpd().GetPostDoubleClickSearch(), 2);
    // The filter text is filled in at once, but the search waits for the clock. One tick runs it
    // and returns the state to 0.
    clock.advance(1);
    EXPECT_EQ(lpd().GetPostDoubleClickSearch(), 0);
    EXPECT_EQ(shownCalls(), QStringList{"W1AW"});
}

TEST_F(LogGridActionsTest, SelectMarksOneQSOTheDisplayOrTheWholeLog) {
    CorvelMain& main = startOn({{{Item::Call, QStringLiteral("K1XX")}},
                                {{Item::Call, QStringLiteral("VE3AA")}},
                                {{Item::Call, QStringLiteral("W1AW")}}});
    lpd().LogFirstCmd_Click();
    // An edit is left pending to show that marking the QSO does not discard it.
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Joe"));
    CorvelModule::SetModified(true, QString());
    lpd().popSelect_Click();
    EXPECT_EQ(storedSelects(), (QStringList{"K1XX=Y", "VE3AA=", "W1AW="}));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Name].text(), QStringLiteral("Joe"));
    EXPECT_FALSE(main.MainCommandInProgress());

    // Every QSO the display shows, after the question; No changes nothing.
    CorvelModule::FilterDisplay(QStringLiteral("Call <> 'VE3AA'"), QStringLiteral("Filter: test"), false, false);
    // The question is asked whatever the answer, so the text is checked even though No leaves the
    // marks alone.
    dialogs->answerMsgBox(platform::vbNo);
    lpd().SetSelectInLogPageDisplayQSOs(QStringLiteral("N"));
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Set Select to N in all QSOs in the Log Page Display?"));
    EXPECT_EQ(storedSelects(), (QStringList{"K1XX=Y", "VE3AA=", "W1AW="}));
    dialogs->answerMsgBox(platform::vbYes);
    lpd().SetSelectInLogPageDisplayQSOs(QStringLiteral("Y"));
    // VE3AA is outside the filter and keeps its empty mark.
    EXPECT_EQ(storedSelects(), (QStringList{"K1XX=Y", "VE3AA=", "W1AW=Y"}));

    // Clearing: the filter goes and every QSO of the log gets N.
    dialogs->answerMsgBox(platform::vbYes);
    lpd().ResetSelectionCmd_Click(0);
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Set Select to 'N' in all QSOs in the current log?"));
    // Clearing writes N to the records, also to VE3AA, which had no mark before.
    EXPECT_EQ(storedSelects(), (QStringList{"K1XX=N", "VE3AA=N", "W1AW=N"}));
    EXPECT_EQ(lpd().LogGrid.rowCount(), 3);
    EXPECT_FALSE(main.MainCommandInProgress());

    // An invalid current QSO: the first tab and the message, no question,
    // nothing cleared; also from the second button, clicked on another tab
    // than the focus trap's.
    lpd().popSelect_Click();
    MainFrame::SetCurrentTab(2);
    qsoItemPanels().Fieldbox[Item::Band].setText(QStringLiteral("99XM"));
    dialogs->answerMsgBox(platform::vbOK);
    // Counting the dialogs before and after proves that the message appeared and that no question
    // followed it.
    const size_t asked = dialogs->calls().size();
    lpd().ResetSelectionCmd_Click(1);
    ASSERT_EQ(dialogs->calls().size(), asked + 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("The current QSO's invalid or missing essential")));
    EXPECT_EQ(MainFrame::CurrentTab(), 0);
    EXPECT_EQ(storedSelects(), (QStringList{"K1XX=Y", "VE3AA=N", "W1AW=N"}));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("CorvelMain.ResetSelectionCmd_Click")));
}

} // namespace
