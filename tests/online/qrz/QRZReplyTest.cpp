// The reading of a QRZ logbook FETCH reply: status, count, log IDs and the
// escaped ADIF records, and where the reading ends.
#include "QRZFixture.h"

namespace qrztest {
namespace {

TEST(QRZReplyTest, TheStatusAndCountDecideWhetherAReplyMayBeApplied) {
    struct Case {
        const char* reply;
        const char* error;
        bool nothingNew;
        int count;
    };
    const Case cases[] = {
        {"RESULT=OK&COUNT=0", "", false, 0},
        {"result=ok&count=2&logids=101,102", "", false, 2},
        {"RESULT=FAIL&COUNT=0", "", true, 0},
        {"RESULT=FAIL&REASON=no such logbook&COUNT=0", "status = FAIL, QRZReason = no such logbook", false, 0},
        {"RESULT=AUTH&REASON=invalid api key", "status = Authentication error, QRZReason = invalid api key", false,
         -1},
        {"RESULT=OK&STATUS=FAIL&COUNT=3", "status = FAIL, QRZReason = ", false, 3},
        {"RESULT=OK", "invalid count of confirmed QSOs", false, -1},
        {"RESULT=OK&COUNT=many", "invalid count of confirmed QSOs", false, -1},
        // A field of another name does not run into the value before it.
        {"RESULT=OK&COUNT=2&DATA=x&LOGIDS=101,102", "", false, 2},
        // No logbook answer at all: said as such (the import says what came).
        {"<html><body>Bad gateway</body></html>", "no RESULT or STATUS in QRZ's reply", false, -1},
        {"", "no RESULT or STATUS in QRZ's reply", false, -1},
    };
    for (const Case& c : cases) {
        const ADIF::QRZReply r = ADIF::ReadQRZReply(s(c.reply));
        EXPECT_EQ(r.error, s(c.error)) << c.reply;
        EXPECT_EQ(r.nothingNew, c.nothingNew) << c.reply;
        EXPECT_EQ(r.count, c.count) << c.reply;
    }
    EXPECT_EQ(ADIF::ReadQRZReply(s("RESULT=OK&COUNT=3&LOGIDS=101, 102,103&EXTENDED=x=y")).logIds,
              (QStringList{s("101"), s("102"), s("103")}));
}

TEST(QRZReplyTest, TheADIFValueIsReadByItsTagsLengthsUpToTheFirstCR) {
    // Lower-case names, a tag that follows a value at once, an escaped "&"
    // taken as it stands, tags after the last end of record, an "&" that
    // ends the ADIF value, and a record after a CR.
    const QString reply =
        s("RESULT=OK&COUNT=2&ADIF=&lt;call:6&gt;W1AW_P &lt;band:3&gt;20m&lt;mode:2&gt;CW"
          " &lt;qso_date:8&gt;20240301 &lt;time_on:4&gt;1234 &lt;notes:9&gt;R &amp; D"
          " &lt;app_qrzlog_logid:3&gt;101 &lt;eor&gt;"
          "&lt;CALL:4&gt;K1AB &lt;station_callsign:7&gt;EA8_K1X&lt;EOR&gt;&lt;call:4&gt;W9ZZ "
          "&EXTENDED=x=y&STATUS=OK\r&lt;call:4&gt;N1XX &lt;eor&gt;&COUNT=x");
    QStringList told;
    const ADIF::QRZReply r = ADIF::ReadQRZReply(reply, [&](const QString& record) {
        told << record;
        return QString();
    });
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.count, 2);
    const QStringList records{s("<CALL:6>W1AW/P<BAND:3>20m<MODE:2>CW<QSO_DATE:8>20240301<TIME_ON:4>1234"
                                "<NOTES:9>R &amp; D<APP_QRZLOG_LOGID:3>101<EOR>"),
                              s("<CALL:4>K1AB<STATION_CALLSIGN:7>EA8/K1X<EOR>")};
    EXPECT_EQ(r.records, records);
    EXPECT_EQ(told, records);
    EXPECT_EQ(ADIF::ExtractFieldValue(r.records[0], s("QSO_Begin")), s("2024-03-01 12:34"));
}

TEST(QRZReplyTest, ATagThatCannotBeReadEndsTheReadingWithTheRecordsBeforeIt) {
    struct Case {
        const char* tag;
        const char* error;
    };
    const Case cases[] = {
        {"&lt;qso_date:8:D&gt;20240301 &lt;eor&gt;",
         "Can't extract field count from field definition: &lt;qso_date:8:D&gt;20240301 &lt;eor&gt;"},
        {"&lt;call:x&gt;W1AW &lt;eor&gt;", "Can't extract field count from field definition: &lt;call:x&gt;W1AW &lt;eor&gt;&"},
        {"&lt;call:-1&gt;W1AW &lt;eor&gt;", "Can't extract field value from field definition: &lt;call:-1&gt;W1AW &lt;eor&gt;&"},
        {"&lt;call:4 W1AW", "No > in ADIF field definition: &lt;call:4 W1AW&"},
        {"&lt;call W1AW", "No colon in ADIF field definition: &lt;call W1AW&"},
    };
    for (const Case& c : cases) {
        const QString reply = s("RESULT=OK&COUNT=3&ADIF=&lt;call:4&gt;K1AB &lt;eor&gt;") + s(c.tag);
        const ADIF::QRZReply r = ADIF::ReadQRZReply(reply);
        EXPECT_TRUE(r.scanError) << c.tag;
        EXPECT_EQ(r.error, s(c.error)) << c.tag;
        EXPECT_EQ(r.records, QStringList{s("<CALL:4>K1AB<EOR>")}) << c.tag;
        EXPECT_EQ(r.count, -1) << "the status is not looked at: " << c.tag;
    }
    // The record step's error ends the reading too; an abort ends it with
    // no error.
    const QString two = s("RESULT=OK&COUNT=2&ADIF=&lt;call:4&gt;K1AB &lt;eor&gt;&lt;call:4&gt;N1XX &lt;eor&gt;");
    const ADIF::QRZReply refused = ADIF::ReadQRZReply(two, [](const QString&) { return s("no such QSO"); });
    EXPECT_EQ(refused.error, s("no such QSO"));
    EXPECT_EQ(refused.records.size(), 1);
    int looks = 0;
    const ADIF::QRZReply aborted = ADIF::ReadQRZReply(two, {}, [&] { return ++looks > 1; });
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(aborted.error, QString());
    EXPECT_TRUE(aborted.records.isEmpty());
}

TEST(QRZReplyTest, AReplyFileIsReadAsUTF8OrWindows1252) {
    EXPECT_EQ(ADIF::QRZReplyText(QByteArray("M\xC3\xBCller")), s("M\xC3\xBCller"));
    EXPECT_EQ(ADIF::QRZReplyText(QByteArray("M\xFCller")), s("M\xC3\xBCller"));
}

} // namespace
} // namespace qrztest
