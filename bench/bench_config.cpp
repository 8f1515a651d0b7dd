// The configuration windows' option tables: the loads of both windows' rows
// and their unload sweeps, with a settings file that holds every key of the
// tables at a value other than its default, and a card-dimension keystroke
// (a change that writes its group). Prints the median of each over the runs;
// ends non-zero when a loaded control does not hold the stored value.
#include "BenchHome.h"

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "config/OptionControls.h"
#include "config/QSLPrintSettings.h"
#include "config/QSLSetup.h"
#include "config/SetupOptionRows.h"
#include "platform/forms/DefaultInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using OptionTable::Form;
using OptionTable::Row;

QString benchValue(const Row& row, size_t i) {
    // Boxes that exclude another, and contest mode, which sets realtime entry:
    // their cascades would make the load's end state differ from the store.
    for (const char* cascading : {"DefaultTXPowerByBand", "HDMacrosEnabled", "CaptureMode"})
        if (row.key == QLatin1String(cascading))
            return QString();
    switch (row.form) {
    case Form::ListEntry: return QString();
    case Form::Text: return row.defaultFrom >= 0 ? QString() : QStringLiteral("v%1").arg(i);
    case Form::Measurement: return QStringLiteral("1.5");
    case Form::Count: return QStringLiteral("7");
    case Form::Flag: return row.fallback == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case Form::Check: return row.fallback == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case Form::Choice:
    case Form::Integer: return QString::number(row.fallback == QString::number(row.high) ? row.low : row.high);
    case Form::Boolean: return row.fallback == u"True" ? QStringLiteral("False") : QStringLiteral("True");
    case Form::Colour: return QStringLiteral("65280");
    case Form::FontSize: return QStringLiteral("9.5");
    case Form::PageLayout: return QStringLiteral("-1");
    }
    return {};
}

void storeEveryRow(const std::vector<Row>& rows) {
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString value = benchValue(rows[i], i);
        if (value.isEmpty())
            continue;
        auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == rows[i].section; });
        if (it == sections.end())
            it = sections.insert(sections.end(), {rows[i].section, {}});
        it->second.emplace_back(rows[i].key, value);
    }
    for (const auto& [section, entries] : sections)
        Common::SaveSettings(QStringLiteral("Varnoke"), section, entries);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The rows whose control does not hold what was stored.
int mismatches(const std::vector<Row>& rows, OptionTable::Controls& controls) {
    int wrong = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString value = benchValue(rows[i], i);
        QString expected, held;
        if (value.isEmpty() || !OptionTable::ReadValue(rows[i], value, expected) || !controls.shown(rows[i], held))
            continue;
        if (held != expected) {
            ++wrong;
            std::fprintf(stderr, "%s\\%s: holds \"%s\", stored \"%s\"\n", qPrintable(rows[i].section), qPrintable(rows[i].key),
                         qPrintable(held), qPrintable(expected));
        }
    }
    return wrong;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    UseBenchHome(home);
    QApplication app(argc, argv);
    Common::Initialize(home.filePath(QStringLiteral("ErrorLog.txt")));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    const std::vector<Row>& setupRows = SetupOptionRows::Rows();
    const std::vector<Row>& printRows = QSLPrintSettings::Settings();
    storeEveryRow(setupRows);
    storeEveryRow(printRows);

    CorvelSetup& setup = corvelSetup();
    QSLSetup& qsl = qslSetup();
    OptionControls::WindowControls controls(&setup, &qsl);
    const auto every = [](const Row&) { return true; };
    std::vector<double> loads, sweeps, keystrokes;
    int wrong = 0;
    for (int run = 0; run < runs; ++run) {
        OptionTable::LoadState setupState, printState;
        QElapsedTimer t;
        t.start();
        OptionTable::Load(setupRows, controls, setupState, every, QStringLiteral("bench"));
        OptionTable::Load(printRows, controls, printState, every, QStringLiteral("bench"));
        loads.push_back(ms(t));
        if (run == 0)
            wrong = mismatches(setupRows, controls) + mismatches(printRows, controls);
        t.restart();
        OptionTable::Sweep(setupRows, controls, setupState, OptionTable::AtUnload, QStringLiteral("bench"));
        OptionTable::Sweep(printRows, controls, printState, OptionTable::AtUnload, QStringLiteral("bench"));
        sweeps.push_back(ms(t));
    }
    qsl.InitializeQSLInfo(); // the groups loaded, so that a change writes its group
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        qsl.QSLCardWidth.setText(run % 2 ? QStringLiteral("5.5") : QStringLiteral("5.25"));
        keystrokes.push_back(ms(t));
    }
    std::vector<double> writes;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QStringLiteral("QSLCardWidth"), QString::number(run));
        writes.push_back(ms(t));
    }
    std::printf("rows: %zu configuration, %zu QSL print\n", setupRows.size(), printRows.size());
    std::printf("both tables loaded: median %.2f ms over %d runs\n", median(loads), runs);
    std::printf("both unload sweeps: median %.2f ms\n", median(sweeps));
    std::printf("card width keystroke (its group written): median %.2f ms\n", median(keystrokes));
    std::printf("one key written to the settings store: median %.2f ms\n", median(writes));
    std::printf("controls not holding their stored value: %d\n", wrong);
    platform::forms::destroyDefaultInstances();
    return wrong == 0 ? 0 : 1;
}
