// Creating, saving, reverting and deleting the current QSO.
#include "QSORecordFixture.h"

TEST_F(QSORecordTest, NewOnAnEmptyLogWritesANumberedEmptyRow) {
    CorvelMain& main = startOnNewLog();
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_EQ(rows().size(), 0u);
    main.NewCmd.click();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QString());
    EXPECT_EQ(stored[0].at(QStringLiteral("Name")), QString());
    EXPECT_EQ(stored[0].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("1"));
    EXPECT_EQ(lastQSONumber(), QStringLiteral("00000001"));
    EXPECT_EQ(main.SaveCmd[0].caption(), QStringLiteral("Log"));
    EXPECT_EQ(main.LogPosition.recordset().editMode(), dao::EditMode::Edit);
    EXPECT_EQ(main.Fieldbox[53].text(), QStringLiteral("1"));
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSORecordTest, LoggingAQSOWritesItsRow) {
    CorvelMain& main = startOnNewLog();
    main.NewCmd.click();
    const int dialogsBefore = dialogs->calls().size();
    typeQSO(main, QStringLiteral("W1AW"), QStringLiteral("2023-12-31 1130"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_TRUE(main.SaveCmd[0].enabled());
    main.SaveCmd[0].click();
    EXPECT_EQ(dialogs->calls().size(), dialogsBefore) << messages().join(QLatin1Char('|')).toStdString();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[0].at(QStringLiteral("QSO_Begin")), QStringLiteral("2023-12-31 11:30:00"));
    EXPECT_EQ(main.SaveCmd[0].caption(), QStringLiteral("Save"));
    EXPECT_FALSE(CorvelModule::RecordModified());
    EXPECT_FALSE(main.MainCommandInProgress());
}
