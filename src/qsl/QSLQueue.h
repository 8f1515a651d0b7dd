#pragma once

#include <QString>

#include <functional>

// The QSL queue's commands, order and grid layout on the main window's QSL
// tab (the tab the module drives, DXQSLModule::QueueTab(); without one only
// the queue's recordsets change).
namespace DXQSLModule {

// Enables the tab's six queue commands by the selected destination: with
// Club Log or QRZ only the print or send button and Update Log follow
// enabled; with eQSL or LoTW all but Add Needed; otherwise all six. The
// others are disabled.
void EnableQSLCommands(bool enabled);
// Records whether the destination choice is frozen (the queue holds entries)
// and sets the "QSL via" frame's tip accordingly.
void FreezeQSLMode(bool frozen);
bool GetQSLModeFrozen();

// The per-column sort state of the queue grid: 0 ascending, 1 descending.
void ResetColumnSort();
int GetQSLSort(int column);
// Toggles the column's sort flag and sorts the queue by its field.
void SortByColumn(int column);

// Sorts the queue by the expression ("FIELD[ DESC], ..."), binds the new
// display recordset to the tab's data control and lays the grid out.
// Failures are reported; the grid may then stay on the earlier recordset.
void SortQSL(const QString& expression);
// The same, raising its failure (the queue's opening).
void SortQueueOrThrow(const QString& expression);

// Lays out the queue grid: ten positioned columns, the other 75 hidden
// (LOTW_MEMBER and EQSL_MEMBER stay as they are), saved widths per field.
void FormatQSLGrid();
// The value lists of ENABLED (a check box, "N"/"Y") and QSL_SENT_VIA (blank,
// buro, direct, EFT, reply card).
void InitializeQSLGrid();
// Saves the width of the column at that index, in whole twips, under
// "QSLQueueColumnWidth_" + its field name.
void QSLQueueColumnResize(int column);
// The width a column gets when none is saved: (the longer of its caption's
// length and its minimum character count, plus 1) characters of "0" for
// QSO_BEGIN, of "T" for the others; charWidth gives a character's width.
double DefaultQueueColumnWidth(const QString& field, const QString& caption, int fieldSize,
                               const std::function<double(const QString& character)>& charWidth);

// The DXCC sort key: the prefix, except that "K" becomes K and the first
// digit of the callsign (a 4 past the second character gives K44).
QString GetDXCCSort(const QString& prefix, const QString& callsign);
// The home callsign of a station signing portable (K1ABC/P gives K1ABC,
// K1ABC/4 gives K4ABC, VE3/K1ABC gives K1ABC).
QString GetHomeCall(const QString& callsign);

} // namespace DXQSLModule
