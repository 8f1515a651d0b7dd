// A newcomer's first QSO in the shown main window, as the operator works
// it: a new log, New, the callsign and the other items typed, Log, the row
// stored and shown, an edit saved, an edit undone, the QSO deleted.
#include "QSORecordFixture.h"

#include "logdb/Items.h"
#include "support/Screenshot.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace {

void pressButton(platform::forms::CommandButton& button) {
    ASSERT_TRUE(button.button()->isVisible()) << button.caption().toStdString();
    ASSERT_TRUE(button.button()->isEnabled()) << button.caption().toStdString();
    QTest::mouseClick(button.button(), Qt::LeftButton);
}

// Picks a selector's entry from the keyboard.
void pick(platform::forms::ComboBox& box, const QString& entry) {
    box.comboBox()->setFocus();
    QTest::keyClicks(box.comboBox(), entry);
}

} // namespace

TEST_F(QSORecordTest, ANewcomerLogsEditsRevertsAndDeletesAQSOInTheWindow) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    const int startMessages = dialogs->calls().size();

    // New: an empty QSO with the focus in the Call box.
    pressButton(qsoCommands().NewCmd);
    ASSERT_EQ(rows().size(), 1u);
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Log"));

    // The callsign and Enter: the QSO is initialised from it; then on to the
    // next item with the mouse.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("w1aw"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(qsoItemPanels().Fieldbox[Item::RST_Sent].lineEdit(), Qt::LeftButton);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), QStringLiteral("K"));
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::QSO_Begin].text().isEmpty()) << "the begin time is now";
    QTest::keyClicks(qsoItemPanels().Fieldbox[Item::RST_Sent].lineEdit(), QStringLiteral("579"));
    pick(qsoItemPanels().Fieldcombo[Item::Band], QStringLiteral("20M"));
    pick(qsoItemPanels().Fieldcombo[Item::Mode], QStringLiteral("CW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QStringLiteral("20M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), QStringLiteral("CW"));
    EXPECT_TRUE(testsupport::grabNotBlank(main.window(), QStringLiteral("main-window-new-qso")));

    // Log: the row is stored and shown in the Log Page Display.
    pressButton(qsoCommands().SaveCmd[0]);
    EXPECT_EQ(dialogs->calls().size(), startMessages) << messages().join(QLatin1Char('|')).toStdString();
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("RST_Sent")), QStringLiteral("579"));
    EXPECT_EQ(stored[0].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("1"));
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 1);
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
    EXPECT_TRUE(qsoCommands().EditCmd.visible()) << "a logged QSO is locked";

    // Edit: unlock, change an item, save.
    pressButton(qsoCommands().EditCmd);
    QTest::keyClicks(qsoItemPanels().Fieldbox[Item::RST_Sent].lineEdit(), QStringLiteral("9"));
    pressButton(qsoCommands().SaveCmd[0]);
    EXPECT_EQ(rows().at(0).at(QStringLiteral("RST_Sent")), QStringLiteral("5799"));

    // Revert an edit: the call typed over comes back from the log.
    pressButton(qsoCommands().EditCmd);
    qsoItemPanels().Fieldbox[Item::Call].lineEdit()->end(false);
    QTest::keyClicks(qsoItemPanels().Fieldbox[Item::Call].lineEdit(), QStringLiteral("X"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AWX"));
    pressButton(qsoCommands().RevertCmd);
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_EQ(rows().at(0).at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_FALSE(qsoCommands().RevertCmd.enabled());

    // Delete, after the question.
    dialogs->answerMsgBox(platform::vbYes);
    pressButton(qsoCommands().DeleteCmd);
    EXPECT_EQ(messages().last(), QStringLiteral("Delete current QSO with W1AW?"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
}
