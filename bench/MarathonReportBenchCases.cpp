// The CQ DX Marathon report and its submission over the year's 100,000 QSOs
// of a generated log: one read of the year's QSOs (a QSO_Begin range), the
// three risk phases over them in memory, the zone check's entity lookups
// (once per callsign and day) and the text report and XML entry. The files
// go to a folder beside the log and are not opened.
#include "VUCCMarathonBenchCases.h"

#include "CaseTiming.h"
#include "WorkLog.h"

#include "awards/AwardModules.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/sys/Paths.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"
#include "reports/awardreports/MarathonReport.h"

#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString databases(const char* name) {
    return platform::sys::readablePath(QStringLiteral("Databases/") + QLatin1String(name));
}

// The mode table as the generated mode file fills it ("NAME, TAG, TAG").
void loadModes() {
    CorvelModule::InitializeModes();
    QFile file(databases("DefaultModes.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma > 0)
            CorvelModule::InitializeMode(line.left(comma).trimmed(), false, line.mid(comma + 1).trimmed());
    }
}

QString outcome(const QString& path, double before) {
    QFile f(path);
    const QString lines = f.open(QIODevice::ReadOnly) ? QString::number(f.readAll().count("\r\n")) + QStringLiteral(" lines")
                                                      : QStringLiteral("no file");
    return lines + QStringLiteral(", memory +%1 MB").arg(benchmem::rssMB() - before, 0, 'f', 0);
}

} // namespace

void RunMarathonReportBenchCases(const QString& cached, const QString& work, int rows) {
    CorvelModule::OpenDXCCDatabase(databases("DXCC.mdb"));
    RegionModule::Initialize();
    MarathonProgressTableDefinitions::Initialize();
    loadModes();
    Options::SetMyCallsign(QStringLiteral("K1ABC"));
    Options::SetMarathonMixedCheck(true);
    Options::SetIgnorePropagationModeCheck(true);
    for (int b = 5; b <= 16; ++b)
        Options::SetMarathonBandCheck(b, true);
    for (int m = 18; m <= 20; ++m)
        Options::SetMarathonModeCheck(m, true);
    MarathonSetup& setup = marathonSetup();
    setup.MarathonClass[2].setValue(true); // Unlimited
    setup.MarathonKind[3].setValue(true);  // Mixed
    dao::Database db = benchlog::openWorkCopy(cached, work);
    benchlog::makeProgramLog(db);
    // The DXCC progress table holds the current entities, as a log's does
    // once it has been opened by the program.
    std::vector<MarathonModule::DriverRow> driver;
    MarathonModule::ReadMarathonDriver(MarathonModule::MarathonDriverPathname(), driver);
    dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
    if (progress.recordCount() == 0)
        for (const MarathonModule::DriverRow& row : driver) {
            progress.addNew();
            progress.setValue(QStringLiteral("CountryCode"), QString::number(row.code));
            progress.setValue(QStringLiteral("Prefix"), row.prefix.left(6));
            progress.setValue(QStringLiteral("Valid"), true);
            progress.update();
        }
    CorvelModule::SetProgressRecordset(progress);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(work).absolutePath() + QStringLiteral("/marathon-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop; // nothing the reports finish is opened
    platform::ScriptedDialogs dialogs([](const QString& message) { std::printf("   unexpected: %s\n", qPrintable(message)); });
    platform::Dialogs::install(&dialogs);
    for (const bool submission : {false, true}) {
        QString path = folder + (submission ? QStringLiteral("/submission.txt") : QStringLiteral("/progress.txt"));
        QFile::remove(path);
        const double before = benchmem::rssMB();
        const CaseTiming timing;
        MarathonModule::GenerateMarathonReport(BenchCurrentYear(), submission, false, 0, path);
        timing.print(rows, submission ? "Marathon submission (report and XML entry)" : "Marathon progress report",
                     outcome(path, before), true);
        if (!QFile::exists(path)) {
            // Why: the last lines of the error log.
            QFile log(Common::ErrorLogPathname());
            if (log.open(QIODevice::ReadOnly))
                std::printf("%s\n", log.readAll().right(600).constData());
        }
    }
    platform::Dialogs::install(nullptr);
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    QFile::remove(work);
}
