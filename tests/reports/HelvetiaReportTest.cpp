// The Helvetia 26 report of the Log Page Display's QSOs: the whole file
// against its golden copy (with the canton names of the generated primary
// subdivision database), the canton codes, appending and the empty display.
#include "WAZReportLog.h"

#include "platform/core/OleDate.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/BlockedFolder.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "reports/awardreports/HelvetiaReport.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

class HelvetiaReportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("dl/W1aw"));
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
        for (const char* name : {"PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb"})
            ASSERT_TRUE(QFile::copy(from + QLatin1String(name), dir.file(QLatin1String(name)))) << name;
        CorvelModule::OpenSubdivisionDatabases(dir.file(QStringLiteral("PrimarySubdivisionDatabase.mdb")),
                                               dir.file(QStringLiteral("SecondarySubdivisionDatabase.mdb")));
    }
    void TearDown() override {
        CorvelModule::ResetSubdivisionDatabasesState();
        WAZReportLogTest::TearDown();
        CorvelModule::SetReportAppendFlag(false);
    }
    void swiss(const char* call, const char* state, const char* band, const char* mode, const char* begin,
               wazreports::Items more = {}) {
        add({{"Call", call}, {"DXCCID", "287"}, {"State", state}, {"Band", band}, {"Mode", mode}, {"QSO_Begin", begin}});
        for (const auto& [item, value] : more) {
            dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
            rs.moveLast();
            rs.edit();
            rs.setValue(QString::fromLatin1(item), QString::fromLatin1(value));
            rs.update();
        }
    }

    // One QSO for each rule of the rating and the sections.
    void goldenLog() {
        // Confirmed on 20 m CW; worked on 40 m phone with the code in lower case.
        swiss("HB9AA", "ZH", "20M", "CW", "2020-03-01 10:00", {{"QSL_Rcvd", "Y"}});
        swiss("HB9AB", "zh", "40M", "SSB", "2021-03-01 10:00");
        // The newest QSO is invalid, an older one confirmed: the older one is listed.
        swiss("HB9AC", "GE", "20M", "FT8", "2019-01-01 00:00", {{"QSL_Rcvd", "E"}});
        swiss("HB9AD", "GE", "20M", "FT8", "2022-01-01 00:00", {{"QSL_Rcvd", "I"}});
        // A requested card that went out; one that did not go out is only worked.
        swiss("HB9AE", "SG", "30M", "RTTY", "2020-05-05 05:05", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        swiss("HB9AF", "TI", "17M", "CW", "2020-05-05 05:05", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "N"}});
        // A card and LoTW both rejected: listed, counted nowhere. A card
        // rejected alone, or LoTW's confirmation alone, rate as worked.
        swiss("HB9AG", "VD", "20M", "SSB", "2020-06-06 06:06", {{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}});
        swiss("HB9AH", "VS", "15M", "PSK31", "2020-06-06 06:06", {{"QSL_Rcvd", "X"}});
        swiss("HB9AI", "LU", "12M", "olivia", "2020-06-06 06:06", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        // FM and 2 m: Mixed only (no section of its own).
        swiss("HB9AJ", "AG", "2M", "FM", "2020-07-07 07:07", {{"QSL_Rcvd", "V"}});
        // Skipped: a code with a blank, no canton, maritime, ignored.
        swiss("HB9AK", " BE", "20M", "CW", "2020-01-01 00:00");
        swiss("HB9AL", "XX", "20M", "CW", "2020-01-01 00:00");
        swiss("HB9AM/mm", "BE", "20M", "CW", "2020-01-01 00:00");
        swiss("!HB9AN", "BE", "20M", "CW", "2020-01-01 00:00");
        // Another entity's QSO with a canton code counts nowhere.
        add({{"Call", "DL1ZH"}, {"DXCCID", "230"}, {"State", "ZH"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2020-01-01 00:00"}, {"QSL_Rcvd", "Y"}});
        // Uri confirmed on the five bands and worked on 160 m: 5-band both
        // ways, 6-band worked only, no 9-band.
        for (const char* band : {"80M", "40M", "20M", "15M", "10M"})
            swiss("HB9UR", "UR", band, "CW", "2018-01-01 00:00", {{"QSL_Rcvd", "Y"}});
        swiss("HB9UR", "UR", "160M", "CW", "2018-01-02 00:00");
        showLog();
    }
};

TEST_F(HelvetiaReportTest, ReportMatchesItsGoldenFileAndAppendsUnderTheFlag) {
    goldenLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("helvetia.txt"));
    HelvetiaModule::GenerateHelvetiaReport(path);
    const QByteArray text = readAll(path);
    wazreports::expectGolden(text, QStringLiteral("helvetia.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_FALSE(QFile::exists(awardreports::WorkStorePathname(QStringLiteral("CantonReport.mdb"))))
        << "the work database goes once the report is written";

    CorvelModule::SetReportAppendFlag(true);
    HelvetiaModule::GenerateHelvetiaReport(path);
    EXPECT_EQ(readAll(path), text + text + QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(desktop.paths().size(), 1) << "an appended report is not opened";
}

TEST_F(HelvetiaReportTest, WithoutSwissQSOsEverySectionIsEmpty) {
    add({{"Call", "DL1ZH"}, {"DXCCID", "230"}, {"State", "ZH"}, {"Band", "20M"}, {"Mode", "CW"},
         {"QSO_Begin", "2020-01-01 00:00"}, {"QSL_Rcvd", "Y"}});
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("none.txt"));
    HelvetiaModule::GenerateHelvetiaReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_EQ(text.count(QStringLiteral("Cantons worked or confirmed: 0")), 14);
    EXPECT_EQ(text.count(QStringLiteral("Cantons confirmed:           0")), 14);
    // The grid's row: the code, the name and fourteen empty cells.
    EXPECT_TRUE(text.contains(QStringLiteral("ZH      Z\u00fcrich") + QString(18 + 14 * 6, u' ') + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("9-band      0                                       0                               \r\n")));
}

TEST_F(HelvetiaReportTest, TheEmptyDisplayAndTheDefaultName) {
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path;
    HelvetiaModule::GenerateHelvetiaReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Helvetia 26 Report Generator"));
    QString scripted = dir.file(QStringLiteral("script.txt"));
    HelvetiaModule::GenerateHelvetiaReport(scripted);
    EXPECT_FALSE(QFile::exists(scripted));
    EXPECT_TRUE(HelvetiaModule::HelvetiaReportPathname(QStringLiteral("dl/W1aw"), platform::ole::fromParts(2026, 12, 28))
                    .endsWith(QStringLiteral("/Reports/dl-W1aw Helvetia 26 2026-12-28.txt")));
}

// Aborts the run as soon as its bar moves.
class HelvetiaAbort final : public ReportFrameSpy {
public:
    void SetLogReportProgress(int permille) override {
        if (armed && permille > 0)
            CorvelModule::SetAbortLogReport();
    }
    bool armed = true;
};

TEST_F(HelvetiaReportTest, AnAbortLeavesTheHeadOnlyAndOpensNothing) {
    goldenLog();
    UrlCatcher desktop;
    HelvetiaAbort frame;
    ScopedLink<LogReportLink> installed(frame);
    QString path = dir.file(QStringLiteral("aborted.txt"));
    HelvetiaModule::GenerateHelvetiaReport(path);
    EXPECT_EQ(readAll(path).count("\r\n"), 3);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    // The work database stays for the next report to delete.
    const QString store = awardreports::WorkStorePathname(QStringLiteral("CantonReport.mdb"));
    EXPECT_TRUE(QFile::exists(store));
    frame.armed = false;
    QString again = dir.file(QStringLiteral("again.txt"));
    HelvetiaModule::GenerateHelvetiaReport(again);
    EXPECT_TRUE(QString::fromUtf8(readAll(again)).contains(QStringLiteral("Multiband Statistics")));
    EXPECT_FALSE(QFile::exists(store));
}

// A work database that cannot be made is told with the engine's reason; the
// report keeps its header, unopened.
TEST_F(HelvetiaReportTest, AWorkDatabaseThatCannotBeMadeIsTold) {
    goldenLog();
    UrlCatcher desktop;
    const QString folder = QFileInfo(awardreports::WorkStorePathname(QStringLiteral("CantonReport.mdb"))).absolutePath();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString path = dir.file(QStringLiteral("unmade.txt"));
    {
        const testsupport::BlockedFolder blocked(folder);
        ASSERT_TRUE(blocked.blocked()) << "a file where the databases folder goes";
        HelvetiaModule::GenerateHelvetiaReport(path);
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("Unable to create a CantonReport database in ") +
                                                   folder + QStringLiteral("/CantonReport.mdb because ")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
    EXPECT_EQ(readAll(path).count("\r\n"), 3);
    EXPECT_TRUE(desktop.paths().isEmpty());
}

// Aborts the run when the named section's pass starts; keeps the captions.
class HelvetiaSectionAbort final : public ReportFrameSpy {
public:
    explicit HelvetiaSectionAbort(const char* section) : section_(QLatin1String(section)) {}
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
        captions << caption;
    }
    void SetLogReportProgress(int permille) override {
        if (permille > 0 && shownCaption.endsWith(section_))
            CorvelModule::SetAbortLogReport();
    }
    QStringList captions;

private:
    QString section_;
};

// Each section has its pass under its own caption; an abort in one keeps
// the sections before it, opens nothing and puts the display on its newest
// QSO.
TEST_F(HelvetiaReportTest, EachSectionIsAPassOfItsOwnAndAnAbortKeepsTheSectionsBefore) {
    goldenLog();
    UrlCatcher desktop;
    HelvetiaSectionAbort frame("Phone section ");
    ScopedLink<LogReportLink> installed(frame);
    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    const int restores = display.logPositionRestores;
    QString path = dir.file(QStringLiteral("aborted-phone.txt"));
    HelvetiaModule::GenerateHelvetiaReport(path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Mixed Cantons worked or confirmed: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("CW Cantons confirmed:           ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Phone Cantons"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Multiband Statistics")));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    EXPECT_EQ(display.logPositionRestores, restores + 1);
    ASSERT_FALSE(frame.captions.isEmpty());
    EXPECT_EQ(frame.captions.first(), QStringLiteral("Generating Helvetia 26 Report, Mixed section "));
    EXPECT_EQ(frame.shownToolTip, QStringLiteral("Progress of Helvetia 26 Report generation"));
}

// A work database left at the report's pathname that cannot be deleted is
// told; the report keeps its header, unopened.
TEST_F(HelvetiaReportTest, AStoreLeftBehindThatCannotBeDeletedIsTold) {
    goldenLog();
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString store = awardreports::WorkStorePathname(QStringLiteral("CantonReport.mdb"));
    QFile::remove(store); // one an aborted report left
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
    QString path = dir.file(QStringLiteral("left.txt"));
    HelvetiaModule::GenerateHelvetiaReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing CantonReport database"));
    EXPECT_EQ(readAll(path).count("\r\n"), 3);
    EXPECT_TRUE(desktop.paths().isEmpty());
    QDir(store).removeRecursively();
}

TEST(HelvetiaCantons, CodesInTheAwardsOrder) {
    const std::pair<const char*, int> codes[] = {{"AG", 0},  {"ar", 1},  {"AI", 2},  {"GE", 7},  {"zh", 24},
                                                 {"ZG", 25}, {" ZH", -1}, {"ZH ", -1}, {"", -1},   {"CH", -1}};
    for (const auto& [code, index] : codes)
        EXPECT_EQ(HelvetiaModule::SwissCantonIndex(QString::fromLatin1(code)), index) << code;
    EXPECT_EQ(HelvetiaModule::SwissCantonName(1), QStringLiteral("AR"));
    EXPECT_EQ(HelvetiaModule::SwissCantonName(25), QStringLiteral("ZG"));
    EXPECT_EQ(HelvetiaModule::SwissCantonName(26), QString());
    EXPECT_EQ(HelvetiaModule::SwissCantonName(-1), QString());
}

} // namespace
