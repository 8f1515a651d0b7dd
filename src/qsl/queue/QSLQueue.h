#pragma once

#include "platform/dao/Recordset.h"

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
// The current QSL destination (-1 none yet, 0-10): stored as it is given
// and published to the siblings as the DDE item "QSLMode".
void SetCurrentQSLMode(int destination);
// Records whether the destination choice is frozen (the queue holds entries)
// and sets the "QSL via" frame's tip accordingly (left as it is without a
// destination of 0-10).
void FreezeQSLMode(bool frozen);
bool GetCurrentQSLModeFrozen();

// The per-column sort state of the queue grid, by column index: 1 when the
// next sort by the column is ascending (its last was descending, or the
// flags were reset), 0 when it is descending. All 0 at program start.
void ResetColumnSort();
int GetQSLSort(int column);
// Toggles the column's flag and sorts the queue by its field, descending
// when the flag is now 1.
void SortByColumn(int column);
// The column at a display position; -1 when no column stands there.
int FindField(int position);
// The tip of a column heading: the direction its double-click sorts in.
QString QueueHeadingTip(int column);

// A field of the recordset's current row by its queue field index, as text;
// "" for anything that cannot be read (no row, a Null, an index outside 0-86).
QString GetQueueField(const dao::Recordset& rs, int field);
// Sets ENABLED of every queue entry to "Y" (Enable All) or "N" (Disable
// All), editing only the entries that hold another value; pending events run
// before each entry (the caller holds the command lock).
void EnableAllQSLs();
void DisableAllQSLs();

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
