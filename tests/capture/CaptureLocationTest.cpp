// Grid squares, bearings, zones and the user-defined items of the Capture
// window.
#include "ShownCapture.h"
#include "capture/Capture.h"
#include "capture/lookup/CaptureLocationText.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Letter case is put right by position and the text cut to six characters, so "FN42AB12" comes
// back as "FN42ab". Shorter input, down to one letter or none, is not padded.
TEST(CaptureLocationText, GridsAreNormalisedAndBearingsFlip) {
    const std::pair<const char*, const char*> grids[] = {
        {"fn42ab", "FN42ab"}, {"fn42", "FN42"}, {"FN42AB12", "FN42ab"}, {"f", "F"}, {"", ""}};
    for (const auto& [typed, normal] : grids)
        EXPECT_EQ(CaptureModule::NormalizeGrid(QString::fromLatin1(typed)), QString::fromLatin1(normal)) << typed;
    // Up to and including 180 the flip adds 180, so 180 gives "360" and not "0"; 270 lies above
    // that and loses 180.
    const std::pair<const char*, const char*> bearings[] = {{"90", "270"}, {"270", "90"}, {"180", "360"}, {"0", "180"}};
    for (const auto& [from, to] : bearings)
        EXPECT_EQ(CaptureModule::FlipBearing(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
}

namespace {

class CaptureLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::installStore(nullptr);
        ShowCaptureWithEveryRow();
    }
    // The windows are default instances that outlive a test, so they are destroyed to give the
    // next one new ones; the flag and options are shared state as well.
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        CorvelModule::SetSetupLoaded(false);
        Options::resetNeutralStore();
    }
};

} // namespace

TEST_F(CaptureLocationTest, GridKeepsTheCaretAndEmptiesThePosition) {
    Capture& c = capture();
    c.Latitude.setText(QStringLiteral("41.7"));
    c.Grid.setFocus();
    // Real key presses let the item rewrite its text after each character. The last two digits are
    // dropped, and the caret must end behind the sixth character.
    QTest::keyClicks(c.Grid.lineEdit(), QStringLiteral("fn42ab12"));
    EXPECT_EQ(c.Grid.text(), QStringLiteral("FN42ab"));
    EXPECT_EQ(c.Latitude.text(), QString());
    EXPECT_EQ(c.Grid.lineEdit()->cursorPosition(), 6);
}

TEST_F(CaptureLocationTest, ThePathFlipsTheBearingOnlyBetweenShortAndLong) {
    Capture& c = capture();
    c.AntPath.clear();
    // A known list fixes the indices used below: 1 is S, 2 is L, 3 is G.
    for (const char* path : {"", "S", "L", "G", "O"})
        c.AntPath.addItem(QString::fromLatin1(path));
    c.Bearing.setText(QStringLiteral("90"));
    c.AntPath.setListIndex(1); // S: nothing before it
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("90"));
    c.AntPath.setListIndex(2); // S to L
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("270"));
    c.AntPath.setListIndex(3); // G
    // The path before L is now G, not S, so the bearing stays at 270.
    c.AntPath.setListIndex(2); // G to L
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("270"));
    // Lower-case text counts as the same path, and L to S turns 270 back into 90.
    c.AntPathString.setText(QStringLiteral("s")); // L to S from outside
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("90"));
    c.ClearCaptureFields();
    // A path left over from this station would make the next one's first choice look like a change
    // and flip its new bearing.
    EXPECT_EQ(c.LastAntPath, QString());
}

TEST_F(CaptureLocationTest, ZonesTakeDigitsAndEnterMovesOn) {
    Capture& c = capture();
    c.CQ.setFocus();
    QTest::keyClicks(c.CQ.lineEdit(), QStringLiteral("1a5"));
    EXPECT_EQ(c.CQ.text(), QStringLiteral("15"));
    QTest::keyClick(c.CQ.lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c.ITU.hasFocus());
    c.IOTA.setFocus();
    QTest::keyClicks(c.IOTA.lineEdit(), QStringLiteral("na-001"));
    EXPECT_EQ(c.IOTA.text(), QStringLiteral("NA-001"));
    // With ITU hidden, Enter in CQ keeps the focus.
    c.ITU.setVisible(false);
    // Focus is set again because the earlier Enter moved it away from CQ.
    c.CQ.setFocus();
    QTest::keyClick(c.CQ.lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c.CQ.hasFocus());
}

TEST_F(CaptureLocationTest, UserItemsTakeTheirListEntryDefaultAndEnterPath) {
    Capture& c = capture();
    c.CaptureUDFCombo[2].addItem(QStringLiteral("alpha"));
    // Choosing an entry writes its text into the box of the same index.
    c.CaptureUDFCombo[2].setListIndex(0);
    EXPECT_EQ(c.CaptureUDFBox[2].text(), QStringLiteral("alpha"));

    Options::SetUDFDefault(5, QStringLiteral("dflt"));
    c.CaptureUDFBox[5].setText(QStringLiteral("typed"));
    c.CaptureUDFBox_DblClick(5);
    EXPECT_EQ(c.CaptureUDFBox[5].text(), QStringLiteral("dflt"));
    c.CaptureUDFBox_DblClick(6);
    EXPECT_EQ(c.CaptureUDFBox[6].text(), QString()) << "an empty default replaces the value too";

    // Enter in item 1 with row 16 (items 2 and 6) off goes to the satellite name.
    captureSetup().CaptureRowEnable[16].setValue(0);
    // Item 3 is still shown, which proves that Enter passes it by instead of looking for the next
    // visible item.
    ASSERT_TRUE(c.CaptureUDFBox[3].visible());
    c.CaptureUDFBox[1].setFocus();
    QTest::keyClick(c.CaptureUDFBox[1].lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c.SatNameCombo.hasFocus());
    // Enter in item 7 with the satellite row off goes to the callsign.
    captureSetup().CaptureRowEnable[18].setValue(0);
    // Item 7 would go on to the satellite name; with that row hidden, the path starts again at the
    // callsign.
    c.CaptureUDFBox[7].setFocus();
    QTest::keyClick(c.CaptureUDFBox[7].lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c.Callsign.hasFocus());
}
