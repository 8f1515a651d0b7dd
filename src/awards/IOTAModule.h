#pragma once

#include <QString>
#include <QStringList>

class AwardProgressUI;
namespace platform::forms {
class DataGrid;
}

// The IOTA award's side of its tab: the frame caption's filter description
// and the report. Columns are IOTAProgress field indexes (0 GROUP, 1 MIXED,
// 2 RSGB, 3 NAME, 4 HF, 5 VHF).
namespace IOTAModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowIOTACellInLog(int column, const QString& group);

// The display filter of the panel: Mixed, HF or VHF for the ticked boxes,
// the continent's groups, without deleted groups unless included; sets the
// caption's filter description.
QString IOTAProgressFilter(AwardProgressUI& ui, QString& description);
// Without the IOTA database the caption says so (true); else the tab's.
bool IOTACaption(const QString& description);
// The report's head: continent, band category and the deleted groups.
QStringList IOTAReportHead(AwardProgressUI& ui);
// A cell's tip: the group's RSGB status, the category's letter.
QString IOTACellTip(platform::forms::DataGrid& grid, int row, int column);
// The IOTA report of a kind (0 progress; in add-unconfirmed mode as
// WASModule's); not written yet: it does nothing.
void GenerateIotaReport(int kind, const QString& pathname);

} // namespace IOTAModule
