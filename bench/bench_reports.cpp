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
// - the award reports tallied in memory: Maidenhead fields and grid squares,
//   RAC Canadaward and Unique Callsigns; and the First QSOs command (marks
//   written, the display filtered on them).
// Each case prints its wall time, its time per QSO of the log and its peak
// resident memory; the goals table follows, then the cost per QSO of the
// largest log over the smallest's. The bench ends non-zero when a goal or a
// check fails.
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

#include "awards/AwardProgressUI.h"
#include "awards/CallsignProgressUI.h"
#include "reports/DXCCSummary.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/AwardTables.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOIndexes.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "platform/core/Clock.h"
#include "reference/ReferenceLinks.h"
#include "reports/CallsignPopups.h"
#include "reports/CheckProgressTab.h"
#include "reports/DXCCByQSLKind.h"
#include "reports/QSLAgingReport.h"
#include "reports/QSLStatistics.h"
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
constexpr int kSaves = 5;
// Weeks after which a card request expires.
constexpr int kExpirationWeeks = 52;

bool verbose() { return qEnvironmentVariableIsSet("BENCH_REPORTS_VERBOSE"); }

// BENCH_REPORTS_CASES (e.g. "aging,plot") runs only the cases named: log,
// stats, kind, dxcc, fields, grids, canada, uniques, firsts, plot, save,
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
void markQSO(dao::Recordset& rs, int i, int rows) {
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
    const QString cached = QDir(cache).filePath(QStringLiteral("window-%1-recomputed.mdb").arg(n));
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
    return programbench::installLog(cache, databases, n);
}

// ---- measuring

struct Measure {
    double wall = 0;
    double peakMB = 0; // the process's peak resident memory during the case
    double growthMB = 0; // that peak over the memory before it
};

Measure measure(const std::function<void()>& fn) {
    QCoreApplication::processEvents();
    benchmem::resetPeak();
    const double before = benchmem::statusMB("VmRSS:");
    QElapsedTimer t;
    t.start();
    fn();
    Measure m;
    m.wall = static_cast<double>(t.nsecsElapsed()) / 1e9;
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

// Prints and records a case: the median of its runs against its goal.
void report(const char* operation, int rows, const std::vector<Measure>& runs, double goalSeconds,
            const QString& outcome) {
    const Measure m = median(runs);
    const bool ms = goalSeconds < 1;
    const double scale = ms ? 1000 : 1;
    std::printf("%8d  %-42s  wall %9.3f %s (goal < %g %s %s)  per QSO %8.3f us  peak %5.0f MB (+%4.0f)  (%zu runs)  %s\n",
                rows, operation, m.wall * scale, ms ? "ms" : "s", goalSeconds * scale, ms ? "ms" : "s",
                m.wall < goalSeconds ? "ok" : "MISSED", m.wall * 1e6 / rows, m.peakMB, m.growthMB, runs.size(),
                qPrintable(outcome));
    std::fflush(stdout);
    benchgoals::record(QLatin1String(operation), rows, m.wall, goalSeconds);
    benchcheck::check(m.wall < goalSeconds, QStringLiteral("%1 at %2 QSOs: %3 s, goal < %4 s")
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
    for (int r = 0; r < runs; ++r)
        measured.push_back(measure([] { checkProgressTab().FirstQSOsCmd_Click(); }));
    const int shown = CorvelModule::LogDisplayRecordset().recordCount();
    benchcheck::check(shown > 0 && shown < n, QStringLiteral("First QSOs showed the first QSO of each callsign"));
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
    std::vector<Measure> saves;
    const QString ofTheStation = QStringLiteral("Call = '%1'").arg(call);
    const int before = count(ofTheStation);
    for (int s = 0; s < kSaves; ++s) {
        clock.advance(60 * 1000);
        typeNewQSO(call);
        QCoreApplication::processEvents();
        saves.push_back(measure([] { qsoCommands().SaveCmd_Click(0); }));
    }
    const int saved = count(ofTheStation) - before;
    benchcheck::check(saved == kSaves, QStringLiteral("%1 QSOs saved").arg(kSaves));
    benchcheck::check(callsignProgressUI().visible(), QStringLiteral("the callsign progress shown"));
    report("Save, callsign progress and displays shown", n, saves, large(n) ? 0.05 : 0.03,
           QStringLiteral("%1 of %2 saved with %3, %4 award tables open, the tracking window %5")
               .arg(saved)
               .arg(kSaves)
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
    // The reports whose work grows with the log; the others do the same work
    // at every size (the Progress rows, 10,000 requests, 100,000 QSOs, one save).
    const QStringList scanning{QStringLiteral("Log report"),        QStringLiteral("QSL stats"),
                               QStringLiteral("QSL kind"),          QStringLiteral("Maidenhead fields"),
                               QStringLiteral("Maidenhead grids"),  QStringLiteral("RAC Canadaward"),
                               QStringLiteral("Uniques by bands"),  QStringLiteral("First QSOs")};
    for (const auto& [operation, s] : f[small]) {
        const auto l = f[largest].find(operation);
        if (l == f[largest].end() || s.wall <= 0)
            continue;
        const double perQSO = (l->second.wall / largest) / (s.wall / small);
        const double wall = l->second.wall / s.wall;
        if (scanning.contains(operation)) {
            std::printf("  %-42s  %.2fx  %s\n", qPrintable(operation), perQSO, perQSO <= 1.5 ? "ok" : "MISSED");
            benchcheck::check(perQSO <= 1.5, QStringLiteral("%1's cost per QSO within 1.5x").arg(operation));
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
          "Maidenhead fields", "Maidenhead grids", "RAC Canadaward", "Uniques by bands", "First QSOs",
          "Plot of 100,000 QSOs", "Save, callsign progress and displays shown"})
        benchgoals::declare(QLatin1String(operation));
    for (const int n : given.sizes) {
        const QString log = installCachedLog(cache, databases, n);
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
        if (caseWanted("plot"))
            plotCase(n, *quindle);
        if (caseWanted("save"))
            saveCase(n, busy, clock);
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
