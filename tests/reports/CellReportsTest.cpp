// The reports tallied in memory over fixed cells: the Maidenhead field and
// grid square reports and the RAC Canadaward report. Each against its
// golden copy, the grading of each (who counts card, LoTW and eQSL), which
// QSO holds a cell, the add-unconfirmed mode of the field report, and the
// ways a run ends (empty display, abort, appending).
#include "WAZReportLog.h"

#include "ReportFakes.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "common/ErrorLog.h"
#include "reports/AddUnconfirmed.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/locations/QTHArrays.h"
#include "reports/LogReportAbort.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/CanadaReport.h"
#include "reports/awardreports/MaidenheadReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

QStringList lines(const QByteArray& text) { return wazreports::reportLines(text); }

// The body line of a cell ("FN", "FN31", "ON"): the first whose second
// column (or, for Canada, first) is it; empty when none.
QString rowOf(const QStringList& report, const QString& cell, int column = 1) {
    for (const QString& line : report) {
        const QString text = line.mid(column * 8, 8).trimmed();
        if (text == cell)
            return line;
    }
    return QString();
}

class CellReportsTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        // The separators the program reads at start-up.
        LocaleInfo::Initialize();
        Options::SetMyCallsign(QStringLiteral("w1xyz"));
        Options::SetReportDateFormatButton(2);
        CorvelModule::InitializeProvinceAbbrevArray();
    }
    void TearDown() override {
        CorvelModule::SetAddUnconfirmedToQSLQueue(false);
        CorvelModule::SetReportAppendFlag(false);
        CorvelModule::ClearAbortLogReport();
        WAZReportLogTest::TearDown();
    }
    QString path(const char* name) { return dir.file(QString::fromLatin1(name)); }
    // A QSO of the items (name, value).
    void addAll(const std::vector<std::pair<const char*, const char*>>& items) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : items)
            rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
        rs.close();
    }
    // The report run by a script on the given file; its bytes.
    template <typename Report>
    QByteArray run(Report report, const char* name = "report.txt") {
        QString pathname = path(name);
        report(pathname);
        return readAll(pathname);
    }
    static void fields(QString& p) { MaidenheadModule::GenerateMaidenheadFieldReport(p); }
    static void grids(QString& p) { MaidenheadModule::GenerateMaidenheadGridReport(p); }
    static void canada(QString& p) { CanadaModule::GenerateCanadianProvincesReport(p); }

    // A log of every case of the locator reports, in display order.
    void locatorLog() {
        // FN confirmed by card, its square FN31 too; a later worked QSO changes nothing.
        add({{"Call", "K1ABC"}, {"GRIDSQUARE", "fn31pr"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2020-01-01 10:00"}, {"QSL_Rcvd", "Y"}, {"QSL_Sent", "Y"}, {"DISTANCE", "1000"}});
        add({{"Call", "W1AW"}, {"GRIDSQUARE", "FN31"}, {"Band", "40M"}, {"Mode", "SSB"},
             {"QSO_Begin", "2021-01-01 10:00"}});
        // IO: the first worked QSO may not be sent to; the next one may and takes the field.
        add({{"Call", "G3AAA"}, {"GRIDSQUARE", "IO91"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2019-01-01 10:00"}, {"QSL_Sent", "N"}});
        add({{"Call", "G3BBB"}, {"GRIDSQUARE", "IO92"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2019-06-01 10:00"}});
        // Before 1980: a grid square, but no field.
        add({{"Call", "DL1AA"}, {"GRIDSQUARE", "JO62"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "1979-12-31 23:59"}, {"QSL_Rcvd", "Y"}});
        // LoTW and eQSL (an Authenticity Guaranteed member).
        add({{"Call", "JA1AA"}, {"GRIDSQUARE", "PM95"}, {"Band", "15M"}, {"Mode", "FT8"},
             {"QSO_Begin", "2022-01-01 10:00"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
        add({{"Call", "VK2AA"}, {"GRIDSQUARE", "QF56"}, {"Band", "15M"}, {"Mode", "FT8"},
             {"QSO_Begin", "2022-02-01 10:00"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"},
             {"APP_Varnoke_EQSL_MEMBER", "A"}, {"DISTANCE", "16000.5"}});
        // A requested card: worked in the fields, requested in the squares.
        add({{"Call", "F5AAA"}, {"GRIDSQUARE", "JN18"}, {"Band", "20M"}, {"Mode", "SSB"},
             {"QSO_Begin", "2022-03-01 10:00"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
        // Ignored and aeronautical QSOs count nowhere, a maritime one counts.
        add({{"Call", "!K1IGN"}, {"GRIDSQUARE", "EM10"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2022-01-01 10:00"}});
        add({{"Call", "N1AAA/AM"}, {"GRIDSQUARE", "EM20"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2022-01-01 10:00"}});
        add({{"Call", "N1BBB/MM"}, {"GRIDSQUARE", "GG66"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2022-01-01 10:00"}});
        // No locator: too short, a letter past R, a blank.
        add({{"Call", "K2BAD"}, {"GRIDSQUARE", "FN3"}, {"QSO_Begin", "2022-01-01 10:00"}});
        add({{"Call", "K3BAD"}, {"GRIDSQUARE", "SN31"}, {"QSO_Begin", "2022-01-01 10:00"}});
        add({{"Call", "K4BAD"}, {"GRIDSQUARE", "FN31 "}, {"QSO_Begin", "2022-01-01 10:00"}});
        // An invalid card: worked in the fields, nowhere in the squares.
        add({{"Call", "EA1AA"}, {"GRIDSQUARE", "IN83"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2022-04-01 10:00"}, {"QSL_Rcvd", "I"}});
        showLog();
    }

    UrlCatcher desktop;
};

TEST_F(CellReportsTest, TheFieldReportMatchesItsGoldenCopyAndIsOpened) {
    locatorLog();
    Options::SetCountLotWCheck(true);
    QString pathname;
    fields(pathname);
    EXPECT_TRUE(pathname.endsWith(QStringLiteral("/w1xyz Maidenhead Fields 2026-12-28.txt")))
        << pathname.toStdString();
    wazreports::expectGolden(readAll(pathname), QStringLiteral("maidenhead-fields.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{pathname});
}

TEST_F(CellReportsTest, TheGridReportMatchesItsGoldenCopyInMilesAndKilometres) {
    locatorLog();
    Options::SetCountLotWCheck(true);
    Options::SetCounteQSLCheck(true);
    Options::SetDistanceUnit(0);
    wazreports::expectGolden(run(grids), QStringLiteral("maidenhead-grids.txt"));
    Options::SetDistanceUnit(1);
    const QStringList km = lines(run(grids));
    EXPECT_TRUE(km.contains(QStringLiteral("   Count    Grid        Callsign         Date & Time    Band    Mode "
                                           "  Distance (km)    Card    LotW    eQSL")));
    EXPECT_TRUE(rowOf(km, QStringLiteral("FN31")).contains(QStringLiteral("         1,000.0"))) << rowOf(km, QStringLiteral("FN31")).toStdString();
    EXPECT_TRUE(rowOf(km, QStringLiteral("QF56")).contains(QStringLiteral("        16,000.5")));
}

// Who counts what: the field report maps its letters through
// ConfirmedStatus (no requested level, no invalid QSO), LoTW only with the
// option, eQSL only from an Authenticity Guaranteed member; the grid report
// ranks requests, excludes invalid QSOs and counts eQSL only with its option.
TEST_F(CellReportsTest, EachReportGradesTheLettersByItsOwnRules) {
    struct Case {
        const char* what;
        bool grids, lotwOption, eqslOption;
        wazreports::Items items;
        const char* listed; // the row's status columns, or nullptr when not listed
        int confirmed;      // the confirmed count
    };
    const char* begin = "2022-01-01 10:00";
    const Case cases[] = {
        {"field: card S confirms", false, false, false, {{"QSL_Rcvd", "S"}}, "Y", 1},
        {"field: LoTW without the option is worked", false, false, false, {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, "", 0},
        {"field: LoTW with the option confirms", false, true, false, {{"APP_Varnoke_LotW_QSL_RCVD", "V"}}, "Y", 1},
        // (the eQSL-AG column shows the letter whoever sent it)
        {"field: eQSL of a non-member is worked", false, false, false, {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "Y", 0},
        {"field: eQSL of a member confirms", false, false, false,
         {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "a"}}, "Y", 1},
        {"field: an invalid card still counts", false, false, false, {{"QSL_Rcvd", "I"}}, "", 0},
        {"grid: LoTW E does not confirm", true, true, false, {{"APP_Varnoke_LotW_QSL_RCVD", "E"}}, "E", 0},
        {"grid: card I excludes", true, false, false, {{"QSL_Rcvd", "I"}}, nullptr, 0},
        {"grid: card X with nothing counted excludes", true, false, false, {{"QSL_Rcvd", "X"}}, nullptr, 0},
        {"grid: card X with LoTW counted and unanswered counts", true, true, false, {{"QSL_Rcvd", "X"}}, "X", 0},
        {"grid: an unanswered LoTW upload is requested", true, true, false,
         {{"APP_Varnoke_LotW_QSL_SENT", "Y"}}, "R", 0},
        {"grid: eQSL counts only with its option", true, false, true, {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "Y", 1},
        {"grid: eQSL I excludes only with its option", true, false, false, {{"APP_Varnoke_EQSL_QSL_RCVD", "I"}}, "", 0},
    };
    for (const Case& c : cases) {
        Options::SetCountLotWCheck(c.lotwOption);
        Options::SetCounteQSLCheck(c.eqslOption);
        std::vector<std::pair<const char*, const char*>> items = {
            {"Call", "K1ABC"}, {"GRIDSQUARE", "FN31"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", begin}};
        items.insert(items.end(), c.items.begin(), c.items.end());
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        db.deleteWhere(QStringLiteral("QSOs"), QString());
        addAll(items);
        showLog();
        const QStringList report = lines(run(c.grids ? grids : fields));
        const QString row = rowOf(report, c.grids ? QStringLiteral("FN31") : QStringLiteral("FN"));
        ASSERT_GE(report.size(), 5) << c.what;
        EXPECT_TRUE(report[4].endsWith(QString::number(c.confirmed))) << c.what << ": " << report[4].toStdString();
        if (!c.listed) {
            EXPECT_TRUE(row.isEmpty()) << c.what << ": " << row.toStdString();
            continue;
        }
        ASSERT_FALSE(row.isEmpty()) << c.what;
        // The card column, then the LoTW and eQSL columns where printed.
        const int statusAt = c.grids ? 8 * 4 + 20 + 16 + 16 : 8 * 4 + 20 + 16;
        const QString statuses = row.mid(statusAt).simplified();
        EXPECT_EQ(statuses.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QString()).toStdString(),
                  std::string(c.listed))
            << c.what << ": " << row.toStdString();
    }
}

TEST_F(CellReportsTest, AWorkedCellKeepsItsFirstQSOUnlessALaterOneMayBeSentTo) {
    // Display order decides: the field goes to the first QSO whose card may
    // be sent, the square to the first worked QSO and then to a request.
    add({{"Call", "G3AAA"}, {"GRIDSQUARE", "IO91"}, {"QSO_Begin", "2019-01-01 10:00"}, {"QSL_Sent", "N"}});
    add({{"Call", "G3BBB"}, {"GRIDSQUARE", "IO91"}, {"QSO_Begin", "2019-02-01 10:00"}});
    add({{"Call", "G3CCC"}, {"GRIDSQUARE", "IO91"}, {"QSO_Begin", "2019-03-01 10:00"}});
    add({{"Call", "G3DDD"}, {"GRIDSQUARE", "IO91"}, {"QSO_Begin", "2019-04-01 10:00"}, {"QSL_Rcvd", "R"},
         {"QSL_Sent", "Y"}});
    showLog();
    EXPECT_TRUE(rowOf(lines(run(fields)), QStringLiteral("IO")).contains(QStringLiteral("G3BBB")));
    EXPECT_TRUE(rowOf(lines(run(grids)), QStringLiteral("IO91")).contains(QStringLiteral("G3DDD")));
    // Sorted the other way the counts stay.
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin DESC"));
    const QStringList report = lines(run(fields));
    EXPECT_TRUE(rowOf(report, QStringLiteral("IO")).contains(QStringLiteral("G3DDD")));
    EXPECT_EQ(report[3], QStringLiteral("Fields worked or confirmed: 1"));
}

TEST_F(CellReportsTest, TheCanadawardReportMatchesItsGoldenCopy) {
    const auto qso = [this](const char* call, const char* entity, const char* state, wazreports::Items more) {
        std::vector<std::pair<const char*, const char*>> items = {{"Call", call}, {"DXCCID", entity},
                                                                 {"State", state}, {"Band", "20M"},
                                                                 {"Mode", "SSB"}, {"QSO_Begin", "2021-06-01 12:00"}};
        items.insert(items.end(), more.begin(), more.end());
        addAll(items);
    };
    qso("VE3AAA", "1", "ON", {{"QSL_Rcvd", "Y"}});
    qso("VE3BBB", "1", "ON", {});
    qso("VE2AAA", "1", "QC", {});
    // A request replaces a worked QSO; a worked one does not replace a request.
    qso("VE7AAA", "1", "BC", {});
    qso("VE7BBB", "1", "BC", {{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
    qso("VE7CCC", "1", "BC", {});
    // LoTW always counts; eQSL from any station with the option.
    qso("VO1AAA", "1", "NL", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    qso("VE6AAA", "1", "AB", {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    // Not counted: lower case, old codes, another entity, an invalid card.
    qso("VE3CCC", "1", "on", {{"QSL_Rcvd", "Y"}});
    qso("VE2BBB", "1", "PQ", {{"QSL_Rcvd", "Y"}});
    qso("VE1AAA", "01", "NS", {{"QSL_Rcvd", "Y"}});
    qso("VE1BBB", "1", "NB", {{"QSL_Rcvd", "I"}});
    showLog();
    Options::SetCounteQSLCheck(true);
    wazreports::expectGolden(run(canada), QStringLiteral("canadaward.txt"));
    // Without the option: no eQSL column, and AB only worked.
    Options::SetCounteQSLCheck(false);
    const QStringList report = lines(run(canada));
    EXPECT_EQ(report[3], QStringLiteral("Provinces worked or confirmed: 5"));
    EXPECT_EQ(report[4], QStringLiteral("Provinces confirmed:           2"));
    EXPECT_FALSE(report[6].contains(QStringLiteral("eQSL")));
    EXPECT_EQ(report.size(), 7 + 13);
}

TEST_F(CellReportsTest, AnEmptyDisplayIsToldOnlyToTheOperator) {
    showLog();
    for (auto report : {fields, grids, canada}) {
        QString pathname = path("empty.txt");
        report(pathname);
        EXPECT_FALSE(QFile::exists(pathname));
    }
    testsupport::DialogScript dialogs;
    for (const char* title : {"Maidenhead Fields", "Maidenhead Gridsquares", "RAC Canadaward"}) {
        (void)title;
        dialogs.answerMsgBox(platform::vbOK);
    }
    for (auto report : {fields, grids, canada}) {
        QString none;
        report(none);
    }
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Maidenhead Fields Report Generator"));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Maidenhead Gridsquares Report Generator"));
    EXPECT_EQ(dialogs.calls()[2].title, QStringLiteral("RAC Canadaward Report Generator"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No QSOs match the current filter"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(CellReportsTest, AnAbortLeavesTheHeaderOnlyUnopened) {
    for (int i = 0; i < 40; ++i)
        add({{"Call", "K1ABC"}, {"GRIDSQUARE", "FN31"}, {"DXCCID", "1"}, {"State", "ON"},
             {"QSO_Begin", "2022-01-01 10:00"}});
    showLog();
    reportfakes::AbortAt operatorHand(500);
    ScopedLink<LogReportLink> installed(operatorHand);
    for (auto report : {fields, grids, canada}) {
        QString none;
        report(none);
        EXPECT_EQ(lines(readAll(none)).size(), 3) << none.toStdString();
    }
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(CellReportsTest, AppendedReportsFollowEachOtherWithTheirSeparators) {
    locatorLog();
    CorvelModule::SetReportAppendFlag(true);
    const QByteArray first = run(fields, "all.txt");
    run(grids, "all.txt");
    const QByteArray both = run(canada, "all.txt");
    EXPECT_TRUE(first.endsWith("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(both.count("W1XYZ "), 3);
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(CellReportsTest, AddNeededQueuesTheUnconfirmedFieldHoldersAndWritesTheFixedReport) {
    locatorLog();
    CorvelModule::SetAddUnconfirmedFilename(path("AddUnconfirmed.txt"));
    QFile old(path("AddUnconfirmed.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier award's report\r\n");
    old.close();
    reportfakes::QueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    Common::SetDebug(true);
    CorvelModule::GenerateMaidenheadFieldReport(QString{});
    Common::SetDebug(false);
    EXPECT_TRUE(QString::fromUtf8(readAll(dir.file(QStringLiteral("ErrorLog.txt"))))
                    .contains(QStringLiteral("CorvelModule.GenerateMaidenheadFieldReport: start, ReportName = "
                                             "Maidenhead Fields, Add Unconfirmed to QSL Queue = True\r\n")));
    // The worked fields' QSOs whose cards may go: not G3AAA (QSL_Sent N),
    // not the confirmed ones, not F5AAA whose requested card went out.
    // Nor EA1AA, whose invalid card is a status; JA1AA's LoTW answer does not
    // count without the option.
    EXPECT_EQ(queue.offered, (QStringList{QStringLiteral("N1BBB/MM"), QStringLiteral("G3BBB"),
                                          QStringLiteral("JA1AA")}));
    const QByteArray report = readAll(path("AddUnconfirmed.txt"));
    EXPECT_TRUE(report.startsWith("W1XYZ Maidenhead Fields Report ")) << report.left(80).toStdString();
    EXPECT_FALSE(report.contains("an earlier award"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

// A failure part way (here the progress bar's): the error log names the
// report, the status line the partial file, which is left unopened.
TEST_F(CellReportsTest, AFailurePartWayIsLoggedAndToldAndOpensNothing) {
    locatorLog();
    class FailingBar final : public ReportFrameSpy {
    public:
        void SetLogReportProgress(int permille) override {
            if (permille >= 500)
                throw std::runtime_error("Disk or network error.");
        }
    } bar;
    ScopedLink<LogReportLink> installed(bar);
    for (auto report : {fields, grids, canada}) {
        QString pathname;
        report(pathname);
        EXPECT_TRUE(readAll(pathname).startsWith("W1XYZ ")) << "the header stays";
        EXPECT_EQ(lines(readAll(pathname)).size(), 3);
        EXPECT_TRUE(logSession().lifeCycle().statusText().contains(pathname)) << logSession().lifeCycle().statusText().toStdString();
    }
    QFile errors(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QByteArray logged = errors.readAll();
    EXPECT_TRUE(logged.contains("CorvelModule.GenerateMaidenheadFieldReport"));
    EXPECT_TRUE(logged.contains("CorvelModule.GenerateMaidenheadGridReport"));
    EXPECT_TRUE(logged.contains("CorvelModule.GenerateCanadianProvincesReport"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST(MaidenheadCells, LocatorsFindTheirFieldAndSquare) {
    using namespace MaidenheadModule;
    EXPECT_EQ(FieldCell(QStringLiteral("AA00")), 0);
    EXPECT_EQ(FieldCell(QStringLiteral("ab12")), 1);
    EXPECT_EQ(FieldCell(QStringLiteral("RR99xx99")), 323);
    EXPECT_EQ(SquareCell(QStringLiteral("AA01")), 1);
    EXPECT_EQ(SquareCell(QStringLiteral("fn31pr")), (5 * 18 + 13) * 100 + 31);
    EXPECT_EQ(SquareCell(QStringLiteral("RR99")), 32399);
    for (const char* bad : {"", "FN", "FN3", "SN31", "FN31 ", "FN3A", "FN31P"})
        EXPECT_EQ(SquareCell(QString::fromLatin1(bad)), -1) << bad;
}

} // namespace
