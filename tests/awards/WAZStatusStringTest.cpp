// The 88-character band-mode status of a CQ zone: its layout, reading and
// writing a cell, and turning a band-mode box back into its columns.
#include "awards/kit/AwardNeedCodes.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(WAZStatusString, PositionsOfTheCells) {
    struct Case {
        int band, mode, position;
    } cases[] = {{3, 15, 1}, {13, 15, 11}, {3, 16, 12}, {7, 16, 16}, {12, 20, 65}, {13, 22, 88},
                 // no range check: callers pass only 3-13 and 15-22
                 {14, 15, 12}, {2, 16, 11}, {2, 15, 0}, {3, 14, -10}};
    for (const Case& c : cases)
        EXPECT_EQ(WAZStatusString::GetIndex(c.band, c.mode), c.position) << c.band << "/" << c.mode;
}

TEST(WAZStatusString, OverflowIsReportedAsMinusOne) {
    testsupport::TempDir dir;
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    EXPECT_EQ(WAZStatusString::GetIndex(32767, 16), -1); // band - 2 fits, the sum does not
    EXPECT_EQ(WAZStatusString::GetIndex(3, 32767), -1);            // 11 x (mode - 15)
    EXPECT_EQ(WAZStatusString::GetIndex(-32768, 15), -1);          // band - 2
    EXPECT_EQ(WAZStatusString::GetProgress(WAZStatusString::Initialize(), 32767, 16), QString());
    // A cell past the end (band 14, mode 22 is place 89) is read as nothing,
    // silently, but writing it is a failure that leaves the text as it was.
    const QString fresh = WAZStatusString::Initialize();
    EXPECT_EQ(WAZStatusString::GetProgress(fresh, 14, 22), QString());
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString before = QString::fromUtf8(log.readAll());
    log.close();
    EXPECT_TRUE(before.contains(QStringLiteral("in module WAZStatusString.GetIndex")));
    EXPECT_FALSE(before.contains(QStringLiteral("WAZStatusString.SetProgress")));
    EXPECT_EQ(WAZStatusString::SetProgress(fresh, 14, 22, QStringLiteral("W")), fresh);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("in module WAZStatusString.SetProgress")));
}

TEST(WAZStatusString, BoxElementsBackToColumns) {
    struct Case {
        int position, band, mode;
    } cases[] = {{1, 3, 15}, {16, 7, 16}, {65, 12, 20}, {11, 2, 16}, {66, 2, 21}, {0, 2, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(WAZStatusString::GetBandIndex(c.position), c.band) << c.position;
        EXPECT_EQ(WAZStatusString::GetModeIndex(c.position), c.mode) << c.position;
    }
    // They invert GetIndex for 160 m to 6 m.
    for (int band = 3; band <= 12; ++band)
        for (int mode = 15; mode <= 22; ++mode) {
            const int p = WAZStatusString::GetIndex(band, mode);
            EXPECT_EQ(WAZStatusString::GetBandIndex(p), band);
            EXPECT_EQ(WAZStatusString::GetModeIndex(p), mode);
        }
}

TEST(WAZStatusString, ReadingAndWritingCells) {
    const QString fresh = WAZStatusString::Initialize();
    ASSERT_EQ(fresh, QString(88, QLatin1Char(' ')));
    for (int band = 3; band <= 13; ++band)
        for (int mode = 15; mode <= 22; ++mode)
            EXPECT_EQ(WAZStatusString::GetProgress(fresh, band, mode), QStringLiteral(" "));

    QString s = WAZStatusString::SetProgress(fresh, 7, 16, QStringLiteral("c"));
    EXPECT_EQ(s.at(15), QLatin1Char('C'));
    EXPECT_EQ(WAZStatusString::GetProgress(s, 7, 16), QStringLiteral("C"));
    s = WAZStatusString::SetProgress(s, 13, 22, QStringLiteral("Verified"));
    EXPECT_EQ(s.at(87), QLatin1Char('V'));
    EXPECT_EQ(WAZStatusString::SetProgress(s, 3, 15, QString()), s);
    // Band 2 with mode 16 writes place 11, but is never read.
    const QString eleven = WAZStatusString::SetProgress(fresh, 2, 16, QStringLiteral("W"));
    EXPECT_EQ(eleven.at(10), QLatin1Char('W'));
    EXPECT_EQ(WAZStatusString::GetProgress(eleven, 2, 16), QString());
    EXPECT_EQ(WAZStatusString::GetProgress(eleven, 13, 15), QStringLiteral("W"));
    EXPECT_EQ(WAZStatusString::GetProgress(eleven, 3, 14), QString());

    // Any 88-character pattern takes a letter: how the filter selects one cell.
    const QString pattern = WAZStatusString::SetProgress(QString(88, QLatin1Char('?')), 7, 15, QStringLiteral("W"));
    EXPECT_EQ(pattern, QString(4, QLatin1Char('?')) + QLatin1Char('W') + QString(83, QLatin1Char('?')));

    // A text of another length is no status string: nothing read, nothing written.
    for (const QString& other : {QString(), QString(87, QLatin1Char('W')), QString(89, QLatin1Char('W'))}) {
        EXPECT_EQ(WAZStatusString::GetProgress(other, 3, 15), QString());
        EXPECT_EQ(WAZStatusString::SetProgress(other, 3, 15, QStringLiteral("V")), other);
    }
}

} // namespace
