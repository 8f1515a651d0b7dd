/*
 * Holds item checks, tolerant number parsing and capitalisation to fixed tables of input and
 * expected text. The tests call the functions directly and share no state, so their order does not
 * matter. Plain literals become QString through latin(), while the code-page test builds its
 * letters from Cp1252 numbers. Failure results are pinned too: a parse that fails gives -1 or 0,
 * and a status pair can give an empty text or a blank.
 */
#include "common/Cp1252.h"
#include "common/Capitalize.h"
#include "mainwindow/itempanels/ItemValueChecks.h"

#include <gtest/gtest.h>

using namespace CorvelModule;

namespace {

// Bytes map one to one to U+0000 to U+00FF, so Cp1252 letters such as code 154 can't come through
// here and need toUnicode.
QString latin(const char* s) { return QString::fromLatin1(s); }

} // namespace

TEST(ItemValueChecks, PropagationModesAreTheTwentyCodesInAnyCase) {
    for (const char* mode : {"sat", "Sat", "F2", "EME", "INTERNET", "tr"})
        EXPECT_TRUE(ValidPropMode(latin(mode))) << mode;
    for (const char* mode : {"", "SAT ", " SAT", "TROPO", "F"})
        EXPECT_FALSE(ValidPropMode(latin(mode))) << mode;
}

TEST(ItemValueChecks, StrongerQSLStatus) {
    const struct {
        const char *a, *b, *stronger;
    } cases[] = {{"Y", "V", "V"}, {"R", "", "R"}, {"I", "V", ""}, {"V", "I", ""}, {"X", "X", ""}, {"N", "", " "},
                 {"S", "R", "Y"}, {"y", "r", "Y"}, {"Z", "", " "}, {"E", "B", "B"}, {"M", "Y", "M"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetStrongerQSLStatus(latin(c.a), latin(c.b)), latin(c.stronger)) << c.a << " " << c.b;
}

TEST(ItemValueChecks, TolerantNumberConversions) {
    EXPECT_EQ(ParseLong(QString()), -1);
    EXPECT_EQ(ParseLong(QStringLiteral("12")), 12);
    EXPECT_EQ(ParseLong(QStringLiteral("2.5")), 2) << "a half goes to the even neighbour";
    EXPECT_EQ(ParseLong(QStringLiteral("3.5")), 4);
    // Above the 32-bit limit of 2147483647, so it gives the same -1 as text that is no number.
    EXPECT_EQ(ParseLong(QStringLiteral("3000000000")), -1);
    EXPECT_EQ(ParseLong(QStringLiteral("abc")), -1);
    EXPECT_EQ(ParseDouble(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(ParseDouble(QStringLiteral("14.025")), 14.025);
    EXPECT_EQ(ParseSingle(QString()), 0.0f);
    EXPECT_EQ(ParseSingle(QStringLiteral("1E40")), 0.0f) << "out of single range";
    EXPECT_FLOAT_EQ(ParseSingle(QStringLiteral("7.1")), 7.1f);
}

// Words holding a capital stay as typed, and a digit does not start a word, hence 1St. Corrections
// depend on surroundings: hi becomes HI before a ZIP code but Hi at the end, and only two of three
// Ands go back to lower case.
TEST(Capitalization, WordsAndCorrectionLists) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"", ""},
        {"12 - 34, 5", "12 - 34, 5"},
        {"john smith", "John Smith"},
        {"JOHN SMITH", "JOHN SMITH"},
        {"McDonald", "McDonald"},
        {"mcdonald", "Mcdonald"},
        {"o'brien", "O'brien"},
        {"1st street", "1St Street"},
        {"st. john's", "St. John's"},
        {"puerto de la cruz", "Puerto de la Cruz"},
        {"smith and jones and sons and co", "Smith and Jones and Sons And Co"},
        {"the hague", "the Hague"},
        {"5 km ne of town", "5 km NE of Town"},
        {"po box 7", "PO Box 7"},
        {"north-by-northwest", "North-by-Northwest"},
        {"honolulu, hi 96815", "Honolulu, HI 96815"},
        {"honolulu, hi", "Honolulu, Hi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapitalizeFirstLetter(latin(c.in)), latin(c.out)) << c.in;
}

TEST(Capitalization, CodePageLetters) {
    using Common::Cp1252::toUnicode;
    // A word beginning with code 233 (e acute) gets code 201 (E acute).
    QString word = QString(toUnicode(233)) + QStringLiteral("cole");
    EXPECT_EQ(CapitalizeFirstLetter(word), QString(toUnicode(201)) + QStringLiteral("cole"));
    // A word holding code 200 (a capital) anywhere is left alone.
    word = QStringLiteral("ab") + QString(toUnicode(200)) + QStringLiteral("c");
    EXPECT_EQ(CapitalizeFirstLetter(word), word);
    // Codes 154 (s caron) becomes 138.
    EXPECT_EQ(CapitalizeFirstLetter(QString(toUnicode(154)) + QStringLiteral("ipka")),
              QString(toUnicode(138)) + QStringLiteral("ipka"));
    // The division sign is no letter: the next letter starts the word; y
    // with diaeresis takes its own capital (159), not the German sharp s.
    EXPECT_EQ(CapitalizeFirstLetter(QString(toUnicode(247)) + QStringLiteral("ab")),
              QString(toUnicode(247)) + QStringLiteral("Ab"));
    EXPECT_EQ(CapitalizeFirstLetter(QString(toUnicode(255)) + QStringLiteral("s")),
              QString(toUnicode(159)) + QStringLiteral("s"));
}

TEST(Capitalization, LongTexts) {
    // Makes 33002 characters, past the 32767 a signed 16-bit length or index can hold.
    const QString text = QStringLiteral("ab ").repeated(11000) + QStringLiteral("cd");
    const QString result = CapitalizeFirstLetter(text);
    ASSERT_EQ(result.size(), text.size());
    EXPECT_TRUE(result.startsWith(QStringLiteral("Ab Ab ")));
    EXPECT_TRUE(result.endsWith(QStringLiteral("Ab Cd")));
}

TEST(Capitalization, FirstOccurrenceOnly) {
    QString text = QStringLiteral("A By B By C");
    // The text is changed in place; the blanks in the pattern keep it to whole words.
    LowerCapitalization(text, QStringLiteral(" By "));
    EXPECT_EQ(text, QStringLiteral("A by B By C"));
    UpperCapitalization(text, QStringLiteral("zz"));
    EXPECT_EQ(text, QStringLiteral("A by B By C"));
}
