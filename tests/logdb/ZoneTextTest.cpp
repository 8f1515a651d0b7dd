// Reading and storing the CQ and ITU zone items.
#include "common/LocaleInfo.h"
#include "logdb/qso/ZoneText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace CorvelModule;

TEST(ZoneText, ReadingsAndStoredForms) {
    static constexpr int none = -99999; // no zone
    const struct {
        const char* text;
        int localeNumber, digits, leading, whole; // ParseZone of each reading
        const char *stored, *typed;
    } cases[] = {
        {"5", 5, 5, 5, 5, "5", "5"},
        {" 5", 5, 5, 5, 5, "5", "5"},
        {"05", 5, 5, 5, 5, "5", "5"},
        {"5.0", 5, none, 5, 5, "5", "5"},
        {"5.7", 6, none, 5, 5, "6", "6"}, // the whole part of a number, as the queue's WAZ passes read it
        {"5.5", 6, none, 5, 5, "6", "6"}, // a half goes to the even neighbour
        {"4.5", 4, none, 4, 4, "4", "4"},
        {"-1", -1, -1, 0, -1, "-1", "-1"},
        {"+7", 7, 7, 0, 7, "7", "7"},
        {"1e1", 10, none, 1, 10, "10", "10"},
        {"0", 0, 0, 0, 0, "", "0"}, // a stored row drops a zone of 0, a typed QSO keeps it
        {"32767", 32767, 32767, 32767, 32767, "32767", "32767"},
        {"32768", none, none, -32768, 32768, "", ""},
        {"-32769", none, none, 0, -32769, "", ""},
        {"abc", none, none, 0, none, "", ""},
        {"5a", none, none, 5, none, "", ""},
        {"", none, none, 0, none, "", ""},
        {"  ", none, none, 0, none, "", ""},
    };
    const auto of = [](std::optional<int> zone) { return zone.value_or(none); };
    LocaleInfo::LocaleItems dot;
    dot.decimal = QStringLiteral(".");
    dot.thousand = QStringLiteral(",");
    dot.shortDateFormat = QStringLiteral("M/d/yyyy");
    LocaleInfo::Initialize(dot);
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(of(ParseZone(text)), c.localeNumber) << c.text;
        EXPECT_EQ(of(ParseZone(text, ZoneReading::Digits)), c.digits) << c.text;
        EXPECT_EQ(of(ParseZone(text, ZoneReading::LeadingDigits)), c.leading) << c.text;
        EXPECT_EQ(of(ParseZone(text, ZoneReading::WholePart)), c.whole) << c.text;
        EXPECT_EQ(TypedZoneText(text), QString::fromLatin1(c.typed)) << c.text;
        // An empty text stays as it is; a blank one is no zone.
        EXPECT_EQ(StoredZoneText(text), QString::fromLatin1(c.stored)) << c.text;
    }
    // A locale with a decimal comma reads a zone typed in its form.
    LocaleInfo::LocaleItems comma = dot;
    comma.decimal = QStringLiteral(",");
    comma.thousand = QStringLiteral(".");
    LocaleInfo::Initialize(comma);
    EXPECT_EQ(of(ParseZone(QStringLiteral("5,5"))), 6);
    EXPECT_EQ(of(ParseZone(QStringLiteral("5,5"), ZoneReading::Digits)), none);
    EXPECT_EQ(StoredZoneText(QStringLiteral("4,5")), QStringLiteral("4"));
    LocaleInfo::Initialize();
}
