/*
 * Checks how the regional settings become separators, names and identifiers, and how numbers are
 * converted between the standard form "14,074.5" and the local one. LocaleInfo::Initialize stores
 * the items that the getters and converters use afterwards, so a test calls it first. The items
 * come either from Qt's default locale, from a given QLocale, or from a made-up set with odd
 * values. As that state and the warning hook are shared by the whole program, the fixture puts
 * them back after a test.
 */
#include "LogFileFixture.h"

#include "common/LocaleInfo.h"

#include <langinfo.h>

// The character set of the test's locale, as the C library names it.
static QString localeCodesetRead() { return QString::fromLatin1(nl_langinfo(CODESET)); }

namespace {

class LocaleInfoTest : public LogFileFixture {
protected:
    // The hook goes first because it holds a pointer to this fixture, which is about to be
    // destroyed. The base class comes last, so anything Initialize logs still finds the fixture's
    // log and clock.
    void TearDown() override {
        LocaleInfo::SetWarningHook({});
        QLocale::setDefault(QLocale::c());
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        LogFileFixture::TearDown();
    }
    // Items of a made-up locale with the given separators.
    static LocaleInfo::LocaleItems items(const QString& thousand, const QString& decimal) {
        // Starts from complete United States items, so a test that changes the separators has
        // ordinary values everywhere else.
        LocaleInfo::LocaleItems i = LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates));
        i.thousand = thousand;
        i.decimal = decimal;
        return i;
    }
    // Starts at 0 in each test, as GoogleTest builds a new fixture object for it.
    int warnings = 0;
    void countWarnings() {
        LocaleInfo::SetWarningHook([this](const QString& title, const QString& text) {
            ++warnings;
            EXPECT_EQ(title, QStringLiteral("Varnoke"));
            EXPECT_TRUE(text.startsWith(QStringLiteral("Your PC's regional options are incorrectly configured")));
        });
    }
};

TEST_F(LocaleInfoTest, UnitedStatesFromTheDefaultLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    countWarnings();
    LocaleInfo::Initialize();
    EXPECT_EQ(LocaleInfo::GetLocaleID(), 0x0409);
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparator(), QStringLiteral(","));
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparator(), QStringLiteral("."));
    // The two codes are the first two characters of the item's buffer: a comma is 44, and the 0
    // after it is the terminator.
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparatorBytes(), QStringLiteral("<44><0>"));
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparatorBytes(), QStringLiteral("<46><0>"));
    EXPECT_EQ(LocaleInfo::GetLocaleTimeSeparator(), QStringLiteral(":"));
    EXPECT_EQ(LocaleInfo::GetLocaleDateSeparator(), QStringLiteral("/"));
    // QLocale() is the default set at the top of this test.
    EXPECT_EQ(LocaleInfo::GetSystemShortDateFormat(), QLocale().dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(LocaleInfo::GetLocaleLanguage(), QStringLiteral("English"));
    EXPECT_EQ(LocaleInfo::GetLocaleCountry(), QStringLiteral("United States"));
    EXPECT_EQ(LocaleInfo::GetLocaleANSICodePage(), localeCodesetRead()) << "the program's character set";
    // Without this check, two empty strings would also pass the comparison above.
    EXPECT_FALSE(localeCodesetRead().isEmpty());
    EXPECT_EQ(LocaleInfo::GetLocaleOEMCodePage(), QStringLiteral("437"));
    EXPECT_EQ(LocaleInfo::ConvertLocaleNumericString(QStringLiteral("14,074.5")), QStringLiteral("14,074.5"));
    EXPECT_EQ(LocaleInfo::ConvertStandardNumericString(QStringLiteral("14,074.5")), QStringLiteral("14,074.5"));
    EXPECT_FALSE(LocaleInfo::ShortDateFormatShowsWeekday());
    EXPECT_EQ(warnings, 0);
}

TEST_F(LocaleInfoTest, GermanConvertsBothWaysAtOnce) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LocaleInfo::Initialize();
    EXPECT_EQ(LocaleInfo::GetLocaleID(), 0x0407);
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparatorBytes(), QStringLiteral("<44><0>"));
    // Both marks must change in one pass. Replacing them one after the other would turn "14,074.5"
    // into "14.074.5" and then into "14,074,5".
    EXPECT_EQ(LocaleInfo::ConvertLocaleNumericString(QStringLiteral("14,074.5")), QStringLiteral("14.074,5"));
    EXPECT_EQ(LocaleInfo::ConvertStandardNumericString(QStringLiteral("14.074,5")), QStringLiteral("14,074.5"));
    EXPECT_EQ(LocaleInfo::ConvertLocaleNumericString(QStringLiteral("-0.25")), QStringLiteral("-0,25"));
}

TEST_F(LocaleInfoTest, NoBreakSpaceGroupingShowsItsCode) {
    // The no-break space is U+00A0, code 160, which looks like a plain space on screen and is told
    // apart by its code.
    LocaleInfo::Initialize(items(QString(QChar(0xA0)), QStringLiteral(",")));
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparatorBytes(), QStringLiteral("<160><0>"));
    EXPECT_EQ(LocaleInfo::ConvertStandardNumericString(QStringLiteral("14\u00a0074,5")), QStringLiteral("14,074.5"));
    EXPECT_EQ(LocaleInfo::ConvertLocaleNumericString(QStringLiteral("14,074.5")),
              QStringLiteral("14\u00a0074,5"));
}

TEST_F(LocaleInfoTest, EqualSeparatorsWarnOnceAndCommasStayCommas) {
    countWarnings();
    LocaleInfo::Initialize(items(QStringLiteral(","), QStringLiteral(",")));
    EXPECT_EQ(warnings, 1);
    // With both marks a comma, the comma is taken as the grouping mark; read as the decimal mark
    // it would have given "1.5".
    EXPECT_EQ(LocaleInfo::ConvertStandardNumericString(QStringLiteral("1,5")), QStringLiteral("1,5"));

    // Without a window to show it, the warning goes to the error log.
    LocaleInfo::SetWarningHook({});
    LocaleInfo::Initialize(items(QStringLiteral("."), QStringLiteral(".")));
    // value(0) gives an empty string when nothing was logged, so the test then fails without
    // reading past the end of the list. Debug is not switched on here, so the warning does not
    // depend on it.
    EXPECT_TRUE(logLines().value(0).startsWith(QStringLiteral("LocaleInfo.Initialize: Your PC's regional")));
}

TEST_F(LocaleInfoTest, ItemsThatCannotBeReadLeaveTheBufferFill) {
    // Empty: the terminating NUL, then the buffer's "a"; too long for the buffer: "a" twice.
    LocaleInfo::Initialize(items(QString(), QStringLiteral("0123456789")));
    // This is a string of one NUL character, which is not the same as an empty string.
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparator(), QString(QChar(0)));
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparatorBytes(), QStringLiteral("<0><97>"));
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparator(), QStringLiteral("a"));
    // Ten characters do not fit, so nothing is copied and both places keep the fill letter "a",
    // code 97.
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparatorBytes(), QStringLiteral("<97><97>"));
    // A two-character item shows both codes; a character outside the code page shows as "?".
    LocaleInfo::Initialize(items(QStringLiteral("'x"), QString(QChar(0x066B))));
    EXPECT_EQ(LocaleInfo::GetLocaleThousandSeparatorBytes(), QStringLiteral("<39><120>"));
    // U+066B has no place in the code page; 63 is the code of "?".
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparatorBytes(), QStringLiteral("<63><0>"));
}

TEST_F(LocaleInfoTest, CLocaleHasNoIdentifier) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale::c()));
    EXPECT_EQ(LocaleInfo::GetLocaleID(), 0);
    // The character set comes from the C library and not from the locale identifier, so it is
    // known even where the identifier is 0 and the names read "?".
    EXPECT_EQ(LocaleInfo::GetLocaleANSICodePage(), localeCodesetRead()) << "its character set is known";
    EXPECT_EQ(LocaleInfo::GetLocaleOEMCodePage(), QStringLiteral("?"));
    EXPECT_EQ(LocaleInfo::GetLocaleLanguage(), QStringLiteral("?"));
    EXPECT_EQ(LocaleInfo::GetLocaleCountry(), QStringLiteral("?"));
    EXPECT_EQ(LocaleInfo::GetLocaleDecimalSeparator(), QStringLiteral("."));
}

TEST_F(LocaleInfoTest, NothingReadableLeavesNumbersAsTheyAre) {
    LocaleInfo::Initialize(LocaleInfo::LocaleItems());
    EXPECT_EQ(LocaleInfo::GetLocaleID(), 0);
    // The date format comes back empty here, whereas the character set has "?" for an unknown
    // value.
    EXPECT_EQ(LocaleInfo::GetSystemShortDateFormat(), QString());
    EXPECT_EQ(LocaleInfo::GetLocaleANSICodePage(), QStringLiteral("?"));
    // The separators read as NUL characters; no digit text is turned into NULs.
    EXPECT_EQ(LocaleInfo::ConvertLocaleNumericString(QStringLiteral("1,234.5")), QStringLiteral("1,234.5"));
    EXPECT_EQ(LocaleInfo::ConvertStandardNumericString(QStringLiteral("1,234.5")), QStringLiteral("1,234.5"));
}

TEST_F(LocaleInfoTest, WeekdayInTheShortDateFormatIsDetected) {
    LocaleInfo::LocaleItems i = items(QStringLiteral(","), QStringLiteral("."));
    // Three or more d's in a row stand for the weekday's name, while "dd" is the day of the month.
    i.shortDateFormat = QStringLiteral("ddd dd/MM/yyyy");
    LocaleInfo::Initialize(i);
    EXPECT_TRUE(LocaleInfo::ShortDateFormatShowsWeekday());
    // The test ignores case: DDD and dddd show the weekday too.
    for (const char* format : {"DDD dd/MM/yyyy", "dddd, MMMM d"}) {
        i.shortDateFormat = QString::fromLatin1(format);
        LocaleInfo::Initialize(i);
        EXPECT_TRUE(LocaleInfo::ShortDateFormatShowsWeekday()) << format;
    }
    i.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    LocaleInfo::Initialize(i);
    // Going back to false after three true answers shows that a new Initialize replaces the
    // earlier result.
    EXPECT_FALSE(LocaleInfo::ShortDateFormatShowsWeekday());
}

TEST_F(LocaleInfoTest, DisplayWritesFiveDebugLinesWithCodes) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_TRUE(logLines().isEmpty()); // debug logging off while initialising
    // Switched on only after Initialize, so the five lines counted below come from Display alone.
    Common::SetDebug(true);
    LocaleInfo::Display();
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0], QStringLiteral("LocaleInfo.Display: decimal symbol          : , [ascii 44]"));
    EXPECT_EQ(l[1], QStringLiteral("LocaleInfo.Display: digit grouping symbol   : . [ascii 46]"));
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("LocaleInfo.Display: short date format       : ")));
}

TEST_F(LocaleInfoTest, UserLocaleInfoByItem) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(LocaleInfo::GetUserLocaleInfo(LocaleInfo::LOCALE_USER_DEFAULT, LocaleInfo::LOCALE_SDECIMAL),
              QStringLiteral(","));
    // An explicit identifier is looked up by itself: United States is returned although German
    // items are in force.
    EXPECT_EQ(LocaleInfo::GetUserLocaleInfo(0x0409, LocaleInfo::LOCALE_SENGCOUNTRY), QStringLiteral("United States"));
    // An unknown locale or an unknown item gives an empty string here, not the "?" of the getters.
    EXPECT_EQ(LocaleInfo::GetUserLocaleInfo(0x7777, LocaleInfo::LOCALE_SENGCOUNTRY), QString());
    EXPECT_EQ(LocaleInfo::GetUserLocaleInfo(LocaleInfo::LOCALE_USER_DEFAULT, 0x9999), QString());
}

} // namespace
