// A newcomer's road through IOTA tracking and the WITU and Helvetia reports
// in the shown main window: IOTA switched on in the configuration window with
// an IOTA database in place, two QSOs logged with their groups typed loosely,
// both groups worked on the IOTA tab, and the two reports opened from the
// Check Progress tab.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/AwardProgressUI.h"
#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "common/Options.h"
#include "config/CorvelSetup.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "reports/CheckProgressTab.h"
#include "reports/WAZReportLog.h"
#include "support/UrlCatcher.h"

#include <QPushButton>
#include <QTest>

namespace {

QString roadText(const char* s) { return QString::fromUtf8(s); }

class IOTAWITUHelvetiaRoadTest : public QSORecordTest {
protected:
    void TearDown() override {
        IOTAModule::UseIOTADatabase(QString());
        QSORecordTest::TearDown();
    }
    testsupport::TempDir iotaDir;
};

TEST_F(IOTAWITUHelvetiaRoadTest, IOTATrackingThenTheWITUAndHelvetiaReports) {
    // Two Swiss QSOs in the log already, confirmed in Zurich, worked in Geneva.
    const double begin = platform::ole::fromParts(2024, 3, 1, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs(
        {{{Item::Call, roadText("HB9AA")}, {Item::DXCCID, roadText("287")}, {Item::DXCCPrefix, roadText("HB")},
          {Item::State, roadText("ZH")}, {Item::QSL_Rcvd, roadText("Y")}},
         {{Item::Call, roadText("HB9BB")}, {Item::DXCCID, roadText("287")}, {Item::DXCCPrefix, roadText("HB")},
          {Item::State, roadText("GE")}, {Item::Band, roadText("40M")}, {Item::Freq, 7.025}}},
        begin);
    IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(iotaDir.file(roadText("IOTA.mdb")), 40));
    UrlCatcher opened;
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // 1. IOTA tracking switched on, its recompute accepted; two QSOs logged
    // with "eu5" and "OC-001": the IOTA tab shows both groups worked.
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[0], *dialogs));
    configuration.hide();
    const struct {
        const char* call;
        const char* group;
        const char* day;
    } qsos[] = {{"SM1AA", "eu5", "2024-03-10 10:00:00"}, {"VK9AA", "OC-001", "2024-03-11 10:00:00"}};
    for (const auto& q : qsos) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(roadText(q.call), roadText("K"), roadText("20M"), roadText("CW"), roadText(q.day));
        qsoItemPanels().Fieldbox[Item::IOTA].setText(roadText(q.group));
        qsoCommands().SaveCmd_Click(0);
    }
    ASSERT_EQ(rows().size(), 4u);
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& ui = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.window()));
    ui.AwardTab.setTab(1);
    const QStringList groups = awardgrid::columnTexts(ui.IOTAProgressGrid, "GROUP");
    const QStringList mixed = awardgrid::columnTexts(ui.IOTAProgressGrid, "MIXED");
    for (const char* group : {"EU-005", "OC-001"}) {
        const qsizetype row = groups.indexOf(roadText(group));
        ASSERT_GE(row, 0) << group;
        EXPECT_EQ(mixed.at(row), roadText("W")) << group;
    }
    ui.hide();

    // 4. WITU and Helvetia 26 on the Check Progress tab: each opens and
    // equals its golden file.
    main.TabbedDialog.setTab(2);
    const struct {
        int button;
        const char* golden;
    } reports[] = {{25, "road-witu.htm"}, {32, "road-helvetia.txt"}};
    for (const auto& r : reports) {
        const qsizetype before = opened.paths().size();
        QTest::mouseClick(checkProgressTab().WorkedAllCmd[r.button].button(), Qt::LeftButton);
        ASSERT_EQ(opened.paths().size(), before + 1) << r.golden;
        wazreports::expectGolden(wazreports::readAll(opened.paths().back()), roadText(r.golden));
    }
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace
