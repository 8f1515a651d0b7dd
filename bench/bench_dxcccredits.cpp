// The DXCC credit operations on logs of 100,000 and 1,000,000 QSOs: the
// download of 5,000 credits from a stand-in LoTW award account on 127.0.0.1,
// the matching of downloaded credits alone, AutoLink, the repair of 5,000
// links and the verification report, each run in the program (the main
// window started offscreen on a fresh copy of the log for every run).
//
// The logs are made once by the program's new-log routine with their award
// progress recomputed (ProgramBench.h) and kept in the cache folder. The
// 5,000 credits are drawn from QSOs spread over the whole log: three in five
// for cards, the rest for LoTW confirmations; one in twenty with another
// callsign and one in twenty a day later than the QSO (minor links), one in a
// hundred for no QSO of the log. The cases live in their own files
// (DXCCCreditBenchCases.h); this program makes the logs and the credits and
// runs the cases that are built in, then prints the goals table.
//
// Usage: bench_dxcccredits [sizes, e.g. 100000,1000000] [cache folder] [runs, default 3]
// BENCH_DXCCCREDITS_VERBOSE set writes the program's messages and error log
// lines to stderr; BENCH_DXCCCREDITS_CASES (e.g. "download,repair") runs only
// the cases named (download, match, linking, repair, verification).
#include "DXCCCreditBenchCases.h"

#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "Memory.h"
#include "ProgramBench.h"
#include "support/FakeLotwAccount.h"
#include "support/ProcessFolders.h"
#include "support/UrlCatcher.h"

#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTables.h"
#include "platform/core/OleDate.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace dxcccreditbench {

namespace {

struct Context {
    QString cache;
    QString databases;
    int runs = 3;
    bool verbose = false;
    QStringList cases; // empty: all
    // The largest peak growth of the cases at each size.
    std::map<int, double> peakGrowth;
};

Context& context() {
    static Context c;
    return c;
}

QString creditMode(const QString& logMode) {
    if (logMode == u"CW")
        return QStringLiteral("CW");
    if (logMode == u"SSB")
        return QStringLiteral("PHONE");
    return QStringLiteral("DATA");
}

// The callsign with its last letter changed.
QString otherCall(const QString& call) {
    QString other = call;
    const QChar last = other.back();
    other.back() = last == u'Z' ? QChar(u'A') : QChar(last.unicode() + 1);
    return other;
}

// What tells one QSO's credit from another's: the callsign, the entity,
// the day, the band and the credit's mode.
QString contentKey(const QString& call, const QString& entity, const QDateTime& when, const QString& band,
                   const QString& mode) {
    return call + u'|' + entity + u'|' + when.toString(QStringLiteral("yyyyMMdd")) + u'|' + band + u'|' + mode;
}

QString contentKeyOf(dao::Recordset& rs) {
    return contentKey(rs.value(::Item::Call).toString(), rs.value(::Item::DXCCID).toString(),
                      platform::ole::toQDateTime(rs.value(::Item::QSO_Begin).toDouble()),
                      rs.value(::Item::Band).toString(), creditMode(rs.value(::Item::Mode).toString()));
}

// The 5,000 credits from QSOs spread over the cached log, each of a QSO that
// no other QSO of the log shares a credit's content with (so that it links
// to one QSO, and two credits never match one another).
std::vector<Credit> drawCredits(const QString& cached, int rows) {
    std::vector<Credit> credits;
    credits.reserve(kCredits);
    const int stride = std::max(1, rows / kCredits);
    dao::Database db = dao::Engine::instance().openDatabase(cached);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    QHash<QString, int> shared;
    for (; !rs.eof(); rs.moveNext())
        ++shared[contentKeyOf(rs)];
    int i = 0;
    rs.moveFirst();
    for (int row = 0; !rs.eof() && static_cast<int>(credits.size()) < kCredits; rs.moveNext(), ++row) {
        if (row < i * stride + stride / 2 || shared.value(contentKeyOf(rs)) != 1)
            continue;
        Credit c;
        c.index = i;
        const bool card = i % 5 < 3;
        c.key = card ? QString::number(2000000 + 7 * i) + QLatin1Char('C')
                     : QString::number(900000000 + 13 * i) + QLatin1Char('L');
        // (The generator's QSOs begin anywhere in the second; a link's
        // snapshot holds whole seconds, as logged QSOs begin.)
        QDateTime when = platform::ole::toQDateTime(rs.value(::Item::QSO_Begin).toDouble());
        when.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
        c.begin = platform::ole::fromQDateTime(when);
        c.loggedCall = rs.value(::Item::Call).toString();
        c.loggedBand = rs.value(::Item::Band).toString();
        c.loggedMode = rs.value(::Item::Mode).toString();
        c.loggedBegin = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        c.qsoNumber = static_cast<int>(rs.value(::Item::APP_Varnoke_QSO_NUMBER).toLongLong());
        c.call = c.loggedCall;
        c.entityCode = rs.value(::Item::DXCCID).toString();
        c.prefix = rs.value(::Item::DXCCPrefix).toString();
        c.entityName = QStringLiteral("ENTITY %1").arg(c.entityCode);
        c.band = c.loggedBand;
        c.mode = creditMode(c.loggedMode);
        c.freq = rs.value(::Item::Freq).toDouble();
        QDateTime granted = when;
        if (i % 100 == 99) {
            c.variant = Credit::NoQSO;
            c.call = QStringLiteral("N%1Q").arg(i);
            c.qsoNumber = 0;
        } else if (i % 20 == 3) {
            c.variant = Credit::OtherCall;
            c.call = otherCall(c.call);
        } else if (i % 20 == 7) {
            c.variant = Credit::OtherDate;
            granted = when.addDays(1);
        }
        // (A changed credit must match no QSO's credit either.)
        if (c.variant != Credit::Exact && shared.contains(contentKey(c.call, c.entityCode, granted, c.band, c.mode)))
            continue;
        c.date = granted.toString(card ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        credits.push_back(std::move(c));
        ++i;
    }
    rs.close();
    db.close();
    return credits;
}

dao::Recordset openCredits(dao::Database& db) {
    if (!db.hasTable(QStringLiteral("DXCCCredit")))
        CorvelModule::CreateDXCCCreditTable(db);
    return db.openRecordset(QStringLiteral("DXCCCredit"), dao::RecordsetType::Dynaset);
}

void addCredit(dao::Recordset& rs, const Credit& c, bool linked, const CreditEdit& edit) {
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), c.call);
    rs.setValue(QStringLiteral("Prefix"), c.prefix);
    rs.setValue(QStringLiteral("CountryCode"), c.entityCode);
    rs.setValue(QStringLiteral("Date"), c.date);
    rs.setValue(QStringLiteral("Band"), c.band);
    rs.setValue(QStringLiteral("Freq"), c.freq);
    rs.setValue(QStringLiteral("Mode"), c.mode);
    rs.setValue(QStringLiteral("ARRLQSONumber"), c.key);
    rs.setValue(QStringLiteral("LoggedCallsign"), linked ? c.loggedCall : QString());
    rs.setValue(QStringLiteral("LoggedDateTime"), linked ? c.loggedBegin : QString());
    rs.setValue(QStringLiteral("LoggedBand"), linked ? c.loggedBand : QString());
    rs.setValue(QStringLiteral("LoggedMode"), linked ? c.loggedMode : QString());
    rs.setValue(QStringLiteral("Dup"), QStringLiteral("N"));
    rs.setValue(QStringLiteral("LinkStatus"), linked ? (c.variant == Credit::Exact ? 1 : 2) : 0);
    if (edit)
        edit(rs, c);
    rs.update();
}

} // namespace

int runs() { return context().runs; }

namespace {

void recomputeInTheProgram(const Log& log) {
    QString pathname;
    {
        Session session(log, QString());
        pathname = session.logPathname();
        const auto result = CorvelModule::RecomputeProgress(false, false);
        const int entities = countRows(session.db(), QStringLiteral("Progress"), QStringLiteral("CountryStatus <> ''"));
        if (result != CorvelModule::RecomputeResult::Done || entities == 0) {
            std::fprintf(stderr, "the recompute of %s did not complete (%d, %d entities worked)\n",
                         qPrintable(log.cached), static_cast<int>(result), entities);
            benchcheck::stop(1);
        }
    }
    QFile::remove(log.cached);
    QFile::copy(pathname, log.cached);
}

} // namespace

bool wanted(const char* cases) {
    return context().cases.isEmpty() || context().cases.contains(QLatin1String(cases), Qt::CaseInsensitive);
}

Session::Session(const Log& log, const QString& lotwBaseURL, const std::function<void(dao::Database&)>& prepare) {
    pathname_ = programbench::installLog(context().cache, context().databases, log.rows, QStringLiteral("dxcccredits"));
    // No network service: the machine's ports are not the bench's.
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                        QStringLiteral("off"));
    // LoTW is the stand-in (or an address nothing answers on).
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("LoTWBaseURL"),
                        lotwBaseURL.isEmpty() ? QStringLiteral("http://127.0.0.1:9") : lotwBaseURL);
    if (prepare) {
        dao::Database db = dao::Engine::instance().openDatabase(pathname_);
        prepare(db);
        if (context().verbose && db.hasTable(QStringLiteral("DXCCCredit")))
            std::fprintf(stderr, "prepared: %d credits\n", countRows(db, QStringLiteral("DXCCCredit"), QString()));
        db.close();
    }
    QElapsedTimer started;
    started.start();
    programbench::startMain();
    if (context().verbose)
        std::fprintf(stderr, "start-up %.1f s, %d progress rows, %d with a status\n", programbench::ms(started) / 1000,
                     countRows(db(), QStringLiteral("Progress"), QString()),
                     countRows(db(), QStringLiteral("Progress"), QStringLiteral("CountryStatus <> ''")));
    // The stand-in account's login and number.
    Options::SetLotWName(FakeLotwAccount::kLogin);
    Options::SetLotWPassword(FakeLotwAccount::kPassword);
    Options::SetDXCCAccount(FakeLotwAccount::kAccount);
    programbench::printNewErrorLines(context().verbose);
    if (context().verbose)
        std::fprintf(stderr, "the program's log %s: %d credits, %d linked QSOs\n",
                     qPrintable(CorvelModule::GetLogPathname()), countRows(db(), QStringLiteral("DXCCCredit"), QString()),
                     countRows(db(), QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_DXCCCreditNumber <> ''")));
}

Session::~Session() {
    programbench::printNewErrorLines(context().verbose);
    programbench::stopMain();
}

dao::Database Session::db() const { return CorvelModule::GetLogDatabase(); }

Measure measure(const std::function<void()>& fn) {
    QCoreApplication::processEvents();
    benchmem::resetPeak();
    const double before = benchmem::statusMB("VmRSS:");
    const double cpu = benchcpu::seconds();
    QElapsedTimer t;
    t.start();
    fn();
    Measure m;
    m.wall = static_cast<double>(t.nsecsElapsed()) / 1e9;
    m.cpu = benchcpu::seconds() - cpu;
    m.peakGrowth = std::max(0.0, benchmem::statusMB("VmHWM:") - before);
    return m;
}

double report(const char* operation, int rows, const std::vector<Measure>& measured, double goalSeconds,
              const QString& outcome) {
    if (measured.empty())
        return 0;
    const auto median = [&](double Measure::*field) {
        std::vector<double> v;
        for (const Measure& m : measured)
            v.push_back(m.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double wall = median(&Measure::wall);
    const double peak = median(&Measure::peakGrowth);
    std::printf("%8d  %-46s  wall %8.3f s (goal < %g s %s)  cpu %8.3f s  peak +%5.0f MB  (%zu runs)  %s\n", rows,
                operation, wall, goalSeconds, wall < goalSeconds ? "ok" : "MISSED", median(&Measure::cpu), peak,
                measured.size(), qPrintable(outcome));
    std::fflush(stdout);
    benchgoals::record(QLatin1String(operation), rows, wall, goalSeconds);
    double& largest = context().peakGrowth[rows];
    largest = std::max(largest, peak);
    return wall;
}

int countRows(dao::Database db, const QString& table, const QString& criteria) {
    dao::Recordset rs = db.openRecordset(table, criteria);
    if (!(rs.bof() && rs.eof()))
        rs.moveLast();
    const int n = rs.recordCount();
    rs.close();
    return n;
}

void storeCredits(dao::Database& db, const std::vector<Credit>& credits, bool linked, const CreditEdit& creditEdit,
                  const CreditEdit& qsoEdit) {
    dao::Recordset rs = openCredits(db);
    db.beginTrans();
    for (const Credit& c : credits)
        addCredit(rs, c, linked, creditEdit);
    db.commitTrans();
    rs.close();
    if (!linked && !qsoEdit)
        return;
    // The QSO side: each credit's number in its QSO (a credit without a QSO
    // keeps a snapshot nothing matches).
    QHash<int, const Credit*> byQSO;
    for (const Credit& c : credits)
        if (c.qsoNumber > 0)
            byQSO.insert(c.qsoNumber, &c);
    editQSOs(db, byQSO.keys(), [&](dao::Recordset& qso, int number) {
        const Credit& c = *byQSO.value(number);
        if (linked)
            qso.setValue(::Item::APP_Varnoke_DXCCCreditNumber, c.key);
        if (qsoEdit)
            qsoEdit(qso, c);
    });
}

void editQSOs(dao::Database& db, const QList<int>& numbers,
              const std::function<void(dao::Recordset& qso, int number)>& edit) {
    constexpr qsizetype kBatch = 1000;
    db.beginTrans();
    for (qsizetype from = 0; from < numbers.size(); from += kBatch) {
        QStringList listed;
        for (qsizetype i = from; i < std::min(numbers.size(), from + kBatch); ++i)
            listed << QString::number(numbers[i]);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"),
                                             QStringLiteral("APP_Varnoke_QSO_NUMBER IN (%1)").arg(listed.join(u',')));
        for (; !rs.eof(); rs.moveNext()) {
            rs.edit();
            edit(rs, static_cast<int>(rs.value(::Item::APP_Varnoke_QSO_NUMBER).toLongLong()));
            CorvelModule::NormalizeRecordsetDates(rs);
            rs.update();
        }
        rs.close();
    }
    db.commitTrans();
}

} // namespace dxcccreditbench

int main(int argc, char** argv) {
    using namespace dxcccreditbench;
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    Context& c = context();
    // The logs of this bench in a folder of their own: made with their
    // progress table filled from the entity database (ProgramBench.h's
    // name for them).
    c.cache = QDir(given.cache).filePath(QStringLiteral("dxcccredits"));
    QDir().mkpath(c.cache);
    c.runs = given.runs;
    c.verbose = qEnvironmentVariableIsSet("BENCH_DXCCCREDITS_VERBOSE");
    c.cases = qEnvironmentVariable("BENCH_DXCCCREDITS_CASES").split(u',', Qt::SkipEmptyParts);
    lpdgen::initializeLogDefinitions();
    c.databases = programbench::prepareProgramFolder(folders.home());
    // The entity file of the verification report.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/DXCCVerification.txt"),
                c.databases + QStringLiteral("/DXCCVerification.txt"));
    // The operator: the backup offered before AutoLink is declined (a copy
    // of the whole log is not the operation timed), every other question
    // answered Yes or OK.
    programbench::BenchOperator answers;
    answers.print = c.verbose;
    answers.declined << QStringLiteral("backup");
    UrlCatcher desktop; // nothing a report or an error page opens leaves the process

    // The cases built in, in the order they run.
    std::vector<std::pair<const char*, void (*)(const Log&)>> cases;
#ifdef VARNOKE_DXCCCREDIT_DOWNLOAD_BENCH_CASES
    cases.emplace_back("download", RunDXCCCreditDownloadBenchCases);
#endif
#ifdef VARNOKE_DXCCCREDIT_MATCH_BENCH_CASES
    cases.emplace_back("match", RunDXCCCreditMatchBenchCases);
#endif
#ifdef VARNOKE_DXCCCREDIT_LINKING_BENCH_CASES
    cases.emplace_back("linking", RunDXCCCreditLinkingBenchCases);
#endif
#ifdef VARNOKE_DXCCCREDIT_REPAIR_BENCH_CASES
    cases.emplace_back("repair", RunDXCCCreditRepairBenchCases);
#endif
#ifdef VARNOKE_DXCCCREDIT_VERIFICATION_BENCH_CASES
    cases.emplace_back("verification", RunDXCCCreditVerificationBenchCases);
#endif
    for (const char* operation :
         {"Download of the 5,000 credits", "Matching alone, into an empty table", "Matching alone, into a full table",
          "Matching alone, renumbered credits", "AutoLink of the 5,000 credits", "Repair of 5,000 links",
          "Verification report"})
        benchgoals::declare(QLatin1String(operation));
    for (const int n : given.sizes) {
        Log log;
        log.rows = n;
        log.cached = programbench::cachedLogPath(c.cache, n, QStringLiteral("dxcccredits"));
        if (!QFileInfo::exists(log.cached)) {
            QElapsedTimer t;
            t.start();
            // The new-log routine fills the progress table from the entity
            // database when it is open.
            CorvelModule::OpenDXCCDatabase(c.databases + QStringLiteral("/DXCC.mdb"));
            programbench::makeRecomputedLog(log.cached, n);
            CorvelModule::CloseDXCCDatabase();
            // Its progress as the program's recompute leaves it, with the
            // program's award options.
            recomputeInTheProgram(log);
            std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(log.cached), n, programbench::ms(t) / 1000);
        }
        log.credits = drawCredits(log.cached, n);
        std::printf("== %d QSOs, %zu credits\n", n, log.credits.size());
        std::fflush(stdout);
        for (const auto& [name, run] : cases)
            if (wanted(name))
                run(log);
        std::printf("   largest peak growth of a case: %.0f MB%s\n", c.peakGrowth[n],
                    n >= 1000000 ? (c.peakGrowth[n] < 100 ? " (goal < 100 MB ok)" : " (goal < 100 MB MISSED)") : "");
        if (n >= 1000000)
            benchgoals::figure(QStringLiteral("largest peak growth of a case"), n,
                               QStringLiteral("%1 MB").arg(c.peakGrowth[n], 0, 'f', 0), QStringLiteral("< 100 MB"),
                               c.peakGrowth[n] < 100);
        std::fflush(stdout);
        // The log's copy goes (the cached log stays).
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(c.databases + QStringLiteral("/K1ABC.mdb") + QLatin1String(side));
    }
    benchgoals::print();
    return benchcheck::exitCode();
}
