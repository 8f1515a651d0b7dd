/*
 * Runs a label print job from the typed settings to sheets on the printer or in the preview.
 * PrintQSLLabelJob puts the settings into the shared print state, checks them, measures the label,
 * groups the queue's entries into labels and gives each label a sheet and a position. It then
 * hands a SheetJob with drawing callbacks to the preview or the printer, and drawLabelPage draws a
 * sheet from the positions. The order matters: measuring reads the settings from the state,
 * grouping needs the measured row capacity, and the sheet count needs the number of labels.
 */
#include "qsl/print/QSLPrintJob.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/core/Error.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLLabelLayout.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueue.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace DXQSLModule {

namespace {

constexpr int kMostLabelsPerSheet = 999;

void labelDebug(const QString& text) { Common::DebugLog(QStringLiteral("PrintQSLLabels: ") + text); }

// A stop of the job with its box and debug line.
void stopLabels(const QString& message, const QString& debugText = QString()) {
    // The pointer goes back first, so that the hourglass is not left up while the message is told.
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    TellPrintJob(message);
    // Without a text of its own the debug line repeats the message.
    labelDebug(debugText.isEmpty() ? message : debugText);
}

// A box holding nothing but blanks counts as not filled in.
bool blankBox(const QString& text) { return text.trimmed().isEmpty(); }

// Page n (from 1) of the job: its labels, and the bottom line of each
// 3-column label.
void drawLabelPage(const SheetJob& job, PrintOutput& out, int page) {
    QSLPrintState& s = out.state();
    // A half-open range: the entry at last already belongs to another sheet.
    const auto [first, last] = job.sheetEntries(page);
    // The walk's steps, as a failure's report names them.
    const auto at = [&job](int step) {
        // The step is recorded only when the job carries a place for it; otherwise the walk goes
        // untracked.
        if (job.step)
            *job.step = step;
    };
    s.CurrentPage = page;
    // Positions count from 1, so 0 matches none and the sheet's first entry opens a label.
    s.CurrentQuad = 0;
    // Tells whether a label has been begun on this sheet, so that no bottom line is drawn ahead of
    // the first one.
    bool open = false;
    for (size_t i = first; i < last; ++i) {
        const PrintEntry& e = job.entries[i];
        at(20);
        if (e.quad != s.CurrentQuad) {
            // The previous label is closed here, before CurrentQuad moves on, because its bottom
            // message is complete only after its last row has been through AddToLabel.
            if (open && s.job.mode == 1) {
                at(21);
                ShowLabelBottomLine(out, s.CurrentQuad);
            }
            at(23);
            s.CurrentQuad = e.quad;
            SetupLabel(out, s.CurrentQuad, e.entry);
            // Rows count from 1: AddToLabel places row 1 directly on FirstRowY.
            s.QSORowIndex = 1;
        }
        at(24);
        AddToLabel(out, s.CurrentQuad, s.QSORowIndex, e.entry);
        ++s.QSORowIndex;
        open = true;
        at(25);
    }
    // The last label of the sheet has no successor to close it in the loop, so it gets its bottom
    // line here.
    if (open && s.job.mode == 1) {
        at(26);
        ShowLabelBottomLine(out, s.CurrentQuad);
    }
}

// The printer and its geometry for a print from the preview.
bool prepareLabelPrinter(SheetJob& job) {
    // Works from the settings the job left in the shared state, not from the Config boxes.
    QSLPrintState& state = PrintState();
    platform::print::JobOptions options;
    if (!ConfigureLabelPrinter(state.job, options))
        return false;
    job.options = options;
    job.page = JobPrinterPage(state.job.printer, options, state.job.ignorePrinterMargins);
    // Measured with previewing false, which changes the origin offsets from the preview's to the
    // printer's. This also leaves the left margin at 0; SetupLabelParameters, which the job's
    // beforePrint runs, sets it again.
    MeasuringOutput measuring(state, state.job.labelMillimetres);
    return EstablishLabelDimensions(measuring.out, job.page, false);
}

} // namespace

// Turns label numbers, counted from 1, into a sheet and a place on it, the used labels coming
// first. With 5 used and 30 to a sheet, label 25 is position 30, the last of sheet 1, and label 26
// is position 31, the first of sheet 2. labelsPerPage must be at least 1, as it divides; entries
// not selected keep what they had.
void AssignLabelPositions(std::vector<PrintEntry>& entries, int usedLabels, int labelsPerPage) {
    for (PrintEntry& e : entries) {
        if (!e.selected)
            continue;
        const int position = usedLabels + e.card;
        e.page = (position - 1) / labelsPerPage + 1;
        e.quad = (position - 1) % labelsPerPage + 1;
    }
}

// Returns the count PrintJobSheets gives; a preview, an early stop or an exception returns 0.
int PrintQSLLabelJob() {
    QSLPrintState& s = PrintState();
    // The step the job has reached, which the catch at the end puts into its error report.
    int state = 0;
    int stamped = 0;
    try {
        const qint16 mode = GetQSLJobMode();
        QslJobSettings settings = TakeQslJobSettings(mode);
        // QSLLabelWidth is given the job's mode further down, not a measure; the value logged here
        // is the one from before this job.
        Common::DebugLog(QStringLiteral("PrintQSLLabels, QSLLabelWidth = ") + QString::number(s.QSLLabelWidth));
        // The job sets what it draws with; the rest (the last card job's
        // geometry, the label area of the last label geometry) stays.
        s.QSLLabelWidth = mode;
        // Stored before any measuring, since the layout functions and prepareLabelPrinter read the
        // settings from the state rather than from an argument.
        s.job = settings;
        s.haveJob = true;

        // The kind's boxes filled in.
        state = mode == 1 ? 1 : mode == 2 ? 2 : 3;
        QStringList boxes;
        if (mode == 1)
            boxes = {settings.narrowLabelsPerColumn, settings.narrowTopOffset, settings.narrowLabelWidth,
                     settings.narrowRowHeight, settings.narrowColumnOffset[0], settings.narrowColumnOffset[1],
                     settings.narrowColumnOffset[2]};
        else if (mode == 2)
            boxes = {settings.wideLabelsPerColumn, settings.wideTopOffset, settings.wideLabelWidth, settings.wideRowHeight,
                     settings.wideColumnOffset[0], settings.wideColumnOffset[1]};
        else
            boxes = {settings.singleLabelWidth, settings.singleLabelHeight};
        // Only the boxes of the job's own kind are looked at. A blank column offset stops the job
        // too, so a sheet with fewer columns needs a 0 typed for the missing ones.
        if (std::any_of(boxes.begin(), boxes.end(), blankBox)) {
            state = 4;
            stopLabels(QStringLiteral("not all label settings have been specified on the Config window's QSL Labels tab"));
            return 0;
        }
        state = 5;
        double width = 0, height = 0;
        const bool widthRead = ReadMeasure(mode == 1 ? settings.narrowLabelWidth : mode == 2 ? settings.wideLabelWidth
                                                                                           : settings.singleLabelWidth,
                                           width);
        const bool heightRead = ReadMeasure(mode == 1 ? settings.narrowRowHeight : mode == 2 ? settings.wideRowHeight
                                                                                           : settings.singleLabelHeight,
                                            height);
        // For a single label a size that is no number leaves through the catch below, reported
        // with state 5. The other kinds go on to the checks of width and height.
        if (mode == 7 && (!widthRead || !heightRead))
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        // A column is absent when its offset is no number or rounds to 0. Halves round to the even
        // number, so 0.5 still counts as absent while 0.6 rounds to 1 and counts as a column.
        auto columnZero = [](const QString& text) {
            double v = 0;
            return !ReadMeasure(text, v) || RoundHalfEven(v) == 0;
        };
        // Column 2 decides first: when it is absent the sheet has one column, whatever is typed
        // for column 3.
        if (mode == 1)
            s.NarrowLabelColumns = columnZero(settings.narrowColumnOffset[1])   ? 1
                                   : columnZero(settings.narrowColumnOffset[2]) ? 2
                                                                                : 3;
        if (mode == 2)
            s.WideLabelColumns = columnZero(settings.wideColumnOffset[1]) ? 1 : 2;
        state = 10;
        if (width == 0) {
            stopLabels(SeeQSLSetupTab(QStringLiteral("the specified QSL label width is invalid"), QStringLiteral("QSL Labels")),
                       QStringLiteral("invalid label width"));
            return 0;
        }
        if (height == 0) {
            stopLabels(SeeQSLSetupTab(QStringLiteral("the specified QSL Label row height is invalid"), QStringLiteral("QSL Labels")),
                       QStringLiteral("invalid row height"));
            return 0;
        }
        // The least label is 1 by 0.5 inches, or about 25.397 by 12.698 millimetres: 25.4 by 12.7
        // passes and 25.3 does not. Negative sizes, which the tests for 0 let through, are stopped
        // here.
        const bool tooSmall = settings.labelMillimetres ? (float(width) < float(1440 / 56.7) || float(height) < float(720 / 56.7))
                                                        : (width < 1 || height < 0.5);
        if (tooSmall) {
            state = 14;
            stopLabels(SeeQSLSetupTab(QStringLiteral("specified QSL label width and/or row height are too small"), QStringLiteral("QSL Labels")),
                       QStringLiteral("specified QSL label width and/or row height are too small"));
            return 0;
        }
        state = 15;
        if (settings.printer.isEmpty()) {
            state = 16;
            stopLabels(SeeQSLSetupTab(QStringLiteral("no printer selected"), QStringLiteral("Printer")),
                       QStringLiteral("no printer selected"));
            return 0;
        }
        // The labels of a sheet, at most 999 (PRINT_QUAD holds three characters).
        double perColumn = 1;
        // A single label has no such box and keeps the 1 set above.
        if (mode != 7 && !ReadMeasure(mode == 1 ? settings.narrowLabelsPerColumn : settings.wideLabelsPerColumn, perColumn))
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        // Three columns of 10 labels make 30 to a sheet; the typed count is rounded to a whole
        // number before it is multiplied.
        s.LabelsPerPage = mode == 1 ? s.NarrowLabelColumns * RoundHalfEven(perColumn)
                          : mode == 2 ? s.WideLabelColumns * RoundHalfEven(perColumn)
                                      : 1;
        // The lower limit also keeps the later divisions by LabelsPerPage from dividing by 0.
        if (s.LabelsPerPage < 1 || s.LabelsPerPage > kMostLabelsPerSheet) {
            stopLabels(SeeQSLSetupTab(QStringLiteral("the labels of a sheet must number from 1 to ") +
                                          QString::number(kMostLabelsPerSheet) + QStringLiteral(" (") +
                                          QString::number(s.LabelsPerPage) + QStringLiteral(" specified)"),
                                      QStringLiteral("QSL Labels")));
            return 0;
        }
        state = 17;
        // Cleared for each job, since a single label asks no question and would otherwise take
        // over the last job's count.
        s.UsedLabels = 0;
        if (mode == 1 || mode == 2) {
            // The question shows the box's text as typed; it is read as a number only after OK.
            if (platform::Dialogs::current().msgBox(QStringLiteral("Skip ") + settings.missingLabels +
                                                        QStringLiteral(" used labels on the first page?"),
                                                    platform::vbOKCancel, QStringLiteral("Print QSL Labels")) ==
                platform::vbCancel) {
                state = 18;
                labelDebug(QStringLiteral("label prompt was canceled"));
                return 0;
            }
            state = 19;
            double used = 0;
            // Text that is no number leaves the count at 0, so the first sheet is taken as unused.
            if (ReadMeasure(settings.missingLabels, used))
                s.UsedLabels = RoundHalfEven(used);
            // Up to a sheet and all but one of the next: the first label then
            // goes on the second sheet, the first left as it is.
            if (s.UsedLabels < 0 || s.UsedLabels > 2 * s.LabelsPerPage - 1) {
                // With 30 labels to a sheet the limit is 59, which puts the first label at
                // position 60, the last of sheet 2; 60 is refused.
                stopLabels(QStringLiteral("the number of missing labels must be from 0 to ") +
                           QString::number(2 * s.LabelsPerPage - 1));
                return 0;
            }
        }
        // Set once the question has been answered; the early returns below each put the pointer
        // back.
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        auto job = std::make_shared<SheetJob>();
        job->kind = QStringLiteral("QSL labels");
        job->what = QStringLiteral("labels");
        job->trace = QStringLiteral("DXQSLModule.PrintLabels");
        job->previewTrace = QStringLiteral("DXQSLModule.PreviewLabels");
        job->millimetres = settings.labelMillimetres;
        job->traced = true;
        job->reorderAfterPrinterError = false;
        if (!ConfigureLabelPrinter(settings, job->options)) {
            state = 21;
            stopLabels(SeeQSLSetupTab(QStringLiteral("Unable to configure selected printer"), QStringLiteral("Printer")),
                       QStringLiteral("Unable to configure selected printer"));
            return 0;
        }
        state = 22;
        ResetColumnSort();
        SortQSL(QStringLiteral("DXCC_SORT, DEST_SORT, OPERATOR, CALL, MYQTHID, QSO_BEGIN"));
        // The preview is shown, empty, while the labels are laid out and
        // counted: a stop from here on leaves it so.
        state = 26;
        if (settings.preview)
            OpenJobPreview();
        else if (printPreview().visible())
            printPreview().hide();
        state = 30;
        job->page = JobPrinterPage(settings.printer, job->options, settings.ignorePrinterMargins);
        job->canvasInches = QSizeF(24, 24);
        MeasuringOutput measuring(s, settings.labelMillimetres);
        // Run before EstablishLabelDimensions, whose messages quote the LabelWidth set here, and
        // again after it, because that call sets the left margin to 0 and places the columns from
        // there.
        SetupLabelParameters(measuring.out);
        state = 35;
        const bool fits = EstablishLabelDimensions(measuring.out, job->page, settings.preview);
        // The preview draws with the measures the printer gets.
        SetupLabelParameters(measuring.out);
        // A preview goes on although the problems were told; printing from it goes through
        // prepareLabelPrinter, which checks the geometry again.
        if (!fits && !settings.preview) {
            state = 36;
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            labelDebug(QStringLiteral("label dimensions not established; terminating"));
            return 0;
        }
        // The capacity depends on the fonts as well as the label's height, so it can be judged
        // only after measuring. With less than one row no entry could be placed on a label.
        if (s.QSORowsPerLabel < 1) {
            stopLabels(SeeQSLSetupTab(QStringLiteral("specified QSL label width and/or row height are too small"), QStringLiteral("QSL Labels")),
                       QStringLiteral("specified QSL label width and/or row height are too small"));
            return 0;
        }
        state = 37;
        // Ended before a preview opens: the preview draws its sheets in passes of its own.
        std::optional<QueuePass> pass(std::in_place, false);
        job->queue = OpenPrintJobCursor();
        std::vector<PrintEntry> entries = ReadQueueEntries(*job->queue);
        labelDebug(QStringLiteral("inspecting ") + QString::number(entries.size()) + QStringLiteral(" QSOs in QSL Queue"));
        // The row capacity bounds the grouping, so it has to be final by now.
        const int labels = GroupIntoCards(entries, settings, s.QSORowsPerLabel);
        state = 47;
        if (labels == 0) {
            state = 48;
            stopLabels(QStringLiteral("no QSOs enabled for printing"));
            return 0;
        }
        state = 50;
        // Rounded up, with the used labels taking room as well: 26 labels after 5 used ones at 30
        // to a sheet give (26 + 5 + 29) / 30 = 2 sheets.
        job->sheets = (labels + s.UsedLabels + s.LabelsPerPage - 1) / s.LabelsPerPage;
        state = 52;
        labelDebug(QStringLiteral("PageCount = ") + QString::number(job->sheets) + QStringLiteral(", UsedLabels = ") +
                   QString::number(s.UsedLabels));
        labelDebug(QStringLiteral("updating ") + QString::number(entries.size()) + QStringLiteral(" QSOs in QSL Queue"));
        AssignLabelPositions(entries, s.UsedLabels, s.LabelsPerPage);
        // The positions are written before the queue is sorted by them. The entries are moved away
        // in the step after that, so nothing below may use them.
        WritePrintPositions(*job->queue, entries, true);
        SortQSL(QStringLiteral("PRINT_PAGE, PRINT_QUAD, QSO_BEGIN"));
        OrderForPrinting(*job, std::move(entries));
        // The callback is stored in the job itself, so it holds a plain pointer; a shared one
        // would make the job own itself and never be freed.
        SheetJob* self = job.get();
        job->draw = [self](PrintOutput& out, int page) { drawLabelPage(*self, out, page); };
        // The printer's measures before its first label.
        job->beforePrint = [](PrintOutput& out) { SetupLabelParameters(out); };
        job->preparePrinter = prepareLabelPrinter;
        state = 65;
        if (settings.preview) {
            pass.reset();
            StartJobPreview(job);
        } else {
            state = 67;
            // A negative result counts as nothing stamped.
            stamped = std::max(0, PrintJobSheets(*job));
        }
        state = 68;
        Common::DebugLog(QStringLiteral("DXQSLModule.PrintQSLLabels complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintQSLLabels, state = ") + QString::number(state));
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
    return stamped;
}

} // namespace DXQSLModule
