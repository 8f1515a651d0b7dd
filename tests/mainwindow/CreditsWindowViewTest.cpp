// The DXCC Credits window's Selected QSO panel follows the main window's
// current QSO while that window is open and not minimized.
#include "QSORecordFixture.h"

#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "awards/window/AwardProgressDisplays.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace {

// Fixture for the Selected QSO panel tests. startWithQSO leaves a typed W1AW contact in the main
// window's item panels without opening the credits window, so each test decides when the panel
// first gets its data.
class CreditsWindowViewTest : public QSORecordTest {
protected:
    CorvelMain& startWithQSO() {
        CorvelMain& main = startOnNewLog();
        qsoCommands().NewCmd.click();
        typeQSO(QStringLiteral("W1AW"), QStringLiteral("2023-12-31 11:30:00"));
        return main;
    }
    // Reads the panel box by its position in SelectedQSOField, not by its Item. The tests below
    // rely on 0 being QSL_Rcvd, 1 the prefix, 2 the country code, 4 the band, 5 the frequency, 6
    // the mode, 7 the credit number, 8 the call, 9 the start time and 10 PROP_MODE.
    static QString box(int index) { return dxccCreditUI().SelectedQSOField[index].text(); }
};

} // namespace

TEST_F(CreditsWindowViewTest, OpeningFillsThePanelAndItemChangesFollowIt) {
    startWithQSO();
    // Both items are set before the window opens, so the values expected afterwards can only come
    // from the filling done by OpenWindow.
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("14.0255"));
    qsoItemPanels().Fieldbox[Item::APP_Varnoke_DXCCCreditNumber].setText(QStringLiteral("1234C"));
    EXPECT_FALSE(DXCCCreditModule::WindowOpen());
    EXPECT_EQ(box(8), QString()) << "a closed window is not kept in step";

    dxccCreditUI().OpenWindow();
    EXPECT_TRUE(DXCCCreditModule::WindowOpen());
    EXPECT_EQ(box(8), QStringLiteral("W1AW"));
    EXPECT_EQ(box(1), QStringLiteral("K"));
    EXPECT_EQ(box(2), QStringLiteral("291"));
    EXPECT_EQ(box(4), QStringLiteral("20M"));
    EXPECT_EQ(box(6), QStringLiteral("CW"));
    EXPECT_EQ(box(9), QStringLiteral("2023-12-31 11:30:00"));
    EXPECT_EQ(box(7), QStringLiteral("1234C"));
    EXPECT_EQ(box(5), QStringLiteral("14.026")) << "three decimals, halves away from zero";

    // Changes, whoever makes them, reach the panel; items it does not show do not.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("K1ABC"));
    // A whole number is padded to the same three decimals, so "7" must read 7.000 in the panel.
    qsoItemPanels().Fieldbox[Item::Freq].setText(QStringLiteral("7"));
    qsoItemPanels().Fieldbox[Item::QSO_Begin].setText(QStringLiteral("2024-01-02 03:04:05"));
    choose(Item::QSL_Rcvd, QStringLiteral("R"));
    // Name has no box in the panel, so this change must leave no trace there. The loop below looks
    // through boxes 0 to 10 for it.
    qsoItemPanels().Fieldbox[Item::Name].setText(QStringLiteral("Hiram"));
    EXPECT_EQ(box(8), QStringLiteral("K1ABC"));
    EXPECT_EQ(box(5), QStringLiteral("7.000"));
    EXPECT_EQ(box(9), QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_EQ(box(0), QStringLiteral("R"));
    for (int b = 0; b <= 10; ++b)
        EXPECT_NE(box(b), QStringLiteral("Hiram"));

    // A consumed change still reaches the panel.
    qsoItemPanels().SetIgnoreFieldBoxChange(Item::PROP_MODE, true);
    qsoItemPanels().Fieldbox[Item::PROP_MODE].setText(QStringLiteral("SAT"));
    EXPECT_EQ(box(10), QStringLiteral("SAT"));
}

// Takes the window through minimized, restored and hidden. Changing the call in each state shows
// whether the panel was updated or kept its old text.
TEST_F(CreditsWindowViewTest, AMinimizedOrClosedWindowIsLeftAlone) {
    startWithQSO();
    DXCCCreditUI& credits = dxccCreditUI();
    credits.OpenWindow();
    credits.setWindowState(1);
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("K1ABC"));
    // The old call is expected only if the window really reports state 1. Where minimizing did not
    // take effect, the panel may rightly have followed the change.
    if (credits.windowState() == 1)
        EXPECT_EQ(box(8), QStringLiteral("W1AW")) << "a minimized window is not kept in step";
    credits.setWindowState(0);
    // K1ABC was entered while updates were held back, so the panel is refreshed explicitly here
    // before it is compared.
    credits.UpdateSelectedQSO();
    EXPECT_EQ(box(8), QStringLiteral("K1ABC"));

    // The operator's close only hides the window, which is no longer open.
    EXPECT_FALSE(credits.unload(0));
    EXPECT_FALSE(credits.visible());
    EXPECT_FALSE(DXCCCreditModule::WindowOpen());
    // A third call, different from both earlier ones, makes an update of the hidden window
    // visible: the panel must still show K1ABC.
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("N0CALL"));
    EXPECT_EQ(box(8), QStringLiteral("K1ABC"));
    // Nothing can be typed into the panel.
    QTest::keyClicks(credits.SelectedQSOField[8].lineEdit(), QStringLiteral("XYZ"));
    EXPECT_EQ(box(8), QStringLiteral("K1ABC"));
}

// While a row is selected the grid's header draws every heading in bold:
// each column is wide enough for its bold heading, in the window's font and
// in a larger one that makes the columns give up room.
TEST_F(CreditsWindowViewTest, EveryColumnFitsItsHeadingInBold) {
    startWithQSO();
    dxccCreditUI().OpenWindow();
    // The application font is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QFont original = QApplication::font();
    // Points added to the original size: the first pass measures the font as it is, the second one
    // two points larger.
    for (const int larger : {0, 2}) {
        SCOPED_TRACE(larger);
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() + larger);
        QApplication::setFont(font);
        // The columns have to be laid out again after the font changes, since the widths checked
        // below must suit the new font.
        CorvelModule::FormatDXCCCreditGrid();
        QTableView* view = dxccCreditUI().DXCCCreditGrid.tableView();
        const QHeaderView* header = view->horizontalHeader();
        QFont bold = header->font();
        bold.setBold(true);
        // The margin is taken from the header's own style and counted twice below, once for each
        // side of the heading.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int shown = 0;
        for (int section = 0; section < header->count(); ++section) {
            const QString heading = view->model()->headerData(section, Qt::Horizontal).toString();
            // Hidden columns and columns without a heading have no text to fit, so they are
            // neither measured nor counted.
            if (header->isSectionHidden(section) || heading.isEmpty())
                continue;
            ++shown;
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(heading) + 2 * margin, header->sectionSize(section))
                << heading.toStdString();
        }
        // Without this count the loop would also pass if the grid had no visible headings at all.
        EXPECT_EQ(shown, 11);
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so a heading that is too
    // narrow still lets the font be restored.
    QApplication::setFont(original);
    CorvelModule::FormatDXCCCreditGrid();
}

// Every move of the Log Page Display compares the selected credit with the
// QSO it moved to: the Selected QSO frame says how that QSO is linked.
TEST_F(QSORecordTest, TheLinkageShownFollowsTheLogPageDisplaysRow) {
    CorvelMain& main = startOnNewLog();
    // The log is closed so that the records can be prepared directly in its file, then opened
    // again with them in place.
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("W1AW"), QStringLiteral("K1XYZ")});
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset qso = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'W1AW'"));
        ASSERT_FALSE(qso.eof());
        qso.edit();
        // 77X differs from the 55C of the only credit below, so W1AW counts as linked, but to
        // something other than the selected credit.
        qso.setValue(QStringLiteral("APP_Varnoke_DXCCCreditNumber"), QStringLiteral("77X"));
        qso.update();
        dao::Recordset credit = db.openRecordset(QStringLiteral("DXCCCredit"));
        credit.addNew();
        credit.setValue(QStringLiteral("Call"), QStringLiteral("K1XYZ"));
        credit.setValue(QStringLiteral("Prefix"), QStringLiteral("K"));
        credit.setValue(QStringLiteral("ARRLQSONumber"), QStringLiteral("55C"));
        credit.setValue(QStringLiteral("LinkStatus"), 0);
        credit.update();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    DXCCCreditUI& credits = dxccCreditUI();
    credits.OpenWindow();
    CorvelModule::SortDXCCCredits();
    // The captions below compare against the selected credit, so the test stops here unless that
    // is the K1XYZ one.
    ASSERT_EQ(credits.DXCCCreditField[DXCCCreditModule::CallField].text(), QStringLiteral("K1XYZ"));

    // K1XYZ was added last and carries no credit number. It has the same call as the selected
    // credit, yet must be shown as not linked: a matching call alone makes no link.
    logPageDisplay().LogLastCmd_Click();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("K1XYZ"));
    EXPECT_EQ(credits.SelectedQSOFrame.caption(), QStringLiteral("Selected QSO: not linked to any DXCC Credit"));
    logPageDisplay().LogFirstCmd_Click();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_EQ(credits.SelectedQSOFrame.caption(),
              QStringLiteral("Selected QSO: linked, but not to the selected DXCC Credit"));
    // Moving back shows that the caption is worked out anew on each move and does not keep the
    // W1AW result.
    logPageDisplay().LogLastCmd_Click();
    EXPECT_EQ(credits.SelectedQSOFrame.caption(), QStringLiteral("Selected QSO: not linked to any DXCC Credit"));
    credits.hide();
}
