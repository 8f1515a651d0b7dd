// A web callbook lookup that waits on its service: a fake QRZ XML service on
// 127.0.0.1 (its own thread) answers the log-in at once and the lookup after
// a delay (10 s by default). Meanwhile a thread posts a call to a shown
// window every 10 ms, as the window system posts its events. The figures:
// the wait, the program thread's CPU time during it (as a share of one
// core), and how late the posted calls were served (the worst and the 99th
// percentile), with the lookup's result.
//
// Usage: bench_web_wait [delay in ms, default 10000] [rounds, default 1]
#include "BenchGoals.h"
#include "support/FakeHttpService.h"
#include "support/ProcessFolders.h"

#include "ProgramBench.h"

#include "common/Options.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookAccess.h"

#include <QApplication>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QByteArray kEntry =
    "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>K1ABC</call><fname>JOHN</fname><name>DOE</name>"
    "<addr2>NEWINGTON, CT 06111</addr2><state>CT</state><country>United States</country><grid>FN31pr</grid>"
    "<geoloc>user</geoloc><lat>41.71</lat><lon>-72.72</lon></Callsign>"
    "<Session><Key>benchkey</Key></Session></QRZDatabase>";

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    const int delayMs = argc > 1 ? std::max(0, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    programbench::BenchOperator operatorAnswers;

    FakeHttpService service([delayMs](const FakeHttpService::Request& r) {
        if (r.query.hasQueryItem(QStringLiteral("username")))
            return FakeHttpService::Reply{200, "<QRZDatabase><Session><Key>benchkey</Key></Session></QRZDatabase>"};
        return FakeHttpService::Reply{200, kEntry, delayMs};
    });
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("QRZXMLBaseURL"),
                        service.baseURL());
    Options::SetQRZUsername(QStringLiteral("K1XX"));
    Options::SetQRZPassword(QStringLiteral("bench-secret"));
    Options::SetQRZTimeout(QString::number(delayMs / 1000 + 30));
    CallbookAccess::SetCallbook(4);

    QWidget window;
    window.resize(400, 300);
    window.show();

    int failures = 0;
    std::printf("%9s %10s %14s %8s %22s %10s %s\n", "delay", "wait", "program CPU", "core", "events served",
                "worst late", "99% within");
    for (int round = 0; round < rounds; ++round) {
        std::mutex m;
        std::vector<double> late;
        std::atomic<bool> running{true};
        std::thread poster([&] {
            while (running) {
                const Clock::time_point sent = Clock::now();
                QMetaObject::invokeMethod(
                    &window,
                    [&m, &late, sent] {
                        const double l = msBetween(sent, Clock::now());
                        std::lock_guard<std::mutex> lock(m);
                        late.push_back(l);
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = programbench::threadCpuMs();
        const CallbookAccess::CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
        const double waited = programbench::ms(wall);
        const double cpu = programbench::threadCpuMs() - cpu0;
        running = false;
        poster.join();
        QCoreApplication::processEvents();
        std::vector<double> l;
        {
            std::lock_guard<std::mutex> lock(m);
            l = late;
        }
        std::sort(l.begin(), l.end());
        const double worst = l.empty() ? 0 : l.back();
        const double p99 = l.empty() ? 0 : l[std::min(l.size() - 1, l.size() * 99 / 100)];
        std::printf("%6d ms %7.0f ms %11.1f ms %7.2f%% %22zu %7.1f ms %7.1f ms   %s\n", delayMs, waited, cpu,
                    100.0 * cpu / std::max(1.0, waited), l.size(), worst, p99,
                    r.ErrorNumber == 0 ? qPrintable(QStringLiteral("found ") + r.Callsign + QStringLiteral(", ") +
                                                    r.FirstName)
                                       : qPrintable(QStringLiteral("error ") + QString::number(r.ErrorNumber) +
                                                    QStringLiteral(" ") + r.ErrorText));
        std::fflush(stdout);
        // The window stays responsive while the lookup waits: each posted
        // call served as a window operation would be (< 50 ms late).
        benchgoals::record(QStringLiteral("posted calls served late, worst"), 0, worst / 1000, 0.05);
        benchgoals::record(QStringLiteral("posted calls served late, p99"), 0, p99 / 1000, 0.05);
        if (r.ErrorNumber != 0 || r.Callsign != QLatin1String("K1ABC") || l.empty()) {
            std::printf("FAILED: the lookup found %s (error %d), %zu posted calls served\n", qPrintable(r.Callsign),
                        static_cast<int>(r.ErrorNumber), l.size());
            ++failures;
        }
    }
    benchgoals::print();
    return failures == 0 ? 0 : 1;
}
