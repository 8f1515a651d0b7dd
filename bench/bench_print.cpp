// Printing's goals, medians of the runs against each goal:
// - a 1,000-entry card queue printed to the "PDF file" printer and the
//   preview's Next per sheet, on queues built on bench_qslqueue's generated
//   logs (100,000 and 1,000,000 QSOs);
// - the QSL configuration's printer start-up with three printers (the PDF
//   printer and two queues of a private cupsd);
// - the QSL print settings: a full section "QSL" (every print key stored, as
//   the operator's settings after some use) loaded into the QSL configuration
//   window's controls, as each opening of a log does, and the save of the
//   largest group, the address labels' (51 runs).
// Usage: bench_print [sizes] [cache] [runs]
#include "BenchGoals.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QSLQueueBench.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrinterCatalog.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/QSLTab.h"
#include "support/PrivateCups.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qslbench;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// 1,000 unprinted card entries spread over the log.
void queueCards(dao::Database& db) {
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    dao::Recordset queue = db.openRecordset(QStringLiteral("PrintQueue"));
    const int count = qsos.recordCount();
    const int step = std::max(1, count / 1000);
    db.beginTrans();
    for (int i = 0, added = 0; i < count && added < 1000; i += step, ++added) {
        qsos.setAbsolutePosition(i);
        qslbench::addQueueEntryFor(queue, qsos, added);
        queue.setValue(QStringLiteral("QSL_DATE"), QStringLiteral("4000-01-01"));
        queue.update();
    }
    db.commitTrans();
    qsos.close();
    queue.close();
}

void line(int n, const char* name, double value, const char* unit, double goal) {
    std::printf("%8d  %-52s  %9.3f %s  (goal < %g %s)  rss %.0f MB, peak %.0f MB\n", n, name, value, unit, goal, unit,
                benchmem::rssMB(), benchmem::peakMB());
    std::fflush(stdout);
    const double scale = unit[0] == 'm' ? 0.001 : 1;
    benchgoals::record(QLatin1String(name), n, value * scale, goal * scale);
}

// The QSL print settings loaded into the window's controls and a group
// saved.
bool printSettings() {
    constexpr int kRuns = 51;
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
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.printPages().InitializeQSLInfo();
        loads.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        window.printPages().EnvelopeNarrowRowHeight.setText(run % 2 ? QStringLiteral("1") : QStringLiteral("1.25"));
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double load = median(loads);
    std::printf("QSL print settings, %zu keys, %d runs (medians)\n", QSLPrintSettings::Settings().size(), kRuns);
    std::printf("  first load (every control changes) %8.2f ms\n", loads.front());
    std::printf("  load into the controls      %8.2f ms  goal < 50 ms  %s\n", load, load < 50 ? "ok" : "MISSED");
    std::printf("  address label group save    %8.2f ms\n", median(saves));
    std::fflush(stdout);
    benchgoals::record(QStringLiteral("QSL print settings loaded into the controls"), 0, load / 1000, 0.05);
    benchgoals::record(QStringLiteral("address label group save"), 0, median(saves) / 1000, 0.05);
    // A missed goal is a figure: the bench fails on work not done alone.
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bench's settings stay in a folder of its own.
    QTemporaryDir settings;
    qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", settings.path().toUtf8());
    QApplication app(argc, argv);
    Common::Initialize(settings.filePath(QStringLiteral("ErrorLog.txt")));
    LocaleInfo::Initialize();
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    Answers dialogs;
    startProgram(dialogs);
    qslbench::PrintTab printTab;
    QSLTab& tab = printTab.tab;
    int failures = 0;

    for (int n : given.sizes) {
        const QString cached = cachedLog(given.cache, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("print-work.mdb"));
        std::vector<double> prints, nexts;
        for (int run = 0; run < given.runs; ++run) {
            dao::Database db = openQueuedCopy(cached, work, queueCards);
            DXQSLModule::SetQSLMode(0);
            // The preview: the first sheet, then Next over 50 sheets.
            tab.QSLPrintPreviewCheck.setValue(1);
            DXQSLModule::PrintQSLCards();
            PrintPreview& preview = printPreview();
            const Timing next = timed([&] {
                for (int sheet = 0; sheet < 50; ++sheet)
                    preview.NextCmd.click();
            });
            nexts.push_back(next.wall * 1000 / 50);
            preview.hide();
            tab.QSLPrintPreviewCheck.setValue(0);
            int stamped = 0;
            prints.push_back(timed([&] { stamped = DXQSLModule::PrintQSLCards(); }).wall);
            // The printed documents go (the report folder is the program's).
            QDir folder(CorvelModule::ReportFolderName());
            for (const QString& pdf : folder.entryList({QStringLiteral("QSL cards *.pdf")}, QDir::Files))
                folder.remove(pdf);
            if (stamped != 1000) {
                std::printf("%8d  printed %d cards, not 1000\n", n, stamped);
                ++failures;
            }
            closeLog(db);
        }
        line(n, "1,000 queued cards printed to the PDF file printer", median(prints), "s", 10);
        line(n, "preview Next, per sheet", median(nexts), "ms", 100);
        QFile::remove(work);
    }

    // The printer start-up: cards, labels and envelopes restored on three printers.
    {
        testsupport::PrivateCups cups;
        const QString second = QStringLiteral("VarnokeTestQueue2");
        if (!cups.running() || !cups.addQueue(second)) {
            std::printf("printer start-up skipped: the private cupsd could not start: %s\n", qPrintable(cups.whyNot()));
        } else {
            const QString section = QStringLiteral("Printer");
            Common::SaveSetting(QStringLiteral("Varnoke"), section, QStringLiteral("PrinterName"),
                                testsupport::PrivateCups::kQueue);
            Common::SaveSetting(QStringLiteral("Varnoke"), section, QStringLiteral("PrinterLabelName"), second);
            Common::SaveSetting(QStringLiteral("Varnoke"), section, QStringLiteral("PrinterEnvelopeName"),
                                platform::print::kPdfPrinter);
            Common::SaveSetting(QStringLiteral("Varnoke"), section, QStringLiteral("PrinterPaperSource"),
                                QStringLiteral("Manual"));
            QSLSetup& setup = qslSetup();
            std::vector<double> startups;
            for (int run = 0; run < std::max(3, given.runs); ++run) {
                platform::print::PrinterCatalog::current().forget();
                startups.push_back(timed([&] {
                                       setup.printerPage().InitializePrinter();
                                       setup.printerPage().InitializeLabelPrinter();
                                       setup.printerPage().InitializeEnvelopePrinter();
                                   }).wall *
                                   1000);
            }
            if (setup.printerPage().PaperSourceCombo.text() != QStringLiteral("Manual")) {
                std::printf("the card printer's bin was not restored\n");
                ++failures;
            }
            line(3, "QSLSetup printer start-up, 3 printers, cold catalog", median(startups), "ms", 300);
        }
    }

    // The print settings last, so that the keys they store change no card
    // printed above.
    if (!printSettings())
        ++failures;
    platform::forms::destroyDefaultInstances();
    platform::Dialogs::install(nullptr);
    benchgoals::print();
    return failures ? 1 : 0;
}
