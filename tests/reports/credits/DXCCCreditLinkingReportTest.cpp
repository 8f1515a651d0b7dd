// The update report of a linking run: its file name, the long header with
// the column headings at the first action line, the short header when no
// line came, and the summary of each kind; opened for the operator.
#include "awards/credits/DXCCCreditLinkingFixture.h"

#include "logdb/links/LogDisplayLink.h"
#include "platform/core/OleDate.h"
#include "reports/ReportFile.h"
#include "reports/credits/DXCCCreditReports.h"
#include "support/UrlCatcher.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class DXCCCreditLinkingReportTest : public linkFixture::LinkingLog {
protected:
    void SetUp() override {
        LinkingLog::SetUp();
        Options::SetMyCallsign(QStringLiteral("w1aw/4"));
        Options::SetLogPathname(QStringLiteral("/logs/w1aw.mdb"));
        Options::SetDXCCAccount(QStringLiteral("123456"));
    }
    LogDisplayLink logDisplay;
    ScopedLink<LogDisplayLink> logDisplayLink{logDisplay};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    // A run through the driver, the backup question answered "No" for
    // AutoLink and Create; the file it opened ("" none).
    QString runReport(int kind, int failedCreations = 0) {
        UrlCatcher desktop;
        testsupport::DialogScript dialogs;
        if (kind != CorvelModule::AnalyzeCredits)
            dialogs.answerMsgBox(platform::vbNo);
        for (int i = 0; i < failedCreations; ++i)
            dialogs.answerMsgBox(platform::vbOK);
        CorvelModule::RunDXCCCreditUpdate(kind);
        return desktop.paths().isEmpty() ? QString() : desktop.paths().front();
    }
    static QString readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
    }
    static QString lines(std::initializer_list<const char*> texts) {
        QString all;
        for (const char* t : texts)
            all += QString::fromLatin1(t) + QStringLiteral("\r\n");
        return all;
    }
};

TEST_F(DXCCCreditLinkingReportTest, AutoLinkWritesTheActionsAndTheSummary) {
    qso({{"APP_Varnoke_LotW_QSL_RCVD", QStringLiteral("Y")}});
    credit({"K1ABC", "291", "2012-03-04 17:20:00", "20M", "CW", "987654321L"});
    credit({"VERYLONGCALLSIGN", "291", "2012-03-04", "20M", "PHONE", "987C"});
    const QString path = runReport(CorvelModule::AutoLinkCredits);
    ASSERT_FALSE(path.isEmpty()) << "the report is opened";
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1aw-4 DXCC Credit AutoLink 2026-12-28.txt"))) << path.toStdString();
    EXPECT_EQ(readAll(path).toStdString(),
              lines({"W1AW/4 DXCC Credit AutoLink Actions 28-Dec-2026",
                     "",
                     "Log file      = /logs/w1aw.mdb",
                     "",
                     "DXCC Account  = 123456",
                     "",
                     "",
                     "Number   DXCC QSO#   Confirm        Callsign  Entity Code        Date     Band       Mode   Action",
                     "",
                     "",
                     "     1   987654321      LotW           K1ABC          291  2012-03-04      20M         CW"
                     "   linked to QSO, and promoted LotW_QSL_RCVD from 'Y' to 'V'",
                     "",
                     "     2         987      cardVERYLONGCALLSIGN          291  2012-03-04      20M      PHONE"
                     "   no exact match found in log, new Entity-Mode",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "Total DXCC Credits                                         2",
                     "",
                     "DXCC Credits already linked                                0",
                     "DXCC Credits already marked as duplicates                  0",
                     "",
                     "DXCC Credits missing information                           0",
                     "DXCC Credits matching no QSOs                              1",
                     "DXCC Credits matching multiple QSOs                        0",
                     "DXCC Credits matching an already linked QSO                0",
                     "DXCC Credits matching one QSO but card/LotW ambiguous      0",
                     "",
                     "DXCC Credits newly linked                                  1",
                     "DXCC Credits newly linked with card granted new credit     0",
                     "DXCC Credits newly linked with LotW granted new credit     1",
                     "",
                     "DXCC Credits remaining unlinked                            1"})
                  .toStdString());
    // The credit display was sorted again from the credit table.
    EXPECT_EQ(CorvelModule::DXCCCreditDisplay().recordCount(), 2);
    EXPECT_EQ(logDisplayTold.currentQSOReloads(), 1) << "the current QSO's boxes show the link";
}

TEST_F(DXCCCreditLinkingReportTest, ARunWithoutActionsHasTheShortHeader) {
    qso({{"APP_Varnoke_DXCCCreditNumber", QStringLiteral("1L")}});
    credit({"K1ABC", "291", "2012-03-04", "20M", "CW", "1L"});
    dao::Recordset& credits = CorvelModule::DXCCCreditBase();
    credits.moveFirst();
    credits.edit();
    credits.setValue(QStringLiteral("LinkStatus"), dao::Value(qint16(1)));
    credits.update();
    const QString path = runReport(CorvelModule::AnalyzeCredits);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1aw-4 DXCC Credit Analysis 2026-12-28.txt"))) << path.toStdString();
    // The summary's lines are those of every Analyze (above).
    const QString text = readAll(path);
    EXPECT_TRUE(text.startsWith(lines({"W1AW/4 DXCC Credit Analyzing Actions 28-Dec-2026",
                                       "",
                                       "Log file                                               = /logs/w1aw.mdb",
                                       "",
                                       "DXCC Account                                           = 123456",
                                       "",
                                       "",
                                       "Total DXCC Credits                                         1",
                                       "",
                                       "DXCC Credits already linked                                1",
                                       "DXCC Credits already marked as duplicates                  0",
                                       "",
                                       "",
                                       "Results if an AutoLink operation had been performed instead of an "
                                       "Analyze operation",
                                       "",
                                       "DXCC Credits missing information                           0"})))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(lines({"DXCC Credits remaining unlinked                            0"})));
}

TEST_F(DXCCCreditLinkingReportTest, CreateCountsTheCreditOnlyQSOs) {
    credit({"K9NEW", "291", "2012-03-04", "20M", "CW", "5C"});
    // No main window here: the creation fails with its message.
    const QString path = runReport(CorvelModule::CreateCreditOnlyQSOs, 1);
    ASSERT_FALSE(path.isEmpty());
    const QString text = readAll(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("W1AW/4 DXCC Credit Create Credit-only QSOs Actions 28-Dec-2026\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("      card           K9NEW          291  2012-03-04      20M         CW"
                                             "   Unable to create Credit-only QSO\r\n")));
    EXPECT_TRUE(text.endsWith(lines({"DXCC Credits missing information                           0",
                                     "DXCC Credits matching no QSOs                              1",
                                     "DXCC Credits matching multiple QSOs                        0",
                                     "DXCC Credits matching an already linked QSO                0",
                                     "DXCC Credits linked to newly created credit-only QSOs      0",
                                     "",
                                     "DXCC Credits remaining unlinked                            1"})))
        << text.toStdString();
}

TEST_F(DXCCCreditLinkingReportTest, AFailureKeepsTheLinesWrittenWithoutTheSummary) {
    credit({"K1ABC", "x", "2012-03-04", "20M", "CW", "1L"}); // missing information: a line, no search
    credit({"K1ABC", "291", "2012-03-04", "20M", "CW", "2L"});
    db.deleteTableDef(QStringLiteral("QSOs")); // the search fails
    const QString path = runReport(CorvelModule::AnalyzeCredits);
    EXPECT_TRUE(path.isEmpty()) << "the report is not opened";
    const QString text = readAll(CorvelModule::DefaultReportPathname(QStringLiteral("w1aw/4"),
                                                                     QStringLiteral("DXCC Credit Analysis"),
                                                                     platform::ole::fromParts(2026, 12, 28),
                                                                     QStringLiteral(".txt")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("   DXCC Credit is missing information\r\n\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Total DXCC Credits")));
}

TEST_F(DXCCCreditLinkingReportTest, NoCreditsWriteNoReport) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    CorvelModule::RunDXCCCreditUpdate(CorvelModule::AutoLinkCredits);
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("No DXCC credits have been downloaded"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

} // namespace
