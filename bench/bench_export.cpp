// bench_export: the export of the Log Page Display on generated logs (the
// benches' log generator): standard ADIF with the myQTH details, ADIF for
// LoTW with its upload marks, tab-delimited and Cabrillo where it is built.
//
// Usage: bench_export [sizes, e.g. 100000,1000000] [cache folder] [runs]
// A generated log is kept in the cache folder and copied for each case, so
// that the LoTW marks of one case do not change the next one. QSO/s counts
// the exported rows over the export's wall time; rss is sampled at a tenth
// of the rows and at the end (memory flat: the two stay close), anon is the
// anonymous memory (resident set less file maps) before, at its peak and
// after: back within 50 MB of the level before. Each case
// checks its work: every row exported (the export's count and the records
// in the file) and, for LoTW, every row marked; a case that fails prints
// FAILED, and the bench ends non-zero.
#include "BenchGoals.h"
#include "LogCopy.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "common/Options.h"

#include "adif/export/ExportDriver.h"
#include "adif/export/ExportNotices.h"
#include "adif/export/ExportTabLink.h"
#include "adif/import/ImportModules.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include "Memory.h"
#include "support/UrlCatcher.h"

#include <QLocale>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using benchmem::peakMB;
using benchmem::rssMB;

// A log of n generated QSOs, each with one of twenty myQTHs and its dates
// as the program stores them.
void makeLog(const QString& path, int n) {
    lpdgen::makeProgramLog(path, n, [](dao::Database& db) {
        dao::Recordset qths = db.openRecordset(QStringLiteral("QTHs"));
        for (int i = 0; i < 20; ++i) {
            qths.addNew();
            qths.setValue(0, QStringLiteral("QTH%1").arg(i));
            qths.setValue(1, QStringLiteral("City %1").arg(i));
            qths.setValue(3, QStringLiteral("MA"));
            qths.setValue(5, QStringLiteral("FN42"));
            qths.setValue(6, QStringLiteral("42 21' 30\" N"));
            qths.setValue(7, QStringLiteral("71 3' W"));
            qths.setValue(13, QStringLiteral("Operator"));
            qths.update();
        }
        qths.close();
        lpdgen::editEachQSO(db, [](dao::Recordset& rs, int i) {
            rs.setValue(QStringLiteral("MYQTHID"), QStringLiteral("QTH%1").arg(i % 20));
        });
    });
}

// Counts rows as the export shows them and samples the memory at a tenth.
class Progress final : public ExportTabLink {
public:
    Progress() {
        QObject::connect(&exportNotices(), &ExportNotices::countsChanged, &context_,
                         [this](const QString& count) { SetExportCounts(count); });
    }
    int tenth = 0;
    double rssTenth = 0;
    int counted = 0;
    void SetExportCounts(const QString& count) {
        counted = count.toInt();
        if (rssTenth == 0 && counted >= tenth)
            rssTenth = rssMB();
    }

private:
    QObject context_;
};

// The QSO records of the exported file: ADIF records end with <EOR>, a
// tab-delimited file has one line per QSO after its header, Cabrillo one
// "QSO:" line per QSO.
int recordsIn(const QString& path, int style, bool tdfHeader) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int records = 0;
    int lines = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        ++lines;
        if (style == 6)
            records += line.startsWith("QSO:") ? 1 : 0;
        else if (style != 5)
            for (qsizetype at = line.indexOf('<'); at >= 0; at = line.indexOf('<', at + 1))
                records += qstrnicmp(line.constData() + at, "<EOR>", 5) == 0 ? 1 : 0;
    }
    return style == 5 ? lines - (tdfHeader ? 1 : 0) : records;
}

using benchcheck::check;

struct Case {
    const char* name;
    int style;
    bool myQTH;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    lpdgen::initializeLogDefinitions();
    platform::ScriptedDialogs dialogs([](const QString& m) { check(false, QStringLiteral("unexpected box: ") + m); });
    platform::Dialogs::install(&dialogs);
    UrlCatcher desktop; // the files the exports end with are not opened
    // What a Cabrillo log of the contest needs, as the configuration window
    // has it (its contest selector fills the header's contest name).
    Options::SetMyCallsign(QStringLiteral("K1ZZ"));
    Options::SetOwnerCallsign(QStringLiteral("K1ZZ"));
    Options::SetContestNameCombo(QStringLiteral("CQ-WW-CW"));
    Options::SetCabrilloContestName(QStringLiteral("CQ-WW-CW"));
    Options::SetmyARRLSection(QStringLiteral("EMA"));
    const Case cases[] = {{"style 0 standard ADIF, myQTH details", 0, true},
                          {"style 2 ADIF for LoTW, upload marks", 2, false},
                          {"style 5 tab-delimited", 5, false},
                          {"style 6 Cabrillo", 6, false}};
    for (int n : given.sizes) {
        const QString cached = QDir(given.cache).filePath(QStringLiteral("export-log-%1.mdb").arg(n));
        if (!QFileInfo::exists(cached)) {
            std::printf("%d: generating %s\n", n, qPrintable(cached));
            std::fflush(stdout);
            makeLog(cached, n);
        }
        for (int run = 0; run < given.runs; ++run) {
            for (const Case& c : cases) {
                // BENCH_EXPORT_STYLES ("0,2") runs only those styles.
                const QString only = qEnvironmentVariable("BENCH_EXPORT_STYLES");
                if (!only.isEmpty() && !only.split(QLatin1Char(',')).contains(QString::number(c.style)))
                    continue;
                const QString work = QDir(given.cache).filePath(QStringLiteral("export-work.mdb"));
                // (with the side files a run that was stopped may have left:
                // a stale write-ahead log would be taken for this copy's)
                benchlog::freshCopy(cached, work);
                dao::Database db = dao::Engine::instance().openDatabase(work);
                CorvelModule::SetLogDatabase(db);
                CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
                const int rows = CorvelModule::LogDisplayRecordset().recordCount();
                Progress progress;
                progress.style = c.style;
                progress.myQTHDetails = c.myQTH;
                progress.tenth = rows / 10;
                Link<ExportTabLink>::install(&progress);
                if (c.style == 6)
                    dialogs.answerMsgBox(platform::vbOK); // "Export a Cabrillo log for the CQ-WW-CW contest?"
                QString out = QDir(given.cache).filePath(QStringLiteral("export-out.txt"));
                const double before = rssMB();
                benchmem::AnonWatch anon;
                QElapsedTimer t;
                const double cpuBefore = benchcpu::seconds();
                t.start();
                const QString result = ADIF::ExportQSOs(out);
                const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
                const double cpu = benchcpu::seconds() - cpuBefore;
                anon.finish();
                const double after = rssMB();
                Link<ExportTabLink>::uninstall(&progress);
                if (!result.isEmpty()) {
                    std::printf("%8d  %-40s  %s\n", rows, c.name, qPrintable(result));
                } else {
                    std::printf("%8d  %-40s  %8.2f s  %8.0f QSO/s  %6.2f us/row  (cpu %.2f s, %.0f QSO/s)  file %.0f MB  "
                                "rss %.0f -> %.0f at 10%% -> %.0f MB at end, peak %.0f MB; %s\n",
                                rows, c.name, seconds, rows / seconds, seconds * 1e6 / rows, cpu, rows / cpu,
                                static_cast<double>(QFileInfo(out).size()) / 1e6, before, progress.rssTenth, after,
                                peakMB(), qPrintable(anon.text()));
                    benchgoals::recordScaling(QString::fromLatin1(c.name), rows, seconds);
                }
                std::fflush(stdout);
                // The export's memory back within its slack of the level before.
                for (const QString& missed : anon.misses())
                    check(false, QString::fromLatin1(c.name) + QStringLiteral(": ") + missed);
                const int records = recordsIn(out, c.style, progress.tdfHeader);
                check(result.isEmpty() && progress.counted == rows && records == rows,
                      QStringLiteral("%1: %2 of %3 rows exported, %4 records in the file")
                          .arg(QString::fromLatin1(c.name))
                          .arg(progress.counted)
                          .arg(rows)
                          .arg(records));
                if (c.style == 2) {
                    dao::Recordset marked = db.openRecordset(QStringLiteral("QSOs"),
                                                             QStringLiteral("APP_Varnoke_LotW_QSL_SENT = 'U'"));
                    const int n = marked.isEmpty() ? 0 : (marked.moveLast(), marked.recordCount());
                    marked.close();
                    check(n == rows, QStringLiteral("%1: %2 of %3 rows marked").arg(QString::fromLatin1(c.name)).arg(n).arg(rows));
                }
                CorvelModule::LogDisplayRecordset() = dao::Recordset();
                CorvelModule::SetLogDatabase(dao::Database());
                db.close();
                QFile::remove(work);
                QFile::remove(out);
            }
        }
    }
    benchgoals::print();
    platform::Dialogs::install(nullptr);
    return benchcheck::exitCode();
}
