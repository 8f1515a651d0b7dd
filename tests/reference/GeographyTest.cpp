// Position texts, grid squares and great-circle vectors.
#include "reference/locations/Geography.h"

#include "DatabasesFolder.h"
#include "common/Options.h"

#include <gtest/gtest.h>

#include <QLocale>

using LatLonModule::Angle;
using LatLonModule::Location;

namespace {

// The expected reading of one text. Sign is -1 for N and W and 1 for S and E, the reverse of the
// usual map convention for latitude and longitude alike. When valid is false the four numbers are
// ignored.
struct AngleCase {
    const char* text;
    bool valid;
    int degrees, minutes, seconds, sign;
};

// An unreadable text has one exact form, 360 degrees, 0 minutes, 0 seconds and sign 1, and this
// checks all four parts of it. The trace adds the text to a failure message, which would otherwise
// point only into this helper.
void expectAngle(const Angle& a, const AngleCase& c) {
    SCOPED_TRACE(c.text);
    if (!c.valid) {
        EXPECT_EQ(a.Degrees, 360);
        EXPECT_EQ(a.Minutes, 0);
        EXPECT_EQ(a.Seconds, 0);
        EXPECT_EQ(a.Sign, 1);
        return;
    }
    EXPECT_EQ(a.Degrees, c.degrees);
    EXPECT_EQ(a.Minutes, c.minutes);
    EXPECT_EQ(a.Seconds, c.seconds);
    EXPECT_EQ(a.Sign, c.sign);
}

// Takes the latitude first, then the longitude, each as degrees, minutes, seconds and sign. So
// at(45, 30, 15, -1, 73, 35, 20, -1) is 45 30' 15" N, 73 35' 20" W.
Location at(int latD, int latM, int latS, int latSign, int lonD, int lonM, int lonS, int lonSign) {
    return {Angle{qint16(latD), qint16(latM), qint16(latS), qint16(latSign)},
            Angle{qint16(lonD), qint16(lonM), qint16(lonS), qint16(lonSign)}};
}

class GeographyTest : public ::testing::Test {
protected:
    // Both settings are global. The C locale fixes the decimal point, and unit 1 gives kilometres;
    // it is set anew before each test because the great-circle test switches it.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        Options::SetDistanceUnit(1);
    }
};

} // namespace

TEST_F(GeographyTest, LenientReaderTakesLooseFormsAndOneHemisphereLetter) {
    // A number counts only with its mark: in "45 30 N" the 30 has none and is dropped, giving 45
    // 0' 0". The leading-letter form needs three degree digits and reads decimal minutes, so "N045
    // 30.250" gives 30 minutes and 0.250 * 60 = 15 seconds. "N45 30.000" has two digits and is
    // read loosely, again losing its unmarked 30. Without a letter the sign is 1, as for S and E.
    const AngleCase cases[] = {
        {"45 30' 15\" N", true, 45, 30, 15, -1}, {"45 30' 15\" n", true, 45, 30, 15, -1},
        {"45N 30' 15\"", true, 45, 30, 15, -1},  {"45 30'15\" S", true, 45, 30, 15, 1},
        {"45 30' N", true, 45, 30, 0, -1},       {"45 N", true, 45, 0, 0, -1},
        {"30' W", true, 0, 30, 0, -1},           {"45 30 N", true, 45, 0, 0, -1},
        {"45", true, 45, 0, 0, 1},               {"45 30' 15\"", true, 45, 30, 15, 1},
        {"71 5' 9\" w", true, 71, 5, 9, -1},     {"45 30' 15\" NE", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},                 {"   ", false, 0, 0, 0, 0},
        {"abc", false, 0, 0, 0, 0},              {"45' 30 N", false, 0, 0, 0, 0},
        {"45 30' 15.5\" N", true, 45, 30, 16, -1}, {"99999 N", false, 0, 0, 0, 0},
        // A leading letter is read only in the ADIF location form.
        {"N045 30.250", true, 45, 30, 15, -1},   {"E072 31.000", true, 72, 31, 0, 1},
        {"N45 30.000", true, 45, 0, 0, -1},      {"N 45 30' 15\"", false, 0, 0, 0, 0},
        {"W72 30'", false, 0, 0, 0, 0},          {"s012 07.500", true, 12, 7, 30, 1},
        {"N045", false, 0, 0, 0, 0},             {"N045 ", false, 0, 0, 0, 0},
    };
    for (const AngleCase& c : cases)
        expectAngle(CorvelModule::ParseLatLonString(QString::fromUtf8(c.text)), c);
}

TEST_F(GeographyTest, StrictReaderNeedsALetterAndKeepsSecondsOffSubsquareEdges) {
    const AngleCase cases[] = {
        {"45 30' 15\"", false, 0, 0, 0, 0},      {"45 15\" N", false, 0, 0, 0, 0},
        {"45 30' 15.5\" N", true, 45, 30, 16, -1}, {"45 30' 16.5\" N", true, 45, 30, 16, -1},
        {"45 30' 29.5\" N", true, 45, 30, 29, -1}, {"45 30' 30.5\" N", true, 45, 30, 31, -1},
        {"45 30' 0.4\" N", true, 45, 30, 1, -1},   {"45 30' 59.9\" N", true, 45, 30, 59, -1},
        {"N045 30.250", true, 45, 30, 15, -1},
    };
    for (const AngleCase& c : cases)
        expectAngle(LatLonModule::ParseStrictLatLon(QString::fromUtf8(c.text)), c);
}

// The letter comes from the sign alone, even at zero: latitude 0 with sign 1 is written as S.
TEST_F(GeographyTest, WritersAndStripSeconds) {
    const Location where = at(45, 30, 15, -1, 179, 59, 59, 1);
    EXPECT_EQ(LatLonModule::LatitudeString(where), QStringLiteral("45 30' 15\" N"));
    EXPECT_EQ(LatLonModule::LongitudeString(where), QStringLiteral("179 59' 59\" E"));
    EXPECT_EQ(LatLonModule::LatitudeString(at(0, 0, 0, 1, 71, 5, 9, -1)), QStringLiteral("0 0' 0\" S"));
    EXPECT_EQ(LatLonModule::LongitudeString(at(0, 0, 0, 1, 71, 5, 9, -1)), QStringLiteral("71 5' 9\" W"));
    // Written texts read back to the same angle.
    EXPECT_EQ(CorvelModule::ParseLatLonString(LatLonModule::LongitudeString(where)).Seconds, 59);

    // Only the digits and the seconds mark go, so the blanks on either side of them both remain.
    // The texts below stay whole because they lack the letter after the mark, or the blank before
    // the seconds.
    EXPECT_EQ(LatLonModule::StripSeconds(QStringLiteral("45 30' 15\" N")), QStringLiteral("45 30'  N"));
    for (const char* unchanged : {"45 30' 15\"", "45\" N", "", "4530'15\" N"})
        EXPECT_EQ(LatLonModule::StripSeconds(QString::fromUtf8(unchanged)), QString::fromUtf8(unchanged));
}

// Here the sign is that of the number, so -71.25 gives 71 15' with sign -1. 359.99 leaves 0.99 *
// 60 = 59.4 minutes, thus 59' and 24". 45.7 has no exact binary form: a trace is left over after
// 42 minutes, and the rule that keeps seconds off an edge lifts it to 1.
TEST_F(GeographyTest, DecimalDegreesBothWays) {
    struct Case {
        double value;
        bool valid;
        int degrees, minutes, seconds, sign;
    };
    const Case cases[] = {
        {45.5, true, 45, 30, 0, 1},   {-71.25, true, 71, 15, 0, -1}, {45.7, true, 45, 42, 1, 1},
        {359.99, true, 359, 59, 24, 1}, {360, false, 0, 0, 0, 0},    {0, true, 0, 0, 0, 1},
        {-90, true, 90, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Angle a = LatLonModule::FromDecimal(c.value);
        // The text of the case is empty because there is none to read; the trace above names the
        // number instead.
        expectAngle(a, AngleCase{"", c.valid, c.degrees, c.minutes, c.seconds, c.sign});
    }
    // 45 + 30/60 + 36/3600 = 45.51, multiplied by the sign. With sign 0, as in the next check, the
    // result is 0.
    EXPECT_FLOAT_EQ(LatLonModule::ToDecimal(Angle{45, 30, 36, -1}), -45.51f);
    EXPECT_FLOAT_EQ(LatLonModule::ToDecimal(Angle{0, 0, 0, 0}), 0.0f);
}

TEST_F(GeographyTest, LatSecondsNeverRoundsOntoSubsquareEdgesOrSixty) {
    const std::pair<double, int> cases[] = {{0, 0},     {0.2, 1},   {1.5, 2},   {2.5, 2},   {29.2, 29}, {30, 30},
                                            {30.1, 31}, {45.5, 46}, {59.5, 59}, {1e9, 59},  {-1e9, 0}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(DXGridModule::LatSeconds(x), expected) << x;
}

// The limit itself is valid and one second beyond it is not: 90 0' 0" passes and 90 0' 1" fails. A
// text without a hemisphere letter fails, as do 60 minutes.
TEST_F(GeographyTest, ValidityOfLatitudeAndLongitudeTexts) {
    const std::pair<const char*, bool> latitudes[] = {
        {"90 0' 0\" N", true}, {"90 0' 1\" S", false}, {"91 N", false}, {"89 59' 59\" N", true},
        {"45 60' N", false},   {"45 30'", false},      {"", false},     {"45 30' 15\" E", true},
        {"-5 N", true},
    };
    for (const auto& [text, valid] : latitudes)
        EXPECT_EQ(LatLonModule::ValidLatitude(QString::fromUtf8(text)), valid) << text;
    EXPECT_TRUE(LatLonModule::ValidLongitude(QStringLiteral("180 0' 0\" W")));
    EXPECT_FALSE(LatLonModule::ValidLongitude(QStringLiteral("180 0' 1\" W")));
    EXPECT_TRUE(LatLonModule::ValidLongitude(QStringLiteral("179 59' 59\" e")));
}

// One minute apart still matches and one second more does not. 179 59' 30" E and 179 59' 40" W lie
// 30 + 20 = 50 seconds apart across the date line. On the equator 30" N and 30" S are 60 seconds
// apart and match, while 31" and 30" make 61 and do not.
TEST_F(GeographyTest, MatchesWithinOneMinuteAlsoAcrossTheDateLine) {
    EXPECT_TRUE(LatLonModule::LongitudeMatch(Angle{179, 59, 30, 1}, Angle{179, 59, 40, -1}));
    EXPECT_TRUE(LatLonModule::LongitudeMatch(Angle{180, 0, 0, 1}, Angle{180, 0, 0, -1}));
    EXPECT_FALSE(LatLonModule::LongitudeMatch(Angle{179, 59, 30, 1}, Angle{180, 0, 0, -1}));
    EXPECT_TRUE(LatLonModule::LongitudeMatch(Angle{10, 0, 0, 1}, Angle{10, 1, 0, 1}));
    EXPECT_FALSE(LatLonModule::LongitudeMatch(Angle{10, 0, 0, 1}, Angle{10, 1, 1, 1}));
    EXPECT_TRUE(LatLonModule::LatitudeMatch(Angle{0, 0, 30, -1}, Angle{0, 0, 30, 1}));
    EXPECT_FALSE(LatLonModule::LatitudeMatch(Angle{0, 0, 31, -1}, Angle{0, 0, 30, 1}));
    // An invalid angle matches nothing, not even another invalid one. Its 360 degrees are also
    // kept from matching 359 59' 30", although the numbers differ by only 30 seconds.
    EXPECT_FALSE(LatLonModule::LatitudeMatch(LatLonModule::InvalidAngle(), LatLonModule::InvalidAngle()));
    EXPECT_FALSE(LatLonModule::LongitudeMatch(LatLonModule::InvalidAngle(), Angle{359, 59, 30, 1}));
}

// A grid square has 4, 6 or 8 characters: two letters A to R, two digits, two letters A to X, two
// digits. So "FS42" fails on its second letter and "FN42ay" on its last. Case is free, but blanks
// are not removed.
TEST_F(GeographyTest, GridSquareTestAndCanonicalCase) {
    for (const char* yes : {"FN42", "fn42", "FN42AB", "fn42ab", "FN42ab12", "AA00", "RR99xx99"})
        EXPECT_TRUE(DXGridModule::IsGridSquare(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"FN4", "FN42a", "FN42ab1", "FS42", "FN42ay", "FN42abcd", " FN42", "FN42 ", "", "F N4"})
        EXPECT_FALSE(DXGridModule::IsGridSquare(QString::fromUtf8(no))) << no;
    // FormatGrid trims blanks, puts the first letters in upper case and the subsquare letters in
    // lower case. It does not check the text, so "fn4" comes back as "FN4" though it is no grid
    // square.
    EXPECT_EQ(DXGridModule::FormatGrid(QStringLiteral("  fN42Ab ")), QStringLiteral("FN42ab"));
    EXPECT_EQ(DXGridModule::FormatGrid(QStringLiteral("fn42ab12")), QStringLiteral("FN42ab12"));
    EXPECT_EQ(DXGridModule::FormatGrid(QStringLiteral("fn4")), QStringLiteral("FN4"));
    EXPECT_TRUE(DXGridModule::IsPrimaryGridChar(QStringLiteral("r")));
    EXPECT_FALSE(DXGridModule::IsPrimaryGridChar(QStringLiteral("s")));
    EXPECT_TRUE(DXGridModule::IsSecondaryGridChar(QStringLiteral("x")));
    // The character tests take exactly one character.
    EXPECT_FALSE(DXGridModule::IsDigit(QStringLiteral("12")));
}

// The sum is 45 * 60 + 30 + 15/60 = 2730.25. 546 * 60 + 7 = 32767 is the largest whole number of
// minutes that 16 bits hold, so one minute more overflows.
TEST_F(GeographyTest, AngleMinutesOverflowsIn16BitsAndIsReported) {
    reflisttest::DatabasesFolder log;
    EXPECT_FLOAT_EQ(DXGridModule::AngleMinutes(Angle{45, 30, 15, -1}), 2730.25f) << "the sign is ignored";
    EXPECT_FLOAT_EQ(DXGridModule::AngleMinutes(Angle{546, 7, 0, 1}), 32767.0f);
    // 547 degrees overflow alone; -547 degrees overflow before their 60
    // minutes would bring the sum back into range.
    EXPECT_EQ(DXGridModule::AngleMinutes(Angle{546, 8, 0, 1}), 0.0f);
    // An overflow returns 0, which is also the value of a zero angle, so only the log entry tells
    // the two apart. The entry lists the sign first, then degrees, minutes and seconds.
    EXPECT_EQ(DXGridModule::AngleMinutes(Angle{-547, 60, 0, -1}), 0.0f);
    EXPECT_EQ(log.logCount(QStringLiteral("DXGridModule.AngleMinutes, DMS = 1, 546, 8, 0")), 1);
    EXPECT_EQ(log.logCount(QStringLiteral("DXGridModule.AngleMinutes, DMS = -1, -547, 60, 0")), 1);
}

// Trace of the first case, counted from 180 W and 90 S. Longitude 106.41 holds five 20-degree
// fields (F), three 2-degree squares, and 24.7 minutes, four steps of 5 (e). Latitude 135.50 holds
// thirteen 10-degree fields (N), 5 single degrees, and 30.25 minutes, twelve steps of 2.5 (m).
// Together they make FN35em. A position on an edge belongs to the square north or east of it, so 0
// 2' 30" N is already in row b.
TEST_F(GeographyTest, PositionToGridSquare) {
    const std::pair<Location, const char*> cases[] = {
        {at(45, 30, 15, -1, 73, 35, 20, -1), "FN35em"},
        {at(0, 0, 0, -1, 0, 0, 0, -1), "JJ00aa"},
        {at(0, 0, 0, 1, 0, 0, 0, 1), "JJ00aa"},
        {at(90, 0, 0, 1, 180, 0, 0, -1), "AA00aa"},
        {at(0, 2, 30, 1, 0, 0, 0, 1), "JI09ax"},
        {at(0, 2, 30, -1, 0, 0, 0, 1), "JJ00ab"},
        // The far edges belong to the last squares.
        {at(90, 0, 0, -1, 180, 0, 0, 1), "RR99xx"},
        {at(0, 0, 0, 1, 180, 0, 0, 1), "RJ90xa"},
    };
    for (const auto& [where, grid] : cases)
        EXPECT_EQ(DXGridModule::GetGridSquare(where), QString::fromUtf8(grid)) << grid;
    // A position out of range yields a text that names the faulty coordinate in place of a grid.
    // The checks below only ask for more than 6 characters, since a real result has exactly 6.
    EXPECT_EQ(DXGridModule::GetGridSquare(at(0, 0, 0, 1, 181, 0, 0, 1)),
              QStringLiteral("undefined, Location.longitude = 1, 181, 0, 0"));
    EXPECT_GT(DXGridModule::GetGridSquare(at(0, 0, 0, 1, 181, 0, 0, -1)).size(), 6);
    EXPECT_GT(DXGridModule::GetGridSquare(at(91, 0, 0, -1, 0, 0, 0, 1)).size(), 6);
    EXPECT_GT(DXGridModule::GetGridSquare(at(91, 0, 0, 1, 0, 0, 0, 1)).size(), 6);
    EXPECT_EQ(DXGridModule::GetGridSquare({LatLonModule::InvalidAngle(), Angle{}}),
              QStringLiteral("undefined, Location.Latitude = 1, 360, 0, 0"));
}

// The centre is the south-west corner plus half a square. FN42ab starts at 42 2' 30" N, 72 0' W;
// adding 1' 15" and 2' 30" gives 42 3' 45" N, 71 57' 30" W. The last two digits of an 8-character
// grid do not refine the centre.
TEST_F(GeographyTest, GridSquareCentreAndReferencePoint) {
    auto expectPlace = [](const Location& w, const Location& expected, const char* grid) {
        SCOPED_TRACE(grid);
        expectAngle(w.Latitude, AngleCase{"lat", true, expected.Latitude.Degrees, expected.Latitude.Minutes,
                                          expected.Latitude.Seconds, expected.Latitude.Sign});
        expectAngle(w.Longitude, AngleCase{"lon", true, expected.Longitude.Degrees, expected.Longitude.Minutes,
                                           expected.Longitude.Seconds, expected.Longitude.Sign});
    };
    const std::pair<const char*, Location> centres[] = {
        {"FN42", at(42, 30, 0, -1, 71, 0, 0, -1)},     {"FN42ab", at(42, 3, 45, -1, 71, 57, 30, -1)},
        {"fn42ab12", at(42, 3, 45, -1, 71, 57, 30, -1)}, {"JJ00", at(0, 30, 0, -1, 1, 0, 0, 1)},
        {"AA00aa", at(89, 58, 45, 1, 179, 57, 30, -1)},  {"RR99xx", at(89, 58, 45, -1, 179, 57, 30, 1)},
        {"JI09", at(0, 30, 0, 1, 1, 0, 0, 1)},
    };
    for (const auto& [grid, expected] : centres) {
        const Location c = DXGridModule::GetGridCenterLocation(QString::fromUtf8(grid));
        expectPlace(c, expected, grid);
        // Turning the centre back must give the square it came from. The result has 6 characters,
        // so a 4-character grid is compared on its first 4, and both sides are put in upper case
        // because the inputs vary.
        EXPECT_EQ(DXGridModule::GetGridSquare(c).left(QString::fromUtf8(grid).size() == 4 ? 4 : 6).toUpper(),
                  QString::fromUtf8(grid).left(6).toUpper());
    }
    // For a grid that does not read, the overload with an output argument sets only the degrees to
    // 360 and leaves the minutes and seconds as they were. Callers must therefore judge the result
    // by its degrees.
    Location untouched = at(1, 2, 3, -1, 4, 5, 6, 1);
    DXGridModule::GetGridCenterLocation(QStringLiteral("FS42"), untouched);
    EXPECT_EQ(untouched.Latitude.Degrees, 360);
    EXPECT_EQ(untouched.Longitude.Degrees, 360);
    EXPECT_EQ(untouched.Latitude.Minutes, 2);
    EXPECT_EQ(untouched.Longitude.Seconds, 6);

    // The reference point differs from the centre. Four characters give the corner of the square
    // nearest the equator and the zero meridian here. Six characters give the lower edge of the
    // row and the middle of the column in whole minutes, with halves going to even: column a has
    // its middle at 2.5 and uses 2, b at 7.5 uses 8, m at 62.5 uses 62. From 72 W that makes 71
    // 58', 71 52' and 70 58'.
    const std::pair<const char*, Location> points[] = {
        {"FN42", at(42, 0, 0, -1, 72, 0, 0, -1)},      {"FN42aa", at(42, 0, 0, -1, 71, 58, 0, -1)},
        {"FN42bb", at(42, 2, 30, -1, 71, 52, 0, -1)},  {"FN42ma", at(42, 0, 0, -1, 70, 58, 0, -1)},
        {"JJ00", at(0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (const auto& [grid, expected] : points) {
        Location p = at(7, 7, 7, 1, 7, 7, 7, 1);
        DXGridModule::GetGridLocation(QString::fromUtf8(grid), p);
        expectPlace(p, expected, grid);
    }
    // Unlike the centre function, this one leaves the whole location unchanged when the grid does
    // not read.
    Location kept = at(7, 7, 7, 1, 7, 7, 7, 1);
    DXGridModule::GetGridLocation(QStringLiteral("FN4"), kept);
    expectPlace(kept, at(7, 7, 7, 1, 7, 7, 7, 1), "FN4");
}

// The long path is the rest of the circle: 5686.57 + 34343.61 = 40030.18 km, the full
// circumference, and its bearing is the short one plus 180, here 51 and 231. Due south it gives
// 360, not 0. At the station and at the antipode no direction is defined and the bearing is 0.
// Bearing -1 with distance 0 means no result, which keeps it apart from the station itself.
TEST_F(GeographyTest, GreatCircleBearingAndDistance) {
    struct Case {
        const char* myLat;
        const char* myLon;
        Location target;
        const char* path;
        int unit;
        float azimuth, distance;
    };
    // North and west carry -1, so this is 51 30' N, 0 7' W.
    const Location london = at(51, 30, 0, -1, 0, 7, 0, -1);
    const Case cases[] = {
        {"40 0' 0\" N", "75 0' 0\" W", london, "S", 1, 51, 5686.57f},
        {"40 0' 0\" N", "75 0' 0\" W", london, "L", 1, 231, 34343.61f},
        {"40 0' 0\" N", "75 0' 0\" W", london, "s", 0, 51, 3533.47f},
        {"0 0' 0\" N", "0 0' 0\" E", at(0, 0, 0, -1, 90, 0, 0, 1), "S", 1, 90, 10007.54f},
        {"0 0' 0\" N", "0 0' 0\" E", at(0, 0, 0, -1, 90, 0, 0, -1), "S", 1, 270, 10007.54f},
        {"0 0' 0\" N", "0 0' 0\" E", at(10, 0, 0, 1, 0, 0, 0, 1), "S", 1, 180, 1111.95f},
        {"0 0' 0\" N", "0 0' 0\" E", at(10, 0, 0, 1, 0, 0, 0, 1), "L", 1, 360, 38918.22f},
        // At the station (also less than 1.5 km away) and at the antipode.
        {"42 0' 0\" N", "71 0' 0\" W", at(42, 0, 0, -1, 71, 0, 0, -1), "L", 1, 0, 0},
        {"42 0' 0\" N", "71 0' 0\" W", at(42, 0, 30, -1, 71, 0, 0, -1), "S", 1, 0, 0},
        {"42 0' 0\" N", "71 0' 0\" W", at(42, 0, 0, 1, 109, 0, 0, 1), "S", 1, 0, 20015.09f},
        {"42 0' 0\" N", "71 0' 0\" W", at(42, 0, 0, 1, 109, 0, 0, 1), "L", 0, 0, 12436.79f},
        // Across the date line the short way.
        {"0 0' 0\" N", "179 0' 0\" E", at(0, 0, 0, -1, 179, 0, 0, -1), "S", 1, 90, 222.39f},
        // No result: another path, a blank before the letter, a station text that does not read.
        {"40 0' 0\" N", "75 0' 0\" W", london, "X", 1, -1, 0},
        {"40 0' 0\" N", "75 0' 0\" W", london, " S", 1, -1, 0},
        {"", "75 0' 0\" W", london, "S", 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.myLat) + " " + c.myLon + " " + c.path);
        // Unit 0 gives statute miles: 5686.57 km become 3533.47.
        Options::SetDistanceUnit(c.unit);
        const CorvelModule::Vector v = CorvelModule::ComputeVector(QString::fromUtf8(c.myLat),
                                                                   QString::fromUtf8(c.myLon), c.target,
                                                                   QString::fromUtf8(c.path));
        // The expected bearings are whole degrees and the distances have two decimals, so the
        // tolerances just cover that rounding.
        EXPECT_NEAR(v.Azimuth, c.azimuth, 0.5);
        EXPECT_NEAR(v.Distance, c.distance, 0.006);
    }
}
