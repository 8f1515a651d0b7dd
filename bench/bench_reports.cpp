// The general reports on logs of 100,000 and 1,000,000 QSOs, in the program
// (the main window started offscreen on a fresh copy of the log, the
// entity-lookup sibling played by a FakeDdePeer, the clock at 2026-01-01):
// - the log report of the whole display (the Report button);
// - the QSL statistics, the DXCC progress by QSL kind and the DXCC progress
//   (the summary window's counting, then the progress report);
// - the QSL aging report over 10,000 outstanding card requests, 1,000 of
//   them older than the expiration age and marked expired (with the award
//   progress recomputed for each);
// - the plot of 100,000 QSOs (the same ones at every size) on the sibling's
//   map;
// - a save of a new QSO with the station's callsign progress and every
//   realtime award display shown;
// - the award list reports: DOKs (against a list of 1,200), WAE countries,
//   CQ countries (with their listed QSOs found again), ARRL entities and
//   SRR oblasts;
// - the subdivision award reports: WABP, RDA (with district tables of 2,640
//   rows), KDN, WAHUC, WAIP, WAJA and NPOTA; JCC, JCG, AJA, WAB, Holyland (no
//   QSO of its entity: the walk alone), DDFM and YASME (5,000 operations);
// - Worked All Continents, the three forms of the DXCC log progress report
//   (DXCC, WIA, QRZ DX World) and US counties (5% of the QSOs are US ones
//   with a county, 1% lack their continent); Worked All Continents once
//   more after 100,000 QSOs lost their continent, which it repairs;
// - the award reports tallied in memory: Maidenhead fields and grid squares,
//   RAC Canadaward and Unique Callsigns; and the First QSOs command (marks
//   written, the display filtered on them).
// Each case prints its wall time, its time per QSO of the log, its peak
// resident memory and its anonymous memory before, at its peak and after
// (the level after within 50 MB of the level before, in every run, or the
// bench fails); the goals table follows, then the cost per QSO of the
// largest log over the smallest's (a missed goal prints MISSED). The bench
// ends non-zero when a check of its work fails.
//
// The logs are made once by the program's new-log routine with every award
// tracked and recomputed, then given their QSL codes, and kept in the cache
// folder's "reports" folder.
//
// Usage: bench_reports [sizes, e.g. 100000,1000000] [cache folder] [runs, default 3]
// BENCH_REPORTS_VERBOSE set writes the program's messages and error log lines
// to stderr.
#include "BenchGoals.h"
#include "Checks.h"
#include "Memory.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"
#include "support/SiblingPeers.h"
#include "support/UrlCatcher.h"

#include "awards/window/AwardProgressUI.h"
#include "awards/window/CallsignProgressUI.h"
#include "reports/DXCCSummary.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOIndexes.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/Clock.h"
#include "reference/ReferenceLinks.h"
#include "reports/CallsignPopups.h"
#include "reports/CheckProgressTab.h"
#include "reports/DXCCByQSLKind.h"
#include "reports/QSLAgingReport.h"
#include "reports/QSLStatistics.h"
#include "reports/awardreports/AwardListReports.h"
#include "reports/national/NPOTAReport.h"
#include "reports/national/NationalReports.h"
#include "common/ReportFiles.h"
#include "awards/kit/AwardUpdates.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/WriteBatch.h"
#include "reports/awardreports/CanadaReport.h"
#include "reports/awardreports/MaidenheadReports.h"
#include "reports/awardreports/UniquesReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int kOutstanding = 10000;
constexpr int kExpiring = 1000;
constexpr int kPlotted = 100000;
constexpr int kDefaultSaves = 5;
// BENCH_REPORTS_SAVES sets the number of saves of the save case (for a
// profile of the save alone).
int saveCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_REPORTS_SAVES", &ok);
    return ok && n > 0 ? n : kDefaultSaves;
}
// Weeks after which a card request expires.
constexpr int kExpirationWeeks = 52;

bool verbose() { return qEnvironmentVariableIsSet("BENCH_REPORTS_VERBOSE"); }

// BENCH_REPORTS_CASES (e.g. "aging,plot") runs only the cases named: log,
// stats, kind, dxcc, fields, grids, canada, uniques, firsts, dok, wae, cqdx,
// arrl, srr, wabp, rda, kdn, wahuc, waip, waja, npota, jcc, jcg, aja, wab,
// holyland, ddfm, yasme, wac, dxccforms, counties, plot, save, wacrepair,
// aging; every case without it.
bool caseWanted(const char* key) {
    const QString only = qEnvironmentVariable("BENCH_REPORTS_CASES");
    return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(key));
}

const QDateTime& benchNow() {
    static const QDateTime now(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return now;
}

// ---- the log

// The QSL codes of the QSO of row i (from 0) of a log of `rows` QSOs: every
// 40th a card "Y" (with its sent and received dates), every 40th from the
// 20th a LoTW "Y", every 30th from the 10th an eQSL "Y", every 200th from
// the 5th a verified card "V", uploads to Club Log and QRZ on every other
// QSO with their confirmations on some; 10,000 card requests outstanding
// (QSL_Sent "Y", QSL_Rcvd "R") spread over the log, every tenth of them
// sent three years before the bench's clock (expired), the others 7 to 40
// weeks before it. Every other QSO is unconfirmed and its card unsent.
//
// The award items of the award list reports: a DOK of 1,200 on every German
// QSO, an oblast of 80 on every Russian one, Sicily's region on every fifth
// Italian one; for the subdivision reports a Belgian province, a Russian
// district of 2,640 (the oblast and a number of 33), a Korean district, an
// Italian province and a Japanese prefecture (every other one in the "#"
// form), and one or two NPOTA parks of 460 in the first user item of every
// US QSO.
QString benchDOK(int k) { return QStringLiteral("%1%2").arg(QChar(u'A' + (k / 50) % 24)).arg(k % 50, 2, 10, QLatin1Char('0')); }

const QString kBenchProvinces[] = {
    QStringLiteral("AN"), QStringLiteral("BR"), QStringLiteral("BW"), QStringLiteral("HT"), QStringLiteral("LB"),
    QStringLiteral("LG"), QStringLiteral("NM"), QStringLiteral("LU"), QStringLiteral("OV"), QStringLiteral("VB"),
    QStringLiteral("WV"), QStringLiteral("RM"), QStringLiteral("MI"), QStringLiteral("TO"), QStringLiteral("NA"),
    QStringLiteral("PA"), QStringLiteral("FI"), QStringLiteral("GE"), QStringLiteral("BO")};
constexpr int kBenchDistricts = 80 * 33;
// District k: the oblast code the bench gives Russian QSOs, "-" and a number.
QString benchDistrict(int k) {
    const int o = k / 33;
    return QString(QChar(u'A' + o / 20)) + QChar(u'A' + o % 20) + QStringLiteral("-%1").arg(k % 33 + 1, 2, 10, QLatin1Char('0'));
}
QString benchPark(int k) { return QStringLiteral("K-%1").arg(k + 1, 4, 10, QLatin1Char('0')); }

void markAwardItems(dao::Recordset& rs, int i) {
    const QString entity = rs.value(::Item::DXCCID).toString();
    if (entity == QLatin1String("230"))
        rs.setValue(::Item::APP_Varnoke_DOK, benchDOK(i % 1200));
    else if (entity == QLatin1String("54") || entity == QLatin1String("15")) {
        rs.setValue(::Item::State, QString(QChar(u'A' + (i / 26) % 4)) + QChar(u'A' + i % 20));
        rs.setValue(::Item::CNTY, benchDistrict(i % kBenchDistricts));
    } else if (entity == QLatin1String("209"))
        rs.setValue(::Item::State, kBenchProvinces[i % 11]);
    else if (entity == QLatin1String("137"))
        rs.setValue(::Item::CNTY, QString(QChar(u'A' + i % 16)) + QString::number(i % 25 + 1));
    else if (entity == QLatin1String("339"))
        rs.setValue(::Item::State, (i % 2 ? QStringLiteral("#") : QString()) +
                                       QStringLiteral("%1").arg(i % 47 + 1, 2, 10, QLatin1Char('0')));
    else if (entity == QLatin1String("291"))
        rs.setValue(::Item::FirstUserDefined, i % 7 == 0 ? benchPark(i % 460) + QStringLiteral(", ") + benchPark((i / 7) % 460)
                                                         : benchPark(i % 460));
    if (entity == QLatin1String("248") && i % 5 != 0)
        rs.setValue(::Item::State, kBenchProvinces[11 + i % 8]);
    else if (entity == QLatin1String("248") && i % 5 == 0)
        rs.setValue(::Item::APP_Varnoke_REGION, QStringLiteral("IT9"));
}

// Every 20th QSO (from the 3rd) a US one with one of 60 counties of one of
// the 50 states; every 100th (from the 41st) without its continent.
void markCountyAndContinent(dao::Recordset& rs, int i) {
    if (i % 20 == 3) {
        const QString state = WASProgressTableDefinitions::StateCode(static_cast<qint16>((i / 20) % 50 + 1));
        rs.setValue(::Item::DXCCID, QStringLiteral("291"));
        rs.setValue(::Item::State, state);
        rs.setValue(::Item::CNTY, state + QStringLiteral(",County ") + QString::number((i / 1000) % 60));
    }
    if (i % 100 == 41)
        rs.setValue(::Item::CONT, dao::Value());
}

void markQSO(dao::Recordset& rs, int i, int rows) {
    markAwardItems(rs, i);
    markCountyAndContinent(rs, i);
    const double now = platform::ole::fromParts(benchNow().date().year(), benchNow().date().month(),
                                                benchNow().date().day());
    const auto text = [&rs](int item, const char* value) { rs.setValue(item, QString::fromLatin1(value)); };
    text(::Item::QSL_Sent, "N");
    text(::Item::QSL_Rcvd, "N");
    text(::Item::APP_Varnoke_LotW_QSL_RCVD, "N");
    text(::Item::APP_Varnoke_EQSL_QSL_SENT, i % 3 == 0 ? "Y" : "N");
    text(::Item::APP_Varnoke_EQSL_QSL_RCVD, i % 30 == 10 ? "Y" : "N");
    text(::Item::APP_Varnoke_ClubLog, i % 2 == 0 ? "Y" : "N");
    text(::Item::APP_Varnoke_ClubLog_QSL_Rcvd, i % 50 == 4 ? "Y" : "N");
    text(::Item::QRZcom_QSO_Upload_Status, i % 2 == 1 ? "Y" : "N");
    text(::Item::APP_Varnoke_QRZcom_QSL_Rcvd, i % 70 == 7 ? "Y" : "N");
    const int stride = std::max(1, rows / kOutstanding);
    // (stride / 2 + k * stride is never 0 or 20 modulo 40 for the strides of
    // 100,000 and 1,000,000 QSOs, so the requests keep their letters.)
    if (i % stride == stride / 2 && i / stride < kOutstanding) {
        const int j = i / stride;
        text(::Item::QSL_Sent, "Y");
        text(::Item::QSL_Rcvd, "R");
        const double sent = j % (kOutstanding / kExpiring) == 0 ? now - 3 * 365 - j % 300 : now - 7 * 7 - j % (33 * 7);
        rs.setValue(::Item::QSLSDATE, dao::Value::date(sent));
        return;
    }
    if (i % 40 == 0) {
        text(::Item::QSL_Sent, "Y");
        text(::Item::QSL_Rcvd, "Y");
        rs.setValue(::Item::QSLSDATE, dao::Value::date(platform::ole::fromParts(2010, 1, 1) + (i / 40) % 4000));
        rs.setValue(::Item::QSLRDATE, dao::Value::date(platform::ole::fromParts(2011, 1, 1) + (i / 40) % 4000));
    } else if (i % 40 == 20) {
        text(::Item::APP_Varnoke_LotW_QSL_RCVD, "Y");
        rs.setValue(::Item::APP_Varnoke_LotW_QSLRDATE,
                    dao::Value::date(platform::ole::fromParts(2015, 1, 1) + (i / 40) % 3000));
    } else if (i % 200 == 5) {
        text(::Item::QSL_Sent, "Y");
        text(::Item::QSL_Rcvd, "V");
    }
}

// Every award's realtime display on, so that the recompute makes and fills
// their tables and the program opens them. In the program an option turned
// on here is the configuration window's click, which recomputes the log:
// only those still off are set.
void trackEveryAward() {
    if (!Options::WAZProgressDisplayCheck())
        Options::SetWAZProgressDisplayCheck(true);
    if (!Options::MarathonProgressDisplayCheck())
        Options::SetMarathonProgressDisplayCheck(true);
    for (int i = 0; i < 4; ++i)
        if (!Options::RealtimeProgressDisplayCheck(i))
            Options::SetRealtimeProgressDisplayCheck(i, true);
}

// The log of n QSOs with their award items, its newest a valid QSO with
// W1AW, every award's progress as the full recompute leaves it.
void makeTrackedLog(const QString& path, int n) {
    lpdgen::makeProgramLog(
        path, n,
        [&path, n](dao::Database& db) {
            programbench::addNewestValidQSO(db, n);
            // The codes first, so that the recompute counts them.
            lpdgen::editEachQSO(db, [n](dao::Recordset& row, int i) {
                if (i < n)
                    markQSO(row, i, n);
            });
            CorvelModule::AddMissingQSOIndexes(db);
            programbench::recomputeNewLog(db, path);
        },
        lpdgen::AwardItems{20000, 10000});
}

// The cached log of n QSOs (made when missing) copied to the program's
// default log; returns its path.
QString installCachedLog(const QString& cache, const QString& databases, int n) {
    const QString cached = programbench::cachedLogPath(cache, n, QStringLiteral("reports"));
    if (!QFileInfo::exists(cached)) {
        QElapsedTimer t;
        t.start();
        // The recompute seeds the DXCC progress from the entity database.
        InstallReferenceLinks();
        CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("/DXCC.mdb"));
        makeTrackedLog(cached, n);
        CorvelModule::CloseDXCCDatabase();
        std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, programbench::ms(t) / 1000);
        std::fflush(stdout);
    }
    return programbench::installLog(cache, databases, n, QStringLiteral("reports"));
}

// ---- measuring

struct Measure {
    double wall = 0;
    double cpu = 0; // s of the whole process: beside the wall time on a loaded machine
    double peakMB = 0; // the process's peak resident memory during the case
    double growthMB = 0; // that peak over the memory before it
    // The anonymous memory (resident set less file maps) before the case,
    // at its peak and after it.
    double anonBefore = 0, anonPeak = 0, anonAfter = 0;
};

Measure measure(const std::function<void()>& fn) {
    QCoreApplication::processEvents();
    benchmem::resetPeak();
    const double before = benchmem::statusMB("VmRSS:");
    benchmem::AnonWatch anon;
    QElapsedTimer t;
    t.start();
    const double cpuBefore = benchcpu::seconds();
    fn();
    Measure m;
    m.wall = static_cast<double>(t.nsecsElapsed()) / 1e9;
    m.cpu = benchcpu::seconds() - cpuBefore;
    anon.finish();
    m.anonBefore = anon.before();
    m.anonPeak = anon.peak();
    m.anonAfter = anon.after();
    m.peakMB = benchmem::statusMB("VmHWM:");
    m.growthMB = std::max(0.0, m.peakMB - before);
    return m;
}

Measure median(std::vector<Measure> runs) {
    if (runs.empty())
        return {};
    std::sort(runs.begin(), runs.end(), [](const Measure& a, const Measure& b) { return a.wall < b.wall; });
    return runs[runs.size() / 2];
}

// Each case's median by size.
std::map<int, std::map<QString, Measure>>& figures() {
    static std::map<int, std::map<QString, Measure>> f;
    return f;
}

// The reports whose work grows with the log; the others do the same work
// at every size (the Progress rows, 10,000 requests, 100,000 QSOs, one save).
const QStringList& scanning() {
    static const QStringList names{QStringLiteral("Log report"),       QStringLiteral("QSL stats"),
                                   QStringLiteral("QSL kind"),         QStringLiteral("Maidenhead fields"),
                                   QStringLiteral("Maidenhead grids"), QStringLiteral("RAC Canadaward"),
                                   QStringLiteral("Uniques by bands"), QStringLiteral("First QSOs"),
                                   QStringLiteral("WABP"),             QStringLiteral("RDA"),
                                   QStringLiteral("KDN"),              QStringLiteral("WAHUC"),
                                   QStringLiteral("WAIP"),             QStringLiteral("WAJA"),
                                   QStringLiteral("NPOTA"),            QStringLiteral("JCC"),
                                   QStringLiteral("JCG"),              QStringLiteral("AJA"),
                                   QStringLiteral("WAB"),              QStringLiteral("Holyland"),
                                   QStringLiteral("DDFM"),             QStringLiteral("YASME")};
    return names;
}

// Prints and records a case: the median of its runs against its goal.
void report(const char* operation, int rows, const std::vector<Measure>& runs, double goalSeconds,
            const QString& outcome) {
    const Measure m = median(runs);
    const bool ms = goalSeconds < 1;
    const double scale = ms ? 1000 : 1;
    std::vector<double> cpu;
    for (const Measure& r : runs)
        cpu.push_back(r.cpu);
    std::sort(cpu.begin(), cpu.end());
    // The run that kept the most anonymous memory after it.
    const Measure kept = *std::max_element(runs.begin(), runs.end(), [](const Measure& a, const Measure& b) {
        return a.anonAfter - a.anonBefore < b.anonAfter - b.anonBefore;
    });
    std::printf("%8d  %-42s  wall %9.3f %s (goal < %g %s %s)  cpu %9.3f %s  per QSO %8.3f us  peak %5.0f MB (+%4.0f)  "
                "anon %.0f MB before, peak %.0f MB, %.0f MB after  (%zu runs)  %s\n",
                rows, operation, m.wall * scale, ms ? "ms" : "s", goalSeconds * scale, ms ? "ms" : "s",
                m.wall < goalSeconds ? "ok" : "MISSED", (cpu.empty() ? 0 : cpu[cpu.size() / 2]) * scale,
                ms ? "ms" : "s", m.wall * 1e6 / rows, m.peakMB, m.growthMB, kept.anonBefore, kept.anonPeak,
                kept.anonAfter, runs.size(), qPrintable(outcome));
    std::fflush(stdout);
    // After any command the program holds what it held before it.
    benchcheck::check(kept.anonAfter - kept.anonBefore <= benchmem::AnonWatch::kAfterSlackMB,
                      QStringLiteral("%1 at %2 QSOs: anonymous memory %3 MB after the command, %4 MB more than "
                                     "before (goal <= %5 MB)")
                          .arg(QLatin1String(operation))
                          .arg(rows)
                          .arg(kept.anonAfter, 0, 'f', 0)
                          .arg(kept.anonAfter - kept.anonBefore, 0, 'f', 0)
                          .arg(benchmem::AnonWatch::kAfterSlackMB, 0, 'f', 0));
    if (scanning().contains(QLatin1String(operation)))
        benchgoals::scales(QLatin1String(operation), 1.5);
    benchgoals::record(QLatin1String(operation), rows, m.wall, goalSeconds);
    benchcheck::goal(m.wall < goalSeconds, QStringLiteral("%1 at %2 QSOs: %3 s, goal < %4 s")
                                                .arg(QLatin1String(operation))
                                                .arg(rows)
                                                .arg(m.wall)
                                                .arg(goalSeconds));
    figures()[rows][QLatin1String(operation)] = m;
}

int count(const QString& criteria) {
    dao::Database db = CorvelModule::GetLogDatabase();
    return benchcheck::countQSOs(db, criteria);
}

// The file the desktop was last asked to open since `before`, with its line count.
QString opened(const UrlCatcher& desktop, qsizetype before) {
    if (desktop.paths().size() <= before)
        return QStringLiteral("nothing opened");
    QFile file(desktop.paths().last());
    int lines = 0;
    if (file.open(QIODevice::ReadOnly))
        lines = static_cast<int>(file.readAll().count('\n'));
    return QStringLiteral("%1: %2 lines").arg(QFileInfo(file).fileName()).arg(lines);
}

bool large(int n) { return n >= 1000000; }

// ---- the cases

// A report of the whole display, run `runs` times; the file it opened.
void fileReportCase(const char* operation, int n, int runs, double goal, UrlCatcher& desktop,
                    const std::function<void()>& generate) {
    std::vector<Measure> measured;
    const qsizetype before = desktop.paths().size();
    for (int run = 0; run < runs; ++run)
        measured.push_back(measure(generate));
    const QString outcome = opened(desktop, before);
    benchcheck::check(desktop.paths().size() > before, QStringLiteral("%1 opened a file").arg(QLatin1String(operation)));
    report(operation, n, measured, goal, outcome);
}

void reportCases(int n, int runs, UrlCatcher& desktop) {
    if (caseWanted("log"))
        fileReportCase("Log report", n, runs, large(n) ? 20 : 3, desktop, [] { logPageDisplay().ReportLogCmd_Click(); });
    if (caseWanted("stats"))
        fileReportCase("QSL stats", n, runs, large(n) ? 5 : 1, desktop, [] { CorvelModule::GenerateQSLStatsReport(); });
    if (caseWanted("kind"))
        fileReportCase("QSL kind", n, runs, large(n) ? 5 : 1, desktop, [] { CorvelModule::DXCCbyQSLModeReport(); });
    if (!caseWanted("dxcc"))
        return;

    // DXCC progress: the summary window's counting (Update), then the
    // progress report, which reads the window's grids.
    std::vector<Measure> measured;
    const qsizetype openedBefore = desktop.paths().size();
    for (int run = 0; run < runs; ++run)
        measured.push_back(measure([] {
            CorvelModule::ComputeSummaryGrids();
            CorvelModule::GenerateDXCCProgressReport();
        }));
    const QString mixed = dxccSummary().DeletedGrid.textMatrix(5, 1).trimmed();
    benchcheck::check(!mixed.isEmpty(), QStringLiteral("the DXCC summary counted the worked entities"));
    benchcheck::check(desktop.paths().size() == openedBefore + runs, QStringLiteral("each DXCC progress report was opened"));
    report("DXCC progress", n, measured, large(n) ? 5 : 1, QStringLiteral("%1 entities worked (Mixed)").arg(mixed));
    dxccSummary().hide();
}

// The award list reports, each of the whole display.
void awardListCases(int n, int runs, UrlCatcher& desktop, const QString& cache) {
    const double goal = large(n) ? 5 : 1;
    const auto interactive = [](void (*generate)(QString&)) {
        return [generate] {
            QString pathname;
            generate(pathname);
        };
    };
    if (caseWanted("dok"))
        fileReportCase("DOKs", n, runs, goal, desktop, interactive(CorvelModule::GenerateDOKReport));
    if (caseWanted("wae"))
        fileReportCase("WAE countries", n, runs, goal, desktop, interactive(CorvelModule::GenerateWAEReport));
    if (caseWanted("cqdx"))
        fileReportCase("CQ countries", n, runs, goal, desktop, interactive(CorvelModule::GenerateCQDXReport));
    if (caseWanted("arrl"))
        fileReportCase("ARRL entities", n, runs, goal, desktop, [&cache] {
            QString pathname = QDir(cache).filePath(QStringLiteral("arrl_entities.txt"));
            CorvelModule::GenerateARRLEntitiesReport(true, pathname);
        });
    if (caseWanted("srr"))
        fileReportCase("SRR oblasts", n, runs, goal, desktop,
                       [] {
                           QString pathname;
                           CorvelModule::GenerateOblastReport(false, pathname);
                       });
}

// The subdivision award reports, each of the whole display: the Russian
// districts with the operator's district tables of 2,640 rows, NPOTA on the
// parks of the first user item.
void nationalCases(int n, int runs, UrlCatcher& desktop) {
    const double goal = large(n) ? 5 : 1;
    CorvelModule::SetUserItemBinding(CorvelModule::NPOTABinding, ::Item::FirstUserDefined);
    const auto interactive = [](void (*generate)(QString&)) {
        return [generate] {
            QString pathname;
            generate(pathname);
        };
    };
    const auto form = [](void (*generate)(bool, QString&)) {
        return [generate] {
            QString pathname;
            generate(false, pathname);
        };
    };
    if (caseWanted("wabp"))
        fileReportCase("WABP", n, runs, goal, desktop, form(CorvelModule::GenerateWABPReport));
    if (caseWanted("rda"))
        fileReportCase("RDA", n, runs, goal, desktop, form(CorvelModule::GenerateRDAReport));
    if (caseWanted("kdn"))
        fileReportCase("KDN", n, runs, goal, desktop, form(CorvelModule::GenerateKDNReport));
    if (caseWanted("wahuc"))
        fileReportCase("WAHUC", n, runs, goal, desktop, interactive(CorvelModule::GenerateWAHUCReport));
    if (caseWanted("waip"))
        fileReportCase("WAIP", n, runs, goal, desktop, interactive(CorvelModule::GenerateWAIPReport));
    if (caseWanted("waja"))
        fileReportCase("WAJA", n, runs, goal, desktop, interactive(CorvelModule::GenerateWAJAReport));
    if (caseWanted("jcc"))
        fileReportCase("JCC", n, runs, goal, desktop, interactive(CorvelModule::GenerateJCCReport));
    if (caseWanted("jcg"))
        fileReportCase("JCG", n, runs, goal, desktop, interactive(CorvelModule::GenerateJCGReport));
    if (caseWanted("aja"))
        fileReportCase("AJA", n, runs, goal, desktop, interactive(CorvelModule::GenerateAJAReport));
    if (caseWanted("wab"))
        fileReportCase("WAB", n, runs, goal, desktop, interactive(CorvelModule::GenerateWABReport));
    if (caseWanted("holyland"))
        fileReportCase("Holyland", n, runs, goal, desktop, interactive(CorvelModule::GenerateHolylandReport));
    if (caseWanted("ddfm"))
        fileReportCase("DDFM", n, runs, goal, desktop, interactive(CorvelModule::GenerateDDFMReport));
    if (caseWanted("yasme"))
        fileReportCase("YASME", n, runs, goal, desktop, interactive(CorvelModule::GenerateYASMEReport));
    if (caseWanted("npota"))
        fileReportCase("NPOTA", n, runs, goal, desktop, [] {
            // A script's run: the report goes to the pathname given.
            QString pathname = CorvelModule::ReportFolderName() + QStringLiteral("/npota.txt");
            CorvelModule::GenerateNPOTAReport(pathname);
        });
}

// The operator's district tables: the bench's 2,640 Russian districts under
// entities 15 and 54.
void writeDistrictTables(const QString& databases) {
    dao::Database db = dao::Engine::instance().openDatabase(databases + QStringLiteral("/SecondarySubdivisionDatabase.mdb"));
    for (const char* table : {"Secondary_015", "Secondary_054"}) {
        if (db.hasTable(QLatin1String(table)))
            continue;
        dao::TableDef t = db.createTableDef(QLatin1String(table));
        for (const char* field : {"PrimaryCode", "Name", "Code", "Aux"})
            t.appendField(dao::FieldInfo::make(QLatin1String(field), dao::FieldType::Memo));
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QLatin1String(table));
        db.beginTrans();
        for (int k = 0; k < kBenchDistricts; ++k) {
            rs.addNew();
            rs.setValue(QStringLiteral("PrimaryCode"), benchDistrict(k).left(2));
            rs.setValue(QStringLiteral("Name"), QStringLiteral("District ") + QString::number(k));
            rs.setValue(QStringLiteral("Code"), benchDistrict(k));
            rs.update();
        }
        db.commitTrans();
        rs.close();
    }
    db.close();
}

// The area reports' items, given to the installed copy of the log (the
// cached log stays as it is): a Japanese city, gun or ku of every code the
// generated secondary database holds on every Japanese QSO, a Worked All
// Britain square of 1,000 on every English one, a department of 95 on every
// French one; and a YASME database of 5,000 operations on calls of the log,
// each with a period from the bench's dates (an open start, PRESENT and
// bounded ones).
// The reference databases stay open in the program between two log sizes
// (they are the process's, not the log's): read them as the program does.
void writeAreaItems(const QString& log, const QString& databases) {
    QStringList japanese;
    {
        dao::Database secondary =
            dao::Engine::instance().openDatabase(databases + QStringLiteral("/SecondarySubdivisionDatabase.mdb"),
                                                 dao::Access::ReadOnly);
        dao::Recordset codes = secondary.openRecordset(QStringLiteral("Secondary_339"));
        for (; !codes.eof(); codes.moveNext())
            japanese << codes.value(QStringLiteral("Code")).toString().remove(QLatin1Char('#'));
        codes.close();
        secondary.close();
    }
    benchcheck::check(japanese.size() > 1000, QStringLiteral("%1 Japanese areas").arg(japanese.size()));
    QStringList calls;
    dao::Database db = dao::Engine::instance().openDatabase(log);
    {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        db.beginTrans();
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            const QString entity = rs.value(::Item::DXCCID).toString();
            if (i % 97 == 0 && calls.size() < 5000) {
                const QString call = rs.value(::Item::Call).toString();
                if (!calls.contains(call))
                    calls << call;
            }
            if (entity == QLatin1String("339")) {
                rs.edit();
                rs.setValue(::Item::CNTY, japanese[i % japanese.size()]);
                rs.update();
            } else if (entity == QLatin1String("223")) {
                rs.edit();
                rs.setValue(::Item::APP_Varnoke_REGION, QStringLiteral("%1%2%3")
                                                            .arg(QChar(u'A' + i % 26))
                                                            .arg(QChar(u'A' + (i / 26) % 4))
                                                            .arg(i % 10, 2, 10, QLatin1Char('0')));
                rs.update();
            } else if (entity == QLatin1String("227")) {
                rs.edit();
                rs.setValue(::Item::State, QStringLiteral("%1").arg(i % 95 + 1, 2, 10, QLatin1Char('0')));
                rs.update();
            }
        }
        db.commitTrans();
        rs.close();
    }
    db.close();
    const QString yasme = databases + QStringLiteral("/YASME.mdb");
    QFile::remove(yasme);
    dao::Database y = dao::Engine::instance().createDatabase(yasme);
    const auto table = [&y](const char* name, const QStringList& fields) {
        dao::TableDef t = y.createTableDef(QLatin1String(name));
        for (const QString& field : fields)
            t.appendField(dao::FieldInfo::make(field, dao::FieldType::Memo));
        y.appendTableDef(t);
    };
    table("Settings", {QStringLiteral("Name"), QStringLiteral("Value")});
    table("Callsigns", {QStringLiteral("Callsign"), QStringLiteral("StartDate"), QStringLiteral("EndDate")});
    dao::Recordset settings = y.openRecordset(QStringLiteral("Settings"));
    settings.addNew();
    settings.setValue(QStringLiteral("Name"), QStringLiteral("LastUpdate"));
    settings.setValue(QStringLiteral("Value"), QStringLiteral("2025-12-01"));
    settings.update();
    settings.close();
    dao::Recordset rows = y.openRecordset(QStringLiteral("Callsigns"));
    y.beginTrans();
    for (int k = 0; k < 5000; ++k) {
        rows.addNew();
        rows.setValue(QStringLiteral("Callsign"), calls.isEmpty() ? QStringLiteral("YASME%1").arg(k) : calls[k % calls.size()]);
        const int year = 2000 + k % 25;
        rows.setValue(QStringLiteral("StartDate"), k % 10 == 0 ? QString() : QStringLiteral("%1-01-01").arg(year));
        rows.setValue(QStringLiteral("EndDate"), k % 7 == 0 ? QStringLiteral("PRESENT") : QStringLiteral("%1-06-30").arg(year + 1));
        rows.update();
    }
    y.commitTrans();
    rows.close();
    y.close();
}

// Worked All Continents, the DXCC log progress forms and US counties, each
// of the whole display.
void awardReportIVCases(int n, int runs, UrlCatcher& desktop) {
    const double goal = large(n) ? 5 : 1;
    if (caseWanted("wac"))
        fileReportCase("Worked All Continents", n, runs, goal, desktop, [] {
            QString pathname;
            CorvelModule::GenerateWACReport(pathname);
        });
    if (caseWanted("dxccforms")) {
        const std::pair<const char*, std::pair<bool, bool>> forms[] = {{"DXCC log progress", {false, false}},
                                                                        {"WIA DXCC progress", {true, false}},
                                                                        {"QRZ DX World", {false, true}}};
        for (const auto& [name, form] : forms) {
            const bool wia = form.first;
            const bool dxWorld = form.second;
            fileReportCase(name, n, runs, goal, desktop, [wia, dxWorld] {
                QString pathname;
                CorvelModule::GenerateLogProgressReport(wia, dxWorld, pathname);
            });
        }
    }
    if (caseWanted("counties"))
        fileReportCase("US counties", n, runs, goal, desktop, [] {
            QString pathname;
            CorvelModule::GenerateCountiesReport(pathname);
        });
}

// Worked All Continents once after kLostContinents QSOs lost their
// continent: it writes them all back.
constexpr int kLostContinents = 100000;
void wacRepairCase(int n, UrlCatcher& desktop) {
    {
        dao::Recordset qsos = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        dao::WriteBatch batch(CorvelModule::GetLogDatabase());
        int cleared = 0;
        for (; !qsos.eof() && cleared < kLostContinents; qsos.moveNext(), ++cleared) {
            qsos.edit();
            qsos.setValue(::Item::CONT, dao::Value());
            qsos.update();
        }
        batch.end();
        qsos.close();
    }
    std::vector<Measure> measured;
    measured.push_back(measure([] {
        QString pathname;
        CorvelModule::GenerateWACReport(pathname);
    }));
    dao::Recordset first = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    const QString continent = first.value(CorvelModule::QSOFieldName(::Item::CONT)).toString();
    first.close();
    benchcheck::check(!continent.isEmpty(), QStringLiteral("Worked All Continents wrote the first QSO's continent back"));
    report("WAC repairing 100,000 continents", n, measured, 30,
           QStringLiteral("first QSO's continent %1").arg(continent));
    (void)desktop;
}

// The first kPlotted QSOs of the log plotted on the sibling's map.
// The in-memory award reports of the whole display, then First QSOs (the
// display is then shown whole again).
void awardCellCases(int n, int runs, UrlCatcher& desktop) {
    const auto run = [](void (*generate)(QString&)) {
        return [generate] {
            QString pathname;
            generate(pathname);
        };
    };
    if (caseWanted("fields"))
        fileReportCase("Maidenhead fields", n, runs, large(n) ? 5 : 1, desktop,
                       run(MaidenheadModule::GenerateMaidenheadFieldReport));
    if (caseWanted("grids"))
        fileReportCase("Maidenhead grids", n, runs, large(n) ? 5 : 1, desktop,
                       run(MaidenheadModule::GenerateMaidenheadGridReport));
    if (caseWanted("canada"))
        fileReportCase("RAC Canadaward", n, runs, large(n) ? 5 : 1, desktop,
                       run(CanadaModule::GenerateCanadianProvincesReport));
    if (caseWanted("uniques")) {
        fileReportCase("Uniques by bands", n, runs, large(n) ? 10 : 2, desktop, [] {
            QString pathname;
            UniquesModule::GenerateUniquesReport(UniquesModule::kByBands, pathname);
        });
        QFile last(desktop.paths().isEmpty() ? QString() : desktop.paths().last());
        if (last.open(QIODevice::ReadOnly))
            for (int line = 0; line < 5 && !last.atEnd(); ++line)
                if (const QByteArray text = last.readLine(); text.startsWith("Unique Callsigns"))
                    std::printf("          %s", text.constData());
    }
    if (!caseWanted("firsts"))
        return;
    std::vector<Measure> measured;
    int shown = 0;
    bool everyRunShown = true;
    for (int r = 0; r < runs; ++r) {
        // From the whole log each time: the QSO a run leaves current may
        // not pass the command's check of the current QSO.
        if (r > 0) {
            Link<LogDisplayFilterLink>::current().FilterClear(false);
            QCoreApplication::processEvents();
        }
        measured.push_back(measure([] { checkProgressTab().FirstQSOsCmd_Click(); }));
        shown = CorvelModule::LogDisplayRecordset().recordCount();
        everyRunShown = everyRunShown && shown > 0 && shown < n;
    }
    benchcheck::check(everyRunShown, QStringLiteral("First QSOs showed the first QSO of each callsign at every run"));
    report("First QSOs", n, measured, large(n) ? 15 : 3,
           QStringLiteral("%1 first QSOs marked and shown").arg(shown));
    Link<LogDisplayFilterLink>::current().FilterClear(false);
}

void plotCase(int n, FakeDdePeer& quindle) {
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    filter.FilterDisplay(QStringLiteral("APP_Varnoke_QSO_NUMBER <= %1").arg(kPlotted),
                         QStringLiteral("the first %1 QSOs").arg(kPlotted), false);
    QCoreApplication::processEvents();
    const int shown = CorvelModule::LogDisplayRecordset().recordCount();
    const qsizetype before = quindle.executes().size();
    logPageDisplay().PlotLogShift = 0;
    const Measure m = measure([] { logPageDisplay().PlotLogCmd_Click(); });
    // The messages travel on the peer's thread: the last one is the end.
    programbench::runUntil(
        [&] {
            const QStringList sent = quindle.executes();
            return sent.size() > before && sent.last().contains(QStringLiteral("completeloggedqsos"));
        },
        10000);
    const QStringList sent = quindle.executes();
    qsizetype plotted = 0;
    for (qsizetype i = before; i < sent.size(); ++i)
        plotted += sent[i].contains(QStringLiteral("plotloggedqso<")) ? 1 : 0;
    benchcheck::check(shown == kPlotted, QStringLiteral("the display shows %1 QSOs to plot").arg(kPlotted));
    benchcheck::check(plotted >= shown, QStringLiteral("every shown QSO plotted"));
    report("Plot of 100,000 QSOs", n, {m}, 30,
           QStringLiteral("%1 shown, %2 messages (%3 plotloggedqso)").arg(shown).arg(sent.size() - before).arg(plotted));
    filter.FilterClear(false);
    QCoreApplication::processEvents();
}

// New, the callsign and Shift+Enter, the band, mode and end, as the
// operator gives them.
void typeNewQSO(const QString& call) {
    qsoCommands().NewCmd_Click();
    QSOItemPanels& items = qsoItemPanels();
    QLineEdit* box = items.Fieldbox[Item::Call].lineEdit();
    QTest::keyClicks(box, call);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    Common::SetCombo(items.Fieldcombo[Item::Band], QStringLiteral("20M"));
    Common::SetCombo(items.Fieldcombo[Item::Mode], QStringLiteral("CW"));
    platform::forms::TextBox& end = items.Fieldbox[Item::QSO_End];
    if (end.text().isEmpty())
        end.setText(items.Fieldbox[Item::QSO_Begin].text());
}

// Saves of a new QSO with a busy station, its callsign progress shown and
// the award tracking window open on every award in turn.
void saveCase(int n, const QString& call, platform::ManualClock& clock) {
    Options::SetDisplayCallsignProgressCheck(true);
    CheckProgressTab& tab = checkProgressTab();
    for (int award = 0; award < 7; ++award)
        tab.RealtimeProgressDisplayCmd_Click(award);
    int open = 0;
    for (int a = 0; a < AwardTables::kAwardCount; ++a)
        open += AwardTables::DisplayOptionOn(static_cast<AwardTables::Award>(a)) &&
                        AwardTables::ProgressRecordset(static_cast<AwardTables::Award>(a)).isOpen()
                    ? 1
                    : 0;
    CorvelModule::UpdateCallsignProgress(call);
    QCoreApplication::processEvents();
    std::vector<Measure> timings;
    const QString ofTheStation = QStringLiteral("Call = '%1'").arg(call);
    const int before = count(ofTheStation);
    const int saves = saveCount();
    for (int s = 0; s < saves; ++s) {
        clock.advance(60 * 1000);
        typeNewQSO(call);
        QCoreApplication::processEvents();
        timings.push_back(measure([] { qsoCommands().SaveCmd_Click(0); }));
    }
    const int saved = count(ofTheStation) - before;
    benchcheck::check(saved == saves, QStringLiteral("%1 QSOs saved").arg(saves));
    benchcheck::check(callsignProgressUI().visible(), QStringLiteral("the callsign progress shown"));
    report("Save, callsign progress and displays shown", n, timings, large(n) ? 0.05 : 0.03,
           QStringLiteral("%1 of %2 saved with %3, %4 award tables open, the tracking window %5")
               .arg(saved)
               .arg(saves)
               .arg(call)
               .arg(open)
               .arg(awardProgressUI().visible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
    awardProgressUI().hide();
    callsignProgressUI().hide();
    // The callsign's Enter left the display on the station's QSOs.
    Link<LogDisplayFilterLink>::current().FilterClear(false);
    QCoreApplication::processEvents();
}

// The QSL aging report with the expiration age set, the marking accepted
// and the automatic recompute on (once: it marks the log).
void agingCase(int n, UrlCatcher& desktop) {
    Options::SetExpirationAge(QString::number(kExpirationWeeks));
    Options::SetAutoProgressRecomputeCheck(true);
    const QString outstanding = QStringLiteral("QSL_Sent = 'Y' AND QSL_Rcvd = 'R'");
    const int requests = count(outstanding);
    benchcheck::check(requests == kOutstanding, QStringLiteral("%1 requests outstanding").arg(kOutstanding));
    const qsizetype before = desktop.paths().size();
    const Measure m = measure([] { CorvelModule::GenerateQSLAgingReport(); });
    const int expired = count(QStringLiteral("QSL_Rcvd = 'X'"));
    benchcheck::check(expired == kExpiring, QStringLiteral("%1 requests expired").arg(kExpiring));
    report("Aging, 10,000 outstanding, 1,000 expiries", n, {m}, large(n) ? 60 : 20,
           QStringLiteral("%1 outstanding, %2 marked expired; %3").arg(requests).arg(expired).arg(opened(desktop, before)));
}

// The cost per QSO of each case at the largest log over the smallest's.
void printRatios() {
    auto& f = figures();
    if (f.size() < 2)
        return;
    const int small = f.begin()->first, largest = f.rbegin()->first;
    std::printf("\nCost per QSO at %d over %d (goal <= 1.5x for the reports that read every QSO)\n", largest, small);
    for (const auto& [operation, s] : f[small]) {
        const auto l = f[largest].find(operation);
        if (l == f[largest].end() || s.wall <= 0)
            continue;
        const double perQSO = (l->second.wall / largest) / (s.wall / small);
        const double wall = l->second.wall / s.wall;
        if (scanning().contains(operation)) {
            std::printf("  %-42s  %.2fx  %s\n", qPrintable(operation), perQSO, perQSO <= 1.5 ? "ok" : "MISSED");
            benchcheck::goal(perQSO <= 1.5, QStringLiteral("%1's cost per QSO within 1.5x").arg(operation));
        } else {
            std::printf("  %-42s  %.2fx  (the same work at both sizes: wall %.2fx)\n", qPrintable(operation), perQSO,
                        wall);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    const QString cache = QDir(given.cache).filePath(QStringLiteral("reports"));
    QDir().mkpath(cache);
    lpdgen::initializeLogDefinitions();
    const QString databases = programbench::prepareProgramFolder(folders.home());
    {
        // The WAE country list, and the DOK list the generated DOKs are drawn from.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/WAE Report Driver.csv"),
                    databases + QStringLiteral("/WAE Report Driver.csv"));
        QFile list(databases + QStringLiteral("/Award230.txt"));
        if (list.open(QIODevice::WriteOnly))
            for (int k = 0; k < 1200; ++k)
                list.write((benchDOK(k) + QStringLiteral(", DOK ") + QString::number(k) + QStringLiteral("\r\n")).toUtf8());
    }
    writeDistrictTables(databases);
    // The state and continent lists the award tables are seeded from.
    CorvelModule::InitializeStateAbbrevArray();
    CorvelModule::InitializeContAbbrevArray();
    platform::ManualClock clock(benchNow());
    platform::Clock::install(&clock);
    // The operator answers every question Yes or OK.
    programbench::BenchOperator answers;
    answers.print = verbose();
    UrlCatcher desktop; // the reports are opened by nothing
    trackEveryAward();

    for (const char* operation :
         {"Log report", "QSL stats", "QSL kind", "DXCC progress", "Aging, 10,000 outstanding, 1,000 expiries",
          "Plot of 100,000 QSOs", "Save, callsign progress and displays shown", "DOKs", "WAE countries",
         "CQ countries", "ARRL entities", "SRR oblasts", "WABP", "RDA", "KDN", "WAHUC", "WAIP", "WAJA", "NPOTA",
          "JCC", "JCG", "AJA", "WAB", "Holyland", "DDFM", "YASME", "Worked All Continents", "DXCC log progress",
          "WIA DXCC progress", "QRZ DX World", "US counties", "WAC repairing 100,000 continents",
          "Maidenhead fields", "Maidenhead grids", "RAC Canadaward", "Uniques by bands", "First QSOs"})
        benchgoals::declare(QLatin1String(operation));
    for (const int n : given.sizes) {
        const QString log = installCachedLog(cache, databases, n);
        writeAreaItems(log, databases);
        const QString busy = programbench::busyStation(log);
        // The entity-lookup sibling, running before the program starts, so
        // that the program links to it.
        auto quindle = SiblingPeers::start(SiblingPeers::Sibling::Quindle);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        QElapsedTimer started;
        started.start();
        programbench::startMain();
        clock.advance(250);
        QCoreApplication::processEvents();
        trackEveryAward();
        std::printf("== %d QSOs (start-up %.1f s)\n", n, programbench::ms(started) / 1000);
        std::fflush(stdout);

        reportCases(n, given.runs, desktop);
        awardCellCases(n, given.runs, desktop);
        awardListCases(n, given.runs, desktop, cache);
        nationalCases(n, given.runs, desktop);
        awardReportIVCases(n, given.runs, desktop);
        if (caseWanted("plot"))
            plotCase(n, *quindle);
        if (caseWanted("save"))
            saveCase(n, busy, clock);
        if (caseWanted("wacrepair"))
            wacRepairCase(n, desktop);
        // Last: it marks the log.
        if (caseWanted("aging"))
            agingCase(n, desktop);

        programbench::printNewErrorLines(verbose());
        programbench::stopMain();
        quindle->hangUp();
        quindle->quit();
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(log + QLatin1String(side));
    }
    printRatios();
    std::printf("peak resident memory of the process: %.0f MB\n", benchmem::peakMB());
    benchgoals::print();
    platform::Clock::install(nullptr);
    return benchcheck::exitCode();
}
