// What a QRZ synchronisation run applies to the log: records and log IDs
// matched to QSOs and their QRZ items, the unmatched records' file, the
// queue of log IDs still to fetch, and the count check.
#include "QRZFixture.h"

#include "online/LoTWSyncResults.h"
#include "platform/core/Clock.h"
#include "platform/sys/Paths.h"

#include <QDateTime>

namespace qrztest {
namespace {

// Adds a clock that stands still at 2024-05-02 08:30:15 UTC, so that confirmation dates and the
// unmatched file's name can be compared with fixed text.
class QRZReconcileTest : public QRZTest {
protected:
    void SetUp() override {
        QRZTest::SetUp();
        platform::Clock::install(&clock);
        clock.setUtc(QDateTime(QDate(2024, 5, 2), QTime(8, 30, 15), Qt::UTC));
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before that
        // member is destroyed.
        platform::Clock::install(nullptr);
        QRZTest::TearDown();
    }
    // The QSOs in begin order, as the Log Page Display shows them.
    dao::Recordset display() {
        return db.openRecordset(s("QSOs"), QString(), CorvelModule::QSOFieldName(Item::QSO_Begin));
    }
    QString item(const char* begin, int item) {
        dao::Recordset rs = db.openRecordset(s("QSOs"), s("QSO_Begin = #") + s(begin) + s("#"));
        return rs.recordCount() ? CorvelModule::GetQSOField(rs, item) : s("<none>");
    }
    // The lengths come from the texts: W1AW, 1234 and 101 give <CALL:4>W1AW, <TIME_ON:4>1234 and
    // <APP_QRZLOG_LOGID:3>101. qstrlen counts bytes, so the arguments must be ASCII for the
    // lengths to be right. An empty logId leaves its field out.
    static QString record(const char* call, const char* time, const char* logId) {
        QString r = s("<CALL:%1>%2<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240301<TIME_ON:4>%3")
                        .arg(qstrlen(call))
                        .arg(s(call), s(time));
        if (*logId)
            r += s("<APP_QRZLOG_LOGID:%1>%2").arg(qstrlen(logId)).arg(s(logId));
        return r + s("<EOR>");
    }
    platform::ManualClock clock;
};

TEST_F(QRZReconcileTest, ARecordMarksTheFirstQSOOfItsMinuteAndAnUnmatchedOneIsKept) {
    // Both of the first two QSOs fall in the record's minute 12:34, and only the earlier may be
    // marked. The date 4000-01-01 stands for no date, so the confirmation may replace it.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:34:10"}, {Item::QRZcom_QSO_Upload_Status, "N"},
                {Item::APP_Varnoke_QRZcom_QSLRDate, "4000-01-01"}}));
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:34:40"}}));
    // This QSO is confirmed already, with the odd pair of a Y and no date, to show that a second
    // confirmation doesn't fill in the date. Its log ID 900 is there to be cleared by a record
    // without one.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 13:00:00"}, {Item::QRZcom_QSO_Upload_Status, "M"},
                {Item::APP_Varnoke_QRZcom_LogID, "900"}, {Item::APP_Varnoke_QRZcom_QSL_Rcvd, "Y"},
                {Item::APP_Varnoke_QRZcom_QSLRDate, "4000-01-01"}}));
    // The number picks the kind of run: 0 synchronises QSLs and sets the received item, 1
    // synchronises QSOs and leaves that item alone.
    ADIF::QRZSyncRun run(0);
    dao::Recordset rs = display();
    EXPECT_EQ(run.ApplyRecord(rs, record("W1AW", "1234", "101")), QString());
    // The call in lower case still finds W1AW.
    EXPECT_EQ(run.ApplyRecord(rs, record("w1aw", "1300", "")), QString());
    // An unmatched record is no error: the empty return lets the run go on, and the record is
    // counted as missing and written to the file.
    EXPECT_EQ(run.ApplyRecord(rs, record("K9ZZ", "1234", "555")), QString());
    EXPECT_EQ(run.ApplyRecord(rs, record("K9ZZ", "1236", "556")), QString());
    rs.close();

    EXPECT_EQ(item("2024-03-01 12:34:10", Item::APP_Varnoke_QRZcom_LogID), s("101"));
    EXPECT_EQ(item("2024-03-01 12:34:10", Item::QRZcom_QSO_Upload_Status), s("Y"));
    EXPECT_EQ(item("2024-03-01 12:34:10", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    EXPECT_TRUE(item("2024-03-01 12:34:10", Item::APP_Varnoke_QRZcom_QSLRDate).startsWith(s("2024-05-02")));
    EXPECT_EQ(item("2024-03-01 12:34:40", Item::APP_Varnoke_QRZcom_LogID), QString()) << "only the first is marked";
    EXPECT_EQ(item("2024-03-01 13:00:00", Item::APP_Varnoke_QRZcom_LogID), QString()) << "no log ID in the record";
    EXPECT_EQ(item("2024-03-01 13:00:00", Item::QRZcom_QSO_Upload_Status), s("M"));
    EXPECT_TRUE(item("2024-03-01 13:00:00", Item::APP_Varnoke_QRZcom_QSLRDate).startsWith(s("4000-01-01")))
        << "an earlier confirmation keeps its date";
    // Of the four records applied, the two that found a QSO count here and the two of K9ZZ count
    // as missing.
    EXPECT_EQ(run.RecordCount(), 2);
    EXPECT_EQ(run.MissingCount(), 2);

    // Closed before the test opens it to read, so that what was written is in the file; the run
    // still knows the path afterwards.
    run.CloseUnmatchedFile();
    EXPECT_EQ(run.UnmatchedFile(),
              platform::sys::programFolder() + s("/QRZADIF/QRZADIF_2024-05-02_08-30-15.adi"));
    QFile file(run.UnmatchedFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(record("K9ZZ", "1234", "555") + s("\r\n\r\n") + record("K9ZZ", "1236", "556")))
        << text.toStdString();
    EXPECT_TRUE(text.indexOf(s("<EOH>"), 0, Qt::CaseInsensitive) >= 0) << "the file's header first";
}

TEST_F(QRZReconcileTest, AConfirmationMakesTheMarathonRisksLowWithANote) {
    // With both Marathon options on, the confirmation turns the country risk H into L and also
    // gives L to the zone risk, which the QSO never had set.
    Options::SetMarathonConfirmedLowRiskCheck(true);
    Options::SetMarathonProgressDisplayCheck(true);
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:34:00"}, {Item::MarathonCountryRisk, "H"}}));
    const QString results = dir.file(s("QRZ_Results.txt"));
    // The run is not handed this file: its note gets there through shared state opened here, which
    // ResetSyncResultsState clears before the text is read back.
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(results, false));
    ADIF::QRZSyncRun run(0);
    dao::Recordset rs = display();
    EXPECT_EQ(run.ApplyRecord(rs, record("W1AW", "1234", "101")), QString());
    rs.close();
    ADIF::ResetSyncResultsState();
    EXPECT_EQ(item("2024-03-01 12:34:00", Item::MarathonCountryRisk), s("L"));
    EXPECT_EQ(item("2024-03-01 12:34:00", Item::MarathonZoneRisk), s("L"));
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(s("Update from QRZ  "))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("W1AW"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Setting Marathon Country and Zone Risk to low")));
}

// The record has no mode, date or time, so no search can be made from it. ApplyRecord returns the
// reason with the whole record after it, and a text returned from the record step ends
// ReadQRZReply's reading.
TEST_F(QRZReconcileTest, ARecordWithoutItsSearchItemsEndsTheReply) {
    ADIF::QRZSyncRun run(1);
    dao::Recordset rs = display();
    EXPECT_EQ(run.ApplyRecord(rs, s("<CALL:4>W1AW<BAND:3>20M<EOR>")),
              s("can't generate ADIF Query from \r\n<CALL:4>W1AW<BAND:3>20M<EOR>"));
}

TEST_F(QRZReconcileTest, LogIDsMarkTheirQSOsAndTheOthersWaitForTheirRecords) {
    // Log ID 101 belongs to a QSO not yet marked as uploaded and 102 to one already marked, so
    // only the first needs writing.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:10:00"}, {Item::APP_Varnoke_QRZcom_LogID, "102"},
                {Item::QRZcom_QSO_Upload_Status, "Y"}}));
    ADIF::QRZSyncRun run(1);
    dao::Recordset rs = display();
    QString error;
    // The empty function means that nothing asks for an abort. IDs without a QSO don't fail the
    // pass; they are queued as pending, so their records can be fetched later.
    EXPECT_TRUE(run.ApplyLogIDs(rs, {s("101"), s("200"), s("102"), s("201")}, {}, error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(std::vector<QString>(run.PendingLogIDs().begin(), run.PendingLogIDs().end()),
              (std::vector<QString>{s("200"), s("201")}));
    // All four IDs count as received, the two pending ones included, and CountCheck compares this
    // number with the one QRZ announced.
    EXPECT_EQ(run.RecordCount(), 4);
    EXPECT_EQ(run.UpdateCount(), 1) << "a QSO already marked is not written";
    EXPECT_EQ(item("2024-03-01 12:00:00", Item::QRZcom_QSO_Upload_Status), s("Y"));
    EXPECT_EQ(item("2024-03-01 12:00:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), QString()) << "a QSO sync";
    // Equal counts give no text. The second argument says that the run was aborted, which changes
    // the wording from a shortfall to how far it got; a count of 1 takes the singular.
    EXPECT_EQ(run.CountCheck(4, false), QString());
    EXPECT_EQ(run.CountCheck(5, false), s("QRZ indicated it would report 5 QSOs, but 4 were received"));
    EXPECT_EQ(run.CountCheck(1, true), s("QRZ reported 1 QSO; 4 were processed before the operation was aborted"));

    ADIF::QRZSyncRun qsls(0);
    // The empty ID in second place stops the pass with an error. 101 before it is already applied
    // and is not undone; 102 after it is never reached, hence the count of 1.
    EXPECT_FALSE(qsls.ApplyLogIDs(rs, {s("101"), QString(), s("102")}, {}, error));
    EXPECT_EQ(error, s("QRZ Sync QSLs reported no LogIDs"));
    EXPECT_EQ(qsls.RecordCount(), 1) << "the IDs before the empty one stay applied";
    EXPECT_EQ(item("2024-03-01 12:00:00", Item::APP_Varnoke_QRZcom_QSL_Rcvd), s("Y"));
    EXPECT_EQ(qsls.CountCheck(3, false), s("QRZ indicated it would report 3 QSLs, but 1 was received"));

    ADIF::QRZSyncRun aborted(0);
    // The abort is asked about before the first ID is counted, so nothing is applied. An abort is
    // not a failure, and the call still returns true.
    EXPECT_TRUE(aborted.ApplyLogIDs(rs, {s("101"), s("102")}, [] { return true; }, error));
    EXPECT_EQ(aborted.RecordCount(), 0);
}

// What the error log tells of a run in diagnostic mode: the unmatched
// records' file as it is made (its folder made first, or the program's
// folder when it cannot be), and each log ID as it is looked for, with the
// QSO it found and the confirmation it set.
TEST_F(QRZReconcileTest, TheErrorLogFollowsTheUnmatchedFileAndEachLogID) {
    const QByteArray home = qgetenv("VARNOKE_HOME");
    // The variable is set before any path is worked out, so the paths expected below and those the
    // run makes come from the same setting.
    qputenv("VARNOKE_HOME", dir.file(s("home")).toUtf8());
    // A destructor puts the old value back, so it also happens when an ASSERT leaves the test
    // early.
    struct Restore {
        QByteArray value;
        ~Restore() { qputenv("VARNOKE_HOME", value); }
    } restore{home};
    const QString folder = platform::sys::programFolder() + s("/QRZADIF");
    const QString file = folder + s("/QRZADIF_2024-05-02_08-30-15.adi");
    {
        // The run lives in its own block, so it is finished before the log is read and its folder
        // is removed.
        ADIF::QRZSyncRun run(1);
        dao::Recordset rs = display();
        EXPECT_EQ(run.ApplyRecord(rs, record("K9ZZ", "1234", "555")), QString());
        EXPECT_EQ(run.ApplyRecord(rs, record("K9ZZ", "1236", "556")), QString());
        rs.close();
        run.CloseUnmatchedFile();
    }
    const QString trail = s(", Varnoke Sync QRZ QSOs");
    QString log = errorLog();
    // Two records were unmatched, yet each line must appear once: the file is made for the first
    // record and stays open for the second.
    for (const QString& line : {s("ADIF.ImportQRZQSOsOrQSLs: QRZADIFFileOpen is false") + trail,
                                s("ADIF.ImportQRZQSOsOrQSLs: creating ") + folder + trail,
                                s("ADIF.ImportQRZQSOsOrQSLs: opening ") + file + trail,
                                s("ADIF.ImportQRZQSOsOrQSLs: opened ") + file + trail})
        EXPECT_EQ(log.count(line), 1) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(s("Unable create")));

    // The folder's name taken by a file: said, and the program's folder used.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        // An ordinary file now holds the folder's name, so creating the folder must fail. The
        // inner block closes the file but leaves it in place for the run.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    {
        ADIF::QRZSyncRun run(0);
        dao::Recordset rs = display();
        EXPECT_EQ(run.ApplyRecord(rs, record("K9ZZ", "1234", "555")), QString());
        rs.close();
        run.CloseUnmatchedFile();
        // The clock hasn't moved, so the file's name is the same as before and only its folder
        // differs.
        EXPECT_EQ(run.UnmatchedFile(), platform::sys::programFolder() + s("/QRZADIF_2024-05-02_08-30-15.adi"));
    }
    log = errorLog();
    EXPECT_TRUE(log.contains(s("ADIF.ImportQRZQSOsOrQSLs: Unable create ") + folder + s(", Varnoke Sync QRZ QSLs")))
        << log.toStdString();
    EXPECT_TRUE(message().startsWith(s("Unable to create folder ") + folder)) << message().toStdString();

    // The log-ID pass: each ID named, the QSO found and the confirmation set.
    addQSO(qso({{Item::QSO_Begin, "2024-03-01 12:00:00"}, {Item::APP_Varnoke_QRZcom_LogID, "101"}}));
    ADIF::QRZSyncRun qsls(0);
    dao::Recordset rs = display();
    QString error;
    EXPECT_TRUE(qsls.ApplyLogIDs(rs, {s("101"), s("200")}, {}, error));
    rs.close();
    log = errorLog();
    // The error log has grown since the start of the test, so a count of 1 also shows that the
    // earlier runs wrote none of these lines. The confirmation line comes once because 200 has no
    // QSO to confirm. The begin is read back through item(), so the expected text has the format
    // of the stored value.
    for (const QString& line : {s("ADIF.ImportQRZQSOsOrQSLs LogIDString = 101"),
                                s("ADIF.ImportQRZQSOsOrQSLs LogIDString = 200"),
                                s("ADIF.ImportQRZQSOsOrQSLs: LogID = 101, Call = W1AW, QSOBegin = ") +
                                    item("2024-03-01 12:00:00", Item::QSO_Begin) + s(", Band = 20M, Mode = CW"),
                                s("ADIF.ImportQRZQSOsOrQSLs QRZRcvdField set to Y")})
        EXPECT_EQ(log.count(line), 1) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(s("LogID = 200"))) << "an ID without its QSO is only named";
}

} // namespace
} // namespace qrztest
