// What a QRZ synchronisation reads of one record: fields by their lengths,
// the search that finds the record's logged QSO, the callsign repair.
#include "QRZFixture.h"

namespace qrztest {
namespace {

TEST(QRZSyncHelpersTest, AFieldIsReadByItsTagsLength) {
    // NOTES claims 20 characters but only 13 are left, so the value runs to the end of the text
    // and takes in <EOR>. The "<b>" inside shows that the length, not the next "<", ends a value.
    const QString record =
        s("<CALL:5>W1AW/ <QSO_DATE:8>20240301 <TIME_ON:6>123456 <QSLRDATE:8:D>20240302 <NOTES:20>a <b> c <EOR>");
    struct Case {
        const char* name;
        const char* value;
    };
    // QSO_Begin is no field of the record: it is put together from QSO_DATE and TIME_ON and cut to
    // the minute, so 123456 gives 12:34.
    const Case cases[] = {
        {"call", "W1AW/"},
        {"CALL", "W1AW/"},
        {"QSO_DATE", "20240301"},
        {"QSLRDATE", ""}, // a type indicator after the length: no whole number
        {"NOTES", "a <b> c <EOR>"},  // fewer characters when the record ends sooner
        {"BAND", ""},
        {"QSO_Begin", "2024-03-01 12:34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADIF::ExtractFieldValue(record, s(c.name)), s(c.value)) << c.name;
    // The name asked for may be in either case, as "call" above, but the tags must be in upper
    // case, as ReadQRZReply delivers them.
    EXPECT_EQ(ADIF::ExtractFieldValue(s("<call:5>W1AW/"), s("CALL")), QString()) << "tags in lower case";
    EXPECT_EQ(ADIF::ExtractFieldValue(s("<CALL:x>W1AW"), s("CALL")), QString()) << "no length";
    EXPECT_EQ(ADIF::ExtractFieldValue(s("<CALL:4"), s("CALL")), QString()) << "no end of tag";
}

TEST(QRZSyncHelpersTest, TheLogbooksUnderscoresAreSlashes) {
    EXPECT_EQ(QRZModule::ReplaceQRZUnderscores(s("K1ABC_P")), s("K1ABC/P"));
    EXPECT_EQ(QRZModule::ReplaceQRZUnderscores(s("EA8_K1ABC")), s("EA8/K1ABC"));
    EXPECT_EQ(QRZModule::ReplaceQRZUnderscores(QString()), QString());
}

// The call's apostrophe must be handled when the criteria are built, or the text would end early
// within the query.
TEST_F(QRZTest, TheSearchFindsTheQSOOfTheRecordWithinAMinuteOfItsTime) {
    // For a record at 12:34:00 the window is less than 60 seconds either way: 12:33:01 and
    // 12:34:59 are inside, 12:33:00 and 12:35:00 are just outside.
    const char* begins[] = {"2024-03-01 12:33:01", "2024-03-01 12:34:59", "2024-03-01 12:35:00",
                            "2024-03-01 12:33:00"};
    for (const char* begin : begins)
        addQSO(qso({{Item::QSO_Begin, begin}, {Item::Call, "O'NEIL"}}));
    // This one has the exact time but another mode, so the time alone must not be enough to match.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:34:00"}, {Item::Call, "O'NEIL"}, {Item::Mode, "SSB"}}));
    const QString record =
        s("<BAND:3>20M <CALL:6>O'NEIL <MODE:2>CW <QSO_DATE:8>20240301 <TIME_ON:6>123400 <EOR>");
    const QString criteria = ADIF::GenerateADIFQuery(record);
    ASSERT_FALSE(criteria.isEmpty());
    dao::Recordset rs = db.openRecordset(s("QSOs"), criteria, CorvelModule::QSOFieldName(Item::QSO_Begin));
    QStringList found;
    for (; !rs.eof(); rs.moveNext())
        found << CorvelModule::GetQSOField(rs, Item::QSO_Begin);
    EXPECT_EQ(found, (QStringList{s("2024-03-01 12:33:01"), s("2024-03-01 12:34:59")}));

    // Without a mode or a date no criteria are returned; ApplyRecord reports such a record as one
    // it can't generate a query from.
    EXPECT_EQ(ADIF::GenerateADIFQuery(s("<BAND:3>20M <CALL:4>W1AW <QSO_DATE:8>20240301 <TIME_ON:4>1234")), QString())
        << "no mode";
    EXPECT_EQ(ADIF::GenerateADIFQuery(s("<BAND:3>20M <CALL:4>W1AW <MODE:2>CW <TIME_ON:4>1234")), QString())
        << "no date";
}

} // namespace
} // namespace qrztest
