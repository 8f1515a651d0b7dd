#pragma once

#include "logdb/Items.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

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
    CommandButton PlotLogCmd{LogQSOsPage, QStringLiteral("Plot")};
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

    // The custom sort by one item, with a direction per item (1 ascending).
    void SetCustomSortDirection(int item, int direction);
    int GetCustomSortDirection(int item) const;
    void SetCustomSortField(int item);
    int GetCustomSortField() const { return CustomSortField; }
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
