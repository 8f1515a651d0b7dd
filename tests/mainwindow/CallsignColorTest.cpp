// The Call box's colour and weight from the award need of the current QSO.
#include "QSORecordFixture.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "config/setup/LogPageDisplayColors.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The tests check how the award need of the QSO being entered becomes a colour and weight of the
// Call box, and how the colour table follows its settings. Most of them open a new log, begin a
// QSO, fill in call, entity, band and mode, and then ask for the colour to be worked out. Need is
// judged against the progress kept for the entity, so a QSO added straight to the table must also
// be passed to UpdateProgress. Stored colours are read at start-up, so a colour meant to be in use
// from the start is stored before startOnNewLog().
class CallsignColorTest : public QSORecordTest {};

TEST_F(CallsignColorTest, ANewEntityIsRedAndBoldAWorkedOneUnconfirmedBlue) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    qsoItemPanels().Fieldcombo[Item::Band].setText(QStringLiteral("20M"));
    qsoItemPanels().Fieldcombo[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().UpdateMainCallsignColor();
    // Colours hold red in the lowest byte, then green, then blue: 255 is pure red, and 255 * 65536
    // further down is pure blue.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 255L);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].fontBold());

    // The same entity in the log, on the band and mode, not confirmed.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("K1XYZ"));
    rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
    // Band and mode are copied from the entry boxes, so the logged QSO matches the current one on
    // both and only the confirmation is still needed.
    rs.setValue(QStringLiteral("Band"), qsoItemPanels().Fieldcombo[Item::Band].text());
    rs.setValue(QStringLiteral("Mode"), qsoItemPanels().Fieldcombo[Item::Mode].text());
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 5, 1, 12, 0, 0)));
    rs.update();
    // After an addNew and update, the record that was current before is current again. The move
    // makes the new record the one that UpdateProgress reads.
    rs.moveLast();
    CorvelModule::UpdateProgress(rs, false, false, true); // as a save leaves the entity's progress
    rs.close();
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 255L * 65536);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].fontBold());

    // Entity 0 (no entity) needs nothing.
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("0"));
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 0L);
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Call].fontBold());
}

TEST_F(CallsignColorTest, AnEntityWorkedOnlyOnAnotherBandShowsTheBandOrModeColourInBold) {
    // The band-or-mode colour set apart from the new-entity colour it shares by default.
    setting("Configuration", "PaneColor2", QStringLiteral("65535"));
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("K1XYZ"));
    rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
    // Only the band differs from the QSO entered below, 40M against 20M; entity and mode are the
    // same.
    rs.setValue(QStringLiteral("Band"), QStringLiteral("40M"));
    rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
    rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(platform::ole::fromParts(2024, 5, 1, 12, 0, 0)));
    rs.update();
    rs.moveLast();
    CorvelModule::UpdateProgress(rs, false, false, true);
    rs.close();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    qsoItemPanels().Fieldcombo[Item::Band].setText(QStringLiteral("20M"));
    qsoItemPanels().Fieldcombo[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().UpdateMainCallsignColor();
    // 65535 is 255 + 255 * 256, red and green together, so it cannot be mistaken for the
    // new-entity red of 255.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 65535L);
    EXPECT_TRUE(qsoItemPanels().Fieldbox[Item::Call].fontBold());
    EXPECT_EQ(qsoItemPanels().GetMainCallsignColor(), 65535L);
    EXPECT_TRUE(qsoItemPanels().GetMainCallsignBold());
}

TEST_F(CallsignColorTest, TheOperatorsOwnColoursAreInUseFromTheStart) {
    setting("Configuration", "PaneColor5", QStringLiteral("8421376"));
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    qsoItemPanels().Fieldcombo[Item::Band].setText(QStringLiteral("20M"));
    qsoItemPanels().Fieldcombo[Item::Mode].setText(QStringLiteral("CW"));
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 8421376L);
    // Only entry 5 was stored, so this entry still has its default, 127 * 256 = 32512, a dark
    // green.
    EXPECT_EQ(DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayFontColorVerified), 127L * 256)
        << "a colour not stored keeps its default";
}

TEST_F(CallsignColorTest, TheColoursAreTheOperatorsOwnOrTheSpotCollectorsWhileThatOptionIsSet) {
    startOnNewLog();
    qsoCommands().NewCmd_Click();
    qsoItemPanels().Fieldbox[Item::Call].setText(QStringLiteral("W1AW"));
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("291"));
    qsoItemPanels().Fieldcombo[Item::Band].setText(QStringLiteral("20M"));
    qsoItemPanels().Fieldcombo[Item::Mode].setText(QStringLiteral("CW"));
    // This writes to the spot collector's own section of the settings, not to the Configuration
    // section that the other stored colours use.
    const auto spot = [](const char* key, long color) {
        Common::SaveSetting(QStringLiteral("Pelvatch"), QStringLiteral("Spot"), QString::fromLatin1(key),
                            QString::number(color));
    };
    setting("Configuration", "PaneColor5", QStringLiteral("4227327"));
    platform::forms::CheckBox& option = corvelSetup().UsePelvatchColorsCheckbox;

    // No spot collector colours: the option cannot be used; the own colour.
    option.setValue(1);
    // The own colour was stored after the start, and it still shows below: trying the option reads
    // the colours again even when it is turned down.
    EXPECT_FALSE(option.enabled());
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 4227327L);

    // The spot collector's colours, taken and copied into the own section.
    spot("PaneColor4", 12345);
    spot("PaneColor5", 65280);
    // The box goes through 0 so that setting it to 1 is a real change, made now that the spot
    // collector's colours exist.
    option.setValue(0);
    option.setValue(1);
    EXPECT_TRUE(option.enabled());
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 65280L);
    EXPECT_EQ(stored("Configuration", "PaneColor5"), QStringLiteral("65280"));
    // Entry 4 is a background, so the spot collector's PaneColor4 is copied to BackgroundColor4 in
    // the own section, while entry 5 keeps the name PaneColor5.
    EXPECT_EQ(stored("Configuration", "BackgroundColor4"), QStringLiteral("12345"));

    // Option cleared: the own section, which now holds the copied colours.
    setting("Configuration", "PaneColor5", QStringLiteral("255"));
    // The own entry was just changed to 255, so the result tells the two sources apart: 65280
    // would mean that the spot collector's colour was still in use.
    option.setValue(0);
    qsoItemPanels().UpdateMainCallsignColor();
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].foreColor(), 255L);
    // With the exact name "Configuration", entry 4 would have the key BackgroundColor4; the
    // lower-case name gets the PaneColor form.
    EXPECT_EQ(DDEClientModule::ColorSourceKey(QStringLiteral("configuration"), 4), QStringLiteral("PaneColor4"))
        << "the section name is compared exactly";
}

TEST_F(CallsignColorTest, TheQSLKeySamplesShowTheMembershipBackgroundsAndFollowEveryChange) {
    setting("Configuration", "BackgroundColor8", QStringLiteral("13421772"));
    startOnNewLog();
    QCoreApplication::processEvents();
    QSOItemPanels& panels = qsoItemPanels();
    const platform::forms::Frame& key = panels.QSLKeyFrame;
    const struct {
        int index;
        const char* caption;
    } samples[] = {{4, "LoTW"}, {8, "eQSL AG"}, {9, "both"}};
    // This is the lowest edge used so far. Each pass moves it to the bottom of the lower of sample
    // and caption, so the next row must start beneath both.
    double below = panels.QSLKeyText.top() + panels.QSLKeyText.height();
    for (const auto& s : samples) {
        SCOPED_TRACE(s.caption);
        // The check ends the test before an index that does not exist is used.
        ASSERT_TRUE(panels.KeySwatch.exists(s.index));
        const platform::forms::Label& swatch = panels.KeySwatch[s.index];
        const platform::forms::Label& caption = panels.KeySwatchCaption[s.index];
        EXPECT_EQ(caption.caption(), QString::fromLatin1(s.caption));
        // Both must share the frame as parent, or their positions could not be compared with its
        // height and width.
        EXPECT_EQ(swatch.widget()->parentWidget(), key.widget());
        // One row each, under the statuses, inside the frame, the caption
        // right of its sample.
        EXPECT_GE(swatch.top(), below);
        EXPECT_LE(caption.top() + caption.height(), key.height());
        EXPECT_GE(caption.left(), swatch.left() + swatch.width());
        EXPECT_LE(caption.left() + caption.width(), key.width());
        below = std::max(swatch.top() + swatch.height(), caption.top() + caption.height());
    }
    // The colour is read from the control at each call, so the same lambda serves after every
    // change below.
    const auto painted = [&](int index) { return panels.KeySwatch[index].backColor(); };
    // The table as loaded at start-up: the operator's own eQSL colour.
    EXPECT_EQ(painted(4), DDEClientModule::DefaultLogPageDisplayColor(4));
    EXPECT_EQ(painted(8), 13421772L);
    EXPECT_EQ(painted(9), DDEClientModule::DefaultLogPageDisplayColor(9));

    // A colour picked in the colours window.
    dialogs->answerColor(0xCCEEFF);
    // The answer is given before the click, because the colour dialog opens and returns within it.
    logPageDisplayColors().BackgroundColorCmd_Click(9);
    EXPECT_EQ(painted(9), 0xCCEEFFL);

    // The spot collector's colours taken with its option.
    Common::SaveSetting(QStringLiteral("Pelvatch"), QStringLiteral("Spot"), QStringLiteral("PaneColor4"),
                        QStringLiteral("12320699"));
    corvelSetup().UsePelvatchColorsCheckbox.setValue(0);
    corvelSetup().UsePelvatchColorsCheckbox.setValue(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted(4), 12320699L);

    // Reset: every sample back to its default.
    logPageDisplayColors().LogPageDisplayColorResetCmd_Click();
    QCoreApplication::processEvents();
    // The option is still set and entry 8 began with a stored colour, so the reset is seen to
    // override both the spot collector's colour and the operator's own.
    for (const auto& s : samples)
        EXPECT_EQ(painted(s.index), DDEClientModule::DefaultLogPageDisplayColor(s.index)) << s.caption;
}

} // namespace
