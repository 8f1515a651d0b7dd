// The named procedures of the awards' tabs that other code, the command
// server and the tests call, each forwarding to the award's tab. Written
// once here, one line an award, so that a new award names its own.
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"

// Get<X>ProgressFilter, Filter<X>Progress, Update<X>AwardProgressCaption,
// Clear<X>ProgressFilter (the panel's "All") and Remove<X>ProgressFilter.
#define AWARD_MODULE_ENTRY_POINTS(X)                                                                                   \
    namespace X##Module {                                                                                             \
    void Clear##X##ProgressFilter() { awardTab(AwardDisplays::X).clearFilter(); }                                     \
    QString Get##X##ProgressFilter() { return awardTab(AwardDisplays::X).progressFilter(); }                          \
    void Filter##X##Progress(const QString& filter) { awardTab(AwardDisplays::X).filter(filter); }                    \
    void Update##X##AwardProgressCaption() { awardTab(AwardDisplays::X).updateCaption(); }                            \
    void Remove##X##ProgressFilter() { awardTab(AwardDisplays::X).removeFilter(); }                                   \
    }

// Update<X>Progress: the per-QSO update loop for the award.
#define AWARD_UPDATE_ENTRY_POINT(X)                                                                                    \
    void X##Module::Update##X##Progress(dao::Recordset& qsos, bool flagBroken, bool notify) {                         \
        AwardUpdates::UpdateAwardProgress(AwardDisplays::X, qsos, flagBroken, notify);                                \
    }

// The grid's typed key and cell tips (P the handlers' prefix).
#define AWARD_TAB_GRID_OF(P, X)                                                                                        \
    void AwardProgressUI::P##ProgressGrid_KeyPress(int keyAscii) { awardTab(AwardDisplays::X).gridKeyPress(keyAscii); } \
    QString AwardProgressUI::P##ProgressGrid_FetchCellTips(int row, int column) {                                     \
        return awardTab(AwardDisplays::X).cellTip(row, column);                                                       \
    }
#define AWARD_TAB_GRID(X) AWARD_TAB_GRID_OF(X, X)

// The grid's typed key and cell tips, and the Report button.
#define AWARD_TAB_HANDLERS(X)                                                                                          \
    AWARD_TAB_GRID(X)                                                                                                  \
    void AwardProgressUI::X##ProgressReportCmd_Click() { awardTab(AwardDisplays::X).reportClick(); }

// The grid click, the Up/Down keys and the row change of a tab with a
// detail grid.
#define AWARD_TAB_DETAIL_NAVIGATION(P, X)                                                                              \
    void AwardProgressUI::P##ProgressGrid_Click() { awardTab(AwardDisplays::X).gridClick(); }                         \
    void AwardProgressUI::P##ProgressGrid_KeyDown(int keyCode) { awardTab(AwardDisplays::X).gridKeyDown(keyCode); }   \
    void AwardProgressUI::P##ProgressGrid_RowColChange() { awardTab(AwardDisplays::X).rowChange(); }

// A double-click on a cell of the grid.
#define AWARD_TAB_DBLCLICK_OF(P, X)                                                                                    \
    void AwardProgressUI::P##ProgressGrid_DblClick() { awardTab(AwardDisplays::X).gridDblClick(); }
#define AWARD_TAB_DBLCLICK(X) AWARD_TAB_DBLCLICK_OF(X, X)

// A grid click that only clears the window caption's text.
#define AWARD_TAB_CLICK(X)                                                                                             \
    void AwardProgressUI::X##ProgressGrid_Click() { awardTab(AwardDisplays::X).gridClick(); }

// A band and a mode selector that exclude each other.
#define AWARD_TAB_SELECTORS(X)                                                                                         \
    void AwardProgressUI::X##ProgressBandFilterCombo_Click() { awardTab(AwardDisplays::X).selectorClick(true); }      \
    void AwardProgressUI::X##ProgressModeFilterCombo_Click() { awardTab(AwardDisplays::X).selectorClick(false); }

AWARD_TAB_DETAIL_NAVIGATION(, DXCC)
AWARD_TAB_GRID_OF(, DXCC)
AWARD_TAB_DBLCLICK_OF(, DXCC)

AWARD_MODULE_ENTRY_POINTS(WAS)
AWARD_TAB_HANDLERS(WAS)
AWARD_TAB_SELECTORS(WAS)

AWARD_MODULE_ENTRY_POINTS(WPX)
AWARD_TAB_DBLCLICK(WPX)
AWARD_TAB_HANDLERS(WPX)
AWARD_TAB_CLICK(WPX)
AWARD_TAB_SELECTORS(WPX)

AWARD_MODULE_ENTRY_POINTS(WAZ)
AWARD_TAB_DETAIL_NAVIGATION(WAZ, WAZ)
AWARD_TAB_DBLCLICK(WAZ)
AWARD_TAB_HANDLERS(WAZ)

AWARD_MODULE_ENTRY_POINTS(VUCC)
AWARD_TAB_DBLCLICK(VUCC)
AWARD_TAB_HANDLERS(VUCC)
AWARD_TAB_CLICK(VUCC)

AWARD_MODULE_ENTRY_POINTS(IOTA)
AWARD_TAB_DBLCLICK(IOTA)
AWARD_TAB_HANDLERS(IOTA)
AWARD_TAB_CLICK(IOTA)

AWARD_MODULE_ENTRY_POINTS(Marathon)
AWARD_TAB_DBLCLICK(Marathon)
AWARD_TAB_CLICK(Marathon)
AWARD_TAB_GRID(Marathon)

void WAZModule::UpdateWAZProgress(dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate) {
    AwardUpdates::UpdateAwardProgress(AwardDisplays::WAZ, qsos, flagBroken, notify, suppressGridUpdate);
}
AWARD_UPDATE_ENTRY_POINT(Marathon)
AWARD_UPDATE_ENTRY_POINT(IOTA)
AWARD_UPDATE_ENTRY_POINT(VUCC)
AWARD_UPDATE_ENTRY_POINT(WAS)

#undef AWARD_UPDATE_ENTRY_POINT
#undef AWARD_MODULE_ENTRY_POINTS
#undef AWARD_TAB_GRID
#undef AWARD_TAB_GRID_OF
#undef AWARD_TAB_DBLCLICK_OF
#undef AWARD_TAB_HANDLERS
#undef AWARD_TAB_CLICK
#undef AWARD_TAB_DETAIL_NAVIGATION
#undef AWARD_TAB_DBLCLICK
#undef AWARD_TAB_SELECTORS
