// The award descriptor table against the progress tables the log holds: each
// row is its award's, names the table the award creates with its field
// count and key, and shows only fields the table has.
#include "ProgressLog.h"

#include "awards/AwardKit.h"
#include "awards/AwardProgressTables.h"
#include "awards/AwardProgressUI.h"
#include "common/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using AwardDisplays::Award;

TEST(AwardKitTest, EachRowDescribesTheTableItsAwardCreates) {
    Options::resetNeutralStore();
    MarathonProgressTableDefinitions::Initialize();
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
        dao::Recordset table = db.openRecordset(d.table);
        EXPECT_EQ(table.fieldCount(), d.fieldCount);
        QStringList fields;
        for (int f = 0; f < table.fieldCount(); ++f)
            fields << table.field(f).name;
        EXPECT_TRUE(fields.contains(d.keyField, Qt::CaseInsensitive)) << d.keyField.toStdString();
        for (const AwardKit::Column& column : d.columns) {
            EXPECT_LT(column.field, d.fieldCount) << column.caption.toStdString();
            EXPECT_EQ(AwardKit::tipPhrase(d, column.field), column.tip);
        }
        table.close();
    }
    db.close();
    ResetAwardModuleState();
    Options::resetNeutralStore();
}

} // namespace
