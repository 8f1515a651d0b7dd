#include "qsl/print/QSLPrintJob.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogSession.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLCardLayout.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueue.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace DXQSLModule {

namespace {

const QString kCardPrinterTitle = QStringLiteral("Varnoke QSL Card printer");

double screenDpi(bool vertical) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
    return 96;
}

// The background picture for the job's cards, loaded at the screen's
// resolution, before the print and before each preview sheet. A missing or
// unreadable file is told and is false: nothing is printed, and the preview
// sheet is not drawn, without the picture the cards are to carry.
bool prepareBackground(const char* trace) {
    QSLPrintState& s = PrintState();
    s.background = QImage();
    if (!s.job.backgroundWanted())
        return true;
    const QString path = s.job.backgroundPath.trimmed();
    QString problem;
    QImage image;
    if (!QFile::exists(path)) {
        problem = QStringLiteral("the specified background image file ") + path + QStringLiteral(" does not exist");
    } else {
        const double perUnit = s.job.millimetres ? 25.4 : 1;
        const double ppuX = screenDpi(false) / perUnit, ppuY = screenDpi(true) / perUnit;
        s.BackgroundImageWidth = int(std::lround((s.CardWidth - 2 * s.PrinterXMargin) * ppuX));
        s.BackgroundImageHeight = int(std::lround((s.CardHeight - 2 * s.PrinterYMargin) * ppuY));
        Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(", BackgroundImage = ") + s.job.backgroundPath +
                         QStringLiteral(", resolution (pixels) = ") + QString::number(s.BackgroundImageWidth) +
                         QStringLiteral(" X ") + QString::number(s.BackgroundImageHeight) +
                         QStringLiteral(", screen resolution (pixels) = ") + QString::number(ppuX) +
                         QStringLiteral(" X ") + QString::number(ppuY));
        if (!image.load(path) || image.isNull() || s.BackgroundImageWidth < 1 || s.BackgroundImageHeight < 1)
            problem = QStringLiteral("can't load image from ") + path;
    }
    if (!problem.isEmpty()) {
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        TellPrintJob(SeeQSLSetupTab(problem, QStringLiteral("Cards")), kCardPrinterTitle);
        return false;
    }
    s.background = image.scaled(s.BackgroundImageWidth, s.BackgroundImageHeight, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    return true;
}

// Sheet n (from 1) of the job on the output, and its guides.
void drawCardSheet(const SheetJob& job, PrintOutput& out, int sheet) {
    QSLPrintState& s = out.state();
    const auto [first, last] = job.sheetEntries(sheet);
    s.CurrentPage = sheet;
    s.CurrentQuad = 0;
    for (size_t i = first; i < last; ++i) {
        const PrintEntry& e = job.entries[i];
        if (e.quad != s.CurrentQuad) {
            s.CurrentQuad = e.quad;
            SetupCard(out, s.CurrentQuad, e.entry);
        }
        AddToCard(out, s.CurrentQuad, e.entry);
    }
    PrintCutlines(out, Qt::black);
}

// The printer and its geometry for a print from the preview.
bool prepareCardPrinter(SheetJob& job) {
    QSLPrintState& state = PrintState();
    platform::print::JobOptions options;
    if (!ConfigureCardPrinter(state.job, options))
        return false;
    job.options = options;
    job.page = JobPrinterPage(state.job.printer, options, state.job.ignorePrinterMargins);
    MeasuringOutput measuring(state, state.job.millimetres);
    if (!EstablishCardDimensions(measuring.out, job.page, false).ok)
        return false;
    // Asked again: the file may have been put right since the preview told of it.
    return prepareBackground("DXQSLModule.PrintCards");
}

} // namespace

void DealCards(std::vector<PrintEntry>& entries, int sheets) {
    for (PrintEntry& e : entries) {
        if (!e.selected)
            continue;
        const int remainder = e.card % sheets;
        e.page = remainder == 0 ? sheets : remainder;
        e.quad = (e.card - 1) / sheets + 1;
    }
}

int PrintQSLCardJob() {
    QSLPrintState& s = PrintState();
    int stamped = 0;
    try {
        QslJobSettings settings = TakeQslJobSettings(GetQSLJobMode());
        if (settings.printer.isEmpty()) {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            TellPrintJob(SeeQSLSetupTab(QStringLiteral("no printer selected"), QStringLiteral("Printer")));
            return 0;
        }
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        auto job = std::make_shared<SheetJob>();
        job->kind = settings.replyCards() ? QStringLiteral("Reply cards") : QStringLiteral("QSL cards");
        job->what = QStringLiteral("QSL cards");
        job->trace = QStringLiteral("DXQSLModule.PrintCards");
        job->previewTrace = QStringLiteral("DXQSLModule.PreviewCards");
        job->millimetres = settings.millimetres;
        if (!ConfigureCardPrinter(settings, job->options)) {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            return 0;
        }
        if (printPreview().visible())
            printPreview().hide();
        // The job sets what it draws with; the rest (the last label job's
        // kind and layout) stays as the jobs before left it.
        s.job = settings;
        s.haveJob = true;
        job->page = JobPrinterPage(settings.printer, job->options, settings.ignorePrinterMargins);
        // The preview is made ready before the cards are measured (its
        // frame's place beside the picture sizes is the window's layout).
        if (settings.preview)
            printPreview().Prepare();
        MeasuringOutput measuring(s, settings.millimetres);
        const CardGeometryResult geometry = EstablishCardDimensions(measuring.out, job->page, settings.preview);
        // A preview goes on with whatever geometry it found; the print from it
        // works the printer's out again.
        if (!geometry.ok && !settings.preview) {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            return 0;
        }
        // Ended before a preview opens: the preview draws its sheets in passes of its own.
        std::optional<QueuePass> pass(std::in_place, false);
        ResetColumnSort();
        SortQSL(QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        job->queue = OpenPrintJobCursor();
        std::vector<PrintEntry> entries = ReadQueueEntries(*job->queue);
        const int cards = GroupIntoCards(entries, settings, s.QSORowsPerCard);
        if (cards == 0) {
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            TellPrintJob(QStringLiteral("no QSOs enabled for printing"));
            return 0;
        }
        const int perSheet = settings.layout == CardLayout::FourCards ? 4 : 1;
        job->sheets = (cards + perSheet - 1) / perSheet;
        DealCards(entries, job->sheets);
        WritePrintPositions(*job->queue, entries, false);
        SortQSL(QStringLiteral("PRINT_PAGE, PRINT_QUAD, QSO_BEGIN"));
        OrderForPrinting(*job, std::move(entries));
        SheetJob* self = job.get();
        job->draw = [self](PrintOutput& out, int sheet) { drawCardSheet(*self, out, sheet); };
        job->preparePrinter = prepareCardPrinter;
        if (settings.preview) {
            job->prepareSheet = [] { return prepareBackground("DXQSLModule.PreviewCards"); };
            pass.reset();
            StartJobPreview(job);
            return 0;
        }
        if (!prepareBackground("DXQSLModule.PrintCards"))
            return 0;
        stamped = std::max(0, PrintJobSheets(*job));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintQSLCards"));
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
    return stamped;
}

} // namespace DXQSLModule
