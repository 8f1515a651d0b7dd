// A newcomer's road to the CQ DX Marathon report in the shown main window:
// the year, class and category set in the Marathon window (opened from the
// configuration window) and restored after a restart; three QSOs logged; the
// Check Progress tab's Marathon "Progress" opening its report, "Submission"
// writing the XML entry, and an Alt-click on "Progress" verifying the calls
// with the callbook, without its pause.
#include "QSORecordFixture.h"

#include "awards/marathon/MarathonSetup.h"
#include "common/Options.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CallbookVerifyLink.h"
#include "reports/CheckProgressTab.h"
#include "reports/WAZReportLog.h"
#include "reports/awardreports/MarathonReport.h"
#include "support/UrlCatcher.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString roadText(const char* s) { return QString::fromUtf8(s); }

class EveryCallFound final : public CallbookVerifyLink {
public:
    bool Enabled() override { return true; }
    Answer Lookup(const QString& call) override {
        asked << call;
        return {call, call == QLatin1String("JA1XYZ") ? 1101 : 0, QString()};
    }
    QStringList asked;
};

class MarathonReportRoadTest : public QSORecordTest {
protected:
    // The program's Marathon driver in the operator's folder, the clock on
    // the day given, the main window started on a new log.
    CorvelMain& startOn(const QDate& day) {
        clock.setUtc(QDateTime(day, QTime(9, 0), Qt::UTC));
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + roadText("/Databases/Marathon Driver.csv"),
                                databases() + roadText("/Marathon Driver.csv")));
        return startOnNewLog();
    }
};

TEST_F(MarathonReportRoadTest, TheMarathonWindowTheReportAndTheEntry) {
    CorvelMain& main = startOn(QDate(2024, 4, 1));
    UrlCatcher opened;
    MarathonModule::SetVerifyPauseMs(0);
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    // 4. The Marathon window from the configuration window: year, class and
    // category chosen; after a restart they are back.
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    QTest::mouseClick(configuration.SetCurrentMarathonCmd.button(), Qt::LeftButton);
    MarathonSetup& marathon = marathonSetup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(marathon.window()));
    marathon.MarathonYear.setText(QString());
    QTest::keyClicks(marathon.MarathonYear.widget(), roadText("20x24"));
    EXPECT_EQ(marathon.MarathonYear.text(), roadText("2024"));
    QTest::mouseClick(marathon.MarathonClass[0].radio(), Qt::LeftButton);
    QTest::mouseClick(marathon.MarathonKind[3].radio(), Qt::LeftButton);
    marathon.window()->close();
    EXPECT_FALSE(marathon.visible());
    configuration.hide();
    CorvelMain& next = restart();
    ASSERT_NO_FATAL_FAILURE(showActive(next));
    EXPECT_EQ(marathonSetup().MarathonYear.text(), roadText("2024"));
    EXPECT_EQ(marathonSetup().GetMarathonClass(), roadText("Formula 100W"));
    EXPECT_EQ(marathonSetup().GetMarathonCategory(), roadText("Mixed"));
    EXPECT_EQ(checkProgressTab().ProgressFrame[2].caption(), roadText("DX Marathon: Formula 100W Mixed"));

    // 5. Three QSOs logged; Marathon "Progress" opens its report.
    corvelSetup().MarathonMixedCheck.setValue(1);
    corvelSetup().IgnorePropagationModeCheck.setValue(1);
    logTypedQSO(roadText("W1AW"), roadText("K"), roadText("20M"), roadText("CW"), roadText("2024-03-01 10:00:00"));
    logTypedQSO(roadText("DL1ABC"), roadText("DL"), roadText("40M"), roadText("SSB"), roadText("2024-03-02 11:00:00"));
    logTypedQSO(roadText("JA1XYZ"), roadText("JA"), roadText("15M"), roadText("CW"), roadText("2024-03-03 12:00:00"));
    ASSERT_EQ(rows().size(), 3u);
    next.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    ASSERT_TRUE(tab.MarathonProgressCmd->enabled());
    QTest::mouseClick(tab.MarathonProgressCmd->button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 1);
    EXPECT_TRUE(opened.paths()[0].endsWith(roadText("K1ABC Marathon 2024 Progress 2024-04-01.txt")));
    wazreports::expectGolden(wazreports::readAll(opened.paths()[0]), roadText("road-marathon-progress.txt"));

    // 6. "Submission" writes the XML entry; an Alt-click on "Progress" asks
    // the callbook about each call.
    QTest::mouseClick(tab.MarathonSubmissionCmd->button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 2);
    QString entry = opened.paths()[1];
    entry.replace(roadText(".txt"), roadText(".xml"));
    const QByteArray xml = wazreports::readAll(entry);
    EXPECT_TRUE(xml.contains("<DXMARATHON year=\"2024\"")) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains("\r\n<CALL>W1AW</CALL>\r\n"));
    EveryCallFound callbook;
    const ScopedLink<CallbookVerifyLink> installed{callbook};
    tab.MarathonProgressCmd->clickWithShift(4);
    ASSERT_EQ(opened.paths().size(), 3);
    // The three countries' calls (the typed QSOs carry no zone).
    EXPECT_EQ(callbook.asked, (QStringList{roadText("DL1ABC"), roadText("JA1XYZ"), roadText("W1AW")}));
    EXPECT_TRUE(QString::fromUtf8(wazreports::readAll(opened.paths()[2])).contains(roadText("callbook: callsign not found")));
    EXPECT_FALSE(next.MainCommandInProgress());
    MarathonModule::SetVerifyPauseMs(4000);
}

// A year of QSOs without propagation modes, "Include no prop" left unchecked
// as it starts: "Progress" says no QSO conforms, and neither that press nor
// the report after the option is checked leaves an error behind, whatever
// QSO the Log Page Display was on.
TEST_F(MarathonReportRoadTest, QSOsLeftOutByTheOptionAreToldAndNoRunLeavesAnError) {
    CorvelMain& main = startOn(QDate(2026, 6, 1));
    UrlCatcher opened;
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    corvelSetup().MarathonMixedCheck.setValue(1);
    ASSERT_EQ(corvelSetup().IgnorePropagationModeCheck.value(), 0);
    logTypedQSO(roadText("W1AW"), roadText("K"), roadText("20M"), roadText("CW"), roadText("2026-03-01 10:00:00"));
    logTypedQSO(roadText("DL1ABC"), roadText("DL"), roadText("40M"), roadText("SSB"), roadText("2026-03-02 11:00:00"));
    logTypedQSO(roadText("JA1XYZ"), roadText("JA"), roadText("15M"), roadText("CW"), roadText("2026-03-03 12:00:00"));
    ASSERT_NO_FATAL_FAILURE(moveTo(roadText("DL1ABC")));
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    const QString errorsBefore = errorLog();
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.MarathonProgressCmd->button(), Qt::LeftButton);
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text,
              roadText("There are no logged QSOs in 2026 that conform to current settings and Marathon rules\r\n\r\n"
                       "3 QSOs of 2026 were left out:\r\n"
                       "   3 without a propagation mode (PROP_MODE): they count only while \"Include no prop\" is "
                       "checked on the Configuration window's Awards tab"));
    EXPECT_TRUE(opened.paths().isEmpty());

    corvelSetup().IgnorePropagationModeCheck.setValue(1);
    QTest::mouseClick(tab.MarathonProgressCmd->button(), Qt::LeftButton);
    EXPECT_EQ(opened.paths().size(), 1);
    EXPECT_TRUE(errorLog() == errorsBefore) << errorLog().mid(errorsBefore.size()).toStdString();
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 3);
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace
