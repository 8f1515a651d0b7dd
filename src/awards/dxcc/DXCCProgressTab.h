#pragma once

#include <QString>

#include <utility>

class AwardProgressUI;
namespace dao {
class Recordset;
}
namespace platform::forms {
class DataGrid;
}

// The Log Page Display filters the DXCC tab builds from a progress cell.
namespace CorvelModule {

// Every such filter ends with this: no "!" calls, no QSO marked invalid by
// card or by LoTW (a QSO without either status is not marked).
inline constexpr const char kProgressExclusion[] =
    " AND (NOT CALL LIKE '!*') AND ((QSL_RCVD Is Null) OR (QSL_RCVD <> 'I')) AND ((APP_Varnoke_LotW_QSL_RCVD Is "
    "Null) OR (APP_Varnoke_LotW_QSL_RCVD <> 'I'))";

// The QSOs of a DXCC mode group (progress field 14 phone, 15 CW, 16
// digital, 17 the operator's digital mode): "((Mode = 'A') or (Mode =
// 'B'))", "" when no mode of the mode table belongs.
QString GetModeFilter(int modeField);

// The filter and caption of an entity's (or a callsign's) band (1-11:
// 160M..2M) and mode group (1-4: phone, CW, digital, the operator's);
// 0 for none. Both 0 or no prefix: two empty texts. A mode group without
// modes: "FALSE" and "Filter: no modes count for " and the group.
std::pair<QString, QString> GetDetailedProgressSearchParameters(const QString& prefix, int band, int mode);
std::pair<QString, QString> GetDetailedCallsignSearchParameters(const QString& callsign, int band, int mode);

// The DXCC tab's own rules, as its award descriptor names them
// (awards/kit/AwardKit.h): the panel's filter over Progress ("" when it fails;
// the description is the caption's filter suffix), the caption, the panel's
// part "All" resets besides the boxes and selectors, a progress cell's tip
// (the entity and its digital family) and the QSOs of a cell in the Log
// Page Display (by the current entity's prefix).
QString DXCCProgressFilter(AwardProgressUI& ui, QString& description);
bool DXCCCaption(const QString& description);
void ResetDXCCPanel(AwardProgressUI& ui);
QString DXCCCellTip(platform::forms::DataGrid& grid, int row, int column);
void ShowDXCCCellInLog(int column, const QString& key);
// The log's second display of Progress, opened as the tab is bound (state
// 1021 of the opening).
void BindSecondProgressDisplay(const dao::Recordset& progress, qint16& state);

} // namespace CorvelModule
