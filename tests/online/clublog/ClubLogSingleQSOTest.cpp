// One QSO to or from Club Log as the operator sends it: the same record
// whether the QSO comes from the log or from the item boxes, the outcome's
// messages, and the record a deletion sends.
#include "online/clublog/ClubLogLog.h"

#include "logdb/links/ItemBoxesLink.h"
#include "online/TestItemBoxes.h"
#include "online/ClubLogQRZUploads.h"
#include "online/clublog/ClubLogRecord.h"


namespace clublogtest {
namespace {

// The tests work through the fixture's fake Club Log: an upload or deletion is called, then the
// request it sent is read back and the message it left is compared. Logged uploads take their QSO
// from a record; uploads of the current QSO take it from the item boxes, so ShowQSOInItemBoxes has
// to run before UploadCurrentQSO.
class ClubLogSingleQSOTest : public ClubLogLogTest {
protected:
    QSORecord logged(const char* call) {
        dao::Recordset rs = qso(call);
        return QSORecord::fromRow(rs);
    }
    // The adif field of the last real-time request.
    QString lastRecord() const {
        // Calling back() on an empty list is undefined, so with no request sent the result is a
        // marker that equals no ADIF record, and a comparison fails with a readable text.
        const QList<FakeClubLog::Request> sent = fake.requests(s("/realtime.php"));
        return sent.isEmpty() ? s("<none>") : field(sent.back().body, "adif");
    }
    // Declared before installedBoxes, which is built from it: members are destroyed in reverse
    // order, so the link goes before the boxes do.
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
};

TEST_F(ClubLogSingleQSOTest, TheLoggedAndTheCurrentQSOTravelAsTheSameRecord) {
    add("W1AW", "", "K1ABC", "S");
    const QSORecord row = logged("W1AW");
    ASSERT_TRUE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    // Kept before the second upload, because lastRecord() sees just the newest request.
    const QString fromRow = lastRecord();
    ShowQSOInItemBoxes(row);
    ASSERT_TRUE(ClubLogModule::UploadCurrentQSO());
    EXPECT_EQ(lastRecord(), fromRow);
    // Ties both uploads to ClubLogADIF; without this they could agree with each other and still
    // differ from the record it builds.
    EXPECT_EQ(fromRow, ClubLogModule::ClubLogADIF(row));
    EXPECT_EQ(field(fake.requests(s("/realtime.php")).back().body, "callsign"), s("K1ABC"));
    EXPECT_EQ(message(), QString()) << "a plain OK is not told";
}

TEST_F(ClubLogSingleQSOTest, ARejectedCardIsLeftOutForALoggedQSOAndSentAsNForTheCurrentOne) {
    add("W1AW");
    QSORecord row = logged("W1AW");
    // These two values are set in the record in memory; the test writes nothing back to the log.
    row[Item::QSL_Rcvd] = s("X");
    // The V does not stand in for the rejected card: one upload has no QSL_RCVD field at all, the
    // other sends N.
    row[Item::APP_Varnoke_LotW_QSL_RCVD] = s("V");
    ASSERT_TRUE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    EXPECT_FALSE(lastRecord().contains(s("<QSL_RCVD:"))) << lastRecord().toStdString();
    ShowQSOInItemBoxes(row);
    ASSERT_TRUE(ClubLogModule::UploadCurrentQSO());
    EXPECT_TRUE(lastRecord().contains(s("<QSL_RCVD:1>N "))) << lastRecord().toStdString();
    // Repeats the first upload after the one from the item boxes, so a setting left behind by the
    // latter would show up as a QSL_RCVD field here.
    ASSERT_TRUE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    EXPECT_FALSE(lastRecord().contains(s("<QSL_RCVD:"))) << "the next logged upload is the log's record again";
}

TEST_F(ClubLogSingleQSOTest, EachOutcomeIsToldAsTheCommandTellsIt) {
    add("W1AW");
    const QSORecord row = logged("W1AW");
    ShowQSOInItemBoxes(row);
    // One reply drives both commands, and taken is the result expected of each. The texts differ
    // because the logged upload adds "succeeded" or "failed" before the outcome, while the current
    // one gives the outcome alone; a timeout reads the same for both.
    const struct {
        QByteArray reply;
        int delayMs;
        bool taken;
        const char *logged, *current;
    } cases[] = {
        {FakeClubLog::kDupe, 0, true, "Upload QSO to Club Log succeeded: Dupe", "Upload QSO to Club Log: Dupe"},
        {FakeClubLog::kRejected, 0, false, "Upload QSO to Club Log failed: Rejected: invalid date",
         "Upload QSO to Club Log: Rejected: invalid date"},
        {FakeClubLog::kHtml, 0, false,
         "Upload QSO to Club Log failed: Club Log's reply could not be read (HTTP status 200, an HTML page)",
         "Upload QSO to Club Log: Club Log's reply could not be read (HTTP status 200, an HTML page)"},
        {"", 0, false, "Upload QSO to Club Log failed: Club Log's reply could not be read (HTTP status 200, an empty reply)",
         "Upload QSO to Club Log: Club Log's reply could not be read (HTTP status 200, an empty reply)"},
        {FakeClubLog::kOK, 800, false, "Upload QSO to Club Log timed out", "Upload QSO to Club Log timed out"},
    };
    Online::RequestChannel::Timing quick = ClubLogModule::ClubLogChannel().timing();
    // The last case replies after 800 ms, well past these 300 ms, and so times out even though its
    // reply is an OK. The other cases reply without delay.
    quick.startMs = quick.connectingMs = quick.transferMs = 300;
    ClubLogModule::ClubLogChannel().SetTiming(quick);
    for (const auto& c : cases) {
        fake.answer(s("/realtime.php"), c.reply, 200, c.delayMs);
        EXPECT_EQ(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")), c.taken) << c.logged;
        // Has to be checked before UploadCurrentQSO runs, which leaves a message of its own.
        EXPECT_EQ(message(), s(c.logged));
        EXPECT_EQ(title, s("Varnoke Club Log Upload"));
        EXPECT_EQ(ClubLogModule::UploadCurrentQSO(), c.taken) << c.current;
        EXPECT_EQ(message(), s(c.current));
    }
}

// A station callsign in lower case: a logged QSO's counts in upper case and
// goes; the current QSO's item box counts as typed and is refused, as is a
// logged QSO's with a blank around it.
TEST_F(ClubLogSingleQSOTest, TheStationCallsignOfTheCurrentQSOCountsAsTyped) {
    add("W1AW", "", "k1abc");
    const QSORecord row = logged("W1AW");
    EXPECT_TRUE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    // One request so far; the same count at the end of the test proves that both refusals happen
    // before anything is sent.
    EXPECT_EQ(fake.attempts(s("/realtime.php")), 1);
    ShowQSOInItemBoxes(row);
    EXPECT_FALSE(ClubLogModule::UploadCurrentQSO());
    EXPECT_EQ(message(), s("Can't upload to Club Log: QSO's Station Callsign item k1abc doesn't match Club Log callsign "
                           "specified on the QSL Configuration window's Club Log tab"));
    QSORecord blank = row;
    // The blank is not trimmed, so the callsigns differ. It also appears in the message, which
    // therefore has two blanks before "doesn't".
    blank[Item::STATION_CALLSIGN] = s("K1ABC ");
    EXPECT_FALSE(ClubLogModule::UploadLoggedQSO(blank, s("K1ABC")));
    EXPECT_EQ(message(), s("Can't upload to Club Log: QSO's Station Callsign item K1ABC  doesn't match Club Log callsign "
                           "specified on the QSL Configuration window's Club Log tab"));
    EXPECT_EQ(fake.attempts(s("/realtime.php")), 1);
}

TEST_F(ClubLogSingleQSOTest, ADeletionNamesTheQSOAndSaysWhenClubLogAnsweredMoreThanOK) {
    add("W1AW");
    const QSORecord row = logged("W1AW");
    // Passed in lower case on purpose: the deletion does not change its case, neither in the
    // record's QSLCALL nor in the request's callsign field.
    EXPECT_TRUE(ClubLogModule::DeleteQSO(row, s("k1abc")));
    // The whole text is compared, so the order of the fields, their lengths (4 for W1AW, 5 for
    // k1abc) and the carriage return after EOR all count.
    EXPECT_EQ(lastRecord(), s("<CALL:4>W1AW <TIME_ON:4>1000 <QSO_DATE:8>20240201 <MODE:2>CW <BAND:3>20m "
                              "<QSLCALL:5>k1abc <EOR> \r"));
    EXPECT_EQ(field(fake.requests(s("/realtime.php")).back().body, "callsign"), s("k1abc"));
    EXPECT_EQ(message(), QString());
    // A reply that is accepted but is not the plain OK: the deletion still succeeds, and now the
    // operator is told.
    fake.answer(s("/realtime.php"), "Updated QSO");
    EXPECT_TRUE(ClubLogModule::DeleteQSO(row, s("K1ABC")));
    EXPECT_EQ(message(), s("QSO deleted from Club Log"));
    EXPECT_EQ(title, s("Varnoke Club Log Delete QSO"));
    fake.answer(s("/realtime.php"), FakeClubLog::kDenied);
    EXPECT_FALSE(ClubLogModule::DeleteQSO(row, s("K1ABC")));
    EXPECT_TRUE(message().startsWith(s("Upload QSO to Club Log: Login rejected;")));
    // Counted at this point because the three deletions above each sent a request; the next one
    // must add none.
    const int sent = fake.attempts(s("/realtime.php"));
    // A null callsign is refused before the service is asked.
    EXPECT_FALSE(ClubLogModule::DeleteQSO(row, QString()));
    EXPECT_EQ(message(), s("Can't delete QSO from Club Log: no Club Log callsign specified on the QSL Configuration "
                           "window's Club Log tab"));
    EXPECT_EQ(fake.attempts(s("/realtime.php")), sent);
}

} // namespace
} // namespace clublogtest
