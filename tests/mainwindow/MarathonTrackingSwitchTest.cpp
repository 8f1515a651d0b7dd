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

TEST_F(MarathonTrackingSwitchTest, TheBoxMakesAndDropsTheTableAfterTheQuestion) {
    // The CQ-WAE regions as the program ships them.
    const QString regions = databases() + QStringLiteral("/CQWAE.txt");
    QFile::remove(regions);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/CQWAE.txt"), regions));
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

    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbNo); // enable; no recompute now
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
    ASSERT_GE(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[dialogs->calls().size() - 2].text,
              QStringLiteral("Enable realtime Marathon progress tracking in this log file?"));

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
