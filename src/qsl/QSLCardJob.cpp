/*
 * Turns the queued QSOs into printed or previewed cards. PrintQSLCardJob checks the printer,
 * measures the card, opens a cursor over the queue, reads its rows, groups them into cards, deals
 * the cards onto sheets and writes the positions back to the queue. The resulting job then goes
 * either to printCards, which draws the sheets and stamps the date once the print has ended
 * without error, or to the preview window, whose callbacks draw the same sheets and can call
 * printCards later. Geometry and settings live in the shared PrintState(), so they must be set
 * before anything is measured or drawn. Bookmarks tie the entries to the cursor they were read
 * from, which has to stay open until stamping is over.
 */
#include "qsl/QSLCardJob.h"

#include "common/ErrorLog.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"
#include "qsl/PrintPreview.h"
#include "qsl/PrinterQuality.h"
#include "qsl/QSLCardLayout.h"
#include "qsl/QSLPrinting.h"
#include "qsl/QSLQueue.h"
#include "qsl/QTHSignature.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace DXQSLModule {

namespace {

const QString kCardPrinterTitle = QStringLiteral("Varnoke QSL Card printer");

// The job's cards, in print order, and what its printer was set up with.
struct CardJob {
    // Only selected entries are left here, sorted by sheet, quadrant and begin; drawing relies on
    // that order.
    std::vector<PrintEntry> entries;
    int sheets = 0;
    platform::print::JobOptions options;
    PrinterPage page;
    // Each sheet's first entry (sheets from 1).
    std::vector<size_t> sheetStart;
    // Set once the entries are stamped; closing the preview then leaves the queue in print order
    // instead of restoring the usual one.
    bool printed = false;
    // Keeps a bad background picture from being told a second time when a previewed job is then
    // printed.
    bool backgroundTold = false;
    // The job's own cursor over the queue, whose bookmarks the entries hold.
    std::shared_ptr<dao::Recordset> queue;
};

// The job is shared: the preview's callbacks hold references of their own, so clearing this one
// doesn't destroy a job they still use.
std::shared_ptr<CardJob>& currentJob() {
    static std::shared_ptr<CardJob> job;
    return job;
}

// The cursor of the job that ran last (one runs at a time).
std::shared_ptr<dao::Recordset>& jobCursor() {
    static std::shared_ptr<dao::Recordset> cursor;
    return cursor;
}

// A measuring output: the reference metrics, whatever the surface.
struct MeasuringOutput {
    // The canvas must stay declared before the output, which is constructed on it. The state's job
    // settings have to be in place already, as the unit is read from them here.
    platform::print::CanvasSurface canvas{QSizeF(0.01, 0.01), 100};
    PrintOutput out;
    explicit MeasuringOutput(QSLPrintState& state) : out(canvas, state, state.job.millimetres) {}
};

double screenDpi(bool vertical) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
    return 96;
}

// The background picture for the job's cards: loaded once per job at the
// screen's resolution; a missing or unreadable file is told once and the
// cards print without it.
void prepareBackground(CardJob& job, const char* trace) {
    QSLPrintState& s = PrintState();
    // The old picture is dropped first, so each early return below leaves the cards without a
    // background rather than with the previous job's.
    s.background = QImage();
    if (!s.job.backgroundWanted())
        return;
    const QString path = s.job.backgroundPath.trimmed();
    // Card sizes are in millimetres or inches, so the dots per inch are brought to the same unit.
    // At 96 dpi a millimetre has 96 / 25.4 = 3.78 pixels; a card 140 mm wide with margins of 5 mm
    // gives 130 * 3.78, rounded to 491 pixels.
    const double perUnit = s.job.millimetres ? 25.4 : 1;
    const double ppuX = screenDpi(false) / perUnit, ppuY = screenDpi(true) / perUnit;
    s.BackgroundImageWidth = int(std::lround((s.CardWidth - 2 * s.PrinterXMargin) * ppuX));
    s.BackgroundImageHeight = int(std::lround((s.CardHeight - 2 * s.PrinterYMargin) * ppuY));
    Common::DebugLog(QString::fromLatin1(trace) + QStringLiteral(", BackgroundImage = ") + s.job.backgroundPath +
                     QStringLiteral(", resolution (pixels) = ") + QString::number(s.BackgroundImageWidth) +
                     QStringLiteral(" X ") + QString::number(s.BackgroundImageHeight) +
                     QStringLiteral(", screen resolution (pixels) = ") + QString::number(ppuX) + QStringLiteral(" X ") +
                     QString::number(ppuY));
    QString problem;
    QImage image;
    if (!QFile::exists(path))
        problem = QStringLiteral("the specified background image file ") + path + QStringLiteral(" does not exist");
    else if (!image.load(path) || image.isNull() || s.BackgroundImageWidth < 1 || s.BackgroundImageHeight < 1)
        problem = QStringLiteral("can't load image from ") + path;
    if (!problem.isEmpty()) {
        if (!job.backgroundTold)
            TellPrintJob(problem, kCardPrinterTitle);
        job.backgroundTold = true;
        return;
    }
    // The picture is stretched to the area inside the margins, whatever its own proportions.
    s.background = image.scaled(s.BackgroundImageWidth, s.BackgroundImageHeight, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
}

// Sheet n (from 1) of the job on the output.
void drawCardSheet(const CardJob& job, PrintOutput& out, int sheet) {
    QSLPrintState& s = out.state();
    if (sheet < 1 || sheet > job.sheets)
        return;
    // A sheet's entries run from its own start up to the next sheet's start, or to the end of the
    // list for the last sheet. With starts 0, 2, 3 and five entries, sheet 2 is entry 2 alone and
    // sheet 3 is entries 3 and 4.
    const size_t first = job.sheetStart[size_t(sheet - 1)];
    const size_t last = size_t(sheet) < job.sheetStart.size() ? job.sheetStart[size_t(sheet)] : job.entries.size();
    s.CurrentPage = sheet;
    // Quadrants count from 1, so 0 makes the first entry set up its card.
    s.CurrentQuad = 0;
    for (size_t i = first; i < last; ++i) {
        const PrintEntry& e = job.entries[i];
        // A change of quadrant begins a new card; further entries with the same quadrant only add
        // to it. This works because the entries of one card stand next to each other.
        if (e.quad != s.CurrentQuad) {
            s.CurrentQuad = e.quad;
            SetupCard(out, s.CurrentQuad, e.entry);
        }
        AddToCard(out, s.CurrentQuad, e.entry);
    }
    PrintCutlines(out, Qt::black);
}

// Puts the queue back in its usual order after a failed print or a preview closed without
// printing.
void restoreQueueOrder() {
    ResetColumnSort();
    SortQSL(QStringLiteral("OPERATOR, CALL, QSO_BEGIN"));
}

// Prints every sheet of the job and stamps what was printed; the number
// stamped, -1 after a printer error.
int printCards(CardJob& job) {
    // Works in a fixed order: background, printer start, sheets, printer end, and only then the
    // stamps. An entry therefore gets its date only when the whole job went through; a failure on
    // any sheet leaves the queue's dates untouched.
    QSLPrintState& s = PrintState();
    try {
        const QString kind = s.job.replyCards() ? QStringLiteral("Reply cards") : QStringLiteral("QSL cards");
        // The colons of the time are removed, as a Windows file name can't contain them.
        const QString document = kind + QLatin1Char(' ') +
                                 platform::ole::isoDateTime(UTC::CurrentTime()).replace(QLatin1Char(':'), QString());
        prepareBackground(job, "DXQSLModule.PrintCards");
        platform::print::PrintJob print(s.job.printer, document, CorvelModule::ReportFolderName());
        print.setOptions(job.options);
        QString error;
        // Ends a job that broke off midway: the printer job is aborted, the operator told, and the
        // queue's order and the pointer put back. It returns the -1 that callers take as failure.
        auto fail = [&print](const QString& why) {
            print.abort();
            TellPrintJob(QStringLiteral("Printer error while printing QSL cards: ") + why);
            restoreQueueOrder();
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            return -1;
        };
        if (!print.begin(error))
            return fail(error);
        PrintOutput out(print.surface(), s, s.job.millimetres);
        platform::forms::TimeSlicedYield yield;
        for (int sheet = 1; sheet <= job.sheets; ++sheet) {
            // Starting the job gives the first page, so a new one is asked for only from sheet 2
            // on.
            if (sheet > 1 && !print.newPage())
                return fail(QStringLiteral("the printer refused a new page"));
            yield.yield();
            drawCardSheet(job, out, sheet);
        }
        if (!print.end(error)) {
            TellPrintJob(QStringLiteral("Printer error while printing QSL cards: ") + error +
                 QStringLiteral("; no QSL in the QSL Queue has been marked as printed"));
            restoreQueueOrder();
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            return -1;
        }
        if (s.job.printer.compare(platform::print::kPdfPrinter, Qt::CaseInsensitive) == 0)
            TellPrintFile(kind, print.outputPath(), false);
        // Stamping goes through the job's own cursor because the entries' bookmarks were taken
        // from it.
        const int stamped = StampPrintedEntries(*job.queue, job.entries);
        job.printed = true;
        SortQSL(QStringLiteral("PRINT_PAGE, PRINT_QUAD, QSO_BEGIN"));
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        return stamped;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintCards"));
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        return -1;
    }
}

// The sheets of the job on the preview window.
void startCardPreview(const std::shared_ptr<CardJob>& job) {
    QSLPrintState& s = PrintState();
    PrintPreview::Job preview;
    preview.kind = s.job.replyCards() ? QStringLiteral("Reply cards") : QStringLiteral("QSL cards");
    preview.sheets = job->sheets;
    preview.pageInches = job->page.pageInches;
    preview.leftMargin = job->page.marginsInches.left();
    preview.topMargin = job->page.marginsInches.top();
    preview.millimetres = s.job.millimetres;
    s.PreviewDone = false;
    prepareBackground(*job, "DXQSLModule.PreviewCards");
    // Capturing the shared pointer keeps the job alive as long as the window holds the callback.
    // The print state is fetched anew at each draw, so it must still hold this job's geometry.
    preview.drawSheet = [job](platform::print::DrawSurface& surface, int sheet) {
        QSLPrintState& state = PrintState();
        try {
            QueuePass pass(false);
            PrintOutput out(surface, state, state.job.millimetres);
            drawCardSheet(*job, out, sheet);
            // True only while the sheet drawn last is the final one; drawing an earlier sheet
            // clears it again.
            state.PreviewDone = sheet >= job->sheets;
            if (state.PreviewDone)
                logSession().SetMousePointer(LogSession::kDefaultPointer);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.PreviewCards"));
        }
    };
    // Sets up the printer again from the current options and measures the card for printing, but
    // keeps the sheets as they were dealt for the preview. Returns whether the cards were printed.
    preview.print = [job] {
        // The printer's geometry for the print; the preview's again when it stays.
        const QSLPrintState previewState = PrintState();
        QSLPrintState& state = PrintState();
        SetQSLMode(state.job.mode);
        platform::print::JobOptions options;
        if (!ConfigureCardPrinter(state.job, options))
            return false;
        job->options = options;
        job->page = JobPrinterPage(state.job.printer, options, state.job.ignorePrinterMargins);
        MeasuringOutput measuring(state);
        const CardGeometryResult geometry = EstablishCardDimensions(measuring.out, job->page, false);
        bool printed = false;
        // Unlike the preview, printing insists on a sound geometry.
        if (geometry.ok) {
            QueuePass pass(false);
            printed = printCards(*job) >= 0;
        }
        if (!printed) {
            // After a failure the preview goes on, so its geometry comes back; whether its last
            // sheet was drawn is carried over, since that may have changed since the copy was
            // taken.
            const bool done = state.PreviewDone;
            state = previewState;
            state.PreviewDone = done;
        }
        return printed;
    };
    preview.closed = [job] {
        try {
            if (!job->printed)
                restoreQueueOrder();
            logSession().SetMousePointer(LogSession::kDefaultPointer);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.PreviewClose"));
        }
    };
    printPreview().Start(std::move(preview));
}

} // namespace

// Ignores case. A value other than the four letters, an empty one included, gives -1 and passes
// whatever the filters say: "r" is checked against the fourth filter, "X" against none.
bool MatchesSentVia(const QString& sentVia, const std::array<bool, 4>& includeVia) {
    const QString via = sentVia.toUpper();
    const int index = via == QLatin1String("B")   ? 0
                      : via == QLatin1String("D") ? 1
                      : via == QLatin1String("E") ? 2
                      : via == QLatin1String("R") ? 3
                                                  : -1;
    return index < 0 || includeVia[size_t(index)];
}

// Only "N" or "n" disables an entry; an empty field counts as enabled. Reply cards skip the "sent
// via" filters.
bool SelectedForPrinting(const QueueEntry& entry, const QslJobSettings& job) {
    if (entry[QueueField::ENABLED].toUpper() == QLatin1String("N"))
        return false;
    return job.replyCards() || MatchesSentVia(entry[QueueField::QSL_SENT_VIA], job.includeVia);
}

// Reads the rows in the cursor's order, which GroupIntoCards depends on. A field the cursor
// doesn't have, or a null value, leaves an empty text in the entry. Nothing is filtered here.
std::vector<PrintEntry> ReadQueueEntries(dao::Recordset& queue) {
    std::vector<PrintEntry> out;
    std::vector<int> ordinals(kQSLQueueFieldCount, -1);
    // The ordinals are looked up once, before the rows, rather than by name for each value.
    for (int f = 0; f < kQSLQueueFieldCount; ++f)
        ordinals[size_t(f)] = queue.fieldIndex(QSLQueueField(f).FieldName);
    if (queue.recordCount() == 0)
        return out;
    platform::forms::TimeSlicedYield yield;
    for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
        yield.yield();
        PrintEntry e;
        e.row = queue.bookmark();
        for (int f = 0; f < kQSLQueueFieldCount; ++f) {
            if (ordinals[size_t(f)] < 0)
                continue;
            const dao::Value v = queue.value(ordinals[size_t(f)]);
            if (!v.isNull())
                e.entry[size_t(f)] = v.toString();
        }
        // The begin is also kept as a number, so that sorting by time doesn't depend on its text
        // form.
        platform::ole::parse(e.entry[QueueField::QSO_BEGIN], e.begin);
        out.push_back(std::move(e));
    }
    return out;
}

// Numbers the cards from 1 and returns how many there are. Each selected entry is compared only
// with the selected one before it, so entries for one card must already be adjacent; skipped
// entries don't break a group. With three rows a card, five matching QSOs get cards 1, 1, 1, 2, 2.
int GroupIntoCards(std::vector<PrintEntry>& entries, const QslJobSettings& job, int rowsPerCard) {
    QString call, via, station, swl, signature;
    int rowIndex = 0, cards = 0;
    bool any = false;
    for (PrintEntry& e : entries) {
        e.selected = SelectedForPrinting(e.entry, job);
        if (!e.selected)
            continue;
        const QueueEntry& q = e.entry;
        const QString sig = QTHSignatureOf(q).toUpper();
        // A new card starts at the first entry, at any change of addressee, station or QTH
        // signature, and at each entry when several QSOs per card aren't wanted. Only the
        // signature is compared without regard to case.
        if (!any || q[QueueField::CALL] != call || q[QueueField::VIA] != via || q[QueueField::STATION_CALLSIGN] != station ||
            q[QueueField::SWL_CALLSIGN] != swl || sig != signature || !job.multipleQSOs) {
            call = q[QueueField::CALL];
            via = q[QueueField::VIA];
            station = q[QueueField::STATION_CALLSIGN];
            swl = q[QueueField::SWL_CALLSIGN];
            signature = sig;
            rowIndex = 1;
            ++cards;
        } else if (rowIndex >= rowsPerCard) {
            rowIndex = 1;
            ++cards;
        } else {
            ++rowIndex;
        }
        any = true;
        e.card = cards;
    }
    return cards;
}

// Deals cards across the sheets first, then on to the next quadrant, so a stack of sheets cut into
// quarters gives piles that follow on from each other. Ten cards on three sheets: cards 1 to 3
// take quadrant 1 of sheets 1 to 3, card 4 goes to sheet 1, quadrant 2, and card 10 to sheet 1,
// quadrant 4. The number of sheets must be at least 1 when any entry is selected, as it is a
// divisor.
void DealCards(std::vector<PrintEntry>& entries, int sheets) {
    for (PrintEntry& e : entries) {
        if (!e.selected)
            continue;
        const int remainder = e.card % sheets;
        // A remainder of 0 means the last sheet: with three sheets, card 6 leaves 0 and goes to
        // sheet 3, quadrant (6 - 1) / 3 + 1 = 2.
        e.page = remainder == 0 ? sheets : remainder;
        e.quad = (e.card - 1) / sheets + 1;
    }
}

// Stores the dealt positions in the queue, so that it can be sorted in print order. The entries
// must carry bookmarks of this very cursor.
void WritePrintPositions(dao::Recordset& queue, const std::vector<PrintEntry>& entries, bool labels) {
    // A queue pass holds the queue's batch already.
    std::optional<dao::WriteBatch> batch;
    if (!QueuePass::current())
        batch.emplace(QueueDatabase());
    const QString page = QSLQueueField(QueueField::PRINT_PAGE).FieldName;
    const QString quad = QSLQueueField(QueueField::PRINT_QUAD).FieldName;
    platform::forms::TimeSlicedYield yield;
    for (const PrintEntry& e : entries) {
        if (!e.selected)
            continue;
        yield.yield();
        queue.setBookmark(e.row);
        queue.edit();
        // Zeros in front make text sort like numbers: "0002" comes before "0010", where "2" would
        // come after "10". Label positions are padded to two digits for the same reason; a card's
        // quadrant never passes 4 and needs none.
        queue.setValue(page, dao::Value(QString::asprintf("%04d", e.page)));
        queue.setValue(quad, dao::Value(labels ? QString::asprintf("%02d", e.quad) : QString::number(e.quad)));
        queue.update();
    }
    if (batch)
        batch->end();
}

// Returns the number of entries stamped, not of cards: five QSOs on two cards count as 5. Like the
// positions, the stamps need the cursor the bookmarks came from.
int StampPrintedEntries(dao::Recordset& queue, const std::vector<PrintEntry>& entries) {
    std::optional<dao::WriteBatch> batch;
    if (!QueuePass::current())
        batch.emplace(QueueDatabase());
    // The whole part of the time is the day, so the stamp is today's UTC date without a time.
    const double today = std::floor(UTC::CurrentTime());
    const QString date = QSLQueueField(QueueField::QSL_DATE).FieldName;
    int stamped = 0;
    for (const PrintEntry& e : entries) {
        if (!e.selected)
            continue;
        queue.setBookmark(e.row);
        queue.edit();
        queue.setValue(date, dao::Value::date(today));
        queue.update();
        ++stamped;
    }
    if (batch)
        batch->end();
    return stamped;
}

// Fills in the options step by step and tells the first thing that goes wrong. On false the
// options may be partly filled, so callers must not print with them.
bool ConfigureCardPrinter(const QslJobSettings& job, platform::print::JobOptions& options) {
    QString stage = QStringLiteral("no printer selected");
    QString description;
    // Holds references, so a message uses whatever the stage and description are at the moment of
    // failure, such as "unable to configure printer: unable to select paper bin: Tray 2 [the
    // printer has no such bin]".
    auto fail = [&stage, &description] {
        TellPrintJob(QStringLiteral("unable to configure printer: ") + stage + QStringLiteral(" [") + description +
             QLatin1Char(']'));
        return false;
    };
    if (job.printer.isEmpty())
        return fail();
    stage = QStringLiteral("unable to select specified printer");
    if (!platform::print::PrintJob::available(job.printer, description)) {
        description = QStringLiteral("the printer is not installed");
        return fail();
    }
    options = PrinterJobOptions(PrinterKind::Card);
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(job.printer);
    const QString bin = Options::PaperSourceCombo();
    // Without a chosen bin the options keep the one they came with.
    if (!bin.isEmpty()) {
        stage = QStringLiteral("unable to select paper bin: ") + bin;
        if (!caps.bin(bin)) {
            description = QStringLiteral("the printer has no such bin");
            return fail();
        }
        // The printer's own name for the bin replaces the one from the options window.
        options.bin = caps.bin(bin)->name;
    }
    // Cards are set to landscape and colour, whatever the printer's options said.
    options.landscape = true;
    options.color = true;
    if (Options::PaperSizeCombo().isEmpty()) {
        TellPrintJob(QStringLiteral("unable to configure printer: paper size not selected"));
        return false;
    }
    stage = QStringLiteral("unable to set specified paper size");
    // A paper code of 0 stands for a size that couldn't be recognised.
    if (options.paperCode == 0) {
        description = QStringLiteral("unknown paper size ") + Options::PaperSizeCombo();
        return fail();
    }
    return true;
}

// Returns the number of entries stamped by a direct print; 0 for a preview, for a job that can't
// start and after an error.
int PrintQSLCardJob() {
    QSLPrintState& s = PrintState();
    int stamped = 0;
    try {
        QslJobSettings settings = TakeQslJobSettings(GetQSLJobMode());
        if (settings.printer.isEmpty()) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            TellPrintJob(QStringLiteral("no printer selected"));
            return 0;
        }
        logSession().SetMousePointer(LogSession::kHourglass);
        auto job = std::make_shared<CardJob>();
        // The printer is checked first, so a refusal returns before an open preview is hidden or
        // the shared state cleared.
        if (!ConfigureCardPrinter(settings, job->options)) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            return 0;
        }
        // An open preview draws from the shared state that is about to be replaced.
        if (printPreview().visible())
            printPreview().hide();
        // The settings must be stored before the measuring output is made, because it takes its
        // unit from them.
        s = QSLPrintState();
        s.job = settings;
        s.haveJob = true;
        job->page = JobPrinterPage(settings.printer, job->options, settings.ignorePrinterMargins);
        MeasuringOutput measuring(s);
        const CardGeometryResult geometry = EstablishCardDimensions(measuring.out, job->page, settings.preview);
        // A preview goes on with a doubtful geometry, never with cards that hold no row.
        if ((!geometry.ok && !settings.preview) || geometry.noRows) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            return 0;
        }
        QueuePass pass(false);
        ResetColumnSort();
        // Sorts the queue itself; the job's cursor opens with the same order, which brings entries
        // of one call and QTH together for grouping.
        SortQSL(QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        job->queue = OpenPrintJobCursor();
        dao::Recordset& queue = *job->queue;
        std::vector<PrintEntry> entries = ReadQueueEntries(queue);
        const int cards = GroupIntoCards(entries, settings, s.QSORowsPerCard);
        // Returning here also keeps a sheet count of 0 from reaching DealCards.
        if (cards == 0) {
            logSession().SetMousePointer(LogSession::kDefaultPointer);
            TellPrintJob(QStringLiteral("no QSOs enabled for printing"));
            return 0;
        }
        const int perSheet = settings.layout == CardLayout::FourCards ? 4 : 1;
        // Rounds up: ten cards at four a sheet make (10 + 3) / 4 = 3 sheets.
        job->sheets = (cards + perSheet - 1) / perSheet;
        DealCards(entries, job->sheets);
        WritePrintPositions(queue, entries, false);
        SortQSL(QStringLiteral("PRINT_PAGE, PRINT_QUAD, QSO_BEGIN"));
        // The print order: sheet, quadrant, begin.
        std::erase_if(entries, [](const PrintEntry& e) { return !e.selected; });
        // The same order as the queue's new sort, repeated in memory for drawing. Being stable, it
        // leaves entries with equal begins in the order they were read.
        std::stable_sort(entries.begin(), entries.end(), [](const PrintEntry& a, const PrintEntry& b) {
            if (a.page != b.page)
                return a.page < b.page;
            if (a.quad != b.quad)
                return a.quad < b.quad;
            return a.begin < b.begin;
        });
        job->entries = std::move(entries);
        // Entries on sheets 1, 1, 2, 3, 3 give the starts 0, 2, 3. There are never more sheets
        // than cards, and the first cards go one to each sheet, so no sheet is empty and the list
        // has one start per sheet.
        for (size_t i = 0; i < job->entries.size(); ++i)
            if (i == 0 || job->entries[i].page != job->entries[i - 1].page)
                job->sheetStart.push_back(i);
        // This has to follow OpenPrintJobCursor, which clears the current job.
        currentJob() = job;
        if (settings.preview) {
            // The window takes over from here; stamping happens only if the operator prints from
            // it.
            startCardPreview(job);
            return 0;
        }
        // A printer error's -1 becomes 0, as nothing was stamped.
        stamped = std::max(0, printCards(*job));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintQSLCards"));
        logSession().SetMousePointer(LogSession::kDefaultPointer);
    }
    return stamped;
}

// The former job's cursor is closed before the new one opens, so bookmarks from an earlier job
// must not be used after this call.
std::shared_ptr<dao::Recordset> OpenPrintJobCursor() {
    ResetQSLPrintJobs();
    jobCursor() = std::make_shared<dao::Recordset>(QueueDatabase().openRecordset(
        QStringLiteral("PrintQueue"), QString(), QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN")));
    return jobCursor();
}

// Closes the shared cursor and lets go of the last job; calling it with neither present does
// nothing. An error while closing is reported, and both references are dropped all the same.
void ResetQSLPrintJobs() {
    try {
        if (jobCursor() && jobCursor()->isOpen())
            jobCursor()->close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ResetQSLPrintJobs"));
    }
    jobCursor().reset();
    currentJob().reset();
}

} // namespace DXQSLModule
