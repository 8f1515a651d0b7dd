/*
 * Turns rows of the QSL queue into printed or previewed sheets of cards or labels. Rows are read
 * with their bookmarks, grouped into cards, given a page and quad, and sorted into a SheetJob,
 * whose draw callback then paints one sheet at a time on a printer or preview surface. The
 * bookmarks tie each entry to the recordset it was read from, so positions and dates must be
 * written through that recordset while it is open. Printing and preview share the one PrintState,
 * and a row gets its QSL date only after the printer has accepted the whole document.
 */
#include "qsl/print/QSLPrintJob.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/print/PrinterCatalog.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QTHSignature.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace DXQSLModule {

namespace {

// The cursor of the job that ran last (one runs at a time).
std::shared_ptr<dao::Recordset>& jobCursor() {
    // Null until OpenPrintJobCursor fills it, and null again after ResetQSLPrintJobs, so users
    // test the pointer before calling through it.
    static std::shared_ptr<dao::Recordset> cursor;
    return cursor;
}

// Undoes the page and quad order a print job leaves on the queue. Used when a preview closes
// without a print and, if the job asks for it, after a printer error.
void restoreQueueOrder() {
    ResetColumnSort();
    SortQSL(QStringLiteral("OPERATOR, CALL, QSO_BEGIN"));
}

} // namespace

// Case does not matter: "d" gives index 1 and so returns includeVia[1]. A blank or any other value
// gives -1 and passes whatever the four switches say.
bool MatchesSentVia(const QString& sentVia, const std::array<bool, 4>& includeVia) {
    const QString via = sentVia.toUpper();
    const int index = via == QLatin1String("B")   ? 0
                      : via == QLatin1String("D") ? 1
                      : via == QLatin1String("E") ? 2
                      : via == QLatin1String("R") ? 3
                                                  : -1;
    return index < 0 || includeVia[size_t(index)];
}

// Only an explicit N, in either case, shuts an entry out; a blank ENABLED counts as enabled. Reply
// cards skip the sent-via test.
bool SelectedForPrinting(const QueueEntry& entry, const QslJobSettings& job) {
    if (entry[QueueField::ENABLED].toUpper() == QLatin1String("N"))
        return false;
    return job.replyCards() || MatchesSentVia(entry[QueueField::QSL_SENT_VIA], job.includeVia);
}

// Copies the whole recordset into memory in its current order, which GroupIntoCards depends on.
// Nothing is filtered here; selection comes later.
std::vector<PrintEntry> ReadQueueEntries(dao::Recordset& queue) {
    std::vector<PrintEntry> out;
    // Column positions are looked up once rather than for each row. A field the recordset lacks
    // keeps -1, and its text stays empty in every entry.
    std::vector<int> ordinals(kQSLQueueFieldCount, -1);
    for (int f = 0; f < kQSLQueueFieldCount; ++f)
        ordinals[size_t(f)] = queue.fieldIndex(QSLQueueField(f).FieldName);
    if (queue.recordCount() == 0)
        return out;
    platform::forms::TimeSlicedYield yield;
    for (queue.moveFirst(); !queue.eof(); queue.moveNext()) {
        yield.yield();
        PrintEntry e;
        // The bookmark is the way back to this row when its position or date is written.
        e.row = queue.bookmark();
        for (int f = 0; f < kQSLQueueFieldCount; ++f) {
            if (ordinals[size_t(f)] < 0)
                continue;
            const dao::Value v = queue.value(ordinals[size_t(f)]);
            if (!v.isNull())
                e.entry[size_t(f)] = v.toString();
        }
        // The start is kept as a number too, because OrderForPrinting sorts by it among entries
        // that share a page and quad.
        platform::ole::parse(e.entry[QueueField::QSO_BEGIN], e.begin);
        out.push_back(std::move(e));
    }
    return out;
}

// Numbers the cards from 1 and returns how many there are. Each selected entry is compared only
// with the selected one before it, so entries of one group must already be adjacent; unselected
// ones in between do not split a group. With 3 rows per card, a group of 7 gets cards 1, 1, 1, 2,
// 2, 2, 3.
int GroupIntoCards(std::vector<PrintEntry>& entries, const QslJobSettings& job, int rowsPerCard) {
    QString call, via, station, swl, signature;
    int rowIndex = 0, cards = 0;
    bool any = false;
    for (PrintEntry& e : entries) {
        e.selected = SelectedForPrinting(e.entry, job);
        if (!e.selected)
            continue;
        const QueueEntry& q = e.entry;
        // Upper case on both sides, so signatures differing only in case share a card. The call
        // signs and VIA are compared exactly.
        const QString sig = QTHSignatureOf(q).toUpper();
        // The test of any matters when the first entry has all these fields blank: it would equal
        // the empty starting strings and end up on card 0. With multipleQSOs off, the last test
        // gives every entry a card of its own.
        if (!any || q[QueueField::CALL] != call || q[QueueField::VIA] != via || q[QueueField::STATION_CALLSIGN] != station ||
            q[QueueField::SWL_CALLSIGN] != swl || sig != signature || !job.multipleQSOs) {
            call = q[QueueField::CALL];
            via = q[QueueField::VIA];
            station = q[QueueField::STATION_CALLSIGN];
            swl = q[QueueField::SWL_CALLSIGN];
            signature = sig;
            rowIndex = 1;
            ++cards;
        } else if (rowIndex == rowsPerCard) {
            // Full. A layout with no room for a row (a preview goes on with
            // one) never fills: each card then holds its whole group.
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

// Stores each selected entry's page and quad in its queue row. Both must have been assigned before
// this call.
void WritePrintPositions(dao::Recordset& queue, const std::vector<PrintEntry>& entries, bool labels) {
    // A queue pass holds the queue's batch already.
    std::optional<dao::WriteBatch> batch;
    // The batch is opened only when no queue pass is active, and ended below only if it was opened
    // here.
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
        // Zero padding makes text order agree with number order: page 2 is "0002" and sorts before
        // "0010". Label quads are padded to two digits for the same reason, while card quads are
        // written as plain numbers.
        queue.setValue(page, dao::Value(QString::asprintf("%04d", e.page)));
        queue.setValue(quad, dao::Value(labels ? QString::asprintf("%02d", e.quad) : QString::number(e.quad)));
        queue.update();
    }
    if (batch)
        batch->end();
}

// Writes today's UTC date as the QSL date of every selected entry and returns how many rows it
// changed.
int StampPrintedEntries(dao::Recordset& queue, const std::vector<PrintEntry>& entries) {
    std::optional<dao::WriteBatch> batch;
    if (!QueuePass::current())
        batch.emplace(QueueDatabase());
    // The time is a day count with the hour as its fraction, so 45000.75 becomes 45000. Taken
    // once, it gives all rows of the job the same date even if midnight passes meanwhile.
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

namespace {

// Fills options for the chosen printer, or tells the user what failed and returns false. After
// false the options may be only partly set and should not be used.
bool configureJobPrinter(PrinterKind kind, const QslJobSettings& job, platform::print::JobOptions& options) {
    const bool cards = kind == PrinterKind::Card;
    QString stage = QStringLiteral("no printer selected");
    QString description;
    // Captures stage and description by reference, so the message carries whatever they hold at
    // the moment of failure. Each step therefore sets stage before its check.
    auto fail = [&stage, &description] {
        TellPrintJob(SeeQSLSetupTab(QStringLiteral("unable to configure printer: ") + stage + QStringLiteral(" [") +
                                        description + QLatin1Char(']'),
                                    QStringLiteral("Printer")));
        return false;
    };
    if (job.printer.isEmpty())
        return fail();
    stage = QStringLiteral("unable to select specified printer");
    if (!platform::print::PrintJob::available(job.printer, description)) {
        description = QStringLiteral("the printer is not installed");
        return fail();
    }
    // Replaces everything the caller had in options, so the bin, orientation and colour must be
    // set after it.
    options = PrinterJobOptions(kind);
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(job.printer);
    const QString bin = cards ? Options::PaperSourceCombo() : Options::LabelSourceCombo();
    // With no bin chosen the name stays empty; otherwise it becomes the name found in the
    // printer's capabilities.
    options.bin.clear();
    if (!bin.isEmpty()) {
        stage = QStringLiteral("unable to select paper bin: ") + bin;
        if (!caps.bin(bin)) {
            description = QStringLiteral("the printer has no such bin");
            return fail();
        }
        options.bin = caps.bin(bin)->name;
    }
    // Cards lie across the page, sheets of labels stand upright, a single
    // label as chosen. Under any other destination the label job keeps the
    // queue's own orientation: a CUPS queue holds no orientation left by an
    // earlier job, so that is the one "not touched".
    if (cards)
        options.landscape = true;
    else if (job.mode == 7)
        options.landscape = Options::SingleLabelPrinterOrientationButton() == 0;
    else if (job.mode == 1 || job.mode == 2)
        options.landscape = false;
    options.color = true;
    const QString size = cards ? Options::PaperSizeCombo() : Options::LabelSizeCombo();
    // Tested before the paper code so that a size never chosen gets its own message instead of
    // being called unknown.
    if (size.isEmpty()) {
        TellPrintJob(SeeQSLSetupTab(QStringLiteral("unable to configure printer: paper size not selected"),
                                    QStringLiteral("Printer")));
        return false;
    }
    stage = QStringLiteral("unable to set specified paper size");
    // The code came from PrinterJobOptions above; 0 is treated as a size that could not be
    // matched.
    if (options.paperCode == 0) {
        description = QStringLiteral("unknown paper size ") + size;
        return fail();
    }
    return true;
}

} // namespace

bool ConfigureCardPrinter(const QslJobSettings& job, platform::print::JobOptions& options) {
    return configureJobPrinter(PrinterKind::Card, job, options);
}

bool ConfigureLabelPrinter(const QslJobSettings& job, platform::print::JobOptions& options) {
    return configureJobPrinter(PrinterKind::Label, job, options);
}

// Needs job.sheets and each entry's page and quad to be set. The sort is stable, so entries equal
// in page, quad and start time keep their queue order.
void OrderForPrinting(SheetJob& job, std::vector<PrintEntry> entries) {
    std::erase_if(entries, [](const PrintEntry& e) { return !e.selected; });
    std::stable_sort(entries.begin(), entries.end(), [](const PrintEntry& a, const PrintEntry& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (a.quad != b.quad)
            return a.quad < b.quad;
        return a.begin < b.begin;
    });
    job.entries = std::move(entries);
    // Every sheet first points past the last entry, which stands for having none. With 3 sheets
    // and entries on pages 1, 1 and 3, this gives 3, 3, 3.
    job.sheetStart.assign(size_t(std::max(job.sheets, 0)), job.entries.size());
    // Going backwards leaves the lowest index of each page as the final value. The example becomes
    // 0, 3, 2.
    for (size_t i = job.entries.size(); i-- > 0;)
        if (job.entries[i].page >= 1 && job.entries[i].page <= job.sheets)
            job.sheetStart[size_t(job.entries[i].page - 1)] = i;
    // A sheet without entries takes the start of the next one, so its range is empty and the
    // starts never decrease. The example ends as 0, 2, 2, and sheet 2 covers 2 to 2.
    for (size_t p = job.sheetStart.size(); p-- > 1;)
        job.sheetStart[p - 1] = std::min(job.sheetStart[p - 1], job.sheetStart[p]);
}

// Sheets count from 1. The second index is one past the sheet's last entry, and a sheet number out
// of range gives an empty pair.
std::pair<size_t, size_t> SheetJob::sheetEntries(int sheet) const {
    if (sheet < 1 || sheet > sheets)
        return {0, 0};
    const size_t first = sheetStart[size_t(sheet - 1)];
    const size_t last = size_t(sheet) < sheetStart.size() ? sheetStart[size_t(sheet)] : entries.size();
    return {first, last};
}

// Returns the number of entries stamped, or -1 on failure. Zero is therefore a success, and
// callers must test for a negative value.
int PrintJobSheets(SheetJob& job) {
    QSLPrintState& s = PrintState();
    // The step the print is at, as the debug log and the error report name it.
    int step = 0;
    job.step = &step;
    // job.step points at a local variable, so it must be cleared on every way out, exceptions
    // included; the job outlives this call.
    const auto forgetStep = qScopeGuard([&job] { job.step = nullptr; });
    try {
        // Colons are taken out of the time in the document name.
        const QString document = job.kind + QLatin1Char(' ') +
                                 platform::ole::isoDateTime(UTC::CurrentTime()).replace(QLatin1Char(':'), QString());
        platform::print::PrintJob print(s.job.printer, document, CorvelModule::ReportFolderName());
        print.setOptions(job.options);
        QString error;
        auto trace = [&job](const QString& text) {
            if (job.traced)
                Common::DebugLog(job.trace + text);
        };
        // The flag ended tells whether end() has already been called: before that the document is
        // aborted, after it only the message is given, with the note that nothing was marked.
        auto fail = [&print, &job, &step, &trace](const QString& why, bool ended) {
            if (!ended)
                print.abort();
            const QString message = QStringLiteral("Printer error while printing ") + job.what + QStringLiteral(": ") + why;
            TellPrintJob(message +
                         (ended ? QStringLiteral("; no QSL in the QSL Queue has been marked as printed") : QString()));
            trace(QStringLiteral(", State = ") + QString::number(step) + QStringLiteral(", ") + message);
            if (job.reorderAfterPrinterError)
                restoreQueueOrder();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            return -1;
        };
        trace(QString());
        step = 3;
        if (!print.begin(error))
            return fail(error, false);
        // Made only after begin() has succeeded, since it draws on the print job's own surface;
        // beforePrint likewise needs that output.
        PrintOutput out(print.surface(), s, job.millimetres);
        if (job.beforePrint)
            job.beforePrint(out);
        platform::forms::TimeSlicedYield yield;
        for (int sheet = 1; sheet <= job.sheets; ++sheet) {
            // The first sheet uses the page the document starts with, so 3 sheets ask for 2 new
            // pages.
            if (sheet > 1) {
                step = 9;
                trace(QStringLiteral(": sending NewPage directive"));
                if (!print.newPage())
                    return fail(QStringLiteral("the printer refused a new page"), false);
            }
            step = 20;
            yield.yield();
            job.draw(out, sheet);
        }
        step = 28;
        trace(QStringLiteral(": sending EndDoc directive"));
        if (!print.end(error))
            return fail(error, true);
        step = 29;
        if (s.job.printer.compare(platform::print::kPdfPrinter, Qt::CaseInsensitive) == 0)
            TellPrintFile(job.kind, print.outputPath(), false);
        // Stamping must stay after a successful end(): every earlier failure returns or throws
        // first, leaving the queue dates as they were.
        const int stamped = StampPrintedEntries(*job.queue, job.entries);
        // Tells the preview's closing handler to leave the queue in the printed order set on the
        // next line.
        job.printed = true;
        SortQSL(QStringLiteral("PRINT_PAGE, PRINT_QUAD, QSO_BEGIN"));
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        trace(QStringLiteral(": complete"));
        return stamped;
    } catch (const std::exception& e) {
        // Labels: once the printer has the document, whatever stops the
        // print is told as a printer error with the step it stopped at.
        if (job.traced && step >= 3 && step < 29) {
            const QString message = QStringLiteral("Printer error while printing ") + job.what + QStringLiteral(": ") +
                                    Common::ErrorDescription(e);
            TellPrintJob(message);
            Common::DebugLog(job.trace + QStringLiteral(", State = ") + QString::number(step) + QStringLiteral(", ") + message);
        } else {
            Common::ReportError(e, job.traced ? job.trace + QStringLiteral(", State = ") + QString::number(step) : job.trace);
        }
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        return -1;
    }
}

// Describes the job to the preview window and starts it. The callbacks run after this function may
// have returned, so each captures the shared pointer by value and keeps the job alive.
void StartJobPreview(const std::shared_ptr<SheetJob>& job) {
    QSLPrintState& s = PrintState();
    PrintPreview::Job preview;
    preview.kind = job->kind;
    preview.sheets = job->sheets;
    const QMarginsF& margins = job->page.marginsInches;
    preview.pageInches = job->page.pageInches;
    preview.leftMargin = margins.left();
    preview.topMargin = margins.top();
    preview.rightMargin = margins.right();
    preview.bottomMargin = margins.bottom();
    // A larger canvas: what lies right of and below the printable area is
    // shaded to its edges.
    if (job->canvasInches.isValid()) {
        preview.pageInches = job->canvasInches;
        // The extra canvas width is added to the right margin: an 11 inch canvas over an 8.5 inch
        // page with a 0.25 inch margin gives 2.75. The bottom margin works the same way.
        preview.rightMargin = job->canvasInches.width() - job->page.pageInches.width() + margins.right();
        preview.bottomMargin = job->canvasInches.height() - job->page.pageInches.height() + margins.bottom();
    }
    preview.millimetres = job->millimetres;
    s.PreviewDone = false;
    // Returns false only when prepareSheet refuses. A drawing error is reported and still returns
    // true.
    preview.drawSheet = [job](platform::print::DrawSurface& surface, int sheet) {
        QSLPrintState& state = PrintState();
        try {
            if (job->traced)
                Common::DebugLog(job->previewTrace);
            if (job->prepareSheet && !job->prepareSheet())
                return false;
            QueuePass pass(false);
            PrintOutput out(surface, state, job->millimetres);
            job->draw(out, sheet);
            // Becomes true once the last sheet has been drawn, and false again if an earlier sheet
            // is redrawn.
            state.PreviewDone = sheet >= job->sheets;
            if (state.PreviewDone)
                logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        } catch (const std::exception& e) {
            Common::ReportError(e, job->previewTrace);
            if (job->traced)
                logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        }
        return true;
    };
    preview.print = [job] {
        // The printer's geometry for the print; the preview's again when it stays.
        const QSLPrintState previewState = PrintState();
        QSLPrintState& state = PrintState();
        SetQSLMode(state.job.mode);
        bool printed = false;
        if (job->preparePrinter(*job)) {
            // Opened only once the printer is ready. StampPrintedEntries then finds a current pass
            // and opens no batch of its own.
            QueuePass pass(false);
            printed = PrintJobSheets(*job) >= 0;
        }
        if (!printed) {
            // PreviewDone is carried over the restore, so it keeps its present value rather than
            // the one in the copy.
            const bool done = state.PreviewDone;
            state = previewState;
            state.PreviewDone = done;
        }
        return printed;
    };
    preview.closed = [job] {
        try {
            // After a print the queue stays in page and quad order; otherwise the usual order
            // comes back.
            if (!job->printed)
                restoreQueueOrder();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.PreviewClose"));
        }
    };
    printPreview().Start(std::move(preview));
}

void OpenJobPreview() {
    // No job is known at this point, so closing the window restores the queue order without asking
    // whether anything was printed.
    printPreview().Open([] {
        try {
            restoreQueueOrder();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.PreviewClose"));
        }
    });
}

// Closes the previous job's cursor before opening a new one, so bookmarks and pointers from that
// job must no longer be used. The order includes CALL, which helps bring together the entries
// GroupIntoCards compares.
std::shared_ptr<dao::Recordset> OpenPrintJobCursor() {
    ResetQSLPrintJobs();
    jobCursor() = std::make_shared<dao::Recordset>(QueueDatabase().openRecordset(
        QStringLiteral("PrintQueue"), QString(), QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN")));
    return jobCursor();
}

void ResetQSLPrintJobs() {
    try {
        // The recordset is closed explicitly because dropping this pointer would not end it while
        // someone else shares it.
        if (jobCursor() && jobCursor()->isOpen())
            jobCursor()->close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.ResetQSLPrintJobs"));
    }
    // Outside the try block, so the pointer is dropped even when closing failed and the next job
    // starts clear of it.
    jobCursor().reset();
}

} // namespace DXQSLModule
