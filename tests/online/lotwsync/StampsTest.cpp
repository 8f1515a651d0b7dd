// The copies of the synchronisation stamps the QSL tab's editors offer.
#include "online/LoTWSyncStamps.h"

#include "common/LocaleInfo.h"

#include "QStringPrint.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using lotwsynctest::s;

// The stamp copies sit behind ADIF's free functions and outlive a test, so they are reset on both
// sides of each one. The locale is fixed to US English because reading a stamp in the user's form
// depends on it.
class StampsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        ADIF::ResetLoTWSyncState();
    }
    void TearDown() override { ADIF::ResetLoTWSyncState(); }
};

TEST_F(StampsTest, LoTWCopiesComeBackAsReadAndClubLogAndQRZCopiesAsTheirDate) {
    EXPECT_EQ(ADIF::GetPreviousLoTWQSLDateTimeStamp(), s(""));
    EXPECT_EQ(ADIF::GetPreviousClubLogQSLDateStamp(), s(""));
    // The LoTW copies are plain text: even words that are no date come back unchanged. The QRZ
    // copy below loses its time of day, 2024-03-05 07:08:09 coming back as 2024-03-05.
    ADIF::SetPreviousLoTWQSODateTimeStamp(s("not a date"));
    ADIF::SetPreviousLoTWQSLDateTimeStamp(s("2024-03-05 07:08:09"));
    ADIF::SetPreviousClubLogQSLDateStamp(s("1945-01-01"));
    ADIF::SetPreviousQRZQSODateTimeStamp(s("2024-03-05 07:08:09"));
    EXPECT_EQ(ADIF::GetPreviousLoTWQSODateTimeStamp(), s("not a date"));
    EXPECT_EQ(ADIF::GetPreviousLoTWQSLDateTimeStamp(), s("2024-03-05 07:08:09"));
    EXPECT_EQ(ADIF::GetPreviousClubLogQSLDateStamp(), s("1945-01-01"));
    EXPECT_EQ(ADIF::GetPreviousQRZQSODateTimeStamp(), s("2024-03-05"));
    // Unreadable text replaces the earlier 2024-03-05 with an empty copy; the old date does not
    // stay behind.
    ADIF::SetPreviousQRZQSODateTimeStamp(s("garbage"));
    EXPECT_EQ(ADIF::GetPreviousQRZQSODateTimeStamp(), s(""));
}

TEST_F(StampsTest, AnotherLogKeepsTheCopiesUntilItsNextRequest) {
    ADIF::SetPreviousLoTWQSLDateTimeStamp(s("2024-03-05 07:08:09"));
    ADIF::SetPreviousLoTWQSODateTimeStamp(s("2024-03-04 01:02:03"));
    ADIF::SetPreviousClubLogQSLDateStamp(s("2024-02-01"));
    ADIF::SetPreviousQRZQSODateTimeStamp(s("2024-01-02 03:04:05"));
    ADIF::SetLotWQSLMismatchMode(3);
    // This is the narrower of the two resets: ResetLoTWSyncState in SetUp leaves the copies empty,
    // while this one keeps all four of them and the mismatch mode.
    ADIF::ResetLoTWSyncLogState();
    EXPECT_EQ(ADIF::GetPreviousLoTWQSLDateTimeStamp(), s("2024-03-05 07:08:09"));
    EXPECT_EQ(ADIF::GetPreviousLoTWQSODateTimeStamp(), s("2024-03-04 01:02:03"));
    EXPECT_EQ(ADIF::GetPreviousClubLogQSLDateStamp(), s("2024-02-01"));
    EXPECT_EQ(ADIF::GetPreviousQRZQSODateTimeStamp(), s("2024-01-02"));
    EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 3) << "the mode is the program's, not the log's";
}

TEST_F(StampsTest, StampsReadInTheirStoredFormsAndTheUsersForm) {
    double date = 0;
    ASSERT_TRUE(ADIF::StampToDate(s("2024-03-05 07:08:09"), date));
    EXPECT_EQ(ADIF::StampText(date), s("2024-03-05 07:08:09"));
    ASSERT_TRUE(ADIF::StampToDate(s("2024-03-05"), date));
    EXPECT_EQ(ADIF::StampText(date), s("2024-03-05 00:00:00"));
    // Month first under the US locale, so 3/5 is 5 March and 7 PM becomes 19. A day-first reading
    // would give 2024-05-03.
    ASSERT_TRUE(ADIF::StampToDate(s("3/5/2024 7:08:09 PM"), date));
    EXPECT_EQ(ADIF::StampText(date), s("2024-03-05 19:08:09"));
    EXPECT_FALSE(ADIF::StampToDate(s("   "), date));
}

} // namespace
