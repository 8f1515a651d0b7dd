// Whether a QSO counts by its date and power, and how it is confirmed.
#include "ProgressLog.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "platform/core/OleDate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Days come from the OLE date and the time is added as a fraction of 1440 minutes: 23:59 adds
// 1439/1440, just short of the next whole day. That sum holds for dates from 1899-12-30 on, where
// OLE day numbers are not negative.
double at(int y, int mo, int d, int h = 0, int mi = 0) {
    return platform::ole::fromDate(y, mo, d) + (h * 60 + mi) / 1440.0;
}

TEST(QSOCreditPredicates, DatesAndPower) {
    EXPECT_TRUE(CorvelModule::ValidDXCCQSO(at(1945, 11, 15)));
    // One minute earlier is already out, so the start day itself is the first that counts.
    EXPECT_FALSE(CorvelModule::ValidDXCCQSO(at(1945, 11, 14, 23, 59)));
    EXPECT_TRUE(CorvelModule::ValidCWQSO(at(1975, 1, 1)));
    EXPECT_FALSE(CorvelModule::ValidCWQSO(at(1974, 12, 31, 23, 59)));
    // Empty text and text that is no date pass: a QSO is turned down only when its begin reads as
    // a date that is too early.
    EXPECT_TRUE(CorvelModule::ValidDXCCQSOString(QString()));
    EXPECT_TRUE(CorvelModule::ValidDXCCQSOString(QStringLiteral("abc")));
    EXPECT_FALSE(CorvelModule::ValidDXCCQSOString(QStringLiteral("1945-11-14")));

    // Options are shared by the whole test program, so they are reset before the first check and
    // again at the end.
    Options::resetNeutralStore();
    for (double power : {5.0, 5.1, 0.0, -1.0})
        EXPECT_FALSE(CorvelModule::IgnoreDXCCNonQRP(power)) << power;
    // With the check on, 5.0 is still QRP and kept, while 5.1 is over the limit. Zero and negative
    // powers are ignored too, although they are below it.
    Options::SetDXCCQRPCheck(true);
    EXPECT_FALSE(CorvelModule::IgnoreDXCCNonQRP(5.0));
    for (double power : {5.1, 0.0, -1.0})
        EXPECT_TRUE(CorvelModule::IgnoreDXCCNonQRP(power)) << power;
    Options::resetNeutralStore();
}

// A QSO_Begin as a recordset reads it answers as the text GetQSOField
// writes of it: the DXCC start and the CW start at their edges (a time that
// rounds to the next day's first second included), a time of day alone, a
// date before 1900, Null, and texts.
TEST(QSOCreditPredicates, BeginValuesAnswerAsTheirTexts) {
    using dao::Value;
    // Offsets in seconds probe the rounding to whole seconds: 0.4 s before midnight is written as
    // midnight and falls on the start day, 0.6 s before is written as 23:59:59 of the day before.
    const double second = 1.0 / 86400;
    const std::vector<Value> cases = {
        Value::date(at(1945, 11, 15)),
        Value::date(at(1945, 11, 15) - 1e-9),
        Value::date(at(1945, 11, 15) - 0.4 * second),
        Value::date(at(1945, 11, 15) - 0.6 * second),
        Value::date(at(1945, 11, 14, 23, 59)),
        Value::date(at(1945, 11, 16, 12, 30)),
        Value::date(at(1975, 1, 1) - 0.4 * second),
        Value::date(at(1975, 1, 1) - 0.6 * second),
        Value::date(at(1974, 12, 31, 12)),
        Value::date(at(2024, 3, 1, 18, 5) + 0.7 * second),
        Value::date(platform::ole::kNoDate),
        Value::date(0.5),
        Value::date(-0.25),
        Value::date(-400.75),
        Value::date(1.0),
        Value(),
        Value(QString()),
        Value(QStringLiteral("1945-11-14 23:59:59")),
        Value(QStringLiteral(" 1945-11-15 ")),
        Value(QStringLiteral("1/1/1975")),
        Value(QStringLiteral("abc")),
    };
    for (const Value& begin : cases) {
        const QString text = begin.toString();
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CorvelModule::ValidDXCCQSOValue(begin), CorvelModule::ValidDXCCQSOString(text));
        double day = 0, date = 0;
        const bool isDate = CorvelModule::QSOBeginDay(begin, day);
        // Both ways must first agree on whether there is a date at all; day and date are compared
        // only when there is one.
        ASSERT_EQ(isDate, Common::LocaleTextToDate(text, date));
        if (isDate) {
            // The verdicts are compared, not the numbers, because the text has lost the fractions
            // of a second that the value still carries.
            EXPECT_EQ(CorvelModule::ValidCWQSO(day), CorvelModule::ValidCWQSO(date));
            EXPECT_EQ(CorvelModule::ValidDXCCQSO(day), CorvelModule::ValidDXCCQSO(date));
        }
    }
}

TEST(QSOCreditPredicates, Confirmations) {
    testsupport::TempDir dir;
    dao::Database db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/credit.mdb"), {});
    struct Case {
        const char *card, *lotw, *eqsl, *member;
        bool viaCard, viaLotW, viaEQSL;
    } cases[] = {
        {"y", "", "", "", true, false, false},  {"R", "Y", "", "", false, true, false},
        {"I", "v", "Y", "", false, true, false}, {"M", "E", "Y", "A", true, false, true},
        {"", "", "s", "a", false, false, true},
    };
    // The rows are added in the order of cases, and the loop below moves through the recordset in
    // step with the same array.
    for (const Case& c : cases)
        testsupport::addQSO(db, {{"Call", "X1X"}, {"QSL_Rcvd", c.card}, {"APP_Varnoke_LotW_QSL_RCVD", c.lotw},
                                 {"APP_Varnoke_EQSL_QSL_RCVD", c.eqsl}, {"APP_Varnoke_EQSL_MEMBER", c.member}});
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (const Case& c : cases) {
        EXPECT_EQ(CorvelModule::ConfirmedViaCard(qsos), c.viaCard) << c.card;
        EXPECT_EQ(CorvelModule::ConfirmedViaLotW(qsos), c.viaLotW) << c.lotw;
        // An eQSL confirmation also needs the member field: "Y" with no member fails, "s" with "a"
        // passes, so case does not matter.
        EXPECT_EQ(CorvelModule::ConfirmedViaeQSLAG(qsos), c.viaEQSL) << c.eqsl << c.member;
        qsos.moveNext();
    }
    qsos.close();
    testsupport::closeProgressLog();
}

} // namespace
