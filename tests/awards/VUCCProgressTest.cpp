// The VUCC engine: its band and column tables, the contiguous-US grid list,
// the status letters and confirmation levels, the per-QSO raise of up to
// four grid squares, the rebuild of one grid square after a change, and the
// need of a grid square.
#include "ProgressLog.h"

#include "common/ErrorLogProbe.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/vucc/VUCCContiguousGrids.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "awards/kit/AwardTableKit.h"
#include "platform/dao/Database.h"
#include "reference/myqth/MyQTHModule.h"
#include "support/AwardNoticeRecorder.h"
#include "support/DialogScript.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;
// (Named for VUCC: the award tests share one translation unit.)
constexpr int kVUCCColumns = VUCCProgressTableDefinitions::kColumnCount;
constexpr int kVUCCMixed = VUCCProgressTableDefinitions::MixedColumn;

TEST(VUCCDefinitions, BandsMapToColumnsAndOptions) {
    using namespace VUCCProgressTableDefinitions;
    const std::tuple<const char*, int, int> bands[] = {
        {"6M", 2, 2},     {"6m", 2, 2},    {"2m", 3, 3},      {"1.25M", 4, 4},  {"70cm", 5, 5},   {"33CM", 6, 6},
        {"23CM", 7, 7},   {"SAT", 8, -1},  {"sat", 8, -1},    {" 6m", -1, -1},  {"13cm", -1, 0},  {"13CM", -1, 0},
        {"SUBMM", -1, 0}, {"2.5mm", -1, 0}, {"10m", -1, -1},  {"", -1, -1}};
    for (const auto& [band, column, option] : bands) {
        EXPECT_EQ(VUCCBandIndex(QString::fromLatin1(band)), column) << band;
        EXPECT_EQ(ExtendedVUCCBandIndex(QString::fromLatin1(band)), option) << band;
    }
    const std::pair<int, const char*> captions[] = {{0, ""}, {1, ""}, {2, "6M"}, {4, "1.25M"}, {8, "SAT"}, {9, ""}};
    for (const auto& [column, caption] : captions)
        EXPECT_EQ(VUCCBandFieldName(column), QString::fromLatin1(caption)) << column;
    EXPECT_EQ(VUCCModule::VUCCBandName(8), QStringLiteral("Sat"));
    EXPECT_EQ(VUCCModule::VUCCBandName(1), QString());
    // A satellite QSO counts in SAT on any VUCC or microwave band, not on HF.
    EXPECT_EQ(VUCCModule::VUCCColumn(QStringLiteral("2M"), QStringLiteral("sat")), 8);
    EXPECT_EQ(VUCCModule::VUCCColumn(QStringLiteral("13CM"), QStringLiteral("SAT")), 8);
    EXPECT_EQ(VUCCModule::VUCCColumn(QStringLiteral("13CM"), QString()), -1);
    EXPECT_EQ(VUCCModule::VUCCColumn(QStringLiteral("10M"), QStringLiteral("SAT")), -1);
}

TEST(VUCCDefinitions, TheStartDateAndTheContiguousUSGrids) {
    VUCCProgressTableDefinitions::Initialize();
    const std::pair<const char*, bool> dates[] = {
        {"", true}, {"not a date", true}, {"1982-12-31 23:59", false}, {"1983-01-01 00:00", true}};
    for (const auto& [date, valid] : dates)
        EXPECT_EQ(VUCCModule::ValidVUCCQSO(QString::fromLatin1(date)), valid) << date;

    QStringList grids;
    for (const char* g : VUCCModule::ContiguousUSGrids())
        grids << QString::fromLatin1(g);
    ASSERT_EQ(grids.size(), 488);
    EXPECT_EQ(grids.front(), QStringLiteral("CM79"));
    EXPECT_EQ(grids.back(), QStringLiteral("FN67"));
    QStringList sorted = grids;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(sorted, grids);
    std::map<QString, int> fields;
    for (const QString& g : grids)
        ++fields[g.left(2)];
    EXPECT_EQ(fields, (std::map<QString, int>{{"CM", 12}, {"CN", 27}, {"DL", 5}, {"DM", 90}, {"DN", 90},
                                              {"EL", 27}, {"EM", 100}, {"EN", 80}, {"FM", 20}, {"FN", 37}}));
    for (const char* absent : {"DM01", "DN09", "EN68", "FN52"})
        EXPECT_FALSE(grids.contains(QString::fromLatin1(absent))) << absent;
}

TEST(VUCCStatusLetters, ReadAndWrittenOnTheirScale) {
    const std::pair<const char*, int> reads[] = {{"V", 4}, {"S", 3}, {"C", 3}, {"R", 2}, {"W", 1}, {"X", 1},
                                                 {"Q", 1}, {"I", 0}, {" ", 0}, {"", 0},  {"F", 0}, {"c", 0}};
    for (const auto& [letter, value] : reads)
        EXPECT_EQ(VUCCModule::VUCCStatusValue(QString::fromLatin1(letter)), value) << letter;
    const char* const letters[] = {" ", "W", "R", "C", "V", ""};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(VUCCModule::VUCCStatusCharacter(static_cast<qint16>(level)), QString::fromLatin1(letters[level]));
}

TEST(VUCCImpact, OnlyTheBandsDecide) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"~", "6M", true}, {"20M", "20M", false}, {"2M", "20M", true}, {"20M", "", true}, {"13CM", "13CM", false}};
    for (const auto& [before, after, impact] : cases)
        EXPECT_EQ(VUCCModule::VUCCImpact(QString::fromLatin1(before), QString::fromLatin1(after)), impact)
            << before << " " << after;
}

// The need of a grid square from its MIXED letter and the band's letter.
TEST(VUCCNeed, FromTheMixedAndTheBandLetters) {
    Options::resetNeutralStore();
    Options::SetVUCCBandCheck(2, true); // 6 m tracked, 2 m not
    const std::tuple<const char*, int, const char*, int> cases[] = {
        {" ", 2, "", 1},  {"W", 2, " ", 1}, {"W", 2, "W", 2}, {"C", 2, "W", 2}, {"C", 3, "W", 4}, {"C", 2, "C", 4},
        {"V", 2, "C", 4}, {"V", 3, "C", 7}, {"V", 2, "V", 7}, {"Q", 2, "V", 1}};
    for (const auto& [mixed, column, band, need] : cases)
        EXPECT_EQ(VUCCModule::GetVUCCProgress(QString::fromLatin1(mixed), static_cast<qint16>(column),
                                              QString::fromLatin1(band)),
                  need)
            << mixed << " " << column << " " << band;
    Options::resetNeutralStore();
}

// The spot collector's notices, as the update sends them.
struct NoticeRecorder : SiblingProgressLink {
    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& notice) override {
        if (award == AwardDisplays::VUCC)
            notices.push_back(notice);
    }
    std::vector<ProgressNotice> notices;
};

// A QSOs table and VUCCProgress in a small log, VUCC tracked.
class VUCCLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetRealtimeProgressDisplayCheck(1, true);
        Options::SetAutoProgressRecomputeCheck(true);
        VUCCProgressTableDefinitions::Initialize();
        VUCCModule::Initialize();
        MyQTHModule::ClearCache();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/vucc.mdb"), {{"291", "K"}});
        VUCCModule::CreateVUCCProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("VUCCProgress"));
        progress.setSort(QStringLiteral("GRID"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, progress);
    }
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        CorvelModule::SetRecomputeInProgress(false);
        MyQTHModule::ClearCache();
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Logs a QSO: 6 m with W1ABC in FN42 in 2020, with the items given in
    // place of those; the recordset stays on it.
    dao::Recordset log(const Items& items) {
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("W1ABC")},
                                       {QStringLiteral("Band"), QStringLiteral("6M")},
                                       {QStringLiteral("Mode"), QStringLiteral("SSB")},
                                       {QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : all)
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        rs.setBookmark(rs.lastModified());
        return rs;
    }
    void apply(const Items& items, bool flagBroken = false, bool notify = false) {
        dao::Recordset rs = log(items);
        VUCCModule::UpdateVUCCProgress(rs, flagBroken, notify);
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        rs.close();
    }
    // The row of a grid square, "" for each cell; empty without a row.
    QStringList row(const QString& grid) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("VUCCProgress"),
                                             CorvelModule::CriteriaEquals(QStringLiteral("GRID"), grid));
        QStringList cells;
        if (!rs.isEmpty())
            for (int c = 0; c < kVUCCColumns; ++c)
                cells << (rs.value(c).isNull() ? QString() : rs.value(c).toString());
        rs.close();
        return cells;
    }
    QString cell(const QString& grid, int column) { return row(grid).value(column); }
    int rows() {
        dao::Recordset rs = db.openRecordset(QStringLiteral("VUCCProgress"));
        const int n = rs.recordCount();
        rs.close();
        return n;
    }
    void setCell(const QString& grid, int column, const char* letter) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("VUCCProgress"),
                                             CorvelModule::CriteriaEquals(QStringLiteral("GRID"), grid));
        rs.edit();
        rs.setValue(column, QString::fromLatin1(letter));
        rs.update();
        rs.close();
    }
    // The grid recompute after a change, with the QSO's items from before.
    void recompute(const Items& before) {
        std::map<QString, QString> o{{QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42")},
                                     {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")},
                                     {QStringLiteral("Band"), QStringLiteral("6M")}};
        for (const auto& [name, value] : before)
            o[name] = value;
        auto v = [&](const char* name) { return o[QString::fromLatin1(name)]; };
        VUCCModule::RecomputeVUCCProgressGrids(v("GRIDSQUARE"), v("APP_Varnoke_Grid2"), v("APP_Varnoke_Grid3"),
                                               v("APP_Varnoke_Grid4"), v("QSO_Begin"), v("QSL_Rcvd"),
                                               v("APP_Varnoke_EQSL_QSL_RCVD"), v("APP_Varnoke_LotW_QSL_RCVD"), v("Band"),
                                               v("PROP_MODE"), v("VUCCVerified"));
    }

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

TEST_F(VUCCLogTest, ANewGridSquareAddsItsRowAndCellsOnlyRise) {
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "C", "C", " ", " ", " ", " ", " ", " "}));
    apply({}); // worked only: the row keeps its confirmed cells
    apply({{"Band", "2M"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}});
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "C", "C", "R", " ", " ", " ", " ", " "}));
    EXPECT_EQ(rows(), 1);
}

// With the debug log on, the table's creation and each update say how they
// ended: an ignored call and an undated QSO without a change, an
// aeronautical call and a band VUCC does not count complete.
TEST_F(VUCCLogTest, TheDebugLogTellsHowTheTableWasMadeAndEachUpdateEnded) {
    const auto logText = [] {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The test's own error log (an earlier test may have left the program's
    // in a folder since removed), from no lines.
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    QFile::remove(Common::ErrorLogPathname());
    Common::SetDebug(true);
    VUCCModule::CreateVUCCProgressTable(db);
    const struct {
        Items items;
        const char* ending;
    } cases[] = {{{{"Call", "!W1ABC"}}, "VUCCModule.UpdateVUCCProgress: Call = !W1ABC"},
                 {{{"Call", "!W1ABD"}}, "complete (no change)"},
                 {{{"Call", "W1ABC/AM"}}, "complete"},
                 {{{"Band", "20M"}}, "complete"},
                 {{{"QSO_Begin", ""}}, "complete (no change)"}};
    QString before = logText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        dao::Recordset rs = log(c.items);
        VUCCModule::UpdateVUCCProgress(rs, false, false);
        rs.close();
        const QString added = logText().mid(before.size());
        before = logText();
        EXPECT_TRUE(added.contains(QLatin1String(c.ending))) << added.toStdString();
        if (QLatin1String(c.ending) == QLatin1String("complete"))
            EXPECT_FALSE(added.contains(QStringLiteral("(no change)"))) << added.toStdString();
    }
    Common::SetDebug(false);
    const QString text = logText();
    for (const char* line : {"VUCCModule.CreateVUCCProgressTable", "   clear existing VUCC progress table",
                             "   creating VUCC progress table"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

TEST_F(VUCCLogTest, WhichQSOsCountAndInWhichColumn) {
    // None of these changes the table.
    const Items refused[] = {{{"Call", "!W1ABC"}},
                             {{"Call", "W1ABC/AM"}},
                             {{"QSO_Begin", "1982-12-31 23:59"}, {"Band", "2M"}},
                             {{"Band", "10M"}},
                             {{"Band", "10M"}, {"PROP_MODE", "SAT"}},
                             {{"Band", "13CM"}},
                             {{"VUCCVerified", "I"}, {"QSL_Rcvd", "Y"}},
                             {{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}}};
    for (const Items& items : refused)
        apply(items);
    EXPECT_EQ(rows(), 0);
    const std::pair<Items, int> counted[] = {
        {{{"Call", "W1ABC/MM"}, {"GRIDSQUARE", "EM10"}}, 2},
        {{{"QSO_Begin", "1983-01-01 00:00"}, {"Band", "2M"}, {"GRIDSQUARE", "EM11"}}, 3},
        {{{"Band", "13CM"}, {"PROP_MODE", "SAT"}, {"GRIDSQUARE", "EM12"}}, 8},
        {{{"Band", "2M"}, {"PROP_MODE", "sat"}, {"GRIDSQUARE", "EM13"}}, 8},
        {{{"Band", "23cm"}, {"GRIDSQUARE", "em14"}}, 7},
    };
    for (const auto& [items, column] : counted) {
        apply(items);
        // A row keeps its square as the first QSO gave it.
        const QString grid = items.back().second;
        const QStringList cells = row(grid.toUpper());
        ASSERT_EQ(cells.size(), kVUCCColumns) << grid.toStdString();
        EXPECT_EQ(cells[0], grid);
        for (int c = kVUCCMixed; c < kVUCCColumns; ++c)
            EXPECT_EQ(cells[c], c == kVUCCMixed || c == column ? QStringLiteral("W") : QStringLiteral(" "))
                << grid.toStdString() << " " << c;
    }
}

TEST_F(VUCCLogTest, ConfirmationLevelOfAGridSquare) {
    const std::tuple<Items, const char*, int> cases[] = {
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, "G", 2},
        {{{"QSL_Rcvd", "R"}}, "G", 1},
        {{{"QSL_Rcvd", "I"}}, "G", 1},
        {{{"VUCCVerified", "S"}}, "G", 3},
        {{{"VUCCVerified", "V"}, {"QSL_Rcvd", "I"}}, "G", 4},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "y"}, {"APP_Varnoke_LotWConfirmation", "gZ"}}, "G", 3},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}}, "2", 1},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "G", 1}, // eQSL counts only with its option
    };
    for (const auto& [items, tag, level] : cases) {
        dao::Recordset rs = log(items);
        EXPECT_EQ(VUCCModule::VUCCConfirmationStatus(rs, QString::fromLatin1(tag)), level)
            << items.front().first.toStdString() << "=" << items.front().second.toStdString() << " " << tag;
        rs.close();
    }
    Options::SetCounteQSLCheck(true);
    dao::Recordset rs = log({{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    EXPECT_EQ(VUCCModule::VUCCConfirmationStatus(rs, QStringLiteral("G")), 3);
    rs.close();
}

TEST_F(VUCCLogTest, FourGridItemsRatedEachWithItsLoTWLetter) {
    NoticeRecorder recorder;
    ScopedLink<SiblingProgressLink> link(recorder);
    apply({{"Band", "2M"}, {"GRIDSQUARE", "FN42AB"}, {"APP_Varnoke_Grid2", "FN43"},
           {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}},
          false, true);
    EXPECT_EQ(cell(QStringLiteral("FN42"), 3), QStringLiteral("C"));
    EXPECT_EQ(cell(QStringLiteral("FN43"), 3), QStringLiteral("W"));
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].band, QStringLiteral("2M"));
    EXPECT_EQ(recorder.notices[0].keys, QStringList{QStringLiteral("FN42, FN43")});
    EXPECT_EQ(recorder.notices[0].progress, QStringLiteral("W")); // the last square's cell
    apply({{"Band", "2M"}, {"GRIDSQUARE", "FN42"}, {"APP_Varnoke_Grid2", "FN43"},
           {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G2"}},
          false, true);
    EXPECT_EQ(cell(QStringLiteral("FN43"), 3), QStringLiteral("C"));
    EXPECT_EQ(recorder.notices.back().progress, QStringLiteral("C"));
    // An empty first item: only the second is rated.
    apply({{"GRIDSQUARE", ""}, {"APP_Varnoke_Grid2", "EM10"}}, false, true);
    EXPECT_EQ(recorder.notices.back().keys, QStringList{QStringLiteral("EM10")});
    EXPECT_EQ(rows(), 3);
}

TEST_F(VUCCLogTest, AGridItemThatIsNoGridSquareEndsTheQSOAndMarksItBroken) {
    NoticeRecorder recorder;
    ScopedLink<SiblingProgressLink> link(recorder);
    apply({{"GRIDSQUARE", "XX99"}, {"APP_Varnoke_Grid2", "FN43"}}, false, true);
    EXPECT_EQ(rows(), 0);
    EXPECT_NE(broken, QStringLiteral("Y"));
    // During a full recompute: marked, and listed in the actions report.
    Options::SetMyCallsign(QStringLiteral("w1abc"));
    CorvelModule::SetRecomputeInProgress(true);
    CorvelModule::StartRecomputeActionsReport();
    apply({{"GRIDSQUARE", "FN41"}, {"APP_Varnoke_Grid2", "XX99"}, {"APP_Varnoke_Grid3", "FN43"}}, true, true);
    const QString path = CorvelModule::FinishRecomputeActionsReport();
    CorvelModule::SetRecomputeInProgress(false);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    EXPECT_EQ(cell(QStringLiteral("FN41"), kVUCCMixed), QStringLiteral("W")); // written before it stays
    EXPECT_TRUE(row(QStringLiteral("FN43")).isEmpty());                    // never looked at
    EXPECT_TRUE(recorder.notices.empty());
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    file.close();
    QFile::remove(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Broken: invalid VUCC Grid XX99"))) << text.toStdString();
}

TEST_F(VUCCLogTest, WithTwoMyQTHsOnlyAVUCCMyQTHCounts) {
    MyQTHModule::AddToCache(QStringLiteral("Home"), true, false, false, false);
    apply({{"MYQTHID", ""}});
    EXPECT_EQ(rows(), 1) << "one myQTH: no test";
    MyQTHModule::AddToCache(QStringLiteral("Away"), false, false, false, false);
    apply({{"MYQTHID", ""}, {"GRIDSQUARE", "EM10"}});
    apply({{"MYQTHID", "Away"}, {"GRIDSQUARE", "EM11"}});
    apply({{"MYQTHID", "home"}, {"GRIDSQUARE", "EM12"}});
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cell(QStringLiteral("EM12"), kVUCCMixed), QStringLiteral("W"));
}

TEST_F(VUCCLogTest, AGridSquareIsRebuiltOnlyWhenTheChangedQSOCouldHaveSetIt) {
    apply({{"Band", "2M"}, {"QSL_Rcvd", "Y"}});
    // An old 2 m QSO with empty card and LoTW statuses (threshold 3): a
    // confirmed row is left, a worked cell is rebuilt.
    setCell(QStringLiteral("FN42"), kVUCCMixed, "V");
    recompute({{"Band", "2M"}});
    EXPECT_EQ(cell(QStringLiteral("FN42"), kVUCCMixed), QStringLiteral("V"));
    setCell(QStringLiteral("FN42"), 3, "W");
    recompute({{"Band", "2M"}});
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "C", "", "C", "", "", "", "", ""}));
    // A band without a VUCC column gave nothing: no rebuild.
    setCell(QStringLiteral("FN42"), kVUCCMixed, "V");
    recompute({{"Band", "20M"}, {"VUCCVerified", "V"}});
    EXPECT_EQ(cell(QStringLiteral("FN42"), kVUCCMixed), QStringLiteral("V"));
    // Automatic recompute off: nothing.
    Options::SetAutoProgressRecomputeCheck(false);
    recompute({{"Band", "2M"}, {"VUCCVerified", "V"}});
    EXPECT_EQ(cell(QStringLiteral("FN42"), kVUCCMixed), QStringLiteral("V"));
    EXPECT_FALSE(VUCCModule::GetRecomputeInProgress());
}

TEST_F(VUCCLogTest, AnEditToAnotherGridSquareRebuildsTheOldOne) {
    apply({{"QSL_Rcvd", "Y"}, {"Call", "K1XYZ"}});
    dao::Recordset rs = log({{"QSL_Rcvd", "Y"}, {"Band", "2M"}});
    VUCCModule::UpdateVUCCProgress(rs, false, false);
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "C", "C", "C", " ", " ", " ", " ", " "}));
    // The 2 m QSO moves from FN42 to FN43, as the after-save processing
    // applies it: the old square rebuilt, then the QSO raised.
    rs.edit();
    rs.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("FN43"));
    rs.update();
    recompute({{"Band", "2M"}, {"QSL_Rcvd", "Y"}});
    VUCCModule::UpdateVUCCProgress(rs, false, false);
    rs.close();
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "C", "C", "", "", "", "", "", ""}));
    EXPECT_EQ(row(QStringLiteral("FN43")), (QStringList{"FN43", "C", " ", "C", " ", " ", " ", " ", " "}));
    // A row no QSO carries any more stays, emptied.
    db.deleteWhere(QStringLiteral("QSOs"), QStringLiteral("Call = 'K1XYZ'"));
    recompute({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(row(QStringLiteral("FN42")), (QStringList{"FN42", "", "", "", "", "", "", "", ""}));
}

TEST_F(VUCCLogTest, AnOldGridThatIsNoGridSquareNeverReachesTheLog) {
    // A row under a key no grid square has: were the text used, the row
    // would be emptied.
    AwardTableKit::SeedRows(AwardTables::VUCC, db, {{"ZZ99", "V", "V", " ", " ", " ", " ", " ", " "}});
    AwardTableKit::SeedRows(AwardTables::VUCC, db, {{"FN4'", "V", "V", " ", " ", " ", " ", " ", " "}});
    testsupport::DialogScript dialogs;
    recompute({{"GRIDSQUARE", "ZZ99"}, {"APP_Varnoke_Grid2", "FN4'"}, {"VUCCVerified", "V"}});
    VUCCModule::RebuildVUCCGrid(QStringLiteral("ZZ99"));
    EXPECT_EQ(cell(QStringLiteral("ZZ99"), kVUCCMixed), QStringLiteral("V"));
    EXPECT_EQ(cell(QStringLiteral("FN4'"), kVUCCMixed), QStringLiteral("V"));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(VUCCLogTest, AnOldDateThatIsNoDateStopsTheRecomputeWithItsMessage) {
    apply({});
    setCell(QStringLiteral("FN42"), kVUCCMixed, "V");
    testsupport::DialogScript dialogs;
    // A square without a row: nothing to repair, nothing said.
    recompute({{"GRIDSQUARE", "EM10"}, {"QSO_Begin", "32/13/2020"}, {"VUCCVerified", "V"}});
    EXPECT_TRUE(dialogs.calls().empty());
    dialogs.answerMsgBox(platform::vbOK);
    recompute({{"QSO_Begin", "32/13/2020"}, {"VUCCVerified", "V"}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().front().text,
              QStringLiteral("Invalid date 32/13/2020 prevents automatic progress recomputation"));
    EXPECT_EQ(cell(QStringLiteral("FN42"), kVUCCMixed), QStringLiteral("V"));
    EXPECT_FALSE(VUCCModule::GetRecomputeInProgress());
}

TEST_F(VUCCLogTest, ARebuildKeepsTheCallersCommandLockAndFailsCleanly) {
    apply({});
    session.lock().SetCommandInProgress(true);
    recompute({{"VUCCVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    dao::Engine::instance().failWritesAfter(0);
    recompute({{"VUCCVerified", "V"}}); // the rebuild fails on its first write (reported)
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(session.lock().commandInProgress());
    EXPECT_FALSE(VUCCModule::GetRecomputeInProgress());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    session.lock().SetCommandInProgress(false);
    recompute({{"VUCCVerified", "V"}});
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(cell(QStringLiteral("FN42"), kVUCCMixed), QStringLiteral("W"));
}

// A write that fails in the update is reported with its state, the callsign,
// FlagBroken and the criteria, and lets the spot collector's notices run
// again.
TEST_F(VUCCLogTest, AFailedUpdateIsReportedAndLetsTheNoticesThrough) {
    ErrorLogProbe errors;
    testsupport::AwardNoticeRecorder notices{AwardDisplays::VUCC};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    dao::Recordset confirmed = log({{"QSL_Rcvd", "Y"}});
    dao::Engine::instance().failWritesAfter(0);
    VUCCModule::UpdateVUCCProgress(confirmed, true, true);
    dao::Engine::instance().failWritesAfter(-1);
    confirmed.close();
    EXPECT_TRUE(notices.sent.empty()) << "a failed update tells the spot collector nothing";
    EXPECT_EQ(notices.ignored, std::vector<bool>{false}) << "the notices are let through again";
    const QString text = errors.text();
    for (const char* line : {"in module VUCCModule.UpdateVUCCProgress, state = 7",
                             "   GetQSOField(theRecordset, CallField) = W1ABC", "   FlagBroken = True",
                             "   theCriteria = GRID = 'FN42'"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
}

// Per-QSO updates, a full pass and per-grid rebuilds give the same table.
TEST_F(VUCCLogTest, UpdatesAndRebuildsAgreeOnAThreeThousandQSOLog) {
    std::mt19937 random(34);
    MyQTHModule::AddToCache(QStringLiteral("Home"), true, false, false, false);
    MyQTHModule::AddToCache(QStringLiteral("Away"), false, false, false, false);
    const char* bands[] = {"6M", "2M", "1.25M", "70CM", "23CM", "13CM", "10M"};
    const char* props[] = {"", "", "", "SAT", "sat", "ES"};
    const char* cards[] = {"", "Y", "R", "N", "I", "E"};
    const char* electronic[] = {"", "Y", "S", "N", "I"};
    const char* letters[] = {"", "G", "G2", "234", "g3"};
    const char* verified[] = {"", "", "", "S", "V", "I"};
    const char* calls[] = {"W1ABC", "W1ABC/MM", "W1ABC/AM", "!W1ABC", "K2XYZ"};
    const char* myQTHs[] = {"Home", "Home", "Away", ""};
    const char* begins[] = {"2020-05-01 14:32", "1982-06-01 00:00", "2001-01-01 10:00"};
    const auto pick = [&random](const auto& list) { return QString::fromLatin1(list[random() % std::size(list)]); };
    const auto grid = [&random]() {
        const int n = static_cast<int>(random() % 400);
        if (n == 0)
            return QStringLiteral("XX99");
        if (n < 40)
            return QString();
        return QStringLiteral("FN") + QString::number(10 + n % 60) + (n % 3 ? QStringLiteral("ab") : QString());
    };
    QStringList grids;
    for (int i = 0; i < 3000; ++i) {
        const Items items{{"Call", pick(calls)},
                          {"Band", pick(bands)},
                          {"PROP_MODE", pick(props)},
                          {"QSO_Begin", pick(begins)},
                          {"MYQTHID", pick(myQTHs)},
                          {"GRIDSQUARE", grid()},
                          {"APP_Varnoke_Grid2", random() % 4 ? QString() : grid()},
                          {"APP_Varnoke_Grid3", random() % 8 ? QString() : grid()},
                          {"APP_Varnoke_Grid4", random() % 16 ? QString() : grid()},
                          {"QSL_Rcvd", pick(cards)},
                          {"QSL_Sent", pick(cards)},
                          {"APP_Varnoke_LotW_QSL_RCVD", pick(electronic)},
                          {"APP_Varnoke_LotWConfirmation", pick(letters)},
                          {"APP_Varnoke_EQSL_QSL_RCVD", pick(electronic)},
                          {"VUCCVerified", pick(verified)}};
        for (size_t g = 5; g < 9; ++g)
            if (!items[g].second.isEmpty())
                grids << items[g].second.left(4).toUpper();
        apply(items);
    }
    const auto table = [this] {
        std::map<QString, QStringList> all;
        dao::Recordset rs = db.openRecordset(QStringLiteral("VUCCProgress"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 1; c < kVUCCColumns; ++c)
                cells << rs.value(c).toString().trimmed();
            all[rs.value(0).toString()] = cells;
        }
        return all;
    };
    Options::SetCounteQSLCheck(true);
    const std::map<QString, QStringList> perQSO = table();
    ASSERT_GT(perQSO.size(), 40u);
    // Under the eQSL option the same QSOs again over an empty table, as a
    // full pass applies them, and each grid square rebuilt.
    VUCCModule::ClearVUCCProgress();
    EXPECT_EQ(rows(), 0);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (; !qsos.eof(); qsos.moveNext())
        VUCCModule::UpdateVUCCProgress(qsos, false, false);
    qsos.close();
    const std::map<QString, QStringList> withEQSL = table();
    grids.removeDuplicates();
    for (const QString& g : grids)
        VUCCModule::RebuildVUCCGrid(g);
    EXPECT_EQ(table(), withEQSL);
    // And without it, as the QSOs were first applied.
    Options::SetCounteQSLCheck(false);
    for (const QString& g : grids)
        VUCCModule::RebuildVUCCGrid(g);
    std::map<QString, QStringList> rebuilt = table();
    // A rebuild keeps a row whose QSOs no longer count (eQSL alone), emptied.
    for (auto it = rebuilt.begin(); it != rebuilt.end();)
        it = it->second.join(QString()).isEmpty() && !perQSO.count(it->first) ? rebuilt.erase(it) : std::next(it);
    EXPECT_EQ(rebuilt, perQSO);
}

} // namespace
