// The award submission on logs of 100,000 and 1,000,000 QSOs, in the program
// (the main window started offscreen on a fresh copy of the log, the spot
// collector played by a FakeDdePeer):
// - the planning report, the card and LoTW record sheets and the card ADIF
//   file on 5,000 submitted QSOs (half by card, with QSL numbers some of
//   which two cards share, half by LoTW);
// - Verify then Reset of the 5,000 QSOs submitted for WAZ, the spot
//   collector told of each;
// - the DXCC Credits window: Show QSO(s) for unlinked credits, and the
//   comparison of the selected credit with the selected QSO as the display
//   moves;
// - Assemble DXCC after the reports (it marks the log), with 5% of the QSOs
//   confirmed (2.5% by card, 2.5% by LoTW).
// Each case prints its wall time, its time per QSO of the log and its peak
// memory growth; the goals table follows (a missed goal prints MISSED), and the
// bench ends non-zero when a check of its work fails.
//
// The logs are made once by the program's new-log routine with their award
// progress recomputed, then given their confirmations and marks, and kept in
// the cache folder's "submission" folder.
//
// Usage: bench_submission [sizes, e.g. 100000,1000000] [cache folder] [runs, default 3]
// BENCH_SUBMISSION_VERBOSE set writes the program's messages and error log
// lines to stderr.
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "Memory.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"
#include "support/SiblingPeers.h"
#include "support/UrlCatcher.h"

#include "awards/SubmissionMark.h"
#include "awards/credits/DXCCCreditUI.h"
#include "awards/waz/WAZModule.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTables.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/submission/DXCCSubmissionSelection.h"
#include "reports/submission/SubmissionCommandFrame.h"
#include "reports/submission/SubmissionPasses.h"
#include "reports/submission/SubmissionReports.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int kSubmitted = 5000;
constexpr int kCredits = 40;
constexpr int kMoves = 200;

bool verbose() { return qEnvironmentVariableIsSet("BENCH_SUBMISSION_VERBOSE"); }

// ---- the log

// Which QSOs carry what, by their row in the log (i from 0): every 40th a
// card "Y" with a QSL number (every tenth card shares its number with the
// one before), every 40th from the 20th a LoTW "Y"; the 5,000 submitted
// ones spread over the log, alternately by card (with the card's letter
// saved and a QSL number, every fifth shared) and by LoTW, all of them also
// submitted for WAZ. Every other QSO is unconfirmed.
void markQSO(dao::Recordset& rs, int i, int rows) {
    rs.setValue(::Item::QSL_Rcvd, QStringLiteral("N"));
    rs.setValue(::Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("N"));
    rs.setValue(::Item::APP_Varnoke_QSL_NUMBER, dao::Value());
    rs.setValue(::Item::WAZVerified, dao::Value());
    const int stride = std::max(1, rows / kSubmitted);
    if (i % stride == 7 % stride && i / stride < kSubmitted) {
        const int j = i / stride;
        if (j % 2 == 0) {
            rs.setValue(::Item::QSL_Rcvd, QStringLiteral("S"));
            rs.setValue(::Item::APP_Varnoke_QSL_Rcvd_Save, QStringLiteral("Y"));
            rs.setValue(::Item::APP_Varnoke_QSL_NUMBER, dao::Value(500000 + (j % 10 == 2 ? j - 2 : j)));
        } else {
            rs.setValue(::Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("S"));
            rs.setValue(::Item::APP_Varnoke_LotW_QSLRDATE,
                        dao::Value::date(platform::ole::fromParts(2020, 1, 1) + j % 1500));
        }
        rs.setValue(::Item::WAZVerified, QStringLiteral("S"));
    } else if (i % 40 == 0) {
        const int card = i / 40;
        rs.setValue(::Item::QSL_Rcvd, QStringLiteral("Y"));
        rs.setValue(::Item::APP_Varnoke_QSL_NUMBER, dao::Value(100000 + (card % 10 == 1 ? card - 1 : card)));
    } else if (i % 40 == 20) {
        rs.setValue(::Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("Y"));
        rs.setValue(::Item::APP_Varnoke_LotW_QSLRDATE,
                    dao::Value::date(platform::ole::fromParts(2015, 1, 1) + (i / 40) % 3000));
    }
}

// The cached log of n QSOs, made when missing.
QString cachedLog(const QString& cache, const QString& databases, int n) {
    const QString cached = programbench::cachedLogPath(cache, n, QStringLiteral("submission"));
    if (QFileInfo::exists(cached))
        return cached;
    QElapsedTimer t;
    t.start();
    const QString building = cached + QStringLiteral(".marking");
    QFile::remove(building);
    // The new-log routine fills the progress table from the entity database.
    CorvelModule::OpenDXCCDatabase(databases + QStringLiteral("/DXCC.mdb"));
    programbench::makeRecomputedLog(building, n);
    CorvelModule::CloseDXCCDatabase();
    {
        dao::Database db = dao::Engine::instance().openDatabase(building);
        {
            const lpdgen::BuildCache held(db, n);
            lpdgen::editEachQSO(db, [n](dao::Recordset& rs, int i) { markQSO(rs, i, n); });
        }
        db.close();
    }
    QFile::rename(building, cached);
    std::printf("made %s: %d QSOs in %.1f s\n", qPrintable(cached), n, programbench::ms(t) / 1000);
    std::fflush(stdout);
    return cached;
}

// Unlinked credits of QSOs spread over the log, each the QSO's own values.
void addCredits(dao::Database& db, int rows) {
    if (!db.hasTable(QStringLiteral("DXCCCredit")))
        CorvelModule::CreateDXCCCreditTable(db);
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    dao::Recordset credits = db.openRecordset(QStringLiteral("DXCCCredit"), dao::RecordsetType::Dynaset);
    const int stride = std::max(1, rows / kCredits);
    db.beginTrans();
    int row = 0;
    for (int made = 0; !qsos.eof() && made < kCredits; qsos.moveNext(), ++row) {
        if (row % stride != stride / 2)
            continue;
        const QString mode = qsos.value(::Item::Mode).toString();
        credits.addNew();
        credits.setValue(QStringLiteral("Call"), qsos.value(::Item::Call).toString());
        credits.setValue(QStringLiteral("Prefix"), qsos.value(::Item::DXCCPrefix).toString());
        credits.setValue(QStringLiteral("CountryCode"), qsos.value(::Item::DXCCID).toString());
        credits.setValue(QStringLiteral("Date"),
                         platform::ole::toQDateTime(qsos.value(::Item::QSO_Begin).toDouble())
                             .toString(QStringLiteral("yyyy-MM-dd")));
        credits.setValue(QStringLiteral("Band"), qsos.value(::Item::Band).toString());
        credits.setValue(QStringLiteral("Freq"), qsos.value(::Item::Freq).toDouble());
        credits.setValue(QStringLiteral("Mode"), mode == u"CW" ? QStringLiteral("CW")
                                                 : mode == u"SSB" ? QStringLiteral("PHONE")
                                                                  : QStringLiteral("DATA"));
        credits.setValue(QStringLiteral("ARRLQSONumber"), QString::number(3000000 + made) + QLatin1Char('C'));
        credits.setValue(QStringLiteral("Dup"), QStringLiteral("N"));
        credits.setValue(QStringLiteral("LinkStatus"), 0);
        credits.update();
        ++made;
    }
    db.commitTrans();
    credits.close();
    qsos.close();
}

// ---- measuring

struct Measure {
    double wall = 0;
    double peakGrowth = 0;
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
    m.peakGrowth = std::max(0.0, benchmem::statusMB("VmHWM:") - before);
    return m;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Results {
    // Per size: each case's median wall time and peak growth.
    std::map<int, std::map<QString, Measure>> figures;
};

Results& results() {
    static Results r;
    return r;
}

// Prints and records a case: the median of its runs against its goal.
void report(const char* operation, int rows, const std::vector<Measure>& runs, double goalSeconds,
            const QString& outcome) {
    std::vector<double> walls, peaks;
    for (const Measure& m : runs) {
        walls.push_back(m.wall);
        peaks.push_back(m.peakGrowth);
    }
    const double wall = median(walls);
    const double peak = median(peaks);
    const bool perClick = goalSeconds < 1;
    std::printf("%8d  %-44s  wall %10.3f %s (goal < %g %s %s)  per QSO %8.3f us  peak +%5.0f MB  (%zu runs)  %s\n",
                rows, operation, perClick ? wall * 1000 : wall, perClick ? "ms" : "s",
                perClick ? goalSeconds * 1000 : goalSeconds, perClick ? "ms" : "s",
                wall < goalSeconds ? "ok" : "MISSED", wall * 1e6 / rows, peak, runs.size(), qPrintable(outcome));
    std::fflush(stdout);
    if (QLatin1String(operation) == QLatin1String("Assemble DXCC, 5% confirmed"))
        benchgoals::scales(QLatin1String(operation), 1.5);
    benchgoals::record(QLatin1String(operation), rows, wall, goalSeconds);
    benchcheck::goal(wall < goalSeconds, QStringLiteral("%1 at %2 QSOs: %3 s, goal < %4 s")
                                              .arg(QLatin1String(operation))
                                              .arg(rows)
                                              .arg(wall)
                                              .arg(goalSeconds));
    results().figures[rows][QLatin1String(operation)] = {wall, peak};
}

int count(const QString& criteria) {
    dao::Database db = CorvelModule::GetLogDatabase();
    return benchcheck::countQSOs(db, criteria);
}

// ---- the cases

void reportCases(int n, int runs, UrlCatcher& desktop) {
    const double goal = n >= 1000000 ? 2 : 1;
    const struct {
        const char* operation;
        void (*generate)();
    } reports[] = {{"Planning report (5,000 S)", CorvelModule::GenerateARRLPlanningReport},
                   {"Card record sheet (5,000 S)", CorvelModule::GenerateDXCCCardRecordSheet},
                   {"LoTW record sheet (5,000 S)", CorvelModule::GenerateLotWRecordSheet},
                   {"Card ADIF (5,000 S)", CorvelModule::ExportCardSubmission}};
    for (const auto& r : reports) {
        std::vector<Measure> measured;
        qsizetype opened = desktop.paths().size();
        for (int run = 0; run < runs; ++run)
            measured.push_back(measure([&] { r.generate(); }));
        QString outcome = QStringLiteral("nothing opened");
        if (desktop.paths().size() > opened) {
            QFile file(desktop.paths().last());
            int lines = 0;
            if (file.open(QIODevice::ReadOnly))
                lines = static_cast<int>(file.readAll().count('\n'));
            outcome = QStringLiteral("%1: %2 lines").arg(QFileInfo(file).fileName()).arg(lines);
        }
        report(r.operation, n, measured, goal, outcome);
    }
}

// The 5,000 QSOs submitted for WAZ marked "S" again (untimed): the
// submission rows are those submitted by card or LoTW, as the log was made.
void markWAZSubmitted() {
    CorvelModule::GetLogDatabase().setFieldWhere(
        QStringLiteral("QSOs"), QStringLiteral("QSL_Rcvd = 'S' OR APP_Varnoke_LotW_QSL_RCVD = 'S'"),
        QStringLiteral("WAZVerified"), dao::Value(QStringLiteral("S")));
    Link<LogDisplayFilterLink>::current().RefreshLogPosition();
    QCoreApplication::processEvents();
}

void verifyResetCase(int n, int runs, FakeDdePeer& pelvatch) {
    // WAZ's realtime progress on: each verified QSO's zone raised, and the
    // spot collector told of it.
    Options::SetWAZProgressDisplayCheck(true);
    {
        // The generated log holds no WAZ table: the zones' rows as the
        // option's click makes them.
        dao::Database db = CorvelModule::GetLogDatabase();
        if (!db.hasTable(QStringLiteral("WAZProgress"))) {
            WAZModule::CreateWAZProgressTableInLog();
            WAZModule::InitializeWAZProgressTable(db);
        }
    }
    DXCCSubmission& window = dxccSubmission();
    for (auto* boxes : {&window.SubmitCardsCheck, &window.SubmitLotWCheck})
        if (boxes->exists(DXCCSubmission::kWAZ))
            (*boxes)[DXCCSubmission::kWAZ].setValue(1);
    const QString submitted = QStringLiteral("WAZVerified = 'S'");
    std::vector<Measure> measured;
    int before = 0, verified = 0, reset = 0;
    qsizetype notices = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run verifies the 5,000 "S" marks, then resets 5,000 "S" marks
        // (marked again in between, untimed).
        markWAZSubmitted();
        before = count(submitted);
        const qsizetype sent = pelvatch.executes().size();
        const Measure verify = measure([&] {
            CorvelModule::SubmissionCommandFrame frame(
                CorvelModule::SubmissionCommandOf(CorvelModule::SubmissionCommandKind::MakeVerified));
            if (frame.proceed())
                CorvelModule::VerifySubmission(frame, QStringLiteral("WAZ"));
        });
        verified = count(QStringLiteral("WAZVerified = 'V'"));
        markWAZSubmitted();
        const Measure resetRun = measure([&] {
            CorvelModule::SubmissionCommandFrame frame(
                CorvelModule::SubmissionCommandOf(CorvelModule::SubmissionCommandKind::ResetSubmission));
            if (frame.proceed())
                CorvelModule::ResetSubmission(frame, QStringLiteral("WAZ"));
        });
        reset = count(submitted);
        measured.push_back({verify.wall + resetRun.wall, std::max(verify.peakGrowth, resetRun.peakGrowth)});
        // The notices travel on the peer's thread.
        pelvatch.waitForExecutes(static_cast<int>(sent) + 1, 2000);
        notices = pelvatch.executes().size() - sent;
    }
    markWAZSubmitted();
    report("Verify then Reset, 5,000 WAZ S", n, measured, n >= 1000000 ? 30 : 15,
           QStringLiteral("%1 S before each, %2 V after Verify, %3 S left after Reset, %4 notices a run")
               .arg(before)
               .arg(verified)
               .arg(reset)
               .arg(notices));
}

void creditWindowCases(int n) {
    DXCCCreditUI& window = dxccCreditUI();
    window.OpenWindow();
    QCoreApplication::processEvents();
    dao::Recordset& credits = window.DXCCCreditPosition.recordset();
    if (!credits.isOpen() || credits.eof()) {
        std::printf("%8d  the credits window shows no credit: its cases are left out\n", n);
        benchcheck::check(false, QStringLiteral("credits shown at %1 QSOs").arg(n));
        return;
    }
    // Show QSO(s) for each unlinked credit in turn.
    std::vector<Measure> clicks;
    int shown = 0;
    for (credits.moveFirst(); !credits.eof() && static_cast<int>(clicks.size()) < kCredits; credits.moveNext()) {
        QCoreApplication::processEvents();
        clicks.push_back(measure([&] { window.CandidateQSOsCmd_Click(); }));
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        shown += display.isOpen() ? display.recordCount() : 0;
    }
    report("Candidate search (Show QSO(s)), per click", n, clicks, n >= 1000000 ? 0.1 : 0.05,
           QStringLiteral("%1 credits, %2 QSOs shown in all").arg(clicks.size()).arg(shown));

    // The comparison after each move of the display.
    Link<LogDisplayFilterLink>::current().FilterClear(false);
    QCoreApplication::processEvents();
    credits.moveFirst();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    std::vector<Measure> moves;
    if (display.isOpen() && !display.eof()) {
        display.moveFirst();
        for (int i = 0; i < kMoves && !display.eof(); ++i, display.moveNext())
            moves.push_back(measure([&] {
                window.UpdateSelectedQSO();
                window.UpdateLinkageStatus();
            }));
    }
    report("Comparison per display move", n, moves, 0.001,
           QStringLiteral("%1 moves; %2").arg(moves.size()).arg(window.CreditFrame.caption()));
    window.hide();
}

void assembleCase(int n) {
    Options::SetDXCCSubmitCardsCheck(true);
    Options::SetDXCCSubmitLotWCheck(true);
    Options::SetSubmissionPriority(0);
    Options::SetDXCCSubmitDeletedCheck(true);
    for (int slot = 3; slot <= 16; ++slot)
        Options::SetAwardCheck(slot, true);
    const QString marked = QStringLiteral("QSL_Rcvd = 'S' OR APP_Varnoke_LotW_QSL_RCVD = 'S'");
    const int before = count(marked);
    const Measure m = measure([] {
        CorvelModule::SubmissionCommandFrame frame(
            CorvelModule::SubmissionCommandOf(CorvelModule::SubmissionCommandKind::AssembleSubmission));
        if (frame.proceed())
            CorvelModule::GenerateARRLSubmission();
    });
    const int after = count(marked);
    benchcheck::check(after > before, QStringLiteral("Assemble marked QSOs at %1 QSOs").arg(n));
    report("Assemble DXCC, 5% confirmed", n, {m}, n >= 1000000 ? 10 : 2,
           QStringLiteral("%1 QSOs submitted before, %2 after").arg(before).arg(after));
}

// The rows one walk of the selection holds at most: the largest entity's
// QSOs confirmed or submitted in one of its items (it reads no others).
int largestWalk() {
    int largest = 0;
    for (const dao::GroupRow& entity : CorvelModule::GetLogDatabase().groupRows(
             QStringLiteral("QSOs"),
             QStringLiteral("(QSL_Rcvd IN ('S','Y','E','B','M')) OR (APP_Varnoke_LotW_QSL_RCVD IN ('S','Y'))"),
             {QStringLiteral("DXCCID")}))
        largest = std::max(largest, static_cast<int>(entity.count));
    return largest;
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
    const QString cache = QDir(given.cache).filePath(QStringLiteral("submission"));
    QDir().mkpath(cache);
    lpdgen::initializeLogDefinitions();
    const QString databases = programbench::prepareProgramFolder(folders.home());
    // The operator answers every question Yes or OK.
    programbench::BenchOperator answers;
    answers.print = verbose();
    UrlCatcher desktop; // the reports are opened by nothing

    for (const char* operation :
         {"Assemble DXCC, 5% confirmed", "Planning report (5,000 S)", "Card record sheet (5,000 S)",
          "LoTW record sheet (5,000 S)", "Card ADIF (5,000 S)", "Verify then Reset, 5,000 WAZ S",
          "Candidate search (Show QSO(s)), per click", "Comparison per display move"})
        benchgoals::declare(QLatin1String(operation));
    std::map<int, int> largest;
    for (const int n : given.sizes) {
        cachedLog(cache, databases, n);
        const QString log = programbench::installLog(cache, databases, n, QStringLiteral("submission"));
        {
            dao::Database db = dao::Engine::instance().openDatabase(log);
            addCredits(db, n);
            db.close();
        }
        // The spot collector, running before the program starts, so that
        // the program links to it.
        auto pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        QElapsedTimer started;
        started.start();
        programbench::startMain();
        std::printf("== %d QSOs (start-up %.1f s)\n", n, programbench::ms(started) / 1000);
        std::fflush(stdout);
        largest[n] = largestWalk();

        reportCases(n, given.runs, desktop);
        verifyResetCase(n, given.runs, *pelvatch);
        // Assemble before the credits window moves the display off the
        // start-up's current QSO (the frame checks the current QSO).
        assembleCase(n);
        creditWindowCases(n);

        programbench::printNewErrorLines(verbose());
        programbench::stopMain();
        pelvatch->hangUp();
        pelvatch->quit();
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(log + QLatin1String(side));
    }

    // Assemble's cost per QSO and its memory at the largest size against
    // the smallest's: within 1.5 times, the memory with one walk's rows
    // (a QSO and its bookmark each) besides.
    auto& figures = results().figures;
    if (figures.size() > 1) {
        const int small = figures.begin()->first, large = figures.rbegin()->first;
        const QString assemble = QStringLiteral("Assemble DXCC, 5% confirmed");
        const Measure s = figures[small][assemble], l = figures[large][assemble];
        const double perQSO = (l.wall / large) / std::max(1e-12, s.wall / small);
        std::printf("\nAssemble per QSO at %d over %d: %.2fx (goal <= 1.5x %s)\n", large, small, perQSO,
                    perQSO <= 1.5 ? "ok" : "MISSED");
        benchcheck::goal(perQSO <= 1.5, QStringLiteral("Assemble's cost per QSO within 1.5x"));
        double smallPeak = 0, largePeak = 0;
        for (const auto& [operation, m] : figures[small])
            smallPeak = std::max(smallPeak, m.peakGrowth);
        for (const auto& [operation, m] : figures[large])
            largePeak = std::max(largePeak, m.peakGrowth);
        const double allowance =
            1.5 * smallPeak + largest[large] * double(sizeof(QSORecord) + sizeof(dao::Bookmark)) / 1e6;
        std::printf("largest peak growth: %.0f MB at %d, %.0f MB at %d (goal <= %.0f MB with one walk of %d rows %s)\n",
                    smallPeak, small, largePeak, large, allowance, largest[large],
                    largePeak <= allowance ? "ok" : "MISSED");
        benchcheck::goal(largePeak <= allowance, QStringLiteral("peak memory within 1.5x plus one walk"));
    }
    std::printf("peak resident memory of the process: %.0f MB\n", benchmem::peakMB());
    benchgoals::print();
    return benchcheck::exitCode();
}
