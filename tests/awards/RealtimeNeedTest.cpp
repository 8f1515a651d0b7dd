// The need code of a callsign's entity: asked of the log with one query over
// the entity's QSOs.
#include "awards/RealtimeProgress.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/QSOIndexes.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct QSO {
    const char* entity;
    const char* band;
    const char* mode;
    const char* card;
    const char* lotw;
};

class RealtimeNeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvelModule::InitializeQSOTableDefinitions();
        path = dir.path() + QStringLiteral("/need.mdb");
        // Table QSOs with its items and indexes, as a new log has them.
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef def = db.createTableDef(QStringLiteral("QSOs"));
        for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
            def.appendField(CorvelModule::MakeField(CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)]));
        db.appendTableDef(def);
        dao::TableDef qsoTable = db.tableDef(QStringLiteral("QSOs"));
        for (const dao::IndexInfo& index : CorvelModule::QSOTableIndexes())
            qsoTable.appendIndex(index);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        const QSO qsos[] = {
            {"291", "20M", "CW", "N", "N"}, {"291", "40M", "SSB", "N", "Y"}, // the USA: confirmed by LoTW
            {"230", "20M", "FT8", "N", "N"}, {"230", "15M", "FT8", "N", "N"}, // Germany: worked only
            {"339", "10M", "CW", "V", ""},                                    // Japan: a verified card
            {"110", nullptr, "CW", "y", ""},                                  // Hawaii: a QSO without a band
        };
        for (const QSO& q : qsos) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("X1X"));
            rs.setValue(QStringLiteral("DXCCID"), QString::fromLatin1(q.entity));
            if (q.band)
                rs.setValue(QStringLiteral("Band"), QString::fromLatin1(q.band));
            rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(q.mode));
            rs.setValue(QStringLiteral("QSL_Rcvd"), QString::fromLatin1(q.card));
            rs.setValue(QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD"), QString::fromLatin1(q.lotw));
            rs.update();
        }
        rs.close();
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SetLogOpen(true);
    }
    void TearDown() override {
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
    }
    static qint16 need(qint16 entity, const char* band, const char* mode) {
        return CorvelModule::GetRealtimeProgress(QStringLiteral("X1X"), entity, QString::fromLatin1(band),
                                                 QString::fromLatin1(mode), {}, {}, {}, {}, {}, {}, {}, true);
    }
    testsupport::TempDir dir;
    QString path;
};

} // namespace

TEST_F(RealtimeNeedTest, TheNeedOfAnEntityByBandModeAndConfirmation) {
    using namespace CorvelModule;
    struct Case {
        qint16 entity;
        const char* band;
        const char* mode;
        qint16 expected;
    } const cases[] = {
        {100, "20M", "CW", NeedNew},                 // never worked
        {291, "20M", "SSB", NeedNothing},            // band and mode each worked, confirmed
        {291, "6M", "CW", NeedNewBandOrMode},        // a new band
        {291, "20m", "cw", NeedNothing},             // letter case does not matter
        {230, "20M", "FT8", NeedWorkedUnconfirmed},  // worked, never confirmed
        {230, "20M", "CW", NeedNewBandOrMode},       // a new mode
        {339, "10M", "CW", NeedNothing},             // a verified card
        {339, "", "CW", NeedNewBandOrMode},          // no band yet: none of its QSOs lacks one
        {110, "", "CW", NeedNothing},                // ... unless one does
        {110, "17M", "", NeedNewBandOrMode},         // no mode yet
        {0, "20M", "CW", NeedNothing},               // no entity
    };
    for (const Case& c : cases)
        EXPECT_EQ(need(c.entity, c.band, c.mode), c.expected) << c.entity << " " << c.band << " " << c.mode;
}

TEST_F(RealtimeNeedTest, NoOpenLogNeedsNothing) {
    CorvelModule::SetLogOpen(false);
    EXPECT_EQ(need(100, "20M", "CW"), CorvelModule::NeedNothing);
}
