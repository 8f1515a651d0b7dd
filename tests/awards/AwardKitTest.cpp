// The award descriptor table against the progress tables the log holds: each
// row is its award's, names the table the award creates with its field
// count and key, and shows only fields the table has. And the one recompute
// loop: which entries of which award it takes up.
#include "ProgressLog.h"

#include "awards/kit/AwardKit.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/schema/LogTables.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using AwardDisplays::Award;

TEST(AwardKitTest, EachRowDescribesTheTableItsAwardCreates) {
    Options::resetNeutralStore();
    // Every award's option on: a new table gets the rows of its seed.
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    for (int i = 0; i < 4; ++i)
        Options::SetRealtimeProgressDisplayCheck(i, true);
    MarathonProgressTableDefinitions::Initialize();
    CorvelModule::InitializeStateAbbrevArray();
    testsupport::TempDir dir;
    dao::Database db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/kit.mdb"), {{"291", "K"}});
    const std::function<void(dao::Database&)> create[AwardDisplays::kAwardCount] = {
        nullptr, // DXCC: the log above holds Progress.
        WAZModule::CreateWAZProgressTable,   MarathonModule::CreateMarathonProgressTable,
        IOTAModule::CreateIOTAProgressTable, VUCCModule::CreateVUCCProgressTable,
        WASModule::CreateWASProgressTable,   WPXModule::CreateWPXProgressTable};
    std::set<QString> names;
    std::set<const platform::forms::DataGrid*> grids;
    AwardProgressUI& ui = awardProgressUI();
    for (int a = 0; a < AwardDisplays::kAwardCount; ++a) {
        const auto award = static_cast<Award>(a);
        const AwardKit::Descriptor& d = AwardKit::descriptor(award);
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_EQ(d.id, award);
        EXPECT_TRUE(names.insert(d.name).second);
        EXPECT_TRUE(grids.insert(&(ui.*d.grid)).second);
        if (create[a])
            create[a](db);
        const AwardTables::AwardTable& schema = AwardTables::awardTable(award);
        dao::Recordset table = db.openRecordset(schema.table);
        EXPECT_EQ(table.fieldCount(), schema.fieldCount());
        // The seeded rows: the WAZ's zones, the WAS's states, the Marathon's
        // 40 zones after the log's entities; none where rows are worked.
        const int rows = table.recordCount();
        if (award == AwardDisplays::WAZ)
            EXPECT_EQ(rows, 40);
        else if (award == AwardDisplays::WAS)
            EXPECT_EQ(rows, CorvelModule::kStateCount);
        else if (award == AwardDisplays::Marathon)
            EXPECT_GE(rows, 40);
        else if (award != AwardDisplays::DXCC)
            EXPECT_EQ(rows, 0);
        QStringList fields;
        for (int f = 0; f < table.fieldCount(); ++f)
            fields << table.field(f).name;
        EXPECT_TRUE(fields.contains(d.keyField, Qt::CaseInsensitive)) << d.keyField.toStdString();
        for (const AwardKit::Column& column : d.columns) {
            EXPECT_LT(column.field, schema.fieldCount()) << column.caption.toStdString();
            EXPECT_EQ(AwardKit::tipPhrase(d, column.field), column.tip);
        }
        table.close();
    }
    // With its option off a new WAZ table starts empty.
    Options::SetWAZProgressDisplayCheck(false);
    WAZModule::CreateWAZProgressTable(db);
    dao::Recordset waz = db.openRecordset(QStringLiteral("WAZProgress"));
    EXPECT_EQ(waz.recordCount(), 0);
    waz.close();
    db.close();
    ResetAwardModuleState();
    Options::resetNeutralStore();
}

// The recompute loop names each entry it would rebuild in the debug log:
// every key but empty ones (and the Marathon's bare zone "Z"), and nothing
// while automatic recompute is off.
TEST(AwardKitTest, TheRecomputeLoopTakesUpEachEntryOfTheAward) {
    const QString empty;
    const struct {
        const char* what;
        bool autoRecompute;
        std::function<void()> recompute;
        QStringList entries;
    } cases[] = {
        {"no group", true, [&] { IOTAModule::RecomputeIOTAProgress(empty, empty, empty, empty, empty, empty, empty); }, {}},
        {"the bare zone of a Marathon code", true,
         [&] { MarathonModule::RecomputeMarathonZoneProgress("Z", empty, empty, empty, empty); }, {}},
        {"automatic recompute off", false,
         [&] { WASModule::RecomputeWASStateProgress("MA", empty, empty, empty, empty, empty, empty, empty, empty); }, {}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options::resetNeutralStore();
        Options::SetAutoProgressRecomputeCheck(c.autoRecompute);
        Options::SetWAZProgressDisplayCheck(true);
        Options::SetMarathonProgressDisplayCheck(true);
        for (int i = 0; i < 4; ++i)
            Options::SetRealtimeProgressDisplayCheck(i, true);
        const QString log = dir.path() + QStringLiteral("/ErrorLog.txt");
        QFile::remove(log);
        Common::Initialize(log);
        Common::SetDebug(true);
        c.recompute();
        Common::SetDebug(false);
        QFile file(log);
        QStringList taken;
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (line.contains(QLatin1String("(the award's own recompute is not part of this build)")))
                    taken << line.section(QLatin1String(" (the award"), 0, 0).section(QLatin1Char(' '), -2);
        EXPECT_EQ(taken, c.entries);
    }
    Common::Initialize();
    Options::resetNeutralStore();
}

} // namespace
