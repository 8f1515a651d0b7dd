// A newcomer's road through IOTA tracking and the WITU and Helvetia reports
// in the shown main window: IOTA switched on in the configuration window with
// an IOTA database in place, two QSOs logged with their groups typed loosely,
// both groups worked on the IOTA tab, a status file's accepted row verifying
// one of them, the two reports opened from the Check Progress tab, and a
// restart without the IOTA database.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/window/AwardProgressUI.h"
#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "reports/CheckProgressTab.h"
#include "reports/WAZReportLog.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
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
    static QString iotaDatabase() { return databases() + QStringLiteral("/IOTA.mdb"); }
    // The status file the IOTA site gives: its header, then the rows.
    QString statusFile(const QList<QByteArray>& rows) {
        const QString path = iotaDir.file(roadText("myqsos.csv"));
        QByteArray text = "\"Ref.\",\"Callsign\",\"QSO Date\",\"Island\",\"DXCC\",\"Bands\",\"Method\",\"Status\"\r\n";
        for (const QByteArray& row : rows)
            text += row + "\r\n";
        testsupport::writeFile(path, text);
        return path;
    }
    testsupport::TempDir iotaDir;
};

TEST_F(IOTAWITUHelvetiaRoadTest, IOTATrackingThenTheWITUAndHelvetiaReports) {
    // The IOTA database where the program looks for it, beside the entity
    // database; two Swiss QSOs in the log already, confirmed in Zurich,
    // worked in Geneva.
    testsupport::makeIOTAFixture(iotaDatabase(), 40);
    // The program reads the IOTA database once a run; this run may have read
    // it (missing) in an earlier test, so it is read afresh as a new run would.
    IOTAModule::ForgetIOTAReference(false);
    const double begin = platform::ole::fromParts(2024, 3, 1, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs(
        {{{Item::Call, roadText("HB9AA")}, {Item::DXCCID, roadText("287")}, {Item::DXCCPrefix, roadText("HB")},
          {Item::State, roadText("ZH")}, {Item::QSL_Rcvd, roadText("Y")}},
         {{Item::Call, roadText("HB9BB")}, {Item::DXCCID, roadText("287")}, {Item::DXCCPrefix, roadText("HB")},
          {Item::State, roadText("GE")}, {Item::Band, roadText("40M")}, {Item::Freq, 7.025}}},
        begin);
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

    // 2. IOTA "Update" on the Check Progress tab with a status file of one
    // accepted row and one bad row: the action report lists both, and the
    // matched QSO and its group show "V".
    main.TabbedDialog.setTab(2);
    const QString status = statusFile({
        "\"EU-005\",\"SM1AA\",\"2024-03-10 10:05:00\",\"Isle\",\"SM\",\"HF 20m\",\"QSL card\",\"ACCEPTED\"",
        "\"OC-001\",\"VK9AA\",\"2024-03-11 10:00:00\",\"Isle\",\"VK9\",\"HF 20m\"",
    });
    dialogs->answerMsgBox(platform::vbNo); // no backup first
    dialogs->answerFile(status);
    const qsizetype before = opened.paths().size();
    QTest::mouseClick(checkProgressTab().UpdateAwardCreditCmd[0].button(), Qt::LeftButton);
    ASSERT_GT(opened.paths().size(), before);
    const QString actions = QString::fromUtf8(wazreports::readAll(opened.paths().back()));
    EXPECT_TRUE(actions.contains(roadText("EU-005  SM1AA ")));
    EXPECT_TRUE(actions.contains(roadText("IOTA verified item set to 'V'")));
    EXPECT_TRUE(actions.contains(roadText("Error in \"OC-001\",\"VK9AA\"")));
    EXPECT_TRUE(actions.contains(roadText(" - missing expected field"))) << actions.toStdString();
    for (const auto& row : rows())
        if (row.at(roadText("Call")) == roadText("SM1AA"))
            EXPECT_EQ(row.at(roadText("IOTAVerified")), roadText("V"));
    QTest::mouseClick(main.AwardProgressCmd.widget(), Qt::LeftButton);
    ui.AwardTab.setTab(1);
    {
        const QStringList shown = awardgrid::columnTexts(ui.IOTAProgressGrid, "GROUP");
        const QStringList marks = awardgrid::columnTexts(ui.IOTAProgressGrid, "MIXED");
        ASSERT_GE(shown.indexOf(roadText("EU-005")), 0);
        EXPECT_EQ(marks.at(shown.indexOf(roadText("EU-005"))), roadText("V"));
        EXPECT_EQ(marks.at(shown.indexOf(roadText("OC-001"))), roadText("W"));
    }
    ui.hide();
    EXPECT_FALSE(main.MainCommandInProgress());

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

    // 5. The IOTA database removed and the program started again: the IOTA
    // tab says that IOTA.mdb is missing and where it goes, once, and the
    // other tabs go on working.
    closeMain();
    ASSERT_TRUE(QFile::remove(iotaDatabase()));
    platform::forms::destroyDefaultInstances();
    CorvelModule::ResetMainModuleStates();
    CorvelModule::ReleaseInstanceLock();
    IOTAModule::ForgetIOTAReference(false); // a new process reads the IOTA database afresh
    closed = false;
    const QString missing = roadText("IOTA.mdb is missing: place it in ") + QDir::toNativeSeparators(databases());
    const auto said = [&] { return messages().count(missing); };
    const qsizetype saidBefore = said();
    dialogs->answerMsgBox(platform::vbOK); // the one box that says it
    CorvelMain& next = start(0);
    clock.advance(250);
    ASSERT_NO_FATAL_FAILURE(showActive(next));
    QTest::mouseClick(next.AwardProgressCmd.widget(), Qt::LeftButton);
    AwardProgressUI& again = awardProgressUI();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.window()));
    again.AwardTab.setTab(1);
    EXPECT_EQ(said(), saidBefore + 1) << messages().join(QLatin1Char('\n')).toStdString();
    again.AwardTab.setTab(5);
    again.AwardTab.setTab(1);
    EXPECT_EQ(said(), saidBefore + 1) << "once a run";
    // The groups kept in the log stay shown; the other tabs work: DXCC's
    // grid, and WITU on the Check Progress tab.
    EXPECT_EQ(awardgrid::columnTexts(again.IOTAProgressGrid, "GROUP").size(), 40);
    again.AwardTab.setTab(0);
    EXPECT_GT(again.ProgressGrid.rowCount(), 0);
    again.hide();
    next.TabbedDialog.setTab(2);
    const qsizetype reportsBefore = opened.paths().size();
    QTest::mouseClick(checkProgressTab().WorkedAllCmd[25].button(), Qt::LeftButton);
    EXPECT_EQ(opened.paths().size(), reportsBefore + 1);
    EXPECT_EQ(said(), saidBefore + 1);
    EXPECT_FALSE(next.MainCommandInProgress());
    EXPECT_EQ(rows().size(), 4u);
}

} // namespace
