// Double-clicks on the Capture window's item labels, each filtering the Log
// Page Display on the item's value, in the program driven in process,
// offscreen, on logs of 100,000 and 1,000,000 QSOs: the callsign of the
// busiest station, a grid square (its first four characters, a prefix
// match), a state, a county, a CQ zone, an ITU zone, an IOTA group and a
// frequency (its kHz step). Each figure is the median and the worst of the
// rounds, from the double-click to the display's first screen, with the
// QSOs shown and the program thread's CPU time over every double-click.
// The goals table follows: every median under 50 ms, and the cost on the
// largest log over the smallest's.
//
// The logs are bench_window's (made once by the program's new-log routine,
// kept in the cache folder). Usage:
//   bench_label_filters [sizes, e.g. 100000,1000000] [cache folder] [rounds, default 5]
// BENCH_VERBOSE set writes the messages and the error log to stderr.
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "support/ProcessFolders.h"

#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/LogPageDisplay.h"

#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every double-click shows its first screen within 50 ms, on either log.
constexpr double kGoalSeconds = 0.050;

using programbench::ms;

bool verbose() { return qEnvironmentVariableIsSet("BENCH_VERBOSE"); }

// A value of the field that the log holds often: the first QSO's of those
// that have one, read from the log file before the program opens it.
// (fellBack: no QSO of the log has the item, so its filter is to show none.)
QString commonValue(const QString& log, const QString& field, const QString& fallback, bool* fellBack = nullptr) {
    dao::Database db = dao::Engine::instance().openDatabase(log);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), field + QStringLiteral(" <> ''"));
    if (fellBack)
        *fellBack = rs.eof();
    const QString value = rs.eof() ? fallback : rs.value(field).toString();
    rs.close();
    db.close();
    return value;
}

// A drop-down list showing the value (put in its list when it is not there).
void choose(platform::forms::ComboBox& list, const QString& value) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i) == value)
            return list.setListIndex(i);
    list.addItem(value);
    list.setListIndex(list.listCount() - 1);
}

struct Case {
    const char* name;
    std::function<void(Capture&)> fill;  // the item's value typed
    platform::forms::Label Capture::*label;
};

struct Result {
    std::vector<double> wall;
    double cpu = 0;
    int shown = -1;
    QString caption;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);

    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 5);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    platform::ScriptedDialogs answers([](const QString&) {});
    programbench::answerAsTheOperator(answers, verbose());
    platform::Dialogs::install(&answers);
    platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    platform::Clock::install(&clock);

    std::printf("%-9s %-10s %-26s %10s %10s %9s\n", "QSOs", "label", "filter", "p50 ms", "max ms", "shown");
    bool done = true;
    for (const int n : given.sizes) {
        const QString log = programbench::installLog(given.cache, databases, n);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        const QString call = programbench::busyStation(log);
        const QString grid = commonValue(log, QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42"));
        bool noState = false;
        bool noCounty = false;
        const QString state = commonValue(log, QStringLiteral("State"), QStringLiteral("CT"), &noState);
        (void)commonValue(log, QStringLiteral("CNTY"), QString(), &noCounty);
        bool noIOTA = false;
        const QString iota = commonValue(log, QStringLiteral("IOTA"), QStringLiteral("EU-005"), &noIOTA);
        const std::vector<Case> cases = {
            {"call", [&](Capture& c) { c.Callsign.setText(call); }, &Capture::CallsignLabel},
            {"grid", [&](Capture& c) { c.Grid.setText(grid); }, &Capture::GridLabel},
            {"state", [&](Capture& c) { choose(c.State, state); }, &Capture::StateLabel},
            {"county",
             [&](Capture& c) {
                 c.DXCCID.setText(QStringLiteral("291"));
                 choose(c.State, QStringLiteral("CT"));
                 choose(c.County, QStringLiteral("Hartford"));
             },
             &Capture::CountyLabel},
            {"cq", [&](Capture& c) { c.CQ.setText(QStringLiteral("5")); }, &Capture::CQLabel},
            {"itu", [&](Capture& c) { c.ITU.setText(QStringLiteral("8")); }, &Capture::ITULabel},
            {"iota", [&](Capture& c) { c.IOTA.setText(iota); }, &Capture::IOTALabel},
            {"frequency",
             [&](Capture& c) { c.Frequency.setText(QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025")); },
             &Capture::FrequencyLabel},
        };

        CorvelMain& main = programbench::startMain();
        clock.advance(250);
        QCoreApplication::processEvents();
        (void)QTest::qWaitForWindowExposed(main.window());
        main.ShowCaptureWindow();
        Capture& c = capture();
        for (int row = 2; row <= 18; ++row)
            captureSetup().CaptureRowEnable[row].setValue(1);
        c.Form_Resize();
        programbench::printNewErrorLines(verbose());

        std::vector<Result> results(cases.size());
        for (int r = 0; r < given.runs; ++r)
            for (size_t k = 0; k < cases.size(); ++k) {
                main.logPageDisplay().FilterClear(false);
                QCoreApplication::processEvents();
                c.ResetCaptureFields();
                cases[k].fill(c);
                platform::forms::Label& label = c.*(cases[k].label);
                const double cpu = programbench::threadCpuMs();
                QElapsedTimer t;
                t.start();
                label.onDblClick();
                QCoreApplication::processEvents();
                results[k].wall.push_back(ms(t));
                results[k].cpu += programbench::threadCpuMs() - cpu;
                results[k].shown = CorvelModule::LogDisplayRecordset().recordCount();
                results[k].caption = main.logPageDisplay().FilterFrame.caption();
                programbench::printNewErrorLines(verbose());
            }
        for (size_t k = 0; k < cases.size(); ++k) {
            const Result& res = results[k];
            const double p50 = median(res.wall);
            const double worst = *std::max_element(res.wall.begin(), res.wall.end());
            benchgoals::record(QStringLiteral("%1 label double-click").arg(QLatin1String(cases[k].name)), n, p50 / 1000,
                               kGoalSeconds);
            std::printf("%-9d %-10s %-26s %10.1f %10.1f %9d   CPU %.1f ms per click%s\n", n, cases[k].name,
                        qPrintable(res.caption.left(26)), p50, worst, res.shown, res.cpu / given.runs,
                        p50 < 300 ? "" : "   (over 300 ms)");
            // The work: the double-click filtered the display to some QSOs.
            // (An item no QSO of the log holds filters to no QSO.)
            const std::string name = cases[k].name;
            const bool noneToShow = (noIOTA && name == "iota") || (noState && name == "state") ||
                                    (noCounty && name == "county");
            if (noneToShow ? res.shown != 0 : res.shown <= 0) {
                std::printf("FAILED: the %s label's filter showed %d QSOs at %d QSOs\n", cases[k].name, res.shown, n);
                done = false;
            }
        }
        std::fflush(stdout);
        programbench::stopMain();
    }
    benchgoals::print();
    platform::Clock::install(nullptr);
    platform::Dialogs::install(nullptr);
    return done ? 0 : 1;
}
