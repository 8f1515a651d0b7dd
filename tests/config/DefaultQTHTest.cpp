// The default QTH: loading from the program's or the sibling's settings or a
// grid square, repairs, the two texts' checks and what the siblings are served.
#include "common/Options.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/DefaultQTH.h"
#include "interop/dde/DDEServer.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Checks how the default QTH moves between four places: the angles in memory, the two boxes of the
// setup window, the eight stored keys and the texts served by the DDE server. InitializeDefaultQTH
// fills all of them at start-up, from the stored keys, the sibling's keys or a grid square typed
// into a dialog; later edits and double-clicks go through the boxes. SetUp removes both programs'
// keys and resets the module state, so a test begins with no QTH at all. Dialog answers are queued
// before the call that asks for them. The keys are listed latitude first, in the order the
// expected values below rely on.
const char* const kKeys[] = {"LatDeg", "LatMin", "LatSec", "LatSign", "LonDeg", "LonMin", "LonSec", "LonSign"};
// Colour values hold red in the low byte, so 0x0000FF is red and not blue.
constexpr long kRed = 0x0000FF;

QString s(const char* text) { return QString::fromUtf8(text); }

} // namespace

class DefaultQTHTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SettingsStore store;
        for (const char* app : {"Varnoke", "Quindle"})
            for (const char* key : kKeys)
                store.deleteSetting(s(app), s("QTH"), s(key));
        CorvelModule::ResetDefaultQTHState();
    }
    // The dialog script goes first, then the windows, so no box text or label colour is carried
    // into the next test.
    void TearDown() override {
        dialogs.reset();
        platform::forms::destroyDefaultInstances();
    }
    static void save(const char* app, const char* key, const char* value) {
        Common::SaveSetting(s(app), s("QTH"), s(key), s(value));
    }
    // The "<absent>" default tells a key that was never stored from one stored as empty.
    static QString stored(const char* key) {
        return Common::GetStringSetting(s("Varnoke"), s("QTH"), s(key), s("<absent>"));
    }
    static QString latitudeBox() { return corvelSetup().DefaultQTHLatitude.text(); }
    static QString longitudeBox() { return corvelSetup().DefaultQTHLongitude.text(); }

    // Held by pointer so that TearDown can release it before the windows are destroyed.
    std::unique_ptr<testsupport::DialogScript> dialogs = std::make_unique<testsupport::DialogScript>();
};

TEST_F(DefaultQTHTest, WithNoStoredQTHTheGridSquareAskedForBecomesTheDefaultAndIsStored) {
    dialogs->answerInput(s("FN42"));
    CorvelModule::InitializeDefaultQTH();
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(dialogs->calls()[0].text, s("Please specify your QTH grid square: "));
    EXPECT_EQ(dialogs->calls()[0].title, s("Varnoke initialization"));
    // A four-character square stands for its centre. FN42 starts at 42 N, 72 W and is 1 degree
    // high and 2 wide, so the centre is 42 30' N, 71 W.
    EXPECT_EQ(latitudeBox(), s("42 30' 0\" N"));
    EXPECT_EQ(longitudeBox(), s("71 0' 0\" W"));
    // Sign -1 means North for a latitude and West for a longitude; 1 means South and East.
    const QStringList expected = {s("42"), s("30"), s("0"), s("-1"), s("71"), s("0"), s("0"), s("-1")};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(stored(kKeys[i]), expected[i]) << kKeys[i];
    EXPECT_EQ(ddeServer().MyLatitude.text(), latitudeBox());
    // The centre of the square lies 12 steps into its 24 by 24 subsquares, and counting from a
    // that gives the letter m twice.
    EXPECT_EQ(ddeServer().MyGrid.text(), s("FN42mm"));

    // The next start does not ask.
    CorvelModule::ResetDefaultQTHState();
    // With the state reset and the box emptied, the 42 below has to come from the stored keys.
    corvelSetup().DefaultQTHLatitude.setText(QString());
    CorvelModule::InitializeDefaultQTH();
    EXPECT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(CorvelModule::GetDefaultQTH().Latitude.Degrees, 42);
}

TEST_F(DefaultQTHTest, CancelAssumesZeroZeroAndSaysSo) {
    // An empty answer is what Cancel returns. The second queued answer closes the notice that
    // follows it.
    dialogs->answerInput(QString()).answerMsgBox(platform::vbOK);
    CorvelModule::InitializeDefaultQTH();
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[1].text, s("Until you specify a QTH latitude and longitude, (0,0) will be assumed"));
    // A zero angle gets sign 1, which is why it reads S and E.
    EXPECT_EQ(latitudeBox(), s("0 0' 0\" S"));
    EXPECT_EQ(longitudeBox(), s("0 0' 0\" E"));
    EXPECT_EQ(stored("LatSign"), s("1"));
    EXPECT_EQ(stored("LonDeg"), s("0"));
}

TEST_F(DefaultQTHTest, TheSiblingsQTHIsTakenWithoutAskingAndOutOfRangePartsAreRepaired) {
    // Only the sibling has keys here. The latitude has three odd parts: -45 degrees, 61 minutes,
    // and 60 seconds, which still counts as in range.
    for (const auto& [key, value] : {std::pair{"LatDeg", "-45"}, {"LatMin", "61"}, {"LatSec", "60"},
                                     {"LatSign", "1"}, {"LonDeg", "100"}, {"LonMin", "5"}, {"LonSec", "7"},
                                     {"LonSign", "-1"}})
        save("Quindle", key, value);
    CorvelModule::InitializeDefaultQTH();
    EXPECT_TRUE(dialogs->calls().empty());
    EXPECT_EQ(latitudeBox(), s("45 0' 60\" N")) << "negative degrees turn North, 61 minutes become 0, 60 stays";
    EXPECT_EQ(longitudeBox(), s("100 5' 7\" W"));
    EXPECT_EQ(stored("LatDeg"), s("45"));
    EXPECT_EQ(stored("LatSign"), s("-1"));
    EXPECT_EQ(stored("LatMin"), s("0"));
    EXPECT_EQ(stored("LonDeg"), s("100")) << "stored under the program's own keys";
    EXPECT_EQ(Common::GetStringSetting(s("Quindle"), s("QTH"), s("LatDeg"), QString()), s("-45"))
        << "the sibling's settings are never written";

    // The program's own keys win; degrees out of range become 0 for that angle only.
    save("Varnoke", "LatDeg", "95");
    // No reset is needed before this second call, as it reads the keys again. By now both programs
    // have a LatDeg, 95 against -45, and the result 0 shows that the program's own 95 was read and
    // then repaired.
    CorvelModule::InitializeDefaultQTH();
    EXPECT_EQ(CorvelModule::GetDefaultQTH().Latitude.Degrees, 0);
    EXPECT_EQ(stored("LatDeg"), s("0"));
    EXPECT_EQ(stored("LonDeg"), s("100"));
}

TEST_F(DefaultQTHTest, AnEditedTextIsStoredOnlyWhenAccepted) {
    save("Varnoke", "LatDeg", "40");
    save("Varnoke", "LonDeg", "75");
    save("Varnoke", "LatSign", "-1");
    save("Varnoke", "LonSign", "-1");
    CorvelModule::InitializeDefaultQTH();
    CorvelSetup& setup = corvelSetup();
    // The cases run in order and build on each other: a rejected text is compared with what the
    // last accepted one stored. Lower-case n passes for a latitude, while lower-case w and e fail
    // for a longitude. 180 degrees is the last longitude accepted.
    struct Case {
        bool latitude;
        const char* text;
        bool accepted;
    } cases[] = {
        {true, "41 30' 0\" n", true},  {true, "41 30' 0\"", false}, {true, "95 0' 0\" N", false},
        {true, "abc N", false},        {true, "41 30' 0\" N", true}, {false, "72 0' 0\" w", false},
        {false, "72 0' 0\" W", true}, {false, "72 0' 0\" N", false},
        {false, "181 0' 0\" E", false}, {false, "72 0' 0\" e", false}, {false, "180 0' 0\" E", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LatLonModule::Location before = CorvelModule::GetDefaultQTH();
        // After the accepted 41 30' the key holds 41, so the rejected 95 must leave it at 41.
        const QString storedBefore = stored(c.latitude ? "LatDeg" : "LonDeg");
        (c.latitude ? setup.DefaultQTHLatitude : setup.DefaultQTHLongitude).setText(s(c.text));
        // Label 3 belongs to the latitude and label 4 to the longitude. An accepted text also has
        // to turn a red label black again.
        EXPECT_EQ(setup.DefaultLabel[c.latitude ? 3 : 4].foreColor(), c.accepted ? 0 : kRed);
        const LatLonModule::Angle now =
            c.latitude ? CorvelModule::GetDefaultQTH().Latitude : CorvelModule::GetDefaultQTH().Longitude;
        if (c.accepted) {
            // Gives 1 when the text holds an E and -1 otherwise. That fits N, W and E, but an
            // accepted latitude ending in S would need another formula.
            EXPECT_EQ(now.Sign, -1 + 2 * (s(c.text).toUpper().contains(QLatin1Char('E'))));
            EXPECT_EQ(stored(c.latitude ? "LatDeg" : "LonDeg"), QString::number(now.Degrees));
        } else {
            const LatLonModule::Angle read = CorvelModule::ParseLatLonString(s(c.text));
            EXPECT_EQ(now.Degrees, read.Degrees) << "a rejected text still replaces the angle in memory";
            EXPECT_EQ(stored(c.latitude ? "LatDeg" : "LonDeg"), storedBefore);
        }
    }
    EXPECT_EQ(ddeServer().MyLongitude.text(), s("180 0' 0\" E")) << "served as typed";
    // Built from the last accepted texts, 41 30' N and 180 E. The longitude stays in the last
    // square, R9 with subsquare x, and does not wrap round to A0.
    EXPECT_EQ(ddeServer().MyGrid.text(), s("RN91xm"));

    // With a default myQTH the siblings are served the myQTH's position instead.
    setup.DefaultMyQTHIDCombo.addItem(s("Home"));
    setup.DefaultMyQTHIDCombo.setText(s("Home"));
    // The edit is still stored, but the served grid stays put. Taken from the new latitude, it
    // would have begun with RI.
    setup.DefaultQTHLatitude.setText(s("10 0' 0\" S"));
    EXPECT_EQ(stored("LatDeg"), s("10"));
    EXPECT_EQ(ddeServer().MyGrid.text(), s("RN91xm"));
}

TEST_F(DefaultQTHTest, DoubleClickSetsTheDefaultFromAGridSquareOrRefusesOne) {
    save("Varnoke", "LatDeg", "40");
    save("Varnoke", "LonDeg", "75");
    CorvelModule::InitializeDefaultQTH();
    CorvelSetup& setup = corvelSetup();
    // The refusal shows "Abc", so the answer's letter case is changed before it is quoted.
    dialogs->answerInput(s("abc")).answerMsgBox(platform::vbOK);
    setup.DefaultQTHLatitude_DblClick();
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[1].text, s("Abc is not a valid grid square"));
    EXPECT_EQ(CorvelModule::GetDefaultQTH().Latitude.Degrees, 40);

    // Cancel at start-up falls back to (0,0), but here it is refused like a bad square and the old
    // position stays.
    dialogs->answerInput(QString()).answerMsgBox(platform::vbOK);
    setup.DefaultQTHLongitude_DblClick();
    ASSERT_EQ(dialogs->calls().size(), 4u) << "Cancel is an answer that is no grid square";
    EXPECT_EQ(dialogs->calls()[3].text, s(" is not a valid grid square"));
    EXPECT_EQ(CorvelModule::GetDefaultQTH().Latitude.Degrees, 40);

    // One answer sets both angles, whichever box was double-clicked. For JO62qm the square starts
    // at 52 N, 12 E; q adds 1 20' and m adds 30', and half a subsquare adds 2' 30" and 1' 15".
    dialogs->answerInput(s("JO62qm"));
    setup.DefaultQTHLongitude_DblClick();
    EXPECT_EQ(latitudeBox(), s("52 31' 15\" N"));
    EXPECT_EQ(longitudeBox(), s("13 22' 30\" E"));
    EXPECT_EQ(stored("LonDeg"), s("13"));
    EXPECT_EQ(ddeServer().MyGrid.text(), s("JO62qm"));
    EXPECT_EQ(ddeServer().MyLatitude.text(), latitudeBox());
}

// The text follows the option at each call, with no need to initialize the QTH first.
TEST_F(DefaultQTHTest, DistanceUnitText) {
    Options::SetDistanceUnit(0);
    EXPECT_EQ(CorvelModule::GetDistanceUnit(), s("mi"));
    Options::SetDistanceUnit(1);
    EXPECT_EQ(CorvelModule::GetDistanceUnit(), s("km"));
}
