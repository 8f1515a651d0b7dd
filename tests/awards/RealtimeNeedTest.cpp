// The need code of a looked-up station: DXCC's code from its entity's band
// and mode slots, then each tracked award lowering it, from the awards'
// progress tables.
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/RealtimeProgress.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using CorvelModule::GetDXCCProgress;

TEST(DXCCNeed, TheEntityAndItsTrackedSlots) {
    Options::resetNeutralStore();
    Options::SetAwardCheck(7, true); // 20M
    struct Case {
        const char *entity, *band, *mode;
        bool modeTracked;
        qint16 need;
    } cases[] = {
        {"", "V", "V", true, 0},    {" ", "", "", false, 0},   {"W", "", "W", true, 1},
        {"V", "V", "F", false, 7},  {"V", "V", "F", true, 4},  {"F", "F", "W", true, 2},
        {"R", "F", "F", false, 2},  {"F", "F", "F", true, 4},  {"V", "W", "V", true, 2},
        {"C", "V", "F", false, 4},
    };
    for (const Case& c : cases) {
        Options::SetAwardCheck(15, c.modeTracked);
        EXPECT_EQ(GetDXCCProgress(QString::fromLatin1(c.entity), 7, QString::fromLatin1(c.band), 15,
                                  QString::fromLatin1(c.mode)),
                  c.need)
            << c.entity << "/" << c.band << "/" << c.mode << " mode tracked " << c.modeTracked;
    }
    // An untracked band does not hold up a verified entity.
    Options::SetAwardCheck(7, false);
    Options::SetAwardCheck(15, false);
    EXPECT_EQ(GetDXCCProgress(QStringLiteral("V"), 7, QString(), 15, QString()), 7);
    Options::SetAwardCheck(15, true);
    EXPECT_EQ(GetDXCCProgress(QStringLiteral("F"), 7, QString(), 15, QStringLiteral("W")), 2);
    Options::resetNeutralStore();
}

class RealtimeNeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/need.mdb"),
                                          {{"291", "K"}, {"230", "DL"}, {"339", "JA"}});
        set("Progress", "CountryCode", "291", {{"CountryStatus", "F"}, {"M20", "F"}, {"CW", "F"}});
        set("Progress", "CountryCode", "230", {{"CountryStatus", "W"}, {"M20", "W"}, {"CW", "W"}});
        Options::SetAwardCheck(7, true);
        Options::SetAwardCheck(15, true);
        IOTAModule::CreateIOTAProgressTable(db);
        VUCCModule::CreateVUCCProgressTable(db);
        WASModule::CreateWASProgressTable(db);
        WPXModule::CreateWPXProgressTable(db);
        add("IOTAProgress", {{"GROUP", "NA-001"}, {"MIXED", "C"}, {"HF", "C"}, {"VHF", ""}});
        add("VUCCProgress", {{"GRID", "FN42"}, {"MIXED", "C"}, {"M6", "C"}, {"M2", "W"}});
        add("WPXProgress", {{"PREFIX", "K1"}, {"MIXED", "C"}, {"M20", "C"}, {"CW", "C"}});
        bind();
        awardProgressUI().setCaption(QStringLiteral("unchanged"));
    }
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // The awards' dynasets, opened over the rows added so far.
    void bind() {
        for (auto award : {AwardDisplays::IOTA, AwardDisplays::VUCC, AwardDisplays::WAS, AwardDisplays::WPX})
            AwardDisplays::SetProgressRecordset(
                award, db.openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset));
    }
    void add(const char* table, std::initializer_list<std::pair<const char*, const char*>> cells) {
        dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
        rs.addNew();
        for (const auto& [field, value] : cells)
            rs.setValue(QString::fromLatin1(field), QString::fromLatin1(value));
        rs.update();
    }
    void set(const char* table, const char* key, const char* value,
             std::initializer_list<std::pair<const char*, const char*>> cells) {
        dao::Recordset rs = db.openRecordset(QString::fromLatin1(table));
        rs.findFirst(CorvelModule::CriteriaEquals(QString::fromLatin1(key), QString::fromLatin1(value)));
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        for (const auto& [field, v] : cells)
            rs.setValue(QString::fromLatin1(field), QString::fromLatin1(v));
        rs.update();
    }
    static qint16 need(qint16 entity, const char* band, const char* mode, const char* iota = "", const char* grid = "",
                       const char* state = "", const char* wpx = "", bool keep = true,
                       const char* date = "2020-05-01 12:00") {
        return CorvelModule::GetRealtimeProgress(QStringLiteral("X1X"), entity, QString::fromLatin1(band),
                                                 QString::fromLatin1(mode), QString(), QString(),
                                                 QString::fromLatin1(iota), QString::fromLatin1(grid),
                                                 QString::fromLatin1(state), QString::fromLatin1(wpx),
                                                 QString::fromLatin1(date), keep);
    }
    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(RealtimeNeedTest, DXCCDecidesWhenNothingElseIsTracked) {
    EXPECT_EQ(need(339, "20M", "CW", "", "", "", "", false), 0); // a new entity, the displays left alone
    EXPECT_EQ(awardProgressUI().caption(), QStringLiteral("unchanged"));
    EXPECT_EQ(need(291, "20M", "CW"), 4);
    EXPECT_EQ(need(230, "20M", "CW"), 2);
    EXPECT_EQ(need(291, "40M", "CW"), 4); // 40M is not tracked
    Options::SetAwardCheck(5, true);
    EXPECT_EQ(need(291, "40M", "CW"), 1);
    EXPECT_EQ(need(291, "60M", "CW"), 4); // no DXCC band
    EXPECT_EQ(need(1, "20M", "CW"), 4);   // no progress row
    CorvelModule::SetLogOpen(false);
    EXPECT_EQ(need(339, "20M", "CW"), 4);
    CorvelModule::SetLogOpen(true);
}

TEST_F(RealtimeNeedTest, TrackedAwardsLowerTheCode) {
    Options::SetRealtimeProgressDisplayCheck(0, true);
    // IOTA: confirmed on HF, never on VHF: new, even for an HF QSO.
    EXPECT_EQ(need(291, "20M", "CW", "NA-001"), 0);
    EXPECT_EQ(need(291, "20M", "CW", "EU-005"), 4); // no row: nothing
    Options::SetRealtimeProgressDisplayCheck(0, false);

    // VUCC: a grid never worked on a tracked band is a new slot and ends the
    // query (the new WPX prefix is not asked); on an untracked band it adds nothing.
    Options::SetRealtimeProgressDisplayCheck(1, true);
    Options::SetRealtimeProgressDisplayCheck(3, true);
    Options::SetWPXCheck(true);
    Options::SetVUCCBandCheck(3, true);
    EXPECT_EQ(need(291, "2M", "CW", "", "FN43ab", "", "W9"), 1);
    EXPECT_EQ(need(291, "6M", "CW", "", "FN43ab", "", "W9"), 0);
    // The worked grid on 2M: worked, unconfirmed.
    EXPECT_EQ(need(291, "2M", "CW", "", "FN42", "", "K1"), 2);
    Options::SetRealtimeProgressDisplayCheck(1, false);

    // WPX: a new prefix on a WPX band with Mixed tracked, whatever the mode;
    // the known one confirmed.
    EXPECT_EQ(need(291, "20M", "CW", "", "", "", "W9"), 0);
    EXPECT_EQ(need(291, "20M", "CW", "", "", "", "K1"), 4);
    EXPECT_EQ(need(291, "20M", "CW", "", "", "", "W9", true, "1899-12-31"), 4);
}

TEST_F(RealtimeNeedTest, ADCStationCountsForMarylandAndAFailureKeepsTheCodeSoFar) {
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetWASCheck(true);
    add("WASProgress", {{"STATE", "MD"}, {"MIXED", "W"}});
    add("WASProgress", {{"STATE", "CT"}, {"MIXED", ""}});
    bind();
    // Displays kept: the state is MD all the same, worked and unconfirmed.
    EXPECT_EQ(need(291, "20M", "CW", "", "", "dc"), 2);
    EXPECT_EQ(need(291, "20M", "CW", "", "", "CT"), 0);
    EXPECT_EQ(need(230, "20M", "CW", "", "", "CT"), 2); // not a WAS entity: DXCC's code
    // A date that is no date once an award needs it: DXCC's code, reported.
    EXPECT_EQ(need(291, "20M", "CW", "", "", "CT", "", true, ""), 4);
}

// The diagnostic lines name what each award was asked and which award ended
// the query; a failure names the last step reached.
TEST_F(RealtimeNeedTest, TheTraceNamesTheAwardsAskedAndTheStepOfAFailure) {
    const auto log = [] {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // The test's own error log (an earlier test may have left the program's
    // in a folder since removed).
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    const qsizetype before = log().size();
    Common::SetDebug(true);
    Options::SetRealtimeProgressDisplayCheck(0, true);
    EXPECT_EQ(need(291, "20M", "CW", "NA-001"), 0);
    EXPECT_EQ(need(339, "20M", "CW"), 0);
    Common::SetDebug(false);
    // The WPX step converts the date: an empty one fails there, after the prefix was given.
    Options::SetRealtimeProgressDisplayCheck(0, false);
    Options::SetRealtimeProgressDisplayCheck(3, true);
    EXPECT_EQ(need(230, "20M", "CW", "", "", "", "K1", true, ""), 2);
    // WAS on for a US station without a state: its line, and no search.
    Options::SetRealtimeProgressDisplayCheck(3, false);
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Common::SetDebug(true);
    EXPECT_EQ(need(291, "20M", "CW"), 4);
    Common::SetDebug(false);
    Options::SetRealtimeProgressDisplayCheck(2, false);
    // A VUCC grid with its row converts the date there, on any band.
    Options::SetRealtimeProgressDisplayCheck(1, true);
    EXPECT_EQ(need(230, "20M", "CW", "", "FN42", "", "", true, ""), 2);
    Options::SetRealtimeProgressDisplayCheck(1, false);
    const QString written = log().mid(before);
    for (const char* line : {"   IOTA = NA-001", "CorvelModule.GetRealtimeProgress: IOTA Mixed progress = 4",
                             "CorvelModule.GetRealtimeProgress: IOTA HF progress = 4",
                             "CorvelModule.GetRealtimeProgress: IOTA VHF progress = 0",
                             "CorvelModule.GetRealtimeProgress complete (IOTA)",
                             "CorvelModule.GetRealtimeProgress complete (DXCC)",
                             "CorvelModule.GetRealtimeProgress, DebugState = 72", "   DebugState = \r\n",
                             "CorvelModule.GetRealtimeProgress, DebugState = 53"})
        EXPECT_TRUE(written.contains(QLatin1String(line))) << line << "\n" << written.toStdString();
}

} // namespace
