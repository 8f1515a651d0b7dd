// The batch upload to the selected QRZ logbook against the fake logbook:
// which QSOs each button takes, the answers counted and marked, the resends,
// the early ends, and the report in the results file or the Sync All file.
#include "online/ServiceNotices.h"
#include "QRZFixture.h"

#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/ShellLink.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncRun.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "platform/sys/Paths.h"
#include "support/UrlCatcher.h"

#include <QTimer>

namespace qrztest {
namespace {

using Scripted = FakeQrzLogbook::Scripted;

// Fixture that brings the state shared between runs back to a known start: the display filter
// link, the Sync All flag and file, the results file and the last message. The tests read these
// after UploadQSOs to tell a completed run from one that ended early, so a leftover from another
// test would give a wrong verdict.
class QRZBatchTest : public QRZTest {
protected:
    void SetUp() override {
        QRZTest::SetUp();
        // A run with uploads points this link at the sent QSOs, so it starts empty here; tests of
        // failed runs check that it is still empty afterwards.
        Link<LogDisplayFilterLink>::current() = LogDisplayFilterLink();
        // The early-end tests take the absence of this file as proof that no report was written,
        // so a file from a previous run has to go first.
        QFile::remove(QRZModule::UploadResultsPathname());
        clearMessage();
    }
    void TearDown() override {
        // Reset here and not at the end of the Sync All test, because a failed ASSERT leaves a
        // test body early and would hand the flag and the open file on to the next test.
        SyncAll::SetInProgress(false);
        ADIF::CloseSyncResultsFile();
        Link<LogDisplayFilterLink>::current() = LogDisplayFilterLink();
        QRZTest::TearDown();
    }
    // The QSOs as the log holds them; the display opened anew over them.
    void addQSOs(const std::vector<QSORecord>& qsos) {
        for (const QSORecord& q : qsos)
            addQSO(q);
        // Tests set a filter or a sort on this shared recordset and the upload code picks them up,
        // so it is replaced by a fresh one that also covers the rows just added.
        CorvelModule::LogRecordset().close();
        CorvelModule::LogRecordset() = db.openRecordset(s("QSOs"));
    }
    // Reads the row from the database and not through the display, so it shows what a run really
    // saved. A callsign that is not in the log gives a default record, not an error.
    QSORecord stored(const char* call) {
        dao::Recordset rs = db.openRecordset(s("QSOs"), CorvelModule::CriteriaEquals(s("Call"), s(call)));
        return rs.isEmpty() ? QSORecord() : QSORecord::fromRow(rs);
    }
    // The callsigns the logbook was sent, in order.
    QStringList sentCalls() const {
        // One entry per request and not per QSO, so a QSO that was resent appears as often as it
        // was sent.
        QStringList calls;
        for (int i = 0; i < fake.attempts(); ++i) {
            const QString adif = fake.form(i).queryItemValue(s("ADIF"), QUrl::FullyDecoded);
            // The length in the ADIF tag tells where the value ends. In "<CALL:3>N1A" the tag
            // starts at 0 and its 6 characters are skipped, the 3 is read up to the '>' at 7, and
            // 3 characters from 8 on give N1A.
            const qsizetype at = adif.indexOf(s("<CALL:"));
            const qsizetype close = adif.indexOf(QLatin1Char('>'), at);
            calls << adif.mid(close + 1, adif.mid(at + 6, close - at - 6).toInt());
        }
        return calls;
    }
    // A missing file reads as an empty string, so a comparison with the expected report fails with
    // a readable message.
    static QString results() {
        QFile file(QRZModule::UploadResultsPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Collects the paths that the code opens, which lets a test check that the finished report was
    // put before the operator.
    UrlCatcher opened;
};

// Checks both results of UploadSelection: the description, compared word for word, and the filter,
// judged by the rows it brings back and not by its text.
TEST_F(QRZBatchTest, EachButtonTakesItsQSOsOfTheStation) {
    // The rows differ so that each rule has a QSO to drop: status Y, status N, no status, a status
    // that is neither, a callsign with a leading !, and another station. N1OTHER is also the one
    // on 40M, so the Band filter below can match it alone.
    addQSOs({qso({{Item::Call, "N1SENT"}, {Item::QRZcom_QSO_Upload_Status, "Y"}}),
             qso({{Item::Call, "N1NEVER"}, {Item::QRZcom_QSO_Upload_Status, "N"}}),
             qso({{Item::Call, "N1EMPTY"}}),
             qso({{Item::Call, "N1OTHER"}, {Item::QRZcom_QSO_Upload_Status, "R"}, {Item::Band, "40M"}}),
             qso({{Item::Call, "!N1BANG"}}),
             qso({{Item::Call, "N1ELSE"}, {Item::STATION_CALLSIGN, "W1XYZ"}})});
    struct Case {
        int shift;
        const char* displayFilter;
        bool bangAllowed;
        QStringList calls;
        const char* description;
    };
    // For shift 2 with ! callsigns off, N1NEVER falls out for its N, !N1BANG for its callsign and
    // N1ELSE for its station, which leaves N1SENT, N1EMPTY and N1OTHER. Shift 4 ignores the upload
    // status and follows the display's filter, or takes the station's whole log when there is
    // none.
    const Case cases[] = {
        {0, "", false, {s("N1EMPTY"), s("N1OTHER")},
         "K1ABC QSOs with 'QRZ Sent' items not set to 'N' or 'Y' excluding callsigns beginning with !"},
        {1, "", true, {s("N1EMPTY"), s("N1OTHER"), s("N1BANG")}, "K1ABC QSOs with 'QRZ Sent' items not set to 'N' or 'Y'"},
        {2, "", false, {s("N1SENT"), s("N1EMPTY"), s("N1OTHER")},
         "K1ABC QSOs with 'QRZ Sent' items not set to 'N' excluding callsigns beginning with !"},
        {4, "Band = '40M'", false, {s("N1OTHER")}, "K1ABC QSOs with Band = '40M' excluding callsigns beginning with !"},
        {4, "", true, {s("N1SENT"), s("N1NEVER"), s("N1EMPTY"), s("N1OTHER"), s("N1BANG")}, "K1ABC QSOs"},
    };
    for (const Case& c : cases) {
        Options::SetUploadCallsignExclamationQSOs(c.bangAllowed);
        // UploadSelection gets no filter argument: for shift 4 it finds the display's filter on
        // this shared recordset, so it must be set before the call.
        CorvelModule::LogRecordset().setFilter(s(c.displayFilter));
        QString description;
        const QString filter = QRZModule::UploadSelection(c.shift, s("K1ABC"), description);
        EXPECT_EQ(description, s(c.description)) << c.shift;
        QStringList calls;
        dao::Recordset rs = db.openRecordset(s("QSOs"), filter);
        // The ! is taken off so that the expected lists can name the bare callsign. The order is
        // compared too, and it is the order in which the QSOs were added.
        for (; !rs.eof(); rs.moveNext())
            calls << rs.value(s("Call")).toString().remove(QLatin1Char('!'));
        EXPECT_EQ(calls, c.calls) << c.shift << " " << c.displayFilter;
    }
    // The station's callsign is bound, never spliced.
    QString description;
    // Pasted into the filter's text, this value would close the quotation and add a condition that
    // holds for every row, so QSOs would come back. Taken as one value it equals no station's
    // callsign, and the result is empty.
    dao::Recordset rs = db.openRecordset(s("QSOs"), QRZModule::UploadSelection(4, s("K1ABC') OR ('1'='1"), description));
    EXPECT_TRUE(rs.isEmpty());
}

// One run that meets each kind of answer. Of 5 QSOs, N1A is inserted and N1B replaced (uploaded
// 2), N1C is a duplicate, N1D is rejected and !N1E is ignored. N1C's two resends add requests but
// leave the counts alone, so 6 requests go out for 4 sent QSOs.
TEST_F(QRZBatchTest, TheAnswersAreCountedMarkedAndReported) {
    addQSOs({qso({{Item::Call, "N1A"}}), qso({{Item::Call, "N1B"}, {Item::APP_Varnoke_QRZcom_QSL_Rcvd, "Y"}}),
             qso({{Item::Call, "N1C"}}), qso({{Item::Call, "N1D"}}), qso({{Item::Call, "!N1E"}})});
    Options::SetUploadCallsignExclamationQSOs(true);
    // Numbering starts after 500, so N1A gets 501 and N1B gets 502; a log ID stored with the wrong
    // QSO would show.
    fake.setCountingLogIds(500);
    // N1C waits through two empty replies before the logbook takes it.
    fake.scriptInserts({Scripted::Ok, Scripted::Replace, Scripted::Empty, Scripted::Empty, Scripted::Duplicate,
                        Scripted::Auth, Scripted::Ok});
    // The operator's switch goes off during the run: "!N1E" is then passed over.
    Options::SetUploadCallsignExclamationQSOs(true);
    // The timer can fire only once the run lets events through while it waits for the logbook. By
    // then the selection has been made with the switch on, hence 5 QSOs considered, and the switch
    // is looked at again before !N1E is sent. The last scripted Ok is therefore left unused.
    QTimer::singleShot(0, [] { Options::SetUploadCallsignExclamationQSOs(false); });

    ReportFrameSpy frame;
    ScopedLink<LogReportLink> frameLink{frame};
    // The run moves the displayed recordset along with its work, even to the QSO it passes over.
    // It is a local variable, so the display is unbound from it again before the test goes on.
    dao::Recordset shown = db.openRecordset(s("QSOs"));
    shown.moveFirst();
    logSession().display().bindDisplay(shown);
    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
    EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::Call), s("!N1E")) << "the display ends on its last QSO";
    logSession().display().bindDisplay(dao::Recordset());

    EXPECT_EQ(frame.shownCaption, s("Considering 5 QSOs for upload to your K1ABC QRZ Logbook"));
    EXPECT_EQ(frame.shownToolTip, s("Progress of uploading QSOs to your K1ABC QRZ Logbook"));
    EXPECT_EQ(sentCalls(), (QStringList{s("N1A"), s("N1B"), s("N1C"), s("N1C"), s("N1C"), s("N1D")}));
    EXPECT_EQ(counts.ignored, 1);
    const QString summary = s("QSOs to upload: 5, ignored 1, uploaded 2, inserted 1, replaced 1, duplicates 1, rejected 1");
    EXPECT_EQ(counts.outcome, summary);
    // The exact text matters here, CRLF line ends and blank lines included, because the operator
    // reads this file as it stands.
    EXPECT_EQ(results(), s("Filter: K1ABC QSOs with 'QRZ Sent' items not set to 'N' or 'Y'\r\n\r\n\r\nReport: ") +
                             summary + s("\r\n\r\n\r\n"));
    EXPECT_EQ(opened.paths(), QStringList{QRZModule::UploadResultsPathname()});

    const QSORecord a = stored("N1A"), b = stored("N1B"), c = stored("N1C"), d = stored("N1D");
    EXPECT_EQ(a[Item::QRZcom_QSO_Upload_Status], s("Y"));
    EXPECT_EQ(a[Item::APP_Varnoke_QRZcom_LogID], s("501"));
    // An upload writes R here where the item was empty. N1B came with a Y, which must not be
    // overwritten, or an upload would lose a confirmation already received.
    EXPECT_EQ(a[Item::APP_Varnoke_QRZcom_QSL_Rcvd], s("R"));
    EXPECT_FALSE(a[Item::QRZcom_QSO_Upload_Date].isEmpty());
    EXPECT_EQ(b[Item::APP_Varnoke_QRZcom_LogID], s("502"));
    EXPECT_EQ(b[Item::APP_Varnoke_QRZcom_QSL_Rcvd], s("Y")) << "a confirmation stays";
    EXPECT_EQ(c[Item::QRZcom_QSO_Upload_Status], s("Y")) << "a duplicate is marked sent";
    // A duplicate's answer carries a reason and no log ID, so the QSO is marked as sent without
    // one.
    EXPECT_TRUE(c[Item::APP_Varnoke_QRZcom_LogID].isEmpty());
    EXPECT_TRUE(d[Item::QRZcom_QSO_Upload_Status].isEmpty()) << "a refusal marks nothing";
    // The log's setting reads 1900-01-01 until an upload is stamped, so a different value shows
    // that this run recorded its date.
    EXPECT_NE(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01"));
    EXPECT_EQ(Link<LogDisplayFilterLink>::current().displayFilter, s("QRZcom_QSO_Upload_Status='Y'"));
    EXPECT_EQ(Link<LogDisplayFilterLink>::current().displayFilterCaption, s("QRZ Log Upload"));
}

TEST_F(QRZBatchTest, ARunWhoseEveryQSOIsRefusedIsReportedAsAFailure) {
    addQSOs({qso({{Item::Call, "N1A"}}), qso({{Item::Call, "N1B"}})});
    // The logbook's reason echoes the key: it reaches neither the results file
    // nor the window in clear.
    fake.setInsert(FakeQrzLogbook::Insert::Auth);

    // The key passed in is the same text as the fake logbook's reason for a refusal, which makes
    // the answer repeat the key. The checks below then look for that text in the file and in the
    // message.
    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s("invalid api key"));

    // A refusal is final for its QSO, unlike an empty reply: it is not resent, and the run goes on
    // to the next QSO.
    EXPECT_EQ(fake.attempts(), 2);
    EXPECT_EQ(counts.rejected, 2);
    EXPECT_TRUE(counts.outcome.startsWith(s("QSOs to upload: 2, uploaded 0, rejected 2; upload failed: every QSO sent "
                                            "was refused; the first reason: ")))
        << counts.outcome.toStdString();
    EXPECT_TRUE(results().contains(s("Report: QSOs to upload: 2, uploaded 0, rejected 2; upload failed")));
    EXPECT_TRUE(message().startsWith(s("Upload to QRZ failed: 2 QSOs were rejected"))) << message().toStdString();
    for (const QString& text : {results(), message()})
        EXPECT_FALSE(text.contains(s("invalid api key"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01"));
    EXPECT_TRUE(Link<LogDisplayFilterLink>::current().displayFilter.isEmpty());

    // Only duplicates: nothing was needed, and nothing failed.
    fake.setInsert(FakeQrzLogbook::Insert::Duplicate);
    // The refused QSOs were left unmarked, so the same selection takes them again. Duplicates
    // count neither as uploaded nor as rejected, which leads to this outcome and not to the
    // failure text.
    EXPECT_EQ(QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey)).outcome, s("No QSOs required uploaded"));
}

TEST_F(QRZBatchTest, AQSOWhoseRecordCannotBeBuiltIsSentEmptyAndCountsAsRejected) {
    // A row without its begin (the log holds dates only, or none).
    addQSOs({qso({{Item::Call, "N1BAD"}, {Item::QSO_Begin, ""}}), qso({{Item::Call, "N1GOOD"}})});
    // Makes sure that the log really holds an empty begin; with a default filled in, the record
    // could be built and the test would prove nothing.
    ASSERT_EQ(stored("N1BAD")[Item::QSO_Begin], QString());
    // The answers go out in the order of the requests. Were N1BAD skipped and not sent empty,
    // N1GOOD would get the refusal and the counts below would be wrong.
    fake.scriptInserts({Scripted::Auth, Scripted::Ok});

    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));

    ASSERT_EQ(fake.attempts(), 2);
    EXPECT_EQ(fake.form(0).queryItemValue(s("ADIF"), QUrl::FullyDecoded), QString()) << "the empty record is sent";
    EXPECT_EQ(counts.rejected, 1);
    EXPECT_EQ(counts.uploaded, 1);
    EXPECT_TRUE(errorLog().contains(s("QRZModule.QRZADIF: invalid QSO Begin date: , Callsign = N1BAD")));
    EXPECT_TRUE(stored("N1BAD")[Item::QRZcom_QSO_Upload_Status].isEmpty());
}

TEST_F(QRZBatchTest, AQSOIsSentNineTimesAtMostThenTheRunEnds) {
    addQSOs({qso({{Item::Call, "N1A"}}), qso({{Item::Call, "N1B"}}), qso({{Item::Call, "N1C"}})});
    // N1A takes 1 answer. N1B gets 8 empty replies and then Ok, so it succeeds on its 9th send.
    // N1C gets 9 empty replies, which uses up its sends and ends the run after 1 + 9 + 9 = 19
    // requests.
    QList<Scripted> script{Scripted::Ok};
    for (int i = 0; i < 8; ++i)
        script << Scripted::Empty;
    script << Scripted::Ok;
    for (int i = 0; i < 9; ++i)
        script << Scripted::Empty;
    fake.scriptInserts(script);

    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));

    EXPECT_EQ(fake.attempts(), 1 + 9 + 9);
    EXPECT_EQ(counts.outcome, s("attempt to upload QSO received no response"));
    EXPECT_EQ(message(), s("Attempt to upload QSO received no response"));
    // Each QSO is marked as soon as it is accepted, so what was done before an early end is kept.
    // The upload date is different: it stays unstamped although two QSOs went through.
    EXPECT_EQ(stored("N1A")[Item::QRZcom_QSO_Upload_Status], s("Y"));
    EXPECT_EQ(stored("N1B")[Item::QRZcom_QSO_Upload_Status], s("Y")) << "taken at its ninth send";
    EXPECT_TRUE(stored("N1C")[Item::QRZcom_QSO_Upload_Status].isEmpty());
    EXPECT_FALSE(QFile::exists(QRZModule::UploadResultsPathname())) << "an early end writes no results file";
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01"));
}

TEST_F(QRZBatchTest, AnAbortEndsTheRunAtThePendingQSO) {
    addQSOs({qso({{Item::Call, "N1A"}}), qso({{Item::Call, "N1B"}})});
    fake.setDelayMs(200);
    // The abort at 50 ms falls into the 200 ms that the logbook takes to answer for N1A. Its
    // outcome is then unknown, so it stays unmarked and a later run will take it again.
    QTimer::singleShot(50, [] { CorvelModule::SetAbortLogReport(); });
    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
    EXPECT_EQ(counts.outcome, s("attempt to upload QSO was aborted"));
    EXPECT_EQ(counts.uploaded, 0);
    EXPECT_TRUE(stored("N1A")[Item::QRZcom_QSO_Upload_Status].isEmpty());
}

// A failure of the run itself ends it: its number and description and the
// transfer's last response go to the error log, and nothing is sent.
TEST_F(QRZBatchTest, AFailureOfTheRunEndsItInTheErrorLog) {
    addQSOs({qso({{Item::Call, "N1A"}})});
    // Sorting by an item that the log does not have makes the run fail while it opens its QSOs,
    // before the first request.
    CorvelModule::LogRecordset().setSort(s("NoSuchItem"));
    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
    EXPECT_EQ(fake.attempts(), 0);
    EXPECT_EQ(counts.uploaded, 0);
    EXPECT_TRUE(errorLog().contains(s("Program Error in QRZModule.UploadQSOs, err.number = "))) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains(s("QRZModule.UploadQSOs error hander, response code = ")));
    EXPECT_FALSE(QFile::exists(QRZModule::UploadResultsPathname()));
}

// Answers that are no insert, whatever their body says: the QSO is not
// marked, no log ID is kept, the upload date stays, and the operator is told
// the reply could not be read, with its status; in the batch and in the
// single-QSO upload alike.
TEST_F(QRZBatchTest, AFailedStatusOrAReplyCutShortOrUnreadableIsNoInsert) {
    addQSOs({qso({{Item::Call, "N1A"}})});
    const QByteArray accepting = "RESULT=OK&LOGID=900&COUNT=1";
    // A declared length of -1 leaves the length as it is. A larger one promises more bytes than
    // the body has, so the reply ends too soon.
    auto reply = [](int status, const QByteArray& body, qsizetype declared = -1, const char* type = "text/plain") {
        FakeHttpService::Reply r{status, body, 0, type};
        r.declaredLength = declared;
        return r;
    };
    // The accepting body is 27 bytes long, so the cut reply is told as 27 of its 57 bytes. The
    // garbage body needs its explicit length of 5, because its first byte is zero and would end a
    // plain C string at once.
    const struct {
        const char* what;
        FakeHttpService::Reply reply;
        QString why;
    } cases[] = {
        {"500 accepting", reply(500, accepting), s("HTTP status 500, internal server error")},
        {"502 accepting", reply(502, accepting), s("HTTP status 502, bad gateway")},
        {"cut short", reply(200, accepting, accepting.size() + 30),
         s("HTTP status 200, cut short after %1 of its %2 bytes").arg(accepting.size()).arg(accepting.size() + 30)},
        {"garbage 200", reply(200, QByteArray("\x00\x13\xff\xfe\x01", 5)), s("HTTP status 200, not text")},
        {"HTML 200", reply(200, "<html><body>Oops</body></html>", -1, "text/html"), s("HTTP status 200, an HTML page")},
        {"HTML 503", reply(503, "<html><body>Service unavailable</body></html>", -1, "text/html"),
         s("HTTP status 503, service unavailable")},
    };
    // Taken before the loop, because a failed insert must leave the last log ID as it was.
    const QString logId = QRZModule::LastInsertLogID();
    // The cases share one QSO. This works because a failure leaves N1A unmarked, so the next case
    // selects it again.
    for (const auto& c : cases) {
        fake.answerInsertsWith(c.reply);
        const QString told = s("QRZ's reply could not be read (") + c.why + u')';
        clearMessage();
        const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
        EXPECT_EQ(counts.uploaded, 0) << c.what;
        EXPECT_EQ(counts.rejected, 1) << c.what;
        EXPECT_EQ(counts.firstRejection, told) << c.what;
        EXPECT_EQ(message(), s("Upload to QRZ failed: 1 QSOs were rejected; the first reason: ") + told) << c.what;
        // Without this, the batch's message could still stand when the single upload's message is
        // checked.
        clearMessage();
        EXPECT_EQ(QRZModule::UploadLoggedQSO(stored("N1A"), s("K1ABC")), QString()) << c.what;
        EXPECT_EQ(message(), s("Upload of QSO to QRZ Log did not succeed: ") + told) << c.what;
        const QSORecord n1a = stored("N1A");
        EXPECT_TRUE(n1a[Item::QRZcom_QSO_Upload_Status].isEmpty()) << c.what;
        EXPECT_TRUE(n1a[Item::QRZcom_QSO_Upload_Date].isEmpty()) << c.what;
        EXPECT_TRUE(n1a[Item::APP_Varnoke_QRZcom_LogID].isEmpty()) << c.what;
        EXPECT_EQ(QRZModule::LastInsertLogID(), logId) << c.what;
        EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZUploadDate")), s("1900-01-01")) << c.what;
        EXPECT_TRUE(Link<LogDisplayFilterLink>::current().displayFilter.isEmpty()) << c.what;
    }
    // A whole answer of a success status inserts.
    fake.setInsert(FakeQrzLogbook::Insert::Ok, s("901"));
    EXPECT_EQ(QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey)).uploaded, 1);
    EXPECT_EQ(stored("N1A")[Item::APP_Varnoke_QRZcom_LogID], s("901"));
}

TEST_F(QRZBatchTest, DuringSyncAllTheReportIsALineOfItsFile) {
    addQSOs({qso({{Item::Call, "N1A"}})});
    const QString syncFile = dir.file(s("SyncAll.txt"));
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(syncFile, false));
    SyncAll::SetInProgress(true);
    // The first call marks N1A as sent, so the second finds nothing to send. That gives both forms
    // of the Sync All line in one file.
    QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
    QRZModule::UploadQSOs(0, s("K1ABC"), s(kKey));
    // Closed before it is read, so that the lines still held in the buffer reach the disk.
    ADIF::CloseSyncResultsFile();
    QFile file(syncFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')),
              s("\nQRZ upload: QSOs to upload: 1, uploaded 1, inserted 1\n\nQRZ upload: no QSOs required uploading\n"));
    EXPECT_FALSE(QFile::exists(QRZModule::UploadResultsPathname()));
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    EXPECT_TRUE(Link<LogDisplayFilterLink>::current().displayFilter.isEmpty());
}

// Sets the lock and switches the destinations off before the command, as its caller would, then
// checks that both are released on the two paths that stop early as well as after an upload.
TEST_F(QRZBatchTest, TheCommandNeedsALogbookAndItsKeyAndAlwaysGivesTheLockBack) {
    addQSOs({qso({{Item::Call, "N1A"}})});
    struct Case {
        const char* selected;
        const char* keys;
        int sends;
        const char* message;
    };
    // A selection of blanks counts as none. In the second case a key is stored, but for another
    // station. Neither sends anything, so N1A is still there for the third case to upload.
    const Case cases[] = {
        {"  ", "<K1ABC|K>", 0, "On the QSL Configuration window's QRZ tab, specify a Station Callsign and QRZ Logbook API Key"},
        {"K1ABC", "<W1XYZ|K>", 0, "On the QSL Configuration window's QRZ tab, the QRZ Logbook API Key not correctly specified"},
        {"K1ABC", "<K1ABC|K>", 1, ""},
    };
    for (const Case& c : cases) {
        clearMessage();
        Options::SetQRZLogbookStationCallsignCombo(s(c.selected));
        CorvelModule::UpdateLogSetting(s("QRZLogKeys"), s(c.keys));
        logSession().lock().SetCommandInProgress(true);
        Online::serviceNotices().setDestinationsEnabled(false);
        // The fake counts requests over the whole test, so each case looks at the difference.
        const int before = fake.attempts();
        EXPECT_EQ(QRZModule::QRZUploadCmd(), c.sends > 0) << c.selected;
        EXPECT_EQ(fake.attempts() - before, c.sends);
        if (*c.message) {
            EXPECT_EQ(message(), s(c.message));
            EXPECT_EQ(Message::instance().caption(), s("Varnoke")) << "the command's messages bear the program's name";
        }
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_TRUE(Online::serviceNotices().destinationsEnabled());
    }
}

} // namespace
} // namespace qrztest
