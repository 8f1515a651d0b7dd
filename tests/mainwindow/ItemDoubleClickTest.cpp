// Double-clicks on item boxes: configured defaults, signal reports and the
// file items' selection.
#include "QSORecordFixture.h"

#include "interop/DDEClientLinks.h"

namespace {

class ItemDoubleClickTest : public QSORecordTest {};

TEST_F(ItemDoubleClickTest, CallsignsAndReportsComeFromTheConfigurationUnlessLocked) {
    CorvelMain& main = startOnNewLog();
    main.NewCmd_Click();
    corvelSetup().OperatorCallsign.setText(QStringLiteral(" k1op "));
    corvelSetup().OwnerCallsign.setText(QStringLiteral("w1own"));
    corvelSetup().DefaultRSTSentRcvd.setText(QStringLiteral("59/599"));
    main.SetEditVisible(true);
    main.Fieldbox_DblClick(7);
    EXPECT_EQ(main.Fieldbox[7].text(), QString());
    main.SetEditVisible(false);
    main.Fieldbox_DblClick(7);
    main.Fieldbox_DblClick(51);
    EXPECT_EQ(main.Fieldbox[7].text(), QStringLiteral("K1OP"));
    EXPECT_EQ(main.Fieldbox[51].text(), QStringLiteral("W1OWN"));
    EXPECT_TRUE(CorvelModule::GetFieldModified(7));

    main.Fieldbox[5].setText(QStringLiteral("SSB"));
    main.Fieldbox_DblClick(14);
    EXPECT_EQ(main.Fieldbox[14].text(), QStringLiteral("59"));
    main.Fieldbox[5].setText(QStringLiteral("CW"));
    main.Fieldbox_DblClick(13);
    EXPECT_EQ(main.Fieldbox[13].text(), QStringLiteral("599"));
}

TEST_F(ItemDoubleClickTest, AnEmptyFileItemIsPickedAndACancelChangesNothing) {
    CorvelMain& main = startOnNewLog();
    main.NewCmd_Click();
    testsupport::TempDir dir;
    const QString file = dir.path() + QStringLiteral("/card.txt");
    testsupport::writeFile(file, "x");
    dialogs->cancelFile();
    main.Fieldbox_DblClick(69);
    EXPECT_EQ(main.Fieldbox[69].text(), QString());
    dialogs->answerFile(file);
    main.Fieldbox_DblClick(117);
    EXPECT_EQ(main.Fieldbox[117].text(), file);
    EXPECT_EQ(stored("Configuration", "FileDirectory"), dir.path());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("fieldbox_DblClick")));
}

TEST_F(ItemDoubleClickTest, CtrlOrAltTurnTheAntennaOnTheShortOrLongPath) {
    CorvelMain& main = startOnNewLog();
    main.NewCmd_Click();
    QStringList sent;
    DDEClientModule::SetSender([&sent](int index, const QString& command, const QString&) {
        if (index == DDEClientModule::kQuindle)
            sent << command;
    });
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, true);
    main.Fieldbox[28].setText(QStringLiteral("FN42"));
    main.Fieldbox_MouseDown(28, 1, 2);
    main.Fieldbox_DblClick(28);
    main.Fieldbox_MouseDown(28, 1, 4);
    main.Fieldbox_DblClick(28);
    main.Fieldbox_MouseDown(28, 1, 6);
    main.Fieldbox_DblClick(28);
    EXPECT_TRUE(sent.contains(QStringLiteral("rotatesp")));
    EXPECT_TRUE(sent.contains(QStringLiteral("rotatelp")));
    EXPECT_EQ(sent.count(QStringLiteral("rotatesp")) + sent.count(QStringLiteral("rotatelp")), 2);
    DDEClientModule::SetServerConnected(DDEClientModule::kQuindle, false);
}

} // namespace
