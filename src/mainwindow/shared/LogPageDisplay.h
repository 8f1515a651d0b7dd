#pragma once

#include "logdb/Items.h"
#include "mainwindow/shared/EntityNames.h"
#include "mainwindow/shared/LogGridRules.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "reports/LogReportLink.h"

#include <functional>
#include <utility>
#include <vector>
#include <QHash>
#include <QMetaObject>
#include <QString>

class QWidget;
namespace Common {
class ProcedureScope;
}

// The Log Page Display of the Log QSOs tab: the data control whose current
// row is the current QSO, the log grid that shows its rows, the navigation
// buttons, the filter frame with its filter box, the custom sort, and the
// previous QSOs with a callsign.
class LogPageDisplay {
public:
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;
    using Menu = platform::forms::Menu;
    using TextBox = platform::forms::TextBox;
    using Timer = platform::forms::Timer;

    // The controls are made on the Log QSOs tab's page.
    explicit LogPageDisplay(QWidget* logQSOsPage);
    LogPageDisplay(const LogPageDisplay&) = delete;
    LogPageDisplay& operator=(const LogPageDisplay&) = delete;
    // Places the controls and binds the grid to the data control (the main
    // window's construction); the Import QSOs and Check Progress tabs' pages
    // hold the two "Clear Select" buttons (hidden without them).
    void build(QWidget* importPage = nullptr, QWidget* checkProgressPage = nullptr);

    QWidget* const LogQSOsPage;

    // ---- The data control and the navigation.
    // The current QSO is the current row of this data control's recordset.
    platform::forms::DataControl LogPosition;
    // One-shot deferred row-change work, 250 ms after the current row changed.
    Timer RowChangeLookupTimer{250, false};
    // The log grid's pop-up menu "QSO actions": actions on the QSO under the
    // pointer when the right button was released.
    Menu popQSO{QStringLiteral("QSO actions")};
    Menu popSelect{popQSO, QStringLiteral("Set Select to Y")};
    Menu popSeparator1{popQSO, QStringLiteral("-")};
    Menu popQSY{popQSO, QStringLiteral("QSY")};
    Menu popSpot{popQSO, QStringLiteral("Spot")};
    Menu popSpotNotes{popQSO, QStringLiteral("Spot with Notes")};
    Menu popCallsignProgress{popQSO, QStringLiteral("Show Callsign Progress")};
    Menu popSeparator2{popQSO, QStringLiteral("-")};
    Menu popAddToQueue{popQSO, QStringLiteral("Add to QSL Queue")};
    Menu popSWLAddToQueue{popQSO, QStringLiteral("Add SWL to QSL Queue")};
    Menu popSeparator3{popQSO, QStringLiteral("-")};
    Menu popPrintQSLCard{popQSO, QStringLiteral("Print QSL Card")};
    Menu popPrintMedia{popQSO, QStringLiteral("Print Address on Envelope")};
    Menu popPrintSelfAddressedMedia{popQSO, QStringLiteral("Print Self-addressed Envelope")};
    Menu popSeparator4{popQSO, QStringLiteral("-")};
    Menu popQSLClipboard{popQSO, QStringLiteral("QSL to Windows Clipboard")};
    Menu popSeparator5{popQSO, QStringLiteral("-")};
    Menu popLotWUpload{popQSO, QStringLiteral("Upload to LoTW")};
    Menu popLoWUpdate{popQSO, QStringLiteral("Update from LoTW")};
    Menu popSeparator6{popQSO, QStringLiteral("-")};
    Menu popeQSLUpload{popQSO, QStringLiteral("Upload to eQSL")};
    Menu popSeparator7{popQSO, QStringLiteral("-")};
    Menu popClubLogUpload{popQSO, QStringLiteral("Upload to Club Log")};
    Menu popClubLogDelete{popQSO, QStringLiteral("Delete from Club Log")};
    Menu popSeparator8{popQSO, QStringLiteral("-")};
    Menu popQRZUpload{popQSO, QStringLiteral("Upload to QRZ")};
    Menu popQRZDelete{popQSO, QStringLiteral("Delete from QRZ")};
    Menu popSeparator9{popQSO, QStringLiteral("-")};
    Menu popDisplayNeed{popQSO, QStringLiteral("Show if Confirmation Needed")};
    Menu popSeparator10{popQSO, QStringLiteral("-")};
    Menu popDisplayFile{popQSO, QStringLiteral("Display File")};
    Menu popDisplayeQSL{popQSO, QStringLiteral("Display eQSL")};
    Menu popPlayAudio{popQSO, QStringLiteral("Play Audio")};
    Menu popSeparator11{popQSO, QStringLiteral("-")};
    Menu popClipboard{popQSO, QStringLiteral("Copy to Windows Clipboard")};
    // Stores the current QSO's pending edits (or drops an edit that changed
    // nothing) before an action uses it; false when it could not be stored.
    bool CommitPendingEdits(const QString& trace);

    // ---- The Select marks.
    // "Set Select to Y" on the current QSO (its pending edits stored first).
    void popSelect_Click();
    // Every QSO of the Log Page Display gets the value, after confirmation.
    void SetSelectInLogPageDisplayQSOs(const QString& value);
    // "Clear Select": every QSO of the log gets "N", after confirmation (the
    // filter is cleared first).
    platform::forms::ControlArray<CommandButton> ResetSelectionCmd;
    void ResetSelectionCmd_Click(int index);
    // Re-applies the menu's enabling rules (a log opened, the QSL queue
    // changed, the "!" upload option changed).
    void UpdatePopupLogMenu();
    // QSY: the transceiver goes to the current QSO's frequency and mode.
    void popQSY_Click();
    // Spot, Spot with Notes: the current QSO spotted through the Capture
    // window's spotting (with notes asked for first).
    void popSpot_Click();
    void popSpotNotes_Click();
    // The QSL commands (LogPagePopupQSL.cpp): the current QSO queued, an
    // SWL's report confirmed through the SWL window (the main window
    // disabled until it is left), a card printed or the QSO uploaded to
    // LoTW or eQSL at once (Quick QSL), its address or one self-addressed
    // envelope printed, its QSL text put on the clipboard. Each settles an
    // unsaved edit of the QSO first, but the self-addressed print and the
    // clipboard text.
    void popAddToQueue_Click();
    void popSWLAddToQueue_Click();
    void popPrintQSLCard_Click();
    void popLotWUpload_Click();
    void popeQSLUpload_Click();
    void PopPrintMedia_Click();
    void PopPrintSelfAddressedMedia_click();
    void popQSLClipboard_Click();
    // Display File, Play Audio: the pending edits are stored and the QSO's
    // document or recording opens (an existing document, never a program).
    void popDisplayFile_Click();
    void popPlayAudio_Click();
    // "Display eQSL": the current QSO's card, its pending edits stored first.
    void popDisplayeQSL_Click();
    // The current QSO as one line of text on the clipboard.
    void popClipboard_Click();
    // "Update from LoTW" of the current QSO, and the one-QSO Club Log and
    // QRZ commands (LogPagePopupServices.cpp): not while a command runs or
    // without a log; the QSO's edits settled first; its items marked only
    // when the service took the request.
    void popLoWUpdate_Click();
    void popClubLogUpload_Click();
    void popClubLogDelete_Click();
    void popQRZUpload_Click();
    void popQRZDelete_Click();
    // Their common start: the QSO's callsign, trimmed ("" when they end).
    QString BeginServiceCommand(const QString& trace);
    // Plot: the Log Page Display's QSOs on the entity-lookup sibling's map,
    // with Ctrl, Shift or Alt (also in its menu) first filtered to the last
    // 24 hours, 7 days or 30 days; the key state of its last mouse-down.
    CommandButton PlotLogCmd{LogQSOsPage, QStringLiteral("Plot")};
    void BuildPlotLogCmd();
    void PlotLogCmd_MouseDown(int button, int shift, double x, double y);
    void PlotLogCmd_Click();
    qint16 PlotLogShift = 0;
    // "Show Callsign Progress" and "Show if Confirmation Needed" of the
    // QSO actions menu.
    void BuildCallsignPopups();
    void popCallsignProgress_Click();
    void popDisplayNeed_Click();
    // Report: a text report of the Log Page Display in the Reports folder,
    // or with Ctrl+Alt (also in its menu) the contest analysis; the key
    // state of its last mouse-down (1 Shift, 2 Ctrl, 4 Alt).
    CommandButton ReportLogCmd{LogQSOsPage, QStringLiteral("Report")};
    void ReportLogCmd_MouseDown(int button, int shift, double x, double y);
    void ReportLogCmd_Click();
    qint16 ReportLogShift = 0;
    // The key state (Ctrl 2 + Alt 4) of Report's press that runs the contest analysis.
    static constexpr qint16 kContestAnalysisShift = 6;
    // Adv: the advanced sorts, filters and modifiers window (index 0, in
    // the command row).
    platform::forms::ControlArray<CommandButton> AdvancedFilterCmd;
    void AdvancedFilterCmd_Click(int index);
    // The current QSO's position in the Log Page Display.
    Label AbsoluteNumberLabel{LogQSOsPage, QStringLiteral("0")};
    // The navigation buttons to the first, previous, next and last QSO,
    // usable with the navigation actions.
    CommandButton LogFirstCmd{LogQSOsPage, QStringLiteral("|<")};
    CommandButton LogPrevCmd{LogQSOsPage, QStringLiteral("<")};
    CommandButton LogNextCmd{LogQSOsPage, QStringLiteral(">")};
    CommandButton LogLastCmd{LogQSOsPage, QStringLiteral(">|")};

    // The filter frame's clear button: validates the current QSO and removes
    // the Log Page Display's filter.
    void FilterClearCmd_Click();
    // The current QSO moves to the first, previous, next or last row of the
    // Log Page Display (not beyond its ends).
    void LogFirstCmd_Click();
    void LogPrevCmd_Click();
    void LogNextCmd_Click();
    void LogLastCmd_Click();
    void FilterClear(bool suppressEnableQSLMode);

    // ---- The current row.
    // While set, a move of the current row only drops the pending row-change
    // lookup and recomputes the Edit button; code that rebuilds or walks the
    // display sets it around its moves (the log code through its link).
    void IgnoreLogReposition(bool ignore);
    bool GetIgnoreLogReposition() const;
    // After every move of the current row, whoever made it: keeps the main
    // window in step at once and arms the deferred row-change lookup, or
    // refreshes the row's dependent controls at once.
    void LogPosition_Reposition();
    // Before the operator moves the grid's current row: completes the
    // current QSO and refuses (cancel) while a command runs, while the data
    // control stands elsewhere than at the last handled reposition, or while
    // an item of the QSO is invalid (with a message).
    void LogGrid_BeforeRowColChange(bool& cancel);
    // The Call box and the absolute position at the last handled reposition.
    QString GetRepositionCallsign() const { return RepositionCallsign; }
    int GetRepositionAbsolute() const { return RepositionAbsolute; }
    int GetLastRepositionAbsolute() const { return LastRepositionAbsolute; }
    // ---- The row-change lookups, 250 ms after the last move of a burst.
    // The lookup timer's handler (also called directly by bulk operations
    // once they have cleared IgnoreLogReposition): the pop-up menu items,
    // the absolute number, the item layout and validation marks, then the
    // award displays and the siblings through RowChangeLookup.
    void RowChangeLookupTimer_Timer();
    // Refreshes the award displays for the current row and, unless
    // suppressed, asks the siblings and (updateFieldVisibility) lays out the
    // items; an empty theDXCCID or theDXCCPrefix is filled from the row.
    void RowChangeLookup(bool updateFieldVisibility, QString& theDXCCID, QString& theDXCCPrefix);
    void SetSuppressRowChangeLookup(bool value) { SuppressRowChangeLookup = value; }
    bool GetSuppressRowChangeLookup() const { return SuppressRowChangeLookup; }
    // Set by every completed lookup; the filter commands clear it before
    // they filter and run the lookup themselves when none ran meanwhile.
    void SetRowChangeLookupDone(bool done) { RowChangeLookupDone = done; }
    bool GetRowChangeLookupDone() const { return RowChangeLookupDone; }
    // "Display eQSL": on for a QSO whose eQSL card was received, with the
    // eQSL account set and a valid begin. "Upload to Club Log" and "Delete
    // from Club Log": on for a complete QSO with the Club Log account set
    // (upload also needs the station callsign).
    void UpdateeQSLDisplayMenu();
    void UpdateClubLogUploadMenu();

    // Whether the deferred lookup armed last may move the focus.
    bool GetFocusAfterRowChangeLookup() const { return FocusAfterRowChangeLookup; }
    // Set by the grid's double click when it moved the row: the next
    // reposition starts the post-double-click work instead of the lookup.
    void SetDoubleClickRepositionPending(bool pending) { DoubleClickRepositionPending = pending; }
    bool GetDoubleClickRepositionPending() const { return DoubleClickRepositionPending; }

    // ---- The grid's splits, column moves and widths, scrolling.
    void LogGrid_RowResize();
    void LogGrid_SplitChange();
    void LogGrid_ColMove(int column, int newPosition);
    void LogGrid_ColResize(int column);
    void LogGrid_Scroll();
    void LogGrid_KeyPress(int& keyAscii);
    void LogGrid_MouseDown(int button, int shift, double x, double y);
    void LogGrid_MouseUp(int button, int shift, double x, double y);
    void LogGrid_Click();
    // The grid's posted messages: 0 after a mouse-up (split bookkeeping,
    // validation, the pop-up menu after a right click), 1 column moved, 2
    // column resized, 3 scrolled; any other number does nothing.
    void LogGrid_PostEvent(int message);
    // The split of the last mouse-up in the grid (0 left, 1 right).
    qint16 GetLogGridActiveSplit() const;
    int GetLogGridSplitSize(int split) const { return LogGridSplits.size(split); }
    bool GetValidatingAfterGridClick() const { return ValidatingAfterGridClick; }
    bool GetLogGridRightClick() const { return LogGridRightClick; }
    int GetResizedLogGridColumn() const { return ResizedLogGridColumn; }
    // Per-row styling of the log grid from the configuration.
    void UpdateFetchRowStyleEnable();
    // The tip of a shown cell (row -1: the heading; column -1: the record
    // selectors), while control explanations are shown: the cell's contents
    // and what they mean for the row's QSO.
    void LogGrid_FetchCellTips(int split, int colIndex, int rowIndex, QString& cellTip);
    // The direction of a column's next header sort (nonzero: the last sort
    // was descending, the next sorts ascending), per column.
    qint16 GetColumnSortDescending(int column) const { return Sort.descending(column); }
    void SetColumnSortDescending(int column, qint16 value) { Sort.setDescending(column, value); }
    // A shown row's colours (red + 256*green + 65536*blue): red text for a
    // duplicate of the Capture QSO, the background by the station's LoTW and
    // eQSL AG membership; read from the row's cells only.
    void LogGrid_FetchRowStyle(int split, int row, long& foreColor, long& backColor);
    // The shown text of a cell: the distance column in the chosen unit
    // ("" for 0); every other column as stored.
    void LogGrid_FormatText(int column, QString& value, int row);
    // The prefix column's entity names (the grid repainted after a change).
    CorvelModule::PrefixNames PrefixNames;
    // The columns' number formats (the program's notation; "FormatText
    // Event" leaves the cells to LogGrid_FormatText) and their translation
    // entries (a cell matching an entry's value shows the entry's text), by
    // grid column.
    LogGridRules::ColumnFormats ColumnFormats;
    void SetRowColFocus(int mode);
    int GetRowColFocus() const { return RowColFocus; }
    // While the command server declines the focus the mode is none; the mode
    // it had comes back when the server stops declining, unless the window
    // set another meanwhile.
    void DeclineRowColFocus(bool declined);
    // The start values of the Log Page Display's state.
    void ResetLogPageDisplayState();

    // ---- The grid.
    // One row per QSO of the Log Page Display; its current row is the
    // current QSO. Per-row styling is on while duplicates are highlighted or
    // the LoTW and eQSL AG status is shown.
    platform::forms::DataGrid LogGrid{LogQSOsPage};

    // ---- Filters, sorts and the grid's layout: the filter frame, the Since
    // button, the custom sort and the timers that save the grid's layout.
    Frame FilterFrame{LogQSOsPage, QStringLiteral("Filter: None")};
    CommandButton FilterSinceCmd{FilterFrame.widget(), QStringLiteral("Since")};
    // The filter text box of the Log Page Display.
    TextBox FilterField{FilterFrame.widget()};
    // The filter buttons: bank 0 holds Call, DXCC, Need, Date, Since, Sel,
    // LotW and Broke; banks 1-4 the saved SQL filters' buttons, four each;
    // "X" clears the filter, "~" shows the next bank.
    CommandButton FilterCallCmd{FilterFrame.widget(), QStringLiteral("Call")};
    CommandButton FilterDXCCCmd{FilterFrame.widget(), QStringLiteral("DXCC")};
    CommandButton FilterNeedCmd{FilterFrame.widget(), QStringLiteral("Need")};
    CommandButton FilterDateCmd{FilterFrame.widget(), QStringLiteral("Date")};
    CommandButton FilterSelectCmd{FilterFrame.widget(), QStringLiteral("Sel")};
    CommandButton FilterLotWCmd{FilterFrame.widget(), QStringLiteral("LotW")};
    CommandButton FilterBrokenCmd{FilterFrame.widget(), QStringLiteral("Broke")};
    CommandButton FilterClearCmd{FilterFrame.widget(), QStringLiteral("X")};
    CommandButton SwitchFilterBankCmd{FilterFrame.widget(), QStringLiteral("~")};
    platform::forms::ControlArray<CommandButton> FilterSQLCmd;
    // "Scripts" (index 0): shown with the SQL filter buttons.
    platform::forms::ControlArray<CommandButton> ScriptCmd;
    // The standard buttons' left edges in the filter frame (twips).
    static constexpr int kFilterButtonLeft = 1920;
    static constexpr int kFilterButtonStep = 609;
    // Shows the buttons of a bank (0 standard, 1-4 SQL), with the standard
    // buttons and "Scripts" beside SQL banks 1 and 3 when twoColumns; each
    // button's visibility is tried on its own.
    void ShowFilterBank(int bank, bool twoColumns);

    // ---- The filter commands. Each does nothing while a command runs,
    // validates the current QSO, holds the command bracket around its
    // filter and records the kind of filter as the last-filter code.
    void FilterSinceCmd_Click();
    void FilterDateCmd_Click();
    void FilterSelectCmd_Click();
    void FilterLotWCmd_Click();
    void FilterBrokenCmd_Click();
    void FilterNeedCmd_Click();
    void FilterSQLCmd_Click(int index);
    void SwitchFilterBankCmd_Click();
    // The UTC range and contest filters of the advanced filter window.
    void AdvancedFilterDateCmd_Click(bool layeredFilter = false);
    void AdvancedFilterContestCmd_Click();
    // The SQL filter index (code 12 + index when its text uses the filter
    // box, else 0), the filter box's expression (code 28) and an expression
    // (no bracket; true when accepted).
    void FilterSQL(int index, bool layeredFilter = false);
    void FilterSQLCmdHandler(int index, bool layeredFilter = false);
    void FilterPanelSQL(bool layeredFilter = false);
    void FilterPanelSQL_Shortcut();
    bool FilterSQLExpression(const QString& expression, bool layeredFilter = false);
    void FilterBand(bool layeredFilter = false);
    void FilterMode(bool layeredFilter = false);
    void FilterBandCmd_Click(bool layeredFilter = false);
    void FilterModeCmd_Click(bool layeredFilter = false);
    // The invalid-subdivision filter (code 9) and the submission
    // preparation's code 7.
    void FilterInvalid();
    void FilterSubmissionPrep();
    // The Call and DXCC buttons: the callsign in the filter box (else the
    // current QSO's) or its entity; a DXCC prefix with Ctrl or a "-".
    void FilterCallCmd_Click();
    void FilterCall();
    void FilterDXCCCmd_Click();
    void FilterDXCC();
    // The last filter code is not 0.
    bool LogFiltered() const { return GetLastFilter() != 0; }
    // The Shift of the last press on a button (1 Shift, 2 Ctrl, 4 Alt), and
    // the mouse button of the last press on "X".
    void SetFilterDateShift(int shift) { FilterDateShift = static_cast<qint16>(shift); }
    int GetFilterClearButton() const { return FilterClearButton; }

    // ---- The filter text box's keys.
    void FilterField_KeyDown(int& keyCode, int shift);
    void FilterField_KeyPress(int& keyAscii);
    void FilterField_KeyUp(int keyCode, int shift);
    // Selects the box's whole text (later focusings select it too), or none.
    void SelectFilterTextboxContents();
    void DeSelectFilterTextboxContents();
    void SelectFilterTextboxAndContents();
    bool GetFilterTextboxContentsSelected() const { return FilterTextboxContentsSelected; }
    // Focuses the filter text box, its whole text selected when the last
    // filter used it (nothing while the main window is hidden).
    void SelectFilterTextbox();
    Timer SaveLogOrderTimer{0, false};
    Timer SaveLogColWidthTimer{0, false};

    // ---- The column sort and the sort buttons: Call (sort by callsign),
    // UTC (chronological, in the order ChronSort gives) and User (the
    // selected advanced sort). At most one is selected; none while a column
    // sort is in force. The frame reads "Sort", or "Sort: " + the sorted
    // column's heading (+ " desc").
    Frame SortFrame{LogQSOsPage, QStringLiteral("Sort")};
    platform::forms::OptionButton SortCallButton{SortFrame.widget(), QStringLiteral("Call")};
    platform::forms::OptionButton SortUTCButton{SortFrame.widget(), QStringLiteral("UTC")};
    platform::forms::OptionButton SortAdvancedButton{SortFrame.widget(), QStringLiteral("User")};
    // The sort buttons: sort by callsign (kind 0), QSO start (kind 1) or the
    // selected advanced sort (kind 2), reset the column sort, save the kind.
    void SortCallButton_Click();
    void SortUTCButton_Click();
    // Tells the log's display whether it is sorted by time (the "UTC"
    // button chosen), after each change of the sort buttons.
    void NoteSortByTime();
    void SortAdvancedButton_Click();
    // A double click on a heading (column >= 0) sorts by that column,
    // ascending and descending in turn; on a row (-1) it shows the previous
    // QSOs of the row's callsign, or with Ctrl the QSOs of its entity.
    void LogGrid_DblClick(int headingColumn);
    // The QSOs of the DXCC prefix in the filter box (upper-cased, a leading
    // "~" dropped); an empty box shows all QSOs.
    void FilterDXCCEntity();
    // Runs the filter a row double-click asked for, once the row is current.
    void PostDoubleClickTimer_Timer();
    // Applies the column sort through SortDisplay: the column's field
    // ("val(Band)" for the band), " DESC" when descending; the frame's
    // caption names it. Nothing while there is no column sort.
    void CustomSort(bool noFocus = false);
    int GetCustomSortField() const { return Sort.field(); }
    // Every column ascending on its next heading double-click; no column sort.
    void ResetColumnSort() { Sort.reset(); }
    // True when the column sort is ascending (false, reported, without one).
    bool GetCustomSortAscending() const { return Sort.ascending(); }
    // The filter a row double-click runs: 0 none, 1 entity, 2 previous QSOs.
    qint16 GetPostDoubleClickSearch() const { return PostDoubleClickSearch; }
    // The grid column the column sort uses (-1 none).
    void SetCustomSortField(int column) { Sort.setField(column); }
    // The start values of the filters' and layout's state.
    void ResetLogPageFilterState();
    // The code of the Log Page Display's last filter (0 none, 9 invalid
    // subdivisions, ...).
    // The display's last-filter code, which the log session keeps.
    void SetLastFilter(int code);
    int GetLastFilter() const;

    // ---- The previous QSOs with a callsign, as the new-QSO initialisation
    // shows them, and the switch of the grid's row-change handling around it.
    // While set, the log grid's row and column change handling does nothing.
    void IgnoreRowColChange(bool ignore) { RowColChangeIgnored = ignore; }
    bool GetIgnoreRowColChange() const { return RowColChangeIgnored; }
    // Set by the new-QSO initialisation around its previous QSOs: the QSO
    // being entered is the current QSO, shown with its earlier QSOs and left
    // unstored. Any other lookup shows exactly the QSOs with the callsign.
    void KeepEnteredQSOShown(bool keep) { EnteredQSOKept = keep; }
    bool EnteredQSOKeptShown() const { return EnteredQSOKept; }
    // With the filter box holding a callsign: the previous QSOs with that
    // callsign are harvested (CorvelModule::FilterPrevQSOs), the caption
    // refreshed, the filter box focused for focus mode 3 on the Log QSOs tab
    // and its text selected, and the log actions enabled. With an empty
    // filter box nothing is harvested. Failures are reported with the state.
    void ShowPrevQSOs(const QString& callsign, bool remoteRequest, qint16 focusMode, bool ignoreContestMode);
    // Unless a command is in progress: inside the command bracket, the base
    // callsign goes into the filter box and the previous QSOs with it are
    // shown (ShowPrevQSOs with focus mode 0).
    void DoShowPrevQSOs(const QString& callsign);

private:
    // Hands the log report's requests to this display while it exists, and
    // shows the report frame the long reports tell of
    // (reports/ReportProgressNotices.h) while it is the link installed.
    class ReportLink final : public LogReportLink {
    public:
        explicit ReportLink(LogPageDisplay& display);
        ~ReportLink() override;
        ReportLink(const ReportLink&) = delete;
        ReportLink& operator=(const ReportLink&) = delete;
        std::vector<Column> ShownColumns() override;

    private:
        static void SetLogReportProgress(int permille);
        static void ShowReportProgress(const QString& caption, const QString& toolTip);
        static void HideReportProgress();
        LogPageDisplay& display_;
        std::vector<QMetaObject::Connection> notices_;
    };
    ReportLink ReportLink_{*this};

    // The navigation commands' common steps and their move.
    enum class LogMove { First, Previous, Next, Last };
    void NavigateLog(LogMove move, const Common::ProcedureScope& procedure, const QString& savingText);
    // Message 0: the split bookkeeping after a mouse-up; false when the
    // split sizes do not allow it (a sum of 0).
    bool AdjustSplitsAfterMouseUp();
    void UpdatePopupMenuForCurrentQSO();
    // After a right button's release: the row under the press becomes the
    // current QSO and the menu opens; nothing over the heading or below the
    // last row.
    void OpenPopupMenuAtPressedRow();
    void OpenQSOFile(int item, const QString& trace);

    QString RepositionCallsign;
    int RepositionAbsolute = 0;
    int LastRepositionAbsolute = -1;
    bool FocusAfterRowChangeLookup = true;
    bool DoubleClickRepositionPending = false;
    bool SuppressRowChangeLookup = false;
    bool RowChangeLookupDone = false;

    LogGridRules::SplitSizes LogGridSplits;
    qint16 LogGridActiveSplit = 0;
    double LogGridMouseUpX = 0;
    double LogGridMouseDownY = 0;
    qint16 LogGridShift = 0;
    QString ClickCallsign;
    int ClickAbsolute = -1;
    QString DoubleClickCall;
    int DoubleClickAbsolute = -1;
    qint16 PostDoubleClickSearch = 0;
    void SortButtonClicked(platform::forms::OptionButton& button, qint16 kind, const Common::ProcedureScope& procedure);
    bool LogGridRightClick = false;
    int ResizedLogGridColumn = -1;
    bool ValidatingAfterGridClick = false;

    int RowColFocus = 1;
    int DeclinedRowColFocus = 0;
    int PreviousAbsolutePosition = -1;
    bool RowChangeLookupAllowed = true;
    // The column sort's state.
    LogGridRules::ColumnSort Sort;
    bool RowColChangeIgnored = false;
    bool EnteredQSOKept = false;
    bool FilterTextboxContentsSelected = false;
    qint16 FilterDXCCShift = 0;
    qint16 FilterNeedShift = 0;
    qint16 FilterDateShift = 0;
    qint16 FilterSinceShift = 0;
    qint16 FilterSelectShift = 0;
    qint16 FilterLotWShift = 0;
    qint16 FilterSQLShift = 0;
    qint16 FilterClearShift = 0;
    qint16 FilterClearButton = 0;
    // Whether a filter command may start: no other command runs and the
    // current QSO's items are valid.
    bool FilterCommandAllowed();
    // The end of a command that took the lock without the hourglass.
    void EndFilterCommand();
    // Runs body, when a filter command may start, under the command lock and
    // the hourglass; an error gives both back and is reported under the
    // procedure's name.
    void RunFilterCommand(const Common::ProcedureScope& procedure, const std::function<void()>& body);
    // The steps after a filter: B (the row-change lookup when none ran),
    // C (caption), D (focus on the Log QSOs tab), E (select the box's text
    // or empty it), F (log actions).
    void AfterFilter(bool lookup, bool selectText, bool focus = true, bool validateAgain = false);
    // A bare clear: code 0 and the whole log.
    void BareClear();
    void FilterSQLBracketed(int index, bool layeredFilter);
    void FilterDateRangeBracketed(bool layeredFilter);
};

// The main window's Log Page Display.
LogPageDisplay& logPageDisplay();
