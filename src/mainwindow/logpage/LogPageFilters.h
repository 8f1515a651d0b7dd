#pragma once

#include <QString>
#include <QtGlobal>

// The Log Page Display's filters, sorts and saved filter banks, as start-up
// and shutdown use them: the saved SQL filters and advanced sorts (section
// "SQLFilters"), the since date-time of the Since filter, the left-most
// columns of the log grid and the module values start-up resets.
namespace CorvelModule {

// A sort of the Log Page Display and whether a display rebuilt with it goes
// to its first row (else to its last, the newest QSO).
struct LogSortSpec {
    QString Sort;
    bool SelectFirstRow = false;
};

// Re-sorts the Log Page Display (an empty sort: the operator is told, and
// sort becomes "QSO_Begin") and positions it: on its last row for a
// newest-last sort, else on its first; the focus goes to the default
// control unless noFocus. A sort the database rejects is reported when
// reportInvalid and replaced by "QSO_Begin". True when the requested sort is
// in force; false for an empty display (nothing changes), a rejected sort
// and a failure.
bool SortDisplay(QString& sort, bool reportInvalid, bool noFocus = false);
// Re-sorts the Log Page Display without positioning, message or focus (for
// callers that sort it for their own work and restore it afterwards).
void SortLog(const QString& sortField);
// Re-applies the sort the sort buttons select (Call, UTC, User; else the
// column sort).
void RestoreSort(bool noFocus);
// The sort the sort buttons select and where a display rebuilt with it goes.
LogSortSpec GetCurrentSort();
// Moves the Log Page Display to its newest QSO when a log with two or more
// QSOs is open: the last row under a newest-last sort, else the first.
void RestoreLogPosition();
// Re-queries the log's dynaset (after a QSO was deleted).
void RefreshRecordset();
// "QSO_Begin" or the QSO number as the whole sort, in any case of letters:
// the newest QSO is the last row.
bool NewestLastSort(const QString& sort);
// Moves the display to its last row and scrolls the log grid to show it.
void PositionLogOnLastRow();
// Opens the Log Page Display again from the log's dynaset under its present
// filter and sort, binds the data control to it (repositioning ignored) and
// closes the former display recordset; the grid is refreshed and formatted.
// Raises what the opening raises (a rejected filter or sort), the display
// then as it was.
void RebuildLogDisplay();
// The same, the grid left for the caller to format.
void RebuildLogDisplay(bool format);

// Loads the 16 SQL filters and captions, the 4 advanced sorts and the
// selected one, and the chronological order into the advanced filter
// window and the module.
void InitializeSQLSortandFilters();
// The sort and filter state of the Log Page Display as at start.
void ResetSQLSortAndFiltersState();
// Stores the 16 SQL filters and their captions, ignoring every failure.
void SaveSQLFilters();
// Stores one SQL filter's expression or caption as the window shows it.
void SaveSQLFilter(qint16 index);
void SaveSQLCaption(qint16 index);
// Stores the sort kind of the sort buttons (0 Call, 1 UTC, 2 User).
void SaveSortKind(qint16 kind);
// Builds the slot's sort from the window's three sort items ("Band DESC,
// Call"), shows and stores it, and re-sorts the display when the slot is
// the selected one and the User sort is in force.
void UpdateAdvancedSort(qint16 slot);
// Records and stores the slot the window's option buttons select (-1 none);
// with one selected and the User sort in force, the display is sorted by it.
void UpdateAdvancedSortIndex(qint16 slot);
// Clears the advanced filter window's band boxes 1-17 and mode boxes 1-32.
void InitializeBandModeFilters();
// Puts the main window's filter buttons on their first bank.
void InitializeFilters();
qint16 GetFilterBank();
// Shows a bank of filter buttons: 0 the fixed filters, 1-4 the SQL filter
// banks. With the panels in two columns (the main window's layout put a
// panel in the right-hand column) the SQL banks show in pairs, 1 with 2 and
// 3 with 4: a request for bank 0 or 2 becomes 1, for 4 becomes 3.
void DisplayFilterBank(qint16 bank);
// The next bank ("~"): in two columns SQL buttons 0-7 and 8-15 in turn;
// in one column the fixed buttons, then each SQL bank with a caption.
void NextFilterBank();
// The number of log grid rows the last layout fitted; stored as
// Configuration\LogGridRows.
void SetVisibleLogGridRows(qint16 rows);
qint16 GetVisibleLogGridRows();
// The filter of the Log Page Display's recordset; empty without a log.
QString GetLogFilter();
// The selected advanced sort (-1 none), the chronological order (0 ascending,
// 1 descending) and the sort kind of the main window's sort buttons.
qint16 GetAdvancedSortIndex();
qint16 GetChronSort();
// ChronSort is 1 (the UTC sort descends); the configuration window sets it.
bool GetSortChronDescending();
void SetSortChron(qint16 value);
// The text of the selected advanced sort slot; empty with none selected.
QString GetCurrentAdvancedSort();
qint16 GetSortKind();

// The since date-time of the Since filter (OLE date; 4000-01-01 for none)
// and the Since button's tool tip that shows it.
double GetSinceDateTime();
void SetSinceDateTime(double since);
void UpdateSinceFilterToolTip();

// The last filter given to the Log Page Display was rejected by the database.
bool GetFilterDisplayBadFilter();
void SetFilterDisplayBadFilter(bool bad);
// The busy and pending flags of the layout-file save.
void ResetSaveLogConfiguration();
// The left-most visible column of the log grid with one split, and of its
// first and second split (section "LogGrid").
void SetLogGridLeftColumns(const QString& single, const QString& split0, const QString& split1);
QString GetLogGridLeft(int which); // 0 single, 1 first split, 2 second split

} // namespace CorvelModule
