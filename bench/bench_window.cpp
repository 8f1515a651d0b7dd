// The main window driven in process, offscreen, on logs of 10,000, 100,000
// and 1,000,000 QSOs: start-up to ready, New, a callsign and Enter on the new
// QSO (a station of the busiest entity and one of a rare entity), the
// double-click on Call (that station's QSOs), deleting an ordinary QSO of the
// log (one without confirmations, so that its entity's progress needs no
// rebuild) and logging one; each figure but the start-up the median of the
// rounds.
//
// Each log is made once with the program's own new-log routine, filled
// through the layer by the generator of bench_lpd, its award progress
// computed once by the full recompute (as a log in use has it), kept in the
// cache folder and copied for each run. The clock stands after the logs'
// newest QSO.
// The check of the log's pages that the opening begins runs on a thread of
// its own: the start-up does not wait for it, and the bench times its
// verdict from the start-up's beginning (it must find the log whole), and
// the same check of the closed log, which a backup makes before its copy.
// BENCH_WINDOW_VERBOSE set writes the messages and the diagnostic log to
// stderr (diagnostic mode slows every operation). BENCH_WINDOW_STARTUP_ONLY
// set measures the start-up alone, once per round on a fresh copy of the
// log started on once before (the median of its wall and CPU times). Usage:
//   bench_window [sizes, e.g. 10000,100000] [cache folder] [rounds, default 5]
#include "Checks.h"
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"
#include "platform/forms/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/entities/EntityDatabase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// The Recompute Actions report is opened for the operator: here it is only kept.
class ReportsOpened : public QObject {
    Q_OBJECT
public:
    ReportsOpened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ReportsOpened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl& url) { (void)url; }
};

using programbench::ms;

// The time fn takes. Under valgrind --tool=callgrind --instr-atstart=no,
// the operations named by BENCH_WINDOW_PROFILE (start-up, New, Enter,
// double-click, delete, save) are the ones counted.
double timed(const char* what, const std::function<void()>& fn) {
    static const QByteArray profiled = qgetenv("BENCH_WINDOW_PROFILE");
    const bool counted = profiled == what;
    if (counted)
        CALLGRIND_START_INSTRUMENTATION;
    QElapsedTimer t;
    t.start();
    fn();
    const double elapsed = ms(t);
    if (counted)
        CALLGRIND_STOP_INSTRUMENTATION;
    return elapsed;
}

struct Figures {
    double startup = 0, startupCpu = 0, newQSO = 0, busyEnter = 0, rareEnter = 0, doubleClick = 0, deleteQSO = 0, save = 0;
    double close = 0;
    int shownAfterDoubleClick = 0;
    // The background check of the log's pages: from the start-up's beginning
    // to its verdict, and whether it found the log whole.
    double verdict = 0;
    bool whole = false;
};

bool verbose() { return qEnvironmentVariableIsSet("BENCH_WINDOW_VERBOSE"); }

// The median of the times measured.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void printNewErrorLines() { programbench::printNewErrorLines(verbose()); }

// Types the callsign into the new QSO's Call box and strikes Shift+Enter,
// which initialises the QSO from the callsign at once (plain Enter does the
// same when the focus reaches the Mode selector); the time of the Enter.
double callsignEnter(const QString& call) {
    QLineEdit* box = qsoItemPanels().Fieldbox[Item::Call].lineEdit();
    QTest::keyClicks(box, call);
    return timed("Enter", [&] { QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier); });
}

// New, as the operator clicks it; fails the bench when no new QSO came.
double newQSO() {
    const int before = CorvelModule::LogDisplayRecordset().recordCount();
    const double t = timed("New", [] { qsoCommands().NewCmd_Click(); });
    if (!qsoItemPanels().Fieldbox[Item::Call].text().isEmpty() ||
        CorvelModule::LogDisplayRecordset().recordCount() < before + 1) {
        std::fprintf(stderr, "New did not make a QSO (set BENCH_WINDOW_VERBOSE for the error log)\n");
        printNewErrorLines();
        benchcheck::stop(1);
    }
    return t;
}

// The band, the mode and the end time given as the operator does.
void completeQSO() {
    Common::SetCombo(qsoItemPanels().Fieldcombo[Item::Band], QStringLiteral("20M"));
    Common::SetCombo(qsoItemPanels().Fieldcombo[Item::Mode], QStringLiteral("CW"));
    platform::forms::TextBox& end = qsoItemPanels().Fieldbox[Item::QSO_End];
    if (end.text().isEmpty())
        end.setText(qsoItemPanels().Fieldbox[Item::QSO_Begin].text());
}

double saveQSO() {
    completeQSO();
    return timed("save", [] { qsoCommands().SaveCmd_Click(0); });
}

// The QSO of that number deleted on the whole log's display, where it is
// the newest (the last in QSO_Begin order).
double deleteNewQSO(const QString& number) {
    logPageDisplay().FilterClear(false);
    logPageDisplay().LogLastCmd_Click();
    if (qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text() != number) {
        std::fprintf(stderr, "the new QSO %s is not the last of the display (%s is)\n", qPrintable(number),
                     qPrintable(qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text()));
        benchcheck::stop(1);
    }
    qsoCommands().DeleteCmd_MouseDown(1, 0, 0, 0);
    return timed("delete new", [] { qsoCommands().DeleteCmd.click(); });
}

// An ordinary QSO of the log deleted on the whole log's display: the newest
// generated QSO before the rounds' own, at least skip rows from the end,
// without card or LoTW confirmation (its entity's progress stays as it is).
double deleteOrdinaryQSO(int skip) {
    logPageDisplay().FilterClear(false);
    logPageDisplay().LogLastCmd_Click();
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    const auto item = [&rs](int i) { return rs.value(CorvelModule::QSOFieldName(i)).toString(); };
    int at = rs.recordCount() - 1 - skip;
    for (rs.setAbsolutePosition(at); at > 0; rs.setAbsolutePosition(--at))
        if (item(Item::Call) != QLatin1String("W1AW") && item(Item::QSL_Rcvd) == QLatin1String("N") &&
            item(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("N"))
            break;
    const QString number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
    if (number != item(Item::APP_Varnoke_QSO_NUMBER)) {
        std::fprintf(stderr, "the item boxes do not show the QSO to delete\n");
        benchcheck::stop(1);
    }
    const int before = rs.recordCount();
    qsoCommands().DeleteCmd_MouseDown(1, 0, 0, 0);
    const double t = timed("delete", [] { qsoCommands().DeleteCmd.click(); });
    if (CorvelModule::LogDisplayRecordset().recordCount() != before - 1) {
        std::fprintf(stderr, "the QSO %s was not deleted\n", qPrintable(number));
        printNewErrorLines();
        benchcheck::stop(1);
    }
    // Back to the rounds' valid QSO (the generated ones lack items the
    // checks want, so New would not leave them).
    rs.moveLast();
    return t;
}

// The main window closed as the operator closes it, its windows destroyed
// and the log closed, as the program's end does.
void closeMain() {
    corvelMain().unload(0);
    platform::forms::destroyDefaultInstances();
    CorvelModule::CloseLog();
}

// Start-up: the window loaded, the log opened and shown, the deferred
// start-up run and the pending events handled. Its wall and CPU time.
void startUp(platform::ManualClock& clock, Figures& f) {
    const double cpu = programbench::cpuMs();
    QElapsedTimer since;
    since.start();
    f.startup = timed("start-up", [&] {
        CorvelMain& main = corvelMain();
        main.onProgramEnd = [] {};
        main.load();
        clock.advance(250);
        QCoreApplication::processEvents();
    });
    f.startupCpu = programbench::cpuMs() - cpu;
    dao::IntegrityVerdict v;
    while (CorvelModule::LogOpen() && (v = CorvelModule::GetLogDatabase().integrityVerdict()).state ==
                                          dao::IntegrityVerdict::Unknown &&
           since.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    f.verdict = ms(since);
    f.whole = v.state == dao::IntegrityVerdict::Whole;
    if (!f.whole) {
        std::fprintf(stderr, "the check of the log's pages did not find it whole: %s\n", qPrintable(v.problem));
        printNewErrorLines();
        benchcheck::stop(1);
    }
}

// The check of the closed log's pages, as a backup makes it: its time; the
// bench stops when the log is not found whole.
double checkClosedLog(const QString& log) {
    dao::IntegrityVerdict v;
    const double t = timed("page check", [&] { v = dao::Engine::instance().checkFileIntegrity(log); });
    if (v.state != dao::IntegrityVerdict::Whole) {
        std::fprintf(stderr, "the closed log's check did not find it whole: %s\n", qPrintable(v.problem));
        benchcheck::stop(1);
    }
    return t;
}

Figures drive(platform::ManualClock& clock, int rounds, const QString& busyCall) {
    Figures f;
    startUp(clock, f);
    CorvelMain& main = corvelMain();
    main.show();
    (void)QTest::qWaitForWindowExposed(main.window());
    if (verbose())
        Common::SetDebug(true);
    printNewErrorLines();

    std::vector<double> news, busy, rare, dbl, deletes, saves;
    for (int r = 0; r < rounds; ++r) {
        // A station of the log, of its busiest entity: New, its call and
        // Enter, the double-click on the call (that station's QSOs; the
        // display's filter stores the QSO first), then deleted on the whole
        // log's display.
        news.push_back(newQSO());
        QString number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
        busy.push_back(callsignEnter(busyCall));
        completeQSO();
        dbl.push_back(timed("double-click", [] { qsoItemPanels().Fieldbox_DblClick(Item::Call); }));
        f.shownAfterDoubleClick = CorvelModule::LogDisplayRecordset().recordCount();
        if (qsoCommands().SaveCmd[0].enabled())
            (void)saveQSO();
        (void)deleteNewQSO(number);
        deletes.push_back(deleteOrdinaryQSO(10 * r));
        // A new station of a rare entity, logged and deleted.
        (void)newQSO();
        number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text();
        rare.push_back(callsignEnter(QStringLiteral("TF%1XYZ").arg(r % 10)));
        if (verbose())
            std::fprintf(stderr, "round %d: entities %s\n", r, qPrintable(qsoItemPanels().Fieldbox[Item::DXCCID].text()));
        saves.push_back(saveQSO());
        (void)deleteNewQSO(number);
        if (verbose())
            std::fprintf(stderr, "round %d: display %d QSOs\n", r, CorvelModule::LogDisplayRecordset().recordCount());
        printNewErrorLines();
    }
    f.newQSO = median(news);
    f.busyEnter = median(busy);
    f.rareEnter = median(rare);
    f.doubleClick = median(dbl);
    f.deleteQSO = median(deletes);
    f.save = median(saves);

    f.close = timed("close", closeMain);
    programbench::stopMain();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);

    const lpdgen::Args given = lpdgen::args(argc, argv, {10000, 100000, 1000000}, 5);
    const std::vector<int>& sizes = given.sizes;
    const QString& cache = given.cache;
    const int rounds = given.runs;
    ReportsOpened reports;
    const QString databases = programbench::prepareProgramFolder(folders.home());

    // The deletions' questions are answered Yes.
    platform::ScriptedDialogs answers([](const QString&) {});
    programbench::answerAsTheOperator(answers, verbose());
    platform::Dialogs::install(&answers);
    // The clock after the newest QSO of the logs, so that their QSOs are
    // in the past as the item checks want them.
    platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    platform::Clock::install(&clock);
    const bool startupOnly = qEnvironmentVariableIsSet("BENCH_WINDOW_STARTUP_ONLY");
    if (startupOnly)
        std::printf("%-10s %10s %14s %14s\n", "QSOs", "start-up", "start-up CPU", "page check");
    else
        std::printf("%-10s %10s %10s %10s %14s %14s %12s %10s %10s %10s\n", "QSOs", "start-up", "(CPU)", "New",
                    "call+Enter US", "call+Enter TF", "dbl-click", "delete", "save", "close");
    int failures = 0;
    for (const int n : sizes) {
        const auto freshLog = [&] {
            const QString log = programbench::installLog(cache, databases, n);
            // No network service: the machine's ports are not the bench's.
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"),
                                QStringLiteral("ServiceBasePort"), QStringLiteral("off"));
            // A log in use: started on and closed once, untimed, so that it
            // holds the tables its first opening adds (the QSL queue) and the
            // settings a first start writes, as the operator's log does.
            Figures first;
            startUp(clock, first);
            programbench::stopMain();
            return log;
        };
        if (startupOnly) {
            std::vector<double> walls, cpus, verdicts;
            for (int r = 0; r < rounds; ++r) {
                freshLog();
                Figures f;
                startUp(clock, f);
                programbench::stopMain();
                walls.push_back(f.startup);
                cpus.push_back(f.startupCpu);
                verdicts.push_back(f.verdict);
            }
            std::printf("%-10d %8.0f ms %11.0f ms %11.0f ms\n", n, median(walls), median(cpus), median(verdicts));
            std::fflush(stdout);
            continue;
        }
        const QString log = freshLog();
        const Figures f = drive(clock, rounds, programbench::busyStation(log));
        const double closedCheck = checkClosedLog(log);
        std::printf("%-10d %8.0f ms %7.0f ms %7.1f ms %11.1f ms %11.1f ms %9.1f ms %7.1f ms %7.1f ms %7.0f ms   (%d QSOs shown)\n",
                    n, f.startup, f.startupCpu, f.newQSO, f.busyEnter, f.rareEnter, f.doubleClick, f.deleteQSO, f.save,
                    f.close, f.shownAfterDoubleClick);
        std::fflush(stdout);
        // Start-up and close should not grow with the log; the rest are
        // window operations (< 50 ms).
        benchgoals::recordFlat(QStringLiteral("start-up"), n, f.startup / 1000);
        benchgoals::record(QStringLiteral("New"), n, f.newQSO / 1000, 0.05);
        benchgoals::record(QStringLiteral("call + Enter, busiest entity"), n, f.busyEnter / 1000, 0.05);
        benchgoals::record(QStringLiteral("call + Enter, rare entity"), n, f.rareEnter / 1000, 0.05);
        benchgoals::record(QStringLiteral("double-click on Call"), n, f.doubleClick / 1000, 0.05);
        benchgoals::record(QStringLiteral("delete"), n, f.deleteQSO / 1000, 0.05);
        benchgoals::record(QStringLiteral("save"), n, f.save / 1000, 0.05);
        benchgoals::recordFlat(QStringLiteral("close"), n, f.close / 1000);
        // The check of every page grows with the log, at most as fast.
        benchgoals::recordScaling(QStringLiteral("page check's verdict after start-up"), n, f.verdict / 1000);
        benchgoals::recordScaling(QStringLiteral("page check of the closed log (backup)"), n, closedCheck / 1000);
        if (f.shownAfterDoubleClick <= 0) {
            std::printf("FAILED: the double-click on Call showed no QSO at %d\n", n);
            ++failures;
        }
    }
    benchgoals::print();
    platform::Clock::install(nullptr);
    platform::Dialogs::install(nullptr);
    return failures == 0 ? 0 : 1;
}

#include "bench_window.moc"
