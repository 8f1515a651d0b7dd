// The WPX submission report: per prefix (grouped as the layer's collation
// compares prefixes) the one submitted or verified QSO confirmed through a
// chosen source, the award chosen narrowing a copy of the display, and the
// comma-separated submission file.
#include "ReportFakes.h"
#include "WAZReportLog.h"

#include "common/ReportFiles.h"
#include "common/Options.h"
#include "logdb/LogDisplayNotices.h"
#include "common/ReportFiles.h"
#include "reports/LogReportLink.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/WPXSubmission.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class WPXSubmissionTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        for (const QString& old : QDir(CorvelModule::ReportFolderName()).entryList(QDir::Files))
            QFile::remove(CorvelModule::ReportFolderName() + QLatin1Char('/') + old);
    }
    // The report of a run with the request; the request's file is named by csvPath.
    QString report(const WPXModule::WPXSubmissionRequest& request, bool* fileWritten = nullptr) {
        QString path = dir.file(QStringLiteral("submission%1.txt").arg(++runs));
        const bool written = WPXModule::GenerateWPXSubmission(1, path, request);
        if (fileWritten)
            *fileWritten = written;
        return QString::fromUtf8(readAll(path));
    }
    static QString csvPath(const char* award) {
        return CorvelModule::ReportFolderName() + QStringLiteral("/K9XYZ Worked All Prefixes ") +
               QLatin1String(award) + QStringLiteral(" Submission File 2026-12-28.csv");
    }
    void addLog() {
        // W1 and w1 are one prefix: its verified QSO is listed, not the submitted one.
        add({{"Call", "W1AW"}, {"PFX", "W1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"},
             {"WPXVerified", "S"}, {"QSL_Rcvd", "Y"}, {"CONT", "NA"}, {"APP_Varnoke_QSL_NUMBER", "42"}});
        add({{"Call", "W1XX"}, {"PFX", "w1"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"},
             {"WPXVerified", "V"}, {"QSL_Rcvd", "E"}, {"CONT", "NA"}, {"QSL_SENT_VIA", "B"}});
        // Two verified QSOs of K2: the newer is listed.
        add({{"Call", "K2OLD"}, {"PFX", "K2"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2019-05-05 05:05"},
             {"WPXVerified", "V"}, {"QSL_Rcvd", "Y"}, {"CONT", "NA"}});
        add({{"Call", "K2NEW"}, {"PFX", "K2"}, {"Band", "20M"}, {"Mode", "FT8"}, {"QSO_Begin", "2022-05-05 05:05"},
             {"WPXVerified", "V"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"CONT", "NA"},
             {"APP_Varnoke_QSL_NUMBER", "1234567"}});
        // Submitted but confirmed only by eQSL, whose box is off; ignored;
        // no prefix; invalid for WPX; only worked.
        add({{"Call", "DL1AA"}, {"PFX", "DL1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-02-02 02:02"},
             {"WPXVerified", "S"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}});
        add({{"Call", "!K4AA"}, {"PFX", "K4"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-02-02 02:02"},
             {"WPXVerified", "V"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "K6AA"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-02-02 02:02"},
             {"WPXVerified", "V"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "K5AA"}, {"PFX", "K5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-02-02 02:02"},
             {"WPXVerified", "I"}, {"QSL_Rcvd", "Y"}});
        add({{"Call", "K7AA"}, {"PFX", "K7"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-02-02 02:02"},
             {"QSL_Rcvd", "Y"}});
        showLog();
    }

    int runs = 0;
    UrlCatcher desktop;
};

TEST_F(WPXSubmissionTest, ListsOneQSOPerPrefixAndMatchesItsGoldenFiles) {
    addLog();
    const int shows = logDisplayNotices().logGridShows();
    bool written = false;
    const QString text = report({1 | 2, QStringLiteral("Mixed"), true, QStringLiteral("k9xyz@example.org")}, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(logDisplayNotices().logGridShows(), shows + 1) << "the report shows the log's grid again";
    wazreports::expectGolden(text.toUtf8(), QStringLiteral("wpx-submission.txt"));
    wazreports::expectGolden(readAll(csvPath("Mixed")), QStringLiteral("wpx-submission.csv"));
    // Only LoTW, sorted by LoTW receipt with the unreceived first: each
    // prefix's first verified QSO is K2OLD and W1XX, confirmed by card
    // alone, so neither prefix is listed (a verified QSO wins its prefix
    // whether or not a chosen source confirms it).
    const QString lotw = report({2, QStringLiteral("Mixed"), false, QString()}, &written);
    EXPECT_FALSE(written);
    EXPECT_TRUE(lotw.contains(QStringLiteral("Limited to QSOs confirmed via LotW\r\n")));
    EXPECT_FALSE(lotw.contains(QStringLiteral("K2NEW")));
    EXPECT_FALSE(lotw.contains(QStringLiteral("W1")));
    EXPECT_EQ(filterLink.sortedBy, QStringList({QStringLiteral("PFX, qso_begin desc"),
                                                QStringLiteral("PFX, APP_Varnoke_LotW_QSLRDATE")}));
    EXPECT_EQ(filterLink.logPositionRestores, 2);
}

// The display's filter and caption as the report sets and puts them back.
class FilterCalls : public LogDisplayFilterLink {
public:
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        calls << filter + QStringLiteral(" | ") + caption;
        return LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
    }
    QStringList calls;
};

TEST_F(WPXSubmissionTest, AnUnconfirmedVerifiedQSOHidesASubmittedOneOfItsPrefix) {
    // N1's verified QSO is confirmed by eQSL (not chosen), its submitted
    // one by card: the prefix is not listed. N2's only QSO is submitted and
    // confirmed by card: listed.
    add({{"Call", "N1NEW"}, {"PFX", "N1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-01-01 10:00"},
         {"WPXVerified", "V"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}});
    add({{"Call", "N1OLD"}, {"PFX", "N1"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"WPXVerified", "S"}, {"QSL_Rcvd", "Y"}});
    add({{"Call", "N2AA"}, {"PFX", "N2"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-01-01 10:00"},
         {"WPXVerified", "S"}, {"QSL_Rcvd", "Y"}});
    showLog();
    const QString text = report({1, QStringLiteral("Mixed"), false, QString()});
    EXPECT_FALSE(text.contains(QStringLiteral("N1NEW")));
    EXPECT_FALSE(text.contains(QStringLiteral("N1OLD")));
    EXPECT_TRUE(text.contains(QStringLiteral("N2AA")));
}

TEST_F(WPXSubmissionTest, TheAwardNarrowsACopyOfTheDisplayAndNamesItsCaption) {
    addLog();
    FilterCalls calls;
    ScopedLink<LogDisplayFilterLink> callsInstalled{calls};
    calls.displayFilter = QStringLiteral("(Mode <> 'FT8')");
    calls.displayFilterCaption = QStringLiteral("Filter: no FT8");
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"), calls.displayFilter);
    const QString text = report({1 | 2, QStringLiteral("20M"), false, QString()});
    EXPECT_TRUE(text.contains(QStringLiteral("K9XYZ Worked All Prefixes 20M Submission Report ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLog 20M and (no FT8)\r\n")));
    // W1's 20M QSO is only submitted (its verified one is on 40M); K2's
    // newest 20M QSO is FT8, filtered out.
    EXPECT_TRUE(text.contains(QStringLiteral("W1AW")));
    EXPECT_TRUE(text.contains(QStringLiteral("K2OLD")));
    EXPECT_FALSE(text.contains(QStringLiteral("W1XX")));
    EXPECT_FALSE(text.contains(QStringLiteral("K2NEW")));
    // The display shows the award's QSOs meanwhile, then its own again.
    ASSERT_EQ(calls.calls.size(), 2);
    EXPECT_EQ(calls.calls[0], QStringLiteral("(BAND = '20M') and (Mode <> 'FT8') | 20M and (no FT8)"));
    EXPECT_EQ(calls.calls[1], QStringLiteral("(Mode <> 'FT8') | Filter: no FT8"));
    EXPECT_EQ(calls.sortedBy, QStringList{QStringLiteral("PFX, qso_begin desc")});
    EXPECT_EQ(calls.logPositionRestores, 1);
    calls.calls.clear();
    calls.displayFilter.clear();
    calls.displayFilterCaption = QStringLiteral("Filter: None");
    EXPECT_TRUE(report({1, QStringLiteral("CW"), false, QString()}).contains(QStringLiteral("\r\nLog CW\r\n")));
    EXPECT_EQ(calls.calls.value(1), QStringLiteral(" | Filter: None"));
    // Mixed leaves the display's filter alone.
    calls.calls.clear();
    EXPECT_TRUE(report({1, QStringLiteral("Mixed"), false, QString()}).contains(QStringLiteral("\r\nLog Filter: None\r\n")));
    EXPECT_TRUE(calls.calls.isEmpty());
}

TEST_F(WPXSubmissionTest, RefusedRequestsAndAnUnusableSubmissionFile) {
    addLog();
    const struct {
        int sources;
        const char *award, *email, *message;
        bool written;
    } cases[] = {
        {1, "", "k9@x", "No WPX Award has been selected", false},
        {0, "Mixed", "k9@x", "QSL cards and eQSL confirmations and LotW confirmations are all disabled for inclusion "
                             "in submissions, which means that nothing will be submitted", false},
        {1, "Mixed", "k9", "Unable to generate Submission File: Email Address specified on the Configuration "
                           "window's Default tab is not valid", false},
        {1, "Mixed", "k9xyz.example.org", "Unable to generate Submission File: Email Address specified on the "
                                          "Configuration window's Default tab is not valid", false},
        {1, "Mixed", "k@x", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        testsupport::DialogScript dialogs;
        if (c.message)
            dialogs.answerMsgBox(platform::vbOK);
        bool written = !c.written;
        const QString text = report({c.sources, QString::fromLatin1(c.award), true, QString::fromLatin1(c.email)}, &written);
        EXPECT_EQ(written, c.written);
        if (c.message) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        // The report is still written when only the file is refused.
        EXPECT_EQ(text.contains(QStringLiteral("QSOs in submission")), c.sources != 0 && *c.award != 0);
    }
    // An empty display: the header lines and the file's two first lines only.
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("(Band = '2M')"));
    const QString empty = report({1, QStringLiteral("Mixed"), true, QStringLiteral("k@x")});
    EXPECT_TRUE(empty.endsWith(QStringLiteral("QSL #\r\n\r\n\r\n"))) << empty.toStdString();
    EXPECT_EQ(readAll(csvPath("Mixed")), QByteArray("k@x\r\ncall,WPX,date,band,mode,cont,card,LoTW,eQSL AG\r\n"));
}

// An abort stops before the next QSO; the report keeps the lines written so
// far and is still opened for the operator.
TEST_F(WPXSubmissionTest, AnAbortedReportIsOpenedWithWhatItHolds) {
    addLog();
    reportfakes::AbortAt frame(1);
    ScopedLink<LogReportLink> installed(frame);
    QString path = dir.file(QStringLiteral("aborted.txt"));
    WPXModule::GenerateWPXSubmission(1, path, {1 | 2, QStringLiteral("Mixed"), false, QString()});
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("QSOs in submission\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("K2NEW")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("QSL #\r\n\r\n\r\n"))) << text.toStdString();
    EXPECT_EQ(desktop.paths().size(), 1);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
}

} // namespace
