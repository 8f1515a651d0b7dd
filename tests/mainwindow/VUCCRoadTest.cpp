// VUCC tracking in the shown main window: the VUCC box of the award tracking
// options makes and drops the table after the operator's answer, and a
// newcomer's road: tracking switched on with its recompute, 6 m QSOs logged
// in two grid squares, one of them edited to a third.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/AwardTables.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QTest>

namespace {

QString vuccText(const char* s) { return QString::fromUtf8(s); }

class VUCCRoadTest : public QSORecordTest {
protected:
    static bool tracked() { return CorvelModule::GetLogDatabase().hasTable(vuccText("VUCCProgress")); }
    // A cell of the grid square's row on the VUCC tab.
    static QString grid(const char* square, const char* field = "MIXED") {
        platform::forms::DataGrid& g = awardProgressUI().VUCCProgressGrid;
        const int row = static_cast<int>(awardgrid::columnTexts(g, "GRID").indexOf(vuccText(square)));
        return row < 0 ? vuccText("<no row>") : awardgrid::columnTexts(g, field).at(row).trimmed();
    }
};

TEST_F(VUCCRoadTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    startOnNewLog();
    ASSERT_TRUE(CorvelModule::LogOpen());
    platform::forms::CheckBox& box = corvelSetup().RealtimeProgressDisplayCheck[1];
    ASSERT_EQ(box.value(), 0);
    ASSERT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbNo);
    awardgrid::clickBox(box);
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK); // enable; no recompute now, told how
    awardgrid::clickBox(box);
    EXPECT_EQ(box.value(), 1);
    ASSERT_TRUE(tracked());
    dao::TableDef def = CorvelModule::GetLogDatabase().tableDef(vuccText("VUCCProgress"));
    EXPECT_EQ(def.recordCount(), 0);
    EXPECT_EQ(def.fields().size(), 9u);
    EXPECT_TRUE(AwardDisplays::DisplayRecordset(AwardDisplays::VUCC).isOpen());
    EXPECT_TRUE(awardProgressUI().VUCCProgressFrame.caption().startsWith(vuccText("VUCC Award Progress: 0 Grid Squares")))
        << awardProgressUI().VUCCProgressFrame.caption().toStdString();
    ASSERT_GE(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              vuccText("Enable realtime VUCC progress tracking in this log file?"));

    dialogs->answerMsgBox(platform::vbNo);
    awardgrid::clickBox(box);
    EXPECT_EQ(box.value(), 1);
    EXPECT_TRUE(tracked());

    dialogs->answerMsgBox(platform::vbYes);
    awardgrid::clickBox(box);
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box.value(), 0);
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::VUCC).isOpen());
    EXPECT_EQ(awardProgressUI().VUCCProgressFrame.caption(), vuccText("VUCC Progress Display not currently enabled"));
}

TEST_F(VUCCRoadTest, TwoGridSquaresLoggedAndOneEditedToAThird) {
    clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    Options::SetAutoProgressRecomputeCheck(true);
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // 1. VUCC tracking switched on in the configuration window, its
    // recompute accepted; 6 m sought.
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[1], *dialogs));
    awardgrid::clickBox(configuration.VUCCBandCheck[2]);
    EXPECT_EQ(stored("Award", "VUCCBandAward6M"), vuccText("1"));
    configuration.hide();
    EXPECT_FALSE(main.MainCommandInProgress());

    // 2. Two 6 m QSOs in FN42 and FN31: the VUCC tab shows both worked.
    const struct {
        const char* call;
        const char* grid;
    } qsos[] = {{"W1AW", "FN31pr"}, {"K1TTT", "FN42"}};
    int day = 1;
    for (const auto& q : qsos) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(vuccText(q.call), vuccText("K"), vuccText("6M"), vuccText("SSB"),
                     vuccText("2024-03-%1 10:00:00").arg(day++, 2, 10, QLatin1Char('0')));
        qsoItemPanels().Fieldbox[Item::GRIDSQUARE].setText(vuccText(q.grid));
        ASSERT_EQ(qsoCommands().SaveCmd[0].caption(), vuccText("Log")) << q.call;
        qsoCommands().SaveCmd_Click(0);
    }
    ASSERT_EQ(rows().size(), 2u);
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(3);
    EXPECT_EQ(grid("FN31"), vuccText("W"));
    EXPECT_EQ(grid("FN42"), vuccText("W"));
    EXPECT_EQ(grid("FN42", "M6"), vuccText("W"));
    EXPECT_TRUE(ui.VUCCProgressFrame.caption().startsWith(vuccText("VUCC Award Progress: 2 Grid Squares")))
        << ui.VUCCProgressFrame.caption().toStdString();

    // 3. K1TTT's grid square edited to FN43: FN42's row is rebuilt (no QSO
    // left: its cells empty, so the worked filter no longer lists it), FN43
    // is worked.
    moveTo(vuccText("K1TTT"));
    qsoCommands().ShowEditLock(false);
    type(Item::GRIDSQUARE, vuccText("FN43"));
    qsoCommands().SaveCmd_Click(0);
    EXPECT_EQ(grid("FN43"), vuccText("W"));
    EXPECT_EQ(grid("FN42"), vuccText("<no row>"));
    dao::Recordset fn42 = CorvelModule::GetLogDatabase().openRecordset(vuccText("VUCCProgress"), vuccText("GRID = 'FN42'"));
    ASSERT_FALSE(fn42.isEmpty());
    EXPECT_EQ(fn42.value(vuccText("MIXED")).toString(), QString());
    EXPECT_EQ(fn42.value(vuccText("M6")).toString(), QString());
    fn42.close();
    EXPECT_EQ(grid("FN31"), vuccText("W"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace
