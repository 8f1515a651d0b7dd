#pragma once

#include "awards/kit/AwardKit.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class AwardProgressUI;

namespace VUCCProgressTableDefinitions {
// The column numbers of VUCCProgress.
enum Column : qint16 {
    GridColumn = 0,
    MixedColumn = 1,
    SatColumn = 8,
};
inline constexpr int kColumnCount = 9;
// "6M", "2M", "1.25M", "70CM", "33CM", "23CM", "SAT" for the columns 2-8
// (the configuration window's band keys are made of them); "" otherwise.
QString VUCCBandFieldName(int column);
} // namespace VUCCProgressTableDefinitions

// The VUCC award's side of its tab. Columns are VUCCProgress field indexes
// (0 GRID, 1 MIXED, 2 M6, 3 M2, 4 CM125, 5 CM70, 6 CM33, 7 CM23, 8 SAT).
namespace VUCCModule {

// The 488 grid squares of the contiguous-US award on 6 m:
// awards/vucc/VUCCContiguousGrids.h.

// The status levels of a grid square and their letters: " WRCV"[level]
// ("" outside 0-4); "V" 4, "S" and "C" 3, "R" 2, "W", "X" and "Q" 1,
// anything else 0 (letters compare exactly).
QString VUCCStatusCharacter(qint16 level);
qint16 VUCCStatusValue(const QString& letter);

// The level a QSO gives the grid square of its grid item with the LoTW tag
// ("G", "2", "3", "4"): VUCCVerified alone when V (4), S (3) or I (0);
// else the best of the card, LoTW (confirming only when the QSO's LoTW
// grid letters hold the tag) and, while eQSL counts for VUCC, eQSL.
struct ConfirmationItems {
    QString verified, qslRcvd, qslSent, lotwRcvd, lotwGrids, eqslRcvd;
};
qint16 VUCCConfirmationStatus(const ConfirmationItems& items, const QString& tag, bool eqslCounts);
qint16 VUCCConfirmationStatus(const dao::Recordset& qsos, const QString& tag);

// The VUCC column a QSO on the band raises: its band's column, SAT (8) for
// a VUCC or microwave band worked through a satellite; -1 for none.
qint16 VUCCColumn(const QString& band, const QString& propMode);

// The raise of the per-QSO update (the loop's descriptor hook): up to four
// grid squares, each row added the first time its square counts. A grid
// item that is no grid square ends the QSO (marked broken with flagBroken).
AwardKit::Descriptor::Raised RaiseVUCCProgress(dao::Recordset& qsos, bool flagBroken);
// One grid square's row emptied and rebuilt from the log's QSOs that carry
// it in any of their four grid items, whatever the changed QSO's levels;
// nothing for a text that is not a grid square.
void RebuildVUCCGrid(const QString& grid);
// After a QSO's change or deletion, with its items from before: the grid
// square rebuilt when its row may hold more than its other QSOs give it.
// gridItem names the grid item the square came from (no part in the result).
void RecomputeVUCCProgress(int gridItem, const QString& grid, const QString& begin, const QString& qslRcvd,
                           const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                           const QString& propMode, const QString& vuccVerified);
void SetRecomputeInProgress(bool running);

// The table in the open log (a log tracks VUCC exactly when it has it):
// created empty, its progress dynaset sorted by grid square and the tab's
// display bound; dropped ("" when dropped, else why not: the log is open
// again with its table); emptied in one statement while VUCC is tracked; the
// tab's display opened again keeping its filter.
void CreateVUCCProgressTableInLog();
QString DestroyVUCCProgressTableInLog();
void ClearVUCCProgress();
void InitializeVUCCProgressTable(dao::Database& db);
void RefreshVUCCProgress();
// "6M", "2M", "1.25M", "70CM", "33CM", "23CM", "Sat" for 2-8; "".
QString VUCCBandName(int column);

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
// The Grid column after the layout: as wide as its caption after three
// blanks, or as four letters A (one and a half times that while the cells
// are bold), whichever is wider.
void WidenVUCCGridColumn(AwardProgressUI& ui);
// The VUCC report of a kind (0 progress), of the 6 m grid award with trga
// (in add-unconfirmed mode as WASModule's): VUCCSubmission.cpp hands it on.
void GenerateVUCCReport(int kind, bool trga, const QString& pathname);

} // namespace VUCCModule
