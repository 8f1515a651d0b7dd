// bench_clublog_qrz: the Club Log and QRZ logbook services against their
// test stand-ins, on generated logs (the benches' log generator):
//  - Club Log's batch upload of 50,000 QSOs: the selection, ten upload
//    files posted to the stand-in, and the marks of every QSO;
//  - one real-time upload of a logged QSO (its record and the request),
//    the median of 50;
//  - the import of 50,000 Club Log matches of logged QSOs spread over the
//    log (a twentieth of them 20 minutes off, so reported unmatched);
//  - an OQRS run of 2,000 requests of logged QSOs spread over the log,
//    downloaded from the stand-in, matched and marked;
//  - the QRZ logbook's cases (QRZBenchCases.h), when they are built.
// The goals table (BenchGoals.h) follows the figures.
// Each case works on a fresh copy of the generated log and prints its wall
// time, the process's CPU time and the peak memory, and checks what it did;
// a case whose work was not done prints FAILED, and the bench ends non-zero.
//
// Usage: bench_clublog_qrz [sizes, e.g. 100000,1000000] [cache folder] [runs] [clublog|qrz]
// (the last runs one service's cases only).
#include "LogCopy.h"
#include "BenchGoals.h"
#include "CaseTiming.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QRZBenchCases.h"
#include "support/FakeClubLog.h"
#include "support/ProcessFolders.h"

#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "online/ClubLogQRZUploads.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineLinks.h"
#include "online/OnlineModules.h"
#include "online/clublog/ClubLogClient.h"
#include "online/clublog/ClubLogConfirmations.h"
#include "online/clublog/ClubLogOQRS.h"
#include "online/clublog/ClubLogUpload.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// makeLog gives this many QSOs the Club Log callsign and batchCase expects exactly as many marks,
// so a log of fewer than 50,000 QSOs fails that check. The printed labels and goal names spell the
// figure out and have to change with it.
constexpr int kBatchQSOs = 50000;
constexpr int kRealtimeRuns = 50;
// matchesCase requires this many records to be processed, so the log needs at least as many QSOs.
constexpr int kMatches = 50000;
constexpr int kOQRSRequests = 2000;
// realtimeCase writes the same callsign out in its selection criteria, so the two must change
// together.
const QString kStation = QStringLiteral("K1ZZ");

using benchcheck::check;

// Chooses the goal by log size: 100,000 QSOs take the tighter limit (12 s for the batch upload, 8
// s for the import) and 1,000,000 the wider one (15 s and 10 s).
bool large(int rows) { return rows > 500000; }

// Each case's figures with the peak memory.
class Timing : public CaseTiming {
public:
    void print(int rows, const char* what, const QString& outcome) const { CaseTiming::print(rows, what, outcome, true); }
};

// A log of n generated QSOs, the first 50,000 of the Club Log callsign.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            // The other callsign on the rest of the log makes the upload's selection do real work:
            // on 1,000,000 QSOs it has to pick 50,000 and leave 950,000.
            rs.setValue(QStringLiteral("STATION_CALLSIGN"), dao::Value(i < kBatchQSOs ? kStation : QStringLiteral("K9XX")));
            // Cleared because batchCase counts the QSOs marked Y after its upload; marks already
            // in the log would be counted as its work.
            rs.setValue(QStringLiteral("APP_Varnoke_ClubLog"), dao::Value());
        });
    });
}

// The copy of the cached log a case works on, opened as the program has it.
class WorkLog {
public:
    // Copies the cached log over the work file, then points the program's shared log state
    // (database, settings and QSO recordsets) at the copy. The cases use the same work file name
    // and the same shared state, so one WorkLog must be gone before the next is made.
    WorkLog(const QString& cached, const QString& work) {
        benchlog::freshCopy(cached, work);
        db = dao::Engine::instance().openDatabase(work);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
        // Written after the settings recordset is in place and before any timing starts, so each
        // case begins from the same upload date whatever the cached log holds.
        CorvelModule::CreateUpdateLogSetting(QStringLiteral("ClubLogUploadDate"), QString());
        CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        CorvelModule::LogRecordset().setSort(QStringLiteral("QSO_Begin"));
        rows = CorvelModule::LogRecordset().recordCount();
    }
    // Undoes the constructor in reverse: the display links and the shared recordsets are let go
    // first, then the shared database, and the file is closed last. A case declares its WorkLog
    // first, so its own recordsets are destroyed before this runs.
    ~WorkLog() {
        Link<LogDisplayLink>::current() = LogDisplayLink();
        Link<LogDisplayFilterLink>::current() = LogDisplayFilterLink();
        CorvelModule::LogRecordset() = dao::Recordset();
        CorvelModule::SettingsRecordset() = dao::Recordset();
        CorvelModule::SetLogDatabase(dao::Database());
        if (db.isOpen())
            db.close();
    }
    int count(const QString& criteria) { return benchcheck::countQSOs(db, criteria); }
    dao::Database db;
    int rows = 0;
};

void batchCase(const QString& cached, const QString& cache, FakeClubLog& service) {
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("clublog-work.mdb")));
    const int files = service.attempts(QStringLiteral("/putlogs.php"));
    // Started after the log has been copied and opened, which keeps that work out of the figures.
    const Timing t;
    QString message;
    const int result = ClubLogModule::UploadFile(0, message);
    const int marked = log.count(QStringLiteral("APP_Varnoke_ClubLog = 'Y'"));
    const int sent = service.attempts(QStringLiteral("/putlogs.php")) - files;
    t.print(log.rows, "Club Log batch upload of 50,000 (10 files, marks)",
            QStringLiteral("%1 files, %2 QSOs marked: %3").arg(sent).arg(marked).arg(message));
    benchgoals::record(QStringLiteral("Batch upload of 50,000 QSOs (selection, 10 files, marks)"), log.rows, t.wall(),
                       large(log.rows) ? 15 : 12);
    check(result == 1 && sent == 10 && marked == kBatchQSOs,
          QStringLiteral("Club Log batch upload: result %1, %2 files, %3 QSOs marked (%4)")
              .arg(result)
              .arg(sent)
              .arg(marked)
              .arg(message));
}

void realtimeCase(const QString& cached, const QString& cache) {
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("clublog-work.mdb")));
    // Only QSOs of the station being uploaded for; the loop below takes the first 50 of them.
    dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("STATION_CALLSIGN = 'K1ZZ'"));
    std::vector<double> ms;
    int taken = 0;
    // Covers the whole loop for the printed line, while the goal is judged on the median of the
    // single uploads timed inside it.
    const Timing all;
    // Ends early if the station has fewer than 50 QSOs; the check after the loop then fails, since
    // it wants all 50 taken.
    for (int i = 0; i < kRealtimeRuns && !rs.eof(); ++i, rs.moveNext()) {
        QElapsedTimer one;
        one.start();
        // Building the record from the row is inside the timed part, as it belongs to the cost of
        // a real-time upload; moving to the next row is not.
        if (ClubLogModule::UploadLoggedQSO(QSORecord::fromRow(rs), kStation))
            ++taken;
        ms.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
    }
    rs.close();
    std::sort(ms.begin(), ms.end());
    // With 50 times this is the element at index 25, the upper of the two middle ones. With no
    // times it is 0 rather than a read past the end.
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    all.print(log.rows, "one real-time upload (record and request)",
              QStringLiteral("median %1 ms of %2").arg(median, 0, 'f', 2).arg(ms.size()));
    // The goals are in seconds and the median in milliseconds, hence the division; the limit of
    // 0.005 is 5 ms.
    benchgoals::record(QStringLiteral("One real-time upload (record and marks)"), log.rows, median / 1000, 0.005);
    check(taken == kRealtimeRuns, QStringLiteral("real-time upload: %1 of %2 taken").arg(taken).arg(kRealtimeRuns));
}

// The matches file of 50,000 QSOs spread evenly over the log, every
// twentieth 20 minutes off.
int writeMatches(dao::Database& db, const QString& path, QSet<QString>& entities) {
    // Returns how many of the written matches keep their QSO's true time, and adds the entity code
    // of each written match to entities, for which the caller then makes progress rows.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
    rs.moveLast();
    // Takes every step-th QSO: 1,000,000 / 50,000 gives rows 0, 20, 40 and so on, and 100,000
    // gives every second row. The lower bound of 1 keeps the remainder below from dividing by zero
    // on a log shorter than 50,000.
    const int step = std::max(1, rs.recordCount() / kMatches);
    QByteArray line = "[";
    int written = 0, matched = 0, r = 0;
    for (rs.moveFirst(); !rs.eof() && written < kMatches; rs.moveNext(), ++r) {
        if (r % step != 0)
            continue;
        // The 20th, 40th, 60th match and so on: 2,500 of the 50,000, which leaves 47,500 to be
        // matched.
        const bool off = written % 20 == 19;
        // The start is a number of days, so 20 minutes is 20 of a day's 1440.
        const double begin = rs.value(QStringLiteral("QSO_Begin")).toDouble() + (off ? 20.0 / 1440 : 0);
        QString band = rs.value(QStringLiteral("Band")).toString().toUpper();
        // Drops the unit and leaves the number: 70CM becomes 70 and 20M becomes 20. The
        // upper-casing before it lets one comparison serve either spelling.
        band.chop(band.endsWith(QLatin1String("CM")) ? 2 : 1);
        if (written > 0)
            line += ',';
        // One inner array per match, its fields in the fixed order callsign, entity code, start
        // time, band, mode.
        line += "[\"" + rs.value(QStringLiteral("Call")).toString().toLatin1() + "\",\"" +
                rs.value(QStringLiteral("DXCCID")).toString().toLatin1() + "\",\"" +
                platform::ole::isoDateTime(begin).toLatin1() + "\",\"" + band.toLatin1() + "\",\"" +
                rs.value(QStringLiteral("Mode")).toString().toLatin1() + "\"]";
        entities.insert(rs.value(QStringLiteral("DXCCID")).toString());
        ++written;
        if (!off)
            ++matched;
    }
    rs.close();
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The whole array stays on one line because matchesCase fetches it with a single readLine.
    f.write(line + "]\r\n");
    return matched;
}

void matchesCase(const QString& cached, const QString& cache) {
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("clublog-work.mdb")));
    const QString file = QDir(cache).filePath(QStringLiteral("clublog-matches.txt"));
    QSet<QString> entities;
    const int expected = writeMatches(log.db, file, entities);
    // The DXCC progress rows of the entities the matches name.
    {
        // The rows are written and this recordset closed, at the end of the block, before the one
        // the import uses is opened. The prefix is made up from the code, so it only has to be
        // present.
        dao::Recordset progress = log.db.openRecordset(QStringLiteral("Progress"));
        for (const QString& code : entities) {
            progress.addNew();
            progress.setValue(QStringLiteral("CountryCode"), dao::Value(code));
            progress.setValue(QStringLiteral("Prefix"), dao::Value(QStringLiteral("P") + code));
            progress.update();
        }
        progress.close();
    }
    CorvelModule::SetProgressRecordset(log.db.openRecordset(QStringLiteral("Progress")));
    const QString results = QDir(cache).filePath(QStringLiteral("clublog-matches-results.txt"));
    ADIF::OpenSyncResultsFile(results, false);
    // Reading and decoding the file count as part of the import; writing it and adding the
    // progress rows do not.
    const Timing t;
    QFile matches(file);
    matches.open(QIODevice::ReadOnly);
    const QString line = ClubLogModule::DecodeReply(matches.readLine()).trimmed();
    matches.close();
    ClubLogModule::MatchesProgress progress;
    // Answers that nobody has cancelled, so the import runs to its end.
    progress.aborted = [] { return false; };
    const ClubLogModule::MatchesRun run = ClubLogModule::ImportMatches(line, progress);
    ADIF::CloseSyncResultsFile();
    t.print(log.rows, "Club Log import of 50,000 matches",
            QStringLiteral("%1 processed, %2 updated, %3 errors").arg(run.records).arg(run.updated).arg(run.errors));
    benchgoals::record(QStringLiteral("Club Log import of 50,000 matches"), log.rows, t.wall(), large(log.rows) ? 10 : 8);
    // Every match must be processed, but 2% of the expected updates may be missing: with 47,500
    // expected, 47,500 / 50 = 950 are allowed for and 46,550 is enough.
    check(run.records == kMatches && run.updated >= expected - expected / 50,
          QStringLiteral("Club Log import: %1 processed, %2 updated, %3 expected").arg(run.records).arg(run.updated).arg(expected));
    // WorkLog's destructor does not let go of the progress recordset, so it is released here,
    // before the log is closed.
    CorvelModule::SetProgressRecordset(dao::Recordset());
    QFile::remove(file);
}

// 2,000 OQRS requests of QSOs spread evenly over the log, each at its
// QSO's start, served by the stand-in and run as CTRL's download of all.
void oqrsCase(const QString& cached, const QString& cache, FakeClubLog& service) {
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("clublog-work.mdb")));
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("OQRSGetQSLDate"), QString());
    QByteArray reply = "Club Log OQRS export\r\n<EOH>\r\n";
    {
        dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        // The same even spread as in writeMatches: every 50th QSO of 100,000, every 500th of
        // 1,000,000. A log of fewer than 2,000 QSOs cannot meet the check at the end.
        const int step = std::max(1, log.rows / kOQRSRequests);
        int r = 0, written = 0;
        // Appends one ADIF field, its length in bytes before the value: CALL with K1ZZ gives
        // <CALL:4>K1ZZ and a space.
        auto field = [&reply](const char* name, const QByteArray& value) {
            reply += QByteArray("<") + name + ':' + QByteArray::number(value.size()) + '>' + value + ' ';
        };
        for (rs.moveFirst(); !rs.eof() && written < kOQRSRequests; rs.moveNext(), ++r) {
            if (r % step != 0)
                continue;
            const QString begin = platform::ole::isoDateTime(rs.value(QStringLiteral("QSO_Begin")).toDouble());
            // The ISO text is cut into ADIF's date and time: 2020-05-01 12:34:56 gives 20200501
            // from the first ten characters and 123456 from the eleventh index on.
            field("QSO_DATE", begin.left(10).remove(u'-').toLatin1());
            field("TIME_ON", begin.mid(11).remove(u':').toLatin1());
            field("CALL", rs.value(QStringLiteral("Call")).toString().toLatin1());
            field("BAND", rs.value(QStringLiteral("Band")).toString().toLatin1());
            field("MODE", rs.value(QStringLiteral("Mode")).toString().toLatin1());
            field("EMAIL", "op@example.org");
            reply += "<EOR>\r\n";
            ++written;
        }
        rs.close();
    }
    // The reply is built and handed over before the clock starts, so making the requests is not
    // measured.
    service.answer(QStringLiteral("/getadif.php"), reply);
    // The display is bound to the log's recordset for the run and unbound again below, before the
    // WorkLog closes the database under it.
    logSession().display().bindDisplay(CorvelModule::LogRecordset());
    const Timing t;
    const ClubLogModule::OQRSRun run = ClubLogModule::ProcessOQRSRequests(2, [] { return false; });
    t.print(log.rows, "Club Log OQRS run of 2,000 requests",
            QStringLiteral("%1 received, %2 processed, %3 marked, %4 problems")
                .arg(run.received)
                .arg(run.processed)
                .arg(run.marked)
                .arg(run.problems));
    benchgoals::record(QStringLiteral("2,000 OQRS requests"), log.rows, t.wall(), 3);
    logSession().display().bindDisplay(dao::Recordset());
    // Received and processed must be exact and free of problems; for the marks it is enough that
    // there are some.
    check(run.received == kOQRSRequests && run.processed == kOQRSRequests && run.problems == 0 && run.marked > 0,
          QStringLiteral("OQRS: %1 received, %2 processed, %3 marked, %4 problems")
              .arg(run.received)
              .arg(run.processed)
              .arg(run.marked)
              .arg(run.problems));
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    benchgoals::ownGoals() = true;
    // The service is the fourth argument, so sizes, cache folder and runs must be given before it.
    // A word other than the two known ones runs neither service's cases.
    const QString only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const bool clubLog = only.isEmpty() || only == QLatin1String("clublog");
    const bool qrz = only.isEmpty() || only == QLatin1String("qrz");
    lpdgen::initializeLogDefinitions();
    // No case should bring up a message box, so one that appears is recorded as a failed check
    // with its text.
    platform::ScriptedDialogs dialogs([](const QString& m) { check(false, QStringLiteral("unexpected box: ") + m); });
    platform::Dialogs::install(&dialogs);
    InstallOnlineLinks();
    FakeClubLog service;
    service.answer(QStringLiteral("/putlogs.php"), "ClubLogUpload.ADI: accepted");
    service.answer(QStringLiteral("/realtime.php"), "OK");
    for (const auto& [key, value] : {std::pair{"ClubLogBaseURL", service.baseURL()},
                                     std::pair{"ClubLogAPIKey", FakeClubLog::kApplicationKey}})
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QLatin1String(key), value);
    Options::SetClubLogEmailAddress(QStringLiteral("k1zz@example.org"));
    Options::SetClubLogPassword(QStringLiteral("secret"));
    // The callsign makeLog put on the first 50,000 QSOs; the batch upload is checked against
    // exactly those.
    Options::SetClubLogCallsign(kStation);
    Options::SetOQRSSetQSLSentCheck(true);
    Options::SetOQRSSeteQSLQSLSentCheck(true);
    Options::SetOQRSSetLoTWQSLSentCheck(true);

    // The goals table's rows, in the order of the goals.
    for (const char* operation : {"Club Log import of 50,000 matches",
                                  "Batch upload of 50,000 QSOs (selection, 10 files, marks)", "2,000 OQRS requests",
                                  "Full QRZ sync of 100,000 log IDs, 10% fetched in batches of 100",
                                  "One real-time upload (record and marks)"})
        benchgoals::declare(QString::fromLatin1(operation));
    for (int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("clublog-log-%1.mdb").arg(n));
        // Only the file's existence is tested. After a change to makeLog or to the constants it
        // uses, the cached logs must be deleted by hand, or the cases go on with the old contents.
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            makeLog(cached, n);
        }
        for (int run = 0; run < given.runs; ++run) {
            if (clubLog) {
                // The order of the cases does not matter to their data, as each starts from its
                // own fresh copy.
                batchCase(cached, given.cache, service);
                realtimeCase(cached, given.cache);
                matchesCase(cached, given.cache);
                oqrsCase(cached, given.cache, service);
            }
#ifdef VARNOKE_QRZ_BENCH_CASES
            if (qrz)
                RunQRZBenchCases(cached, given.cache, n);
#else
            (void)qrz;
#endif
        }
        // Removes the work copy once the size is done; the cached log stays for the next start of
        // the bench.
        QFile::remove(QDir(given.cache).filePath(QStringLiteral("clublog-work.mdb")));
    }
    benchgoals::print();
    // The installed object is a local of main, so it is taken out before it goes out of scope.
    platform::Dialogs::install(nullptr);
    // Done here while the QApplication still exists, since Qt's widgets must not outlive it.
    platform::forms::destroyDefaultInstances();
    return benchcheck::exitCode();
}
