#pragma once

#include "awards/kit/AwardKit.h"
#include "logdb/Items.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <array>

class AwardProgressUI;
struct ProgressNotice;

// The WPX award's side of its tab. Columns are WPXProgress field indexes
// (0 PREFIX, 1 MIXED, 2 NOBAND, 3-13 M160-M6 with M60, 14 NOMODE, 15 SSB,
// 16 CW, 17 DIGITAL).
namespace WPXModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowWPXCellInLog(int column, const QString& prefix);

// "(Band = '60M')" for 3-13; "".
QString GetWPXBandFilter(int bandColumn);
// "(Mode = 'SSB')", "(Mode = 'CW')", the mode table's WPX digital modes;
// "" when none (or for another column).
QString GetWPXModeFilterInfo(int modeColumn);

// The status letters of the cells: "V" 5, "S" and "C" 3, "R" 2, "W" "X" "Q"
// 1, anything else 0; " WRCSV"[level] back ("" above 5 and, reported, below
// 0); the levels' names "Unworked" ... "Verified".
qint16 WPXStatusValue(const QString& letter);
QString WPXStatusCharacter(qint16 level);
QString WPXStatusName(qint16 level);

// The level a QSO gives its prefix's cells (0, 1, 2, 3 or 5): WPXVerified
// alone when V, S or I; else the best of the card, LoTW and eQSL (eQSL
// counting only for an AG member), from the QSO's row or from the items'
// texts in the order of kWPXConfirmationItems.
inline constexpr std::array<int, 6> kWPXConfirmationItems = {
    Item::WPXVerified, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_EQSL_QSL_RCVD,
    Item::APP_Varnoke_EQSL_MEMBER, Item::APP_Varnoke_LotW_QSL_RCVD};
using WPXConfirmationItems = std::array<QString, 6>;
qint16 WPXConfirmationStatus(const WPXConfirmationItems& items);
qint16 WPXConfirmationStatus(const dao::Recordset& qsos);

// The mode column a QSO's mode raises: the definitions' own names, else the
// mode table's WPX phone (SSB), CW or digital flag; NOMODE (14) for none.
qint16 WPXModeColumn(const QString& mode);

// The raise of the per-QSO update (the loop's descriptor hook): the QSO's
// prefix row, added the first time the prefix counts.
AwardKit::Descriptor::Raised RaiseWPXProgress(dao::Recordset& qsos, bool flagBroken);
// The rebuild of one prefix whatever the QSO's levels; the row goes when
// no QSO of the prefix counts any more.
void RebuildWPXPrefix(const QString& prefix);
// The level the row must reach for a changed QSO of these items to leave
// it alone (100: never).
int RebuildThreshold(const QString& qslRcvd, const QString& eqslRcvd, const QString& lotwRcvd,
                     const QString& wpxVerified);
void SetRecomputeInProgress(bool running);

// The table in the open log (a log tracks WPX exactly when it has it):
// created empty, its progress dynaset sorted by prefix and the tab's display
// bound; dropped ("" when dropped, else why not: the log is open again with
// its table); emptied in one statement while WPX is tracked; the tab's
// display opened again keeping its filter.
void CreateWPXProgressTableInLog();
QString DestroyWPXProgressTableInLog();
void ClearWPXProgress();
void InitializeWPXProgressTable(dao::Database& db);
// As WASModule::RefreshWASProgress, sorted by prefix.
void RefreshWPXProgress();

// The panel's display filter: box 0 (Unworked) is unticked first, without
// filtering again from inside the build; then as every band-mode panel.
QString WPXProgressFilter(AwardProgressUI& ui, QString& description);
// The grid after its columns are laid out: its one pane and its columns not
// resized by the operator (no second pane is dragged out), floating cell
// tips after 100 ms.
void FixWPXProgressGrid(AwardProgressUI& ui);

// The Log Page Display condition of the award chosen for a submission
// (the text of the submission window's WPX selector, any case): "" for
// MIXED and any text not listed; "(BAND = '20M')", "(MODE = 'CW')",
// "(MODE in <the WPX digital modes>)", "(CONT = 'EU')".
QString BuildWPXReportFilter(const QString& selector);

} // namespace WPXModule

namespace WPXProgressTableDefinitions {

// The column numbers of WPXProgress.
enum Column : qint16 {
    PrefixColumn = 0,
    MixedColumn = 1,
    NoBandColumn = 2,
    NoModeColumn = 14,
    SSBColumn = 15,
    CWColumn = 16,
    DigitalColumn = 17,
};
inline constexpr int kColumnCount = 18;
// The longest prefix a row holds.
inline constexpr int kPrefixLength = 8;

QString WPXBandFieldName(int column);
// "SSB", "CW", "Digital" for 15-17.
QString WPXModeFieldName(int column);
} // namespace WPXProgressTableDefinitions
