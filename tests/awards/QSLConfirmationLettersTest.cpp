// One confirmation letter per service from a QSO's items.
#include "ProgressLog.h"

#include "awards/ConfirmedStatus.h"
#include "awards/QSLConfirmationLetters.h"

#include <gtest/gtest.h>

namespace {

// Stores one QSO for each case, reads it back and checks the confirmation letter that each
// service's function makes of the received and sent items. Two further tests need no log: one
// turns a text's first letter into a number, the other turns a service's letter into what a report
// column shows.
TEST(QSLConfirmationLetters, EachServiceFromItsItems) {
    testsupport::TempDir dir;
    dao::Database db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/letters.mdb"), {});
    using Status = QString (*)(const dao::Recordset&);
    // The services differ in how they treat a request. A paper QSL needs both R received and Y
    // sent, so a blank with Y gives nothing. For eQSL and LotW a blank with Y is enough to give R,
    // but R with N gives R only for LotW. Small letters come back as capitals.
    const struct {
        Status status;
        const char* received;
        const char* receivedValue;
        const char* sent;
        const char* sentValue;
        const char* expected;
    } cases[] = {
        {CorvelModule::QSLStatus, "QSL_Rcvd", "r", "QSL_Sent", "y", "R"},
        {CorvelModule::QSLStatus, "QSL_Rcvd", "R", "QSL_Sent", "N", ""},
        {CorvelModule::QSLStatus, "QSL_Rcvd", "", "QSL_Sent", "Y", ""},
        {CorvelModule::QSLStatus, "QSL_Rcvd", "v", "QSL_Sent", "", "V"},
        {CorvelModule::eQSLStatus, "APP_Varnoke_EQSL_QSL_RCVD", "", "APP_Varnoke_EQSL_QSL_SENT", "Y", "R"},
        {CorvelModule::eQSLStatus, "APP_Varnoke_EQSL_QSL_RCVD", "R", "APP_Varnoke_EQSL_QSL_SENT", "N", ""},
        {CorvelModule::eQSLStatus, "APP_Varnoke_EQSL_QSL_RCVD", "", "APP_Varnoke_EQSL_QSL_SENT", "", ""},
        {CorvelModule::eQSLStatus, "APP_Varnoke_EQSL_QSL_RCVD", "Y", "APP_Varnoke_EQSL_QSL_SENT", "N", "Y"},
        {CorvelModule::eQSLAGStatus, "APP_Varnoke_EQSL_QSL_RCVD", "Y", "APP_Varnoke_EQSL_MEMBER", "", ""},
        {CorvelModule::eQSLAGStatus, "APP_Varnoke_EQSL_QSL_RCVD", "Y", "APP_Varnoke_EQSL_MEMBER", "a", "Y"},
        {CorvelModule::LotWStatus, "APP_Varnoke_LotW_QSL_RCVD", "R", "APP_Varnoke_LotW_QSL_SENT", "N", "R"},
        {CorvelModule::LotWStatus, "APP_Varnoke_LotW_QSL_RCVD", "", "APP_Varnoke_LotW_QSL_SENT", "Y", "R"},
        {CorvelModule::LotWStatus, "APP_Varnoke_LotW_QSL_RCVD", "", "APP_Varnoke_LotW_QSL_SENT", "", ""},
        {CorvelModule::LotWStatus, "APP_Varnoke_LotW_QSL_RCVD", "v", "APP_Varnoke_LotW_QSL_SENT", "", "V"},
        {CorvelModule::ClubLogStatus, "APP_Varnoke_ClubLog_QSL_Rcvd", "y", "QSL_Sent", "N", "Y"},
    };
    int n = 0;
    for (const auto& c : cases) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        // The rows pile up in one table, so each gets a call of its own: K0AA, K1AA and so on.
        rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1AA").arg(n++));
        rs.setValue(QString::fromLatin1(c.received), QString::fromLatin1(c.receivedValue));
        rs.setValue(QString::fromLatin1(c.sent), QString::fromLatin1(c.sentValue));
        rs.update();
        // After update a DAO recordset is not on the row just added; the bookmark moves it there,
        // so that the status function reads this case's items.
        rs.setBookmark(rs.lastModified());
        EXPECT_EQ(c.status(rs), QString::fromLatin1(c.expected)) << c.received << "=" << c.receivedValue << " "
                                                                  << c.sent << "=" << c.sentValue;
        rs.close();
    }
    testsupport::closeProgressLog();
}

// The first letter alone counts, in either case, from 1 for A to 26 for Z; "m" gives 13. An empty
// text or another first character gives 0.
TEST(QSLConfirmationLetters, LetterIndex) {
    const struct {
        const char* text;
        int index;
    } cases[] = {{"m", 13}, {"A", 1}, {"Abc", 1}, {"z", 26}, {"1A", 0}, {"", 0}, {"-", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::LetterIndex(QString::fromLatin1(c.text)), c.index) << c.text;
    // Checked outside the table because the loop reads its texts as Latin-1, which would turn a
    // UTF-8 "ä" into two other characters.
    EXPECT_EQ(CorvelModule::LetterIndex(QStringLiteral("ä")), 0);
}

// A service's letter in a report's confirmation column.
TEST(QSLConfirmationLetters, ConfirmedStatusOfAReportColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"S", "Y"}, {"v", "Y"}, {"E", "Y"}, {"b", "Y"}, {"M", "Y"}, {"R", ""}, {"x", ""},
        {"I", ""},  {"Y", "Y"}, {"y", "y"}, {"", ""},   {"N", "N"}, {"SV", "SV"}};
    for (const auto& [letter, shown] : cases)
        EXPECT_EQ(CorvelModule::ConfirmedStatus(QString::fromLatin1(letter)), QString::fromLatin1(shown)) << letter;
}

} // namespace
