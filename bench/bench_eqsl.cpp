// bench_eqsl: the eQSL client and the LoTW queue upload on generated logs
// (the benches' log generator):
//  - the import of an eQSL inbox file of 20,000 records of logged QSOs (a
//    twentieth of them three hours off, so reported unmatched), once with
//    the whole log displayed and once with the display filtered to 20 m
//    (where the cards of other bands find nothing);
//  - the counting pass of Download Images over the displayed log, a tenth
//    of whose QSOs are confirmed by eQSL, with 50,000 images already kept in
//    the image folder (the operator then declines the download);
//  - the LoTW upload of a QSL queue of 10,000 entries: the upload file
//    written, TQSL (a stand-in that signs nothing and reports success) run,
//    and Update Log marking the 10,000 QSOs.
// Each case works on a fresh copy of the generated log and prints its wall
// time and the process's CPU time (user + system) beside it, and checks what
// it did: the QSOs confirmed and the stamp, the question of the download
// (asked only when there are images to download, with their count), the
// QSOs marked uploaded and the entries left. A case whose work was not done
// prints FAILED, and the bench ends non-zero.
//
// Usage: bench_eqsl [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "LogCopy.h"
#include "CaseTiming.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "support/ProcessFolders.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/OnlineLinks.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/sys/Paths.h"
#include "platform/ui/ScriptedDialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueue.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kInboxRecords = 20000;
constexpr int kKeptImages = 50000;
constexpr int kQueueEntries = 10000;

using benchcheck::check;

using Timing = CaseTiming;

// A log of n generated QSOs, every tenth confirmed by eQSL, dates as every
// save leaves them.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            if (i % 10 == 0)
                rs.setValue(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD"), dao::Value(QStringLiteral("Y")));
        });
    });
}

struct LoggedQSO {
    QString call, band, mode;
    double begin = 0;
};

// count QSOs spread evenly over the log (those matching the filter).
std::vector<LoggedQSO> sample(dao::Database& db, int count, const QString& filter = QString()) {
    std::vector<LoggedQSO> picked;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), filter, QStringLiteral("QSO_Begin"));
    rs.moveLast();
    const int rows = rs.recordCount();
    const int step = std::max(1, rows / count);
    int r = 0;
    // From the middle of each step: the log's every tenth QSO is confirmed
    // already, and steps of a multiple of ten would pick only those.
    for (rs.moveFirst(); !rs.eof() && static_cast<int>(picked.size()) < count; rs.moveNext(), ++r) {
        if (r % step != step / 2)
            continue;
        picked.push_back({rs.value(QStringLiteral("Call")).toString(), rs.value(QStringLiteral("Band")).toString(),
                          rs.value(QStringLiteral("Mode")).toString(), rs.value(QStringLiteral("QSO_Begin")).toDouble()});
    }
    rs.close();
    return picked;
}

QByteArray adifField(const char* name, const QString& value) {
    const QByteArray v = value.toLatin1();
    return "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
}

// The inbox file as the service builds it: one record per sampled QSO,
// every twentieth three hours off.
void writeInbox(const QString& path, const std::vector<LoggedQSO>& qsos) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("eQSL.cc generated ADIF\r\nReceived eQSLs for K1ZZ\r\n<PROGRAMID:21>eQSL.cc DownloadInBox\r\n"
            "<ADIF_VER:4>1.00\r\n<EOH>\r\n");
    int i = 0;
    for (const LoggedQSO& q : qsos) {
        const double when = q.begin + (i % 20 == 19 ? 3.0 / 24 : 0);
        const QString iso = platform::ole::isoDateTime(when); // yyyy-mm-dd hh:nn:ss
        QByteArray record = adifField("CALL", q.call) +
                            adifField("QSO_DATE", iso.left(10).remove(QLatin1Char('-'))) +
                            adifField("TIME_ON", iso.mid(11, 5).remove(QLatin1Char(':'))) + adifField("BAND", q.band) +
                            adifField("MODE", q.mode) + adifField("RST_SENT", QStringLiteral("599"));
        if (i % 3 == 0)
            record += adifField("APP_EQSL_AG", QStringLiteral("Y"));
        f.write(record + "<EOR>\r\n");
        ++i;
    }
}

// The copy of the cached log a case works on, opened as the program has it.
class WorkLog {
public:
    WorkLog(const QString& cached, const QString& work, const QString& filter) {
        benchlog::freshCopy(cached, work);
        db = dao::Engine::instance().openDatabase(work);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
        for (const char* key : {"eQSLGetQSLDate", "eQSLUploadDate", "LotWUploadDate"})
            CorvelModule::CreateUpdateLogSetting(QLatin1String(key), QString());
        CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        // The Log Page Display's recordset, as its data control has it.
        shown = db.openRecordset(QStringLiteral("QSOs"), filter, QStringLiteral("QSO_Begin"));
        logSession().display().bindDisplay(shown);
        Link<LogDisplayFilterLink>::current().displayFilter = filter;
        CorvelModule::LogDisplayRecordset() = shown;
        rows = shown.recordCount();
    }
    ~WorkLog() {
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        logSession().display().bindDisplay(dao::Recordset());
        Link<LogDisplayLink>::current() = LogDisplayLink();
        Link<LogDisplayFilterLink>::current() = LogDisplayFilterLink();
        ADIF::importState().InputFile.reset();
        CorvelModule::LogRecordset() = dao::Recordset();
        CorvelModule::SettingsRecordset() = dao::Recordset();
        CorvelModule::SetLogDatabase(dao::Database());
        if (db.isOpen())
            db.close();
    }
    int count(const QString& criteria) { return benchcheck::countQSOs(db, criteria); }
    dao::Database db;
    dao::Recordset shown; // the Log Page Display's recordset, as its data control has it
    int rows = 0;
};

void inboxCase(const QString& cached, const QString& cache, const std::vector<LoggedQSO>& qsos, const QString& filter,
               const char* what) {
    const QString inbox = QDir(cache).filePath(QStringLiteral("eqsl-inbox.adi"));
    writeInbox(inbox, qsos);
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("eqsl-work.mdb")), filter);
    const int before = log.count(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD = 'Y'"));
    dao::Recordset& display = log.shown;
    const Timing t;
    ADIF::ImporteQSLQSOs(QStringLiteral("K1ZZ"), inbox, display, QStringLiteral("2030-01-01 00:00:00"), kInboxRecords);
    const int after = log.count(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD = 'Y'"));
    const bool moved = !CorvelModule::GetLogSetting(QStringLiteral("eQSLGetQSLDate")).isEmpty();
    t.print(log.rows, what,
            QStringLiteral("%1 QSOs newly confirmed, stamp %2").arg(after - before).arg(moved ? "moved" : "kept"));
    // Every card of a displayed QSO that is not three hours off confirms it;
    // the stamp moves only when the whole log was searched.
    int expected = 0;
    for (size_t i = 0; i < qsos.size(); ++i)
        if (i % 20 != 19 && (filter.isEmpty() || qsos[i].band == QLatin1String("20M")))
            ++expected;
    check(after - before == expected,
          QStringLiteral("%1: %2 QSOs newly confirmed, %3 expected").arg(what).arg(after - before).arg(expected));
    check(moved == filter.isEmpty(), QStringLiteral("%1: the stamp was %2").arg(what, moved ? "moved" : "kept"));
    QFile::remove(inbox);
}

void imageCase(const QString& cached, const QString& cache) {
    const QString folder = QDir(cache).filePath(QStringLiteral("eqsl-images"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Options::SeteQSLimagePathname(folder);
    WorkLog log(cached, QDir(cache).filePath(QStringLiteral("eqsl-work.mdb")), QString());
    const int confirmed = log.count(QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD = 'Y'"));
    // Kept images of the first confirmed QSOs, named as the download names them.
    {
        dao::Recordset rs = log.db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD = 'Y'"));
        int kept = 0;
        for (rs.moveFirst(); !rs.eof() && kept < kKeptImages; rs.moveNext(), ++kept) {
            const platform::ole::DateParts p = platform::ole::toParts(rs.value(QStringLiteral("QSO_Begin")).toDouble());
            const QString name = QStringLiteral("%1_%2_%3_%4_%5_%6_%7_%8_%9.jpg")
                                     .arg(Common::Safefilename(rs.value(QStringLiteral("Call")).toString()),
                                          rs.value(QStringLiteral("Band")).toString(),
                                          rs.value(QStringLiteral("Mode")).toString())
                                     .arg(p.year)
                                     .arg(p.month, 2, 10, QLatin1Char('0'))
                                     .arg(p.day, 2, 10, QLatin1Char('0'))
                                     .arg(p.hour, 2, 10, QLatin1Char('0'))
                                     .arg(p.minute, 2, 10, QLatin1Char('0'))
                                     .arg(p.second, 2, 10, QLatin1Char('0'));
            QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
        }
        rs.close();
    }
    // "n eQSL images will be downloaded ...; proceed?", asked only when there are any.
    platform::Dialogs& before = platform::Dialogs::current();
    platform::ScriptedDialogs dialogs([](const QString& m) { check(false, QStringLiteral("unexpected box: ") + m); });
    dialogs.answerMsgBox(platform::vbNo);
    platform::Dialogs::install(&dialogs);
    const Timing t;
    eQSL::DownLoadLogPageeQSLImages(false);
    const QString said = dialogs.calls().empty() ? QStringLiteral("no question asked")
                                                 : dialogs.calls().back().text.section(QLatin1Char(';'), 0, 0);
    t.print(log.rows, "Download Images: counting pass, 50,000 kept", said);
    platform::Dialogs::install(&before);
    const int missing = confirmed - std::min(confirmed, kKeptImages);
    if (missing > 0)
        check(dialogs.calls().size() == 1 && said.startsWith(QString::number(missing) + QLatin1Char(' ')),
              QStringLiteral("Download Images: %1 images missing, asked \"%2\"").arg(missing).arg(said));
    else
        check(dialogs.calls().empty(), QStringLiteral("Download Images: no image missing, asked \"%1\"").arg(said));
    QDir(folder).removeRecursively();
}

void queueCase(const QString& cached, const QString& cache) {
    const QString work = QDir(cache).filePath(QStringLiteral("eqsl-work.mdb"));
    WorkLog log(cached, work, QString());
    const std::vector<LoggedQSO> qsos = sample(log.db, kQueueEntries);
    DXQSLModule::ConfigureQSLTable(work, true);
    DXQSLModule::OpenQSLRecordset(work, true);
    if (!DXQSLModule::GetQSLQueueOpen()) {
        check(false, QStringLiteral("the QSL queue could not be opened"));
        return;
    }
    {
        dao::Recordset queue = DXQSLModule::GetQSLBaseRecordset();
        log.db.beginTrans();
        for (const LoggedQSO& q : qsos) {
            queue.addNew();
            queue.setValue(QStringLiteral("CALL"), dao::Value(q.call));
            queue.setValue(QStringLiteral("QSO_BEGIN"), dao::Value::date(q.begin));
            queue.setValue(QStringLiteral("MODE"), dao::Value(q.mode));
            queue.setValue(QStringLiteral("BAND"), dao::Value(q.band));
            queue.setValue(QStringLiteral("RST_SENT"), dao::Value(QStringLiteral("599")));
            queue.setValue(QStringLiteral("STATION_CALLSIGN"), dao::Value(QStringLiteral("K1ZZ")));
            queue.setValue(QStringLiteral("ENABLED"), dao::Value(QStringLiteral("Y")));
            queue.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(platform::ole::kNoDate));
            queue.update();
        }
        log.db.commitTrans();
    }
    DXQSLModule::SortQSL(QStringLiteral("CALL, QSO_BEGIN"));
    const int before = log.count(QStringLiteral("APP_Varnoke_LotW_QSL_SENT = 'U'"));
    const Timing t;
    DXQSLModule::SendLotWCards(QString(), QString());
    QElapsedTimer limit;
    limit.start();
    while (DXQSLModule::GetTQSLOperation() != DXQSLModule::TQSLOperationCode::Idle && limit.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const int after = log.count(QStringLiteral("APP_Varnoke_LotW_QSL_SENT = 'U'"));
    const int left = DXQSLModule::QSLQueueCount();
    t.print(log.rows, "LoTW upload of a queue of 10,000 and Update Log",
            QStringLiteral("file %1 KB, %2 QSOs marked uploaded, %3 entries left")
                .arg(QFileInfo(DXQSLModule::LotWADIFUploadFilename()).size() / 1024)
                .arg(after - before)
                .arg(left));
    check(after - before == static_cast<int>(qsos.size()) && left == 0,
          QStringLiteral("LoTW upload: %1 of %2 QSOs marked uploaded, %3 entries left")
              .arg(after - before)
              .arg(qsos.size())
              .arg(left));
    DXQSLModule::ResetQSLQueueState();
}

// The stand-in of TQSL: it says it signed and uploaded everything.
QString writeTqsl(const QString& cache) {
    const QString path = QDir(cache).filePath(QStringLiteral("tqsl"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("#!/bin/sh\necho 'Final Status: Success (0)' >&2\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    lpdgen::initializeLogDefinitions();
    platform::ScriptedDialogs dialogs([](const QString& m) { check(false, QStringLiteral("unexpected box: ") + m); });
    platform::Dialogs::install(&dialogs);
    UrlCatcher desktop; // the results files the runs end with are not opened
    InstallOnlineLinks();
    InstallQSLLinks();
    Options::SeteQSLName(QStringLiteral("K1ZZ"));
    Options::SeteQSLPassword(QStringLiteral("secret"));
    Options::SeteQSLMatchMins(QStringLiteral("15"));
    Options::SetLotWName(QStringLiteral("K1ZZ"));
    Options::SetLotWPassword(QStringLiteral("secret"));
    Options::SetTQSLFolder(writeTqsl(given.cache));
    Options::SetTQSLStationLocation(QStringLiteral("Home"));
    Options::SetStationLocationCallsign(QStringLiteral("K1ZZ"));
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("TQSLVersion"),
                        QStringLiteral("2.6"));
    DXQSLModule::InitializeLotWUploads();
    DXQSLModule::SetCurrentQSLMode(QSLTabLink::kQSLModeLotW);

    for (int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("eqsl-log-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            makeLog(cached, n);
        }
        std::vector<LoggedQSO> inbox;
        {
            dao::Database db = dao::Engine::instance().openDatabase(cached);
            inbox = sample(db, kInboxRecords);
            db.close();
        }
        for (int run = 0; run < given.runs; ++run) {
            inboxCase(cached, given.cache, inbox, QString(), "inbox import of 20,000, whole log shown");
            inboxCase(cached, given.cache, inbox, QStringLiteral("Band = '20M'"),
                      "inbox import of 20,000, display filtered to 20 m");
            imageCase(cached, given.cache);
            queueCase(cached, given.cache);
        }
        QFile::remove(QDir(given.cache).filePath(QStringLiteral("eqsl-work.mdb")));
    }
    platform::Dialogs::install(nullptr);
    // The windows go before the application object.
    platform::forms::destroyDefaultInstances();
    benchgoals::print();
    return benchcheck::exitCode();
}
