// The configuration windows' option tables in the program, offscreen, with a
// generated log open (100,000 and 1,000,000 QSOs by default, bench_window's
// cached logs) and a settings file that holds every key of the tables at a
// value other than its default:
// - both windows made and loaded as at start-up (before any log opens);
// - the loads of the windows' three tables and their unload sweeps with the
//   log open, and the peak memory the loads add to the open log's;
// - a card-dimension keystroke (a change that writes its group), the
//   program's settings writes deferred as they are once it has started;
// - the per-log refill at log open (the log's settings read into both
//   windows);
// - "Display seconds" and the frequency and power precisions re-formatting
//   the grid, which must not requery or reopen the display's recordset;
// - ChronSort's re-sort of the display, and its cost per QSO across sizes.
// Prints the median of each and a table of goals. Fails (non-zero) when, on
// any of three settings files (every key at a value other than its default,
// every key absent, every key garbage), a loaded control does not hold what
// the load should leave, when a format flip requeries the display, or when
// the deferred keystroke's text is not in the file after the flush.
// Usage: bench_config [sizes, e.g. 100000,1000000] [cache folder] [runs, default 20]
// BENCH_CONFIG_VERBOSE set writes the messages to stderr, and the windows'
// loads one by one; BENCH_CONFIG_LOADS_ONLY set times the windows' loads
// alone (for a profile of them).
#include "BenchGoals.h"
#include "DisplayFlips.h"
#include "Memory.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/SettingsBatch.h"
#include "config/setup/CorvelSetup.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "config/setup/SetupOptionRows.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

using OptionTable::Form;
using OptionTable::Row;

bool verbose() { return qEnvironmentVariableIsSet("BENCH_CONFIG_VERBOSE"); }

// The settings files the check loads.
enum class Fixture { NonDefault, Absent, Garbage };

const char* nameOf(Fixture f) {
    switch (f) {
    case Fixture::NonDefault: return "every key at a value other than its default";
    case Fixture::Absent: return "every key absent";
    case Fixture::Garbage: return "every key garbage";
    }
    return "";
}

// Boxes that exclude another, and contest mode, which sets realtime entry:
// their cascades make the load's end state differ from the store by design.
bool cascades(const Row& row) {
    // The regional award boxes clear themselves when their award lists are
    // not in the program's folder (they are not, here). Of each group of QSL
    // Sent Via boxes one is set, the last, which clears the others.
    for (const char* cascading :
         {"DefaultTXPowerByBand", "HDMacrosEnabled", "CaptureMode", "DOK", "CQWAERegion", "AddNeededSetQSLViaBuro",
          "AddNeededSetQSLViaDirect", "AddNeededSetQSLViaElectronic", "AddRequestedSetQSLViaBuro", "AddRequestedSetQSLViaDirect"})
        if (row.key == QLatin1String(cascading))
            return true;
    return false;
}

// The text a fixture stores for the row; nullopt leaves the key absent.
std::optional<QString> storedText(const Row& row, size_t i, Fixture fixture) {
    if (fixture == Fixture::Absent || cascades(row))
        return std::nullopt;
    if (fixture == Fixture::Garbage)
        return QStringLiteral("#garbage%1~").arg(i);
    switch (row.form) {
    case Form::ListEntry: return std::nullopt; // what a list holds depends on what fills it
    case Form::Text:
        if (row.defaultFrom >= 0)
            return std::nullopt;
        return QStringLiteral("v%1").arg(i);
    case Form::Measurement: return QStringLiteral("1.5");
    case Form::Count: return QStringLiteral("7");
    case Form::Flag:
    case Form::Check: return row.fallback == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case Form::Choice:
    case Form::Integer: return QString::number(row.fallback == QString::number(row.high) ? row.low : row.high);
    case Form::Boolean: return row.fallback == u"True" ? QStringLiteral("False") : QStringLiteral("True");
    case Form::Colour: return QStringLiteral("65280");
    case Form::FontSize: return QStringLiteral("9.5");
    case Form::PageLayout: return QStringLiteral("-1");
    }
    return std::nullopt;
}

void storeFixture(const std::vector<Row>& rows, Fixture fixture) {
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::optional<QString> text = storedText(rows[i], i, fixture);
        if (!text)
            continue;
        auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == rows[i].section; });
        if (it == sections.end())
            it = sections.insert(sections.end(), {rows[i].section, {}});
        it->second.emplace_back(rows[i].key, *text);
    }
    for (const auto& [section, entries] : sections)
        Common::SaveSettings(QStringLiteral("Varnoke"), section, entries);
}

// What the step-by-step load leaves in each row's control for the fixture,
// in the form the control is given: the stored text when the row accepts
// it, else the row's default (for a row whose default is another row's
// value, what that row was left with; for one whose default is found as it
// loads, what is found).
std::vector<QString> expectedShown(const std::vector<Row>& rows, Fixture fixture) {
    std::vector<QString> shown(rows.size()), stored(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::optional<QString> text = storedText(row, i, fixture);
        const bool present = text && (row.form == Form::Text || !text->trimmed().isEmpty());
        if (!present || !OptionTable::ReadValue(row, *text, shown[i])) {
            const QString fallback = row.defaultFrom >= 0 ? stored[static_cast<size_t>(row.defaultFrom)]
                                     : row.fallbackOf      ? row.fallbackOf()
                                                           : row.fallback;
            if (!OptionTable::ReadValue(row, fallback, shown[i]) || (row.exactDefault && row.defaultFrom < 0))
                shown[i] = fallback;
        }
        stored[i] = OptionTable::StoredValue(row, shown[i]);
    }
    return shown;
}

// The rows whose control does not hold what the load should leave.
int mismatches(const std::vector<Row>& rows, OptionTable::Controls& controls, Fixture fixture) {
    const std::vector<QString> expected = expectedShown(rows, fixture);
    int wrong = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        QString held;
        if (cascades(row) || row.getter || row.form == Form::ListEntry || !controls.shown(row, held))
            continue;
        if (held != expected[i]) {
            ++wrong;
            std::fprintf(stderr, "%s: %s\\%s holds \"%s\", the load should leave \"%s\"\n", nameOf(fixture),
                         qPrintable(row.section), qPrintable(row.key), qPrintable(held), qPrintable(expected[i]));
        }
    }
    return wrong;
}

// The windows' option tables: the configuration window's, and the QSL
// configuration window's options and print settings.
const std::vector<const std::vector<Row>*>& tables() {
    static const std::vector<const std::vector<Row>*> all = {&SetupOptionRows::Rows(), &QSLSetupOptionRows::Rows(),
                                                             &QSLPrintSettings::Settings()};
    return all;
}

using LoadStates = std::vector<OptionTable::LoadState>;

LoadStates loadTables(OptionTable::Controls& controls) {
    LoadStates states(tables().size());
    for (size_t t = 0; t < tables().size(); ++t)
        OptionTable::Load(*tables()[t], controls, states[t], [](const Row&) { return true; }, QStringLiteral("bench"));
    return states;
}

void sweepTables(OptionTable::Controls& controls, const LoadStates& states) {
    for (size_t t = 0; t < tables().size(); ++t)
        OptionTable::Sweep(*tables()[t], controls, states[t], OptionTable::AtUnload, QStringLiteral("bench"));
}

// The settings file emptied and written as the fixture says.
void useFixture(Fixture fixture) {
    platform::SettingsStore::writeGathered();
    QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
    for (const std::vector<Row>* rows : tables())
        storeFixture(*rows, fixture);
}

// Both windows made and loaded as at the program's start (no log open yet,
// the settings saved meanwhile written at the start-up's end), on the
// non-default settings: the QSL configuration window loads as it is made,
// the configuration window in its load.
double windowLoadsMs() {
    useFixture(Fixture::NonDefault);
    platform::forms::destroyDefaultInstances();
    QElapsedTimer t;
    double qslMs = 0, madeMs = 0, ms = 0;
    {
        // As in the program's start-up, which gathers the settings its steps
        // save into one write at its end.
        const Common::SettingsWriteBatch startup;
        t.start();
        qslSetup();
        qslMs = programbench::ms(t);
        corvelSetup();
        madeMs = programbench::ms(t);
        corvelSetup().load();
        ms = programbench::ms(t);
    }
    if (verbose())
        std::printf("  the QSL configuration window made and loaded %.1f ms, the configuration window made %.1f ms, loaded %.1f ms\n",
                    qslMs, madeMs - qslMs, ms - madeMs);
    platform::forms::destroyDefaultInstances();
    return ms;
}

// The check: on each fixture, the tables loaded into new windows leave
// every control as the step-by-step load would. Returns the rows that do
// not; firstLoadMs is the load of the first fixture (every control changed).
int checkFixtures(double& firstLoadMs) {
    int wrong = 0;
    for (const Fixture fixture : {Fixture::NonDefault, Fixture::Absent, Fixture::Garbage}) {
        useFixture(fixture);
        platform::forms::destroyDefaultInstances();
        OptionControls::WindowControls controls(&corvelSetup(), &qslSetup());
        QElapsedTimer t;
        t.start();
        loadTables(controls);
        if (fixture == Fixture::NonDefault)
            firstLoadMs = programbench::ms(t);
        int here = 0;
        for (const std::vector<Row>* rows : tables())
            here += mismatches(*rows, controls, fixture);
        std::printf("check, %s: %d controls not as the load should leave them\n", nameOf(fixture), here);
        wrong += here;
    }
    platform::forms::destroyDefaultInstances();
    return wrong;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double since(const QElapsedTimer& t) { return programbench::ms(t); }

struct Figures {
    double loads = 0, sweeps = 0, keystroke = 0, keystrokeAtOnce = 0, burstWrite = 0, refill = 0, seconds = 0, freqDecimals = 0,
           powerDecimals = 0, chronSort = 0, openLogMB = 0, loadsMB = 0;
    int requeries = 0;
    bool keystrokeOnDisk = false;
    bool resorted = false; // ChronSort reached the display
};

Figures measure(int runs) {
    Figures f;
    f.openLogMB = benchmem::statusMB("VmRSS:");
    CorvelSetup& setup = corvelSetup();
    QSLSetup& qsl = qslSetup();
    OptionControls::WindowControls controls(&setup, &qsl);

    // Both tables loaded and swept, as the windows' loads and unloads do.
    std::vector<double> loads, sweeps;
    benchmem::resetPeak();
    const double before = benchmem::statusMB("VmRSS:");
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const LoadStates states = loadTables(controls);
        QCoreApplication::processEvents();
        loads.push_back(since(t));
        if (run == 0)
            f.loadsMB = benchmem::statusMB("VmHWM:") - before;
        t.restart();
        sweepTables(controls, states);
        sweeps.push_back(since(t));
    }
    f.loads = median(loads);
    f.sweeps = median(sweeps);
    Common::FlushSettings();

    // The card width typed, its group written each time.
    qsl.printPages().InitializeQSLInfo();
    std::vector<double> keystrokes;
    QString last;
    for (int run = 0; run < runs; ++run) {
        last = run % 2 ? QStringLiteral("5.5") : QStringLiteral("5.25");
        QElapsedTimer t;
        t.start();
        qsl.printPages().QSLCardWidth.setText(last);
        keystrokes.push_back(since(t));
    }
    f.keystroke = median(keystrokes);
    QElapsedTimer burst;
    burst.start();
    Common::FlushSettings();
    f.burstWrite = since(burst);
    const QString file = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    f.keystrokeOnDisk = QSettings(file, QSettings::IniFormat).value(QStringLiteral("QSL/QSLCardWidth")).toString() == last;
    // The same keystrokes with every save written at once, for comparison.
    Common::StopDeferringSettingsWrites();
    std::vector<double> immediate;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        qsl.printPages().QSLCardWidth.setText(run % 2 ? QStringLiteral("5.5") : QStringLiteral("5.25"));
        immediate.push_back(since(t));
    }
    f.keystrokeAtOnce = median(immediate);
    Common::DeferSettingsWrites();

    // The log's settings read again into both windows, as a log's opening does.
    std::vector<double> refills;
    for (int run = 0; run < std::min(runs, 9); ++run) {
        QElapsedTimer t;
        t.start();
        CorvelModule::OpenSettingsRecordset();
        refills.push_back(since(t));
    }
    f.refill = median(refills);

    // The format flips, with the display's recordset watched.
    const auto watched = [&f](const char* what, void (*flip)(int)) {
        const displayflips::RecordsetWatch watch;
        const double ms = displayflips::medianFlipMs(flip);
        if (watch.changes() > 0)
            std::fprintf(stderr, "%s: the display's recordset requeried, re-sorted or reopened %d times\n", what,
                         watch.changes());
        f.requeries += watch.changes();
        return ms;
    };
    f.seconds = watched("Display seconds", displayflips::clickSeconds);
    f.freqDecimals = watched("frequency precision", displayflips::typeFrequencyDecimals);
    f.powerDecimals = watched("power precision", displayflips::typePowerDecimals);

    // ChronSort descending and ascending in turn, the display sorted by
    // begin time (the order it re-sorts).
    logPageDisplay().SortUTCButton.setValue(true);
    QCoreApplication::processEvents();
    const displayflips::RecordsetWatch resorts;
    f.chronSort = displayflips::medianFlipMs([&setup](int i) { setup.ChronOrder[i % 2 == 0 ? 1 : 0].setValue(true); }, 5);
    f.resorted = resorts.changes() > 0;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 20);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    programbench::BenchOperator op;
    op.print = verbose();

    if (qEnvironmentVariableIsSet("BENCH_CONFIG_LOADS_ONLY")) {
        for (int run = 0; run < given.runs; ++run)
            std::printf("both windows made and loaded: %.1f ms\n", windowLoadsMs());
        return 0;
    }
    double firstLoadMs = 0;
    const int wrong = checkFixtures(firstLoadMs);
    std::printf("the tables loaded into new windows, no log open (every control changed): %.2f ms\n", firstLoadMs);
    std::vector<double> windowLoads;
    double windowsMB = 0;
    for (int run = 0; run < 5; ++run) {
        benchmem::resetPeak();
        const double before = benchmem::statusMB("VmRSS:");
        windowLoads.push_back(windowLoadsMs());
        windowsMB = std::max(windowsMB, benchmem::statusMB("VmHWM:") - before);
    }
    const double windowsMs = median(windowLoads);
    std::printf("both windows made and loaded as at start-up, no log open (median of 5): %.2f ms (goal < 200 ms) %s, "
                "peak memory %.1f MB beyond what the process held (goal < 50 MB) %s\n",
                windowsMs, windowsMs < 200 ? "ok" : "MISSED", windowsMB, windowsMB < 50 ? "ok" : "MISSED");
    benchgoals::record(QStringLiteral("Both windows made and loaded at start-up"), 0, windowsMs / 1000, 0.2);
    benchgoals::figure(QStringLiteral("Both windows' peak memory at start-up"), 0,
                       QStringLiteral("%1 MB").arg(windowsMB, 0, 'f', 1), QStringLiteral("< 50 MB"), windowsMB < 50);

    std::map<int, Figures> figures;
    for (const int n : given.sizes) {
        useFixture(Fixture::NonDefault);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        programbench::installLog(given.cache, databases, n);
        programbench::startMain();
        // The start-up's deferred steps done (its timer refilters the display).
        if (!programbench::runUntil([] { return !corvelMain().GetDeferredStartPending() && !corvelMain().InitTimer.enabled(); },
                                    600000)) {
            std::fprintf(stderr, "the start-up did not end\n");
            return 1;
        }
        // As the program does once it has started.
        Common::DeferSettingsWrites();
        const Figures f = measure(given.runs);
        Common::StopDeferringSettingsWrites();
        programbench::stopMain();
        programbench::printNewErrorLines(verbose());
        figures[n] = f;
        std::printf("%d QSOs (median of %d runs):\n", n, given.runs);
        std::printf("  the three tables loaded %.2f ms, their unload sweeps %.2f ms\n", f.loads, f.sweeps);
        std::printf("  memory: %.0f MB with the log open, the loads' peak %.1f MB beyond it\n", f.openLogMB, f.loadsMB);
        std::printf("  card width keystroke %.3f ms (%.2f ms with each save written at once); the burst's deferred "
                    "write %.2f ms, on disk after it: %s\n",
                    f.keystroke, f.keystrokeAtOnce, f.burstWrite, f.keystrokeOnDisk ? "yes" : "NO");
        std::printf("  per-log refill %.2f ms\n", f.refill);
        std::printf("  Display seconds %.2f ms, frequency precision %.2f ms, power precision %.2f ms; "
                    "display requeried, re-sorted or reopened %d times\n",
                    f.seconds, f.freqDecimals, f.powerDecimals, f.requeries);
        std::printf("  ChronSort re-sort %.1f ms\n", f.chronSort);
        std::fflush(stdout);
        const double s = 1e-3;
        benchgoals::record(QStringLiteral("Both windows' table loads"), n, f.loads * s, 0.2);
        benchgoals::record(QStringLiteral("Both unload sweeps"), n, f.sweeps * s, 0.1);
        benchgoals::record(QStringLiteral("Card-dimension keystroke"), n, f.keystroke * s, 0.005);
        benchgoals::record(QStringLiteral("Per-log refill at log open"), n, f.refill * s, 0.02);
        benchgoals::record(QStringLiteral("Display seconds"), n, f.seconds * s, 0.016);
        benchgoals::record(QStringLiteral("Frequency precision"), n, f.freqDecimals * s, 0.016);
        benchgoals::record(QStringLiteral("Power precision"), n, f.powerDecimals * s, 0.016);
        benchgoals::scales(QStringLiteral("ChronSort re-sort"), 1.5);
        benchgoals::record(QStringLiteral("ChronSort re-sort"), n, f.chronSort * s, 0.3);
        benchgoals::figure(QStringLiteral("Loads' peak memory beyond the open log's"), n,
                           QStringLiteral("%1 MB").arg(f.loadsMB, 0, 'f', 1), QStringLiteral("< 50 MB"), f.loadsMB < 50);
    }
    benchgoals::print();
    if (figures.size() >= 2) {
        const int small = figures.begin()->first, large = figures.rbegin()->first;
        const double ratio = (figures.rbegin()->second.chronSort / large) / (figures.begin()->second.chronSort / small);
        std::printf("ChronSort per QSO, %d / %d: %.2f (goal < 1.5) %s\n", large, small, ratio, ratio < 1.5 ? "ok" : "MISSED");
    }
    for (const auto& [n, f] : figures)
        std::printf("Loads' peak memory beyond the open log's, %d QSOs: %.1f MB (goal < 50 MB) %s\n", n, f.loadsMB,
                    f.loadsMB < 50 ? "ok" : "MISSED");
    int failures = wrong;
    for (const auto& [n, f] : figures) {
        if (f.requeries > 0)
            std::fprintf(stderr, "FAILED: on %d QSOs a format flip requeried or reopened the display (%d)\n", n, f.requeries);
        if (!f.keystrokeOnDisk)
            std::fprintf(stderr, "FAILED: on %d QSOs the card width was not on disk after the flush\n", n);
        if (!f.resorted)
            std::fprintf(stderr, "FAILED: on %d QSOs ChronSort did not re-sort the display\n", n);
        failures += f.requeries + (f.keystrokeOnDisk ? 0 : 1) + (f.resorted ? 0 : 1);
    }
    if (wrong > 0)
        std::fprintf(stderr, "FAILED: %d controls not as the load should leave them\n", wrong);
    return failures == 0 ? 0 : 1;
}
