// The LoTW and eQSL AG membership lookups over databases the test writes in
// the layout the program reads (the path from the entity-lookup sibling's
// settings), with a manual clock for the LoTW upload age.
#include "EntityFixture.h"

#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reference/lookups/Membership.h"
#include "reference/lookups/MembershipDatabases.h"
#include "support/TempDir.h"

#include <QFile>

using namespace entitytest;

namespace {

class MembershipLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(&clock);
        const QString lotw = dir.file(qs("LotW.mdb"));
        TableSpec callsigns{qs("Callsigns"), {textField("Callsign", 20), typedField("LastUpload", dao::FieldType::Date)},
                            {qs("Callsign")}, {}};
        callsigns.rows = {{{qs("Callsign"), qs("K1ABC")}, {qs("LastUpload"), dao::Value::date(day(2023, 1, 15))}},
                          {{qs("Callsign"), qs("W1OLD")}, {qs("LastUpload"), dao::Value::date(day(2022, 12, 31))}},
                          {{qs("Callsign"), qs("N0DATE")}}};
        writeDatabase(lotw, {callsigns});
        const QString eqsl = dir.file(qs("eQSLAG.mdb"));
        TableSpec ag{qs("AGCallsigns"), {textField("Callsign", 20)}, {qs("Callsign")}, {}};
        ag.rows = {{{qs("Callsign"), qs("DL1AG")}}};
        writeDatabase(eqsl, {ag});
        Common::SaveSetting(qs("Quindle"), qs("LotWDatabase"), qs("LotWDatabasePathname"), lotw);
        Common::SaveSetting(qs("Quindle"), qs("eQSLDatabase"), qs("eQSLDatabasePathname"), eqsl);
        CorvelModule::OpenLotWDatabase();
        CorvelModule::OpeneQSLDatabase();
    }
    void TearDown() override {
        CorvelModule::CloseLotWDatabase();
        CorvelModule::CloseeQSLDatabase();
        Common::ResetSettingsState();
        platform::Clock::install(nullptr);
    }
    static double day(int y, int m, int d) { return platform::ole::fromParts(y, m, d); }
    testsupport::TempDir dir;
    platform::ManualClock clock{QDateTime(QDate(2024, 1, 20), QTime(12, 0), Qt::UTC)};
};

TEST_F(MembershipLookupTest, TheLoTWAnswerFollowsTheUploadAgeAndTheQSODate) {
    ASSERT_TRUE(CorvelModule::LotWDatabaseOpen());
    struct Case {
        const char* age;
        const char* call;
        const char* qsoDate;
        const char* answer;
    };
    const Case cases[] = {
        {"", "W1OLD", "", "Y"},                        // no age: every member
        {"0", "W1OLD", "", "Y"},
        {"12", "k1abc", "", "Y"},                      // 12 months, lower case
        {"12", "W1OLD", "", ""},                       // 13 months: too old
        {"12", "W1OLD", "2022-11-30 10:15", "Y"},      // uploaded after the QSO
        {"12", "W1OLD", "2022-12-31 00:00", ""},       // the same minute
        {"12", "W1OLD", "not a date", ""},
        {"6", "N0DATE", "", "Y"},                      // no upload date
        {"12", "Q1XYZ", "", ""},                       // not listed
        {"40000", "K1ABC", "", ""},                    // beyond 32767: an error
    };
    for (const Case& c : cases) {
        Options::SetMaxLotWUploadAge(qs(c.age));
        EXPECT_EQ(CorvelModule::QSLsViaLotW(qs(c.call), qs(c.qsoDate)), qs(c.answer))
            << c.age << " " << c.call << " " << c.qsoDate;
    }
}

TEST_F(MembershipLookupTest, TheEQSLAnswerIsAForAListedCallAndNothingWithoutTheDatabase) {
    EXPECT_EQ(CorvelModule::QSLsViaeQSL(qs("dl1ag")), qs("A"));
    EXPECT_EQ(CorvelModule::QSLsViaeQSL(qs("DL2XX")), QString());
    CorvelModule::CloseeQSLDatabase();
    CorvelModule::CloseLotWDatabase();
    EXPECT_EQ(CorvelModule::QSLsViaeQSL(qs("DL1AG")), QString());
    Options::SetMaxLotWUploadAge(QString());
    EXPECT_EQ(CorvelModule::QSLsViaLotW(qs("K1ABC"), QString()), QString());
}

// The last upload as text; a member without one is an error, logged, and
// gives nothing.
TEST_F(MembershipLookupTest, TheLastUploadOfAMemberWithoutOneIsLoggedAndEmpty) {
    testsupport::TempDir logs;
    Common::Initialize(logs.file(qs("ErrorLog.txt")));
    // In the user's general date form: the short date alone at midnight.
    EXPECT_EQ(CorvelModule::LastLotWUploadLotW(qs("K1ABC")), Common::GeneralDateTimeText(day(2023, 1, 15)));
    double readBack = 0;
    EXPECT_TRUE(Common::LocaleTextToDate(CorvelModule::LastLotWUploadLotW(qs("K1ABC")), readBack));
    EXPECT_EQ(readBack, day(2023, 1, 15));
    EXPECT_EQ(CorvelModule::LastLotWUploadLotW(qs("Q1XYZ")), QString());
    EXPECT_FALSE(QFile::exists(logs.file(qs("ErrorLog.txt"))));
    EXPECT_EQ(CorvelModule::LastLotWUploadLotW(qs("N0DATE")), QString());
    EXPECT_TRUE(testsupport::readFile(logs.file(qs("ErrorLog.txt"))).contains("CorvelModule.LastLotWUploadLotW"));
}

} // namespace
