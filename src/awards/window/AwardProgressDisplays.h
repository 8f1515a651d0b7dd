#pragma once

#include "logdb/schema/AwardTables.h"
#include "platform/dao/Recordset.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"

#include <QString>

#include <array>

namespace platform::forms {
class DataControl;
}

// The award progress displays of the award tracking window as the log
// opening and closing use them: each award's progress dynaset over its table
// in the log, the display recordset opened from it and bound to the award's
// tab, and each award's filter, grid and caption operations.
namespace AwardDisplays {

using Award = AwardTables::Award;
using enum AwardTables::Award;
inline constexpr int kAwardCount = AwardTables::kAwardCount;

// Closes and forgets the award recordsets kept here (every award's but
// DXCC's progress and display, which the log keeps, and the DXCC credits').
void ResetAwardDisplayState();

// The field that names an entry of the award (CountryCode, ZONE, CODE,
// GROUP, GRID, STATE, PREFIX).
QString KeyField(Award award);
// The award's display shows the rows of its dynaset that meet the filter
// ("" for all): the entry shown before stays shown when it still passes,
// else the first row; none shown before, none shown after. A filter the
// engine refuses is said to the operator and the whole table is shown.
void ApplyFilter(Award award, const QString& filter, const QString& trace);

// The award's display opened again from its dynaset, sorted by the award's
// sort and with the dynaset's filter, and bound to the tab's data control;
// the grid's layout and the caption are left as they are. Nothing while the
// dynaset is closed.
void ReopenDisplay(Award award);

// The award's table in the log ("Progress", "WAZProgress", ...).
QString TableName(Award award);
// The Sort text of the award's display ("Prefix", "ZONE", ...).
QString SortText(Award award);
// The number of fields of the award table's current layout.
int CurrentFieldCount(Award award);
// The award's name in messages and debug lines ("WAZ", "Marathon", ...).
QString Name(Award award);

// The award's progress dynaset (for DXCC the log's DXCC progress recordset)
// and the display recordset opened from it.
using AwardTables::ProgressRecordset;
using AwardTables::SetProgressRecordset;
dao::Recordset& DisplayRecordset(Award award);
// The award tab's data control.
platform::forms::DataControl& ProgressPosition(Award award);

// The award tab's status boxes.
platform::forms::ControlArray<platform::forms::CheckBox>& StatusBoxes(Award award);
// The award tab's caption from its shown rows.
void UpdateCaption(Award award);
// An award's "All": every row shown, then (while the status boxes are told
// not to filter again) each box set to its value (-1 leaves it), the
// selectors on their first entry and the VUCC grid box emptied; nothing
// without a log.
void ClearAwardFilter(Award award, const std::array<int, 6>& boxesAfter);

// Whether the award's realtime display option is on (DXCC: always).
using AwardTables::DisplayOptionOn;
// Filters the award's display again as its filter panel and status boxes say.
void FilterAgain(Award award);

// While one is alive, the award displays' refilters after an entry's
// rebuild (FilterAgain), the DXCC detail grid's refresh and the spot
// collector's recompute requests are held, and each award's, the detail's
// and one request for all the held filters are done once when the
// outermost one ends, however it ends (a loop that rebuilds many entries:
// aging's expiries). Scopes nest: the inner ones leave the work to the
// outermost.
// A scope made with Spots::Sent holds the displays' work only: the spot
// collector's notifications inside it ask for their recomputes as they close
// (unless an enclosing scope holds them).
class DeferredProgressRefresh {
public:
    enum class Spots { Held, Sent };
    explicit DeferredProgressRefresh(Spots spots = Spots::Held);
    ~DeferredProgressRefresh();
    DeferredProgressRefresh(const DeferredProgressRefresh&) = delete;
    DeferredProgressRefresh& operator=(const DeferredProgressRefresh&) = delete;
    // True (and the work noted for the end) while a scope is alive.
    static bool holdFilter(Award award);
    static bool holdDetail();
    // A spot collector's recompute filter, kept once; the end sends the
    // kept ones joined by "OR" as one stand-alone request (SiblingRequests).
    // A blank filter is never kept.
    static bool holdSpotRecompute(const QString& filter);
    // Whether a scope that holds the spot collector's recomputes is alive.
    static bool holding();
    // The award's display was filtered just now: a refilter held before
    // is done.
    static void filtered(Award award);

private:
    bool spots_;
};

} // namespace AwardDisplays

// DXCC progress display.
namespace CorvelModule {
// The award window's caption: its plain title, or the title, ": " and the text.
void UpdateAwardProgressWindowCaption(const QString& text);
void RemoveProgressFilter();
// The filter over Progress the DXCC tab's panel asks for; sets the
// caption's filter suffix.
QString GetProgressFilter();
// The DXCC tab's "All": every entity shown, the panel reset.
void ClearProgressFilter();
// Lays out the DXCC progress grid: CountryCode, Valid and BANDMODES hidden;
// Prefix, then Entity, Phone, CW, DIGI and the digital family (its caption
// the configured family, "" for none), then the bands; each column as wide
// as three blanks and its caption or its field's size in "A"s, Prefix a
// quarter wider and left-aligned, the others centred; cells bold with
// "Display Progress in bold font", headings never. Then the caption.
void FormatProgressGrid();
// The detail grid laid out, its data cells bold with the same option.
void FormatDetailGrid();
// The DXCC tab's caption: the shown entities and whether a filter applies.
void UpdateAwardProgressCaption();
void UpdateDetailGrid();
void FilterProgress(const QString& filter);
// Refills the DXCC mode filter: MIXED (-1), PHONE (14), CW (15), DIGI (16)
// and the operator's DXCC digital mode (17).
void InitializeDXCCProgressModeFilterCombo();
// Opens the log's DXCCCredit table for the DXCC credits window.
void InitializeDXCCCredit(const QString& pathname);
void CloseDXCCCreditRecordset();
// The credits shown again from the log's credit dynaset in the order
// "Prefix, Freq, Mode", its filter kept (after the credit table changed).
void SortDXCCCredits();
// The credit grid formatted from the credit field table (hidden columns,
// positions, captions, widths measured from text, alignment, bold cells)
// and both panels laid out under its columns, then the Dup column's check
// boxes and the window's caption; nothing while nothing is bound.
void FormatDXCCCreditGrid();
// The Dup column shown as check boxes: "Y" ticked, "N" clear.
void InitializeDXCCCreditGrid();
// The window's caption: "DXCC Credits Granted: " and every credit's count.
void UpdateDXCCCreditUICaption();
// The credits the DXCC credits window shows (closed while none are open).
dao::Recordset DXCCCreditDisplayRecordset();
// The credits' dynaset (holding the filter) and the set shown from it.
dao::Recordset& DXCCCreditBase();
dao::Recordset& DXCCCreditDisplay();
// The credits window's filter as an expression over DXCCCredit ("TRUE" for
// all, "FALSE" without a link or duplicate box); sets its description.
QString GetDXCCCreditFilter();
// Shows the credits the expression passes (nothing without a log or while
// suppressed), keeping the selected credit when it still passes; the frame
// caption says the description and how many are shown.
void FilterDXCCCredit(const QString& filter);
// The filter frame's caption: the filter's description and how many credits
// are shown.
void UpdateDXCCCreditFilterCaption();
} // namespace CorvelModule

namespace WAZModule {
dao::Recordset GetWAZProgressRecordset();
void ClearWAZProgressFilter();
void RemoveWAZProgressFilter();
void FormatWAZDetailGrid();
void UpdateWAZDetailGrid();
void FilterWAZProgress(const QString& filter);
QString GetWAZProgressFilter();
} // namespace WAZModule

namespace MarathonModule {
dao::Recordset GetMarathonProgressRecordset();
void ClearMarathonProgressFilter();
void RemoveMarathonProgressFilter();
void FilterMarathonProgress(const QString& filter);
QString GetMarathonProgressFilter();
void UpdateMarathonAwardProgressCaption();
} // namespace MarathonModule

namespace IOTAModule {
dao::Recordset GetIOTAProgressRecordset();
void ClearIOTAProgressFilter();
void RemoveIOTAProgressFilter();
void FilterIOTAProgress(const QString& filter);
QString GetIOTAProgressFilter();
void UpdateIOTAAwardProgressCaption();
} // namespace IOTAModule

namespace VUCCModule {
dao::Recordset GetVUCCProgressRecordset();
void ClearVUCCProgressFilter();
void RemoveVUCCProgressFilter();
void FilterVUCCProgress(const QString& filter);
QString GetVUCCProgressFilter();
void UpdateVUCCAwardProgressCaption();
} // namespace VUCCModule

namespace WASModule {
dao::Recordset GetWASProgressRecordset();
void ClearWASProgressFilter();
void RemoveWASProgressFilter();
void FilterWASProgress(const QString& filter);
QString GetWASProgressFilter();
void UpdateWASAwardProgressCaption();
} // namespace WASModule

namespace WPXModule {
dao::Recordset GetWPXProgressRecordset();
void ClearWPXProgressFilter();
void RemoveWPXProgressFilter();
void FilterWPXProgress(const QString& filter);
QString GetWPXProgressFilter();
void UpdateWPXAwardProgressCaption();
} // namespace WPXModule
