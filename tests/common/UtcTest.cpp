/*
 * Checks the UTC clock readings, the date stamps and the month tables built on them.
 * LogFileFixture supplies a clock that the tests set and a log file they read back, so each stamp
 * has a known value. Times are OLE dates: whole days since 1899-12-30 plus the fraction of a day.
 */
#include "LogFileFixture.h"

#include "common/LocaleInfo.h"
#include "common/Utc.h"

#include <QLocale>

namespace {

class UtcTest : public LogFileFixture {
protected:
    // Sets the fixture's clock; it has to run before the reading under test, and the time then
    // stays the same for the calls that follow.
    void at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        clock.setUtc(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC));
    }
};

TEST_F(UtcTest, CurrentTimeCountsDaysFromTheOleEpoch) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        double expected;
    };
    // The fraction is seconds over 86400: noon gives .5 and 23:59:59 gives 86399 / 86400. The
    // comparison is exact, so CurrentTime has to arrive at the very same double, not just a close
    // one.
    const Case cases[] = {
        {2024, 2, 29, 12, 0, 0, 0, 45351.5},
        {2023, 3, 1, 0, 0, 0, 0, 44986},
        {2000, 12, 31, 0, 0, 0, 0, 36891},
        {2000, 1, 1, 0, 0, 0, 0, 36526},
        {2024, 2, 29, 12, 0, 0, 999, 45351.5}, // milliseconds dropped
        {2023, 12, 31, 23, 59, 59, 0, 45291 + 86399.0 / 86400.0},
    };
    for (const Case& c : cases) {
        at(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(UTC::CurrentTime(), c.expected) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST_F(UtcTest, MillisecondStampHasFixedWidthAndColons) {
    at(2024, 3, 5, 7, 8, 9, 7);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QStringLiteral("2024-03-05 07:08:09.007"));
    at(2024, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QStringLiteral("2024-12-31 23:59:59.999"));
}

TEST_F(UtcTest, StampsTakeTheLocalesTimeSeparator) {
    LocaleInfo::LocaleItems items = LocaleInfo::ItemsOf(QLocale(QLocale::Finnish, QLocale::Finland));
    // Set explicitly, so the test does not depend on what Qt's locale data holds for Finnish.
    items.time = QStringLiteral(".");
    LocaleInfo::Initialize(items);
    at(2024, 3, 5, 7, 8, 9, 7);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QStringLiteral("2024-03-05 07.08.09.007"));
    // Day 45356 is 2024-03-05, and the fraction is 25689 seconds, or 07:08:09.
    EXPECT_EQ(Common::StampText(45356 + (7 * 3600 + 8 * 60 + 9) / 86400.0), QStringLiteral("2024-03-05 07.08.09"));
    // The error log's lines and its header carry the same stamps.
    Common::WriteErrorLog(QStringLiteral("a line"));
    const QStringList l = lines();
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("2024-03-05 07.08.09     > "))) << l[1].toStdString();
    EXPECT_EQ(l.last(), QStringLiteral("2024-03-05 07.08.09.007 > a line"));
    // A separator that could not be read (the buffer's "a" or NUL) leaves the colon.
    items.time = QStringLiteral("0123456789");
    LocaleInfo::Initialize(items);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QStringLiteral("2024-03-05 07:08:09.007"));
    items.time.clear();
    LocaleInfo::Initialize(items);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QStringLiteral("2024-03-05 07:08:09.007"));
    // The items are shared by the whole process, so later tests need US English back.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
}

TEST_F(UtcTest, MonthDaysIsTheLengthOfThePreviousMonth) {
    // The index is the month asked for and the value the length of the one before: 3 gives
    // February's 28, or 29 in a leap year. Month 1 gives 0, not December's 31, as do numbers
    // outside 1 to 12.
    const int expected[] = {0, 0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 0};
    for (qint16 m = 0; m <= 13; ++m)
        EXPECT_EQ(UTC::MonthDays(m, false), expected[m]) << m;
    EXPECT_EQ(UTC::MonthDays(3, true), 29);
    EXPECT_EQ(UTC::MonthDays(-1, true), 0);
}

TEST_F(UtcTest, MonthNamesAreEnglishAndOutOfRangeIsReported) {
    EXPECT_EQ(Common::MonthName(1), QStringLiteral("Jan"));
    EXPECT_EQ(Common::MonthName(12), QStringLiteral("Dec"));
    EXPECT_EQ(Common::MonthName(0), QString());
    EXPECT_EQ(Common::MonthName(13), QString());
    const QStringList l = logLines();
    // One line for each of the two bad months, 0 and 13; the valid ones log nothing.
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("program error 9 in module Common.MonthName: ")));
}

TEST_F(UtcTest, IsoDateTexts) {
    const double d = 45356 + (7 * 3600 + 8 * 60 + 9) / 86400.0; // 2024-03-05 07:08:09
    EXPECT_EQ(Common::ISODate(d), QStringLiteral("2024-03-05"));
    EXPECT_EQ(Common::ISODateTime(d, QStringLiteral(" ")), QStringLiteral("2024-03-05 07:08:09"));
    EXPECT_EQ(Common::ISODateTime(d, QStringLiteral("T")), QStringLiteral("2024-03-05T07:08:09"));
    // A whole day still prints its time as zeros, and an empty separator joins date and time
    // directly.
    EXPECT_EQ(Common::ISODateTime(45356, QString()), QStringLiteral("2024-03-0500:00:00"));
    // The year is a plain number: a year before 1000 has no leading zeros.
    const double year100 = -657434; // 0100-01-01; before 1899 the fraction counts on from the day
    EXPECT_EQ(Common::ISODate(year100), QStringLiteral("100-01-01"));
    // The value is -657434.5: the part before the point is the day, and the half is added as noon
    // of that same day, not taken off.
    EXPECT_EQ(Common::ISODateTime(year100 - 0.5, QStringLiteral(" ")), QStringLiteral("100-01-01 12:00:00"));
}

TEST_F(UtcTest, ClockFailureIsReportedWithTheRawFieldsAndDoesNotRecurse) {
    // Year 12000 lies past 9999, the last year an OLE date can hold. CurrentTime then returns 0
    // and the stamp is empty.
    clock.setUtc(QDateTime(QDate(12000, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(UTC::CurrentTime(), 0.0);
    EXPECT_EQ(UTC::MillisecondDateTimeStamp(), QString());
    const QString text = QString::fromLatin1(bytes());
    // A log line carries a stamp of its own, taken from the same failing clock. A count of exactly
    // one shows that writing the report does not set off another.
    EXPECT_EQ(text.count(QStringLiteral("program error 5 in module UTC.CurrentTime, State = 0")), 1);
    EXPECT_EQ(text.count(QStringLiteral("program error 5 in module UTC.MillisecondDateTimeStamp, State = 0")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("   UTCTime.wYear   = 12000")));
    EXPECT_TRUE(text.contains(QStringLiteral("   UTCTime.wMilliseconds = 0")));
}

} // namespace
