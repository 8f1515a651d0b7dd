// The WAZ submission: the fewest confirmed QSOs per zone for the awards
// sought, marked submitted and listed, the card record sheet, and the
// application summary and spreadsheets of what was added.
#include "support/ReportFrameSpy.h"
#include "WAZReportLog.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/RunHeader.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "reports/ReportFile.h"
#include "reports/LogReportLink.h"
#include "reports/awardreports/WAZSubmission.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class WAZSubmissionTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        Options::SetWAZProgressDisplayCheck(true);
        for (const QString& old : QDir(CorvelModule::ReportFolderName()).entryList(QDir::Files))
            QFile::remove(CorvelModule::ReportFolderName() + QLatin1Char('/') + old);
    }
    QString assemble(int mask = WAZModule::kSubmitCards) {
        QString path = dir.file(QStringLiteral("submission%1.txt").arg(++runs));
        WAZModule::GenerateWAZSubmission(2, path, mask);
        return QString::fromUtf8(readAll(path));
    }
    static QString sheet(const char* criterion) {
        return QString::fromUtf8(readAll(CorvelModule::ReportFolderName() + QStringLiteral("/K9XYZ_WAZ_Application_") +
                                         QLatin1String(criterion) + QStringLiteral("_2026-12-28.csv")));
    }
    QString verifiedOf(const char* call) { return itemOf(call, "WAZVerified"); }
    // The calls and phases the last assembly added.
    static QStringList added() {
        QStringList out;
        for (const WAZModule::WAZTableRow& r : WAZModule::WAZTable())
            out << r.call + QLatin1Char('/') + QString::number(r.phase);
        return out;
    }

    int runs = 0;
    UrlCatcher desktop;
};

TEST_F(WAZSubmissionTest, AssemblyTakesTheFewestQSOsAndMatchesItsGoldenFile) {
    Options::SetWAZMixedCheck(true);
    Options::SetWAZBandCheck(5, true);  // 40M
    Options::SetWAZBandCheck(7, true);  // 20M
    Options::SetWAZModeCheck(15, true); // SSB
    Options::SetWAZModeCheck(17, true); // RTTY
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(9, 16), true); // 15M CW
    // Zone 5: 40M SSB then 20M SSB: the 40M QSO covers 40M, SSB and mixed
    // (ideal doubleton), the 20M one its band.
    add({{"Call", "W1AAA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-02 10:00"},
         {"QSL_Rcvd", "Y"}, {"QSL_SENT_VIA", "B"}, {"APP_Varnoke_QSL_NUMBER", "123"}});
    add({{"Call", "W1BBB"}, {"Band", "40M"}, {"Mode", "SSB"}, {"CQZ", "05"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "V"}});
    // Zone 14: the only 20M SSB QSO covers 20M, SSB and mixed at once; the
    // unconfirmed one and the ignored one take no part.
    add({{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "14"}, {"QSO_Begin", "2021-03-03 03:03"},
         {"QSL_Rcvd", "E"}});
    add({{"Call", "DL1BB"}, {"Band", "40M"}, {"Mode", "CW"}, {"CQZ", "14"}, {"QSO_Begin", "2021-03-04 03:03"}});
    add({{"Call", "!DL1CC"}, {"Band", "40M"}, {"Mode", "SSB"}, {"CQZ", "14"}, {"QSO_Begin", "2021-03-04 03:03"},
         {"QSL_Rcvd", "Y"}});
    // Zone 25: a 15M CW QSO sought only as a band-mode slot.
    add({{"Call", "JA1AA"}, {"Band", "15M"}, {"Mode", "CW"}, {"CQZ", "25"}, {"QSO_Begin", "2019-05-05 05:05"},
         {"QSL_Rcvd", "Y"}});
    // Zone 3: already submitted: never listed again, and it covers its band and mode.
    add({{"Call", "W6OLD"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "3"}, {"QSO_Begin", "2018-01-01 00:00"},
         {"QSL_Rcvd", "Y"}, {"WAZVerified", "S"}});
    add({{"Call", "W6NEW"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "3"}, {"QSO_Begin", "2018-02-01 00:00"},
         {"QSL_Rcvd", "Y"}});
    // A LoTW confirmation without the "Z" mark confirms nothing, and the
    // LoTW source is not chosen anyway.
    add({{"Call", "VK2LTW"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "30"}, {"QSO_Begin", "2022-01-01 00:00"},
         {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "D"}});
    showLog();

    const QString report = assemble();
    EXPECT_FALSE(QString::fromUtf8(readAll(Common::ErrorLogPathname())).contains(QStringLiteral("WAZModule")))
        << readAll(Common::ErrorLogPathname()).constData();
    wazreports::expectGolden(report.toUtf8(), QStringLiteral("waz-submission.txt"));
    EXPECT_EQ(added(), (QStringList{QStringLiteral("W1BBB/1"), QStringLiteral("W1AAA/3"), QStringLiteral("DL1AA/1"),
                                    QStringLiteral("JA1AA/1")}));
    for (const char* call : {"W1AAA", "W1BBB", "DL1AA", "JA1AA"})
        EXPECT_EQ(verifiedOf(call), QStringLiteral("S")) << call;
    EXPECT_EQ(verifiedOf("W6NEW"), QString());
    // The display is sorted by zone for the run, then given its own sort
    // and position back.
    EXPECT_EQ(filterLink.sortedBy, QStringList{QStringLiteral("VAL(CQZ), WAZVERIFIED Desc")});
    EXPECT_EQ(filterLink.logPositionRestores, 1);
    // The rows stand in the work database the assembly made.
    EXPECT_TRUE(QFileInfo::exists(awardreports::WorkStorePathname(QStringLiteral("WAZReport.mdb"))));
    EXPECT_EQ(desktop.paths().size(), 1) << "the report is opened; the application files are not";

    // The spreadsheets: seven fields, an empty zone as its number and six commas.
    const QStringList mixed = sheet("Mixed").split(QStringLiteral("\r\n"));
    ASSERT_EQ(mixed.size(), 41);
    EXPECT_EQ(mixed[4], QStringLiteral("5,W1BBB,2020-01-01,10:00:00,40M,SSB,Card"));
    EXPECT_EQ(mixed[13], QStringLiteral("14,DL1AA,2021-03-03,03:03:00,20M,SSB,Card"));
    EXPECT_EQ(mixed[0], QStringLiteral("1,,,,,,"));
    EXPECT_EQ(sheet("20M").split(QStringLiteral("\r\n"))[4], QStringLiteral("5,W1AAA,2020-01-02,10:00:00,20M,SSB,Card"));
    // The band-mode slot names only its phase-1 QSO; RTTY, whose list holds
    // no mode of this log, names none.
    EXPECT_EQ(sheet("15M_CW").split(QStringLiteral("\r\n"))[24], QStringLiteral("25,JA1AA,2019-05-05,05:05:00,15M,CW,Card"));
    EXPECT_FALSE(sheet("RTTY").contains(QStringLiteral("W1"))) << sheet("RTTY").toStdString();
    EXPECT_EQ(sheet("CW"), QStringLiteral("<no file>")) << "a criterion not sought gets no file";

    // A second assembly straight after the first lists no QSO; its
    // spreadsheets stay empty and its summary holds the title alone.
    const QString again = assemble();
    EXPECT_FALSE(again.contains(QStringLiteral("W1"))) << again.toStdString();
    EXPECT_TRUE(WAZModule::WAZTable().empty());
    EXPECT_EQ(sheet("Mixed"), QString());
    EXPECT_EQ(readAll(CorvelModule::ReportFolderName() + QStringLiteral("/K9XYZ WAZ Application Summary 2026-12-28.txt")),
              QByteArray("K9XYZ WAZ Application Summary 2026-12-28\r\n\r\n\r\n"));
}

TEST_F(WAZSubmissionTest, TheDebugLogNamesEachChoiceAndEachApplicationFilter) {
    Options::SetWAZBandCheck(5, true);  // 40M
    Options::SetWAZBandCheck(7, true);  // 20M
    Options::SetWAZModeCheck(15, true); // SSB
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(9, 16), true); // 15M CW
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 17), true); // 20M RTTY
    add({{"Call", "W1AAA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-02 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "W1BBB"}, {"Band", "40M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "JA1AA"}, {"Band", "15M"}, {"Mode", "CW"}, {"CQZ", "25"}, {"QSO_Begin", "2019-05-05 05:05"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    Common::SetDebug(true);
    assemble();
    Common::SetDebug(false);
    const QString log = QString::fromUtf8(readAll(Common::ErrorLogPathname()));
    for (const char* line : {"   processing Zone 5", "      Ideal Doubleton coverage = 1: 40M-SSB",
                             "      Ideal Singleton coverage = 1: 20M", "      Band-Mode Doubleton: 15M-CW",
                             "ApplicationCriteria = (band='40M')",
                             "ApplicationCriteria = (band='15M') and (mode='CW')",
                             "ApplicationCriteria = (band='20M') and (mode in ("})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("ApplicationCriteria = (mode"))) << "mode criteria are not traced";
}

// Aborts the run once the progress reaches abortAt per mille.
class AbortingAssembly final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (abortAt >= 0 && permille >= abortAt)
            CorvelModule::SetAbortLogReport();
    }
    int abortAt = -1;
};

TEST_F(WAZSubmissionTest, AnAbortedAssemblyKeepsWhatItMarkedAndStillShowsItsReportAndWritesItsFiles) {
    Options::SetWAZBandCheck(7, true); // 20M
    add({{"Call", "W1AAA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-02 10:00"},
         {"QSL_Rcvd", "Y"}});
    add({{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "14"}, {"QSO_Begin", "2021-03-03 03:03"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    AbortingAssembly frame;
    frame.abortAt = 1000; // at the end of the rows: the last zone is still being collected
    ScopedLink<LogReportLink> installed(frame);
    const QString report = assemble();
    CorvelModule::ClearAbortLogReport();
    EXPECT_TRUE(report.contains(QStringLiteral("W1AAA"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("DL1AA"))) << "the zone being collected is not processed";
    EXPECT_EQ(verifiedOf("W1AAA"), QStringLiteral("S"));
    EXPECT_EQ(verifiedOf("DL1AA"), QString());
    EXPECT_EQ(desktop.paths().size(), 1) << "the report is opened after an abort too";
    EXPECT_EQ(sheet("20M").split(QStringLiteral("\r\n"))[4], QStringLiteral("5,W1AAA,2020-01-02,10:00:00,20M,SSB,Card"));
}

// An assembly's work database left behind that cannot be deleted (a folder
// in its place) is told; the report keeps its head, unopened, and nothing
// is marked.
TEST_F(WAZSubmissionTest, AStoreLeftBehindThatCannotBeDeletedStopsTheAssembly) {
    Options::SetWAZBandCheck(7, true); // 20M
    add({{"Call", "W1AAA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-02 10:00"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString store = awardreports::WorkStorePathname(QStringLiteral("WAZReport.mdb"));
    QFile::remove(store); // an earlier assembly's
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
    const QString report = assemble();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing WAZReport database"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Generate WAZ Report"));
    EXPECT_TRUE(report.endsWith(QStringLiteral("Limited to QSOs confirmed via QSL card\r\n\r\n\r\n"))) << report.toStdString();
    EXPECT_EQ(verifiedOf("W1AAA"), QString());
    EXPECT_TRUE(desktop.paths().isEmpty());
    QDir(store).removeRecursively();

    // A work database that cannot be made is told with the engine's reason;
    // nothing is listed or marked.
    dialogs.answerMsgBox(platform::vbOK);
    awardreports::InjectStoreFailureForTests(QStringLiteral("disk full"));
    const QString unmade = assemble();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Unable to create a WAZReport database in ") + store +
                                           QStringLiteral(" because disk full"));
    EXPECT_FALSE(unmade.contains(QStringLiteral("QSOs added to submission"))) << unmade.toStdString();
    EXPECT_EQ(verifiedOf("W1AAA"), QString());
    EXPECT_TRUE(desktop.paths().isEmpty());

    EXPECT_TRUE(assemble().contains(QStringLiteral("W1AAA")));
    EXPECT_EQ(verifiedOf("W1AAA"), QStringLiteral("S"));
}

TEST_F(WAZSubmissionTest, RecordSheetListsTheSubmittedConfirmedQSOsOnly) {
    add({{"Call", "W6OLD"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "3"}, {"QSO_Begin", "2018-01-01 00:00"},
         {"QSL_Rcvd", "V"}, {"WAZVerified", "S"}});
    add({{"Call", "W6LTW"}, {"Band", "20M"}, {"Mode", "CW"}, {"CQZ", "3"}, {"QSO_Begin", "2018-01-02 00:00"},
         {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "ZM"}, {"WAZVerified", "S"}});
    add({{"Call", "W6NEW"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "3"}, {"QSO_Begin", "2018-02-01 00:00"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    QString path = dir.file(QStringLiteral("sheet.txt"));
    WAZModule::GenerateWAZSubmission(1, path, WAZModule::kSubmitCards);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.startsWith(QStringLiteral("K9XYZ Worked All Zones Submission Report 28-Dec-2026\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("QSOs in submission")));
    EXPECT_TRUE(text.contains(QStringLiteral("W6OLD"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("W6LTW"))) << "LoTW is not a chosen source";
    EXPECT_FALSE(text.contains(QStringLiteral("W6NEW"))) << "not submitted";
    EXPECT_EQ(verifiedOf("W6NEW"), QString()) << "the record sheet changes nothing";
}

TEST_F(WAZSubmissionTest, RefusalsLeaveTheReportEmpty) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("none.txt"));
    WAZModule::GenerateWAZSubmission(0, path, 1);
    EXPECT_FALSE(QFile::exists(path)) << "kind 0 does nothing";
    WAZModule::GenerateWAZSubmission(2, path, 0);
    EXPECT_EQ(readAll(path), QByteArray());
    Options::SetWAZProgressDisplayCheck(false);
    WAZModule::GenerateWAZSubmission(1, path, 1);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("None of cards, LoTW confirmations")));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Realtime Award Tracking for WAZ awards is not enabled, so a "
                                                      "WAZ Submission Report cannot be generated"));
    EXPECT_EQ(readAll(path), QByteArray());
}

TEST_F(WAZSubmissionTest, TheWindowAssemblesVerifiesAndResets) {
    Options::SetWAZBandCheck(7, true);
    add({{"Call", "W1AAA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"CQZ", "5"}, {"QSO_Begin", "2020-01-02 10:00"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    DXCCSubmission window;
    window.LoadSources();
    window.SubmitLotWCheck[DXCCSubmission::kWAZ].setValue(0);
    window.SubmiteQSLCheck[DXCCSubmission::kWAZ].setValue(0);
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    EXPECT_EQ(window.SourceMask(DXCCSubmission::kWAZ), WAZModule::kSubmitCards);
    window.AssembleSubmissionCmd.onClick();
    EXPECT_EQ(verifiedOf("W1AAA"), QStringLiteral("S"));
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.MakeVerifiedCmd.onClick();
    }
    EXPECT_EQ(verifiedOf("W1AAA"), QStringLiteral("V"));
    // Reset clears only submitted marks.
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.ResetSubmissionCmd.onClick();
    }
    EXPECT_EQ(verifiedOf("W1AAA"), QStringLiteral("V"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
