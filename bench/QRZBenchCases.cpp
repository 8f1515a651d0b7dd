// The QRZ logbook's cases of bench_clublog_qrz, against a stand-in logbook on
// 127.0.0.1:
//  - a full QSL synchronisation of 100,000 log IDs: 90 % of them carried by
//    logged QSOs, the other 10 % fetched as records in batches of 100 and
//    matched by call, band, mode and time; every QSO confirmed;
//  - one real-time upload of a logged QSO (its record, the request and the
//    marks), the median of 50;
//  - the batch upload of 5,000 QSOs (selection, one request per QSO, marks)
//    against the stand-in answering at once.
// The synchronisation runs as Sync All runs it (its results into one file,
// nothing opened on the desktop). Each figure also goes into the bench's
// goals table (BenchGoals.h) where the bench has one, and the sync's cost
// per log ID at the largest size is checked against the smallest's.
#include "LogCopy.h"
#include "QRZBenchCases.h"

#include "Checks.h"
#include "CpuTime.h"
#include "Memory.h"
#include "support/FakeHttpService.h"
#include "BenchGoals.h"

#include "adif/export/ExportWriters.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ClubLogQRZSync.h"
#include "online/ClubLogQRZUploads.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineModules.h"
#include "online/SyncRun.h"
#include "online/qrz/QRZLogbook.h"
#include "platform/dao/Database.h"
#include "reference/ReferenceFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kLogIDs = 100000;
constexpr int kFetched = kLogIDs / 10;
constexpr int kUploads = 50;
constexpr int kBatch = 5000;
const QString kLogbook = QStringLiteral("K1ZZ");

using benchcheck::check;

// The goals at 100,000 and 1,000,000 QSOs: the full sync, one upload.
bool millionQSOLog(int rows) { return rows >= 1000000; }
void recordGoal(const char* operation, int rows, double seconds, double goal) {
    benchgoals::record(QLatin1String(operation), rows, seconds, goal);
}

// A case's wall and CPU time, up to the print or, once stopped, up to the
// stop (so that the checks' own reading of the log stays out of it).
class QRZTiming {
public:
    QRZTiming() : cpu_(benchcpu::seconds()) { wall_.start(); }
    double wall() const { return stopped_ ? stoppedWall_ : static_cast<double>(wall_.nsecsElapsed()) / 1e9; }
    double cpu() const { return stopped_ ? stoppedCpu_ : benchcpu::seconds() - cpu_; }
    void stop() {
        stoppedWall_ = wall();
        stoppedCpu_ = cpu();
        stopped_ = true;
    }
    void print(int rows, const char* what, const QString& outcome) const {
        std::printf("%8d  %-52s  wall %7.2f s  cpu %7.2f s  peak %6.0f MB  %s\n", rows, what, wall(), cpu(),
                    benchmem::peakMB(), qPrintable(outcome));
        std::fflush(stdout);
    }

private:
    QElapsedTimer wall_;
    double cpu_;
    bool stopped_ = false;
    double stoppedWall_ = 0, stoppedCpu_ = 0;
};

// The stand-in logbook: the log-ID reply, and the records of the IDs an ADIF
// request names, escaped as the logbook escapes them.
class StandInLogbook {
public:
    StandInLogbook()
        : http_([this](const FakeHttpService::Request& r) { return answer(r); }) {}
    QString baseURL() const { return http_.baseURL(); }
    void set(QByteArray logIds, QHash<QByteArray, QByteArray> records) {
        QMutexLocker lock(&mutex_);
        logIds_ = std::move(logIds);
        records_ = std::move(records);
    }
    int requests() const { return http_.requestCount(); }

private:
    FakeHttpService::Reply answer(const FakeHttpService::Request& r) {
        QMutexLocker lock(&mutex_);
        FakeHttpService::Reply reply;
        reply.contentType = "text/plain";
        if (r.method == "POST") {
            reply.body = "RESULT=OK&LOGID=" + QByteArray::number(++inserted_) + "&COUNT=1";
            return reply;
        }
        const QByteArray option = QByteArray::fromPercentEncoding(r.target.mid(r.target.indexOf("OPTION=") + 7));
        if (!option.contains("TYPE:ADIF")) {
            reply.body = logIds_;
            return reply;
        }
        QByteArray adif;
        int count = 0;
        for (const QByteArray& id : option.mid(option.indexOf("LOGIDS:") + 7).split('+'))
            if (const auto it = records_.constFind(id); it != records_.constEnd()) {
                adif += *it;
                ++count;
            }
        adif.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
        reply.body = "RESULT=OK&COUNT=" + QByteArray::number(count) + "&ADIF=" + adif;
        return reply;
    }

    QMutex mutex_;
    QByteArray logIds_;
    QHash<QByteArray, QByteArray> records_;
    int inserted_ = 5000000;
    FakeHttpService http_;
};

QByteArray field(const char* name, const QString& value) {
    const QByteArray v = value.toUtf8();
    return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
}

// The copy of the cached log a case works on, open as the program has it.
class QRZWorkLog {
public:
    QRZWorkLog(const QString& cached, const QString& work) {
        benchlog::freshCopy(cached, work);
        db = dao::Engine::instance().openDatabase(work);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
        CorvelModule::SetLogOpen(true);
        CorvelModule::CreateUpdateLogSetting(QStringLiteral("QRZLogKeys"), QStringLiteral("<K1ZZ|BENCH-KEY-0001>"));
        for (const char* stamp : {"QRZGetQSLDate", "QRZGetQSODate", "QRZUploadDate"})
            CorvelModule::InitializeQRZLogSetting(QLatin1String(stamp), QStringLiteral("1900-01-01"));
    }
    ~QRZWorkLog() {
        logSession().display().bindDisplay(dao::Recordset());
        CorvelModule::SettingsRecordset() = dao::Recordset();
        CorvelModule::SetLogOpen(false);
        CorvelModule::SetLogDatabase(dao::Database());
        if (db.isOpen())
            db.close();
    }
    int count(const QString& criteria) { return benchcheck::countQSOs(db, criteria); }
    dao::Database db;
};

// A case run as Sync All runs it: its results into one file of the cache,
// nothing opened on the desktop.
struct SyncAllRun {
    explicit SyncAllRun(const QString& cache) {
        const QString results = QDir(cache).filePath(QStringLiteral("qrz-SyncAll.txt"));
        QFile::remove(results);
        SyncAll::SetInProgress(true);
        ADIF::OpenSyncResultsFile(results, true);
    }
    ~SyncAllRun() {
        ADIF::CloseSyncResultsFile();
        SyncAll::ResetSyncRunState();
    }
};

// The sync's wall time; its figure is recorded in the goals table.
double syncCase(const QString& cached, const QString& cache, StandInLogbook& logbook) {
    QRZWorkLog log(cached, QDir(cache).filePath(QStringLiteral("qrz-work.mdb")));
    // The first 90 % of the IDs on logged QSOs; the records of the rest
    // describe the next QSOs, which carry none.
    const QString idField = CorvelModule::QSOFieldName(Item::APP_Varnoke_QRZcom_LogID);
    QByteArray ids = "RESULT=OK&COUNT=" + QByteArray::number(kLogIDs) + "&LOGIDS=";
    QHash<QByteArray, QByteArray> records;
    {
        dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        log.db.beginTrans();
        int i = 0;
        for (rs.moveFirst(); !rs.eof() && i < kLogIDs; rs.moveNext(), ++i) {
            const QByteArray id = QByteArray::number(1000000 + i);
            ids += (i ? "," : "") + id;
            if (i < kLogIDs - kFetched) {
                rs.edit();
                rs.setValue(idField, dao::Value(QString::fromLatin1(id)));
                rs.update();
                continue;
            }
            const QSORecord q = QSORecord::fromRow(rs);
            records.insert(id, field("call", q[Item::Call]) + field("band", q[Item::Band]) + field("mode", q[Item::Mode]) +
                                   field("qso_date", ADIF::ADIFDateText(q[Item::QSO_Begin])) +
                                   field("time_on", ADIF::ADIFTimeText(q[Item::QSO_Begin]).left(4)) +
                                   field("app_qrzlog_logid", QString::fromLatin1(id)) + "<eor>");
        }
        log.db.commitTrans();
        rs.close();
    }
    logbook.set(ids, records);
    logSession().display().bindDisplay(
        log.db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin")));
    const SyncAllRun syncAll(cache);
    const int before = logbook.requests();

    QRZTiming t;
    ADIF::CheckQRZQSOsOrQSLs(true, 0);
    // The sync's time ends with it: the count of the confirmed QSOs below
    // reads the whole log (a field no index serves), a cost of the check
    // that grows with the log while the sync's work does not.
    t.stop();
    const double seconds = t.wall();
    const int asked = logbook.requests() - before;
    const int confirmed = log.count(QStringLiteral("APP_Varnoke_QRZcom_QSL_Rcvd = 'Y'"));
    const int rows = log.count(QString());
    t.print(rows, "QRZ full sync of 100,000 log IDs, 10% fetched",
            QStringLiteral("%1 requests, %2 QSOs confirmed").arg(asked).arg(confirmed));
    recordGoal("Full QRZ sync of 100,000 log IDs, 10% fetched in batches of 100", rows, seconds, millionQSOLog(rows) ? 30 : 25);

    check(asked == 1 + kFetched / 100 && confirmed >= kLogIDs - kFetched + kFetched * 9 / 10,
          QStringLiteral("QRZ sync: %1 requests, %2 QSOs confirmed").arg(asked).arg(confirmed));
    check(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")) != QLatin1String("1900-01-01"),
          QStringLiteral("QRZ sync: the stamp did not move"));
    return seconds;
}

void uploadCase(const QString& cached, const QString& cache) {
    QRZWorkLog log(cached, QDir(cache).filePath(QStringLiteral("qrz-work.mdb")));
    dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("STATION_CALLSIGN = 'K1ZZ'"));
    std::vector<double> ms;
    int taken = 0;
    const QRZTiming all;
    for (int i = 0; i < kUploads && !rs.eof(); ++i, rs.moveNext()) {
        QElapsedTimer one;
        one.start();
        if (!QRZModule::UploadLoggedQSO(QSORecord::fromRow(rs), kLogbook).isEmpty()) {
            rs.edit();
            rs.setValue(CorvelModule::QSOFieldName(Item::QRZcom_QSO_Upload_Status), dao::Value(QStringLiteral("Y")));
            rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QRZcom_LogID),
                        dao::Value(QRZModule::GetLastQRZLogID()));
            rs.update();
            ++taken;
        }
        ms.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
    }
    rs.close();
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    const int rows = log.count(QString());
    all.print(rows, "one QRZ real-time upload (record and marks)",
              QStringLiteral("median %1 ms of %2").arg(median, 0, 'f', 2).arg(ms.size()));
    recordGoal("One QRZ real-time upload (record and marks)", rows, median / 1000, 0.005);
    check(taken == kUploads, QStringLiteral("QRZ real-time upload: %1 of %2 taken").arg(taken).arg(kUploads));
}

void batchCase(const QString& cached, const QString& cache, StandInLogbook& logbook) {
    QRZWorkLog log(cached, QDir(cache).filePath(QStringLiteral("qrz-work.mdb")));
    // The logbook's first 5,000 QSOs are to be sent; the rest are never to be.
    {
        dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("STATION_CALLSIGN = 'K1ZZ'"));
        log.db.beginTrans();
        int i = 0;
        for (; !rs.eof(); rs.moveNext(), ++i) {
            if (i < kBatch)
                continue;
            rs.edit();
            rs.setValue(CorvelModule::QSOFieldName(Item::QRZcom_QSO_Upload_Status), dao::Value(QStringLiteral("N")));
            rs.update();
        }
        log.db.commitTrans();
    }
    CorvelModule::LogRecordset() = log.db.openRecordset(QStringLiteral("QSOs"));
    const SyncAllRun syncAll(cache);
    const int before = logbook.requests();

    const QRZTiming t;
    const QRZModule::BatchCounts counts = QRZModule::UploadQSOs(0, kLogbook, QStringLiteral("BENCH-KEY-0001"));
    const double seconds = t.wall();
    const int asked = logbook.requests() - before;
    const int marked = log.count(QStringLiteral("QRZcom_QSO_Upload_Status = 'Y'"));
    const int rows = log.count(QString());
    t.print(rows, "QRZ batch upload of 5,000 QSOs (zero latency)",
            QStringLiteral("%1 requests, %2 QSOs marked: %3").arg(asked).arg(marked).arg(counts.outcome));
    recordGoal("QRZ batch upload of 5,000 QSOs against a zero-latency logbook", rows, seconds, 10);

    CorvelModule::LogRecordset() = dao::Recordset();
    check(asked == kBatch && marked == kBatch && counts.inserted == kBatch,
          QStringLiteral("QRZ batch upload: %1 requests, %2 QSOs marked (%3)").arg(asked).arg(marked).arg(counts.outcome));
}

} // namespace

void RunQRZBenchCases(const QString& cached, const QString& cache, int rows) {
    static StandInLogbook logbook;
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("QRZLogbookBaseURL"),
                        logbook.baseURL());
    Options::SetQRZLogbookStationCallsignCombo(kLogbook);
    QDir().mkpath(CorvelModule::DatabasesFolder());
    // The last sync's time of each size: the same 100,000 log IDs, so the
    // ratio of the times is the ratio of the costs per log ID.
    static std::map<int, double> syncSeconds;
    if (rows >= kLogIDs) {
        syncSeconds[rows] = syncCase(cached, cache, logbook);
        const auto smallest = syncSeconds.begin();
        if (syncSeconds.size() > 1 && rows == syncSeconds.rbegin()->first) {
            const double ratio = syncSeconds[rows] / smallest->second;
            std::printf("%8d  %-52s  %.2f of that at %d\n", rows, "QRZ sync's cost per log ID", ratio, smallest->first);
            check(ratio <= 1.5, QStringLiteral("QRZ sync: the cost per log ID at %1 is %2 times that at %3")
                                    .arg(rows)
                                    .arg(ratio, 0, 'f', 2)
                                    .arg(smallest->first));
        }
    }
    uploadCase(cached, cache);
    batchCase(cached, cache, logbook);
    QFile::remove(QDir(cache).filePath(QStringLiteral("qrz-work.mdb")));
}
