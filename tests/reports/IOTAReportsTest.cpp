// The IOTA reports of the Log Page Display: a group's standing and its
// representing QSO per category, the listing of each mode, and the marks of
// an assembly.
#include "WAZReportLog.h"

#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "common/ReportFiles.h"
#include "logdb/LogSession.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/IOTAReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class IOTAReportsTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        for (int category = 0; category < 3; ++category)
            Options::SetIOTABandCheck(category, true);
        IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(dir.file(QStringLiteral("IOTA.mdb"))));
    }
    void TearDown() override {
        IOTAModule::UseIOTADatabase(QString());
        WAZReportLogTest::TearDown();
    }
    QString report(int mode) {
        QString path = dir.file(QStringLiteral("iota%1.txt").arg(++runs));
        IOTAModule::GenerateIotaReportTo(mode, path);
        return QString::fromUtf8(readAll(path));
    }
    void logGroups() {
        // EU-005: worked, then requested, then confirmed by card: once, as C.
        add({{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.02"}, {"IOTA", "EU-005"},
             {"QSO_Begin", "2020-01-01 10:00"}, {"QSL_Sent", "N"}});
        add({{"Call", "DL1AB"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.02"}, {"IOTA", "eu5"},
             {"QSO_Begin", "2020-01-02 10:00"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        add({{"Call", "DL1AC"}, {"Band", "40M"}, {"Mode", "SSB"}, {"Freq", "7.1"}, {"IOTA", "EU-005"},
             {"QSO_Begin", "2020-01-03 10:00"}, {"QSL_Rcvd", "Y"}, {"QSL_SENT_VIA", "B"},
             {"APP_Varnoke_QSL_NUMBER", "42"}});
        // OC-001 by LoTW alone; OC-002 by LoTW with the IOTA match mark.
        add({{"Call", "VK2AA"}, {"Band", "20M"}, {"Mode", "FT8"}, {"Freq", "14.074"}, {"IOTA", "OC-001"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        add({{"Call", "VK2AB"}, {"Band", "20M"}, {"Mode", "FT8"}, {"Freq", "14.074"}, {"IOTA", "OC-002"},
             {"QSO_Begin", "2021-01-02 10:00"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"},
             {"APP_Varnoke_LotWConfirmation", "DI"}});
        // NA-001 at exactly 50 MHz: VHF only; its card refused for IOTA ("N").
        add({{"Call", "W1AW"}, {"Band", "6M"}, {"Mode", "SSB"}, {"Freq", "50"}, {"IOTA", "NA-001"},
             {"QSO_Begin", "2021-06-01 10:00"}, {"QSL_Rcvd", "Y"}, {"IOTAVerified", "N"}});
        // OC-005 is deleted, whichever way it is written; an expired card
        // counts for nothing; a verified group.
        add({{"Call", "VK9AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "oc5"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "JA1AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "AS-001"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "X"}});
        add({{"Call", "G3AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "EU-001"},
             {"QSO_Begin", "2019-01-01 10:00"}, {"QSL_Rcvd", "V"}, {"IOTAVerified", "V"}});
        add({{"Call", "!EA8AA"}, {"Band", "20M"}, {"Mode", "CW"}, {"Freq", "14.01"}, {"IOTA", "AF-004"},
             {"QSO_Begin", "2021-01-01 10:00"}, {"QSL_Rcvd", "Y"}});
        showLog();
    }

    int runs = 0;
    LogSession session;
    ScopedLogSession sessionLink{session};
    UrlCatcher desktop;
};

TEST_F(IOTAReportsTest, TheProgressReportListsEachGroupOncePerCategory) {
    logGroups();
    wazreports::expectGolden(report(0).toUtf8(), QStringLiteral("iota-progress.txt"));
    EXPECT_EQ(desktop.paths().size(), 1);
}

TEST_F(IOTAReportsTest, AnAssemblyMarksOneQSOPerConfirmedGroupAndASecondFindsThemSubmitted) {
    Options::SetIOTABandCheck(1, false);
    Options::SetIOTABandCheck(2, false);
    logGroups();
    wazreports::expectGolden(report(2).toUtf8(), QStringLiteral("iota-assembly.txt"));
    for (const char* call : {"DL1AC", "VK2AA", "VK2AB"})
        EXPECT_EQ(itemOf(call, "IOTAVerified"), QStringLiteral("S")) << call;
    for (const char* call : {"DL1AA", "DL1AB", "W1AW", "VK9AA", "G3AA"})
        EXPECT_NE(itemOf(call, "IOTAVerified"), QStringLiteral("S")) << call;
    const QString again = report(2);
    EXPECT_TRUE(again.contains(QStringLiteral("Mixed QSOs already in submission:  3")));
    EXPECT_TRUE(again.contains(QStringLiteral("Mixed QSOs added to submission     0")));
    const QString submission = report(1);
    EXPECT_TRUE(submission.contains(QStringLiteral("Mixed QSOs in submission     3"))) << submission.toStdString();
}

TEST_F(IOTAReportsTest, AGroupAssembledForMixedIsNotAssembledAgainForHF) {
    logGroups();
    const QString assembly = report(2);
    EXPECT_TRUE(assembly.contains(QStringLiteral("Mixed QSOs added to submission     3"))) << assembly.toStdString();
    EXPECT_TRUE(assembly.contains(QStringLiteral("HF QSOs already in submission:  3")));
    EXPECT_TRUE(assembly.contains(QStringLiteral("HF QSOs added to submission     0")));
}

TEST_F(IOTAReportsTest, AnEmptyDisplayOrNoCategoryWritesNothing) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path;
    IOTAModule::GenerateIotaReportTo(0, path);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Islands On The Air Progress Report Generator"));
    add({{"Call", "DL1AA"}, {"IOTA", "EU-005"}, {"QSO_Begin", "2020-01-01 10:00"}});
    showLog();
    for (int category = 0; category < 3; ++category)
        Options::SetIOTABandCheck(category, false);
    path = dir.file(QStringLiteral("script.txt"));
    IOTAModule::GenerateIotaReportTo(0, path); // a script's run: no box
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

} // namespace
