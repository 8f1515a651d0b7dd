#include "platform/core/OleDate.h"

#include <gtest/gtest.h>

using namespace platform::ole;

TEST(OleDate, KnownSerials) {
    EXPECT_EQ(fromDate(1899, 12, 30), 0.0);
    EXPECT_EQ(fromDate(1999, 12, 31), 36525.0);
    EXPECT_EQ(fromDate(4000, 1, 1), kNoDate);
    EXPECT_EQ(fromDate(1900, 1, 1), 2.0);
    EXPECT_EQ(fromDate(2024, 2, 30), fromDate(2024, 3, 1)); // day overflow as DateSerial does
    EXPECT_EQ(fromDate(2024, 13, 1), fromDate(2025, 1, 1));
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
    for (const char* s : {"", "2024-02-30", "2024-1-1 25:00", "yesterday", "1/1/24"})
        EXPECT_FALSE(parse(QString::fromLatin1(s), v)) << s;
    EXPECT_TRUE(parse(QStringLiteral("2011-11-11 0:0"), v));
    EXPECT_EQ(v, fromDate(2011, 11, 11));
}
