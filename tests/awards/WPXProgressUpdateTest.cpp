// The WPX engine: its status letters and confirmation levels, the per-QSO
// raise that adds a prefix's row, the rebuild of one prefix (which drops a
// row no QSO is left for), the panel's filter and a submission's filter.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/forms/DataGrid.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "common/Settings.h"
#include "platform/dao/WriteBatch.h"
#include "reference/ModeTable.h"
#include "support/DialogScript.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;
// The expected rows below list 18 cells by column number: 0 the prefix, 1 Mixed, 2 NOBAND, 3 to 13
// the bands from 160m to 6m, 14 NOMODE, then 15 SSB, 16 CW and 17 digital.
constexpr int kColumns = WPXProgressTableDefinitions::kColumnCount;
constexpr int kMixed = WPXProgressTableDefinitions::MixedColumn;

// Reading and writing are not exact inverses. Q and X read as 1, which is written back as W, and S
// is written for 4 but reads as 3, the same as C. Lower-case letters read as 0, and a value past 5
// gives an empty text, not the blank that stands for 0.
TEST(WPXStatusLetters, ReadAndWrittenOnTheirScales) {
    const std::pair<const char*, int> reads[] = {{"", 0},  {" ", 0}, {"W", 1}, {"Q", 1}, {"X", 1}, {"R", 2},
                                                 {"C", 3}, {"S", 3}, {"V", 5}, {"v", 0}, {"c", 0}, {"F", 0}};
    for (const auto& [letter, value] : reads)
        EXPECT_EQ(WPXModule::WPXStatusValue(QString::fromLatin1(letter)), value) << letter;
    const std::pair<int, const char*> writes[] = {{0, " "}, {1, "W"}, {2, "R"}, {3, "C"}, {4, "S"}, {5, "V"}, {6, ""}};
    for (const auto& [value, letter] : writes)
        EXPECT_EQ(WPXModule::WPXStatusCharacter(static_cast<qint16>(value)), QString::fromLatin1(letter)) << value;
    EXPECT_EQ(WPXModule::WPXStatusName(0), QStringLiteral("Unworked"));
    EXPECT_EQ(WPXModule::WPXStatusName(4), QStringLiteral("Submitted"));
    EXPECT_EQ(WPXModule::WPXStatusName(5), QStringLiteral("Verified"));
}

TEST(WPXReportFilter, TheSubmissionSelectorNarrowsToItsBandModeOrContinent) {
    const std::pair<const char*, const char*> cases[] = {
        {"mixed", ""},       {"MIXED", ""},        {"20m", "(BAND = '20M')"}, {"60M", "(BAND = '60M')"},
        {"2M", ""},          {"CW", "(MODE = 'CW')"}, {"ssb", "(MODE = 'SSB')"}, {"eu", "(CONT = 'EU')"},
        {"AN", ""},          {"", ""}};
    // Selectors match in either case. An unsupported one such as 2M or AN gives the same empty
    // filter as Mixed, so the result alone does not tell a caller that the selector was not
    // recognised.
    for (const auto& [selector, filter] : cases)
        EXPECT_EQ(WPXModule::BuildWPXReportFilter(QString::fromLatin1(selector)), QString::fromLatin1(filter)) << selector;
    // Digital: the modes flagged WPX digital, each quoted, in their own
    // parentheses; none flagged gives an empty list.
    CorvelModule::ResetModeTableState();
    CorvelModule::OpenModeLists();
    CorvelModule::CloseModeLists();
    EXPECT_EQ(WPXModule::BuildWPXReportFilter(QStringLiteral("Digital")), QStringLiteral("(MODE in ())"));
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::ResetModeTableState();
    CorvelModule::OpenModeLists();
    // The flag is compared without regard to case: PSK31 and JT65 are both listed, in the order
    // they were added, while FT8 carries only another award's flag and stays out.
    CorvelModule::InitializeMode(QStringLiteral("PSK31"), false, QStringLiteral("WPX_DIGITAL"));
    CorvelModule::InitializeMode(QStringLiteral("FT8"), false, QStringLiteral("DXCC_DIGI"));
    CorvelModule::InitializeMode(QStringLiteral("JT65"), false, QStringLiteral("WPX_Digital"));
    CorvelModule::CloseModeLists();
    EXPECT_EQ(WPXModule::BuildWPXReportFilter(QStringLiteral("DIGITAL")), QStringLiteral("(MODE in ('PSK31','JT65'))"));
    // The mode table is shared state, so it is emptied again for the tests that follow.
    CorvelModule::ResetModeTableState();
}

// A QSOs table and WPXProgress in a small log, WPX tracked.
class WPXLogTest : public ::testing::Test {
protected:
    // The error log's path is saved first because some tests redirect it into their own folder.
    // Modes are loaded before any QSO is applied, since FT8 and the like find their column through
    // the mode table. The displays then get a recordset on the new WPXProgress table.
    void SetUp() override {
        errorLog = Common::ErrorLogPathname();
        Options::resetNeutralStore();
        Options::SetRealtimeProgressDisplayCheck(3, true);
        Options::SetAutoProgressRecomputeCheck(true);
        WPXModule::Initialize();
        testsupport::loadGeneratedModes();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/wpx.mdb"), {{"291", "K"}});
        WPXModule::CreateWPXProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WPXProgress"));
        progress.setSort(QStringLiteral("PREFIX"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::WPX, progress);
    }
    void TearDown() override {
        // A test's own error log goes with its folder: the earlier one comes back.
        Common::SetDebug(false);
        Common::Initialize(errorLog);
        // Ends write failures a test may have switched on; together with the recompute flag below,
        // this keeps a test that stopped halfway from affecting the next one.
        dao::Engine::instance().failWritesAfter(-1);
        CorvelModule::SetRecomputeInProgress(false);
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        CorvelModule::ResetModeTableState();
        Options::resetNeutralStore();
    }
    // Logs a QSO: 20 m SSB with W1ABC, prefix W1, in 2020, with the items
    // given in place of those; the recordset stays on it.
    dao::Recordset log(const Items& items) {
        // A map keeps one value per item, so a given item replaces the default, and of two with
        // the same name the last one counts.
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("W1ABC")},
                                       {QStringLiteral("Band"), QStringLiteral("20M")},
                                       {QStringLiteral("Mode"), QStringLiteral("SSB")},
                                       {QStringLiteral("PFX"), QStringLiteral("W1")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // An item given as empty text is left out, so its field is not set at all, unlike one
        // holding a blank.
        for (const auto& [name, value] : all)
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        // After an update the new record is not the current one; the bookmark moves there, so the
        // update under test reads this QSO.
        rs.setBookmark(rs.lastModified());
        return rs;
    }
    // Logs a QSO and runs the per-QSO update on it, as the program does after logging. BROKEN is
    // read back from the same record afterwards, so the member shows the flag of the latest call
    // only.
    void apply(const Items& items, bool flagBroken = false) {
        dao::Recordset rs = log(items);
        WPXModule::UpdateWPXProgress(rs, flagBroken, false);
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        rs.close();
    }
    // The row of a prefix, "" for each cell; empty without a row.
    QStringList row(const QString& prefix) {
        // CriteriaEquals builds the search, so a prefix with an apostrophe can be looked up as
        // well.
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"), CorvelModule::CriteriaEquals(QStringLiteral("PREFIX"), prefix));
        QStringList cells;
        if (!rs.isEmpty())
            for (int c = 0; c < kColumns; ++c)
                cells << (rs.value(c).isNull() ? QString() : rs.value(c).toString());
        rs.close();
        return cells;
    }
    // Gives empty text both for an emptied cell and for a prefix without a row; tests that must
    // tell these apart check rows() or row() too.
    QString cell(const QString& prefix, int column) { return row(prefix).value(column); }
    int rows() {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"));
        const int n = rs.recordCount();
        rs.close();
        return n;
    }
    // Runs the rebuild for a changed or deleted QSO, given the values it had before the change. It
    // leaves the QSOs table alone: a test deletes QSOs first, then passes their old values. Items
    // not named fall back to the 20 m SSB QSO of W1 that log() writes.
    void recompute(const Items& before) {
        std::map<QString, QString> o{{QStringLiteral("PFX"), QStringLiteral("W1")},
                                     {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")},
                                     {QStringLiteral("Band"), QStringLiteral("20M")},
                                     {QStringLiteral("Mode"), QStringLiteral("SSB")}};
        for (const auto& [name, value] : before)
            o[name] = value;
        // Looking up a missing name in the map yields empty text, so QSL items not given count as
        // unset.
        auto v = [&](const char* name) { return o[QString::fromLatin1(name)]; };
        WPXModule::RecomputeWPXPrefixProgress(v("PFX"), v("QSO_Begin"), v("QSL_Rcvd"), v("APP_Varnoke_EQSL_QSL_RCVD"),
                                              v("APP_Varnoke_LotW_QSL_RCVD"), v("Band"), v("Mode"), v("WPXVerified"));
    }
    // Removes QSOs only; the progress row keeps its old letters until recompute() is called.
    void deleteQSOs(const QString& filter) { db.deleteWhere(QStringLiteral("QSOs"), filter); }

    // Each scoped link is declared after the object it refers to, so it is undone first when the
    // fixture is destroyed.
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    testsupport::TempDir dir;
    dao::Database db;
    QString broken;
    QString errorLog;
};

TEST_F(WPXLogTest, ConfirmationLevelOfAQSO) {
    const std::pair<Items, int> cases[] = {
        {{{"WPXVerified", "V"}}, 5},
        {{{"WPXVerified", "S"}}, 3},
        {{{"WPXVerified", "I"}, {"QSL_Rcvd", "Y"}}, 0},
        {{{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "i"}, {"APP_Varnoke_EQSL_QSL_RCVD", "X"}}, 0},
        {{{"QSL_Rcvd", "I"}}, 1},
        {{{"QSL_Rcvd", "E"}}, 3},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, 2},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "N"}}, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "s"}}, 3},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"Mode", "RTTY"}}, 3},
        // eQSL counts only for an AG member, whatever the eQSL option says.
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, 1},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "y"}, {"APP_Varnoke_EQSL_MEMBER", "a"}}, 3},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "V"}, {"APP_Varnoke_EQSL_MEMBER", "G"}}, 1},
    };
    for (const auto& [items, expected] : cases) {
        dao::Recordset rs = log(items);
        EXPECT_EQ(WPXModule::WPXConfirmationStatus(rs), expected)
            << items.front().first.toStdString() << "=" << items.front().second.toStdString();
        rs.close();
    }
}

TEST_F(WPXLogTest, ModesArePlacedByNameThenByTheModeTablesFlags) {
    // USB, LSB and AM share the SSB column. An empty or unknown mode lands in NOMODE, column 14,
    // and the word Mixed gives column 1.
    const std::pair<const char*, int> cases[] = {{"SSB", 15}, {"USB", 15},  {"lsb", 15}, {"AM", 15},     {"CW", 16},
                                                 {"RTTY", 17}, {"FT8", 17}, {"ft4", 17}, {"PSK63", 17}, {"", 14},
                                                 {"NOTAMODE", 14}, {"Mixed", 1}};
    for (const auto& [mode, column] : cases)
        EXPECT_EQ(WPXModule::WPXModeColumn(QString::fromLatin1(mode)), column) << mode;
    // FT8 is digital for WAS as well.
    EXPECT_EQ(WASProgressTableDefinitions::WASModeIndex(QStringLiteral("FT8")), 24);
    EXPECT_TRUE(CorvelModule::ModeTable()[CorvelModule::FindModeTableEntry(QStringLiteral("FT8"))].WASDigital);
    apply({{"Mode", "USB"}});
    apply({{"Mode", "ft8"}, {"Band", "60m"}});
    // The unknown mode keeps this QSO from counting at all: the row below has no letter at 40M,
    // column 6. The other two set Mixed, 60M and 20M, SSB and digital.
    apply({{"Mode", "NOTAMODE"}, {"Band", "40M"}});
    EXPECT_EQ(row(QStringLiteral("W1")),
              (QStringList{"W1", "W", " ", " ", " ", "W", " ", " ", "W", " ", " ", " ", " ", " ", " ", "W", " ", "W"}));
}

TEST_F(WPXLogTest, TheFirstCountedQSOOfAPrefixAddsItsRow) {
    EXPECT_EQ(rows(), 0);
    {
        // A row's key holds a prefix of up to 8 characters.
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"));
        // The key's width sets the longest prefix that can be stored; another test below tries one
        // character more.
        EXPECT_EQ(rs.field(0).name, QStringLiteral("PREFIX"));
        EXPECT_EQ(rs.field(0).size, 8);
        rs.close();
    }
    // A received card is level 3, written as C in the three cells this QSO belongs to: Mixed, 20M
    // (column 8) and SSB (column 15).
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(row(QStringLiteral("W1")),
              (QStringList{"W1", "C", " ", " ", " ", " ", " ", " ", "C", " ", " ", " ", " ", " ", " ", "C", " ", " "}));
    apply({{"Mode", "CW"}}); // found, not added again
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(QStringLiteral("W1"), 16), QStringLiteral("W"));
    // A QSO only raises cells: the unconfirmed CW contact leaves Mixed at C.
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("C"));
    // Spaces around the prefix are trimmed before the row is looked up, and a maritime mobile call
    // counts here.
    apply({{"PFX", " VE3 "}, {"Call", "VE3XYZ/MM"}, {"Band", "6m"}});
    EXPECT_EQ(cell(QStringLiteral("VE3"), 13), QStringLiteral("W"));
    apply({{"PFX", "ABCDEFGH"}});
    EXPECT_EQ(cell(QStringLiteral("ABCDEFGH"), kMixed), QStringLiteral("W"));
    // QSOs that do not count add no row.
    const Items refused[] = {{{"PFX", "K2"}, {"PFX", " "}}, {{"PFX", "K2"}, {"Band", "2M"}},
                             {{"PFX", "K2"}, {"Mode", "NOTAMODE"}}, {{"PFX", "K2"}, {"Call", "!K2ABC"}},
                             {{"PFX", "K2"}, {"QSO_Begin", "1899-12-31 23:00"}}};
    for (const Items& items : refused)
        apply(items);
    EXPECT_EQ(rows(), 3);
    // These refusals ran without FlagBroken, so the last QSO was not marked; the next call asks
    // for marking and its missing callsign sets BROKEN.
    EXPECT_NE(broken, QStringLiteral("Y"));
    apply({{"Call", ""}, {"PFX", "K2"}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    EXPECT_EQ(rows(), 3);
    // A counted QSO that raises nothing still adds its prefix's row, blank.
    apply({{"PFX", "K2"}, {"WPXVerified", "I"}});
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(row(QStringLiteral("K2")), (QStringList{"K2", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ",
                                                      " ", " ", " ", " ", " "}));
}

// A prefix longer than a row's key cannot be written: the update fails with
// its step, the call, the flag and the search in the error log, and adds no
// row. The debug log tells how each update ended.
TEST_F(WPXLogTest, APrefixTooLongForItsRowFailsTheUpdateAndEachUpdateTellsItsEnd) {
    // A log whose PFX item is wider than a WPX row's key.
    testsupport::closeProgressLog();
    db = dao::Engine::instance().createDatabase(dir.path() + QStringLiteral("/wide.mdb"));
    dao::TableDef qsos = db.createTableDef(QStringLiteral("QSOs"));
    for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i) {
        // A copy of the definition is widened, so the shared table definitions keep their size for
        // other tests.
        CorvelModule::FieldDefinition f = CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)];
        if (f.FieldName == QLatin1String("PFX"))
            f.FieldSize = 16;
        qsos.appendField(CorvelModule::MakeField(f));
    }
    // The fields are added before the table is appended to the database, which creates it with all
    // of them.
    db.appendTableDef(qsos);
    testsupport::addProgressTable(db, std::vector<testsupport::Entity>{{"291", "K"}});
    WPXModule::CreateWPXProgressTable(db);
    // The displays must point at the new log's table, as the recordset from SetUp belonged to the
    // log just closed.
    AwardDisplays::SetProgressRecordset(AwardDisplays::WPX, db.openRecordset(QStringLiteral("WPXProgress")));
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    const auto logText = [] {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    Common::SetDebug(true);
    // A null ending marks the case that must fail. W1234567X has nine characters, one more than
    // the key holds, but fits the widened PFX item, so the QSO is logged and only the progress row
    // cannot be written.
    const struct {
        Items items;
        const char* ending;
    } cases[] = {{{{"PFX", "W1234567X"}, {"Call", "W1234567X"}}, nullptr},
                 {{{"PFX", "  "}}, "WPXModule.UpdateWPXProgress: complete (no change)"},
                 {{{"Band", "2M"}}, "WPXModule.UpdateWPXProgress: complete (no change)"},
                 {{}, "WPXModule.UpdateWPXProgress: complete"}};
    for (const auto& c : cases) {
        const QString before = logText();
        apply(c.items, true);
        // The log file grows from case to case; cutting off what was there before leaves just this
        // update's lines.
        const QString added = logText().mid(before.size());
        if (!c.ending) {
            EXPECT_TRUE(added.contains(QStringLiteral("WPXModule.UpdateWPXProgress, state = 11"))) << added.toStdString();
            EXPECT_TRUE(added.contains(QStringLiteral("   GetQSOField(theRecordset, CallField) = W1234567X")));
            EXPECT_TRUE(added.contains(QStringLiteral("   FlagBroken = True")));
            EXPECT_TRUE(added.contains(QStringLiteral("   theCriteria = PREFIX = 'W1234567X'")));
            EXPECT_FALSE(added.contains(QStringLiteral("UpdateWPXProgress: complete"))) << added.toStdString();
            // The failed update must not leave a half-written row behind.
            EXPECT_EQ(rows(), 0);
            continue;
        }
        const QStringList lines = added.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // Matching the end of the last line tells a plain "complete" from "complete (no change)".
        EXPECT_TRUE(lines.last().trimmed().endsWith(QLatin1String(c.ending))) << added.toStdString();
    }
    Common::SetDebug(false);
    // Of the four cases only the last one, the default W1 QSO, adds a row.
    EXPECT_EQ(rows(), 1);
}

// A table made anew over the one there tells each step, its empty refill
// included, and holds no row.
TEST_F(WPXLogTest, TheDebugLogTellsHowTheTableWasMade) {
    // Gives the table a row, so that making it anew has something to clear.
    apply({});
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    // Starts from an empty log, so that the lines found below come from the table's creation
    // alone.
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    WPXModule::CreateWPXProgressTable(db);
    Common::SetDebug(false);
    QFile file(Common::ErrorLogPathname());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Each search starts where the previous line was found, which checks the order as well as the
    // presence. A missing line gives -1 and fails, while max() keeps the place so that the
    // remaining lines are still checked.
    qsizetype at = 0;
    for (const char* line : {"WPXModule.CreateWPXProgressTable", "   clear existing WPX progress table",
                             "   creating WPX progress table", "WPXModule.InitializeWPXProgressTable: start",
                             "WPXModule.InitializeWPXProgressTable: complete"}) {
        const qsizetype found = text.indexOf(QLatin1String(line), at);
        EXPECT_GE(found, at) << line << "\n" << text.toStdString();
        at = std::max(at, found);
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(WPXLogTest, APrefixIsRebuiltOnlyWhenTheChangedQSOCouldHaveSetIt) {
    apply({{"QSL_Rcvd", "Y"}});
    // Plants a letter in Mixed that no logged QSO supports. If V survives a recompute, the row was
    // left alone; if it turns to C, the row was rebuilt from the one confirmed QSO. It edits the
    // first record, which is enough while the table has a single row.
    const auto setMixed = [this](const char* letter) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"));
        rs.edit();
        rs.setValue(kMixed, QString::fromLatin1(letter));
        rs.update();
        rs.close();
    };
    setMixed("V");
    // With all three set to N the old QSO could not have confirmed anything: the threshold is 0
    // and the row is kept.
    recompute({{"QSL_Rcvd", "N"}, {"APP_Varnoke_EQSL_QSL_RCVD", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}});
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("V"));
    recompute({}); // level 3 under confirmed cells
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("V"));
    recompute({{"WPXVerified", "V"}});
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("C"));
    // A LoTW or eQSL "S" confirmed the cell: its loss rebuilds a confirmed row.
    setMixed("V");
    recompute({{"APP_Varnoke_LotW_QSL_RCVD", "S"}});
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("C"));
    setMixed("V");
    recompute({{"APP_Varnoke_EQSL_QSL_RCVD", "S"}});
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("C"));
    // USB reads the NOMODE cell, which nothing raises: always rebuilt.
    setMixed("V");
    recompute({{"Mode", "USB"}});
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("C"));
    // The threshold is compared with the levels in the QSO's cells. Unset items give 3, which does
    // not reach cells already at C (3); a received card gives 4, which does. 100 lies above the
    // highest level, 5, so it reaches any row, and 0 reaches none.
    EXPECT_EQ(WPXModule::RebuildThreshold("", "", "", ""), 3);
    EXPECT_EQ(WPXModule::RebuildThreshold("Y", "N", "N", ""), 4);
    EXPECT_EQ(WPXModule::RebuildThreshold("N", "N", "N", "S"), 4);
    EXPECT_EQ(WPXModule::RebuildThreshold("N", "N", "X", ""), 100);
    EXPECT_EQ(WPXModule::RebuildThreshold("N", "N", "N", ""), 0);
    EXPECT_FALSE(WPXModule::GetRecomputeInProgress());
}

TEST_F(WPXLogTest, ARowStaysEmptiedOnceNoQSOIsLeftForItsPrefix) {
    apply({{"PFX", "ZX1"}, {"QSL_Rcvd", "Y"}});
    apply({{"PFX", "ZX1"}, {"Band", "40M"}});
    apply({{"PFX", "W1"}});
    deleteQSOs(QStringLiteral("Band = '40M'"));
    // The deleted QSO's 40M cell held W, level 1, below the threshold of 3 for unset items, so the
    // row is rebuilt. The rebuild empties the cells and raises them again from the QSOs left, here
    // the confirmed 20 m one.
    recompute({{"PFX", "ZX1"}, {"Band", "40M"}});
    EXPECT_EQ(cell(QStringLiteral("ZX1"), 6), QString()); // emptied, not blank
    EXPECT_EQ(cell(QStringLiteral("ZX1"), 8), QStringLiteral("C"));
    deleteQSOs(QStringLiteral("PFX = 'ZX1'"));
    // With no QSO left nothing is raised again, so the row remains with its prefix and 17 empty
    // cells. It still counts in rows(), beside W1.
    recompute({{"PFX", "ZX1"}, {"QSL_Rcvd", "Y"}});
    EXPECT_EQ(row(QStringLiteral("ZX1")), (QStringList{"ZX1", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                                       "", "", ""}));
    EXPECT_EQ(rows(), 2);
    // A prefix without a row: nothing to repair, nothing said.
    testsupport::DialogScript dialogs;
    // Without a row the rebuild ends before the date matters, so even one that does not convert
    // brings no message.
    recompute({{"PFX", "ZX2"}, {"QSO_Begin", "not a date"}, {"WPXVerified", "V"}});
    EXPECT_TRUE(dialogs.calls().empty());
    // The operator's own edit with a date that does not convert: the box.
    dialogs.answerMsgBox(platform::vbOK);
    recompute({{"QSO_Begin", "not a date"}, {"WPXVerified", "V"}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls().front().text.contains(QStringLiteral("Invalid date not a date")));
}

TEST_F(WPXLogTest, APrefixWithAnApostropheAndOneInAnotherCaseSelectTheirOwnQSOs) {
    apply({{"PFX", "O'1"}, {"QSL_Rcvd", "Y"}});
    apply({{"PFX", "O'1"}, {"Mode", "CW"}});
    apply({{"PFX", "O1"}, {"Mode", "RTTY"}});
    apply({{"PFX", "w2"}, {"Band", "40M"}});
    apply({{"PFX", "W2"}, {"Band", "15M"}});
    // O'1 and O1 are separate prefixes, while w2 and W2 share a row, so five QSOs make three rows.
    EXPECT_EQ(rows(), 3);
    recompute({{"PFX", "O'1"}, {"WPXVerified", "V"}});
    EXPECT_EQ(cell(QStringLiteral("O'1"), 15), QStringLiteral("C"));
    EXPECT_EQ(cell(QStringLiteral("O'1"), 16), QStringLiteral("W"));
    EXPECT_EQ(cell(QStringLiteral("O'1"), 17), QString()); // O1's RTTY is not O'1's
    // The rebuild is asked for W2 but must collect the QSOs of both spellings: 40M comes from w2
    // and 15M from W2. The row keeps the spelling that created it.
    recompute({{"PFX", "W2"}, {"WPXVerified", "V"}});
    EXPECT_EQ(cell(QStringLiteral("w2"), 6), QStringLiteral("W"));
    EXPECT_EQ(cell(QStringLiteral("w2"), 10), QStringLiteral("W"));
}

TEST_F(WPXLogTest, ARebuildKeepsTheCallersCommandLockAndFailsCleanly) {
    apply({});
    // Stands for a command of the caller that is already running. The rebuild must leave this lock
    // set when it finishes, and release only a lock it took itself.
    session.lock().SetCommandInProgress(true);
    recompute({{"WPXVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    // With 0 the very next write fails, and -1 switches failing off again.
    dao::Engine::instance().failWritesAfter(0);
    recompute({{"WPXVerified", "V"}}); // the rebuild fails on its first write (reported)
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(session.lock().commandInProgress());
    // After the failure both recompute flags and the mouse pointer must be back to normal, or
    // later updates would find a rebuild apparently still running.
    EXPECT_FALSE(WPXModule::GetRecomputeInProgress());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    session.lock().SetCommandInProgress(false);
    // Now no command is running, so the lock must be free again afterwards. This rebuild also
    // succeeds after the failed one and gives W, as the only QSO has no confirmation.
    recompute({{"WPXVerified", "V"}});
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(cell(QStringLiteral("W1"), kMixed), QStringLiteral("W"));
}

// Per-QSO updates, a full pass and per-prefix rebuilds give the same table.
TEST_F(WPXLogTest, UpdatesAndRebuildsAgreeOnAThreeThousandQSOLog) {
    // A fixed seed gives the same number sequence on each run, so a failure can be repeated.
    std::mt19937 random(44);
    const char* bands[] = {"160M", "80M", "60M", "40M", "20M", "15M", "10M", "6M", "2M"};
    const char* modes[] = {"SSB", "USB", "CW", "FT8", "RTTY", "FM", "NOTAMODE"};
    const char* cards[] = {"", "Y", "R", "N", "I", "E"};
    const char* electronic[] = {"", "Y", "S", "N", "I"};
    // Three empty entries out of six leave about half the QSOs without a WPXVerified letter;
    // otherwise it would mostly hide the card, LoTW and eQSL items.
    const char* verified[] = {"", "", "", "S", "V", "I"};
    const auto pick = [&random](const auto& list) { return QString::fromLatin1(list[random() % std::size(list)]); };
    std::vector<Items> logged;
    QStringList prefixes;
    for (int i = 0; i < 3000; ++i) {
        // About one prefix in three starts with a small k, which mixes spellings within a row. The
        // numbers 0 to 149 allow at most 150 rows, so 3000 QSOs give many of them several QSOs
        // each.
        const QString prefix = (random() % 3 ? QStringLiteral("K") : QStringLiteral("k")) + QString::number(random() % 150);
        // Kept in upper case, so that each prefix is rebuilt once whatever spellings were logged.
        prefixes << prefix.toUpper();
        logged.push_back({{"PFX", prefix},
                          {"Call", prefix + QStringLiteral("ABC")},
                          {"Band", pick(bands)},
                          {"Mode", pick(modes)},
                          {"QSL_Rcvd", pick(cards)},
                          {"QSL_Sent", pick(cards)},
                          {"APP_Varnoke_LotW_QSL_RCVD", pick(electronic)},
                          {"APP_Varnoke_EQSL_QSL_RCVD", pick(electronic)},
                          {"APP_Varnoke_EQSL_MEMBER", random() % 2 ? QStringLiteral("A") : QString()},
                          {"WPXVerified", pick(verified)}});
        apply(logged.back());
    }
    // Takes a snapshot that ignores harmless differences. Cells are trimmed because an update
    // leaves a blank where a rebuild leaves an empty cell, and the key is put in upper case
    // because the spelling stored depends on which QSO came first.
    const auto table = [this] {
        std::map<QString, QStringList> all;
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 1; c < kColumns; ++c)
                cells << rs.value(c).toString().trimmed();
            all[rs.value(0).toString().toUpper()] = cells;
        }
        return all;
    };
    const std::map<QString, QStringList> perQSO = table();
    // Makes sure the comparisons below are made on a well-filled table and do not pass merely
    // because both sides are empty.
    ASSERT_GT(perQSO.size(), 100u);
    // The same QSOs again over an empty table, as a full pass applies them.
    WPXModule::ClearWPXProgress();
    EXPECT_EQ(rows(), 0);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (; !qsos.eof(); qsos.moveNext())
        WPXModule::UpdateWPXProgress(qsos, false, false);
    qsos.close();
    EXPECT_EQ(table(), perQSO);
    // Every prefix rebuilt from its QSOs.
    prefixes.removeDuplicates();
    // Rebuilds directly, without the threshold test that could skip a row. The list also holds
    // prefixes whose QSOs did not count, if there are any; they must not gain a row, or the tables
    // would differ.
    for (const QString& prefix : prefixes)
        WPXModule::RebuildWPXPrefix(prefix);
    EXPECT_EQ(table(), perQSO);
}

// The panel's filter: box 0 (Unworked) never takes part, and the caption
// counts past 32,767 prefixes.
class WPXPanelTest : public WPXLogTest {
protected:
    // The log and the progress recordset must exist before the empty filter is applied to them.
    void SetUp() override {
        WPXLogTest::SetUp();
        ui = &awardProgressUI();
        AwardDisplays::ApplyFilter(AwardDisplays::WPX, QString(), QStringLiteral("test"));
    }
    AwardProgressUI* ui = nullptr;
};

TEST_F(WPXPanelTest, TheBuilderUnticksUnworkedWithoutFilteringFromInsideItsBuild) {
    auto& boxes = ui->WPXProgressStatusCheck;
    // Ticks Unworked alone. As that box takes no part, no status is left and the filter becomes
    // FALSE, which selects no row instead of all of them.
    for (int i = 0; i < 6; ++i)
        boxes[i].setValue(i == 0 ? 1 : 0);
    EXPECT_EQ(WPXModule::GetWPXProgressFilter(), QStringLiteral("FALSE"));
    EXPECT_EQ(boxes[0].value(), 0);
    // The builder's untick is also saved in the settings, so the box does not come back ticked
    // from there.
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                       QStringLiteral("WPXProgressStatus0"), QString()),
              QStringLiteral("0"));
    WPXModule::UpdateWPXAwardProgressCaption();
    EXPECT_TRUE(ui->WPXProgressFrame.caption().endsWith(QStringLiteral(" [Filter: no WPX progress specified]")));
    // Clearing restores a default set of statuses, which includes verified but not the blank of
    // unworked.
    WPXModule::ClearWPXProgressFilter();
    const QString defaults = WPXModule::GetWPXProgressFilter();
    EXPECT_TRUE(defaults.contains(QStringLiteral("'V'")) && !defaults.contains(QStringLiteral("' '"))) << defaults.toStdString();
    boxes[0].setValue(1); // the operator ticks it: the click's filter unticks it again
    EXPECT_EQ(boxes[0].value(), 0);
    EXPECT_EQ(WPXModule::GetWPXProgressFilter(), defaults);
}

TEST_F(WPXPanelTest, TheCaptionCountsEveryPrefixRow) {
    {
        // The batch groups the 33,000 additions and is ended, after the recordset is closed,
        // before the rows are counted.
        dao::WriteBatch batch(db);
        dao::Recordset rs = db.openRecordset(QStringLiteral("WPXProgress"));
        for (int i = 0; i < 33000; ++i) {
            rs.addNew();
            rs.setValue(0, QStringLiteral("P") + QString::number(i));
            rs.setValue(kMixed, QStringLiteral("W"));
            rs.update();
        }
        rs.close();
        batch.end();
    }
    // Applied again so that the panel's recordset takes in the rows just added through another
    // one.
    AwardDisplays::ApplyFilter(AwardDisplays::WPX, QString(), QStringLiteral("test"));
    WPXModule::UpdateWPXAwardProgressCaption();
    EXPECT_TRUE(ui->WPXProgressFrame.caption().startsWith(QStringLiteral("WPX Award Progress: 33000 Prefixes")))
        << ui->WPXProgressFrame.caption().toStdString();
}

// The grid reads Prefix, Mixed, SSB, CW, Digi, then the bands 160m to 6m
// (60m between 80m and 40m); NOBAND and NOMODE stay hidden, and the prefix
// column is wide enough for the eight characters a prefix may hold.
TEST_F(WPXPanelTest, TheGridShowsItsColumnsInOrderAndAWholePrefix) {
    platform::forms::DataGrid& grid = ui->WPXProgressGrid;
    QHeaderView* header = grid.tableView()->horizontalHeader();
    const QStringList expected{"Prefix", "Mixed", "SSB", "CW",  "Digi", "160m", "80m", "60m",
                               "40m",    "30m",   "20m", "17m", "15m",  "12m",  "10m", "6m"};
    for (int pass = 0; pass < 2; ++pass) { // a second layout changes nothing
        awardTab(AwardDisplays::WPX).formatGrid();
        QStringList shown;
        // Walks the columns from left to right as displayed. logicalIndex() turns each place into
        // the table's own column number, which is what the hidden state and the caption go by.
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                shown << grid.columnCaption(header->logicalIndex(v));
        EXPECT_EQ(shown, expected) << pass;
        EXPECT_TRUE(header->isSectionHidden(WPXProgressTableDefinitions::NoBandColumn));
        EXPECT_TRUE(header->isSectionHidden(WPXProgressTableDefinitions::NoModeColumn));
        const QFontMetrics m(QApplication::font());
        EXPECT_GE(header->sectionSize(0), m.horizontalAdvance(QStringLiteral("AAAAAAAA"))) << pass;
    }
}

} // namespace

namespace {

// The need code of a prefix row for a looked-up callsign: NOBAND and NOMODE
// are never sought; verified ranks before unconfirmed.
TEST(WPXNeed, CodesFollowTheAwardsSought) {
    // The options are shared between tests, so this one starts from neutral settings and restores
    // them at its end.
    Options::resetNeutralStore();
    const auto need = [](const char* mixed, int band, const char* bandLetter, int mode, const char* modeLetter) {
        return WPXModule::GetWPXProgress(QString::fromLatin1(mixed), static_cast<qint16>(band),
                                         QString::fromLatin1(bandLetter), static_cast<qint16>(mode),
                                         QString::fromLatin1(modeLetter));
    };
    Options::SetWPXCheck(true);
    // Only the basic award is sought here, and V in Mixed satisfies it: 7 says nothing is needed,
    // although the band is just confirmed.
    EXPECT_EQ(need("V", 13, "C", 14, " "), 7);
    Options::SetWPXBandCheck(10, true);
    // Box 10 stands for column 13, 6m. With that band sought, its C still lacks verification,
    // which gives 4; V brings back 7, and a blank cell gives 1.
    EXPECT_EQ(need("V", 13, "C", 14, " "), 4);
    EXPECT_EQ(need("V", 13, "V", 14, " "), 7);
    EXPECT_EQ(need("V", 13, " ", 14, " "), 1);
    // A prefix unworked in Mixed gives 0, which comes before the 1 of an unworked band; a worked
    // but unconfirmed Mixed gives 2 even though the band is verified.
    EXPECT_EQ(need(" ", 13, " ", 14, " "), 0);
    EXPECT_EQ(need("W", 13, "V", 14, " "), 2);
    Options::SetWPXBandCheck(0, true);
    Options::SetWPXModeCheck(0, true); // no mode box 0: NOMODE is never sought
    // The blank NOBAND and NOMODE cells would otherwise report an unworked band or mode. The 4
    // comes from Mixed alone, which is confirmed but not verified.
    EXPECT_EQ(need("C", 2, " ", 14, " "), 4);
    Options::resetNeutralStore();
}

} // namespace
