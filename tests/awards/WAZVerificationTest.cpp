// What WAZ tells the card advice, the submission window and the callbook
// query: the credits a verification would still bring, the submission's
// filter and the zone check.
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/waz/WAZVerification.h"
#include "common/Options.h"
#include "online/TestItemBoxes.h"

#include <gtest/gtest.h>

namespace {

// Puts one QSO into entry boxes and a fresh WAZProgress table into a temporary log, then asks the
// WAZ code which credits a verification would still bring. Each fixture test sets the sought
// awards in Options, writes letters into a zone's row and changes entry items, and the answer
// depends on all three together. These settings and cells stay until changed, so a later step in a
// test builds on the earlier ones. The submission filter and the zone check are plain functions
// and are tested without the fixture.
class WAZVerificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetWAZProgressDisplayCheck(true);
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/waz.mdb"), {{"291", "K"}});
        WAZModule::CreateWAZProgressTable(db);
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ,
                                            db.openRecordset(QStringLiteral("WAZProgress"), dao::RecordsetType::Dynaset));
        qso({{Item::Call, "JA1ABC"}, {Item::QSO_Begin, "2020-05-01 12:00"}, {Item::Band, "20m"},
             {Item::Mode, "SSB"}, {Item::CQZ, "5"}});
    }
    // The display state was given a recordset on this log, so it is reset before the log is
    // closed.
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Sets just the items given; the others keep the text from SetUp or an earlier call.
    void qso(std::initializer_list<std::pair<int, const char*>> items) {
        for (const auto& [item, text] : items)
            boxes.Fieldbox()[item].setText(QString::fromLatin1(text));
    }
    // Edits only the cells named, so letters from an earlier call in the same test remain. The row
    // must already be there: a failed ASSERT leaves this helper only, and the test runs on.
    void zone(int z, std::initializer_list<std::pair<const char*, QString>> cells) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
        rs.findFirst(QStringLiteral("ZONE = '") + QString::number(z) + QLatin1Char('\''));
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        for (const auto& [field, value] : cells)
            rs.setValue(QString::fromLatin1(field), value);
        rs.update();
    }
    // Seeks one credit of each kind for 20 m SSB: Mixed, band 7, mode 15 and the band-mode cell at
    // place 5 (7 - 2 + 11 x 0).
    static void seekAll() {
        Options::SetWAZMixedCheck(true);
        Options::SetWAZBandCheck(7, true);
        Options::SetWAZModeCheck(15, true);
        Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 15), true);
    }
    // Members are destroyed in reverse order: the link goes before the boxes it refers to, and the
    // folder outlives the database object.
    testsupport::TempDir dir;
    dao::Database db;
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> link{boxes};
};

TEST_F(WAZVerificationTest, NamesEachSoughtCreditNotYetVerified) {
    seekAll();
    zone(5, {{"MIXED", QStringLiteral("C")}, {"M20", QStringLiteral("W")}, {"SSB", QStringLiteral("C")},
             {"BandModes", WAZStatusString::Initialize()}});
    EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QStringLiteral("5, 5-20m, 5-SSB, 5-20m-SSB"));
    EXPECT_EQ(CorvelModule::VerificationNeeded(),
              QStringLiteral("Send this QSL card to the CQ WAZ desk (5, 5-20m, 5-SSB, 5-20m-SSB)!"));

    // Verified cells drop out; the zone text is kept as typed.
    zone(5, {{"MIXED", QStringLiteral("V")},
             {"BandModes", WAZStatusString::SetProgress(WAZStatusString::Initialize(), 7, 15, QStringLiteral("V"))}});
    qso({{Item::CQZ, "05"}});
    // M20 is still W and SSB still C from the first call, so these two remain. Zone "05" finds the
    // row of zone 5.
    EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QStringLiteral("05-20m, 05-SSB"));
    EXPECT_TRUE(CorvelModule::VerificationNeeded().contains(QStringLiteral("the CQ WAZ desk (05-20m, 05-SSB)")))
        << CorvelModule::VerificationNeeded().toStdString();

    // Only Mixed and 20 m sought, Mixed verified: no leading zone item.
    Options::SetWAZModeCheck(15, false);
    Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(7, 15), false);
    zone(5, {{"M20", QStringLiteral("C")}});
    qso({{Item::CQZ, "5"}});
    EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QStringLiteral("5-20m"));

    // An empty BandModes skips the band-mode credit only.
    seekAll();
    // M20 and SSB keep their C, so with MIXED at W three credits are left.
    zone(5, {{"MIXED", QStringLiteral("W")}, {"BandModes", QString()}});
    EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QStringLiteral("5, 5-20m, 5-SSB"));
}

TEST_F(WAZVerificationTest, QSOsThatNeedNothing) {
    seekAll();
    zone(5, {{"MIXED", QStringLiteral("W")}, {"BandModes", WAZStatusString::Initialize()}});
    // Shows that the unchanged QSO does need credits, so an empty answer below comes from the one
    // item altered.
    ASSERT_FALSE(WAZModule::WAZVerificationNeeded().isEmpty());
    const struct {
        int item;
        const char* text;
    } cases[] = {{Item::Call, ""},           {Item::Call, "JA1ABC/MM"}, {Item::Call, "JA1ABC/AM"},
                 {Item::Call, "!JA1ABC"},    {Item::SAT_NAME, "AO-7"},  {Item::PROP_MODE, "sat"},
                 {Item::QSO_Begin, "1945-11-13 12:00"}, {Item::QSO_Begin, "not a date"},
                 {Item::CQZ, "0"},           {Item::CQZ, "41"},         {Item::CQZ, "x"}, {Item::CQZ, ""}};
    for (const auto& c : cases) {
        const QString kept = boxes.Fieldbox()[c.item].text();
        boxes.Fieldbox()[c.item].setText(QString::fromLatin1(c.text));
        EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QString()) << c.item << " = " << c.text;
        // Putting the old text back keeps the cases independent of each other.
        boxes.Fieldbox()[c.item].setText(kept);
    }
}

TEST_F(WAZVerificationTest, TwoMetresStillAsksMixedButNoBandMode) {
    seekAll();
    Options::SetWAZBandCheck(2, true);
    // For 2 m the letter is read from NOBAND, and the status string has no 2 m column: GetIndex(2,
    // 15) is 0, before its first place.
    zone(5, {{"MIXED", QStringLiteral("W")}, {"NOBAND", QStringLiteral("W")}, {"SSB", QStringLiteral("W")},
             {"BandModes", WAZStatusString::Initialize()}});
    qso({{Item::Band, "2m"}});
    EXPECT_EQ(WAZModule::WAZVerificationNeeded(), QStringLiteral("5, 5-2m, 5-SSB"));
}

TEST(WAZSubmissionFilter, FromTheCheckedSources) {
    EXPECT_EQ(WAZModule::WAZSubmissionFilter(false, false, false), QString());
    EXPECT_EQ(WAZModule::WAZSubmissionFilter(false, false, true),
              QStringLiteral("(WAZVerified='S') and ((APP_Varnoke_LoTW_QSL_RCVD in ('Y','S','V')))"));
    EXPECT_EQ(WAZModule::WAZSubmissionFilter(true, false, false),
              QStringLiteral("(WAZVerified='S') and ((QSL_RCVD in ('Y','S','V', 'E','B','M')))"));
    // The sources are joined by OR inside their own parentheses, so the WAZVerified condition
    // holds for each of them.
    EXPECT_EQ(WAZModule::WAZSubmissionFilter(true, true, true),
              QStringLiteral("(WAZVerified='S') and ((QSL_RCVD in ('Y','S','V', 'E','B','M')) OR "
                             "(APP_Varnoke_EQSL_QSL_RCVD in ('Y','S','V')) OR "
                             "(APP_Varnoke_LoTW_QSL_RCVD in ('Y','S','V')))"));
}

TEST(ValidWAZZone, WholeNumbersOneToForty) {
    // A leading space, plus sign or zero is accepted, but a trailing space is not.
    for (const char* yes : {"1", "40", " 7", "+7", "05"})
        EXPECT_TRUE(WAZModule::ValidWAZZone(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"0", "41", "-3", "1.5", "", "7 ", "x", "99999"})
        EXPECT_FALSE(WAZModule::ValidWAZZone(QString::fromLatin1(no))) << no;
}

} // namespace
