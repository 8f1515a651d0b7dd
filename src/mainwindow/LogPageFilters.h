#pragma once

#include <QString>
#include <QtGlobal>

// The Log Page Display's filters, sorts and saved filter banks, as start-up
// and shutdown use them: the saved SQL filters and advanced sorts (section
// "SQLFilters"), the since date-time of the Since filter, the left-most
// columns of the log grid and the module values start-up resets.
namespace CorvelModule {

// Repositions the Log Page Display when a log with two or more QSOs is
// open: the last row for the chronological ascending sort, else the first.
void RestoreLogPosition();
// Re-applies the Log Page Display's sort.
void RestoreSort(bool noFocus);

// Loads the 16 SQL filters and captions, the 4 advanced sorts and the
// selected one, and the chronological order into the advanced filter
// window and the module.
void InitializeSQLSortandFilters();
// The sort and filter state of the Log Page Display as at start.
void ResetSQLSortAndFiltersState();
// Stores the 16 SQL filters and their captions, ignoring every failure.
void SaveSQLFilters();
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
