// The recompute's checks and repairs of each QSO: what they change with and
// without "correct errors", and the lines they write to the actions report.
#include "ProgressLog.h"

#include "awards/recompute/RecomputeProgress.h"
#include "awards/window/AwardProgressDisplays.h"
#include "common/Options.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/MyQTHCacheLink.h"
#include "logdb/links/USCountyLink.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using CheckItems = std::initializer_list<std::pair<const char*, const char*>>;

// Keeps the reports the recompute opens from reaching a real viewer.
class ReportSink : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name through the meta-object, so the slot must keep the name "open"
    // and take a QUrl, and the class needs Q_OBJECT and the moc include at the end.
    ReportSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Without this Qt would keep a handler that points to a destroyed object.
    ~ReportSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    // Empty on purpose: taking the URL is enough to stop it from going on to the desktop.
    void open(const QUrl&) {}
};

// Province codes as the import services correct them (the ADIF area's own
// are tested with it).
struct Provinces : USCountyLink {
    // Only "34" is changed, so a test can tell a corrected code from one passed through as it was.
    QString CorrectChineseProvince(const QString& code) override {
        return code == QLatin1String("34") ? QStringLiteral("AH") : code;
    }
};

// Each test gets its own folder, log and neutral options, while the subdivision databases are
// opened once for the suite. Most tests go through run(), which builds a log of one QSO,
// recomputes it and returns the report; item() then reads back what was stored. Tests that need
// several QSOs or further tables build their logs themselves.
class RecomputeChecksTest : public ::testing::Test {
protected:
    // The databases are opened from copies in a temporary folder, so the program's own files stay
    // untouched. The environment variable VARNOKE_PROGRAM_DIR must name the folder that holds
    // Databases.
    static void SetUpTestSuite() {
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
        folder_ = new testsupport::TempDir;
        for (const char* name : {"PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb"})
            QFile::copy(from + QString::fromLatin1(name), folder_->path() + QLatin1Char('/') + QString::fromLatin1(name));
        CorvelModule::OpenSubdivisionDatabases(folder_->path() + QStringLiteral("/PrimarySubdivisionDatabase.mdb"),
                                               folder_->path() + QStringLiteral("/SecondarySubdivisionDatabase.mdb"));
    }
    static void TearDownTestSuite() {
        // The databases are closed before the folder object that holds their files is destroyed.
        CorvelModule::CloseSubdivisionDatabases();
        delete folder_;
    }
    void SetUp() override {
        // Tests switch options on and never off themselves; the resets here and in TearDown keep
        // one test's options from reaching the next.
        Options::resetNeutralStore();
    }
    void TearDown() override {
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // A log of one QSO (a complete one, changed by items), recomputed.
    QString run(CheckItems items, bool correctErrors, bool recomputeWPX = false) {
        // A test may call run() several times, so the log of the call before is closed first.
        // Options are not reset here and carry over from one call to the next within a test.
        testsupport::closeProgressLog();
        // The counter gives each log its own file name (checks1.mdb, checks2.mdb and so on), so no
        // run meets the rows of an earlier one.
        db = testsupport::makeProgressLog(
            dir.path() + QStringLiteral("/checks%1.mdb").arg(++logs),
            {{"291", "K"}, {"1", "VE"}, {"318", "BY"}, {"110", "KH6"}, {"9", "KH8"}, {"230", "DL"}});
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // These values make a QSO that the recompute finds nothing wrong with. Only what items
        // changes can then lead to a line in the report or a BROKEN flag.
        for (const auto& [name, value] : CheckItems{{"Call", "W1AW"}, {"PFX", "W1"}, {"DXCCID", "291"}, {"DXCCPrefix", "K"},
                                               {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"},
                                               {"STATION_CALLSIGN", "N0CALL"}})
            rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        // Written after the defaults, so an item named in both takes this value; an empty string
        // here blanks a default.
        for (const auto& [name, value] : items)
            rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
        rs.close();
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
        // used in a function that returns a QString.
        EXPECT_EQ(CorvelModule::RecomputeProgress(recomputeWPX, correctErrors), CorvelModule::RecomputeResult::Done);
        // A report that cannot be opened gives an empty string, which is how the tests see that no
        // report was written.
        QFile file(CorvelModule::LastRecomputeActionsReport());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Reads the first record of a newly opened recordset, so it suits only the logs of one QSO
    // that run() makes, and shows the stored value after the recompute.
    QString item(const char* name) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        return rs.value(QString::fromLatin1(name)).toString();
    }
    static inline testsupport::TempDir* folder_ = nullptr;
    testsupport::TempDir dir;
    dao::Database db;
    // Counts the logs made by run() within one test, for their file names.
    int logs = 0;
    // As a member it is in place before SetUp and until after TearDown, so it covers every
    // recompute a test starts.
    ReportSink sink;
};

// Each case changes a few items of the complete QSO, recomputes it with or without correction, and
// checks three things: one item's value, the BROKEN flag and a line of the report. Several repairs
// are made even without correction (a missing WPX prefix, a primary taken from the county, a CQ
// zone), while others then only set the flag or name the right value.
TEST_F(RecomputeChecksTest, RepairsAndFindingsWithAndWithoutCorrection) {
    const struct {
        CheckItems items;
        bool correct;
        // The item read back after the recompute; after is the value it must have, which is the
        // old one where nothing may be changed.
        const char* item;
        const char* after;
        const char* line; // "" when the report must not exist
        // The BROKEN item after the recompute: "Y" or empty. An erroneous prefix for entity 0 is
        // reported but leaves it empty.
        const char* broken;
    } cases[] = {
        // A stale flag goes when nothing is wrong; nothing is reported.
        {{{"BROKEN", "Y"}}, false, "BROKEN", "", "", ""},
        // A missing WPX prefix is filled either way.
        {{{"PFX", ""}}, false, "PFX", "W1", "Action: changed WPX from <missing> to W1", ""},
        // The US county written as True,<name>.
        {{{"State", "ME"}, {"CNTY", "True,Cumberland"}}, false, "CNTY", "True,Cumberland",
         "Broken: invalid US county True,Cumberland (should be ME,Cumberland)", "Y"},
        {{{"State", "ME"}, {"CNTY", "TRUECumberland"}}, true, "CNTY", "ME,Cumberland",
         "Action: changed US county from TRUECumberland to ME,Cumberland", ""},
        // The primary taken from the county, with or without correction.
        {{{"State", ""}, {"CNTY", "ME,Cumberland"}}, false, "State", "ME",
         "Action: changed primary administrative subdivision from <missing> to ME", ""},
        // A Chinese QSO's region.
        {{{"DXCCID", "318"}, {"DXCCPrefix", "BY"}, {"APP_Varnoke_REGION", "X"}}, true, "APP_Varnoke_REGION", "",
         "Action: cleared Region item in Chinese QSO", ""},
        {{{"DXCCID", "318"}, {"DXCCPrefix", "BY"}, {"APP_Varnoke_REGION", "X"}}, false, "APP_Varnoke_REGION", "X",
         "Broken: erroneous Region item in Chinese QSO should be cleared", "Y"},
        // DXCC prefixes: entity 0 has none; an unknown entity is broken.
        {{{"DXCCID", "0"}, {"DXCCPrefix", "K"}}, true, "DXCCPrefix", "", "Action: changed DXCC prefix from K to \r", ""},
        {{{"DXCCID", "0"}, {"DXCCPrefix", "K"}}, false, "DXCCPrefix", "K", "Action: erroneous DXCC prefix K should be \r",
         ""},
        {{{"DXCCPrefix", "k"}}, false, "DXCCPrefix", "k", "", ""},
        {{{"DXCCID", "777"}, {"DXCCPrefix", "ZZ"}}, false, "DXCCPrefix", "ZZ", "Broken: invalid DXCC ID", "Y"},
        // No prefix line; the DXCC update flags the QSO of an entity it does not know.
        {{{"DXCCID", "777"}, {"DXCCPrefix", ""}}, false, "DXCCPrefix", "", "", "Y"},
        {{{"DXCCID", ""}}, false, "DXCCID", "", "Broken: invalid DXCC ID", "Y"},
        // CheckItems a QSO cannot do without.
        {{{"Call", "W1'AW"}}, false, "Call", "W1'AW", "Broken: callsign contains '", "Y"},
        {{{"QSO_Begin", "1929-12-31 10:00"}}, false, "Band", "20M", "Broken: QSO_Begin before 1930-01-01", "Y"},
        {{{"SAT_NAME", "AO-7"}}, false, "SAT_NAME", "AO-7", "Broken: SatName specified but Prop_Mode not set to 'Sat'",
         "Y"},
        {{{"STATION_CALLSIGN", " "}}, false, "Band", "20M", "Broken: missing Station_Callsign", "Y"},
        // The CQ zone as a plain number, either way.
        {{{"CQZ", "05"}}, false, "CQZ", "5", "Action: changed CQ zone from 05  to 5", ""},
        {{{"CQZ", "ab"}}, false, "CQZ", "", "Action: changed CQ zone from ab  to \r", ""},
    };
    for (const auto& c : cases) {
        // Some expected lines end in a carriage return, which pins that nothing follows on that
        // line of the report, as in a change to an empty value. trimmed() drops it from the trace
        // only; the comparison below still uses it.
        SCOPED_TRACE(QString::fromLatin1(c.line).trimmed().toStdString());
        const QString report = run(c.items, c.correct);
        const QString where = QString::fromLatin1(c.line);
        EXPECT_EQ(item(c.item), QString::fromLatin1(c.after)) << c.line;
        EXPECT_EQ(item("BROKEN"), QString::fromLatin1(c.broken)) << c.line;
        // An empty line asks for no report at all, not just for a missing line. This holds even
        // where the QSO ends up broken, as with entity 777 and no prefix.
        if (where.isEmpty())
            EXPECT_EQ(report, QString()) << c.item;
        else
            EXPECT_TRUE(report.contains(where)) << c.line << "\n" << report.toStdString();
    }
}

// "XX" is not the prefix of W1AW, yet it stays while WPX is not recomputed, since only a missing
// prefix is filled then. When asked for, the new prefix replaces it even with correction off.
TEST_F(RecomputeChecksTest, WPXPrefixesAreMadeAgainOnlyWhenAsked) {
    run({{"PFX", "XX"}}, false);
    EXPECT_EQ(item("PFX"), QStringLiteral("XX"));
    EXPECT_TRUE(run({{"PFX", "XX"}}, false, true).contains(QStringLiteral("Action: changed WPX from XX  to W1")));
    EXPECT_EQ(item("PFX"), QStringLiteral("W1"));
}

TEST_F(RecomputeChecksTest, ProvincesUnderSubdivisionChecking) {
    Provinces provinces;
    // Declared after provinces, so it is destroyed first and the link never outlives the object it
    // refers to.
    ScopedLink<USCountyLink> link{provinces};
    const CheckItems chinese{{"DXCCID", "318"}, {"DXCCPrefix", "BY"}, {"State", "34"}};
    EXPECT_EQ(run(chinese, true), QString()); // checking off: nothing
    EXPECT_EQ(item("State"), QStringLiteral("34"));
    // Stays on for both runs below, because run() leaves the options alone.
    Options::SetEnableSubdivisionInvalidityCheck(true);
    EXPECT_TRUE(run(chinese, true).contains(
        QStringLiteral("Action: changed Chinese primary administrative subdivision from 34 to AH")));
    // With correction on, the code is replaced first and the subdivision judged afterwards, so the
    // QSO ends with a valid primary and no flag.
    EXPECT_EQ(item("State"), QStringLiteral("AH"));
    EXPECT_EQ(item("PrimaryInvalid"), QString()); // valid again: nothing to write
    // The same QSO without correction: the report names the code it should have, and the QSO is
    // marked both as broken and as having an invalid primary.
    EXPECT_TRUE(run(chinese, false).contains(
        QStringLiteral("Broken: Chinese primary administrative subdivision  34 (should be AH)")));
    EXPECT_EQ(item("BROKEN"), QStringLiteral("Y"));
    EXPECT_EQ(item("PrimaryInvalid"), QStringLiteral("Y"));
}

TEST_F(RecomputeChecksTest, ARRLSectionsOnlyWhileMaintained) {
    const CheckItems pacific{{"DXCCID", "9"}, {"DXCCPrefix", "KH8"}};
    // The option is off after SetUp's reset, so the missing section is left missing.
    run(pacific, false);
    EXPECT_EQ(item("ARRL_SECT"), QString());
    Options::SetMaintainARRLSectionCheck(true);
    // KH8 has a single answer, PAC, so a missing section is filled even though correction is off.
    EXPECT_TRUE(run(pacific, false).contains(QStringLiteral("Action: changed ARRL Section from <missing> to PAC")));
    EXPECT_EQ(item("ARRL_SECT"), QStringLiteral("PAC"));
    // A section that is present but wrong is treated differently from a missing one: it is only
    // reported without correction, and replaced by PAC with it.
    const CheckItems wrong{{"DXCCID", "9"}, {"DXCCPrefix", "KH8"}, {"ARRL_SECT", "EMA"}, {"State", "XX"}};
    EXPECT_TRUE(run(wrong, false).contains(
        QStringLiteral("Broken: ARRL Section EMA is inconsistent with DXCC Entity KH8 and State XX")));
    EXPECT_EQ(item("BROKEN"), QStringLiteral("Y"));
    run(wrong, true);
    EXPECT_EQ(item("ARRL_SECT"), QStringLiteral("PAC"));
}

// A Yukon section is judged by each QSO's own date (YT and TER before
// 2025-07-01, YUK from then on), whatever the date of the QSO scanned before
// it; the section's finding is reported before the missing items'.
TEST_F(RecomputeChecksTest, YukonSectionsByEachQSOsOwnDate) {
    Options::SetMaintainARRLSectionCheck(true);
    // Built by hand and not by run(), because the test needs several QSOs scanned in one
    // recompute.
    db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/yukon.mdb"), {{"1", "VE"}, {"9", "KH8"}});
    // The order matters: each date differs from the one a neighbouring QSO needs. VY1AB comes
    // right after a QSO of 2025-06-30, and if that date were still in use its YT would pass; VY1AC
    // comes after one of 2025-07-01, and its YUK would pass in the same way.
    const struct {
        const char* call;
        const char* section;
        const char* begin;
        bool broken;
    } qsos[] = {{"VY1AA", "YT", "2025-06-30 23:59", false},
                {"VY1AB", "YT", "2025-07-01 00:00", true},
                {"VY1AC", "YUK", "2025-06-30 23:59", true},
                {"VY1AD", "YUK", "2025-07-01 00:00", false}};
    for (const auto& q : qsos)
        testsupport::addQSO(db, {{"Call", q.call}, {"DXCCID", "1"}, {"DXCCPrefix", "VE"}, {"PFX", "VY1"},
                                 {"State", "YT"}, {"ARRL_SECT", q.section}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", q.begin}, {"STATION_CALLSIGN", "N0CALL"}});
    // This QSO has neither a section nor a band, so a single QSO gives both kinds of line, whose
    // order is checked at the end.
    testsupport::addQSO(db, {{"Call", "KH8AA"}, {"DXCCID", "9"}, {"DXCCPrefix", "KH8"}, {"PFX", "KH8"},
                             {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"}, {"STATION_CALLSIGN", "N0CALL"}});
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QFile file(CorvelModule::LastRecomputeActionsReport());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    QStringList broken;
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("BROKEN")).toString() == QLatin1String("Y"))
            broken << rs.value(QStringLiteral("Call")).toString();
    // Sorted, so the comparison does not depend on the order in which the recordset returns the
    // rows.
    broken.sort();
    EXPECT_EQ(broken, (QStringList{QStringLiteral("KH8AA"), QStringLiteral("VY1AB"), QStringLiteral("VY1AC")}))
        << report.toStdString();
    // Exactly one line for each section: the QSO with the same section on the right side of the
    // date must not be reported.
    EXPECT_EQ(report.count(QStringLiteral("Broken: ARRL Section YT is inconsistent with DXCC Entity VE and Province YT")),
              1);
    EXPECT_EQ(report.count(QStringLiteral("Broken: ARRL Section YUK is inconsistent with DXCC Entity VE and Province YT")),
              1);
    const qsizetype section = report.indexOf(QStringLiteral("Action: changed ARRL Section from <missing> to PAC"));
    EXPECT_GE(section, 0);
    // Also fails when the band's line is missing, since indexOf then gives -1 and section is at
    // least 0.
    EXPECT_LT(section, report.indexOf(QStringLiteral("Broken: missing Band")));
}

// Each QSO's subdivision flags and ARRL section after the recompute, the
// entities' tables read once for the whole run: valid, invalid and stale
// flags of several entities, in any case, with a "Broken" line for each
// invalid one.
TEST_F(RecomputeChecksTest, SubdivisionFlagsOfEveryQSO) {
    Options::SetEnableSubdivisionInvalidityCheck(true);
    Options::SetMaintainARRLSectionCheck(true);
    db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/subdivisions.mdb"),
                                      {{"291", "K"}, {"339", "JA"}, {"1", "VE"}, {"110", "KH6"}});
    // A QSO with valid subdivisions and no stored flags keeps both empty; "N" is written only
    // where a flag was stored before. So "YY" on a valid NY QSO becomes N and N, and "NY" on a QSO
    // without state and county also becomes N and N.
    const struct {
        const char* entity;
        const char* prefix;
        const char* state;
        const char* county;
        const char* stored; // PrimaryInvalid and SecondaryInvalid before (an empty one counts as N)
        const char* primaryInvalid;
        const char* secondaryInvalid;
        const char* section; // ARRL_SECT after
    } qsos[] = {
        {"291", "K", "MA", "MA,Middlesex", "", "", "", "MA"},
        {"291", "K", "ma", "ma,suffolk", "", "", "", ""}, // (a state in lower case gives none)
        {"291", "K", "MA", "NY,Kings", "", "", "Y", "MA"}, // another state's county
        {"291", "K", "NY", "NY,Kings", "YY", "N", "N", "NY"},
        {"291", "K", "ZZ", "", "", "Y", "", ""},
        {"291", "K", "ZZ", "ZZ,Nowhere", "", "Y", "Y", ""},
        {"291", "K", "", "", "NY", "N", "N", ""},
        {"339", "JA", "01", "0101", "", "", "", ""},
        {"339", "JA", "01", "9999", "", "", "Y", ""},
        {"339", "JA", "#01", "", "", "Y", "", ""},
        {"1", "VE", "ON", "", "", "", "", ""},
        {"1", "VE", "ZZ", "", "", "Y", "", ""},
        {"110", "KH6", "HI", "HI,Maui", "", "", "", "PAC"},
        {"110", "KH6", "HI", "HI,Nowhere", "", "", "Y", "PAC"},
    };
    int n = 0;
    for (const auto& q : qsos) {
        // The calls W1AW, W2AW and so on are unique, so each row can be found again by its call
        // after the recompute.
        const QByteArray call = "W" + QByteArray::number(++n) + "AW";
        const QByteArray stored = q.stored;
        // The two flags are cut out of stored: "NY" gives N for the primary and Y for the
        // secondary, and an empty string gives two empty values. The temporary byte arrays live
        // until the end of this statement, so their pointers stay valid during the call.
        testsupport::addQSO(db, {{"Call", call.constData()}, {"DXCCID", q.entity}, {"DXCCPrefix", q.prefix},
                                 {"PFX", "W1"}, {"State", q.state}, {"CNTY", q.county},
                                 {"PrimaryInvalid", stored.left(1).constData()},
                                 {"SecondaryInvalid", stored.mid(1).constData()}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", "2020-01-01 10:00"}, {"STATION_CALLSIGN", "N0CALL"}});
    }
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QFile file(CorvelModule::LastRecomputeActionsReport());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    // Keyed by call, with the primary flag, the secondary flag and the section joined by slashes,
    // such as "/Y/MA" for the Massachusetts QSO with a New York county. One comparison then checks
    // all three.
    QHash<QString, QString> flags;
    for (dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs")); !rs.eof(); rs.moveNext())
        flags.insert(rs.value(QStringLiteral("Call")).toString(),
                     rs.value(QStringLiteral("PrimaryInvalid")).toString() + QLatin1Char('/') +
                         rs.value(QStringLiteral("SecondaryInvalid")).toString() + QLatin1Char('/') +
                         rs.value(QStringLiteral("ARRL_SECT")).toString());
    int invalid = 0;
    // The count starts again so that the loop below makes the same calls as the one that added the
    // rows.
    n = 0;
    for (const auto& q : qsos) {
        const QString call = QStringLiteral("W%1AW").arg(++n);
        EXPECT_EQ(flags.value(call), QString::fromLatin1(q.primaryInvalid) + QLatin1Char('/') +
                                         QString::fromLatin1(q.secondaryInvalid) + QLatin1Char('/') +
                                         QString::fromLatin1(q.section))
            << q.entity << " " << q.state << " " << q.county;
        // A QSO counts once even when both flags are Y, as with ZZ and ZZ,Nowhere, because the
        // report has one line for it. The table gives 7.
        invalid += qstrcmp(q.primaryInvalid, "Y") == 0 || qstrcmp(q.secondaryInvalid, "Y") == 0;
    }
    EXPECT_EQ(report.count(QStringLiteral("Broken: invalid primary or secondary subdivision")), invalid)
        << report.toStdString();
}

// A report line gives the QSO's call, begin, band, mode, DXCC ID and entity
// in their columns before the action, each padded to its width.
TEST_F(RecomputeChecksTest, ReportLinesGiveTheQSOInColumns) {
    // The missing prefix is there only to bring about a line; the band and mode differ from the
    // defaults, so the columns are seen to come from this QSO.
    const QString report = run({{"PFX", ""}, {"Band", "160M"}, {"Mode", "SSB"}}, false);
    // (No entity list is open here: the entity's column is blank.)
    const QString line = QStringLiteral("W1AW              2020-01-01 1000   160M     SSB         291      ") +
                         QString(35, QLatin1Char(' ')) + QStringLiteral("Action: changed WPX from <missing> to W1\r\n");
    // The expected text runs from the call to the line end, so a change in the width of a column
    // or in the time's form (10:00 is written 1000) fails here.
    EXPECT_TRUE(report.contains(line)) << report.toStdString();
}

TEST_F(RecomputeChecksTest, CreditPrefixesFollowTheEntities) {
    // Sets up a log with its entities; the credit table is added to it afterwards, and the second
    // recompute is the one under test.
    run({}, false);
    dao::TableDef credit = db.createTableDef(QStringLiteral("DXCCCredit"));
    for (const char* name : {"Call", "Prefix", "CountryCode", "Band", "Mode"})
        credit.appendField(dao::FieldInfo::make(QString::fromLatin1(name), dao::FieldType::Text, 20));
    db.appendTableDef(credit);
    testsupport::addQSO(db, {}); // keeps the log non-empty
    dao::Recordset rows = db.openRecordset(QStringLiteral("DXCCCredit"));
    // Both credits are for entity 230, whose prefix in this log is DL. The first row is right
    // already and the second must be changed.
    for (const char* prefix : {"DL", "DA"}) {
        rows.addNew();
        rows.setValue(QStringLiteral("Call"), QStringLiteral("DL1AA"));
        rows.setValue(QStringLiteral("Prefix"), QString::fromLatin1(prefix));
        rows.setValue(QStringLiteral("CountryCode"), QStringLiteral("230"));
        rows.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
        rows.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
        rows.update();
    }
    rows.close();
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QFile file(CorvelModule::LastRecomputeActionsReport());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    // Only the row with DA is reported; the one that already has DL gives no line.
    EXPECT_EQ(report.count(QStringLiteral("Action: changed DXCC Prefix in DXCC Credit")), 1);
    EXPECT_TRUE(report.contains(QStringLiteral("Action: changed DXCC Prefix in DXCC Credit [DL1AA 20M CW] from DA to DL")));
    // Opened again after the recompute to read the stored rows. The prefix is repaired although
    // correction is off.
    rows = db.openRecordset(QStringLiteral("DXCCCredit"));
    for (; !rows.eof(); rows.moveNext())
        EXPECT_EQ(rows.value(QStringLiteral("Prefix")).toString(), QStringLiteral("DL"));
}

TEST_F(RecomputeChecksTest, TheCreditDisplayFollowsTheRepairedPrefixes) {
    run({}, false);
    CorvelModule::CreateDXCCCreditTable(db);
    dao::Recordset rows = db.openRecordset(QStringLiteral("DXCCCredit"));
    // The wrong prefixes are chosen for their order: A puts K1AA before DL1AA with its Z, while
    // the right ones, K and DL, put DL1AA first.
    for (const auto& [call, prefix, code] : {std::tuple{"K1AA", "A", "291"}, std::tuple{"DL1AA", "Z", "230"}}) {
        rows.addNew();
        rows.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rows.setValue(QStringLiteral("Prefix"), QString::fromLatin1(prefix));
        rows.setValue(QStringLiteral("CountryCode"), QString::fromLatin1(code));
        rows.update();
    }
    rows.close();
    CorvelModule::InitializeDXCCCredit(QString());
    // The display must start out in the order of the wrong prefixes, or the changed order at the
    // end would prove nothing.
    ASSERT_EQ(CorvelModule::DXCCCreditDisplayRecordset().value(QStringLiteral("Call")).toString(), QStringLiteral("K1AA"));

    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    // Fetched again after the recompute, so that the rows read are those the display shows now.
    dao::Recordset shown = CorvelModule::DXCCCreditDisplayRecordset();
    QStringList seen;
    for (; !shown.eof(); shown.moveNext())
        seen << shown.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') +
                    shown.value(QStringLiteral("Prefix")).toString();
    // The new order as well as the new prefixes are expected, so values changed in place without
    // sorting the rows again would not be enough.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("DL1AA DL"), QStringLiteral("K1AA K")}));
    // The display is reset while the log is still open; TearDown closes the log only afterwards.
    AwardDisplays::ResetAwardDisplayState();
}

// The cache as the myQTH commands leave it may lag behind the table (an ID
// dropped with an unsaved edit, the IDs of a log opened before): the
// recompute checks the QSOs against the log's own myQTHs.
TEST_F(RecomputeChecksTest, MyQTHIDsAreThoseOfTheLogsTable) {
    // Passes the link's calls on to the real myQTH cache, so what the recompute does through the
    // link can be seen in MyQTHModule below.
    struct Cache : MyQTHCacheLink {
        void ClearCache() override { MyQTHModule::ClearCache(); }
        void AddToCache(const QString& id, bool vucc, bool was, bool iota, bool marathon) override {
            MyQTHModule::AddToCache(id, vucc, was, iota, marathon);
        }
    } cache;
    ScopedLink<MyQTHCacheLink> cacheLink{cache};
    // The table's definitions are set up before CreateQTHTable makes the table in the new log.
    CorvelModule::InitializeQTHTableDefinitions();
    db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/myqths.mdb"), {{"291", "K"}});
    CorvelModule::CreateQTHTable(db);
    dao::Recordset qths = db.openRecordset(QStringLiteral("QTHs"));
    qths.addNew();
    qths.setValue(QStringLiteral("MYQTHID"), QStringLiteral("Home"));
    qths.update();
    qths.close();
    MyQTHModule::ClearCache();
    // The cache and the table now disagree on purpose: the table holds only Home, the cache only
    // Elsewhere. Checked against this cache, the wrong one of the two QSOs would be reported.
    MyQTHModule::AddToCache(QStringLiteral("Elsewhere"), false, false, true, true);
    // "home" differs from the table's Home in case only and must be accepted.
    for (const char* qth : {"home", "Elsewhere"})
        testsupport::addQSO(db, {{"Call", "W1AW"}, {"DXCCID", "291"}, {"DXCCPrefix", "K"}, {"PFX", "W1"},
                                 {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-01-01 10:00"},
                                 {"STATION_CALLSIGN", "N0CALL"}, {"MYQTHID", qth}});

    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QFile file(CorvelModule::LastRecomputeActionsReport());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    // One finding in all, so the QSO with "home" passed.
    EXPECT_EQ(report.count(QStringLiteral("undefined myQTHID")), 1);
    EXPECT_TRUE(report.contains(QStringLiteral("QSO specifies an undefined myQTHID: Elsewhere")));
    // The recompute has also left the cache filled from the table; the ID is found there in any
    // case.
    EXPECT_TRUE(MyQTHModule::QueryCache(QStringLiteral("HOME")).Found);
    // The cache belongs to the module and not to the fixture, so it is emptied here for the tests
    // that follow.
    MyQTHModule::ClearCache();
}

} // namespace

#include "RecomputeChecksTest.moc"
