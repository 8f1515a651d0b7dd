#pragma once

#include "platform/dao/Recordset.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLCardLayout.h"
#include "qsl/print/QSLPrintState.h"
#include "qsl/queue/QueuePass.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The QSL card and label jobs: the queue's entries selected, grouped into
// cards or labels, given their sheets and places (PRINT_PAGE, PRINT_QUAD)
// and printed or previewed; the entries printed are stamped once the job
// wrote its output.
namespace DXQSLModule {

// A queue entry as a job reads it once: its row, its values and where the
// job puts it.
struct PrintEntry {
    dao::Bookmark row;
    QueueEntry entry;
    double begin = 0;
    bool selected = false;
    // The card or label (from 1), its sheet and its place on the sheet.
    int card = 0;
    int page = 0;
    int quad = 0;
};

// The sent-via filter: "B", "D", "E" and "R" (either case) pass when their
// box (0-3) is ticked and shown, any other value always.
bool MatchesSentVia(const QString& sentVia, const std::array<bool, 4>& includeVia);
// Enabled, and through the sent-via filter unless the job prints reply cards.
bool SelectedForPrinting(const QueueEntry& entry, const QslJobSettings& job);

// Every entry of the recordset, in its order.
std::vector<PrintEntry> ReadQueueEntries(dao::Recordset& queue);
// Numbers the cards of the selected entries (PrintEntry::card): consecutive
// entries of one callsign, manager, station callsign, listener and QTH
// signature share a card of at most rowsPerCard rows when the job confirms
// several QSOs per card. The number of cards.
int GroupIntoCards(std::vector<PrintEntry>& entries, const QslJobSettings& job, int rowsPerCard);
// PRINT_PAGE ("0001") and PRINT_QUAD ("1", labels "01") of the selected
// entries, in one batch.
void WritePrintPositions(dao::Recordset& queue, const std::vector<PrintEntry>& entries, bool labels);
// QSL_DATE of the selected entries set to today, in one batch; the number set.
int StampPrintedEntries(dao::Recordset& queue, const std::vector<PrintEntry>& entries);

// The card or label printer's options for the job: the chosen printer, its
// bin, the orientation (cards across the page, sheets of labels upright, a
// single label as chosen, a label printer under a card destination as the
// printer has it), colour, the paper size and the print quality. False
// after the message that says which setting failed.
bool ConfigureCardPrinter(const QslJobSettings& job, platform::print::JobOptions& options);
bool ConfigureLabelPrinter(const QslJobSettings& job, platform::print::JobOptions& options);

// A job's sheets as the print and the preview draw them.
struct SheetJob {
    // The document's kind ("QSL cards", "Reply cards", "QSL labels"), what
    // a printer error names ("QSL cards", "labels") and the trace names.
    QString kind, what, trace, previewTrace;
    std::vector<PrintEntry> entries;
    // Each sheet's first entry (sheets from 1).
    std::vector<size_t> sheetStart;
    int sheets = 0;
    platform::print::JobOptions options;
    PrinterPage page;
    // The preview's canvas when it is not the printer's page (labels: a
    // square of 24 inches), in inches.
    QSizeF canvasInches;
    std::shared_ptr<dao::Recordset> queue;
    bool millimetres = false;
    bool printed = false;
    // The print and the preview write their steps to the debug log under
    // their trace names (the label jobs do).
    bool traced = false;
    // A printer error puts the queue back in its usual order (cards); labels
    // leave it in print order.
    bool reorderAfterPrinterError = true;
    // Draws sheet n on the output.
    std::function<void(PrintOutput&, int)> draw;
    // While a print draws its sheets: where the drawing keeps the step it is
    // at, which a failure's report names (the label walk sets it).
    int* step = nullptr;
    // On the printer's output before its first sheet.
    std::function<void(PrintOutput&)> beforePrint;
    // Before each preview sheet: false when the sheet is not to be drawn
    // (the job told why).
    std::function<bool()> prepareSheet;
    // The printer set up and its geometry worked out before a print from
    // the preview; false when it cannot print.
    std::function<bool(SheetJob&)> preparePrinter;
    // The entries [first, last) of sheet n.
    std::pair<size_t, size_t> sheetEntries(int sheet) const;
};

// The selected entries in print order (sheet, place, begin) as the job's.
void OrderForPrinting(SheetJob& job, std::vector<PrintEntry> entries);
// Every sheet on the printer, then the stamps; the number stamped, -1
// after a printer error (its box told, the queue in its usual order).
int PrintJobSheets(SheetJob& job);
// The job's sheets in the print preview window, which prints them with
// the job's own settings.
void StartJobPreview(const std::shared_ptr<SheetJob>& job);
// The preview window shown empty before a job's sheets are ready; closed
// then, the queue goes back to its usual order.
void OpenJobPreview();

// Label n (PrintEntry::card) takes position usedLabels + n, running on over
// the sheets of labelsPerPage positions.
void AssignLabelPositions(std::vector<PrintEntry>& entries, int usedLabels, int labelsPerPage);

// Card n goes to sheet n mod sheets (0 for the last), quadrant
// (n - 1) / sheets + 1.
void DealCards(std::vector<PrintEntry>& entries, int sheets);

// The card and label jobs of DXQSLModule::PrintQSLCards and PrintQSLLabels;
// the number of entries stamped.
int PrintQSLCardJob();
int PrintQSLLabelJob();
// The job's own cursor over the queue, in the order of selection; it
// stays open for the preview until the next job or the queue's close.
std::shared_ptr<dao::Recordset> OpenPrintJobCursor();
// Closes the last job's cursor (the queue closes): a preview still open
// can no longer stamp what it prints.
void ResetQSLPrintJobs();

} // namespace DXQSLModule
