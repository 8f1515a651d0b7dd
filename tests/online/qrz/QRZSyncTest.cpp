// The QRZ logbook synchronisation against the fake logbook: the log IDs
// since the stamp, the records of the unknown ones in batches, what the log
// takes of them, the summary and the stamp, which moves on only after a run
// that read everything it asked for.
#include "QRZFixture.h"

#include "platform/dao/Database.h"

#include "common/ErrorLog.h"

#include "adif/import/ImportModules.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/logfile/LogSession.h"
#include "online/ClubLogQRZSync.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "online/SyncRun.h"
#include "platform/core/Clock.h"
#include "platform/net/Download.h"
#include "platform/sys/Paths.h"
#include "support/UrlCatcher.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

namespace qrztest {
namespace {

// Each test loads the fake logbook with replies, binds the log with showLog, performs one or more
// runs through sync, and then reads the outcome back from the log, the stamps, the results file
// and the requests the fake received. Most checks hang on the stamp: it must take the installed
// clock's time after a complete run and keep its starting value after a failed or aborted one.
class QRZSyncTest : public QRZTest {
protected:
    void SetUp() override {
        QRZTest::SetUp();
        platform::Clock::install(&clock);
        // The clock stands still, so an advanced stamp is exactly 2024-05-02 08:30:15, and the
        // same instant appears in the name of the ADIF file for QSOs that were not found.
        clock.setUtc(QDateTime(QDate(2024, 5, 2), QTime(8, 30, 15), Qt::UTC));
        CorvelModule::InitializeQRZLogSetting(s("QRZGetQSLDate"), s("1900-01-01"));
        CorvelModule::InitializeQRZLogSetting(s("QRZGetQSODate"), s("1900-01-01"));
        // The QSL stamp gets a value of its own, so a kept stamp (2024-03-01 10:15:00) can be told
        // from an advanced one. The QSO stamp stays at 1900-01-01.
        CorvelModule::UpdateQRZLogSetting(s("QRZGetQSLDate"), s("2024-03-01 10:15:00"));
    }
    // The display lets go of the log's recordset before the base class tears down, and the clock
    // is uninstalled because it is a member that dies with the test object.
    void TearDown() override {
        logSession().display().bindDisplay(dao::Recordset());
        ADIF::ResetSyncResultsState();
        platform::Clock::install(nullptr);
        QRZTest::TearDown();
    }
    void showLog() {
        logSession().display().bindDisplay(
            db.openRecordset(s("QSOs"), QString(), CorvelModule::QSOFieldName(Item::QSO_Begin)));
    }
    QString item(const char* begin, int item) {
        dao::Recordset rs = db.openRecordset(s("QSOs"), s("QSO_Begin = #") + s(begin) + s("#"));
        return rs.recordCount() ? CorvelModule::GetQSOField(rs, item) : s("<none>");
    }
    // Gives an empty string when the file cannot be opened, so a check for a text in it then fails
    // by itself.
    static QString results() {
        QFile f(CorvelModule::DatabasesFolder() + s("/QRZ_Results.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Builds one ADIF record. The lengths of the call and the log ID are computed, but time_on has
    // a fixed length of 4, so the time must be given as four digits such as "1234". Each arg call
    // fills the lowest markers left, so the order of the calls matters.
    static QString adif(const char* call, const char* time, const QString& logId) {
        return s("<call:%1>%2 <band:3>20m <mode:2>CW <qso_date:8>20240301 <time_on:4>%3 <app_qrzlog_logid:%4>%5 <eor>")
            .arg(qstrlen(call))
            .arg(s(call), s(time))
            .arg(logId.size())
            .arg(logId);
    }
    // Performs one whole run. A kind of 0 works with the QSL stamp and 1 with the QSO stamp; full
    // asks without regard to the stamp. The command flag is raised first, as the run must lower it
    // again on every way out, including refusals and aborts.
    void sync(bool full, qint16 kind) {
        session.lock().SetCommandInProgress(true);
        ADIF::CheckQRZQSOsOrQSLs(full, kind);
        EXPECT_FALSE(session.lock().commandInProgress());
    }
    platform::ManualClock clock;
    UrlCatcher desktop;
};

TEST_F(QRZSyncTest, AQSLRunMarksTheKnownLogIDsFetchesTheOthersAndAdvancesTheStamp) {
    // This QSO already carries log ID 101, so the first reply alone is enough to mark it.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    // This QSO has no log ID and must be matched through the fetched record 200, although that
    // record writes the call as W1AW_P and gives the time without the 20 seconds.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:34:20"}, {Item::Call, "W1AW/P"}}));
    showLog();
    fake.setLogIdsReply("RESULT=OK&COUNT=3&LOGIDS=101,200,201");
    fake.addRecord(s("200"), adif("W1AW_P", "1234", s("200")));
    // No QSO in the log fits K9ZZ, so this record must end up in the file of QSOs not found.
    fake.addRecord(s("201"), adif("K9ZZ", "1234", s("201")));
    // The Sync QSLs button is disabled for the run and enabled at its end.
    QList<bool> button;
    // The connection is tied to this local object, so it ends with the test and the lambda cannot
    // touch the list after that.
    QObject listening;
    QObject::connect(&qslTabNotices(), &QSLTabNotices::syncButtonEnabledChanged, &listening,
                     [&](QSLTabNotices::SyncButton b, bool enabled) {
                         if (b == QSLTabNotices::SyncButton::QSLs)
                             button << enabled;
                     });
    sync(false, 0);
    EXPECT_EQ(button, (QList<bool>{false, true}));
    EXPECT_TRUE(errorLog().contains(s("ADIF.CheckQRZQSOsOrQSLs: station callsign selected")));

    // The request starts a day before the stamp: 2024-03-01 becomes 2024-02-29, 2024 being a leap
    // year. The second request names only 200 and 201, since 101 was found in the log.
    EXPECT_EQ(fake.fetchOptions(), (QStringList{s("STATUS:CONFIRMED,TYPE:LOGIDS,MODSINCE:2024-02-29"),
                                                s("STATUS:CONFIRMED,TYPE:ADIF,LOGIDS:200+201")}));
    EXPECT_EQ(item("2024-03-01 12:00:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    EXPECT_EQ(item("2024-03-01 12:34:20", Item::APP_Varnoke_QRZcom_LogID), s("200"));
    EXPECT_EQ(item("2024-03-01 12:34:20", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    const QString text = results();
    // The two updates are the QSO known as 101 and the one matched to record 200. Record 201 is
    // not an error; it is reported as saved.
    EXPECT_TRUE(text.contains(s("QRZ Sync QSLs: 4 QSLs processed, 2 log entries updated, 0 errors"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("QRZ Sync QSLs via ADIF: 1 QSO not found in the currently open log has been saved to "
                                "QRZADIF_2024-05-02_08-30-15.adi in Varnoke's QRZADIF folder")));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-05-02 08:30:15"));
    // Comparing the whole list also proves that the results were opened exactly once and nothing
    // else was.
    EXPECT_EQ(desktop.paths(), QStringList{CorvelModule::DatabasesFolder() + s("/QRZ_Results.txt")});
    EXPECT_FALSE(errorLog().contains(s(kKey)));
}

// The log's disk fills while the log IDs are applied: the error log names
// the import and the step it reached, and the stamp stays.
TEST_F(QRZSyncTest, AnImportThatFailsReportsItsStateAndKeepsTheStamp) {
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    showLog();
    fake.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=101");
    QObject watch;
    // The failure is armed from inside the run, at the moment the window announces an update.
    // Armed before the run, it would also hit the writes that come earlier, and the import might
    // never reach the step under test.
    QObject::connect(&Online::syncWindowNotices(), &Online::SyncWindowNotices::info1Changed, &watch,
                     [](const QString& text) {
                         if (text.startsWith(u"updating "))
                             dao::Engine::instance().failWritesAfter(0);
                     });
    sync(false, 0);
    // The engine is shared by the whole process, so the failure is lifted before anything else
    // uses the database.
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(errorLog().contains(s("ADIF.ImportQRZQSOsOrQSLs theState = 11"))) << errorLog().toStdString();
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));
    EXPECT_NE(item("2024-03-01 12:00:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(QRZSyncTest, AnAppliedReplyLeavesTheRunsCountsInTheDebugLog) {
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    showLog();
    fake.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=101");
    // Debug output is a global switch, so it is on for this one run only.
    Common::SetDebug(true);
    sync(false, 0);
    Common::SetDebug(false);
    const QString log = errorLog();
    // The first line is checked without its number; the other three must carry the exact counts of
    // a single known log ID that was applied.
    for (const char* line : {"ADIF.ImportQRZQSOsOrQSLs: ImportRecordCount    = ",
                             "ADIF.ImportQRZQSOsOrQSLs: MissingRecordCount    = 0",
                             "ADIF.ImportQRZQSOsOrQSLs: ImportUpdateCount    = 1",
                             "ADIF.ImportQRZQSOsOrQSLs: ImportErrorCount     = 0"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains(s("ADIF.CheckQRZQSOsOrQSLs: initiating QRZModule.GetQRZReport to download LogIDs to ") +
                             CorvelModule::DatabasesFolder() + s("/QRZ_LogIDs.txt")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(s(kKey))) << "the key stays masked in the debug lines";
}

TEST_F(QRZSyncTest, UnknownLogIDsAreFetchedInBatchesOfAHundred) {
    showLog();
    QStringList ids;
    // None of the IDs 1000 to 1249 is in the empty log, so every one of them has to be fetched.
    for (int i = 0; i < 250; ++i) {
        ids << QString::number(1000 + i);
        fake.addRecord(ids.last(), adif("K9ZZ", "1200", ids.last()));
    }
    fake.setLogIdsReply("RESULT=OK&COUNT=250&LOGIDS=" + ids.join(u',').toLatin1());
    sync(true, 1);
    const QStringList options = fake.fetchOptions();
    // One request for the log IDs and three for records: 250 IDs split into 100, 100 and 50. It is
    // an assertion that ends the test, because the list is indexed up to 3 below.
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options[0], s("TYPE:LOGIDS")) << "a full run asks for everything";
    EXPECT_EQ(options[1], s("TYPE:ADIF,LOGIDS:") + ids.mid(0, 100).join(u'+'));
    EXPECT_EQ(options[3], s("TYPE:ADIF,LOGIDS:") + ids.mid(200, 50).join(u'+'));
    EXPECT_TRUE(results().contains(s("250 QSOs not found in the currently open log have been saved")));
    // A run of kind 1 moves the QSO stamp, not the QSL stamp.
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSODate")), s("2024-05-02 08:30:15"));
}

TEST_F(QRZSyncTest, TheStampStaysAfterAFailureAndMovesOnWhenTheLogbookHasNothingNew) {
    showLog();
    // Nothing new since the stamp: a success.
    fake.setLogIdsReply("RESULT=FAIL&COUNT=0");
    sync(false, 1);
    // A QSO run asks for a range of dates where the QSL run uses MODSINCE. The stamp of 1900-01-01
    // is raised to 1945-01-01, and the end is the day after the clock's date, 2024-05-03.
    EXPECT_EQ(fake.fetchOptions(), QStringList{s("TYPE:LOGIDS,BETWEEN:1945-01-01+2024-05-03")});
    // RESULT=FAIL together with COUNT=0 is read as an empty answer, not as a refusal, so the stamp
    // moves.
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSODate")), s("2024-05-02 08:30:15"));

    struct Case {
        const char* what;
        QByteArray reply;
        const char* message; // as the results report it
        const char* shown;   // as the message window shows it
    };
    // Every reply here must leave the QSL stamp alone. The two texts often differ only in their
    // first letter, because the results file puts its own words in front. An empty entry spoils
    // the whole list: "5,,6" counts as no log IDs, not as two.
    const Case cases[] = {
        {"a refusal", "RESULT=AUTH&REASON=invalid api key", "status = Authentication error, QRZReason = invalid api key",
         "Status = Authentication error, QRZReason = invalid api key"},
        {"a web page", "<html>Bad gateway</html>",
         "QRZ answered with HTTP status 200, an HTML page: \"Bad gateway\", which is no logbook reply (no RESULT or "
         "STATUS); nothing in the log was changed",
         "QRZ answered with HTTP status 200, an HTML page: \"Bad gateway\", which is no logbook reply (no RESULT or "
         "STATUS); nothing in the log was changed"},
        {"garbage", "\x1f\x8b\x08garbage",
         "QRZ answered with HTTP status 200, a reply that is not text, which is no logbook reply (no RESULT or "
         "STATUS); nothing in the log was changed",
         "QRZ answered with HTTP status 200, a reply that is not text, which is no logbook reply (no RESULT or "
         "STATUS); nothing in the log was changed"},
        {"a count that is no number", "RESULT=OK&COUNT=x&LOGIDS=5", "invalid count of confirmed QSOs",
         "Invalid count of confirmed QSOs"},
        {"an empty log ID", "RESULT=OK&COUNT=2&LOGIDS=5,,6", "QRZ Sync QSLs reported no LogIDs",
         "QRZ Sync QSLs reported no LogIDs"},
        {"a count the IDs do not meet", "RESULT=OK&COUNT=3&LOGIDS=5",
         "QRZ indicated it would report 3 QSLs, but 1 was received",
         "QRZ indicated it would report 3 QSLs, but 1 was received"},
    };
    for (const Case& c : cases) {
        // Without this, the text of the previous case could pass for the message of this one.
        clearMessage();
        fake.setLogIdsReply(c.reply);
        sync(false, 0);
        EXPECT_EQ(message(), s(c.shown)) << c.what;
        // As no case moves the stamp, each of them starts from the same value and their order does
        // not matter.
        EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00")) << c.what;
        EXPECT_TRUE(results().contains(s("stamp not advanced: ") + s(c.message))) << c.what << results().toStdString();
    }

    // A log ID that would add parameters to the next request is skipped.
    const int asked = fake.attempts();
    // A semicolon separates the parameters of a request, so pasting "7;KEY=x" into the next one
    // would add a second KEY. Only the request for the log IDs may go out.
    fake.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=7;KEY=x");
    sync(false, 0);
    EXPECT_EQ(fake.attempts(), asked + 1) << "no ADIF request";
    EXPECT_TRUE(results().contains(s("QRZ Sync QSLs: log ID 7;KEY=x is not a number; skipped")));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));

    // Nobody listening.
    clearMessage();
    // This comes last in the test, since the fake answers nothing once its server has stopped.
    fake.http().stop();
    sync(false, 0);
    EXPECT_TRUE(message().startsWith(s("Unable to download from QRZ: "))) << message().toStdString();
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));
}

// A logbook that does not answer its first request: the progress window
// offers Abort from that request on, and pressing it ends the wait at once
// with the stamp kept.
TEST_F(QRZSyncTest, AnUnansweredLogIDRequestIsAbortedFromTheProgressWindow) {
    showLog();
    clearMessage();
    fake.setLogIdsReply("RESULT=OK&COUNT=0");
    // The reply would take ten minutes. The silence limit of 20 seconds caps the wait, so a broken
    // Abort makes the test fail and not hang.
    fake.setDelayMs(600000);
    platform::net::setDownloadSilenceTimeoutMs(20000);
    bool offered = false;
    QTimer press;
    press.setInterval(50);
    // sync does not return until the run is over, so the press has to come from a timer that fires
    // while the run waits. It looks every 50 ms and acts only when a request is out and the window
    // is in front with Abort visible and enabled.
    QObject::connect(&press, &QTimer::timeout, [&] {
        Online::SyncWindowNotices& window = Online::syncWindowNotices();
        if (fake.attempts() == 0 || !window.inFront() || !window.abortVisible() || !window.abortEnabled())
            return;
        offered = true;
        press.stop();
        window.setAbortEnabled(false); // as the button's click leaves it
    });
    press.start();
    sync(false, 0);
    press.stop();
    platform::net::setDownloadSilenceTimeoutMs(0);
    EXPECT_TRUE(offered);
    // The aborted request is not tried again.
    EXPECT_EQ(fake.attempts(), 1);
    EXPECT_EQ(message(), s("QRZ Sync QSLs operation aborted"));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));
    EXPECT_TRUE(results().contains(s("stamp not advanced: aborted"))) << results().toStdString();
    // The notices outlive this test, so Abort is enabled again for the tests that follow.
    Online::syncWindowNotices().setAbortEnabled(true);
}

TEST_F(QRZSyncTest, DuringSyncAllTheRunWritesIntoItsFileAndOpensNothing) {
    showLog();
    clearMessage();
    // A file left by an earlier run would defeat the check below that this run creates none.
    QFile::remove(CorvelModule::DatabasesFolder() + s("/QRZ_Results.txt"));
    const QString syncAll = CorvelModule::DatabasesFolder() + s("/SyncAll.txt");
    // The flag and the shared file must both be in place before the run starts, because they
    // decide where its lines go. The file is closed before it is read back.
    SyncAll::SetInProgress(true);
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(syncAll, true));
    fake.setLogIdsReply("RESULT=AUTH&REASON=invalid api key");
    sync(false, 0);
    ADIF::CloseSyncResultsFile();
    SyncAll::ResetSyncRunState();
    QFile f(syncAll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(s("QRZ Sync QSLs: status = Authentication error, QRZReason = invalid api key")))
        << text.toStdString();
    // The refusal is counted as one error, and the summary line is written even though nothing was
    // processed.
    EXPECT_TRUE(text.contains(s("QRZ Sync QSLs: 0 QSLs processed, 0 log entries updated, 1 error")));
    EXPECT_EQ(message(), QString()) << "no window of its own";
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(CorvelModule::DatabasesFolder() + s("/QRZ_Results.txt")));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));
}

// The progress window whose Abort the operator presses after a number of
// looks at it.
class AbortingWindow final : public OnlineQSLSyncLink {
public:
    explicit AbortingWindow(int looks) : looks_(looks) {}
    // Counts down only while the base class still reports Abort as enabled. With 3 looks it
    // answers true three times and false from the fourth on, which the run takes as a press.
    bool AbortEnabled() override { return OnlineQSLSyncLink::AbortEnabled() && looks_-- > 0; }

private:
    int looks_;
    // told_ must stay above toldScope_: members are built in this order and destroyed in reverse,
    // so the scope never refers to notices that do not exist.
    Online::SyncWindowNotices told_;
    Online::ScopedSyncWindowNotices toldScope_{told_};
};

TEST_F(QRZSyncTest, AnAbortKeepsWhatWasAppliedAndTheStamp) {
    // The third character of the ID becomes the last digit of the minute, so "101" starts at 12:01
    // and "103" at 12:03. The temporary string lives until the full expression ends, which covers
    // the call that reads it.
    for (const char* id : {"101", "102", "103"})
        addQSO(qso({{Item::QSO_Begin, (std::string("2024-03-01 12:0") + id[2] + ":00").c_str()},
                    {Item::APP_Varnoke_QRZcom_LogID, id}}));
    showLog();
    fake.setLogIdsReply("RESULT=OK&COUNT=3&LOGIDS=101,102,103");
    // Abort is pressed once the first log ID has been applied.
    AbortingWindow window(3);
    Link<OnlineQSLSyncLink>::install(&window);
    sync(false, 0);
    // The window is a local object, so the link is cleared as soon as the run is over.
    Link<OnlineQSLSyncLink>::install(nullptr);
    EXPECT_EQ(item("2024-03-01 12:01:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    // The third ID was never reached, so its field is still empty.
    EXPECT_EQ(item("2024-03-01 12:03:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), QString());
    // Only the start and the end of the message are checked; the number processed between them is
    // left open.
    EXPECT_TRUE(message().startsWith(s("QRZ reported 3 QSLs; "))) << message().toStdString();
    EXPECT_TRUE(message().endsWith(s(" processed before the operation was aborted")));
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(s("QRZGetQSLDate")), s("2024-03-01 10:15:00"));
    EXPECT_TRUE(results().contains(s("stamp not advanced")));
    EXPECT_FALSE(results().contains(s(kKey)));
    EXPECT_FALSE(errorLog().contains(s(kKey)));
}

// The progress window as the operator sees it: each value the bar takes,
// with whether the importer said an import runs, and under which name.
class RecordingWindow final : public OnlineQSLSyncLink {
public:
    // Both lists are declared before told_ and so outlive it, which keeps the lambdas from writing
    // into a destroyed list. A range is stored as text, such as "range 149", to keep it apart from
    // the plain values in the same list.
    RecordingWindow() {
        QObject::connect(&told_, &Online::SyncWindowNotices::progressRangeChanged, &told_,
                         [this](int, int maximum) { steps << QStringLiteral("range ") + QString::number(maximum); });
        QObject::connect(&told_, &Online::SyncWindowNotices::progressValueChanged, &told_, [this](int value) {
            steps << QString::number(value);
            // Both signs are required: a value that comes without the flag or under another name
            // is noted as outside an import.
            if (!ADIF::ImportInProgressFlag() || ADIF::GetOperationInProgress() != u"Import QRZ QSOs & QSLs")
                notImporting << value;
        });
    }
    QStringList steps;
    QList<int> notImporting;

private:
    Online::SyncWindowNotices told_;
    Online::ScopedSyncWindowNotices toldScope_{told_};
};

// The bar follows the log IDs of the first reply against the logbook's
// count, then the records of the run's ADIF replies, counted across them,
// against the log IDs fetched; the importer's flag and name stand while a
// reply is read and are gone after it.
TEST_F(QRZSyncTest, TheProgressBarCountsTheRunAndTheImportIsFlaggedWhileAReplyIsRead) {
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    showLog();
    QStringList ids{s("101")};
    // 149 unknown IDs plus the known 101 make the 150 that the reply announces. The records then
    // come in batches of 100 and 49.
    for (int i = 0; i < 149; ++i) {
        ids << QString::number(1000 + i);
        fake.addRecord(ids.last(), adif("K9ZZ", "1200", ids.last()));
    }
    fake.setLogIdsReply("RESULT=OK&COUNT=150&LOGIDS=" + ids.join(u',').toLatin1());
    RecordingWindow window;
    Link<OnlineQSLSyncLink>::install(&window);
    sync(true, 0);
    Link<OnlineQSLSyncLink>::install(nullptr);

    ASSERT_EQ(fake.fetchOptions().size(), 3) << "the log IDs, then two batches";
    const QStringList& steps = window.steps;
    // The log-ID reply: read (0 to 1000), then its IDs applied.
    ASSERT_GE(steps.size(), 8);
    // While IDs are applied, the bar shows thousandths of the count, rounded: the first ID gives
    // 0, the second 1000 * 1 / 150 = 6.67, shown as 7. The last gives 1000 * 149 / 150 = 993.3,
    // shown as 993.
    EXPECT_EQ(steps.mid(0, 6), (QStringList{s("range 1000"), s("0"), s("1000"), s("0"), s("0"), s("7")}));
    EXPECT_EQ(steps[steps.indexOf(s("range 149")) - 1], s("993")) << "the last ID, 149 of 150";
    // The ADIF replies: one count across both.
    const qsizetype fetched = steps.indexOf(s("range 149"));
    ASSERT_GT(fetched, 0);
    EXPECT_EQ(steps[fetched + 2], s("1"));
    // Record n stands n + 1 places after the range, so 101 is at 102. The search cannot stop
    // earlier, in the ID phase, because the values there step from 100 (ID 15) to 107 (ID 16).
    EXPECT_EQ(steps.indexOf(s("101")), fetched + 102) << "the second reply goes on from 100";
    EXPECT_EQ(steps.last(), s("149"));
    // The fetch window's own values come between the replies; every other
    // value came while the importer said so.
    EXPECT_EQ(window.notImporting, (QList<int>{0})) << steps.join(u' ').toStdString();
    EXPECT_FALSE(ADIF::ImportInProgressFlag());
    EXPECT_EQ(ADIF::GetOperationInProgress(), QString());
}

// One download of a run on its own: a reply file that cannot be deleted
// asks nothing; an empty reply is no answer; a reply applied is true.
TEST_F(QRZSyncTest, OneReportDownloadsItsReplyIntoTheFileAndHandsItToTheImport) {
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    showLog();
    // GetQRZReport is called directly here, so the test supplies the query and the file that a run
    // would otherwise provide.
    const QString query = s("?KEY=") + s(kKey) + s(";ACTION=FETCH;OPTION=STATUS:CONFIRMED,TYPE:LOGIDS");
    const QString file = CorvelModule::DatabasesFolder() + s("/QRZ_LogIDs.txt");

    // A folder in the file's place cannot be deleted.
    QFile::remove(file);
    // The inner folder makes the one in the file's place non-empty. Any file of that name has to
    // go first, or the path could not be created.
    ASSERT_TRUE(QDir().mkpath(file + s("/inside"))) << file.toStdString();
    // Each of the three parts uses a new run object, so a reason that holds the stamp in one
    // cannot show up in the next.
    ADIF::QRZSyncRun blocked(0);
    EXPECT_FALSE(QRZModule::GetQRZReport(blocked, 0, query, file));
    EXPECT_EQ(message(), s("Varnoke cannot delete the file ") + file +
                             s("; terminate any other application that has opened this file and try again"));
    // The old reply is deleted before anything is sent, so a failed deletion costs no request.
    EXPECT_EQ(fake.attempts(), 0);
    EXPECT_FALSE(blocked.StampHeld().isEmpty());
    // The path has to be free again, or the next two downloads would fail in the same way.
    ASSERT_TRUE(QDir(file).removeRecursively());

    fake.setLogIdsReply("");
    ADIF::QRZSyncRun empty(0);
    EXPECT_FALSE(QRZModule::GetQRZReport(empty, 0, query, file));
    EXPECT_EQ(message(), s("QRZ did not respond to the request for QSLs (no file); check your QRZ Station Callsign "
                           "and Logbook API Key settings"));
    EXPECT_FALSE(empty.StampHeld().isEmpty()) << "no answer holds the stamp";
    EXPECT_FALSE(ADIF::ImportInProgressFlag());

    fake.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=101");
    ADIF::QRZSyncRun run(0);
    EXPECT_TRUE(QRZModule::GetQRZReport(run, 0, query, file));
    EXPECT_EQ(run.UpdateCount(), 1);
    EXPECT_EQ(item("2024-03-01 12:00:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    EXPECT_EQ(testsupport::readFile(file), QByteArray("RESULT=OK&COUNT=1&LOGIDS=101")) << "the reply as sent";
    EXPECT_TRUE(run.StampHeld().isEmpty());
    EXPECT_FALSE(errorLog().contains(s(kKey)));
}

TEST_F(QRZSyncTest, ARunIsRefusedWithoutALogbookOrItsKey) {
    // A refusal appears as a message box, so its answer is queued before the run; each of the two
    // runs needs its own.
    dialogs.answerMsgBox(platform::vbOK);
    Options::SetQRZLogbookStationCallsignCombo(QString());
    sync(false, 0);
    EXPECT_EQ(dialogs.calls().back().text,
              s("Select the Station Callsign for the QRZ Logbook in the QSL Configuration window's QRZ tab"));
    dialogs.answerMsgBox(platform::vbOK);
    Options::SetQRZLogbookStationCallsignCombo(s("K9NO"));
    CorvelModule::InitializeQRZLogSetting(s("QRZGetQSLDate"), s("1900-01-01"));
    sync(false, 0);
    EXPECT_EQ(dialogs.calls().back().text, s("No Station Callsign selected"));
    // Covers both runs: each was refused before any request was sent.
    EXPECT_EQ(fake.attempts(), 0);
}

} // namespace
} // namespace qrztest
