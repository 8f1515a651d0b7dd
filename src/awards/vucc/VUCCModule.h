#pragma once

#include <QString>
#include <QStringList>

class AwardProgressUI;

// The VUCC award's side of its tab. Columns are VUCCProgress field indexes
// (0 GRID, 1 MIXED, 2 M6, 3 M2, 4 CM125, 5 CM70, 6 CM33, 7 CM23, 8 SAT).
namespace VUCCModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowVUCCCellInLog(int column, const QString& grid);

// "(Band = '6M') " (with its trailing blank) for 2-8; "".
QString GetVUCCBandFilter(int column);
// The QSOs with the grid square in any of their four grid items.
QString GetVUCCGridFilter(const QString& grid);
// The display filter of the panel: the band column for the ticked boxes
// (the table holds worked squares only: "Unworked" is cleared), and the
// grid box's square; sets the caption's filter description.
QString VUCCProgressFilter(AwardProgressUI& ui, QString& description);
// The report's head: the band, and the grid box's square when it names one.
QStringList VUCCReportHead(AwardProgressUI& ui);
// The VUCC report of a kind (0 progress), of the 6 m grid award with trga
// (in add-unconfirmed mode as WASModule's): VUCCSubmission.cpp hands it on.
void GenerateVUCCReport(int kind, bool trga, const QString& pathname);

} // namespace VUCCModule
