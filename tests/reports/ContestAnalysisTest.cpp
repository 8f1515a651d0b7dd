// The contest analysis of the Log Page Display's QSOs: the whole file
// against its golden copy, the frequency under a decimal-comma locale, an
// entity number out of range, the display's order and appending.
#include "WAZReportLog.h"

#include "common/ErrorLog.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/awardreports/ContestAnalysis.h"
#include "common/MessageWindows.h"

#include <QDir>
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class ContestAnalysisTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("k9/W1aw"));
        QFile::remove(pathname());
    }
    void TearDown() override {
        WAZReportLogTest::TearDown();
        CorvelModule::SetReportAppendFlag(false);
        QLocale::setDefault(QLocale::c());
    }
    void qso(const char* call, const char* entity, const char* band, const char* freq, const char* begin) {
        add({{"Call", call}, {"DXCCID", entity}, {"DXCCPrefix", "DL"}, {"Band", band}, {"Mode", "CW"},
             {"Freq", freq}, {"QSO_Begin", begin}});
    }
    void goldenLog() {
        // Entities 1 and 291 neither count nor score.
        qso("VE3AA", "1", "20M", "14.025", "2020-01-01 10:00");
        qso("W1AA", "291", "40M", "7.0105", "2020-01-01 10:01");
        // A new multiplier on 20 m, then the same entity again on 20 m, then on 40 m.
        qso("DL1AA", "230", "20M", "14.025", "2020-01-01 10:02");
        qso("DL1AB", "230", "20m", "14.0255", "2020-01-01 10:03");
        qso("DL1AC", "230", "40M", "7.001", "2020-01-01 10:04");
        // Counted, but no contest band.
        qso("DL1AD", "230", "17M", "18.07", "2020-01-01 10:05");
        qso("DL1AE", "230", "6M", "50.1", "2020-01-01 10:06");
        // No entity: no line. An entity above 600 on a contest band, where
        // it would need the multiplier table: left out and logged; off the
        // contest bands it has its line.
        qso("DL1AF", "0", "20M", "14.1", "2020-01-01 10:07");
        qso("DL1AG", "", "20M", "14.1", "2020-01-01 10:08");
        qso("DL1AH", "999", "20M", "14.1", "2020-01-01 10:09");
        // The 160 m band and an entity at the table's end.
        qso("ZZ1ZZ", "600", "160M", "1.8305", "2020-01-01 10:10");
        qso("DL1AI", "999", "17M", "18.1", "2020-01-01 10:11");
        showLog();
    }
    QString pathname() { return ContestModule::ContestAnalysisPathname(QStringLiteral("k9/W1aw"), CorvelModule::ReportLocalNow()); }
};

TEST_F(ContestAnalysisTest, FileMatchesItsGoldenCopyUnderADecimalCommaLocale) {
    goldenLog();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    UrlCatcher desktop;
    // The tabs are hidden while the QSOs are read, and shown again.
    QList<bool> tabsHidden;
    const QMetaObject::Connection told = QObject::connect(&reportProgressNotices(), &ReportProgressNotices::tabsHiddenChanged,
                                                          [&tabsHidden](bool hidden) { tabsHidden << hidden; });
    ContestModule::AnalyzeContestQSOs();
    QObject::disconnect(told);
    EXPECT_EQ(tabsHidden, (QList<bool>{true, false}));
    const QByteArray text = readAll(pathname());
    wazreports::expectGolden(text, QStringLiteral("contest-analysis.csv"));
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            EXPECT_EQ(line.count(','), 20) << line.constData();
    EXPECT_TRUE(desktop.paths().isEmpty()) << "the file is not opened";
    // The message window says where the file went.
    const QString said = Message::instance().Display.text().trimmed();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Contest analysis of "))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QDir::toNativeSeparators(pathname()))) << said.toStdString();
    const QByteArray errors = readAll(dir.file(QStringLiteral("ErrorLog.txt")));
    EXPECT_TRUE(errors.contains("DL1AH 2020-01-01 10:09 has entity number 999")) << errors.constData();
}

TEST_F(ContestAnalysisTest, TheNewestFirstOrderMovesTheMultipliersAndAppendingKeepsTheHeader) {
    goldenLog();
    CorvelModule::LogDisplayRecordset() =
        db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '230'"), QStringLiteral("QSO_Begin DESC"));
    ContestModule::AnalyzeContestQSOs();
    const QByteArray first = readAll(pathname());
    const QList<QByteArray> lines = first.split('\n');
    ASSERT_EQ(lines.size(), 7); // the header, five QSOs and the end
    EXPECT_TRUE(lines[4].startsWith(" 14025.5 ,CW,2020-01-01 10:03,DL1AB,20,DL,1,3,1,0,0,0,1,0,0,0,0,0,1,0,0")) << lines[4].constData();
    EXPECT_TRUE(lines[5].startsWith(" 14025 ,CW,2020-01-01 10:02,DL1AA,20,DL,1,3,0,0,0,0,0,0,0,0,0,0,1,0,0")) << lines[5].constData();

    CorvelModule::SetReportAppendFlag(true);
    ContestModule::AnalyzeContestQSOs();
    EXPECT_EQ(readAll(pathname()), first + first);
}

TEST_F(ContestAnalysisTest, AnEmptyDisplayWritesNothing) {
    showLog();
    testsupport::DialogScript dialogs;
    ContestModule::AnalyzeContestQSOs();
    EXPECT_FALSE(QFile::exists(pathname()));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(Message::instance().Display.text().trimmed(),
              QStringLiteral("No QSOs are shown in the Log Page Display; there is nothing to analyze"));
}

TEST(ContestBands, TheSixBandsInAnyCase) {
    const std::pair<const char*, int> bands[] = {{"160M", 0}, {"80m", 1}, {"40M", 2}, {"20m", 3}, {"15M", 4},
                                                 {"10m", 5},  {"17M", -1}, {"6M", -1}, {"", -1},  {"20", -1}};
    for (const auto& [band, index] : bands)
        EXPECT_EQ(ContestModule::ContestBandIndex(QString::fromLatin1(band)), index) << band;
}

} // namespace
