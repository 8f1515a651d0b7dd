// QSL card printing from queues built on bench_qslqueue's generated logs
// (100,000 and 1,000,000 QSOs), to the "PDF file" printer: 1,000 cards four
// to a sheet with a background picture, a 10,000-entry queue as cards, the
// preview's Next per sheet and the assignment pass over 10,000 entries (the
// preview's start), with each pass's PDF size and the peak memory; and the
// cost per entry on the larger log against the smaller one's.
// The memory is each case's own peak: the high-water mark is set back to
// the resident memory as the case starts (the program started, the log and
// its queue open, what earlier cases left resident), and the line shows
// that resident memory ("from"), the case's peak and the growth between.
// Medians of the runs: bench_qslprint [sizes] [cache] [runs].
#include "BenchGoals.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QSLQueueBench.h"

#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLPrintState.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/QSLTab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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

// n unprinted entries spread over the log, in runs of perStation QSOs of
// one station (one card or label each), its address filled.
auto queueEntries(int n, int perStation = 3) {
    return [n, perStation](dao::Database& db) {
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
        dao::Recordset queue = db.openRecordset(QStringLiteral("PrintQueue"));
        const int count = qsos.recordCount();
        const int step = std::max(1, count / n);
        db.beginTrans();
        QString call;
        for (int i = 0, added = 0; i < count && added < n; i += step, ++added) {
            qsos.setAbsolutePosition(i);
            qslbench::addQueueEntryFor(queue, qsos, added);
            if (added % perStation == 0)
                call = qsos.value(::Item::Call).toString() + QString::number(added % 10);
            queue.setValue(QStringLiteral("CALL"), call);
            queue.setValue(QStringLiteral("QSL_SENT_VIA"), QStringLiteral("B"));
            queue.setValue(QStringLiteral("INCIDENCE"), QStringLiteral("3"));
            queue.setValue(QStringLiteral("RST_SENT"), QStringLiteral("599"));
            queue.setValue(QStringLiteral("FREQ"), QStringLiteral("14.025"));
            queue.setValue(QStringLiteral("STATION_CALLSIGN"), QStringLiteral("W1AW"));
            queue.setValue(QStringLiteral("CITY"), QStringLiteral("Newington"));
            queue.setValue(QStringLiteral("NOTES"), QStringLiteral("tnx <name> es 73"));
            queue.setValue(QStringLiteral("QSL_DATE"), QStringLiteral("4000-01-01"));
            queue.update();
        }
        db.commitTrans();
        qsos.close();
        queue.close();
    };
}

// The resident memory as a case starts and its peak, in MB.
struct CaseMemory {
    double from = 0, peak = 0;
};

// From here the high-water mark measures the case that starts.
CaseMemory startCase() {
    benchmem::resetPeak();
    return {benchmem::statusMB("VmRSS:"), 0};
}

// (The kernel's counts of a thread's pages reach the process's figures in
// batches, so the mark can lag the resident memory read at the start.)
void endCase(CaseMemory& memory) {
    memory.peak = std::max({memory.from, benchmem::statusMB("VmHWM:"), benchmem::statusMB("VmRSS:")});
}

// The run whose case peak is the median's, for its figures together.
CaseMemory median(std::vector<CaseMemory> values) {
    std::sort(values.begin(), values.end(), [](const CaseMemory& a, const CaseMemory& b) { return a.peak < b.peak; });
    return values.empty() ? CaseMemory{} : values[values.size() / 2];
}

void line(int n, const char* name, double value, const char* unit, double goal, double pdfMB = -1,
          const CaseMemory* memory = nullptr) {
    std::printf("%8d  %-58s %9.3f %s  (goal < %g %s)", n, name, value, unit, goal, unit);
    if (pdfMB >= 0)
        std::printf("  pdf %.1f MB", pdfMB);
    if (memory)
        std::printf("  memory from %.0f MB, peak %.0f MB (+%.0f)", memory->from, memory->peak,
                    std::max(0.0, memory->peak - memory->from));
    std::printf("\n");
    std::fflush(stdout);
    const double scale = unit[0] == 'm' ? 0.001 : 1;
    benchgoals::record(QLatin1String(name), n, value * scale, goal * scale);
}

// The size of the job's documents, which then go.
double takePdfMB() {
    QDir folder(CorvelModule::ReportFolderName());
    qint64 bytes = 0;
    for (const QString& pdf : folder.entryList({QStringLiteral("QSL cards *.pdf"), QStringLiteral("QSL labels *.pdf")}, QDir::Files)) {
        bytes += QFileInfo(folder.filePath(pdf)).size();
        folder.remove(pdf);
    }
    return double(bytes) / (1024 * 1024);
}

// The sheets and places of a 200-entry queue as a plain walk of the queue
// in its selection order gives them (the grouping of consecutive entries
// of one station and address, cards dealt over the sheets in turn, labels
// one after another from the first place): the number of entries whose
// stored PRINT_PAGE and PRINT_QUAD differ.
int walkMismatches(dao::Database& db, bool labels, int rowsPerItem, int perSheet) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("PrintQueue"), QString(),
                                         QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
    auto text = [&rs](const char* field) { return rs.value(QString::fromLatin1(field)).toString(); };
    std::vector<int> items;
    QString key;
    int row = 0, count = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString k = text("CALL") + QChar(0x1f) + text("VIA") + QChar(0x1f) + text("STATION_CALLSIGN") + QChar(0x1f) +
                          text("SWL_CALLSIGN") + QChar(0x1f) +
                          (text("CITY").trimmed() + QChar(0x1f) + text("COUNTY").trimmed() + QChar(0x1f) + text("STATE").trimmed() +
                           QChar(0x1f) + text("COUNTRY").trimmed() + QChar(0x1f) + text("POSTALCODE").trimmed())
                              .toUpper();
        if (count == 0 || k != key || row == rowsPerItem) {
            ++count;
            row = 1;
        } else {
            ++row;
        }
        key = k;
        items.push_back(count);
    }
    const int sheets = labels ? (count + perSheet - 1) / perSheet : (count + perSheet - 1) / perSheet;
    int mismatches = 0, i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        const int n = items[size_t(i)];
        const int page = labels ? (n - 1) / perSheet + 1 : (n % sheets == 0 ? sheets : n % sheets);
        const int quad = labels ? (n - 1) % perSheet + 1 : (n - 1) / sheets + 1;
        if (text("PRINT_PAGE").toInt() != page || text("PRINT_QUAD").toInt() != quad)
            ++mismatches;
    }
    rs.close();
    return mismatches;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("VARNOKE_SETTINGS_ROOT", settings.path().toUtf8());
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 3);
    const double startMB = benchmem::statusMB("VmRSS:");
    Answers dialogs;
    startProgram(dialogs);
    qslbench::PrintTab printTab;
    QSLTab& tab = printTab.tab;
    Options::SetCardsPerPage(1);
    Options::SetPrintGridLinesCheck(0, true);
    Options::SetPrintCutlinesCheck(true);
    for (int i = 0; i < 6; ++i) {
        Options::SetCardFontName(i, QStringLiteral("Arial"));
        Options::SetCardFontSize(i, i == 4 ? QStringLiteral("24") : i == 5 ? QStringLiteral("12") : QStringLiteral("8"));
    }
    Options::SetQSLInfoUpperLeft(0, QStringLiteral("<mycall>"));
    // 3-column labels, 30 to a sheet.
    Options::SetLabelPrinterName(platform::print::kPdfPrinter);
    Options::SetLabelSizeCombo(QStringLiteral("Letter, 8 1/2 x 11 in"));
    Options::SetNarrowTopOffset(QStringLiteral("0.5"));
    for (int i = 0; i < 3; ++i)
        Options::SetNarrowColumnOffset(i, QString::number(0.25 + i * 2.75));
    Options::SetNarrowLabelsPerColumn(QStringLiteral("10"));
    Options::SetNarrowRowHeight(QStringLiteral("1"));
    Options::SetNarrowLabelWidth(QStringLiteral("2.5"));
    Options::SetNarrowBottomLineCheck(true);
    Options::SetPrintGridLinesCheck(1, true);
    for (int i = 0; i < 4; ++i) {
        Options::SetQSLLabelFontName(i, QStringLiteral("Arial"));
        Options::SetQSLLabelFontSize(i, QStringLiteral("7"));
    }
    tab.MissingLabels.setText(QStringLiteral("0"));
    Options::SetQSLInfoLowerLeft(QStringLiteral("73 de <mycall>"));
    // The background picture: a 1,200 x 800 pixel image.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("background.png"));
    {
        QImage image(1200, 800, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(230, 240, 255));
        painter.setPen(QColor(180, 200, 240));
        for (int x = 0; x < 1200; x += 40)
            painter.drawLine(x, 0, 1200 - x, 800);
        painter.end();
        image.save(picture);
    }
    std::printf("resident memory: %.0f MB at the start, %.0f MB with the program started and its QSL tab\n", startMB,
                benchmem::statusMB("VmRSS:"));
    int failures = 0;
    std::vector<double> perEntry;
    // The goal's cases: the 10,000-entry queues as cards and as labels.
    double worstPeak = 0;
    // The check: a 200-entry queue's sheets and places against a plain walk.
    {
        const QString cached = cachedLog(given.cache, given.sizes.front());
        const QString work = QDir(given.cache).filePath(QStringLiteral("qslprint-check.mdb"));
        for (const bool labels : {false, true}) {
            DXQSLModule::SetQSLMode(labels ? 1 : 0);
            dao::Database db = openQueuedCopy(cached, work, queueEntries(200));
            const int stamped = labels ? DXQSLModule::PrintQSLLabels() : DXQSLModule::PrintQSLCards();
            takePdfMB();
            const DXQSLModule::QSLPrintState& state = DXQSLModule::PrintState();
            const int mismatches = walkMismatches(db, labels, labels ? state.QSORowsPerLabel : state.QSORowsPerCard,
                                                  labels ? state.LabelsPerPage : 4);
            std::printf("check: 200 entries as %s: %d stamped, %d places unlike the plain walk's\n",
                        labels ? "labels" : "cards", stamped, mismatches);
            if (stamped != 200 || mismatches != 0)
                ++failures;
            closeLog(db);
        }
        DXQSLModule::SetQSLMode(0);
        QFile::remove(work);
    }

    for (int n : given.sizes) {
        const QString cached = cachedLog(given.cache, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("qslprint-work.mdb"));
        std::vector<double> small, large, nexts, assigns, labels, manyLabels, labelNexts;
        std::vector<CaseMemory> smallMemory, largeMemory, labelMemory, manyLabelMemory;
        double smallPdf = 0, largePdf = 0, labelPdf = 0, manyLabelPdf = 0;
        for (int run = 0; run < given.runs; ++run) {
            DXQSLModule::SetQSLMode(0);
            // 1,000 cards four to a sheet with the background picture.
            {
                dao::Database db = openQueuedCopy(cached, work, queueEntries(3000));
                Options::SetBackgroundImageEnabledCheck(true);
                Options::SetBackgroundImagePathname(picture);
                int stamped = 0;
                CaseMemory memory = startCase();
                small.push_back(timed([&] { stamped = DXQSLModule::PrintQSLCards(); }).wall);
                endCase(memory);
                smallMemory.push_back(memory);
                smallPdf = takePdfMB();
                if (stamped != 3000) {
                    std::printf("%8d  stamped %d entries of 1,000 cards, not 3,000\n", n, stamped);
                    ++failures;
                }
                Options::SetBackgroundImageEnabledCheck(false);
                closeLog(db);
            }
            // A 10,000-entry queue: the preview (its assignment pass and first
            // sheet), Next over 50 sheets, then the print; the memory over all.
            {
                dao::Database db = openQueuedCopy(cached, work, queueEntries(10000));
                CaseMemory memory = startCase();
                tab.QSLPrintPreviewCheck.setValue(1);
                assigns.push_back(timed([&] { DXQSLModule::PrintQSLCards(); }).wall);
                PrintPreview& preview = printPreview();
                const Timing next = timed([&] {
                    for (int sheet = 0; sheet < 50; ++sheet)
                        preview.NextCmd.click();
                });
                nexts.push_back(next.wall * 1000 / 50);
                preview.window()->close(); // as the operator closes it
                tab.QSLPrintPreviewCheck.setValue(0);
                int stamped = 0;
                large.push_back(timed([&] { stamped = DXQSLModule::PrintQSLCards(); }).wall);
                endCase(memory);
                largeMemory.push_back(memory);
                worstPeak = std::max(worstPeak, memory.peak);
                largePdf = takePdfMB();
                if (stamped != 10000) {
                    std::printf("%8d  stamped %d entries, not 10,000\n", n, stamped);
                    ++failures;
                }
                closeLog(db);
            }
            // Labels: 1,000 of one QSO each, then a 10,000-entry queue.
            {
                DXQSLModule::SetQSLMode(1);
                dao::Database db = openQueuedCopy(cached, work, queueEntries(1000, 1));
                int stamped = 0;
                CaseMemory memory = startCase();
                labels.push_back(timed([&] { stamped = DXQSLModule::PrintQSLLabels(); }).wall);
                endCase(memory);
                labelMemory.push_back(memory);
                labelPdf = takePdfMB();
                if (stamped != 1000) {
                    std::printf("%8d  stamped %d labels, not 1,000\n", n, stamped);
                    ++failures;
                }
                closeLog(db);
                db = openQueuedCopy(cached, work, queueEntries(10000));
                memory = startCase();
                tab.QSLPrintPreviewCheck.setValue(1);
                DXQSLModule::PrintQSLLabels();
                PrintPreview& preview = printPreview();
                const Timing next = timed([&] {
                    for (int sheet = 0; sheet < 20; ++sheet)
                        preview.NextCmd.click();
                });
                labelNexts.push_back(next.wall * 1000 / 20);
                preview.window()->close(); // as the operator closes it
                tab.QSLPrintPreviewCheck.setValue(0);
                manyLabels.push_back(timed([&] { stamped = DXQSLModule::PrintQSLLabels(); }).wall);
                endCase(memory);
                manyLabelMemory.push_back(memory);
                worstPeak = std::max(worstPeak, memory.peak);
                manyLabelPdf = takePdfMB();
                if (stamped != 10000) {
                    std::printf("%8d  stamped %d entries as labels, not 10,000\n", n, stamped);
                    ++failures;
                }
                closeLog(db);
                DXQSLModule::SetQSLMode(0);
            }
        }
        const CaseMemory smallPeak = median(smallMemory), largePeak = median(largeMemory);
        const CaseMemory labelPeak = median(labelMemory), manyLabelPeak = median(manyLabelMemory);
        line(n, "1,000 labels (3 columns, 30 a sheet), click to PDF", median(labels), "s", 3, labelPdf, &labelPeak);
        line(n, "10,000-entry queue as labels, click to PDF", median(manyLabels), "s", 60, manyLabelPdf, &manyLabelPeak);
        line(n, "label preview Next, per sheet", median(labelNexts), "ms", 100);
        line(n, "1,000 cards 4-up with a background picture, click to PDF", median(small), "s", 8, smallPdf, &smallPeak);
        line(n, "10,000-entry queue as cards (3,334 cards), click to PDF", median(large), "s", 60, largePdf, &largePeak);
        line(n, "preview Next, per sheet", median(nexts), "ms", 100);
        line(n, "assignment pass over 10,000 entries and the first sheet", median(assigns), "s", 1);
        perEntry.push_back(median(large) / 10000);
        QFile::remove(work);
    }
    if (perEntry.size() == 2) {
        const double ratio = perEntry[1] / perEntry[0];
        std::printf("per-entry cost on the larger log against the smaller: %.2fx (goal < 1.5x)\n", ratio);
    }
    std::printf("(the 10,000-entry lines' memory covers the preview, its Next and the print)\n");
    std::printf("highest peak of a 10,000-entry queue's case: %.0f MB (goal < 200 MB)\n", worstPeak);
    benchgoals::figure(QStringLiteral("highest peak of a 10,000-entry queue's case"), given.sizes.back(),
                       QStringLiteral("%1 MB").arg(worstPeak, 0, 'f', 0), QStringLiteral("< 200 MB"), worstPeak < 200);
    benchgoals::print();
    platform::forms::destroyDefaultInstances();
    platform::Dialogs::install(nullptr);
    return failures ? 1 : 0;
}
