// The Log Page Display: its construction, the filter frame's clear, the
// custom sort and the start values of its state.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOCommands.h"
#include "qsl/queue/QSLQueueFill.h"
#include "reports/ScriptCommands.h"

#include <algorithm>
#include <cmath>

// Lays out the log page's controls, ties their events to this class's handlers and keeps small
// state those handlers share. build runs once; from then on a grid, menu or button event goes
// through a lambda into the matching handler. A click brings no Shift with it, so the presses
// leave theirs in fields for the click that follows. The two reset methods put the focus,
// reposition and sort state back to its start.
LogPageDisplay::LogPageDisplay(QWidget* logQSOsPage) : LogQSOsPage(logQSOsPage) {}

// Either page may be null. The buttons meant for it are then created on LogQSOsPage and hidden, so
// both indexes of AdvancedFilterCmd and ResetSelectionCmd exist in every case.
void LogPageDisplay::build(QWidget* importPage, QWidget* checkProgressPage) {
    PlotLogCmd.move(120, 120, 900, 375);
    BuildPlotLogCmd();
    BuildCallsignPopups();
    ReportLogCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        ReportLogCmd_MouseDown(button, shift, x, y);
    };
    ReportLogCmd.onClick = [this] { ReportLogCmd_Click(); };
    // Ctrl+Alt-click, also from the button's menu.
    ReportLogCmd.setShiftMenu({{QStringLiteral("Contest analysis (Ctrl+Alt)"), kContestAnalysisShift}});
    AdvancedFilterCmd.add(0, LogQSOsPage, QStringLiteral("Adv"));
    // Index 1 stands on the Check Progress tab, in the row of its statistics.
    AdvancedFilterCmd.add(1, checkProgressPage ? checkProgressPage : LogQSOsPage, QStringLiteral("Adv"))
        .move(9360, 6720, 1200, 288);
    AdvancedFilterCmd[1].setVisible(checkProgressPage != nullptr);
    AdvancedFilterCmd[1].setToolTipText(QStringLiteral("click to display the Advanced Log Sorts, Filters, & Modifiers window"));
    AdvancedFilterCmd.bind(&CommandButton::onClick, [this](int index) { AdvancedFilterCmd_Click(index); });
    AbsoluteNumberLabel.move(1200, 180, 900, 255);
    LogGrid.move(120, 600, 11400, 3600);
    LogGrid.setDataSource(LogPosition);
    // Every move of the current row, after what the item panels do on it.
    auto panelsReposition = LogPosition.onReposition;
    // The handler found here is copied before it is replaced and runs first, so
    // LogPosition_Reposition meets panels that have already dealt with the new row. A second call
    // of build would capture this lambda in turn and run LogPosition_Reposition twice for one
    // move.
    LogPosition.onReposition = [this, panelsReposition] {
        if (panelsReposition)
            panelsReposition();
        LogPosition_Reposition();
    };
    // The grid asks with row before column, while the handler takes column before row and hands
    // the text back through its last argument. An untouched tip returns as an empty string.
    LogGrid.onFetchCellTips = [this](int row, int column) {
        QString tip;
        LogGrid_FetchCellTips(0, column, row, tip);
        return tip;
    };
    LogGrid.onFetchRowStyle = [this](int row, long& fore, long& back) { LogGrid_FetchRowStyle(0, row, fore, back); };
    LogGrid.onFormatText = [this](int row, int column, QString& text) { LogGrid_FormatText(column, text, row); };
    popSelect.onClick = [this] { popSelect_Click(); };
    // Index 0 stands on the Import QSOs tab, in the row of Start, in the
    // place of the import's progress line; index 1 on the Check Progress
    // tab; each is hidden without its page.
    ResetSelectionCmd.add(0, importPage ? importPage : LogQSOsPage, QStringLiteral("Clear Select"))
        .move(3720, 10560, 1200, 288);
    ResetSelectionCmd.add(1, checkProgressPage ? checkProgressPage : LogQSOsPage, QStringLiteral("Clear Select"))
        .move(1440, 7140, 1200, 288);
    ResetSelectionCmd[0].setVisible(importPage != nullptr);
    ResetSelectionCmd[1].setVisible(checkProgressPage != nullptr);
    ResetSelectionCmd.bind(&CommandButton::onClick, [this](int index) { ResetSelectionCmd_Click(index); });
    popQSY.onClick = [this] { popQSY_Click(); };
    popSpot.onClick = [this] { popSpot_Click(); };
    popSpotNotes.onClick = [this] { popSpotNotes_Click(); };
    popAddToQueue.onClick = [this] { popAddToQueue_Click(); };
    popPrintQSLCard.onClick = [this] { popPrintQSLCard_Click(); };
    popLotWUpload.onClick = [this] { popLotWUpload_Click(); };
    popeQSLUpload.onClick = [this] { popeQSLUpload_Click(); };
    popPrintMedia.onClick = [this] { PopPrintMedia_Click(); };
    popPrintSelfAddressedMedia.onClick = [this] { PopPrintSelfAddressedMedia_click(); };
    popQSLClipboard.onClick = [this] { popQSLClipboard_Click(); };
    popSWLAddToQueue.onClick = [this] { popSWLAddToQueue_Click(); };
    popDisplayFile.onClick = [this] { popDisplayFile_Click(); };
    popPlayAudio.onClick = [this] { popPlayAudio_Click(); };
    popDisplayeQSL.onClick = [this] { popDisplayeQSL_Click(); };
    popClipboard.onClick = [this] { popClipboard_Click(); };
    popLoWUpdate.onClick = [this] { popLoWUpdate_Click(); };
    popClubLogUpload.onClick = [this] { popClubLogUpload_Click(); };
    popClubLogDelete.onClick = [this] { popClubLogDelete_Click(); };
    popQRZUpload.onClick = [this] { popQRZUpload_Click(); };
    popQRZDelete.onClick = [this] { popQRZDelete_Click(); };
    for (Menu* item : {&popQSY, &popSpot, &popSpotNotes})
        item->setEnabled(false);
    // Rows and headings share one handler: -1 stands for a double click on the rows, a column
    // index for one on a heading.
    LogGrid.onDblClick = [this] { LogGrid_DblClick(-1); };
    LogGrid.onHeadDblClick = [this](int column) { LogGrid_DblClick(column); };
    SortCallButton.onClick = [this] { SortCallButton_Click(); };
    SortUTCButton.onClick = [this] { SortUTCButton_Click(); };
    SortAdvancedButton.onClick = [this] { SortAdvancedButton_Click(); };
    RowChangeLookupTimer.onTimer = [this] { RowChangeLookupTimer_Timer(); };
    LogGrid.onBeforeRowColChange = [this](bool& cancel) { LogGrid_BeforeRowColChange(cancel); };
    LogGrid.onSplitChange = [this] { LogGrid_SplitChange(); };
    LogGrid.onColMove = [this](int column, int to) { LogGrid_ColMove(column, to); };
    LogGrid.onColResize = [this](int column) { LogGrid_ColResize(column); };
    LogGrid.onRowResize = [this] { LogGrid_RowResize(); };
    LogGrid.onScroll = [this] { LogGrid_Scroll(); };
    LogGrid.onKeyPress = [this](int& keyAscii) { LogGrid_KeyPress(keyAscii); };
    LogGrid.onMouseDown = [this](int button, int shift, double x, double y) { LogGrid_MouseDown(button, shift, x, y); };
    LogGrid.onMouseUp = [this](int button, int shift, double x, double y) { LogGrid_MouseUp(button, shift, x, y); };
    LogGrid.onClick = [this] { LogGrid_Click(); };
    LogGrid.onPostEvent = [this](int message) { LogGrid_PostEvent(message); };
    FilterFrame.move(2400, 60, 6000, 660);
    FilterField.move(120, 240, 1440, 315);
    FilterClearCmd.move(1590, 240, 300, 315);
    {
        // At their design places, each as wide as its caption needs.
        CommandButton* standard[] = {&FilterCallCmd, &FilterDXCCCmd,  &FilterNeedCmd,  &FilterDateCmd,
                                     &FilterSinceCmd, &FilterSelectCmd, &FilterLotWCmd, &FilterBrokenCmd};
        double left = kFilterButtonLeft;
        for (int k = 0; k < 8; ++k) {
            // The caption width is rounded up to a multiple of 15 and held at 540 or more. A width
            // of 700 gives 700 / 15 = 46.7, rounded up to 47, so 705; one of 400 gives 405 and
            // ends at 540.
            const double width = std::max(540.0, std::ceil(standard[k]->captionWidth() / 15) * 15);
            standard[k]->move(left, 240, width, 315);
            // The gap stays kFilterButtonStep - 540 whatever the width, so buttons of the minimum
            // width stand exactly kFilterButtonStep apart.
            left += width + kFilterButtonStep - 540;
        }
    }
    // Sixteen buttons share four places, since the place comes from i % 4: buttons 0, 4, 8 and 12
    // stand at 1920, and 3, 7, 11 and 15 at 4800. They overlap, so one group of four can be seen
    // at a time.
    for (int i = 0; i < 16; ++i)
        FilterSQLCmd.add(i, FilterFrame.widget(), QString()).move(1920 + (i % 4) * 960, 240, 855, 315);
    SwitchFilterBankCmd.move(6840, 240, 288, 315);
    ScriptCmd.add(0, FilterFrame.widget(), QStringLiteral("Scripts")).move(6000, 240, 720, 315);
    ScriptCmd[0].setToolTipText(QStringLiteral(
        "select a file containing Filter, Modify, and/or Report directives, and execute those directives"));
    // Comes after the standard and SQL buttons are set up, because the start bank is chosen among
    // them.
    ShowFilterBank(0, false);
    FilterCallCmd.onClick = [this] { FilterCallCmd_Click(); };
    FilterDXCCCmd.onClick = [this] { FilterDXCCCmd_Click(); };
    FilterNeedCmd.onClick = [this] { FilterNeedCmd_Click(); };
    FilterDateCmd.onClick = [this] { FilterDateCmd_Click(); };
    FilterSinceCmd.onClick = [this] { FilterSinceCmd_Click(); };
    FilterSelectCmd.onClick = [this] { FilterSelectCmd_Click(); };
    FilterLotWCmd.onClick = [this] { FilterLotWCmd_Click(); };
    FilterBrokenCmd.onClick = [this] { FilterBrokenCmd_Click(); };
    FilterClearCmd.onClick = [this] { FilterClearCmd_Click(); };
    SwitchFilterBankCmd.onClick = [this] { SwitchFilterBankCmd_Click(); };
    FilterSQLCmd.bind(&CommandButton::onClick, [this](int index) { FilterSQLCmd_Click(index); });
    ScriptCmd.bind(&CommandButton::onClick, [](int index) { ScriptCommands::ScriptCmd_Click(index); });
    // The presses record their Shift for the clicks; a right press on "X"
    // clicks it (a right click raises no click).
    auto record = [](qint16& field) {
        // The inner lambda holds a reference to the member passed in, not a copy, so a press
        // writes straight into the display. The fields must therefore live as long as the buttons.
        return [&field](int, int shift, double, double) { field = static_cast<qint16>(shift); };
    };
    FilterDXCCCmd.onMouseDown = record(FilterDXCCShift);
    FilterNeedCmd.onMouseDown = record(FilterNeedShift);
    FilterDateCmd.onMouseDown = record(FilterDateShift);
    FilterSinceCmd.onMouseDown = record(FilterSinceShift);
    FilterSelectCmd.onMouseDown = record(FilterSelectShift);
    FilterLotWCmd.onMouseDown = record(FilterLotWShift);
    // The sixteen SQL buttons write to one field, which holds the Shift of the latest press among
    // them.
    for (int i = 0; i < 16; ++i)
        FilterSQLCmd[i].onMouseDown = record(FilterSQLShift);
    // Both fields are set before the handler is called, so a right press finds its own Shift and
    // button there. A left press stops after recording, and its click arrives through onClick.
    FilterClearCmd.onMouseDown = [this](int button, int shift, double, double) {
        FilterClearShift = static_cast<qint16>(shift);
        FilterClearButton = static_cast<qint16>(button);
        if (button == 2)
            FilterClearCmd_Click();
    };
    FilterField.onKeyDown = [this](int& keyCode, int shift) { FilterField_KeyDown(keyCode, shift); };
    // The code goes by reference, which lets FilterField_KeyPress set it to 0 for a key it has
    // used up. FilterField_KeyUp takes a copy instead.
    FilterField.onKeyPress = [this](int& keyAscii) { FilterField_KeyPress(keyAscii); };
    FilterField.onKeyUp = [this](int& keyCode, int shift) { FilterField_KeyUp(keyCode, shift); };
    SortFrame.move(120, 60, 2235, 612);
    SortCallButton.move(60, 270, 700, 255);
    SortUTCButton.move(780, 270, 700, 255);
    SortAdvancedButton.move(1500, 270, 700, 255);
}

// Row styling is on while duplicates are highlighted or the LoTW and eQSL
// status is shown.
void LogPageDisplay::UpdateFetchRowStyleEnable() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        logDisplayNotices().updateLogGridRowStyle();
    });
}

void LogPageDisplay::SetRowColFocus(int mode) { RowColFocus = mode; }

// Suspends and restores the focus mode. With mode 1, declining saves 1 and sets 0, and the release
// brings 1 back. Declines do not nest: a second one in a row saves the 0 in place of the earlier
// mode.
void LogPageDisplay::DeclineRowColFocus(bool declined) {
    if (declined) {
        DeclinedRowColFocus = RowColFocus;
        SetRowColFocus(0);
    } else if (RowColFocus == 0) {
        // A mode set while declined is no longer 0 and wins over the saved one.
        SetRowColFocus(DeclinedRowColFocus);
    }
}

// Plain assignments to fields: no control or timer is touched, so a running RowChangeLookupTimer
// keeps running.
void LogPageDisplay::ResetLogPageDisplayState() {
    SetRowColFocus(1);
    DeclinedRowColFocus = 0;
    PreviousAbsolutePosition = -1;
    RowChangeLookupAllowed = true;
    RepositionCallsign.clear();
    RepositionAbsolute = 0;
    // Differs from the 0 in RepositionAbsolute, so the two do not compare as equal after a reset.
    LastRepositionAbsolute = -1;
    FocusAfterRowChangeLookup = true;
    DoubleClickRepositionPending = false;
    SuppressRowChangeLookup = false;
    RowChangeLookupDone = false;
}

void LogPageDisplay::ResetLogPageFilterState() { ResetColumnSort(); }

