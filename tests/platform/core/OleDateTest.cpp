/*
 * Checks the conversions between calendar parts, text and day serials, where the whole part counts
 * days from 1899-12-30 and the fraction is the time of day. Fixed serials come first, then round
 * trips through fromParts, toParts, parse and isoDateTime. The later tests compare the reader with
 * two regular expressions, and the ISO writers with Qt, over seeded random input. Doubles are
 * compared exactly throughout, with no tolerance.
 */
#include "platform/core/OleDate.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

using namespace platform::ole;

TEST(OleDate, KnownSerials) {
    EXPECT_EQ(fromDate(1899, 12, 30), 0.0);
    EXPECT_EQ(fromDate(1999, 12, 31), 36525.0);
    EXPECT_EQ(fromDate(4000, 1, 1), kNoDate);
    EXPECT_EQ(fromDate(1900, 1, 1), 2.0);
    EXPECT_EQ(fromDate(2024, 2, 30), fromDate(2024, 3, 1)); // day overflow as DateSerial does
    EXPECT_EQ(fromDate(2024, 13, 1), fromDate(2025, 1, 1));
    // Before day zero the fraction still counts forward from midnight but is taken away from the
    // day: 29 December is -1, and 6:00 is 0.25 of a day, giving -1.25 and not -0.75.
    EXPECT_EQ(fromParts(1899, 12, 29, 6, 0, 0), -1.25);
}

TEST(OleDate, EqualSecondsGiveEqualDoubles) {
    const double a = fromParts(2024, 5, 17, 13, 45, 7);
    double b = 0;
    ASSERT_TRUE(parse(QStringLiteral("2024-05-17 13:45:07"), b));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(parse(QStringLiteral("5/17/2024 13:45:7"), b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(isoDateTime(a), QStringLiteral("2024-05-17 13:45:07"));
    const DateParts p = toParts(a);
    EXPECT_EQ(fromParts(p), a);
}

TEST(OleDate, ParseRejectsBadText) {
    double v = 0;
    // Unlike fromDate, parse does not carry 30 February over into March.
    for (const char* s : {"", "2024-02-30", "2024-1-1 25:00", "yesterday", "1/1/24"})
        EXPECT_FALSE(parse(QString::fromLatin1(s), v)) << s;
    EXPECT_TRUE(parse(QStringLiteral("2011-11-11 0:0"), v));
    EXPECT_EQ(v, fromDate(2011, 11, 11));
}

// The date reader against the two patterns it reads, on tricky texts and
// random ones over the characters that matter.
TEST(OleDate, ParseReadsExactlyTheISOAndUSPatterns) {
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression us(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    auto expected = [](const QString& text, double& out) {
        QRegularExpressionMatch mt = iso.match(text);
        int y, m, d;
        if (mt.hasMatch()) {
            y = mt.captured(1).toInt(), m = mt.captured(2).toInt(), d = mt.captured(3).toInt();
        } else {
            mt = us.match(text);
            if (!mt.hasMatch())
                return false;
            m = mt.captured(1).toInt(), d = mt.captured(2).toInt(), y = mt.captured(3).toInt();
        }
        // A group that took no part in the match reads as an empty text, which toInt turns into 0,
        // so a date alone means midnight.
        const int h = mt.captured(4).toInt(), n = mt.captured(5).toInt(), s = mt.captured(6).toInt();
        // This check must come before fromParts, which would roll an impossible day over into the
        // next month.
        if (!QDate::isValid(y, m, d) || h > 23 || n > 59 || s > 59)
            return false;
        out = fromParts(y, m, d, h, n, s);
        return true;
    };
    // The separators differ: ISO takes spaces and T but no tab before the time, US any white space
    // but no T.
    QStringList texts{"2024-01-05T12:30",  "2024-01-05 T",      " 2024-1-5  \t",     "2024-01-05 12:30:",
                      "2024-01-05 123:45", "12345-01-01",       "1/2/20245",          "01/02/2024 7:8:9 ",
                      "1/2/2024T1:2",      "2024-01-05 12:305", "2024-01-05 1:2:345", "\v2024-02-29 23:59:59\r\n",
                      "2023-02-29",        "2024-01-05\t1:2",   "1/2/2024\t\t1:02",   "2024-01-05 24:00"};
    std::mt19937 random(17);
    const QString alphabet = QStringLiteral("0123456789-/: T\tx");
    for (int i = 0; i < 20000; ++i) {
        // The fixed starts let many random tails come near a valid date; purely random texts would
        // hardly ever match.
        QString t = i % 2 ? QStringLiteral("2024-") : QStringLiteral("1/");
        for (int n = static_cast<int>(random() % 14); n > 0; --n)
            t += alphabet[static_cast<int>(random() % alphabet.size())];
        texts << t;
    }
    for (const QString& t : texts) {
        double want = -1, got = -1;
        const bool wanted = expected(t, want);
        ASSERT_EQ(parse(t, got), wanted) << t.toStdString();
        if (wanted) {
            ASSERT_EQ(got, want) << t.toStdString();
        }
    }
}

// The ISO texts digit by digit against Qt's own formatting of the same
// moments (seconds rounded half up), and the years beyond four digits.
TEST(OleDate, ISOTextsAgreeWithQtsFormats) {
    std::mt19937 random(29);
    for (int i = 0; i < 20000; ++i) {
        // The largest serial falls in the year 9839, so Qt's four-digit year formats apply to each
        // sample.
        const double d = static_cast<double>(random() % 2900000) + static_cast<double>(random() % 86400000) / 86400000.0;
        const QDateTime t = toQDateTime(d, Qt::UTC);
        ASSERT_EQ(isoDate(d), t.date().toString(Qt::ISODate)) << d;
        // The format drops milliseconds, so adding 500 first rounds half up: 23:59:59.500 becomes
        // 00:00:00 of the next day, while isoDate above keeps the unrounded day.
        const QDateTime rounded = t.addMSecs(500);
        ASSERT_EQ(isoDateTime(d), rounded.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << d;
    }
    // The year 100 has a negative serial, so this also covers reading a time back from before day
    // zero.
    EXPECT_EQ(isoDateTime(fromParts(100, 1, 2, 3, 4, 5)), QStringLiteral("0100-01-02 03:04:05"));
    EXPECT_EQ(isoDate(fromDate(12000, 6, 7)), QStringLiteral("12000-06-07"));
}
