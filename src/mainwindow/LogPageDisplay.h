#pragma once

#include "logdb/Items.h"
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

#include <QString>

class QWidget;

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
    // window's construction).
    void build();

    QWidget* const LogQSOsPage;

    // ---- The data control and the navigation.
    // The current QSO is the current row of this data control's recordset.
    platform::forms::DataControl LogPosition;
    // One-shot deferred row-change work, 250 ms after the current row changed.
    Timer RowChangeLookupTimer{250, false};
    // The log grid's pop-up menu.
    Menu popLog{QStringLiteral("Log")};
    Menu popQSY{popLog, QStringLiteral("QSY")};
    Menu popSpot{popLog, QStringLiteral("Spot")};
    Menu popSpotNotes{popLog, QStringLiteral("Spot with Notes")};
    Menu popCallsignProgress{popLog, QStringLiteral("Display Progress")};
    Menu popAddToQueue{popLog, QStringLiteral("Add to QSL Queue")};
    Menu popeQSLUpload{popLog, QStringLiteral("Upload to eQSL")};
    Menu popLotWUpload{popLog, QStringLiteral("Upload to LoTW")};
    Menu popClubLogUpload{popLog, QStringLiteral("Upload to Club Log")};
    Menu popQRZUpload{popLog, QStringLiteral("Upload to QRZ")};
    CommandButton PlotLogCmd{LogQSOsPage, QStringLiteral("Plot")};
    // Report: a text report of the Log Page Display in the Reports folder;
    // the key state of its last mouse-down (1 Shift, 2 Ctrl, 4 Alt).
    CommandButton ReportLogCmd{LogQSOsPage, QStringLiteral("Report")};
    void ReportLogCmd_MouseDown(int button, int shift, double x, double y);
    void ReportLogCmd_Click();
    qint16 ReportLogShift = 0;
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
    int GetLogGridSplitSize(int split) const { return split == 0 || split == 1 ? LogGridSplitSize[split] : 0; }
    bool GetValidatingAfterGridClick() const { return ValidatingAfterGridClick; }
    bool GetLogGridRightClick() const { return LogGridRightClick; }
    int GetResizedLogGridColumn() const { return ResizedLogGridColumn; }
    // Per-row styling of the log grid from the configuration.
    void UpdateFetchRowStyleEnable();
    void SetRowColFocus(int mode);
    int GetRowColFocus() const { return RowColFocus; }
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
    // Focuses the filter text box, its whole text selected.
    void SelectFilterTextbox();
    Timer SaveLogOrderTimer{0, false};
    Timer SaveLogColWidthTimer{0, false};

    // The sort buttons: Call (sort by callsign), UTC (chronological, in the
    // order ChronSort gives) and User (the selected advanced sort). At most
    // one is selected; none while a column sort is in force.
    Frame SortFrame{LogQSOsPage, QStringLiteral("Sort")};
    platform::forms::OptionButton SortCallButton{SortFrame.widget(), QStringLiteral("Call")};
    platform::forms::OptionButton SortUTCButton{SortFrame.widget(), QStringLiteral("UTC")};
    platform::forms::OptionButton SortAdvancedButton{SortFrame.widget(), QStringLiteral("User")};

    // The custom sort by one item, with a direction per item (1 ascending).
    void SetCustomSortDirection(int item, int direction);
    int GetCustomSortDirection(int item) const;
    void SetCustomSortField(int item);
    int GetCustomSortField() const { return CustomSortField; }
    // The column sort's item sorts ascending (its direction is not -1).
    bool GetCustomSortAscending() const;
    // Re-applies the column sort: the display sorted by its item ("val(Band)"
    // for the band), in its direction; nothing without a column sort.
    void CustomSort(bool noFocus);
    // The start values of the filters' and layout's state.
    void ResetLogPageFilterState();
    // The code of the Log Page Display's last filter (0 none, 9 invalid
    // subdivisions, ...).
    void SetLastFilter(int code) { LastFilterCode = code; }
    int GetLastFilter() const { return LastFilterCode; }

    // ---- The previous QSOs with a callsign, as the new-QSO initialisation
    // shows them, and the switch of the grid's row-change handling around it.
    // While set, the log grid's row and column change handling does nothing.
    void IgnoreRowColChange(bool ignore) { RowColChangeIgnored = ignore; }
    bool GetIgnoreRowColChange() const { return RowColChangeIgnored; }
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
    // Hands the log report's requests to this display while it exists.
    class ReportLink final : public LogReportLink {
    public:
        explicit ReportLink(LogPageDisplay& display);
        ~ReportLink() override;
        ReportLink(const ReportLink&) = delete;
        ReportLink& operator=(const ReportLink&) = delete;
        std::vector<Column> ShownColumns() override;
        void ShowLogReportProgress(int qsoCount) override;
        void SetLogReportProgress(int permille) override;
        void HideLogReportProgress() override;

    private:
        LogPageDisplay& display_;
    };
    ReportLink ReportLink_{*this};

    // The navigation commands' common steps and their move.
    enum class LogMove { First, Previous, Next, Last };
    void NavigateLog(LogMove move, const QString& trace, const QString& savingText);
    // Message 0: the split bookkeeping after a mouse-up; false when the
    // split sizes do not allow it (a sum of 0).
    bool AdjustSplitsAfterMouseUp();
    void UpdatePopupMenuForCurrentQSO();
    void SaveSplitSizes(const QString& trace);

    QString RepositionCallsign;
    int RepositionAbsolute = 0;
    int LastRepositionAbsolute = -1;
    bool FocusAfterRowChangeLookup = true;
    bool DoubleClickRepositionPending = false;

    int LogGridSplitSize[2] = {0, 0};
    int LastLogGridSplitSize[2] = {-1, -1};
    int PriorLogGridSplitSize[2] = {-1, -1};
    qint16 LogGridActiveSplit = 0;
    double LogGridMouseUpX = 0;
    bool LogGridRightClick = false;
    int ResizedLogGridColumn = -1;
    bool ValidatingAfterGridClick = false;

    int RowColFocus = 1;
    int PreviousAbsolutePosition = -1;
    bool RowChangeLookupAllowed = true;
    int CustomSortDirection[Item::Count] = {};
    int CustomSortField = -1;
    int LastFilterCode = 0;
    bool RowColChangeIgnored = false;
};

// The main window's Log Page Display.
LogPageDisplay& logPageDisplay();
