// The reading of a QRZ logbook FETCH reply: status, count, log IDs and the
// escaped ADIF records, with what the reader must not lose.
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

TEST(QRZReplyTest, TheADIFValueIsDecodedAndReadByItsTagsLengths) {
    // Two records, the second after a CR; an "&" escaped inside a value, a
    // value holding a CR, a type indicator, adjacent tags, lower-case names.
    const QString reply =
        s("RESULT=OK&COUNT=2&ADIF=&lt;call:6&gt;W1AW_P &lt;band:3&gt;20m&lt;mode:2&gt;CW"
          "&lt;qso_date:8:D&gt;20240301 &lt;time_on:4&gt;1234 &lt;notes:8&gt;R &amp; D\rok "
          "&lt;app_qrzlog_logid:3&gt;101 &lt;eor&gt;\r\n"
          "&lt;CALL:4&gt;K1AB &lt;station_callsign:7&gt;EA8_K1X&lt;EOR&gt;&EXTENDED=");
    const ADIF::QRZReply r = ADIF::ReadQRZReply(reply);
    EXPECT_EQ(r.error, QString());
    EXPECT_TRUE(r.unreadable.isEmpty()) << r.unreadable.join(u'|').toStdString();
    ASSERT_EQ(r.records.size(), 2);
    EXPECT_EQ(r.records[0], s("<CALL:6>W1AW/P<BAND:3>20m<MODE:2>CW<QSO_DATE:8>20240301<TIME_ON:4>1234"
                              "<NOTES:8>R & D\rok<APP_QRZLOG_LOGID:3>101<EOR>"));
    EXPECT_EQ(r.records[1], s("<CALL:4>K1AB<STATION_CALLSIGN:7>EA8/K1X<EOR>"));
    EXPECT_EQ(ADIF::ExtractFieldValue(r.records[0], s("QSO_Begin")), s("2024-03-01 12:34"));
}

TEST(QRZReplyTest, AnUnreadableRecordIsListedAndTheOthersAreKept) {
    const QString reply = s("RESULT=OK&COUNT=3&ADIF=&lt;call:x&gt;W1AW &lt;eor&gt;&lt;call:4&gt;K1AB &lt;eor&gt;"
                            "&lt;call:99&gt;N1 &lt;eor&gt;&lt;call:4&gt;W9ZZ");
    const ADIF::QRZReply r = ADIF::ReadQRZReply(reply);
    EXPECT_EQ(r.records, QStringList{s("<CALL:4>K1AB<EOR>")});
    ASSERT_EQ(r.unreadable.size(), 3);
    EXPECT_TRUE(r.unreadable[0].startsWith(s("Can't extract field count from field definition: <call:x>")));
    EXPECT_TRUE(r.unreadable[1].startsWith(s("Can't extract field value from field definition: <call:99>")));
    EXPECT_EQ(r.unreadable[2], s("record without <EOR>: <call:4>W9ZZ"));
}

TEST(QRZReplyTest, AReplyFileIsReadAsUTF8OrWindows1252) {
    EXPECT_EQ(ADIF::QRZReplyText(QByteArray("M\xC3\xBCller")), s("M\xC3\xBCller"));
    EXPECT_EQ(ADIF::QRZReplyText(QByteArray("M\xFCller")), s("M\xC3\xBCller"));
}

} // namespace
} // namespace qrztest
