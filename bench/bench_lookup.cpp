// Resolves a table of real-looking callsigns and their portable forms through
// the program's callsign resolution (CorvelModule::Lookup) against the entity
// database the build generates, with the result written into the DDEClient
// window's boxes as in the program, and prints the resolutions per second and
// a checksum of every result, which must not change when the resolution is
// made faster. The time is given as wall time and as the process's CPU time,
// which a busy machine disturbs less. Usage: bench_lookup [resolutions] [DXCC.mdb]
#include "BenchGoals.h"
#include "BenchHome.h"
#include "CpuTime.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "interop/InteropLinks.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/LookupResultLink.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Home calls of many entities, the special prefixes, the portable forms the
// resolution takes apart, and whole callsigns the country file lists.
const char* const kCalls[] = {
    "K1ABC",      "W6XYZ",       "N2QQ",        "KD9ABC",     "AA7BQ",       "VE3ABC",      "VA7XYZ",
    "G4ABC",      "M0ABC",       "2E0XYZ",      "GM4ABC",     "GW3ABC",      "EI5ABC",      "DL1ABC",
    "DK9XY",      "F5ABC",       "ON4ABC",      "PA3ABC",     "OZ1ABC",      "SM5ABC",      "LA9ABC",
    "OH2ABC",     "OH0ABC",      "ES1ABC",      "YL2ABC",     "LY1ABC",      "SP9ABC",      "OK1ABC",
    "OM3ABC",     "HA5ABC",      "YO3ABC",      "LZ1ABC",     "SV1ABC",      "9A2ABC",      "S51ABC",
    "I2ABC",      "IT9ABC",      "IS0ABC",      "EA4ABC",     "EA8ABC",      "CT1ABC",      "CU2ABC",
    "HB9ABC",     "OE1ABC",      "UA3ABC",      "UA9ABC",     "UA0ABC",      "UA2ABC",      "R1FJ",
    "UR5ABC",     "4X1AB",       "A71AB",       "JA1ABC",     "JH7XYZ",      "BV2AB",       "BY1AB",
    "HL2ABC",     "VU2ABC",      "9M2AB",       "9M6AB",      "YB1ABC",      "DU1ABC",      "VK2ABC",
    "VK6XYZ",     "ZL1ABC",      "KH6ABC",      "KL7ABC",     "KP4ABC",      "KH2AB",       "PY2ABC",
    "LU1ABC",     "CE3ABC",      "CE0XA",       "HK3ABC",     "YV5ABC",      "ZS6ABC",      "5Z4AB",
    "SU1AB",      "CN8AB",       "3D2ABC",      "FO5ABC",     "4U1ITU",      "4U1VIC",      "KG4AB",
    "KG4ABC",     "KA2AB",       "KA2ABC",      "Z61AB",      "TA1ABC",      "JD1ABC",      "VP2EAB",
    "K1ABC/KH6",  "VP2E/K1ABC",  "W1ABC/VE3",   "VE3/W1ABC",  "VE3/W1ABC/P", "K1ABC/6",     "2E0ABC/3",
    "G4ABC/P",    "G4ABC/QRP",   "DL1ABC/M",    "W1ABC/12",   "W1ABC/VE3/QRP", "3D2ABC/R",  "3D2ABC/C",
    "FO5ABC/C",   "VP8ABC/G",    "EA8/DL1ABC",  "F/G4ABC",    "OH0/DL1ABC",  "SV9/OH2ABC",  "HB0/DL1ABC",
    "KL7CE",      "GB2INV",      "9M4SDX",      "TX5K",       "3Y0J",        "VK0EK",       "SV2ASP",
    "GB2WG",      "4U1A",        "KL7CE/P",     "KL7CEX",     "GB2INVA",     "W1ABC/MM",    "K1ABC-1",
};

QByteArray resultText() {
    LookupResultLink& r = Link<LookupResultLink>::current();
    QByteArray text;
    for (int f = 0; f < LookupResultLink::FieldCount; ++f)
        text += r.Text(static_cast<LookupResultLink::Field>(f)).toUtf8() + '|';
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    UseBenchHome(home);
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const QString source = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/Databases/DXCC.mdb");
    const QString database = home.filePath(QStringLiteral("DXCC.mdb"));
    if (!QFile::copy(source, database)) {
        std::fprintf(stderr, "bench_lookup: cannot copy %s\n", qPrintable(source));
        return 1;
    }
    Common::Initialize(home.filePath(QStringLiteral("ErrorLog.txt")));
    InstallLookupResultLink();
    if (!CorvelModule::OpenDXCCDatabase(database)) {
        std::fprintf(stderr, "bench_lookup: cannot open %s\n", qPrintable(database));
        return 1;
    }
    const int calls = static_cast<int>(std::size(kCalls));

    // The results, once per call: their checksum is the same for every
    // version of the resolution that gives the same answers. It is taken
    // again after the timed runs, when whatever the resolution keeps
    // between calls is filled, and must come out the same.
    int resolved = 0;
    const auto resultsChecksum = [&](bool show) {
        QCryptographicHash checksum(QCryptographicHash::Sha1);
        resolved = 0;
        for (const char* call : kCalls) {
            CorvelModule::Lookup(QString::fromLatin1(call));
            const QByteArray text = resultText();
            checksum.addData(text);
            resolved += Link<LookupResultLink>::current().Text(LookupResultLink::DXCCPrefix).isEmpty() ? 0 : 1;
            if (show)
                std::printf("%-16s %s\n", call, text.constData());
        }
        return checksum.result().toHex();
    };
    const QByteArray checksum = resultsChecksum(qEnvironmentVariableIsSet("BENCH_LOOKUP_SHOW"));

    // The home calls of the table with suffixes that change from one
    // resolution to the next, as the calls of a log do.
    QStringList homeCalls;
    for (const char* call : kCalls) {
        const QString c = QString::fromLatin1(call);
        int digit = -1;
        for (int i = c.size() - 1; i > 0 && digit < 0; --i)
            digit = c[i].isDigit() ? i : -1;
        if (!c.contains(QLatin1Char('/')) && !c.contains(QLatin1Char('-')) && digit > 0 && c.size() - digit >= 3)
            homeCalls << c.left(digit + 1);
    }
    const auto variedCall = [&](int i) {
        QString c = homeCalls[i % homeCalls.size()];
        for (int n = i / static_cast<int>(homeCalls.size()), letters = 0; letters < 3; ++letters, n /= 26)
            c += QLatin1Char(static_cast<char>('A' + n % 26));
        return c;
    };
    std::vector<QString> varied;
    varied.reserve(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        varied.push_back(variedCall(i));

    QElapsedTimer timer;
    timer.start();
    const double cpuStart = benchcpu::seconds();
    for (int i = 0; i < total; ++i)
        CorvelModule::Lookup(QString::fromLatin1(kCalls[i % calls]));
    const double cpu = benchcpu::seconds() - cpuStart;
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    const double variedCpuStart = benchcpu::seconds();
    for (const QString& call : varied)
        CorvelModule::Lookup(call);
    const double variedCpu = benchcpu::seconds() - variedCpuStart;
    const double variedSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const QByteArray checksumAfter = resultsChecksum(false);

    std::printf("calls in the table  %d (%d resolved)\n", calls, resolved);
    std::printf("results checksum    %s\n", checksum.constData());
    std::printf("resolutions         %d in %.3f s wall, %.3f s CPU\n", total, seconds, cpu);
    std::printf("per second          %.0f wall, %.0f CPU\n", total / seconds, total / cpu);
    std::printf("per resolution      %.2f us wall, %.2f us CPU\n", seconds * 1e6 / total, cpu * 1e6 / total);
    std::printf("varied suffixes     %d home calls, %d in %.3f s wall, %.3f s CPU\n", static_cast<int>(homeCalls.size()),
                total, variedSeconds, variedCpu);
    std::printf("  per second        %.0f wall, %.0f CPU\n", total / variedSeconds, total / variedCpu);
    std::printf("error log           %s\n",
                QFile::exists(Common::ErrorLogPathname()) ? "written (see the log)" : "not written");

    if (checksumAfter != checksum)
        std::printf("results checksum    %s after the timed runs: THE RESULTS CHANGED\n", checksumAfter.constData());
    // A resolution runs as the operator types a callsign: a window operation.
    benchgoals::record(QStringLiteral("Callsign resolution"), 0, seconds / total, 0.05);
    benchgoals::record(QStringLiteral("Callsign resolution, varied suffixes"), 0, variedSeconds / total, 0.05);
    if (resolved == 0)
        std::printf("FAILED: no callsign of the table resolved\n");

    CorvelModule::CloseDXCCDatabase();
    Link<LookupResultLink>::install(nullptr);
    platform::forms::destroyDefaultInstances();
    return checksumAfter == checksum && resolved > 0 ? 0 : 1;
}
