#pragma once

#include "qsl/print/QSLCardLayout.h"

// The layout of QSL labels (3-column, 2-column and single): the label fonts
// and measures, the geometry checked against the printer, the label face,
// its QSO rows and the bottom line of a 3-column label.
namespace DXQSLModule {

// The label kind's measures and fonts on the output (sizes, line positions,
// column edges, QSORowsPerLabel).
void SetupLabelParameters(PrintOutput& out);

// How many QSO rows the last laid-out 3-column, 2-column or single label
// held in this run of the program; 0 before the first. The address report
// counts its cards with it.
int LabelQSOCapacity();

// The label area checked against the printer's margins and printable size
// (a box each problem), and the origin offsets; true when it fits.
bool EstablishLabelDimensions(PrintOutput& out, const PrinterPage& page, bool previewing);

// The face of the label at the position, for its first entry.
void SetupLabel(PrintOutput& out, int position, const QueueEntry& entry);
// The entry as row `row` (from 1) of the label.
void AddToLabel(PrintOutput& out, int position, int row, const QueueEntry& entry);
// The manager and the request or thanks of a finished 3-column label.
void ShowLabelBottomLine(PrintOutput& out, int position);

} // namespace DXQSLModule
