// The QSL print settings: loading a full section "QSL" (every print key
// stored, as the operator's settings after some use) into the QSL
// configuration window's controls, as each opening of a log does, and the
// save of the largest group, the address labels'. Prints the median of the
// runs against the goal. Usage: bench_print [runs]
#include "BenchHome.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "config/QSLPrintSettings.h"
#include "config/QSLSetup.h"
#include "platform/forms/DefaultInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    UseBenchHome(home);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 51;
    Common::Initialize(home.filePath(QStringLiteral("ErrorLog.txt")));
    LocaleInfo::Initialize();

    // Every key stored with its default, beside the section's other keys.
    std::vector<std::pair<QString, QString>> entries;
    for (const QSLPrintSettings::Setting& s : QSLPrintSettings::Settings())
        entries.emplace_back(s.key, s.defaultFrom >= 0 ? QStringLiteral("1") : s.fallback);
    for (int i = 0; i < 40; ++i)
        entries.emplace_back(QStringLiteral("OtherQSLOption") + QString::number(i), QStringLiteral("0"));
    Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("QSL"), entries);

    QSLSetup& window = qslSetup();
    std::vector<double> loads;
    std::vector<double> saves;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.InitializeQSLInfo();
        loads.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        window.EnvelopeNarrowRowHeight.setText(run % 2 ? QStringLiteral("1") : QStringLiteral("1.25"));
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double load = median(loads);
    std::printf("QSL print settings, %zu keys, %d runs (medians)\n", QSLPrintSettings::Settings().size(), runs);
    std::printf("  first load (every control changes) %8.2f ms\n", loads.front());
    std::printf("  load into the controls      %8.2f ms  goal < 50 ms  %s\n", load, load < 50 ? "ok" : "MISSED");
    std::printf("  address label group save    %8.2f ms\n", median(saves));
    platform::forms::destroyDefaultInstances();
    return load < 50 ? 0 : 1;
}
