// A newcomer's QSO entered with the keyboard alone in the shown main window:
// a new QSO, the callsign and Enter (the QSO filled from it), the mode, the
// reports along the Enter chain, the band by its Alt jump, and Log.
#include "QSORecordFixture.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QApplication>
#include <QComboBox>

namespace {

// A key for whatever has the focus, as the operator strikes it.
void strike(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

void typeText(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
}

} // namespace

TEST_F(QSORecordTest, ANewcomerEntersAndLogsAQSOWithTheKeyboardAlone) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    const int startMessages = dialogs->calls().size();

    // An empty log: the New button takes the keyboard, Space presses it; a
    // new QSO, the focus in its Call box.
    qsoCommands().NewCmd.setFocus();
    strike(Qt::Key_Space);
    ASSERT_EQ(rows().size(), 1u);
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());

    // The callsign, then Enter: on to the mode, the QSO filled from the call.
    typeText(QStringLiteral("w1aw"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::PFX].text(), QStringLiteral("W1")) << "the WPX prefix follows every key";
    strike(Qt::Key_Return);
    ASSERT_TRUE(qsoItemPanels().Fieldcombo[Item::Mode].hasFocus());
    ASSERT_EQ(QApplication::focusWidget(), qsoItemPanels().Fieldcombo[Item::Mode].comboBox());
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::DXCCPrefix].text(), QStringLiteral("K"));
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::QSO_Begin].text().isEmpty()) << "the begin time is now";
    EXPECT_FALSE(qsoItemPanels().FieldError(Item::DXCCPrefix));

    // The mode by its first letters, Enter on to RST sent, Enter to RST rcvd.
    typeText(QStringLiteral("CW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Mode].text(), QStringLiteral("CW"));
    strike(Qt::Key_Return);
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::RST_Sent].hasFocus());
    typeText(QStringLiteral("579"));
    strike(Qt::Key_Return);
    ASSERT_TRUE(qsoItemPanels().Fieldbox[Item::RST_Rcvd].hasFocus());
    typeText(QStringLiteral("559"));

    // Alt+X jumps to the band; the band by its letters.
    strike(Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(qsoItemPanels().Fieldcombo[Item::Band].hasFocus());
    typeText(QStringLiteral("20M"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Band].text(), QStringLiteral("20M"));

    // Alt+L: Log. The QSO is stored.
    strike(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(dialogs->calls().size(), startMessages) << messages().join(QLatin1Char('|')).toStdString();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCPrefix")), QStringLiteral("K"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[0].at(QStringLiteral("RST_Sent")), QStringLiteral("579"));
    EXPECT_EQ(stored[0].at(QStringLiteral("RST_Rcvd")), QStringLiteral("559"));
    EXPECT_EQ(stored[0].at(QStringLiteral("PFX")), QStringLiteral("W1"));
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));

    // Alt+J in the logged QSO's box: the next QSO, the focus in its Call box.
    qsoCommands().EditCmd_Click();
    qsoItemPanels().Fieldbox[Item::Call].setFocus();
    strike(Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].text().isEmpty());
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].hasFocus());
}
