// The CQ DX Marathon engine: its codes, columns and letters, the CQ-WAE
// regions it reads, the rows a new table starts with, the rules by which a
// QSO raises its country and zone rows, the rebuild of one row, and one table
// whichever way it was built.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/marathon/MarathonProgressTableDefinitions.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"
#include "reference/entities/EntityLocation.h"
#include "reference/myqth/MyQTHModule.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace marathontest {

using QSOItems = std::vector<std::pair<QString, QString>>;
namespace defs = MarathonProgressTableDefinitions;

// The program's home for one region load, then back.
class RegionFiles {
public:
    // The member initialiser reads the variable before the body overwrites it, so saved_ holds the
    // caller's home and not the new one.
    explicit RegionFiles(const QString& home) : saved_(qgetenv("VARNOKE_HOME")) {
        qputenv("VARNOKE_HOME", home.toUtf8());
    }
    ~RegionFiles() {
        qputenv("VARNOKE_HOME", saved_);
        // The regions live in module state that outlasts this object. Without the reset, the next
        // test would still see the regions of this home.
        RegionModule::ResetRegionState();
    }
    // A copy would run the destructor a second time, putting the home back and dropping the
    // regions while the first object is still in use.
    RegionFiles(const RegionFiles&) = delete;
    RegionFiles& operator=(const RegionFiles&) = delete;

private:
    QByteArray saved_;
};

// The generated CQWAE.txt loaded into the region table.
void loadGeneratedRegions() {
    // Unlike RegionFiles, this puts only the variable back; the regions stay loaded after it
    // returns. The caller has to call RegionModule::ResetRegionState() when it is done, as the
    // tests and TearDown() do.
    const QByteArray saved = qgetenv("VARNOKE_HOME");
    qputenv("VARNOKE_HOME", qgetenv("VARNOKE_PROGRAM_DIR"));
    RegionModule::Initialize();
    qputenv("VARNOKE_HOME", saved);
}

// The expected numbers are column positions in the progress table: 3 is the overall cell, 4 to 16
// are bands with 4 for a band that has no column, and 17 to 20 are modes with 17 for a mode that
// has none. The log tests further down use the same numbers in marks().
TEST(MarathonDefinitions, CodesColumnsAndLetters) {
    // A region is joined to the code only under the entity it belongs to: 279 with GM/S gives
    // 279-GM/S, but 291 with GM/S stays 291. YU8 under 296 turns into the code 522 instead of a
    // joined one. The match is exact here, so yu8 leaves 296, although a QSO stored with yu8 is
    // still expected in row 522 by the log tests below.
    const struct {
        const char* entity;
        const char* region;
        const char* code;
    } codes[] = {{"279", "GM/S", "279-GM/S"}, {"206", "4U1V", "206-4U1V"}, {"248", "IG9/IH9", "248-IG9/IH9"},
                 {"259", "JW/B", "259-JW/B"}, {"390", "TA1", "390-TA1"},   {"291", "GM/S", "291"},
                 {"291", "", "291"},         {"296", "YU8", "522"},       {"296", "yu8", "296"},
                 {"0", "GM/S", "0"},         {"279", "", "279"}};
    for (const auto& c : codes)
        EXPECT_EQ(defs::GetMarathonCode(QString::fromLatin1(c.entity), QString::fromLatin1(c.region)), QLatin1String(c.code))
            << c.entity << " " << c.region;

    // Initialize() takes the Marathon year from the installed clock, so the clock must be in place
    // before it. The year is kept after the clock is gone, which is why GetMarathonYear() still
    // answers 2024 below. The clock is a local object and has to be uninstalled before it goes out
    // of scope.
    platform::ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC)};
    platform::Clock::install(&clock);
    defs::Initialize();
    platform::Clock::install(nullptr);
    EXPECT_EQ(defs::GetMarathonYear(), 2024);
    // One date inside the Marathon year 2024 and the last day before it, for the lookups that
    // depend on the date.
    const double in = platform::ole::fromDate(2024, 3, 1), before = platform::ole::fromDate(2023, 12, 31);
    // Case does not matter, but blanks do: "20m " with a trailing blank is not recognised and
    // falls to column 4, as do 70CM and an empty band.
    const std::pair<const char*, int> bands[] = {{"20M", 10}, {"20m", 10}, {"160m", 5}, {"2M", 16}, {"70CM", 4}, {"", 4}, {"20m ", 4}};
    for (const auto& [band, column] : bands)
        EXPECT_EQ(defs::MarathonBandIndex(QString::fromLatin1(band), in), column) << band;
    // A known band dated before the year's start gets column 4 as well, so this column does not by
    // itself mean an unknown band.
    EXPECT_EQ(defs::MarathonBandIndex(QStringLiteral("20M"), before), 4);
    // SSB and CW keep their columns 18 and 19 even with the date before the year. RTTY with that
    // date is expected in 17, while the digital modes dated inside the year give 20. A leading
    // blank, as in " CW", makes the mode unknown and gives 17.
    const struct {
        const char* mode;
        double date;
        int column;
    } modes[] = {{"SSB", before, 18}, {"sstv", in, 18}, {"CW", before, 19}, {"RTTY", before, 17},
                 {"Ft8", in, 20},     {"fT4", in, 20},  {"PSK63", in, 20},  {"MFSK", in, 17},
                 {" CW", in, 17}};
    for (const auto& m : modes)
        EXPECT_EQ(defs::MarathonModeIndex(QString::fromLatin1(m.mode), m.date), m.column) << m.mode;

    // The code is accepted with a hyphen in place of the slash, so GM-S finds the name of GM/S.
    EXPECT_EQ(defs::GetMarathonCountryName(QStringLiteral("GM-S")), QStringLiteral("Shetland Islands"));
    EXPECT_EQ(defs::GetMarathonCountryName(QStringLiteral("4U1V")), QStringLiteral("ITU Vienna"));
    // Each split region has a number of its own from 901 to 906, found in any case and with a
    // slash or a hyphen. YU8 has none, because its QSOs go to the code 522, and a partial code
    // such as IT gives 0 instead of the nearest match.
    const std::pair<const char*, int> pseudoEntities[] = {{"4U1V", 901}, {"gm/s", 902}, {"GM-S", 902}, {"IG9/IH9", 903},
                                                          {"IT9", 904},  {"jw-b", 905}, {"TA1", 906},  {"YU8", 0},
                                                          {"IT", 0},     {"", 0}};
    for (const auto& [code, entity] : pseudoEntities)
        EXPECT_EQ(defs::MarathonRegionPseudoEntity(QString::fromLatin1(code)), entity) << code;
    // This is the way back from MarathonBandIndex(): column 10 came from 20M and gives 20M again.
    // Column 4 stands for no single band, so its name is empty.
    EXPECT_EQ(defs::MarathonBandFieldName(10), QStringLiteral("20M"));
    EXPECT_EQ(defs::MarathonBandFieldName(4), QString());
    // Columns 5, 7 and 16 belong to 160 m, 60 m and 2 m. The checks on 6 and 14 below sit right
    // beside excluded columns and so pin both ends of the range.
    for (const int column : {5, 7, 15, 16})
        EXPECT_FALSE(defs::MarathonChallengeBand(column)) << column;
    EXPECT_TRUE(defs::MarathonChallengeBand(6));
    EXPECT_TRUE(defs::MarathonChallengeBand(14));

    for (const char* worked : {"W", "V", "S", "C", "R", "X", "Q"})
        EXPECT_EQ(MarathonModule::MarathonStatusValue(QString::fromLatin1(worked)), 1) << worked;
    for (const char* unworked : {"", " ", "I", "w", "Z"})
        EXPECT_EQ(MarathonModule::MarathonStatusValue(QString::fromLatin1(unworked)), 0) << unworked;
    // The way back loses detail: 1 becomes W whichever letter it came from, so C turned into a
    // value and back ends as W. A value of 0 gives one blank, not an empty string.
    EXPECT_EQ(MarathonModule::MarathonStatusCharacter(0), QStringLiteral(" "));
    EXPECT_EQ(MarathonModule::MarathonStatusCharacter(1), QStringLiteral("W"));

    // A changed date calls for a rebuild when it crosses the edge of the Marathon year, here the
    // 2024 set by Initialize() above. From March to November 2024 nothing is needed, while one
    // minute from 23:59 to 00:00 at New Year is enough. An empty or unreadable date counts as
    // outside the year, so moving to or from it also rebuilds.
    const struct {
        const char* before;
        const char* after;
        bool rebuild;
    } moves[] = {{"2024-03-01 10:00", "2024-11-30 23:00", false}, {"2024-03-01 10:00", "2024-03-01 10:00", false},
                 {"2023-12-31 23:59", "2024-01-01 00:00", true},  {"", "2024-01-01", true},
                 {"2024-01-01", "nonsense", true}};
    for (const auto& m : moves)
        EXPECT_EQ(MarathonModule::MarathonDateValidityChange(QString::fromLatin1(m.before), QString::fromLatin1(m.after)),
                  m.rebuild)
            << m.before << " -> " << m.after;
}

TEST(MarathonNeed, CodesFromTheRowsLettersAndTheTrackedColumns) {
    Options::resetNeutralStore();
    // Band and mode are given as column numbers, each followed by the letter held in that cell.
    // With 10 and 19 the questions below are about 20 m and CW.
    const auto need = [](const char* mixed, int band, const char* bandLetter, int mode, const char* modeLetter) {
        return MarathonModule::GetMarathonProgress(QString::fromLatin1(mixed), static_cast<qint16>(band),
                                                   QString::fromLatin1(bandLetter), static_cast<qint16>(mode),
                                                   QString::fromLatin1(modeLetter));
    };
    EXPECT_EQ(need(" ", 10, " ", 19, " "), 4); // nothing tracked
    Options::SetMarathonMixedCheck(true);
    Options::SetMarathonBandCheck(10, true);
    // The overall cell weighs first: while it is blank the answer is 0, whatever the band says.
    // Once it holds W, a blank band gives 1, and with both worked the answer is 2. The blank CW
    // cell does not lower that 2, because column 19 is not tracked.
    EXPECT_EQ(need(" ", 10, " ", 19, " "), 0);
    EXPECT_EQ(need("W", 10, " ", 19, " "), 1);
    EXPECT_EQ(need("W", 10, "W", 19, " "), 2);
    // Letters beyond W matter here: C and V in the tracked cells give 4 where two W gave 2.
    EXPECT_EQ(need("C", 10, "V", 19, "F"), 4);
    // NOBAND and NOMODE are never tracked.
    Options::SetMarathonBandCheck(4, true);
    Options::SetMarathonModeCheck(17, true);
    // Both cells are blank and both columns are ticked, yet the answer is 2, the same as for a
    // worked overall cell alone. Had column 4 been weighed, the blank would have given 1 as above.
    EXPECT_EQ(need("W", 4, " ", 17, " "), 2);
    // The options are shared by the whole test program, so they are reset on the way out as well
    // as on the way in.
    Options::resetNeutralStore();
}

TEST(MarathonRegions, TheGeneratedFileHoldsSevenRegionsWithKosovo) {
    loadGeneratedRegions();
    EXPECT_TRUE(RegionModule::Loaded());
    int regions = 0;
    // The region table has the slots 0 to 99; the loop adds InUse as 0 or 1, so gaps in the
    // numbering do not disturb the count.
    for (qint16 r = 0; r < 100; ++r)
        regions += RegionModule::GetRegionInfo(r).InUse;
    EXPECT_EQ(regions, 7);
    EXPECT_EQ(RegionModule::GetRegionNameFromPrefix(QStringLiteral("yu8")), QStringLiteral("Kosovo"));
    // The display names match their codes exactly: another case is looked
    // up as a callsign, not among the regions.
    EXPECT_EQ(defs::GetMarathonCountryName(QStringLiteral("YU8")), QStringLiteral("Kosovo"));
    EXPECT_NE(defs::GetMarathonCountryName(QStringLiteral("yu8")), QStringLiteral("Kosovo"));
    EXPECT_EQ(defs::GetMarathonCountryName(QStringLiteral("yu8")),
              DXCCDatabaseModule::GetDXCCCountry(QStringLiteral("yu8")));
    // Counts are per entity: 296 has YU8 alone, while 248 has both IG9/IH9 and IT9.
    EXPECT_EQ(RegionModule::GetRegionCount(296), 1);
    EXPECT_EQ(RegionModule::GetRegionCount(248), 2);
    RegionModule::ResetRegionState();
}

// An entity above 999 is a fault of the file, not a question for the
// operator: it goes to the error log and ends the loading.
TEST(MarathonRegions, AnEntityAbove999StopsTheLoadingInTheErrorLog) {
    testsupport::TempDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Databases")));
    QFile file(home.file(QStringLiteral("Databases/CQWAE.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A record holds the region number, entity, code, name, CQ flag, WAE flag and continent. The
    // faulty one, with entity 1279, stands between two good ones, so the test can tell what is
    // kept from before it and what is never reached after it.
    file.write("1,279,GM/S,Shetland Islands,CQ,WAE,EU\r\n2,1279,XX,Nowhere,CQ,-,EU\r\n3,248,IT9,Sicily,CQ,WAE,EU\r\n");
    // Closing writes out what the file object still buffers; the loader opens the file by its path
    // and could otherwise find it incomplete.
    file.close();
    // Declared after the temporary directory and so destroyed before it: the home is switched back
    // while the directory object still exists.
    RegionFiles files(home.path());
    // The error log has to be set up before the load, because the load is what writes the entry
    // checked below.
    Common::Initialize(home.file(QStringLiteral("ErrorLog.txt")));
    // No answer is scripted, and the empty call list after the load shows that no dialog was
    // raised.
    testsupport::DialogScript dialogs;
    RegionModule::Initialize();
    EXPECT_TRUE(dialogs.calls().empty());
    // The file is read afresh on each call, because the test looks at it twice: once after the
    // load and again after the refused region number. A log that cannot be opened reads as empty
    // and fails the contains() checks.
    const auto errorLog = [] {
        QFile log(Common::ErrorLogPathname());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 9 in module RegionModule.Initialize")));
    // Loaded() stays false although some slots are filled, so a filled slot is no sign of a
    // complete load.
    EXPECT_FALSE(RegionModule::Loaded());
    EXPECT_EQ(RegionModule::GetRegionCode(1), QStringLiteral("GM/S")); // read before it stays
    EXPECT_EQ(RegionModule::GetRegionContinent(1), QStringLiteral("EU"));
    // The bad record fills its slot before its entity is refused.
    EXPECT_EQ(RegionModule::GetRegionCode(2), QStringLiteral("XX"));
    // Slot 3 stays unused because the loading stopped at record 2, although record 3 is well
    // formed.
    EXPECT_FALSE(RegionModule::GetRegionInfo(3).InUse);
    // A region number outside the table is the caller's error.
    EXPECT_EQ(RegionModule::GetRegionName(100), QString());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("program error 9 in module RegionModule.GetRegionName")));
}

// Items in double quotes lose them, and a quoted name may hold a comma; the
// flags match in any case.
TEST(MarathonRegions, QuotedItemsLoseTheirQuotes) {
    testsupport::TempDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Databases")));
    QFile file(home.file(QStringLiteral("Databases/CQWAE.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first record quotes every item, its numbers included, and the second quotes none, so
    // both styles must work within one file. Splitting at each comma would cut the name in two and
    // shift the flags and the continent by one item.
    file.write("\"1\",\"279\",\"GM/S\",\"Shetland, Islands\",\"cq\",\"wae\",\"EU\"\r\n2,248,IT9,Sicily,CQ,-,EU\r\n");
    file.close();
    RegionFiles files(home.path());
    testsupport::DialogScript dialogs;
    RegionModule::Initialize();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(RegionModule::Loaded());
    const RegionModule::RegionInfo shetland = RegionModule::GetRegionInfo(1);
    EXPECT_EQ(shetland.Code, QStringLiteral("GM/S"));
    EXPECT_EQ(shetland.Name, QStringLiteral("Shetland, Islands"));
    EXPECT_EQ(shetland.DXCCID, 279);
    EXPECT_TRUE(shetland.CQ && shetland.WAE);
    EXPECT_EQ(shetland.Continent, QStringLiteral("EU"));
    // A dash leaves the flag unset; the same record still has its CQ flag.
    EXPECT_FALSE(RegionModule::GetRegionInfo(2).WAE);
    // The arguments are the entity and a position among its regions, and the answer is the region
    // number. The first region of 248 is record 2 of the file, so the result is 2 and not 1.
    EXPECT_EQ(RegionModule::GetRegionIDFromList(248, 1), 2);
    EXPECT_EQ(RegionModule::GetRegionNameFromPrefix(QStringLiteral("it9")), QStringLiteral("Sicily"));
    RegionModule::ResetRegionState();
}

// A log with the entities below and the Marathon table of 2024 (the clock
// on 5 March 2024), the CQ-WAE regions loaded; its QSOs are made of a few
// items over a 20 m CW QSO with K1ABC, entity 291, zone 5, on 1 March 2024.
class MarathonLogTest : public ::testing::Test {
protected:
    // The order matters. The clock must be installed before the definitions read the year from it,
    // the regions must be loaded before createTable() because they supply rows, and the log must
    // exist with its invalid entities marked before the table is seeded from it.
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetMarathonProgressDisplayCheck(true);
        // Without this option RecomputeMarathonZoneProgress() leaves the rows as they are, as the
        // test of its refusals shows.
        Options::SetAutoProgressRecomputeCheck(true);
        Options::SetFlagCallsignCheck(true);
        // Most of these QSOs carry no propagation mode: "Include no prop".
        Options::SetIgnorePropagationModeCheck(true);
        platform::Clock::install(&clock);
        MarathonProgressTableDefinitions::Initialize();
        MarathonModule::Initialize();
        loadGeneratedRegions();
        // Each pair is an entity code and its prefix. The codes end up in column 0 of the Progress
        // table, where setValid() looks for them.
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/marathon.mdb"),
                                          {{"291", "K"}, {"279", "GM"}, {"296", "YU"}, {"522", "Z6"}, {"248", "I"},
                                           {"85", "PJ2"}, {"255", "PJ8"}, {"151", "R1M"}, {"1", "VE"}});
        // These three are the deleted entities. Marked invalid, they get a row only in the years
        // that still allow them, which 2024 does not.
        setValid({"85", "255", "151"}, false);
        createTable();
    }
    // What hangs on the log is released before the log is closed, first of all the recordset that
    // createTable() handed to the displays. The clock is a member of the fixture, so it is
    // uninstalled here, before it is destroyed.
    void TearDown() override {
        MyQTHModule::ClearCache();
        CorvelModule::SetRecomputeInProgress(false);
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        RegionModule::ResetRegionState();
        ResetAwardModuleState();
        platform::Clock::install(nullptr);
        Options::resetNeutralStore();
    }
    // Sets the validity flag, column 2 of the Progress table, for the rows whose code in column 0
    // is listed. Codes without a row are passed over silently.
    void setValid(std::initializer_list<const char*> codes, bool valid) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("Progress"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (const char* code : codes)
                if (rs.value(0).toString() == QLatin1String(code)) {
                    // A DAO record is changed between edit() and update(); without the update()
                    // the new value would be dropped on moving to the next record.
                    rs.edit();
                    rs.setValue(2, valid);
                    rs.update();
                }
        rs.close();
    }
    // Gives the test an empty table and shows it in the Marathon display. The display is reset
    // first, because it may still hold a recordset on the table about to be replaced. QSOs already
    // in the log are not counted again by this, so a test may call it between cases and see only
    // what it applies afterwards.
    void createTable() {
        AwardDisplays::ResetAwardDisplayState();
        MarathonModule::CreateMarathonProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("MarathonProgress"));
        // The sort order is used by recordsets opened from this one, which is how the seeding test
        // reads the rows in display order.
        progress.setSort(QStringLiteral("SORTNAME"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::Marathon, progress);
    }
    static std::map<QString, QString> qso(const QSOItems& items) {
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("DXCCID"), QStringLiteral("291")},
                                       {QStringLiteral("CQZ"), QStringLiteral("5")},
                                       {QStringLiteral("Band"), QStringLiteral("20M")},
                                       {QStringLiteral("Mode"), QStringLiteral("CW")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2024-03-01 14:32")}};
        // An item replaces the default of the same name. An empty value counts as a replacement
        // too, so {"CQZ", ""} makes a QSO without a zone instead of one in zone 5.
        for (const auto& [name, value] : items)
            all[name] = value;
        return all;
    }
    // Saves one QSO and counts it at once, as a single new QSO would be. The QSO stays in the log
    // afterwards, where later recomputes and rebuilds find it.
    void apply(const QSOItems& items, bool flagBroken = false) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // Empty items are not written, so their fields keep the state of a new record. This is how
        // a case leaves out the date or the zone.
        for (const auto& [name, value] : qso(items))
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        // In DAO, update() after addNew() does not make the new record the current one. Without
        // this move, UpdateMarathonProgress() would not be reading the QSO just added.
        rs.setBookmark(rs.lastModified());
        MarathonModule::UpdateMarathonProgress(rs, flagBroken, false);
        // Read from the same record after the update, so a test can see whether the update marked
        // the QSO as broken.
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        rs.close();
    }
    // Every row: CODE=its cells 3-20 joined by "|" (blanks trimmed), in the
    // table's order; worked() only the rows holding a letter.
    QStringList table() {
        QStringList rows;
        dao::Recordset rs = db.openRecordset(QStringLiteral("MarathonProgress"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // Columns 0 to 2 describe the row, and the status cells follow in 3 to 20. A 20 m CW
            // QSO in zone 5 gives "Z5=W|||||||W|||||||||W|".
            for (int c = 3; c < 21; ++c)
                cells << rs.value(c).toString().trimmed();
            rows << rs.value(0).toString() + QLatin1Char('=') + cells.join(QLatin1Char('|'));
        }
        rs.close();
        return rows;
    }
    QStringList worked() {
        QStringList rows;
        // With the bars removed, a row without a letter has nothing left after the equals sign, so
        // any remaining character means a filled cell.
        for (const QString& row : table())
            if (!row.section(QLatin1Char('='), 1).remove(QLatin1Char('|')).isEmpty())
                rows << row;
        return rows;
    }
    // The cells of a row holding "W" in these columns.
    static QString marks(const char* code, std::initializer_list<int> columns) {
        // Builds the text table() gives for such a row. The 18 cells stand for columns 3 to 20, so
        // column c is at index c - 3: {3, 10, 19} fills the indexes 0, 7 and 16. A column outside
        // 3 to 20 would index past the list.
        QStringList cells(18, QString());
        for (int c : columns)
            cells[c - 3] = QStringLiteral("W");
        return QString::fromLatin1(code) + QLatin1Char('=') + cells.join(QLatin1Char('|'));
    }
    QStringList codes() {
        QStringList all;
        for (const QString& row : table())
            all << row.section(QLatin1Char('='), 0, 0);
        return all;
    }

    // Tests may move this clock, but the Marathon year follows only when the definitions are
    // initialised again.
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC)};
    // Declared before db, so the database object is destroyed before the directory that holds its
    // file.
    testsupport::TempDir dir;
    dao::Database db;
    QString broken;
};

// The Log Page Display filter of the digital column takes the modes that
// count as RTTY or as digital for WAZ, in the mode table's order; one such
// mode stands without the outer parentheses.
TEST_F(MarathonLogTest, TheDigitalColumnTakesTheWAZRTTYAndDigitalModes) {
    // The date clause that ends each filter below, built from the same start date the module uses.
    const QString start = QStringLiteral(" and (QSO_BEGIN >=#") +
                          platform::ole::isoDate(MarathonProgressTableDefinitions::GetMarathonStartDate()) +
                          QStringLiteral("#)");
    // The mode table is emptied first, so the filter can name no mode but those registered here.
    CorvelModule::ResetModeTableState();
    CorvelModule::InitializeMode(QStringLiteral("RTTY"), true, QStringLiteral("DXCC_RTTY, WAZ_RTTY"));
    EXPECT_EQ(MarathonModule::GetMarathonModeFilter(20), QStringLiteral("(Mode = 'RTTY')") + start);
    CorvelModule::InitializeMode(QStringLiteral("FT8"), false, QStringLiteral("DXCC_DIGI, WAZ_DIGITAL"));
    // MFSK counts as digital for DXCC but carries no WAZ flag, so it must be missing from the
    // filter below.
    CorvelModule::InitializeMode(QStringLiteral("MFSK"), false, QStringLiteral("DXCC_DIGI"));
    // In SQL "and" binds tighter than "or". Without the outer parentheses the date condition would
    // apply to FT8 alone and RTTY QSOs of earlier years would show too.
    EXPECT_EQ(MarathonModule::GetMarathonModeFilter(20), QStringLiteral("((Mode = 'RTTY') or (Mode = 'FT8'))") + start);
    // CW was not registered above and still has its filter, so this column does not depend on the
    // mode table.
    EXPECT_EQ(MarathonModule::GetMarathonModeFilter(19), QStringLiteral("(Mode = 'CW')") + start);
    CorvelModule::ResetModeTableState();
}

TEST_F(MarathonLogTest, ANewTableHoldsTheYearsCountriesRegionsAndZones) {
    const QStringList rows = codes();
    // Valid entities, the CQ regions split from theirs (IG9/IH9 and IT9 of
    // 248, GM/S of 279 and the others present in the file), not YU8.
    for (const char* code : {"291", "279", "296", "522", "248", "1", "279-GM/S", "248-IG9/IH9", "248-IT9", "Z1", "Z40"})
        EXPECT_TRUE(rows.contains(QLatin1String(code))) << code;
    for (const char* code : {"85", "255", "151", "296-YU8"})
        EXPECT_FALSE(rows.contains(QLatin1String(code))) << code;
    // Six valid entities are left of the nine in the log, six regions of the seven in the file
    // since YU8 has no row of its own, and forty zones: 52 rows.
    EXPECT_EQ(rows.size(), 6 + 6 + 40);
    EXPECT_TRUE(worked().isEmpty());
    // The zones after every country, in numeric order.
    dao::Recordset sorted = AwardDisplays::ProgressRecordset(AwardDisplays::Marathon).openRecordset();
    QStringList order;
    for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext())
        order << sorted.value(QStringLiteral("CODE")).toString();
    // The twelve country and region rows take the positions 0 to 11, so the zones start at 12. Z2
    // right after Z1 shows the numeric order; sorted as text, Z10 would come there.
    EXPECT_EQ(order.mid(12, 3), (QStringList{"Z1", "Z2", "Z3"}));
    EXPECT_EQ(order.last(), QStringLiteral("Z40"));

    // The deleted entities by year: 85 and 255 up to 2010, 151 up to 2012.
    const std::pair<int, QStringList> years[] = {
        {2010, {"85", "255", "151"}}, {2011, {"151"}}, {2012, {"151"}}, {2013, {}}};
    for (const auto& [year, deleted] : years) {
        // Moving the clock is not enough: the definitions must read the year anew, and the table
        // must then be made again, before the rows reflect it.
        clock.setUtc(QDateTime(QDate(year, 7, 1), QTime(0, 0), Qt::UTC));
        MarathonProgressTableDefinitions::Initialize();
        createTable();
        QStringList seeded;
        for (const char* code : {"85", "255", "151"})
            if (codes().contains(QLatin1String(code)))
                seeded << QString::fromLatin1(code);
        EXPECT_EQ(seeded, deleted) << year;
    }
}

// Tracking switched on in the open log while its table is there: the table
// is made anew, every status cell empty, and shown unfiltered. With no log
// open nothing changes.
TEST_F(MarathonLogTest, SwitchingTrackingOnReplacesTheTableByAFreshOne) {
    // One counted QSO puts letters in the table, so there is something whose loss can be seen.
    apply({});
    // Lists each filled cell as code and column, for instance "291:10", so a difference names the
    // exact cell.
    const auto marked = [this] {
        QStringList cells;
        dao::Recordset rs = db.openRecordset(QStringLiteral("MarathonProgress"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (int c = 3; c <= 20; ++c)
                if (!rs.value(c).toString().trimmed().isEmpty())
                    cells << rs.value(0).toString() + QLatin1Char(':') + QString::number(c);
        return cells;
    };
    const QStringList before = marked();
    ASSERT_FALSE(before.isEmpty());
    const QStringList rows = codes();

    // The call must do nothing now: the letters are compared before the log is marked open again.
    CorvelModule::SetLogOpen(false);
    MarathonModule::CreateMarathonProgressTableInLog();
    EXPECT_EQ(marked(), before);
    CorvelModule::SetLogOpen(true);

    // The display is narrowed to a single row. If the filter outlived the new table, the record
    // count at the end would be 1 and not the full number of rows.
    AwardDisplays::ApplyFilter(AwardDisplays::Marathon, QStringLiteral("CODE = 'Z1'"), QStringLiteral("test"));
    MarathonModule::CreateMarathonProgressTableInLog();
    // The QSO applied at the start is still in the log but does not appear: making the table does
    // not count the log's QSOs.
    EXPECT_TRUE(marked().isEmpty()) << marked().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(codes(), rows);
    const dao::Recordset& shown = AwardDisplays::DisplayRecordset(AwardDisplays::Marathon);
    ASSERT_TRUE(shown.isOpen());
    EXPECT_EQ(shown.recordCount(), rows.size());
}

// A CQ region of an entity that does not count its regions apart gets a row
// of its own under its entity's code, beside the entity's row.
TEST_F(MarathonLogTest, ARegionOfAnUnsplitEntityHasARowWithItsEntitysCode) {
    testsupport::TempDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Databases")));
    QFile file(home.file(QStringLiteral("Databases/CQWAE.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // KL7X is a CQ region of 291, an entity whose code takes no region suffix. GetMarathonCode()
    // gives a plain 291 for it, the same code as the entity's own row.
    file.write("1,279,GM/S,Shetland Islands,CQ,WAE,EU\r\n2,291,KL7X,Nowhere,CQ,-,NA\r\n");
    file.close();
    {
        // The regions are needed only while the table is seeded. Leaving this block restores the
        // home and empties the region table, and the rows already written stay.
        RegionFiles files(home.path());
        RegionModule::Initialize();
        ASSERT_TRUE(RegionModule::Loaded());
        createTable();
    }
    // The code is therefore not a unique key of the table: the two rows of 291 are told apart by
    // their other columns only.
    EXPECT_EQ(codes().count(QStringLiteral("291")), 2) << codes().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(codes().contains(QStringLiteral("279-GM/S")));
}

// A table that cannot take some of the seeded rows (a name column of three
// characters): each such row is reported with the step it failed in and left
// out, the others are added all the same, and the seeding itself ends well.
TEST_F(MarathonLogTest, ASeededRowThatFailsIsReportedAndTheOthersStay) {
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    dao::Database narrow = dao::Engine::instance().createDatabase(dir.path() + QStringLiteral("/narrow.mdb"));
    dao::TableDef def = narrow.createTableDef(QStringLiteral("MarathonProgress"));
    // The order of the fields follows the real table, with the code at 0, the name at 1, the sort
    // name at 2 and the status cells from 3.
    def.appendField(dao::FieldInfo::make(QStringLiteral("CODE"), dao::FieldType::Text, 16));
    def.appendField(dao::FieldInfo::make(QStringLiteral("NAME"), dao::FieldType::Text, 3));
    def.appendField(dao::FieldInfo::make(QStringLiteral("SORTNAME"), dao::FieldType::Text, 16));
    for (int cell = 3; cell <= 20; ++cell) {
        dao::FieldInfo field = dao::FieldInfo::make(QStringLiteral("C%1").arg(cell), dao::FieldType::Text, 1);
        // DAO text fields refuse empty strings unless this is set. Without it a row could fail
        // over an empty cell and blur the count of rows refused for their names.
        field.allowZeroLength = true;
        def.appendField(field);
    }
    narrow.appendTableDef(def);
    QStringList fitting;
    int tooLong = 0;
    // Splits the rows the seeding will try by the length of their name at index 1, which gives
    // both the expected survivors and the expected number of error entries.
    for (const QStringList& row : MarathonModule::MarathonSeedRows(narrow)) {
        if (row[1].size() <= 3)
            fitting << row[0];
        else
            ++tooLong;
    }
    ASSERT_FALSE(fitting.isEmpty());
    ASSERT_GE(tooLong, 40); // the zones' names at least
    MarathonModule::SeedMarathonProgress(narrow);
    QStringList stored;
    // A recordset that was just opened stands on its first record, so no moveFirst() is needed.
    // The comparison below also checks the order: the refused rows leave no trace between the
    // others.
    for (dao::Recordset rs = narrow.openRecordset(QStringLiteral("MarathonProgress")); !rs.eof(); rs.moveNext())
        stored << rs.value(0).toString();
    EXPECT_EQ(stored, fitting);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString errors = QString::fromUtf8(log.readAll());
    // There must be exactly one entry for each refused row, each naming the same step. The last
    // check makes sure that the routine around the rows reported no error of its own.
    EXPECT_EQ(errors.count(QStringLiteral(" in module MarathonModule.AddMarathonProgressTableEntry, State = 1:")), tooLong)
        << errors.left(2000).toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("InitializeMarathonProgressTable")));
}

TEST_F(MarathonLogTest, TheRulesThatKeepAQSOFromCounting) {
    MyQTHModule::ClearCache();
    // A QSO that counts fills two rows, its country and its zone; one that does not fills none.
    // The year includes its first minute, 1 January 00:00, and excludes the same moment of the
    // next year.
    const struct {
        const char* what;
        QSOItems items;
        bool counts;
    } cases[] = {
        {"a plain QSO", {}, true},
        {"an ignored call", {{"Call", "!K1ABC"}}, false},
        {"a satellite", {{"SAT_NAME", "AO-7"}}, false},
        {"propagation SAT", {{"PROP_MODE", "SAT"}}, false},
        {"propagation EME", {{"PROP_MODE", "EME"}}, false},
        {"propagation ES in upper case", {{"PROP_MODE", "ES"}}, true},
        {"an invalid call", {{"Call", "12345"}}, false},
        {"maritime mobile", {{"Call", "K1ABC/MM"}}, false},
        {"aeronautical mobile", {{"Call", "K1ABC/AM"}}, false},
        {"no date", {{"QSO_Begin", ""}}, false},
        {"31 December of the year before", {{"QSO_Begin", "2023-12-31 23:59"}}, false},
        {"1 January 00:00 of the year", {{"QSO_Begin", "2024-01-01 00:00"}}, true},
        {"1 January of the next year", {{"QSO_Begin", "2025-01-01 00:00"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh table for each case keeps the letters of the case before out of the count.
        createTable();
        apply(c.items);
        EXPECT_EQ(worked().size(), c.counts ? 2 : 0) << worked().join(QLatin1Char(' ')).toStdString();
    }
    // The power limit: equal counts, above or negative does not, none counts;
    // an empty box sets no limit.
    const struct {
        const char* limit;
        const char* power;
        bool counts;
    } powers[] = {{"100", "100", true}, {"100", "100.5", false}, {"100", "99.5", true}, {"100", "", true},
                  {"100", "-5", false}, {"", "1500", true},     {"abc", "1500", true}};
    // A power with decimals is read with the locale's decimal separator.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    for (const auto& p : powers) {
        SCOPED_TRACE(std::string(p.limit) + " / " + p.power);
        Options::SetMaxPower(QString::fromLatin1(p.limit));
        createTable();
        apply({{QStringLiteral("TX_Power"), QString::fromLatin1(p.power)}});
        EXPECT_EQ(worked().size(), p.counts ? 2 : 0);
    }
    Options::SetMaxPower(QString());
    // Without "Include no prop" a QSO needs a terrestrial propagation mode.
    Options::SetIgnorePropagationModeCheck(false);
    // The value " ms " is accepted, so blanks around the mode and its case do not matter. An empty
    // mode is refused now, although it counted in the cases above.
    for (const auto& [prop, counts] : {std::pair{"", false}, std::pair{" ms ", true}}) {
        SCOPED_TRACE(prop);
        createTable();
        apply({{QStringLiteral("PROP_MODE"), QString::fromLatin1(prop)}});
        EXPECT_EQ(worked().size(), counts ? 2 : 0);
    }
    Options::SetIgnorePropagationModeCheck(true);
    // An invalid call is marked broken by the full recompute's pass only.
    createTable();
    apply({{"Call", "12345"}}, false);
    EXPECT_NE(broken, QStringLiteral("Y"));
    apply({{"Call", "12345"}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
}

TEST_F(MarathonLogTest, TheQSOsItemsChooseItsRowsColumnsAndLevels) {
    // Each counting QSO raises three cells in a row: the overall one, its band and its mode. The
    // country row and the zone row are judged apart, so a high country risk or a zone of 0 or 41
    // drops one and keeps the other, while WAZVerified "I" drops both. A card marked "I" drops the
    // country row, but not when the QSO has a region of its own.
    const struct {
        const char* what;
        QSOItems items;
        QStringList rows;
    } cases[] = {
        {"20 m CW", {}, {marks("291", {3, 10, 19}), marks("Z5", {3, 10, 19})}},
        {"60 m FT8", {{"Band", "60M"}, {"Mode", "FT8"}}, {marks("291", {3, 7, 20}), marks("Z5", {3, 7, 20})}},
        {"4 m in an unlisted mode", {{"Band", "4M"}, {"Mode", "MFSK"}},
         {marks("291", {3, 4, 17}), marks("Z5", {3, 4, 17})}},
        {"Shetland", {{"DXCCID", "279"}, {"APP_Varnoke_REGION", "GM/S"}, {"CQZ", "14"}},
         {marks("279-GM/S", {3, 10, 19}), marks("Z14", {3, 10, 19})}},
        {"a region 279 does not split", {{"DXCCID", "279"}, {"APP_Varnoke_REGION", "IT9"}, {"CQZ", "14"}},
         {marks("279", {3, 10, 19}), marks("Z14", {3, 10, 19})}},
        {"Kosovo", {{"DXCCID", "296"}, {"APP_Varnoke_REGION", "YU8"}, {"CQZ", "15"}},
         {marks("522", {3, 10, 19}), marks("Z15", {3, 10, 19})}},
        {"Kosovo in lower case", {{"DXCCID", "296"}, {"APP_Varnoke_REGION", "yu8"}, {"CQZ", "15"}},
         {marks("522", {3, 10, 19}), marks("Z15", {3, 10, 19})}},
        {"zone 0", {{"CQZ", "0"}}, {marks("291", {3, 10, 19})}},
        {"zone 41", {{"CQZ", "41"}}, {marks("291", {3, 10, 19})}},
        {"no zone", {{"CQZ", ""}}, {marks("291", {3, 10, 19})}},
        {"an entity without a row", {{"DXCCID", "999"}}, {marks("Z5", {3, 10, 19})}},
        {"a high-risk country", {{"MarathonCountryRisk", "H"}}, {marks("Z5", {3, 10, 19})}},
        {"an invalid zone", {{"MarathonZoneRisk", "I"}}, {marks("291", {3, 10, 19})}},
        {"a low risk counts", {{"MarathonCountryRisk", "L"}, {"MarathonZoneRisk", "L"}},
         {marks("291", {3, 10, 19}), marks("Z5", {3, 10, 19})}},
        {"WAZ invalid", {{"WAZVerified", "I"}}, {}},
        {"a card marked invalid", {{"QSL_Rcvd", "I"}}, {marks("Z5", {3, 10, 19})}},
        {"a card marked invalid, with a region",
         {{"QSL_Rcvd", "I"}, {"DXCCID", "279"}, {"APP_Varnoke_REGION", "GM/S"}, {"CQZ", "14"}},
         {marks("279-GM/S", {3, 10, 19}), marks("Z14", {3, 10, 19})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        createTable();
        apply(c.items);
        QStringList expected = c.rows;
        QStringList got = worked();
        // The expected rows are listed country first, which need not be the table's order, so both
        // lists are sorted before the comparison.
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected);
    }
    // Cells only rise, and a second QSO in them changes nothing.
    createTable();
    apply({});
    // The same QSO with a high country risk would not count for the country by itself, and it must
    // not take back the letters the first one gave.
    apply({{"MarathonCountryRisk", "H"}});
    EXPECT_EQ(worked().size(), 2);
}

TEST_F(MarathonLogTest, ANewYearsQSOIsNotCountedInTheOldYearsTable) {
    // The clock passes into 2025, but the definitions are not initialised again, so the table
    // still belongs to 2024 and the QSO lies past its end.
    clock.setUtc(QDateTime(QDate(2025, 1, 2), QTime(9, 0), Qt::UTC));
    apply({{"QSO_Begin", "2025-01-02 08:00"}});
    EXPECT_TRUE(worked().isEmpty());
    EXPECT_EQ(MarathonProgressTableDefinitions::GetMarathonYear(), 2024);
}

TEST_F(MarathonLogTest, ARowIsRebuiltFromTheYearsQSOsOfItsCode) {
    apply({});
    apply({{"Band", "40M"}, {"QSO_Begin", "2023-05-01 10:00"}}); // another year: not applied, not rebuilt in
    // Deleting QSOs does not touch the progress table, so both rows keep their letters until they
    // are rebuilt. What is left in the log is the 40 m QSO of 2023.
    db.deleteWhere(QStringLiteral("QSOs"), QStringLiteral("[Band] = '20M'"));
    // The call rebuilds the one row it names: the country row goes blank while the zone row keeps
    // its letters. It takes a second call with Z5 to clear that one.
    MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("291"), QStringLiteral("2024-03-01 14:32"), QString(),
                                                  QStringLiteral("20M"), QStringLiteral("CW"));
    EXPECT_EQ(worked(), QStringList{marks("Z5", {3, 10, 19})});
    MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("Z5"), QStringLiteral("2024-03-01 14:32"), QString(),
                                                  QStringLiteral("20M"), QStringLiteral("CW"));
    EXPECT_TRUE(worked().isEmpty());

    // A region typed in lower case names its row.
    apply({{"DXCCID", "279"}, {"APP_Varnoke_REGION", "gm/s"}, {"CQZ", "14"}});
    db.deleteWhere(QStringLiteral("QSOs"), QStringLiteral("[DXCCID] = '279'"));
    MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("279-gm/s"), QStringLiteral("2024-03-01 14:32"),
                                                  QString(), QStringLiteral("20M"), QStringLiteral("CW"));
    EXPECT_EQ(worked(), QStringList{marks("Z14", {3, 10, 19})});
    // Clears the last filled row, so the part below starts from an empty table.
    MarathonModule::RebuildMarathonCode(QStringLiteral("Z14"));

    // Kosovo's row holds Serbia's QSOs in YU8.
    apply({{"DXCCID", "296"}, {"APP_Varnoke_REGION", "YU8"}, {"CQZ", "15"}});
    // This one has no region and goes to row 296. It is in SSB where the other is in CW, so a QSO
    // counted in the wrong row would show as a letter in column 18 or 19.
    apply({{"DXCCID", "296"}, {"CQZ", "15"}, {"Mode", "SSB"}});
    const QStringList before = worked();
    // Row 522 has to be filled from QSOs stored under entity 296, and the rebuild of 296 has to
    // leave those out. Looking the QSOs up by the row's code alone would blank 522.
    for (const char* code : {"522", "296", "Z15"})
        MarathonModule::RebuildMarathonCode(QString::fromLatin1(code));
    EXPECT_EQ(worked(), before);
}

TEST_F(MarathonLogTest, RecomputeRefusalsAndTheFlagsItGivesBack) {
    apply({});
    const QStringList filled = worked();
    const auto recompute = [](const char* code, const char* begin) {
        MarathonModule::RecomputeMarathonZoneProgress(QString::fromLatin1(code), QString::fromLatin1(begin), QString(),
                                                      QStringLiteral("20M"), QStringLiteral("CW"));
    };
    // With no QSO left, any recompute that goes through would blank its row. Letters that stay are
    // therefore the proof of a refusal.
    db.deleteWhere(QStringLiteral("QSOs"), QString());
    Options::SetAutoProgressRecomputeCheck(false);
    recompute("291", "2024-03-01");
    Options::SetAutoProgressRecomputeCheck(true);
    // A zone code without its number is refused quietly, without a dialog.
    recompute("Z", "2024-03-01");
    recompute("85", "2024-03-01"); // no row this year
    EXPECT_FALSE(MarathonModule::GetRecomputeInProgress());
    {
        testsupport::DialogScript dialogs;
        // The answer must be scripted before the call that raises the message box.
        dialogs.answerMsgBox(platform::vbOK);
        recompute("291", "not a date");
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Invalid date not a date prevents automatic progress recomputation"));
    }
    EXPECT_EQ(worked(), filled);
    // The command flag comes back as the caller held it, tracking on or off.
    for (const bool held : {true, false}) {
        for (const bool tracking : {true, false}) {
            Options::SetMarathonProgressDisplayCheck(tracking);
            // The flag is set to the value under test before each call, so a recompute that always
            // cleared it would fail for true and one that always set it would fail for false.
            logSession().lock().SetCommandInProgress(held);
            recompute("291", "2024-03-01");
            EXPECT_EQ(logSession().lock().commandInProgress(), held);
            EXPECT_FALSE(MarathonModule::GetRecomputeInProgress());
        }
    }
    logSession().lock().SetCommandInProgress(false);
    // The rounds with tracking on blanked row 291, which had no QSOs left. Z5 was never asked for
    // and keeps its letters although its QSO is gone too.
    EXPECT_EQ(worked(), QStringList{marks("Z5", {3, 10, 19})});
    // A recompute that finds no row or no date gives up without its
    // completion line; one with tracking off ends with it.
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    // The start and completion lines counted below are written with debugging on. It is switched
    // off again before the log is read.
    Common::SetDebug(true);
    Options::SetMarathonProgressDisplayCheck(true);
    recompute("85", "2024-03-01");
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        recompute("291", "not a date");
    }
    Options::SetMarathonProgressDisplayCheck(false);
    recompute("291", "2024-03-01");
    Common::SetDebug(false);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    // Three recomputes start: the missing row, the bad date and the one with tracking off. Only
    // the last reaches its completion line.
    EXPECT_EQ(lines.count(QStringLiteral("RecomputeMarathonZoneProgress, MarathonCode = ")), 3) << lines.toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("RecomputeMarathonZoneProgress: complete")), 1) << lines.toStdString();
}

TEST_F(MarathonLogTest, SavedOneByOneRecomputedInFullAndRebuiltByCodeAllAgree) {
    // The fixed seed makes the sequence of random numbers the same on every run, so a failure can
    // be repeated.
    std::mt19937 random(35);
    // Each entry is equally likely, so a repeated entry weighs more: "279" stands twice among
    // eight entities and is drawn about a quarter of the time.
    auto pick = [&](std::initializer_list<const char*> list) {
        return QString::fromLatin1(list.begin()[random() % list.size()]);
    };
    std::vector<QSOItems> qsos;
    // The lists mix good values with ones that must not count or must be normalised, such as zone
    // "05" and "41", entity 999, the years beside 2024 and a region in lower case. The values are
    // drawn independently, so regions also land on entities they do not belong to.
    for (int i = 0; i < 3000; ++i)
        qsos.push_back({{QStringLiteral("DXCCID"), pick({"291", "279", "279", "296", "248", "1", "522", "999"})},
                        {QStringLiteral("APP_Varnoke_REGION"), pick({"", "", "GM/S", "gm/s", "YU8", "IT9", "IG9/IH9"})},
                        {QStringLiteral("CQZ"), pick({"5", "14", "15", "33", "05", "", "41"})},
                        {QStringLiteral("Band"), pick({"160M", "80M", "40M", "20M", "10M", "6M", "2M", "70CM", "60M"})},
                        {QStringLiteral("Mode"), pick({"SSB", "CW", "RTTY", "FT8", "SSTV", "MFSK"})},
                        {QStringLiteral("QSO_Begin"), QStringLiteral("%1-%2-04 05:06")
                                                          .arg(pick({"2023", "2024", "2024", "2024", "2025"}))
                                                          .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))},
                        {QStringLiteral("Call"), pick({"K1ABC", "K1ABC", "GM3ZET", "12345", "K1ABC/MM"})},
                        {QStringLiteral("QSL_Rcvd"), pick({"", "", "Y", "I"})},
                        {QStringLiteral("WAZVerified"), pick({"", "", "", "", "I"})},
                        {QStringLiteral("MarathonCountryRisk"), pick({"", "", "", "L", "H", "I"})},
                        {QStringLiteral("MarathonZoneRisk"), pick({"", "", "", "L", "H"})},
                        {QStringLiteral("PROP_MODE"), pick({"", "", "", "", "ES", "SAT"})},
                        {QStringLiteral("TX_Power"), pick({"", "5", "100", "400", "1500"})}});
    // Starts from an empty table and counts every QSO in the log once more, so nothing of the
    // earlier table can help it agree.
    auto fullRecompute = [&] {
        createTable();
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext())
            MarathonModule::UpdateMarathonProgress(all, false, false);
        all.close();
        return table();
    };
    // Works on the table as it stands, without making it anew. A rebuild must therefore clear
    // letters that no longer hold as well as set those that do.
    const auto rebuildEach = [&] {
        for (const QString& code : codes())
            MarathonModule::RebuildMarathonCode(code);
        return table();
    };
    for (const QSOItems& q : qsos)
        apply(q);
    const QStringList saved = table();
    // Guards against an empty agreement: if nearly all QSOs were refused, the comparisons below
    // would pass without showing anything.
    EXPECT_GT(worked().size(), 10);
    EXPECT_EQ(fullRecompute(), saved);
    EXPECT_EQ(rebuildEach(), saved);
    // Scotland's QSOs deleted and every row rebuilt: as the full recompute
    // has it.
    db.deleteWhere(QStringLiteral("QSOs"), QStringLiteral("[DXCCID] = '279'"));
    const QStringList afterDeletes = rebuildEach();
    // The deletion must have changed some row, or the agreement checked next would say nothing
    // about rows that lose letters.
    EXPECT_NE(afterDeletes, saved);
    EXPECT_EQ(fullRecompute(), afterDeletes);
    // Under a power limit a rebuild weighs each QSO's power as the update does.
    Options::SetMaxPower(QStringLiteral("100"));
    // The limit of 100 refuses the QSOs of 400 and 1500 and keeps those of 5 and 100 and those
    // without a power. The table must differ from the one before, so that the comparison with the
    // rebuild has refused QSOs to weigh.
    const QStringList limited = fullRecompute();
    EXPECT_NE(limited, afterDeletes);
    EXPECT_EQ(rebuildEach(), limited);
    Options::SetMaxPower(QString());
}

} // namespace marathontest
