// The keystroke filter of a user-defined item's text boxes, by style.
#include "common/LocaleInfo.h"
#include "config/useritems/UserDefinedFields.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using UserDefinedFieldsModule::FilterUDFKeystroke;

// Checks FilterUDFKeystroke, which takes a style name, a key code and the text already in the box,
// and returns the code to enter: the same one, a converted one, or 0 to refuse the key. One test
// walks a table of cases under the US English locale and then tries the control keys; the other
// repeats the separator cases under a German locale. LocaleInfo::Initialize sets state shared by
// the whole process, so each test sets its locale before it filters a key.
constexpr int kBackspace = 8, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kEnter = 13;

// The text column is what the box holds before the key: '.' in style "Number" comes back after
// "12" but gives 0 after "1.2".
TEST(UserItemKeystrokes, EachStyleKeepsConvertsOrRefusesTheKey) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    const struct {
        const char* style;
        int key;
        const char* text;
        int expected;
    } cases[] = {
        {"Integer", '7', "", '7'},
        {"Integer", '-', "-1-", '-'},          // anywhere, any number of times
        {"Integer", '+', "", 0},
        {"Integer", 'a', "", 0},
        {"Integer", ' ', "", 0},
        {"Integer", kEnter, "", 0},
        {"Integer", '.', "", 0},
        {"Positive Integer", '-', "", 0},
        {"Positive Integer", '0', "", '0'},
        {"Number", '.', "12", '.'},
        {"Number", '.', "1.2", 0},             // one separator, wherever the selection lies
        {"Number", '-', "1.2", '-'},
        {"Number", ',', "", 0},
        {"Positive Number", '-', "", 0},
        {"Positive Number", '.', "3", '.'},
        {"Positive Number", '.', ".", 0},
        {"Lower Alphanumeric", 'A', "", 'a'},
        {"Lower Alphanumeric", '7', "", '7'},
        {"Upper Alphanumeric", 'q', "", 'Q'},
        {"Alphabetic", '[', "", 0},
        {"Alphabetic", '@', "", 0},
        {"Alphabetic", ' ', "", 0},
        {"Alphabetic", 0xE9, "", 0},           // an accented letter
        {"Alphabetic", 'x', "", 'x'},
        {"Upper Alphabetic", 'q', "", 'Q'},
        {"Upper Alphabetic", '1', "", 0},
        {"Lower Alphabetic", 'Q', "", 'q'},
        {"Alphanumeric", 0xE9, "", 0xE9},
        {"List", '!', "", '!'},
        {"Comma-delimited List", ',', "", ','},
        {"", '%', "", '%'},                    // a selector showing no style
    };
    // The rows share one assertion, so the message names the style, key and text of the row that
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(FilterUDFKeystroke(QString::fromLatin1(c.style), c.key, QString::fromLatin1(c.text)), c.expected)
            << c.style << " key " << c.key << " text '" << c.text << "'";
    // The control keys pass every style's test, so pasted text is unfiltered.
    for (const char* style : {"Integer", "Positive Integer", "Number", "Positive Number", "Alphabetic",
                              "Lower Alphabetic", "Upper Alphabetic", "Upper Alphanumeric"})
        for (int key : {kBackspace, kCtrlC, kCtrlV, kCtrlX})
            EXPECT_EQ(FilterUDFKeystroke(QString::fromLatin1(style), key, QStringLiteral("1.5")), key)
                << style << " key " << key;
}

TEST(UserItemKeystrokes, TheLocalesDecimalSeparatorIsTheOneAccepted) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    // A German decimal separator is the comma, so the results of '.' and ',' swap against the
    // table above.
    EXPECT_EQ(FilterUDFKeystroke(QStringLiteral("Number"), '.', QString()), 0);
    EXPECT_EQ(FilterUDFKeystroke(QStringLiteral("Number"), ',', QStringLiteral("1")), ',');
    EXPECT_EQ(FilterUDFKeystroke(QStringLiteral("Positive Number"), ',', QStringLiteral("1,5")), 0);
    // The locale outlives this test; tests run later in the same process get the US one back.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
}

} // namespace
