#pragma once

#include "platform/print/PrintJob.h"
#include "qsl/print/QSLPrintOutput.h"
#include "qsl/queue/QueuePass.h"

#include <QMarginsF>
#include <QSizeF>

// The layout of QSL cards and reply cards on their sheet: the card fonts,
// the geometry for the printer or the preview, the card face, its QSO rows
// and the separation guides.
namespace DXQSLModule {

// The page of a printer as a job gets it: its size and its unprintable
// strips (left, top, right, bottom), in inches.
struct PrinterPage {
    QSizeF pageInches;
    QMarginsF marginsInches;
};

// The page a job with these options gets from the printer (Letter when the
// paper code names none), its margins 0 when the printer's are ignored.
PrinterPage JobPrinterPage(const QString& printer, const platform::print::JobOptions& options, bool ignoreMargins);

// The printer's page, printable area and margins into the state, in
// millimetres or inches.
void SetPrinterPage(QSLPrintState& state, const PrinterPage& page, bool millimetres);

// Puts card font item 0-8 on the output: items 0-3 of a reply card are
// "arial" 8, item 6 "arial" 8 bold, the others as configured (a missing
// name or size gives "Arial" or 10, with a debug line each).
void SetCardFont(PrintOutput& out, int item);

// What the card geometry found.
struct CardGeometryResult {
    bool ok = false;
    // Fewer than one QSO row fits on a card.
    bool noRows = false;
};

// Works out the card geometry for the output (the preview's when
// previewing, else the printer's) and tells each problem in a box.
CardGeometryResult EstablishCardDimensions(PrintOutput& out, const PrinterPage& page, bool previewing);

// The face of a new card in the quadrant, for its first entry; leaves RowY
// at the card's first QSO row.
void SetupCard(PrintOutput& out, int quad, const QueueEntry& entry);
// The entry as the card's next QSO row.
void AddToCard(PrintOutput& out, int quad, const QueueEntry& entry);
// The separation guides of a finished four-card sheet.
void PrintCutlines(PrintOutput& out, const QColor& colour);
// Where a card's background picture has its top left corner, on the output.
double ImageQuadX(const QSLPrintState& state, int quad, bool previewing);
double ImageQuadY(const QSLPrintState& state, int quad, bool previewing);

} // namespace DXQSLModule
