#pragma once

#include "awards/kit/AwardKit.h"
#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <array>

class AwardProgressUI;
struct ProgressNotice;

// The WAS award's side of its tab. Columns are WASProgress field indexes
// (0 STATE, 1 MIXED, 2 NOBAND, 3-13 M160-M2, 14 CM125, 15 CM70, 16 SAT,
// 17 EME, 18 NOMODE, 19-25 PHONE, CW, RTTY, DIGITAL, SSTV, FT8, FT4).
namespace WASModule {

inline constexpr int kMixedColumn = 1;
inline constexpr int kNoBandColumn = 2;
inline constexpr int kSatColumn = 16;
inline constexpr int kNoModeColumn = 18;
inline constexpr int kRTTYColumn = 21;
inline constexpr int kDigitalColumn = 22;
inline constexpr int kFT8Column = 24;
inline constexpr int kFT4Column = 25;
inline constexpr int kColumnCount = 26;

// "(Band = '20M')"; "" for a column without a band.
QString GetWASBandFilter(int bandColumn);
// The mode condition of a mode column; "" when no mode of the mode table
// counts for RTTY or digital.
QString GetWASModeFilter(int modeColumn);
// The grid after its columns are laid out: two panes, the first showing the
// State column alone without scroll bars, the second every status column
// but State with a vertical scroll bar only, at the scroll bar's place;
// neither the panes nor the columns resized by the operator; floating cell
// tips after 100 ms.
void SplitWASProgressGrid(AwardProgressUI& ui);
// The QSOs of a state: its entity and the state (Maryland with DC).
QString GetWASStateFilter(const QString& state);

// --- status letters ---------------------------------------------------------

// " WRCSV"[level]: " " for 0 ... "V" for 5; "" outside 0-5 (a negative level
// is reported).
QString WASStatusCharacter(qint16 level);
// "Unworked", "Worked", "Requested", "Confirmed", "Submitted", "Verified";
// "" outside 0-5.
QString WASStatusName(qint16 level);
// A cell's letter read back, case included: "V" 5, "S" or "C" 3, "R" 2, "W"
// "X" or "Q" 1, anything else 0.
qint16 WASStatusValue(const QString& letter);

// The two levels a QSO gives its state's row: Mixed and its band cell, and
// its mode cell (with DIGITAL).
struct AwardConfirmationLevels {
    qint16 MixedBandLevel = 1;
    qint16 ModeLevel = 1;
};
// The items the levels are read from, in this order.
inline constexpr std::array<int, 7> kWASConfirmationItems = {
    Item::WASVerified, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_LotW_QSL_RCVD,
    Item::APP_Varnoke_LotWConfirmation, Item::APP_Varnoke_EQSL_QSL_RCVD, Item::Mode};
using WASConfirmationItems = std::array<QString, 7>;
// The levels of the QSO (a submitted QSO counts as confirmed when asked, else
// as submitted); eQSL counts while the eQSL option is set.
AwardConfirmationLevels WASConfirmationStatus(const WASConfirmationItems& items, bool countSubmittedAsConfirmed);
AwardConfirmationLevels WASConfirmationStatus(const dao::Recordset& qsos, bool countSubmittedAsConfirmed);

// Whether the mode table's first entry of the mode's name (any case) is
// flagged WAS digital; false for an empty or unknown mode.
bool CountsForWASDigital(const QString& mode);

// --- the table in the open log ----------------------------------------------

// Tracking switched on: the table made in the open log with its 50 state
// rows, its dynaset sorted by state and the tab bound to it.
void CreateWASProgressTableInLog();
// Tracking switched off: the log closed, the table deleted and the log
// opened again; "" when dropped, else why not (the log is open again with
// its table).
QString DestroyWASProgressTableInLog();
// Every row deleted in one statement, while WAS is tracked.
void ClearWASProgress();
// The table refilled with its 50 state rows and the progress dynaset opened
// again on it (nothing while WAS is not tracked).
void InitializeWASProgressTable(dao::Database& db);
// The tab's display opened again from the progress dynaset, sorted by state
// and keeping its filter, and bound to the tab; the grid is not laid out
// again and the caption not redrawn (nothing while WAS is not tracked).
void RefreshWASProgress();

// --- per QSO and per state --------------------------------------------------

// The raise of the per-QSO update (the loop's descriptor hook).
AwardKit::Descriptor::Raised RaiseWASProgress(dao::Recordset& qsos, bool flagBroken);
// The update trace's items: the call, ", thePropMode = " and the
// upper-cased propagation mode.
QString WASTraceItems(const dao::Recordset& qsos);
// The state (MD for DC), the upper-cased band and mode, and the row's
// letters of Mixed, the band cell and the mode cell (DIGITAL for RTTY, FT8
// and FT4), from the row the raise left current.
ProgressNotice NoticeWAS(const dao::Recordset& qsos);
// A QSO with Alaska, Hawaii or the USA (the entity's leading number).
bool CountsForWAS(const dao::Recordset& qsos);
// The rebuild of one state whatever the QSO's levels (any case; DC is MD).
void RebuildWASState(const QString& state);

// The WAS desk's part of the card advice for the main window's current QSO:
// "MD, MD-20M, MD-SSB" for the pursued Mixed, band and mode cells short of
// verified; "" when verifying the card adds no WAS credit.
QString WASVerificationNeeded();

} // namespace WASModule

namespace WASProgressTableDefinitions {
// "160M" ... "2M", "1.25M", "70CM", "Sat", "EME" for the columns 3-17.
QString WASBandFieldName(int column);
// "Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4" for 19-25.
QString WASModeFieldName(int column);
} // namespace WASProgressTableDefinitions
