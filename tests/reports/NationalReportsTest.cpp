// The subdivision award reports (provinces, districts, counties,
// prefectures) on the award report frame: each report and form against its
// golden file, with its line lengths; the reference tables that are missing;
// the MARZ codes.
#include "AwardListReportsLog.h"
#include "ReportFakes.h"

#include "reference/subdivisions/SubdivisionNames.h"
#include "common/ErrorLog.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/qso/QSOEditState.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"
#include "awards/kit/SiblingProgressLink.h"
#include "logdb/logfile/LogFile.h"
#include "reports/LogReportAbort.h"
#include "reports/national/NPOTAReport.h"
#include "reports/national/NationalReports.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFileInfo>
#include "platform/sys/Paths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using awardlists::AwardListLogTest;
using wazreports::readAll;

class NationalReports : public AwardListLogTest {
protected:
    // Small district tables of the operator's secondary database: Russian
    // districts of entities 15 and 54, Korean districts; and, with numbers,
    // the oblasts the Russian tables would carry.
    void installDistrictTables(bool oblastNumbers = false) {
        CorvelModule::ResetSubdivisionDatabasesState();
        {
            dao::Database secondary = dao::Engine::instance().openDatabase(databases("SecondarySubdivisionDatabase.mdb"));
            addTable(secondary, "Secondary_054", {{"MA-01", "Balashikhinsky"}, {"SP-01", "Admiralteysky"}});
            addTable(secondary, "Secondary_015", {{"NS-01", "Novosibirsky"}});
            addTable(secondary, "Secondary_137", {{"A01", "Jongno-gu"}, {"B01", "Jung-gu"}});
            secondary.close();
            if (oblastNumbers) {
                dao::Database primary = dao::Engine::instance().openDatabase(databases("PrimarySubdivisionDatabase.mdb"));
                dao::Recordset oblasts = primary.openRecordset(QStringLiteral("Primary_054"));
                oblasts.findFirst(QStringLiteral("Code = 'SP'"));
                EXPECT_FALSE(oblasts.noMatch());
                oblasts.edit();
                oblasts.setValue(QStringLiteral("Oblast"), QStringLiteral("178"));
                oblasts.update();
                oblasts.close();
                primary.close();
            }
        }
        CorvelModule::OpenSubdivisionDatabases(databases("PrimarySubdivisionDatabase.mdb"),
                                               databases("SecondarySubdivisionDatabase.mdb"));
    }

    // A table with the given fields, holding (code, name) rows.
    static void addTable(dao::Database& db, const char* name, std::initializer_list<std::pair<const char*, const char*>> rows,
                         const QStringList& fields = {QStringLiteral("Code"), QStringLiteral("Name")}) {
        dao::TableDef t = db.createTableDef(QLatin1String(name));
        for (const QString& field : fields)
            t.appendField(dao::FieldInfo::make(field, dao::FieldType::Memo));
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QLatin1String(name));
        for (const auto& [code, text] : rows) {
            rs.addNew();
            rs.setValue(fields[0], QString::fromUtf8(code));
            rs.setValue(fields[1], QString::fromUtf8(text));
            rs.update();
        }
        rs.close();
    }

    // One QSO for each rule that the goldens show.
    void goldenLog() {
        // Belgium: an older card beats a newer worked QSO; LoTW alone only
        // works; a code the table lacks; an invalid card is listed but not
        // counted; an empty State is skipped.
        qso("ON4AA", "209", "2020-01-01 10:00", {{"State", "an"}, {"QSL_Rcvd", "Y"}});
        qso("ON4AB", "209", "2021-01-01 10:00", {{"State", "AN"}});
        qso("ON5AA", "209", "2019-02-02 11:11", {{"State", "LG"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("ON6AA", "209", "2019-03-03 12:12", {{"State", "ZZ"}});
        qso("ON7AA", "209", "2019-04-04 13:13", {{"State", "BR"}, {"QSL_Rcvd", "I"}});
        qso("ON8AA", "209", "2019-05-05 14:14");
        // Russia: LoTW confirms; the first day counts and the day before
        // not; a four-character code is skipped; entity 126 has no district
        // table; a lower-case code shares its capital row.
        qso("UA3AA", "54", "1995-01-01 00:00", {{"CNTY", "ma-01"}, {"QSL_Rcvd", "Y"}});
        qso("UA3AB", "54", "1996-01-01 00:00", {{"CNTY", "MA-01"}});
        qso("UA9AA", "15", "2001-01-01 00:00", {{"CNTY", "NS-01"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("UA1AA", "54", "1991-06-12 00:00", {{"CNTY", "SP-01"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        qso("UA1AB", "54", "1991-06-11 23:59", {{"CNTY", "SP-02"}, {"QSL_Rcvd", "Y"}});
        qso("UA3AC", "54", "2001-01-01 00:00", {{"CNTY", "MA-1"}});
        qso("UA2AA", "126", "2002-01-01 00:00", {{"CNTY", "KA-01"}}, "40M", "SSB");
        // Korea: HL9 calls left out in any case; a card confirms; a leading
        // blank makes its own row; a one-character code has no names; the
        // day before the first is skipped.
        qso("HL9AA", "137", "2000-01-01 00:00", {{"CNTY", "A01"}, {"QSL_Rcvd", "Y"}});
        qso("hl9ab", "137", "2000-01-01 00:00", {{"CNTY", "B01"}, {"QSL_Rcvd", "Y"}});
        qso("HL1AA", "137", "2000-01-02 00:00", {{"CNTY", "a01"}, {"QSL_Rcvd", "Y"}});
        qso("DS1AA", "137", "2000-01-03 00:00", {{"CNTY", " A01"}});
        qso("HL2AA", "137", "2000-01-04 00:00", {{"CNTY", "B"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("HL3AA", "137", "1959-01-31 23:59", {{"CNTY", "B01"}, {"QSL_Rcvd", "Y"}});
        // Hungary: MARZ codes, a maritime call, a date before the first.
        qso("HA5AA", "239", "2010-01-01 00:00", {{"State", "bp"}, {"QSL_Rcvd", "Y"}});
        qso("HA1AA", "239", "2010-01-02 00:00", {{"State", "SZ"}});
        qso("HA1AB", "239", "2010-01-03 00:00", {{"State", "BU"}});
        qso("HA1AC/MM", "239", "2010-01-04 00:00", {{"State", "VA"}});
        qso("HA1AD", "239", "1968-02-29 23:59", {{"State", "ZA"}});
        // Italy and Sardinia: LoTW confirms, names by the row's entity, a
        // leading blank, a blank State.
        qso("I1AA", "248", "2015-01-01 00:00", {{"State", "to"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        qso("IS0AA", "225", "2015-01-02 00:00", {{"State", "CA"}});
        qso("I0AA", "248", "2015-01-03 00:00", {{"State", " RM"}});
        qso("I0AB", "248", "2015-01-04 00:00", {{"State", "  "}});
        qso("I2AA", "248", "1990-03-31 00:00", {{"State", "MI"}});
        // Japan: "01" and "#01" share a row; eQSL confirms; any date counts;
        // the newest QSO's entity names its row.
        qso("JA1AA", "339", "2012-01-01 00:00", {{"State", "01"}});
        qso("JA1AB", "339", "2011-01-01 00:00", {{"State", "#01"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
        qso("JA2AA", "339", "1950-01-01 00:00", {{"State", "13"}});
        qso("JD1AA", "192", "1951-01-01 00:00", {{"State", "47"}});
        showLog();
    }
};

// Each listing line after the headings has the form's length before CRLF.
void expectLineLengths(const QString& text, int length, const char* golden) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    qsizetype headings = 0;
    while (headings < lines.size() && !lines[headings].startsWith(QLatin1String("Code ")))
        ++headings;
    ASSERT_LT(headings, lines.size()) << golden;
    for (qsizetype i = headings; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            EXPECT_EQ(lines[i].size(), length) << golden << " line " << i << ": " << lines[i].toStdString();
}

TEST_F(NationalReports, EachReportAndFormMatchesItsGoldenFile) {
    installDistrictTables();
    goldenLog();
    UrlCatcher desktop;
    struct Case {
        const char* golden;
        int length;
        std::function<void(QString&)> run;
    };
    const Case cases[] = {
        {"national-wabp-progress.txt", 108, [](QString& p) { CorvelModule::GenerateWABPReport(false, p); }},
        {"national-wabp-submission.txt", 52, [](QString& p) { CorvelModule::GenerateWABPReport(true, p); }},
        {"national-rda-progress.txt", 212, [](QString& p) { CorvelModule::GenerateRDAReport(false, p); }},
        {"national-rda-submission.txt", 52, [](QString& p) { CorvelModule::GenerateRDAReport(true, p); }},
        {"national-kdn-progress.txt", 172, [](QString& p) { CorvelModule::GenerateKDNReport(false, p); }},
        {"national-kdn-submission.txt", 52, [](QString& p) { CorvelModule::GenerateKDNReport(true, p); }},
        {"national-wahuc.txt", 116, [](QString& p) { CorvelModule::GenerateWAHUCReport(p); }},
        {"national-waip.txt", 148, [](QString& p) { CorvelModule::GenerateWAIPReport(p); }},
        {"national-waja.txt", 108, [](QString& p) { CorvelModule::GenerateWAJAReport(p); }},
    };
    QStringList written;
    for (const Case& c : cases) {
        QString path = dir.file(QLatin1String(c.golden));
        c.run(path);
        const QByteArray bytes = readAll(path);
        wazreports::expectGolden(bytes, QLatin1String(c.golden));
        expectLineLengths(QString::fromUtf8(bytes), c.length, c.golden);
        written << path;
    }
    EXPECT_EQ(desktop.paths(), written) << "each finished report is opened";
}

// The district tables that the subdivision databases do not hold, and the
// oblast numbers they lack, leave their columns empty without a word; the
// report opens.
TEST_F(NationalReports, MissingTablesLeaveTheirColumnsEmptyWithoutAWord) {
    goldenLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("rda.txt"));
    CorvelModule::GenerateRDAReport(false, path);
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Russian Districts worked or confirmed: 4\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Balashikhinsky")));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    CorvelModule::GenerateKDNReport(false, path);
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("Korean Districts worked or confirmed: ")));
    EXPECT_EQ(desktop.paths().size(), 2);
    EXPECT_TRUE(noticeRecorder.notices.isEmpty()) << noticeRecorder.notices.join(QLatin1Char('\n')).toStdString();
    QFile errors(Common::ErrorLogPathname());
    if (errors.open(QIODevice::ReadOnly))
        EXPECT_FALSE(QString::fromUtf8(errors.readAll()).contains(QStringLiteral("is missing from")));
}

// With oblast numbers, the subyekt column is "Name (Oblast)"; a row without
// a number stays empty.
TEST_F(NationalReports, TheSubyektColumnNeedsNameAndOblast) {
    installDistrictTables(true);
    showLog();
    CorvelModule::SubdivisionNames names;
    EXPECT_TRUE(names.primaryNameWithOblast(54, QStringLiteral("sp")).endsWith(QStringLiteral(" (178)")));
    EXPECT_EQ(names.primaryNameWithOblast(54, QStringLiteral("MA")), QString());
    EXPECT_EQ(names.primaryNameWithOblast(54, QStringLiteral("QQ")), QString());
    EXPECT_EQ(names.secondaryName(54, QStringLiteral("ma-01")), QStringLiteral("Balashikhinsky"));
    EXPECT_EQ(names.secondaryName(54, QStringLiteral("MA-0_")), QString()) << "a code is matched literally";
    EXPECT_EQ(names.primaryName(339, QStringLiteral("01")), QStringLiteral("Hokkaido-do"));
    EXPECT_EQ(names.primaryName(339, QStringLiteral("#01")), QStringLiteral("Hokkaido-do"));
    EXPECT_EQ(names.notices().size(), 1) << "the oblast numbers, once";
}

// A table of the wrong shape is told and gives empty names.
TEST_F(NationalReports, ATableWithoutItsFieldsIsTold) {
    CorvelModule::ResetSubdivisionDatabasesState();
    {
        dao::Database secondary = dao::Engine::instance().openDatabase(databases("SecondarySubdivisionDatabase.mdb"));
        addTable(secondary, "Secondary_137", {{"A01", "Jongno-gu"}}, {QStringLiteral("Label"), QStringLiteral("Text")});
        secondary.close();
    }
    CorvelModule::OpenSubdivisionDatabases(databases("PrimarySubdivisionDatabase.mdb"),
                                           databases("SecondarySubdivisionDatabase.mdb"));
    showLog();
    CorvelModule::SubdivisionNames names;
    EXPECT_EQ(names.secondaryName(137, QStringLiteral("A01")), QString());
    EXPECT_EQ(names.secondaryName(137, QStringLiteral("B01")), QString());
    ASSERT_EQ(names.notices().size(), 1);
    EXPECT_TRUE(names.notices()[0].contains(QStringLiteral("has no Code or no Name field")));
}

// Hungary and Italy count from their first day with no last one; the other
// dated reports stop before 4000-01-01.
TEST_F(NationalReports, OnlyTheReportsWithALastDayPassOverAFarFutureQSO) {
    qso("HA1AA", "239", "4001-01-01 00:00", {{"State", "BU"}});
    qso("I1AA", "248", "4001-01-01 00:00", {{"State", "RM"}});
    qso("ON4AA", "209", "4001-01-01 00:00", {{"State", "AN"}});
    qso("UA3AA", "54", "4001-01-01 00:00", {{"CNTY", "MA-01"}});
    qso("HL1AA", "137", "4001-01-01 00:00", {{"CNTY", "A01"}});
    showLog();
    UrlCatcher desktop;
    const std::pair<void (*)(QString&), const char*> cases[] = {
        {CorvelModule::GenerateWAHUCReport, "Hungarian Counties worked or confirmed: 1\r\n"},
        {CorvelModule::GenerateWAIPReport, "Italian Provinces worked or confirmed: 1\r\n"},
        {[](QString& p) { CorvelModule::GenerateWABPReport(false, p); }, "Belgian Provinces worked or confirmed: 0\r\n"},
        {[](QString& p) { CorvelModule::GenerateRDAReport(false, p); }, "Russian Districts worked or confirmed: 0\r\n"},
        {[](QString& p) { CorvelModule::GenerateKDNReport(false, p); }, "Korean Districts worked or confirmed: 0\r\n"},
    };
    for (const auto& [run, total] : cases)
        EXPECT_TRUE(report(run, "dated.txt").contains(QLatin1String(total))) << total;
}

// The progress frame as a run shows it; failAt > 0 makes the bar's update
// fail once the scan has come that far (a control that fails mid-run).
class ProgressRecorder final : public ReportFrameSpy {
public:
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
        shown << caption + QStringLiteral(" | ") + toolTip;
    }
    void SetLogReportProgress(int permille) override {
        if (failAt > 0 && permille >= failAt)
            throw std::runtime_error("the bar is gone");
    }
    QStringList shown;
    int failAt = 0;
};

// Each generator's own texts: the progress caption counts every QSO the Log
// Page Display shows (not only the entity's), the bar's tool tip, the
// empty view's title and the store's creation failure, after which the
// file holds the header alone and is not opened.
TEST_F(NationalReports, EachGeneratorNamesItselfInItsProgressAndMessages) {
    struct Case {
        const char* title;
        const char* store;
        std::function<void(QString&)> run;
        // The title of the box that tells an old store that cannot be
        // deleted (none: the generator's).
        const char* staleTitle = nullptr;
    };
    const Case cases[] = {
        {"Worked All Belgian Provinces Award Progress", "WABPReport",
         [](QString& p) { CorvelModule::GenerateWABPReport(false, p); }},
        {"Worked All Belgian Provinces Award Submission", "WABPReport",
         [](QString& p) { CorvelModule::GenerateWABPReport(true, p); }},
        {"Worked All Russian Districts", "RDAReport", [](QString& p) { CorvelModule::GenerateRDAReport(false, p); },
         "Generate RDA Report"},
        {"Worked All Russian Districts Submission", "RDAReport",
         [](QString& p) { CorvelModule::GenerateRDAReport(true, p); }, "Generate RDA Report"},
        {"Korean District Award Progress", "KDNReport", [](QString& p) { CorvelModule::GenerateKDNReport(false, p); }},
        {"Korean District Award Submission", "KDNReport", [](QString& p) { CorvelModule::GenerateKDNReport(true, p); }},
        {"NPOTA", "NPOTAReport", [](QString& p) { CorvelModule::GenerateNPOTAReport(p); }, "Generate NPOTA Report"},
        {"Worked All Hungarian Counties", "HungarianCountyReport",
         [](QString& p) { CorvelModule::GenerateWAHUCReport(p); }},
        {"Worked All Italian Provinces", "ItalianProvinceReport",
         [](QString& p) { CorvelModule::GenerateWAIPReport(p); }},
        {"Worked All Japanese Prefectures", "JCCJCGReport", [](QString& p) { CorvelModule::GenerateWAJAReport(p); }},
    };
    // Nothing shown: the operator is told under the generator's title, a
    // script is not, and neither run writes a file or a pathname.
    showLog();
    {
        testsupport::DialogScript dialogs;
        for (const Case& c : cases) {
            dialogs.answerMsgBox(platform::vbOK);
            QString interactive;
            c.run(interactive);
            EXPECT_TRUE(interactive.isEmpty()) << c.title;
            QString scripted = dir.file(QStringLiteral("empty.txt"));
            c.run(scripted);
            EXPECT_EQ(scripted, dir.file(QStringLiteral("empty.txt")));
        }
        ASSERT_EQ(dialogs.calls().size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(dialogs.calls()[i].text, QStringLiteral("No QSOs match the current filter"));
            EXPECT_EQ(dialogs.calls()[i].title, QLatin1String(cases[i].title) + QStringLiteral(" Report Generator"));
        }
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("empty.txt"))));
    }
    // QSOs of each report's entities among others.
    goldenLog();
    qso("W1AA", "291", "2016-06-01 12:00");
    showLog();
    const qint64 shownQSOs = CorvelModule::LogDisplayRecordset().recordCount();
    ProgressRecorder progress;
    ScopedLink<LogReportLink> progressInstalled(progress);
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QLatin1String(c.title);
        progress.shown.clear();
        QString path = dir.file(QStringLiteral("national.txt"));
        c.run(path);
        ASSERT_EQ(progress.shown.size(), 1);
        EXPECT_EQ(progress.shown[0].toStdString(),
                  (QStringLiteral("Generating ") + title + QStringLiteral(" Report (") + QString::number(shownQSOs) +
                   QStringLiteral(" QSOs) | Progress of ") + title + QStringLiteral(" Report generation"))
                      .toStdString());
        dialogs.answerMsgBox(platform::vbOK);
        awardreports::InjectStoreFailureForTests(QStringLiteral("the disk is full"));
        c.run(path);
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("Unable to create a ") + QLatin1String(c.store) +
                                                   QStringLiteral(" database in ") +
                                                   platform::sys::programFolder() +
                                                   QStringLiteral("/databases/") + QLatin1String(c.store) +
                                                   QStringLiteral(".mdb because the disk is full"));
        EXPECT_EQ(dialogs.calls().back().title, CorvelModule::GetProgramName());
        EXPECT_EQ(readAll(path).count("\r\n"), 3);
        // A store left behind that cannot be deleted (a folder in its
        // place): told, the report file kept to its header and not opened.
        const QString store = awardreports::WorkStorePathname(QLatin1String(c.store) + QStringLiteral(".mdb"));
        ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
        dialogs.answerMsgBox(platform::vbOK);
        c.run(path);
        EXPECT_EQ(dialogs.calls().back().text,
                  QStringLiteral("Unable to delete existing ") + QLatin1String(c.store) + QStringLiteral(" database"));
        EXPECT_EQ(dialogs.calls().back().title, c.staleTitle ? QLatin1String(c.staleTitle)
                                                             : title + QStringLiteral(" Report Generator"));
        EXPECT_EQ(readAll(path).count("\r\n"), 3);
        EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
        QDir(store).removeRecursively();
        // A file left there is deleted and the report runs.
        {
            QFile left(store);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        }
        c.run(path);
        EXPECT_FALSE(QFileInfo::exists(store));
        EXPECT_GT(readAll(path).count("\r\n"), 3);
    }
    EXPECT_EQ(desktop.paths().size(), 2 * std::size(cases)) << "only the finished reports are opened";
}

// A failure in the middle of a run: the error is logged under the
// generator's trace name, the frame goes, the display is put on its newest
// QSO, the operator is told and the partial report stays unopened.
TEST_F(NationalReports, AFailureMidRunTakesTheErrorPath) {
    goldenLog();
    ProgressRecorder progress;
    progress.failAt = 1;
    ScopedLink<LogReportLink> progressInstalled(progress);
    UrlCatcher desktop;
    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    const int restores = display.logPositionRestores;
    QString path = dir.file(QStringLiteral("wabp.txt"));
    CorvelModule::GenerateWABPReport(false, path);
    EXPECT_FALSE(progress.reportProgressShown);
    EXPECT_EQ(display.logPositionRestores, restores + 1);
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_EQ(readAll(path).count("\r\n"), 3);
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());
    ASSERT_EQ(noticeRecorder.notices.size(), 1);
    EXPECT_TRUE(noticeRecorder.notices[0].startsWith(
        QStringLiteral("The Worked All Belgian Provinces Award Progress report stopped on an error")));
    QFile errors(Common::ErrorLogPathname());
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(errors.readAll()).contains(QStringLiteral(" in module CorvelModule.GenerateWABPReport: ")));
}

// The spot collector as the report-only tests see it: the filters handed over.
class FilterRecorder final : public SiblingProgressLink {
public:
    void UpdatePLFilter(const QString& name, const QString& value) override { filters << name + QStringLiteral(": ") + value; }
    QStringList filters;
};

class NPOTAReport : public NationalReports {
protected:
    void SetUp() override {
        NationalReports::SetUp();
        CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, Item::FirstUserDefined + 2);
    }
    void TearDown() override {
        CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
        NationalReports::TearDown();
    }
    void park(const char* call, const char* entity, const char* begin, const char* parks, wazreports::Items more = {}) {
        qso(call, entity, begin, more);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.moveLast();
        rs.edit();
        rs.setValue(QStringLiteral("APP_Varnoke_USER_DEFINED_2"), QString::fromLatin1(parks));
        rs.update();
        rs.close();
    }
    FilterRecorder recorder;
    ScopedLink<SiblingProgressLink> recorderInstalled{recorder};
};

TEST_F(NPOTAReport, TheParksOf2016AreGradedByLoTWAndLeftOutOfTheSpotFilter) {
    // The newest QSO of a park confirmed without "N" loses to an older one
    // with it; a "D" QSO keeps its place over an older worked one; an
    // invalid LoTW letter still counts in the worked total.
    park("W1AA", "291", "2016-12-31 23:59", "nm01, ca02", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    park("W1AB", "291", "2016-06-01 12:00", "NM01", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "gn"}});
    park("W1AC", "291", "2016-05-01 12:00", "CA02");
    park("KH6AA", "110", "2016-04-01 12:00", "HI01", {{"APP_Varnoke_LotW_QSL_RCVD", "I"}});
    park("W1AD", "291", "2016-03-01 12:00", "O'NE");
    // Outside the year, another entity, an empty DXCCID: nothing.
    park("W1AE", "291", "2017-01-01 00:00", "XX01");
    park("W1AF", "291", "2015-12-31 23:59", "XX02");
    park("DL1AA", "230", "2016-03-01 12:00", "XX03");
    park("W1AG", "", "2016-03-01 12:00", "XX04");
    park("W1AH", "291", "2016-01-01 00:00", "TR01,");
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("national-npota.txt"));
    CorvelModule::GenerateNPOTAReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("national-npota.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
    EXPECT_EQ(recorder.filters,
              QStringList{QStringLiteral("NPOTA: (len(NPOTA)>0) and (NPOTA not in ('CA02','NM01','O''NE','TR01')) and <AGEFILTER>")});
}

TEST_F(NPOTAReport, AnAbortedRunOrAnUnboundItemSendsTheEmptyFilter) {
    park("W1AA", "291", "2016-06-01 12:00", "NM01");
    showLog();
    UrlCatcher desktop;
    QString path = dir.file(QStringLiteral("npota.txt"));
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, -1);
    CorvelModule::GenerateNPOTAReport(path);
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("Parks worked or confirmed: 0\r\n")));
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, Item::FirstUserDefined + 2);
    {
        reportfakes::AbortAt operatorAborts(0);
        ScopedLink<LogReportLink> installed(operatorAborts);
        CorvelModule::GenerateNPOTAReport(path);
        EXPECT_EQ(readAll(path).count("\r\n"), 3);
    }
    EXPECT_EQ(recorder.filters, (QStringList{QStringLiteral("NPOTA: len(NPOTA)>0"), QStringLiteral("NPOTA: len(NPOTA)>0")}));
    // Nothing is sent when the run cannot start.
    clearQSOs();
    showLog();
    CorvelModule::GenerateNPOTAReport(path);
    EXPECT_EQ(recorder.filters.size(), 2);
}

TEST(NPOTAReferences, TheListIsCutAtAShortOrEmptyPiece) {
    const std::pair<const char*, QStringList> cases[] = {
        {"k-0001, k-0002", {QStringLiteral("K-0001"), QStringLiteral("K-0002")}},
        {"K-0001,K-0002,", {QStringLiteral("K-0001"), QStringLiteral("K-0002")}},
        {"K-0001,,K-0002", {QStringLiteral("K-0001")}},
        {",K-0001", {}},
        {"K-0001,X,K-0002", {QStringLiteral("K-0001")}},
        {"K-0001, X", {QStringLiteral("K-0001"), QStringLiteral("X")}},
        {"K-0001,   ,K-0002", {QStringLiteral("K-0001")}},
        {"  nm01  ", {QStringLiteral("NM01")}},
        {"", {}},
    };
    for (const auto& [item, references] : cases)
        EXPECT_EQ(CorvelModule::ParseNPOTAReferences(QLatin1String(item)), references) << item;
}

TEST(MarzCode, EachCountyCodeIsMappedOnceAndExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"BU", "BP"}, {"BK", "BN"}, {"BZ", "BO"}, {"GS", "GY"}, {"HB", "HA"}, {"JN", "SZ"}, {"KE", "KO"},
        {"NG", "NO"}, {"SZ", "SA"}, {"BA", "BA"}, {"bu", "bu"}, {" BU", " BU"}, {"", ""}, {"XX", "XX"},
    };
    for (const auto& [county, marz] : cases)
        EXPECT_EQ(CorvelModule::MarzCode(QLatin1String(county)), QLatin1String(marz)) << county;
}

} // namespace
