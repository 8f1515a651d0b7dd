// The WAS reports over a whole generated log: the US States report and its
// QRZ variant, the Worked All US States report, the WAS assembly (which marks
// its picks, so it runs on a copy of the log) and the record sheet of what
// it marked. Each is one pass over the QSOs with per-state tallies in
// memory. The files go to a folder beside the log and are not opened.
#include "LogCopy.h"
#include "WASWPXBenchCases.h"

#include "CaseTiming.h"

#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "reports/awardreports/WASReports.h"

#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

void trackEveryColumn() {
    Options::SetWASCheck(true);
    for (int band = 3; band <= 16; ++band)
        Options::SetWASBandCheck(band, true);
    for (int mode = 19; mode <= 25; ++mode)
        Options::SetWASModeCheck(mode, true);
}

// The lines of a report file.
QString linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    return QString::number(f.readAll().count("\r\n")) + QStringLiteral(" lines");
}

} // namespace

void RunWASReportBenchCases(const QString& cached, const QString& work, int rows) {
    trackEveryColumn();
    benchlog::freshCopy(cached, work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(work).absolutePath() + QStringLiteral("/was-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop; // nothing the reports finish is opened
    const WASModule::WASSubmissionChoice cards{true, false, 0, QStringLiteral("Basic")};
    struct Case {
        const char* what;
        const char* file;
        std::function<void(QString&)> run;
    };
    const Case cases[] = {
        {"US States report", "us-states.txt", [](QString& p) { WASModule::GenerateUSStatesReport(false, p); }},
        {"QRZ United States report", "qrz-us.txt", [](QString& p) { WASModule::GenerateUSStatesReport(true, p); }},
        {"Worked All US States report", "was.txt", [](QString& p) { WASModule::GenerateWASReport(p); }},
        {"WAS submission assembly", "was-assembly.txt",
         [&cards](QString& p) { WASModule::GenerateWASSubmission(2, p, cards); }},
        {"WAS record sheet (Basic)", "was-sheet.txt",
         [&cards](QString& p) { WASModule::GenerateWASSubmission(1, p, cards); }},
    };
    for (const Case& c : cases) {
        QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        QFile::remove(path);
        const double before = benchmem::rssMB();
        const CaseTiming timing;
        c.run(path);
        timing.print(rows, c.what,
                     linesOf(path) + QStringLiteral(", memory +%1 MB").arg(benchmem::rssMB() - before, 0, 'f', 0),
                     true);
    }
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog(); // closes the log
    QFile::remove(work);
}
