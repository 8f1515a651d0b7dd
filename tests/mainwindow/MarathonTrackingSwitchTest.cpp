// The Marathon's box of the award tracking options switches Marathon
// tracking of the open log on and off: the table of the year's countries,
// regions and zones is made or dropped after the operator's answer.
#include "MainWindowFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/schema/AwardTables.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class MarathonTrackingSwitchTest : public MainWindowTest {
protected:
    static bool tracked() { return CorvelModule::GetLogDatabase().hasTable(QStringLiteral("MarathonProgress")); }
    static platform::forms::CheckBox& box() { return corvelSetup().MarathonProgressDisplayCheck; }
};

namespace {
// The region lists of the CQ, WAE and Holyland selection, which the Marathon
// switch turns on.
void copyRegionLists(const QString& databases) {
    for (const char* entity : {"206", "248", "259", "279", "296", "390"})
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/Award%1.txt")
                                                                                 .arg(QLatin1String(entity)),
                                databases + QStringLiteral("/Award%1.txt").arg(QLatin1String(entity))))
            << entity;
    testsupport::writeFile(databases + QStringLiteral("/Award336.txt"), "4X1,Area one\r\n");
}
} // namespace

TEST_F(MarathonTrackingSwitchTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    // The CQ-WAE regions as the program ships them.
    const QString regions = databases() + QStringLiteral("/CQWAE.txt");
    QFile::remove(regions);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/CQWAE.txt"), regions));
    ASSERT_NO_FATAL_FAILURE(copyRegionLists(databases()));
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    if (box().value() != 0) {
        dialogs->answerMsgBox(platform::vbYes);
        box().setValue(0);
    }
    ASSERT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbNo);
    box().setValue(1);
    EXPECT_EQ(box().value(), 0);
    EXPECT_FALSE(tracked());

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK); // enable; no recompute now, told how
    box().setValue(1);
    EXPECT_EQ(box().value(), 1);
    ASSERT_TRUE(tracked());
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("MarathonProgress"));
    EXPECT_EQ(table.fieldCount(), 21);
    QStringList codes;
    for (table.moveFirst(); !table.eof(); table.moveNext())
        codes << table.value(QStringLiteral("CODE")).toString();
    table.close();
    // The entities, the six CQ regions counted apart (not Kosovo) and 40 zones.
    EXPECT_TRUE(codes.contains(QStringLiteral("291")));
    EXPECT_TRUE(codes.contains(QStringLiteral("279-GM/S")));
    EXPECT_TRUE(codes.contains(QStringLiteral("522")));
    EXPECT_FALSE(codes.contains(QStringLiteral("296-YU8")));
    EXPECT_EQ(codes.filter(QRegularExpression(QStringLiteral("^Z\\d+$"))).size(), 40);
    EXPECT_EQ(AwardDisplays::DisplayRecordset(AwardDisplays::Marathon).recordCount(), codes.size());
    EXPECT_TRUE(awardProgressUI().MarathonProgressFrame.caption().contains(QStringLiteral("Marathon Award Progress: ")))
        << awardProgressUI().MarathonProgressFrame.caption().toStdString();
    ASSERT_GE(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 3].text,
              QStringLiteral("Enable realtime Marathon progress tracking in this log file?"));
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("This log's Marathon Award Progress Display has not yet been populated; invoke the "
                             "Recompute function on the Main window's Check Progress tab to populate it"));
    EXPECT_EQ(corvelSetup().CQWAECheck.value(), 1) << "the region selection comes on with the Marathon";
    EXPECT_TRUE(corvelSetup().SetupTab.enabled());

    dialogs->answerMsgBox(platform::vbNo);
    box().setValue(0);
    EXPECT_EQ(box().value(), 1);
    EXPECT_TRUE(tracked());

    dialogs->answerMsgBox(platform::vbYes);
    box().setValue(0);
    EXPECT_TRUE(CorvelModule::LogOpen());
    EXPECT_FALSE(tracked());
    EXPECT_EQ(box().value(), 0);
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::Marathon).isOpen());
}

} // namespace
