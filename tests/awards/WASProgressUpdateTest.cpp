// The WAS engine: its definitions and status letters, the per-QSO raise of a
// state's row, the rebuild of one state, the card advice, and one table
// whichever way it was built.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/recompute/RecomputeProgress.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/was/WASModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/TestItemBoxes.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHModule.h"
#include "support/AwardNoticeRecorder.h"
#include "support/DialogScript.h"

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;
using namespace WASProgressTableDefinitions;

// The lookups ignore letter case but do not trim: "Ak" gives 1, " AK" gives 0, and 0 stands for no
// state. DC shares Maryland's 20. The expected numbers are positions in the WAS table, so moving a
// column changes what these tests demand.
TEST(WASDefinitions, StatesBandsModesAndStartDates) {
    const std::pair<const char*, int> states[] = {{"ak", 1}, {"Ak", 1}, {"wy", 50}, {"dc", 20}, {"DC", 20},
                                                  {"MD", 20}, {"PR", 0}, {"", 0},   {" AK", 0}, {"AK ", 0}};
    for (const auto& [code, index] : states)
        EXPECT_EQ(GetStateIndex(QString::fromLatin1(code)), index) << code;
    // A band without a column of its own falls to 2, as do "SAT" and the empty text. The satellite
    // column is chosen elsewhere, from the propagation mode and not from the band.
    const std::pair<const char*, int> bands[] = {{"160M", 3}, {"1.25M", 14}, {"70CM", 15}, {"2m", 13}, {"60m", 2},
                                                 {"4m", 2},   {"23cm", 2},   {"SAT", 2},   {"", 2}};
    for (const auto& [band, column] : bands)
        EXPECT_EQ(WASBandIndex(QString::fromLatin1(band)), column) << band;
    // The four phone modes listed share column 19, PSK125 falls to the general digital column 22,
    // and a mode that fits nowhere gets 18. USB is such a mode here because this test loads no
    // mode table.
    const std::pair<const char*, int> modes[] = {{"SSB", 19},    {"AM", 19},      {"FM", 19}, {"DIGVOICE", 19},
                                                 {"CW", 20},     {"RTTY", 21},    {"PSK125", 22}, {"Digital", 22},
                                                 {"SSTV", 23},   {"FT8", 24},     {"FT4", 25}, {"USB", 18}, {"", 18}};
    for (const auto& [mode, column] : modes)
        EXPECT_EQ(WASModeIndex(QString::fromLatin1(mode)), column) << mode;
    // A QSO must not be older than its state: Hawaii starts on 1959-08-21, Alaska on 1959-01-03 at
    // 00:00, the others tried here on 1900-01-01. An empty or unreadable date passes as long as
    // the state is one of the fifty or DC, while an unknown state fails with a good date.
    const struct {
        const char* begin;
        const char* state;
        bool valid;
    } dates[] = {{"2020-01-01", "XX", false},       {"1959-08-20 23:59", "HI", false}, {"1959-08-21 12:00", "HI", true},
                 {"1899-12-31", "TX", false},       {"", "TX", true},                  {"not a date", "TX", true},
                 {"1959-01-02 23:59", "AK", false}, {"1959-01-03 00:00", "ak", true},  {"1900-01-01", "DC", true}};
    for (const auto& d : dates)
        EXPECT_EQ(WASModule::ValidWASQSO(QString::fromLatin1(d.begin), QString::fromLatin1(d.state)), d.valid)
            << d.state << " " << d.begin;
    // Columns 2 and 18 collect what has no column of its own, so they have no field name to give.
    // Callers can take the empty name as "no credit to name".
    EXPECT_EQ(WASBandFieldName(2), QString());
    EXPECT_EQ(WASBandFieldName(18), QString());
    EXPECT_EQ(WASBandFieldName(14), QStringLiteral("1.25M"));
    EXPECT_EQ(WASModeFieldName(18), QString());
    EXPECT_EQ(WASModeFieldName(1), QString());
}

// Reading and writing are not mirror images. Level 4 is written "S", but "S" reads back as 3, the
// same as "C", so a submitted cell compares as confirmed. Letters are case-sensitive when read
// ("v" is 0), and the unknown ones tried here, such as "X" and "Q", count as worked.
TEST(WASStatusLetters, ReadAndWrittenOnTheirScales) {
    const std::pair<const char*, int> reads[] = {{"V", 5}, {"S", 3}, {"C", 3}, {"R", 2}, {"W", 1}, {"X", 1},
                                                 {"Q", 1}, {"I", 0}, {" ", 0}, {"", 0},  {"v", 0}, {"c", 0}};
    for (const auto& [letter, value] : reads)
        EXPECT_EQ(WASModule::WASStatusValue(QString::fromLatin1(letter)), value) << letter;
    const char* const names[] = {"Unworked", "Worked", "Requested", "Confirmed", "Submitted", "Verified"};
    for (qint16 level = 0; level <= 5; ++level) {
        // The level indexes the string directly: 0 gives the blank, 3 gives "C", 5 gives "V".
        // Outside 0 to 5 the functions return an empty text, as the two checks after the loop show
        // with 6 and -1.
        EXPECT_EQ(WASModule::WASStatusCharacter(level), QString(QLatin1Char(" WRCSV"[level])));
        EXPECT_EQ(WASModule::WASStatusName(level), QString::fromLatin1(names[level]));
    }
    EXPECT_EQ(WASModule::WASStatusCharacter(6), QString());
    EXPECT_EQ(WASModule::WASStatusName(-1), QString());
}

// The mode table the program ships (datagen's DefaultModes.txt): FT8 is
// digital for both awards, USB phone for WPX only.
TEST(WASModeTable, TheShippedModesSetTheDigitalColumns) {
    // The test needs VARNOKE_PROGRAM_DIR to name the folder that holds Databases. Without it the
    // path starts at the root, the open fails and the ASSERT stops the test here.
    QFile file(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DefaultModes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::ResetModeTableState();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char(','), 0, 0).trimmed();
        // Three modes are enough for the checks below. The first comma-separated field is the
        // name, and the rest of the line goes to InitializeMode unsplit.
        if (name == QLatin1String("FT8") || name == QLatin1String("USB") || name == QLatin1String("RTTYM"))
            CorvelModule::InitializeMode(name, false, line.section(QLatin1Char(','), 1));
    }
    EXPECT_TRUE(WASModule::CountsForWASDigital(QStringLiteral("ft8")));
    EXPECT_EQ(WASModeIndex(QStringLiteral("FT8")), 24); // its own column first
    // RTTYM has no column of its own, so 22 can come only from the digital flag that the loaded
    // table gave it.
    EXPECT_EQ(WASModeIndex(QStringLiteral("rttym")), 22);
    EXPECT_FALSE(WASModule::CountsForWASDigital(QStringLiteral("USB")));
    EXPECT_EQ(WASModeIndex(QStringLiteral("USB")), 18);
    EXPECT_TRUE(WPXModule::CountsForWPXDigital(QStringLiteral("FT8")));
    EXPECT_TRUE(WPXModule::CountsForWPXPhone(QStringLiteral("USB")));
    // The mode table is shared by the whole program, so it is emptied again; otherwise later tests
    // would see USB, FT8 and RTTYM with the flags set here.
    CorvelModule::ResetModeTableState();
}

// The code follows the weakest sought cell. A blank mixed cell gives 0, a blank band cell 1 even
// where mixed is merely worked, and a worked mixed cell over a confirmed band 2. A result of 7
// takes "V" in mixed and in the cells that are sought.
TEST(WASNeed, CodesFromTheRowsLettersAndTheSoughtAwards) {
    Options::resetNeutralStore();
    // Band column 7 and mode column 19 are fixed here, so the option calls below must use these
    // same two numbers to have an effect on the result.
    const auto need = [](const char* mixed, const char* band, const char* mode) {
        return WASModule::GetWASProgress(QString::fromLatin1(mixed), 7, QString::fromLatin1(band), 19,
                                         QString::fromLatin1(mode));
    };
    EXPECT_EQ(need(" ", " ", " "), 4); // nothing sought
    EXPECT_EQ(need("V", " ", " "), 7);
    Options::SetWASCheck(true);
    Options::SetWASBandCheck(7, true);
    EXPECT_EQ(need(" ", "V", "V"), 0);
    EXPECT_EQ(need("C", " ", "V"), 1);
    EXPECT_EQ(need("W", " ", "V"), 1);
    EXPECT_EQ(need("W", "C", "V"), 2);
    EXPECT_EQ(need("V", "V", "C"), 7); // the mode is not sought
    Options::SetWASModeCheck(19, true);
    // The same letters gave 7 two lines up. Now that mode 19 is sought, its "C" is confirmed but
    // not verified, which holds the result at 4.
    EXPECT_EQ(need("V", "V", "C"), 4);
    Options::resetNeutralStore();
}

// A small log with the WAS table, its QSOs made of a few items over a 20 m
// SSB QSO with K1ABC in Texas in 2020.
class WASLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log of this test's own folder (an earlier test's folder may be gone).
        Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
        // The options are global, so SetUp starts from the neutral set and then turns on the two
        // that a state rebuild demands: the real-time display with index 2 and the automatic
        // recompute. With either of them off RecomputeWASStateProgress returns without touching
        // the table.
        Options::resetNeutralStore();
        Options::SetRealtimeProgressDisplayCheck(2, true);
        Options::SetAutoProgressRecomputeCheck(true);
        WASModule::Initialize();
        CorvelModule::InitializeStateAbbrevArray();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/was.mdb"), {{"291", "K"}});
        WASModule::CreateWASProgressTable(db);
        // The engine writes through this registered recordset, so it must be opened after the
        // table is created and handed over before the first update. The helpers below open
        // recordsets of their own and so leave its current row alone.
        dao::Recordset progress = db.openRecordset(QStringLiteral("WASProgress"));
        progress.setSort(QStringLiteral("STATE"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAS, progress);
    }
    // A test that stops at an ASSERT can leave writes failing, a recompute flagged or a myQTH
    // cached. Those are undone here first, and the display state lets go of its recordset before
    // the log under it is closed.
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        MyQTHModule::ClearCache();
        CorvelModule::SetRecomputeInProgress(false);
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // The items given replace the defaults of the same name, and other names are added. An item
    // set to the empty text stays in the map as empty, which is how a test asks for a QSO without,
    // say, a state.
    static std::map<QString, QString> qso(const Items& items) {
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("DXCCID"), QStringLiteral("291")},
                                       {QStringLiteral("Band"), QStringLiteral("20M")},
                                       {QStringLiteral("Mode"), QStringLiteral("SSB")},
                                       {QStringLiteral("State"), QStringLiteral("TX")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        return all;
    }
    // Saves one QSO and returns a recordset standing on it; the caller closes it. The progress
    // table is not touched.
    dao::Recordset log(const Items& items) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // An empty item is left out of the new record, so its field keeps what a new record holds
        // instead of receiving an empty text.
        for (const auto& [name, value] : qso(items))
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        // In DAO a new record does not become the current one after Update. Without this jump to
        // lastModified the caller would read some other QSO.
        rs.setBookmark(rs.lastModified());
        return rs;
    }
    // Logs the QSO and then runs the per-QSO update on it, as saving does. The QSO stays in the
    // log, so a later rebuild or full recompute in the same test counts it too.
    void apply(const Items& items, bool flagBroken = false, bool notify = false) {
        dao::Recordset rs = log(items);
        WASModule::UpdateWASProgress(rs, flagBroken, notify);
        // BROKEN is read from the same recordset after the update and before it is closed, so it
        // shows what the update itself left in the record.
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        rs.close();
    }
    // Reads a state's cells by walking the table, comparing the code exactly, case included. A
    // null becomes the empty text, and a state without a row gives an empty list.
    QStringList row(const QString& state) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
        QStringList cells;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(0).toString() == state) {
                for (int c = 0; c < WASModule::kColumnCount; ++c)
                    cells << (rs.value(c).isNull() ? QString() : rs.value(c).toString());
                break;
            }
        rs.close();
        return cells;
    }
    // The raw cell, untrimmed: a fresh cell gives " ", one emptied by a rebuild gives the empty
    // text. A missing row gives the empty text as well.
    QString cell(const char* state, int column) { return row(QString::fromLatin1(state)).value(column); }
    // The row's status cells, trimmed (a new row's blank and a rebuilt row's
    // empty text alike), joined by "|".
    QString cells(const char* state) {
        QStringList r = row(QString::fromLatin1(state)).mid(1);
        for (QString& c : r)
            c = c.trimmed();
        return r.join(QLatin1Char('|'));
    }
    // The cells() of a row holding these letters.
    static QString letters(std::initializer_list<std::pair<int, const char*>> cells) {
        // There are 25 status columns, numbered from 1 because column 0 holds the state. So {7,
        // "W"} lands at index 6, in line with cells(), which drops column 0.
        QStringList r(25, QString());
        for (const auto& [column, letter] : cells)
            r[column - 1] = QString::fromLatin1(letter);
        return r.join(QLatin1Char('|'));
    }
    // True as well for a state that has no row, since cells() then returns an empty text.
    bool empty(const char* state) { return cells(state).remove(QLatin1Char('|')).isEmpty(); }
    // Writes letters straight into the table, past the engine's rules. The tests use it to plant
    // values that no QSO supports: if such a letter is still there afterwards, the row was not
    // rebuilt.
    void setCells(const char* state, std::initializer_list<std::pair<int, const char*>> values) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(0).toString() == QLatin1String(state)) {
                rs.edit();
                for (const auto& [column, text] : values)
                    rs.setValue(column, QString::fromLatin1(text));
                rs.update();
            }
        rs.close();
    }
    // The state rebuilt as an edit or delete of a QSO with these items does it.
    void recompute(const Items& before) {
        // The items describe the QSO as it was before the change; nothing is logged or deleted
        // here, so a test must alter the log first. Asking the map for a name that is not there
        // yields an empty text. The entity is not among the arguments, so a DXCCID in the items
        // has no influence.
        auto o = qso(before);
        auto v = [&](const char* name) { return o[QString::fromLatin1(name)]; };
        WASModule::RecomputeWASStateProgress(v("State"), v("QSO_Begin"), v("QSL_Rcvd"), v("APP_Varnoke_EQSL_QSL_RCVD"),
                                             v("APP_Varnoke_LotW_QSL_RCVD"), v("Band"), v("Mode"), v("PROP_MODE"),
                                             v("WASVerified"));
    }
    void deleteQSOs(const QString& filter) { db.deleteWhere(QStringLiteral("QSOs"), filter); }

    // Members are destroyed in reverse order, so each scoped link must stand after the object it
    // links to. It is then undone while that object still exists.
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    testsupport::TempDir dir;
    dao::Database db;
    QString broken;
};

TEST_F(WASLogTest, ANewTableHoldsTheFiftyStatesWithBlankCells) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
    // In DAO, Sort does not reorder the recordset it is set on; it takes effect in one opened from
    // it. That is why the rows are read from the second recordset.
    rs.setSort(QStringLiteral("STATE"));
    dao::Recordset sorted = rs.openRecordset();
    QStringList codes;
    for (sorted.moveFirst(); !sorted.eof(); sorted.moveNext())
        codes << sorted.value(0).toString();
    EXPECT_EQ(codes.size(), 50);
    EXPECT_EQ(codes.value(0), QStringLiteral("AK"));
    // Index 19 is the twentieth row, which matches Maryland's state number 20. DC has no row,
    // since its QSOs count in Maryland's.
    EXPECT_EQ(codes.value(19), QStringLiteral("MD"));
    EXPECT_EQ(codes.value(49), QStringLiteral("WY"));
    EXPECT_FALSE(codes.contains(QStringLiteral("DC")));
    EXPECT_EQ(row(QStringLiteral("TX")).value(25), QStringLiteral(" "));
    // Initializing deletes the rows before it adds the fifty, so running it twice must neither
    // double them nor detach the shared progress recordset.
    WASModule::InitializeWASProgressTable(db);
    WASModule::InitializeWASProgressTable(db);
    EXPECT_EQ(db.openRecordset(QStringLiteral("WASProgress")).recordCount(), 50);
    EXPECT_EQ(AwardTables::ProgressRecordset(AwardTables::WAS).recordCount(), 50);

    // The disk fills while the third state's row is added: the failure names
    // that row and leaves the progress recordset closed.
    dao::Engine::instance().failWritesAfter(52); // the 50 rows deleted, AK and AL added
    WASModule::InitializeWASProgressTable(db);
    dao::Engine::instance().failWritesAfter(-1);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("in module WASModule.InitializeWASProgressTable")));
    // The line end belongs to the pattern, so that "state = 3" cannot be satisfied by a number
    // that merely starts with 3, such as 30.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("   state = 3\\r?\\n")))) << text.toStdString();
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WAS).isOpen());
}

TEST_F(WASLogTest, ConfirmationLevelsOfAQSO) {
    // WASVerified is weighed before the cards: "I" gives 0 even with a received card. A card
    // marked "R" counts as requested only if one was sent. "I" for card and LotW together gives 0,
    // but "I" with "N" still leaves the QSO worked.
    const struct {
        Items items;
        // The mode can stand lower than mixed and band. A LotW confirmation of "S" confirms an
        // RTTY QSO for mixed and band but leaves its mode at 1; "SM" brings the mode to 3. For SSB
        // "s" is enough for both.
        int mixedBand, mode;
        // The value -1 means that the case makes no second check. The submitted case gives 3 with
        // the flag true and 4 with it false, the one place in the list where the flag's effect is
        // tested.
        int submittedMixedBand = -1; // with submitted QSOs shown as submitted
    } cases[] = {
        {{{"WASVerified", "V"}}, 5, 5},
        {{{"WASVerified", "S"}}, 3, 3, 4},
        {{{"WASVerified", "I"}, {"QSL_Rcvd", "Y"}}, 0, 0},
        {{{"QSL_Rcvd", "E"}}, 3, 3},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, 2, 2},
        {{{"QSL_Rcvd", "R"}}, 1, 1},
        {{{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}}, 1, 1},
        {{{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}}, 0, 0},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, 1, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "y"}, {"APP_Varnoke_LotWConfirmation", "s"}}, 3, 3},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}, {"Mode", "RTTY"}}, 3, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "V"}, {"APP_Varnoke_LotWConfirmation", "SM"}, {"Mode", "rtty"}}, 3, 3},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, 1, 1}, // without the eQSL option
    };
    for (const auto& c : cases) {
        dao::Recordset rs = log(c.items);
        const auto levels = WASModule::WASConfirmationStatus(rs, true);
        EXPECT_EQ(levels.MixedBandLevel, c.mixedBand) << c.items.front().first.toStdString();
        EXPECT_EQ(levels.ModeLevel, c.mode) << c.items.front().first.toStdString();
        if (c.submittedMixedBand >= 0)
            EXPECT_EQ(WASModule::WASConfirmationStatus(rs, false).MixedBandLevel, c.submittedMixedBand);
        rs.close();
    }
    // With the option on, the lower-case "y" that eQSL supplies brings the mode to 3; without it
    // the same item left the QSO at 1 in the list above.
    Options::SetCounteQSLCheck(true);
    dao::Recordset eqsl = log({{"APP_Varnoke_EQSL_QSL_RCVD", "y"}});
    EXPECT_EQ(WASModule::WASConfirmationStatus(eqsl, true).ModeLevel, 3);
    eqsl.close();
}

TEST_F(WASLogTest, AQSORaisesItsStatesCellsAndNeverLowersThem) {
    apply({});
    // One QSO raises three cells: column 1 for the state on any band and mode, 7 for 20 m, 19 for
    // phone. The comparison covers the whole row, so a stray letter in another column fails too.
    EXPECT_EQ(cells("TX"), letters({{1, "W"}, {7, "W"}, {19, "W"}}));
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("C"));
    apply({}); // worked only: stays confirmed
    EXPECT_EQ(cell("TX", 7), QStringLiteral("C"));
    // "S" reads as confirmed: a confirmed QSO leaves it, a verified one raises it.
    setCells("TX", {{1, "S"}});
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("S"));
    apply({{"WASVerified", "V"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("V"));
    // A submitted QSO puts "C" in the table, never "S".
    apply({{"State", "OH"}, {"WASVerified", "S"}});
    EXPECT_EQ(cell("OH", 1), QStringLiteral("C"));
}

TEST_F(WASLogTest, TheQSOsItemsChooseItsRowAndColumns) {
    // Column 1 is raised in each case, then one band column, then one or two for the mode.
    // Satellite propagation replaces the band (16 instead of 13 for 2 m), while EME keeps it.
    // RTTY, FT8 and FT4 raise their own column and the digital one, 22.
    const struct {
        Items items;
        const char* state;
        std::vector<int> raised;
    } cases[] = {
        {{{"State", "tx"}}, "TX", {1, 7, 19}},
        {{{"State", "dc"}}, "MD", {1, 7, 19}},
        {{{"State", "AK"}, {"DXCCID", "6"}, {"QSO_Begin", "1959-01-03 00:00"}}, "AK", {1, 7, 19}},
        {{{"Band", "4m"}}, "TX", {1, 2, 19}},
        {{{"Band", "2m"}, {"PROP_MODE", "sat"}}, "TX", {1, 16, 19}},
        {{{"Band", "2m"}, {"PROP_MODE", "EME"}}, "TX", {1, 13, 19}},
        {{{"Mode", "USB"}}, "TX", {1, 7, 18}},
        {{{"Mode", "RTTY"}}, "TX", {1, 7, 21, 22}},
        {{{"Mode", "FT8"}}, "TX", {1, 7, 22, 24}},
        {{{"Mode", "FT4"}}, "TX", {1, 7, 22, 25}},
    };
    for (const auto& c : cases) {
        apply(c.items);
        QStringList expected(25, QString());
        for (int column : c.raised)
            expected[column - 1] = QStringLiteral("W");
        EXPECT_EQ(cells(c.state), expected.join(QLatin1Char('|'))) << c.items.front().second.toStdString();
        // Updates do not lower a cell, so the row is blanked by hand before the next case. The
        // list must name the columns that the cases raise; a new case with another column has to
        // add it here.
        setCells(c.state, {{1, " "}, {2, " "}, {7, " "}, {13, " "}, {16, " "}, {18, " "}, {19, " "}, {21, " "},
                           {22, " "}, {24, " "}, {25, " "}});
    }
}

TEST_F(WASLogTest, QSOsWASDoesNotCountChangeNothing) {
    // The checks cover entity, state, date, call, band and the "I" marks. A 60 m QSO gives nothing
    // at all, not even the mixed cell, unlike the 4 m QSO above, which does count and uses column
    // 2. The state with a quote would upset a search text if it got that far.
    const Items cases[] = {
        {{"DXCCID", "1"}, {"State", "DC"}},      {{"State", "XX"}},           {{"State", "T'"}},
        {{"State", ""}},                         {{"State", "T"}},            {{"Band", "60m"}},
        {{"DXCCID", "6"}, {"State", "AK"}, {"QSO_Begin", "1959-01-02 23:59"}},
        {{"WASVerified", "I"}},      {{"Call", "!K1ABC"}},
        {{"Call", "K1ABC/MM"}},                  {{"Call", ""}},
        {{"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}},
    };
    for (const Items& items : cases) {
        apply(items, false);
        EXPECT_TRUE(empty("TX")) << items.front().first.toStdString() << "=" << items.front().second.toStdString();
        EXPECT_TRUE(empty("MD"));
    }
    apply({{"State", "XX"}}, true);
    EXPECT_NE(broken, QStringLiteral("Y")); // rejected before the row search
    // An empty call is marked BROKEN when the caller asks for flagging. A state that is not one of
    // the fifty is passed over without the mark, since the QSO may be sound in itself.
    apply({{"Call", ""}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
}

// With the debug log on, each update names the call and the upper-cased
// propagation mode and ends with how it ended: an invalid call, another
// entity or a state that gives nothing without a change; a mobile call, and
// a counted QSO, complete.
TEST_F(WASLogTest, TheDebugLogTellsHowEachUpdateEnded) {
    // A file that cannot be opened reads as empty text. That is the normal start here, because the
    // log has just been removed.
    const auto logText = [] {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QFile::remove(Common::ErrorLogPathname());
    Options::SetFlagCallsignCheck(true);
    Common::SetDebug(true);
    const struct {
        Items items;
        const char* first;
        bool noChange;
    } cases[] = {{{{"Call", "!K1ABC"}}, "Call = !K1ABC, thePropMode = ", true},
                 {{{"DXCCID", "1"}, {"PROP_MODE", "eme"}}, "Call = K1ABC, thePropMode = EME", true},
                 {{{"State", "XX"}}, "Call = K1ABC, thePropMode = ", true},
                 {{{"Call", "K1ABC/MM"}, {"State", "XX"}}, "Call = K1ABC/MM, thePropMode = ", false},
                 {{{"PROP_MODE", "sat"}}, "Call = K1ABC, thePropMode = SAT", false},
                 {{}, "Call = K1ABC, thePropMode = ", false}};
    QString before = logText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        apply(c.items);
        // The log only grows, so what lies beyond the earlier length was written by this case.
        // Taking the new length straight afterwards keeps the cases apart.
        const QStringList added = logText().mid(before.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        before = logText();
        const QStringList calls = added.filter(QStringLiteral("WASModule.UpdateWASProgress: Call = "));
        ASSERT_EQ(calls.size(), 1) << added.join(QLatin1Char('\n')).toStdString();
        // Both sides are trimmed because an empty propagation mode leaves a blank at the end of
        // the line.
        EXPECT_TRUE(calls.first().trimmed().endsWith((QStringLiteral("WASModule.UpdateWASProgress: ") + QLatin1String(c.first)).trimmed()))
            << calls.first().toStdString();
        const QString end = c.noChange ? QStringLiteral("WASModule.UpdateWASProgress: complete (no change)")
                                       : QStringLiteral("WASModule.UpdateWASProgress: complete");
        // The two endings cannot be mistaken for each other: a line that closes with "(no change)"
        // does not end in "complete".
        EXPECT_TRUE(added.last().trimmed().endsWith(end)) << added.join(QLatin1Char('\n')).toStdString();
    }
    Common::SetDebug(false);
    // The satellite case has really written its cell, so "complete" stands for work done and the
    // debug log does not get in its way.
    EXPECT_EQ(cell("TX", WASModule::kSatColumn), QStringLiteral("W"));
}

// A table made anew over the one there tells each step, the fifty rows'
// refill included.
TEST_F(WASLogTest, TheDebugLogTellsHowTheTableWasMade) {
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    WASModule::CreateWASProgressTable(db);
    Common::SetDebug(false);
    QFile file(Common::ErrorLogPathname());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    qsizetype at = 0;
    for (const char* line : {"WASModule.CreateWASProgressTable", "   clear existing WAS progress table",
                             "   creating WAS progress table", "WASModule.InitializeWASProgressTable: start",
                             "WASModule.InitializeWASProgressTable: complete"}) {
        // Each search starts where the last text was found, which checks the order as well as the
        // presence. A missing text gives -1 and fails the comparison; the maximum then keeps the
        // position, so the remaining texts are still looked for.
        const qsizetype found = text.indexOf(QLatin1String(line), at);
        EXPECT_GE(found, at) << line << "\n" << text.toStdString();
        at = std::max(at, found);
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("WASProgress")).recordCount(), 50);
}

// A failed write ends the update with the step, the call, the flag and the
// state row's search in the error log, no notice, and the notices let
// through again.
TEST_F(WASLogTest, AFailedUpdateIsReportedWithItsStepAndSearch) {
    apply({{"State", "OH"}}); // the dynaset left on another state's row
    QFile::remove(Common::ErrorLogPathname());
    testsupport::AwardNoticeRecorder notices{AwardDisplays::WAS};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    // The QSO must be saved before the writes are made to fail; otherwise the log record itself
    // would be the failure and the update would not be reached.
    dao::Recordset confirmed = log({{"QSL_Rcvd", "Y"}});
    dao::Engine::instance().failWritesAfter(0);
    WASModule::UpdateWASProgress(confirmed, true, true);
    dao::Engine::instance().failWritesAfter(-1);
    confirmed.close();
    // The failed update must not leave the shared recordset in an open edit, for the next update
    // works on that same recordset. The successful apply at the end confirms that it is usable.
    EXPECT_EQ(AwardDisplays::ProgressRecordset(AwardDisplays::WAS).editMode(), dao::EditMode::None);
    EXPECT_TRUE(notices.sent.empty());
    // Exactly one call about ignoring notices was recorded, and it turned the ignoring off. This
    // must happen on the failure path too, or later notices would stay suppressed.
    EXPECT_EQ(notices.ignored, std::vector<bool>{false});
    QFile errors(Common::ErrorLogPathname());
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(errors.readAll());
    for (const char* line : {"in module WASModule.UpdateWASProgress, state = 40",
                             "   GetQSOField(theRecordset, CallField) = K1ABC", "   FlagBroken = True",
                             "   theCriteria = STATE = 'TX'"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("C"));
}

TEST_F(WASLogTest, TheQRPOptionAndTheMyQTHs) {
    Options::SetWASQRPCheck(true);
    // Power counts above 0 and up to 5 inclusive. An empty power is refused as well, so with the
    // option on a QSO needs a stated value.
    for (const char* power : {"5.1", "0", "-1", ""})
        apply({{"TX_Power", power}});
    EXPECT_TRUE(empty("TX"));
    apply({{"TX_Power", "5"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("W"));
    Options::SetWASQRPCheck(false);
    apply({{"State", "OH"}});
    EXPECT_EQ(cell("OH", 1), QStringLiteral("W"));
    // With two myQTHs only a QSO from one that counts for WAS is taken.
    MyQTHModule::AddToCache(QStringLiteral("HOME"), false, true, false, false);
    // The two entries differ only in their third argument, which is what lets HOME count for WAS.
    // An unknown or empty myQTH is treated like AWAY as soon as these are cached.
    MyQTHModule::AddToCache(QStringLiteral("AWAY"), false, false, false, false);
    for (const char* qth : {"AWAY", "ELSEWHERE", ""})
        apply({{"State", "NY"}, {"MYQTHID", qth}});
    EXPECT_TRUE(empty("NY"));
    apply({{"State", "NY"}, {"MYQTHID", "HOME"}});
    EXPECT_EQ(cell("NY", 1), QStringLiteral("W"));
}

TEST_F(WASLogTest, TheSpotCollectorHearsTheRowsLetters) {
    testsupport::AwardNoticeRecorder notices{AwardDisplays::WAS};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    // The notice carries normalized values: band and mode in capitals, and MD for "dc". Its
    // progress holds the letters for mixed, band and mode as they stand after the raise, here
    // "CCC".
    apply({{"State", "dc"}, {"Band", "20m"}, {"Mode", "rtty"}, {"QSL_Rcvd", "Y"}}, false, true);
    apply({{"State", "XX"}}, false, true);
    // Nothing rises: the unchanged letters are told (the RTTY cell through DIGITAL).
    apply({{"State", "MD"}, {"Mode", "RTTY"}, {"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}}, false, true);
    // Three updates but two notices: the QSO with the unknown state sends none.
    ASSERT_EQ(notices.sent.size(), 2u);
    for (const ProgressNotice& n : notices.sent) {
        EXPECT_EQ(n.band, QStringLiteral("20M"));
        EXPECT_EQ(n.mode, QStringLiteral("RTTY"));
        EXPECT_EQ(n.keys, QStringList{QStringLiteral("MD")});
        EXPECT_EQ(n.progress, QStringLiteral("CCC"));
    }
    // A rebuilt row's empty cells add nothing to the letters.
    setCells("OH", {{1, ""}, {7, ""}});
    // The mixed and 20 m cells were just emptied and contribute nothing. The CW cell is still the
    // blank of a new row, so the progress is one blank and not three.
    apply({{"State", "OH"}, {"Mode", "CW"}, {"Call", "N8XX"}, {"QSL_Rcvd", "I"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}},
          false, true);
    EXPECT_EQ(notices.sent.back().progress, QStringLiteral(" "));
}

// Catches the report the recompute opens for the operator.
class ReportOpened : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, so "open" must stay a slot of a class with Q_OBJECT.
    // While the object lives, file links end in its empty slot and no viewer starts during the
    // test run.
    ReportOpened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Qt keeps the pointer to the handler, so it must be unregistered before the object goes.
    ~ReportOpened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl&) {}
};

TEST_F(WASLogTest, TheFullRecomputeRefillsTheTableFromTheLog) {
    apply({{"State", "tx"}, {"QSL_Rcvd", "Y"}});
    setCells("OH", {{1, "V"}}); // given by no QSO: gone after the recompute
    log({{"State", "dc"}, {"Mode", "FT8"}}).close(); // saved but never applied
    log({{"State", "PR"}, {"Call", "KP4AA"}}).close(); // none of the 50: passed over without a word
    ReportOpened opened;
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    QFile report(CorvelModule::LastRecomputeActionsReport());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString actions = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(actions.contains(QStringLiteral("KP4AA"))) << actions.toStdString(); // the entity's own finding
    EXPECT_FALSE(actions.contains(QStringLiteral("WAS"))) << actions.toStdString();
    EXPECT_EQ(cells("TX"), letters({{1, "C"}, {7, "C"}, {19, "C"}}));
    // This QSO was only saved, so its letters prove that the recompute reads the log and not the
    // old table. FT8 gives 22 and 24, and "dc" lands in Maryland's row.
    EXPECT_EQ(cells("MD"), letters({{1, "W"}, {7, "W"}, {22, "W"}, {24, "W"}}));
    EXPECT_TRUE(empty("OH"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("WASProgress")).recordCount(), 50);
}

// --- the state rebuild ------------------------------------------------------

TEST_F(WASLogTest, AStateIsRebuiltOnlyWhenTheChangedQSOCouldHaveSetIt) {
    apply({{"QSL_Rcvd", "Y"}});
    setCells("TX", {{1, "V"}, {7, "V"}, {19, "V"}});
    const struct {
        Items before;
        bool rebuilt;
    } cases[] = {
        {{{"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}}, false}, // threshold 0
        {{}, false},                                                       // 3, under cells all V
        {{{"QSL_Rcvd", "Y"}}, false},                                      // 4 under V
        {{{"WASVerified", "S"}}, false},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "X"}, {"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}}, false},
        {{{"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}, {"DXCCID", "6"}, {"State", "TX"}}, false},
        {{{"WASVerified", "V"}}, true}, // always
    };
    // The cells are not planted again between cases, so the one case that rebuilds must stay last.
    // After it column 1 holds "C" and a later "not rebuilt" case would fail.
    for (const auto& c : cases) {
        recompute(c.before);
        EXPECT_EQ(cell("TX", 1), c.rebuilt ? QStringLiteral("C") : QStringLiteral("V"))
            << (c.before.empty() ? "(all empty)" : c.before.front().first.toStdString());
    }
    // A worked band cell under a level-3 QSO: rebuilt.
    setCells("TX", {{1, "V"}, {7, "W"}});
    // No items means the defaults, with empty card and LotW items, which give 3. The band cell's
    // "W" is 1 and so within reach, although the mixed cell's "V" is not; one such cell is enough.
    recompute({});
    EXPECT_EQ(cell("TX", 7), QStringLiteral("C"));
    // The eQSL item counts for the test only with the eQSL option.
    setCells("TX", {{1, "C"}, {7, "C"}, {19, "C"}});
    recompute({{"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("C"));
    Options::SetCounteQSLCheck(true);
    // The "W" in column 20 has no CW QSO behind it. A rebuild writes the whole row, so it must
    // vanish although the changed QSO was SSB.
    setCells("TX", {{1, "V"}, {7, "V"}, {19, "V"}, {20, "W"}});
    recompute({{"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}, {"APP_Varnoke_EQSL_QSL_RCVD", "X"}});
    // The three cells of the QSO were "V", yet an "X" in the eQSL item gets the state rebuilt once
    // the option is on. The same item without the option left them alone in the list above.
    EXPECT_EQ(cell("TX", 1), QStringLiteral("C"));
    EXPECT_EQ(cell("TX", 20), QString());
    EXPECT_FALSE(WASModule::GetRecomputeInProgress());
}

TEST_F(WASLogTest, DeletingTheOnlyLoTWConfirmedQSOLowersItsCells) {
    const Items lotw{{"APP_Varnoke_LotW_QSL_RCVD", "S"}, {"APP_Varnoke_LotWConfirmation", "S"}, {"State", "ME"}};
    apply(lotw);
    apply({{"State", "ME"}, {"Mode", "CW"}});
    EXPECT_EQ(cell("ME", 19), QStringLiteral("C"));
    // The deletion comes first because the rebuild reads the log as it stands. The CW QSO that
    // remains is merely worked, so mixed and 20 m fall from "C" to "W" and the SSB cell is
    // emptied. A per-QSO update could not lower them.
    deleteQSOs(QStringLiteral("Mode = 'SSB'"));
    recompute(lotw);
    EXPECT_EQ(cells("ME"), letters({{1, "W"}, {7, "W"}, {20, "W"}}));
}

// A lower-case state finds its row as the database compares texts; only the
// text DC is Maryland's, so "dc" finds no row and is told.
TEST_F(WASLogTest, ALowerCaseStateRepairsItsRowAndOnlyDCIsMaryland) {
    testsupport::DialogScript dialogs;
    apply({{"State", "tx"}, {"QSL_Rcvd", "Y"}});
    apply({{"State", "DC"}, {"Mode", "CW"}});
    apply({{"State", "md"}});
    setCells("TX", {{1, "V"}});
    setCells("MD", {{1, "V"}, {23, "W"}});
    recompute({{"State", "tx"}, {"WASVerified", "V"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("C"));
    EXPECT_TRUE(dialogs.calls().empty());
    recompute({{"State", "DC"}, {"WASVerified", "V"}});
    // The rebuild gathers the QSOs logged under DC and under "md" into one row: CW gives column
    // 20, SSB gives 19. The planted "V" and the "W" in column 23 are gone.
    EXPECT_EQ(cells("MD"), letters({{1, "W"}, {7, "W"}, {19, "W"}, {20, "W"}}));
    EXPECT_TRUE(dialogs.calls().empty());
    setCells("MD", {{1, "V"}});
    // The answer is queued before the call that opens the box, since the box is shown inside
    // recompute().
    dialogs.answerMsgBox(platform::vbOK);
    recompute({{"State", "dc"}, {"WASVerified", "V"}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The WAS progress table contains no entry for state dc"));
    EXPECT_EQ(cell("MD", 1), QStringLiteral("V"));
}

TEST_F(WASLogTest, AStateWithoutQSOsEndsEmpty) {
    apply({{"State", "VT"}});
    deleteQSOs(QString());
    recompute({{"State", "VT"}, {"QSL_Rcvd", "Y"}});
    EXPECT_TRUE(empty("VT"));
    EXPECT_EQ(row(QStringLiteral("VT")).value(1), QString()); // the empty text after a rebuild
}

TEST_F(WASLogTest, RecomputeRefusals) {
    apply({});
    setCells("TX", {{1, "V"}});
    Options::SetAutoProgressRecomputeCheck(false);
    // WASVerified "V" would force a rebuild under normal conditions, so the planted "V" survives
    // only because each call is refused: by the two options in turn, by a recompute already
    // running, and by an empty state. None of the four opens a box.
    recompute({{"WASVerified", "V"}});
    Options::SetAutoProgressRecomputeCheck(true);
    Options::SetRealtimeProgressDisplayCheck(2, false);
    recompute({{"WASVerified", "V"}});
    Options::SetRealtimeProgressDisplayCheck(2, true);
    WASModule::SetRecomputeInProgress(true);
    recompute({{"WASVerified", "V"}});
    WASModule::SetRecomputeInProgress(false);
    recompute({{"State", ""}, {"WASVerified", "V"}});
    EXPECT_EQ(cell("TX", 1), QStringLiteral("V"));
    // The operator's own edit of a state without a row or with a bad date: a box each.
    testsupport::DialogScript dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.answerMsgBox(platform::vbOK);
    recompute({{"State", "T'X"}, {"WASVerified", "V"}});
    recompute({{"State", "pr"}, {"WASVerified", "V"}});
    // The state is good this time, and the date alone stops the rebuild. The row keeps its "V", so
    // a refusal must come before the cells are cleared.
    recompute({{"QSO_Begin", "not a date"}, {"WASVerified", "V"}});
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The WAS progress table contains no entry for state T'X"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("The WAS progress table contains no entry for state pr"));
    EXPECT_TRUE(dialogs.calls()[2].text.contains(QStringLiteral("Invalid date not a date")));
    EXPECT_EQ(cell("TX", 1), QStringLiteral("V"));
}

TEST_F(WASLogTest, ARebuildGivesBackTheCommandLockItFound) {
    apply({});
    // The lock may already belong to a longer command that called the rebuild. It must then still
    // be set afterwards, or that command would lose its protection halfway.
    session.lock().SetCommandInProgress(true);
    recompute({{"WASVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    recompute({{"State", "XX"}, {"WASVerified", "V"}}); // inside a run: the error log, no box
    EXPECT_TRUE(session.lock().commandInProgress());
    session.lock().SetCommandInProgress(false);
    dao::Engine::instance().failWritesAfter(0);
    recompute({{"WASVerified", "V"}}); // fails on its first write (reported)
    dao::Engine::instance().failWritesAfter(-1);
    // Here the lock was free before the call, so it must be free again even though the rebuild
    // failed. The same holds for both recompute flags and the mouse pointer; a flag left set would
    // make later rebuilds refuse.
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_FALSE(WASModule::GetRecomputeInProgress());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

// --- the card advice ---------------------------------------------------------

TEST_F(WASLogTest, TheCardAdviceNamesTheWASCreditsAVerifiedCardWouldAdd) {
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    // Fills the item boxes as if the QSO were on screen, then asks for the advice. Boxes without
    // an item are emptied, so nothing is carried over from the previous call.
    const auto advice = [&](const Items& items) {
        const auto all = qso(items);
        for (int item = 0; item < Item::Count; ++item) {
            const auto it = all.find(CorvelModule::QSOFieldName(item));
            boxes.Fieldbox()[item].setText(it == all.end() ? QString() : it->second);
        }
        return WASModule::WASVerificationNeeded();
    };
    apply({{"State", "MD"}});
    Options::SetWASCheck(true);
    Options::SetWASBandCheck(7, true);
    Options::SetWASBandCheck(16, true);
    Options::SetWASModeCheck(19, true);
    Options::SetWASModeCheck(24, true);
    // Maryland's cells are worked but not verified, so each sought award names a credit: the state
    // alone, then with the band, then with the mode.
    EXPECT_EQ(advice({{"State", "MD"}}), QStringLiteral("MD, MD-20M, MD-SSB"));
    EXPECT_EQ(advice({{"State", "dc"}}), QStringLiteral("MD, MD-20M, MD-SSB"));
    // Satellite takes the place of the band, as in the table, so 20M is not named although it is
    // sought.
    EXPECT_EQ(advice({{"State", "MD"}, {"PROP_MODE", "SAT"}, {"Mode", "FT8"}}), QStringLiteral("MD, MD-Sat, MD-FT8"));
    // On 4M the advice stops at the mixed credit; even the sought SSB is left out. An unplaced
    // mode, as in the next check, drops only its own part and keeps the band.
    EXPECT_EQ(advice({{"State", "MD"}, {"Band", "4M"}}), QStringLiteral("MD"));
    EXPECT_EQ(advice({{"State", "MD"}, {"Mode", "USB"}}), QStringLiteral("MD, MD-20M"));
    EXPECT_EQ(advice({{"State", "HI"}, {"DXCCID", "110"}, {"QSO_Begin", "1959-08-20"}}), QString());
    EXPECT_EQ(advice({{"State", "MD"}, {"DXCCID", "1"}}), QString());
    // The entity's number rounded; the callsign itself is not judged.
    EXPECT_EQ(advice({{"State", "MD"}, {"DXCCID", "290.6"}}), QStringLiteral("MD, MD-20M, MD-SSB"));
    Options::SetFlagCallsignCheck(true);
    EXPECT_EQ(advice({{QStringLiteral("State"), QStringLiteral("MD")},
                      {QStringLiteral("Call"), QStringLiteral("W") + QChar(0x00D8) + QStringLiteral("ABC")}}),
              QStringLiteral("MD, MD-20M, MD-SSB"));
    Options::SetFlagCallsignCheck(false);
    setCells("MD", {{1, "V"}, {7, "V"}, {19, "V"}});
    // With mixed, band and mode verified a card would add nothing, so the advice is empty.
    EXPECT_EQ(advice({{"State", "MD"}}), QString());
    Options::SetWASQRPCheck(true);
    setCells("MD", {{1, "C"}});
    EXPECT_EQ(advice({{"State", "MD"}, {"TX_Power", ""}}), QString());
    // Only the mixed cell was set back to "C", so it is the one credit left. The empty power in
    // the check before is refused under the QRP option.
    EXPECT_EQ(advice({{"State", "MD"}, {"TX_Power", "5"}}), QStringLiteral("MD"));
    // The desk in the whole advice.
    advice({{"State", "MD"}, {"TX_Power", "5"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}}); // no DXCC desk
    EXPECT_TRUE(CorvelModule::VerificationNeeded().contains(QStringLiteral("the ARRL WAS desk (MD)")))
        << CorvelModule::VerificationNeeded().toStdString();
}

// --- one table whichever way it was built -----------------------------------

TEST_F(WASLogTest, SavedOneByOneRecomputedInFullAndRebuiltByStateAllAgree) {
    // The fixed seed gives the same log on each run, so a failure can be repeated. Repeated
    // entries in the lists below are weights: "291" stands there three times in six, so about half
    // the QSOs get it.
    std::mt19937 random(44);
    auto pick = [&](std::initializer_list<const char*> list) {
        return QString::fromLatin1(list.begin()[random() % list.size()]);
    };
    std::vector<Items> qsos;
    // State must stay the first item, because the deletion step reads it with front(). "DC" is in
    // the list but "dc" is not: the rebuild finds no row for the lower-case form and would open a
    // box that the step does not answer.
    for (int i = 0; i < 3000; ++i)
        qsos.push_back({{QStringLiteral("State"), pick({"TX", "tx", "MD", "DC", "md", "AK", "HI", "OH", "VT", "XX", "ME", "CA"})},
                        {QStringLiteral("DXCCID"), pick({"291", "291", "291", "6", "110", "1"})},
                        {QStringLiteral("Band"), pick({"160M", "80M", "40M", "20M", "10M", "6M", "2M", "70CM", "60M", "4M"})},
                        {QStringLiteral("Mode"), pick({"SSB", "CW", "RTTY", "FT8", "FT4", "PSK31", "SSTV", "USB"})},
                        {QStringLiteral("QSO_Begin"), QStringLiteral("%1-03-04 05:06").arg(1950 + random() % 75)},
                        {QStringLiteral("QSL_Rcvd"), pick({"", "Y", "R", "N", "X", "E"})},
                        {QStringLiteral("QSL_Sent"), pick({"", "Y"})},
                        {QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), pick({"", "", "Y", "S", "X"})},
                        {QStringLiteral("APP_Varnoke_LotWConfirmation"), pick({"", "S", "SM"})},
                        {QStringLiteral("WASVerified"), pick({"", "", "", "V", "S", "I"})},
                        {QStringLiteral("PROP_MODE"), pick({"", "", "", "", "SAT", "EME"})}});
    // The cells are trimmed by cells(), so a new row's blanks and a rebuilt row's empty texts
    // compare as equal. Without that the three ways could not match.
    auto table = [&] {
        QStringList rows;
        for (int i = 1; i <= 50; ++i) {
            const QString code = CorvelModule::StateAbbreviation(i);
            rows << code + QLatin1Char('=') + cells(code.toLatin1().constData());
        }
        return rows;
    };
    auto fullRecompute = [&] {
        // The shared recordset must be let go before its table is made anew, and a fresh one
        // registered before the first update writes to it.
        AwardDisplays::ResetAwardDisplayState();
        WASModule::CreateWASProgressTable(db);
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAS, db.openRecordset(QStringLiteral("WASProgress")));
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext())
            WASModule::UpdateWASProgress(all, false, false);
        all.close();
        return table();
    };
    for (const Items& q : qsos)
        apply(q);
    const QStringList saved = table();
    // Guards against an empty comparison. The rows start with the state code, and five codes
    // contain a "C" themselves (CA, CO, CT, NC, SC), so more than five matches means that at least
    // one other state has a confirmed cell.
    EXPECT_GT(saved.filter(QStringLiteral("C")).size(), 5);
    EXPECT_EQ(fullRecompute(), saved);
    for (int i = 1; i <= 50; ++i)
        WASModule::RebuildWASState(CorvelModule::StateAbbreviation(i));
    EXPECT_EQ(table(), saved);
    // A tenth deleted, each state rebuilt from the QSO's items before it went,
    // then the full recompute agrees; logged again, the table is as saved.
    for (size_t i = 0; i < qsos.size(); i += 10) {
        dao::Recordset victim = db.openRecordset(QStringLiteral("QSOs"));
        // Every earlier victim stood before this one, so the position shifts down by their number.
        // For i = 20 the QSOs 0 and 10 are gone, and the record is now at 18.
        victim.setAbsolutePosition(static_cast<int>(i - i / 10));
        victim.deleteRow();
        victim.close();
        Options::SetAutoProgressRecomputeCheck(true);
        testsupport::DialogScript dialogs; // XX has no row: its box is answered
        if (qsos[i].front().second == QLatin1String("XX"))
            dialogs.answerMsgBox(platform::vbOK);
        recompute(qsos[i]);
    }
    const QStringList afterDeletes = table();
    // The rebuilds after the deletions were conditional, so this also proves that the threshold
    // test skipped no state whose letters had to fall.
    EXPECT_EQ(fullRecompute(), afterDeletes);
    // The deleted QSOs return at the end of the log, in another order than before. The table still
    // equals the first one, because the highest level wins whatever the order.
    for (size_t i = 0; i < qsos.size(); i += 10)
        apply(qsos[i]);
    EXPECT_EQ(table(), saved);
}

} // namespace

#include "WASProgressUpdateTest.moc"
