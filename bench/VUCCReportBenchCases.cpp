// The VUCC reports over a whole generated log: the VUCC progress report of
// every band, the TRGA report with its lists of the contiguous-US squares
// (VUCC tracked, its table empty), and the Grid Chase report of the current
// year. Each reads its QSOs once per band or once in all, with the claims in
// a fixed table of 32,400 squares or a hash by month and square. The files
// go to a folder beside the log and are not opened.
#include "LogCopy.h"
#include "VUCCMarathonBenchCases.h"

#include "CaseTiming.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "reference/ModeTable.h"
#include "reports/awardreports/GridChaseReport.h"
#include "reports/awardreports/VUCCReports.h"

#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// The lines of a report file.
QString linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    return QString::number(f.readAll().count("\r\n")) + QStringLiteral(" lines");
}

// The mode groups the Grid Chase counts by, as the program's start gives them.
void defineModes() {
    CorvelModule::InitializeMode(QStringLiteral("CW"), true, QStringLiteral("DXCC_CW, WPX_CW"));
    for (const char* phone : {"SSB", "USB", "LSB", "AM", "FM"})
        CorvelModule::InitializeMode(QLatin1String(phone), true, QStringLiteral("DXCC_Phone, WPX_Phone"));
    for (const char* digital : {"FT8", "FT4", "RTTY", "PSK31", "JT65"})
        CorvelModule::InitializeMode(QLatin1String(digital), true, QStringLiteral("DXCC_DIGI, WPX_DIGITAL"));
}

} // namespace

void RunVUCCReportBenchCases(const QString& cached, const QString& work, int rows) {
    for (int band : {0, 2, 3, 4, 5, 6, 7, 8})
        Options::SetVUCCBandCheck(band, true);
    Options::SetRealtimeProgressDisplayCheck(1, true);
    defineModes();
    benchlog::freshCopy(cached, work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    if (!db.hasTable(QStringLiteral("VUCCProgress")))
        VUCCModule::CreateVUCCProgressTable(db);
    AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, db.openRecordset(QStringLiteral("VUCCProgress")));
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(work).absolutePath() + QStringLiteral("/vucc-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop;
    struct Case {
        const char* what;
        const char* file;
        std::function<void(QString&)> run;
    };
    const Case cases[] = {
        {"VUCC progress report (every band)", "vucc.txt",
         [](QString& p) { VUCCModule::GenerateVUCCReportTo(0, false, p, {}); }},
        {"TRGA report with its lists (goal 3 s / 20 s)", "trga.txt",
         [](QString& p) { VUCCModule::GenerateVUCCReportTo(0, true, p, {}); }},
        {"Grid Chase report (goal 2 s / 15 s)", "gridchase.txt",
         [](QString& p) { GridChaseModule::GenerateGridChaseReport(p); }},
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
    AwardDisplays::ResetAwardDisplayState();
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    QFile::remove(work);
    QDir(folder).removeRecursively();
}
