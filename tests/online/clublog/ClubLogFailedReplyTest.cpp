// Club Log's answers that are no acceptance: a failed status with an
// accepting body, a reply cut short of its length, and replies that cannot
// be read. Neither the batch upload nor the real-time upload takes them:
// nothing is marked, no stamp moves, and the operator is told the reply
// could not be read, with its status. And no credential of any request
// reaches the error log in clear.
#include "online/clublog/ClubLogLog.h"

#include "logdb/links/ItemBoxesLink.h"
#include "online/ClubLogQRZUploads.h"
#include "online/TestItemBoxes.h"
#include "online/clublog/ClubLogOQRS.h"
#include "online/clublog/ClubLogUpload.h"

namespace clublogtest {
namespace {

// A reply as the service sends it; declared > 0 cuts the body short of that length.
FakeClubLog::Reply reply(int status, const QByteArray& body, const char* type = "text/plain", qsizetype declared = -1) {
    FakeClubLog::Reply r{status, body, 0, type};
    r.declaredLength = declared;
    return r;
}

struct BadReply {
    const char* what;
    FakeClubLog::Reply reply;
    // What follows "Club Log's reply could not be read (".
    QString why;
};

// Each bad reply, its body the one given where it carries one.
std::vector<BadReply> badReplies(const QByteArray& accepting) {
    const QByteArray garbage("\x00\x13\xff\xfe\x01\x02", 6);
    return {
        {"500 accepting", reply(500, accepting), s("HTTP status 500, internal server error")},
        {"502 accepting", reply(502, accepting), s("HTTP status 502, bad gateway")},
        {"cut short", reply(200, accepting, "text/plain", accepting.size() + 40),
         s("HTTP status 200, cut short after %1 of its %2 bytes").arg(accepting.size()).arg(accepting.size() + 40)},
        {"empty 200", reply(200, ""), s("HTTP status 200, an empty reply")},
        {"garbage 200", reply(200, garbage), s("HTTP status 200, not text")},
        {"HTML 200", reply(200, FakeClubLog::kHtml, "text/html"), s("HTTP status 200, an HTML page")},
        {"HTML 503", reply(503, FakeClubLog::kHtml, "text/html"), s("HTTP status 503, service unavailable")},
    };
}

QString unreadable(const QString& why) { return s("Club Log's reply could not be read (") + why + u')'; }

class ClubLogFailedReplyTest : public ClubLogLogTest {
protected:
    void SetUp() override {
        ClubLogLogTest::SetUp();
        Common::SetDebug(true);
    }
    void TearDown() override {
        Common::SetDebug(false);
        ClubLogLogTest::TearDown();
    }
    QSORecord logged(const char* call) {
        dao::Recordset rs = qso(call);
        return QSORecord::fromRow(rs);
    }
    QString errorLog() const {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
};

TEST_F(ClubLogFailedReplyTest, TheBatchUploadMarksNothingAndMovesNoStampOnAReplyItCannotTake) {
    add("A1A");
    add("B1B", "", "K1ABC", "Y");
    const QString stamp = s("2020-01-01 00:00:00");
    CorvelModule::InitializeLogSetting(s("ClubLogUploadDate"), QString());
    CorvelModule::UpdateLogSetting(s("ClubLogUploadDate"), stamp);
    tab.printQSLQueueShift = 0;
    for (const BadReply& bad : badReplies(kAccepted)) {
        fake.route(s("/putlogs.php"), [r = bad.reply](const FakeClubLog::Request&) { return r; });
        EXPECT_FALSE(ClubLogModule::ClubLogUploadCmd()) << bad.what;
        EXPECT_EQ(message(), unreadable(bad.why)) << bad.what;
        EXPECT_EQ(title, s("Varnoke Club Log Upload"));
        for (const char* call : {"A1A", "B1B"}) {
            EXPECT_EQ(sentMark(call), QString()) << bad.what << " " << call;
            EXPECT_EQ(item(call, Item::APP_Varnoke_ClubLogDate), QString()) << bad.what << " " << call;
        }
        EXPECT_EQ(item("A1A", Item::APP_Varnoke_ClubLog_QSL_Rcvd), QString()) << bad.what;
        EXPECT_EQ(CorvelModule::GetLogSetting(s("ClubLogUploadDate")), stamp) << bad.what;
        EXPECT_TRUE(filters.displayFilterCaption.isEmpty()) << bad.what;
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    EXPECT_EQ(fake.attempts(s("/putlogs.php")), static_cast<int>(badReplies(kAccepted).size()));

    // The refusals Club Log words are still told in its words, whatever the status.
    fake.answer(s("/putlogs.php"), "Error: Login rejected", 403);
    EXPECT_FALSE(ClubLogModule::ClubLogUploadCmd());
    EXPECT_TRUE(message().startsWith(s("Login rejected; check the email address and password")));
    // And a whole accepting answer is taken.
    fake.answer(s("/putlogs.php"), kAccepted);
    EXPECT_TRUE(ClubLogModule::ClubLogUploadCmd());
    EXPECT_EQ(message(), s("Succeeded: 2 QSOs uploaded"));
    EXPECT_NE(CorvelModule::GetLogSetting(s("ClubLogUploadDate")), stamp);
}

TEST_F(ClubLogFailedReplyTest, TheRealtimeUploadTakesOnlyAWholeAnswerOfASuccessStatus) {
    add("W1AW");
    const QSORecord row = logged("W1AW");
    ShowQSOInItemBoxes(row);
    // An accepting answer with more than OK, so that an acceptance would be told.
    for (const BadReply& bad : badReplies(FakeClubLog::kDupe)) {
        fake.route(s("/realtime.php"), [r = bad.reply](const FakeClubLog::Request&) { return r; });
        EXPECT_FALSE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC"))) << bad.what;
        EXPECT_EQ(message(), s("Upload QSO to Club Log failed: ") + unreadable(bad.why)) << bad.what;
        EXPECT_FALSE(ClubLogModule::UploadCurrentQSO()) << bad.what;
        EXPECT_EQ(message(), s("Upload QSO to Club Log: ") + unreadable(bad.why)) << bad.what;
        // What marks an uploaded QSO (logging, the capture window, the command server) hears a refusal.
        EXPECT_FALSE(ClubLogModule::UploadQSO(row, s("K1ABC"))) << bad.what;
        message();
    }
    // A deletion is not taken on such a reply either.
    fake.route(s("/realtime.php"), [](const FakeClubLog::Request&) { return reply(500, FakeClubLog::kOK); });
    EXPECT_FALSE(ClubLogModule::DeleteQSO(row, s("K1ABC")));
    EXPECT_EQ(message(), s("Upload QSO to Club Log: ") + unreadable(s("HTTP status 500, internal server error")));

    // Club Log's own refusal keeps its words under a failed status; a plain
    // text of no known form is shown as it came.
    fake.answer(s("/realtime.php"), FakeClubLog::kDenied, 403);
    EXPECT_FALSE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    EXPECT_TRUE(message().startsWith(s("Upload QSO to Club Log failed: Login rejected; check the email address")));
    fake.answer(s("/realtime.php"), "Service paused for maintenance");
    EXPECT_FALSE(ClubLogModule::UploadLoggedQSO(row, s("K1ABC")));
    EXPECT_EQ(message(), s("Upload QSO to Club Log failed: Service paused for maintenance"));
}

// Every request the Club Log client traces with debug logging on: none
// leaves the password (as typed or encoded) or the application key in the log.
TEST_F(ClubLogFailedReplyTest, NoCredentialOfAnyTracedRequestReachesTheErrorLog) {
    add("A1A");
    const QSORecord row = logged("A1A");
    const QString password = s("Zq7 s&cr=t+%pw");
    Options::SetClubLogPassword(password);
    fake.answer(s("/getadif.php"), FakeClubLog::oqrsExport(""));
    const struct {
        const char* what;
        const char* path;
        std::function<void()> run;
    } requests[] = {
        {"real-time upload (urlencoded)", "/realtime.php", [&] { ClubLogModule::UploadLoggedQSO(row, s("K1ABC")); }},
        {"deletion (urlencoded)", "/realtime.php", [&] { ClubLogModule::DeleteQSO(row, s("K1ABC")); }},
        {"batch upload (multipart)", "/putlogs.php", [] { ClubLogModule::ClubLogUploadCmd(); }},
        {"batch upload, reply refused (multipart)", "/putlogs.php", [this] {
             fake.answer(s("/putlogs.php"), "Error: Login rejected", 500);
             QString message;
             ClubLogModule::UploadFile(2, message);
         }},
        {"OQRS download (urlencoded)", "/getadif.php", [this] {
             showLog();
             ClubLogModule::ProcessOQRSRequests(0, [] { return false; });
         }},
    };
    const QStringList secrets{password, QString::fromLatin1(ClubLogModule::Windows1252(password).toPercentEncoding()),
                              s("s&cr=t"), s("s%26cr%3Dt"), FakeClubLog::kApplicationKey};
    for (const auto& r : requests) {
        QFile::remove(Common::ErrorLogPathname());
        const int before = fake.attempts(s(r.path));
        r.run();
        message();
        ASSERT_EQ(fake.attempts(s(r.path)), before + 1) << r.what;
        // The request carried the credentials; its trace is there, masked.
        const QByteArray body = fake.requests(s(r.path)).back().body;
        EXPECT_TRUE(body.contains(password.toLatin1()) || body.contains(secrets[1].toLatin1())) << r.what;
        const QString log = errorLog();
        EXPECT_TRUE(log.contains(s("Params = "))) << r.what;
        EXPECT_TRUE(log.contains(s("********"))) << r.what;
        for (const QString& secret : secrets)
            EXPECT_FALSE(log.contains(secret)) << r.what << ": " << secret.toStdString() << "\n" << log.toStdString();
    }
}

} // namespace
} // namespace clublogtest
