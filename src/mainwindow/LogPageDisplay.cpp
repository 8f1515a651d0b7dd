// The Log Page Display: its construction, the filter frame's clear, the
// custom sort and the start values of its state.
#include "mainwindow/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOCommands.h"

// Each column starts at 1, the same value ResetLogPageFilterState restores.
LogPageDisplay::LogPageDisplay(QWidget* logQSOsPage) : LogQSOsPage(logQSOsPage) {
    for (qint16& descending : ColumnSortDescending)
        descending = 1;
}

// Places the page's controls and connects their events to the methods of this class. The handlers
// capture this, so the display must outlive any event its controls can still raise.
void LogPageDisplay::build() {
    PlotLogCmd.move(120, 120, 900, 375);
    ReportLogCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        ReportLogCmd_MouseDown(button, shift, x, y);
    };
    ReportLogCmd.onClick = [this] { ReportLogCmd_Click(); };
    AdvancedFilterCmd.add(0, LogQSOsPage, QStringLiteral("Adv"));
    AdvancedFilterCmd.bind(&CommandButton::onClick, [this](int index) { AdvancedFilterCmd_Click(index); });
    AbsoluteNumberLabel.move(1200, 180, 900, 255);
    LogGrid.move(120, 600, 11400, 3600);
    LogGrid.setDataSource(LogPosition);
    // Every move of the current row, after what the item panels do on it.
    auto panelsReposition = LogPosition.onReposition;
    // The earlier handler is captured by value because this assignment replaces it; calling
    // LogPosition.onReposition from inside would call this lambda again. A handler assigned
    // directly after this point would displace both steps, and a second run of build would add
    // LogPosition_Reposition to the chain once more.
    LogPosition.onReposition = [this, panelsReposition] {
        if (panelsReposition)
            panelsReposition();
        LogPosition_Reposition();
    };
    // The grid passes row before column, while LogGrid_FetchCellTips takes column before row, so
    // the two are swapped here. The tip is filled by reference and stays empty if the method
    // leaves it alone.
    LogGrid.onFetchCellTips = [this](int row, int column) {
        QString tip;
        LogGrid_FetchCellTips(0, column, row, tip);
        return tip;
    };
    LogGrid.onFetchRowStyle = [this](int row, long& fore, long& back) { LogGrid_FetchRowStyle(0, row, fore, back); };
    // Arguments are reordered here as well: LogGrid_FormatText takes the column, the text to
    // change in place, then the row.
    LogGrid.onFormatText = [this](int row, int column, QString& text) { LogGrid_FormatText(column, text, row); };
    popSelect.onClick = [this] { popSelect_Click(); };
    ResetSelectionCmd.add(0, LogQSOsPage, QStringLiteral("Clear Select")).move(10920, 120, 1080, 315);
    // Index 1 sits in the filter frame and index 0 on the page; both reach
    // ResetSelectionCmd_Click, which is told the index.
    ResetSelectionCmd.add(1, FilterFrame.widget(), QStringLiteral("Clear Select")).move(4800, 240, 1080, 315);
    ResetSelectionCmd.bind(&CommandButton::onClick, [this](int index) { ResetSelectionCmd_Click(index); });
    popQSY.onClick = [this] { popQSY_Click(); };
    popDisplayFile.onClick = [this] { popDisplayFile_Click(); };
    popPlayAudio.onClick = [this] { popPlayAudio_Click(); };
    popClipboard.onClick = [this] { popClipboard_Click(); };
    // These three menu items start disabled and need enabling before they can be chosen.
    for (Menu* item : {&popQSY, &popSpot, &popSpotNotes})
        item->setEnabled(false);
    // Cells and headings share one method: -1 means a double click in the cells, while a heading
    // passes its own column.
    LogGrid.onDblClick = [this] { LogGrid_DblClick(-1); };
    LogGrid.onHeadDblClick = [this](int column) { LogGrid_DblClick(column); };
    SortFrame.move(8520, 60, 2400, 660);
    SortCallButton.move(120, 240, 700, 255);
    SortUTCButton.move(840, 240, 700, 255);
    SortAdvancedButton.move(1560, 240, 700, 255);
    SortCallButton.onClick = [this] { SortCallButton_Click(); };
    SortUTCButton.onClick = [this] { SortUTCButton_Click(); };
    SortAdvancedButton.onClick = [this] { SortAdvancedButton_Click(); };
    RowChangeLookupTimer.onTimer = [this] { RowChangeLookupTimer_Timer(); };
    // The method gets the grid's own cancel variable by reference, so what it sets there reaches
    // the grid.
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
    FilterSinceCmd.move(120, 240, 900, 315);
    FilterField.move(1140, 240, 2400, 315);
}

// With an invalid current QSO the filter stays as it is, because clearing it may reopen the
// recordset.
void LogPageDisplay::FilterClearCmd_Click() {
    try {
        if (!qsoCommands().ValidFields(false))
            return;
        FilterClear(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FilterClearCmd_Click"));
    }
}

// Drops the filter and reopens the log recordset only when a filter is set, sparing a needless
// reopening. The frame caption, the filtered flag and the window caption are reset either way, so
// the display is consistent even if no filter was active.
void LogPageDisplay::FilterClear(bool suppressEnableQSLMode) {
    Q_UNUSED(suppressEnableQSLMode);
    try {
        if (CorvelModule::LogOpen() && !CorvelModule::LogRecordset().filter().isEmpty()) {
            CorvelModule::LogRecordset().setFilter(QString());
            // The filter is emptied before this so that the reopened recordset is built without
            // it. If reopening throws, the caption and filtered flag below keep their previous
            // values.
            CorvelModule::ReOpenLogRecordset();
        }
        FilterFrame.setCaption(QStringLiteral("Filter: None "));
        CorvelModule::SetLogFiltered(false);
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FilterClear"));
    }
}

// Row styling is on while duplicates are highlighted or the LoTW and eQSL
// status is shown.
void LogPageDisplay::UpdateFetchRowStyleEnable() {
    try {
        ::Link<LogDisplayLink>::current().UpdateFetchRowStyleEnable();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable"));
    }
}

void LogPageDisplay::SetRowColFocus(int mode) { RowColFocus = mode; }

// Returns row tracking and lookup state to their start values; the sort state has its own reset,
// ResetLogPageFilterState.
void LogPageDisplay::ResetLogPageDisplayState() {
    SetRowColFocus(1);
    // -1 matches no real row position, so the first row compared with it counts as a change.
    PreviousAbsolutePosition = -1;
    RowChangeLookupAllowed = true;
    RepositionCallsign.clear();
    RepositionAbsolute = 0;
    LastRepositionAbsolute = -1;
    FocusAfterRowChangeLookup = true;
    DoubleClickRepositionPending = false;
    SuppressRowChangeLookup = false;
    // While this is false, FilterDXCCEntity may still run its own lookup after filtering.
    RowChangeLookupDone = false;
}

// An item outside 0 to Item::Count - 1 is ignored, which keeps the write inside the array.
void LogPageDisplay::SetCustomSortDirection(int item, int direction) {
    if (item >= 0 && item < Item::Count)
        CustomSortDirection[item] = direction;
}

// Gives 0 for an item out of range, the same value a reset item has, so callers cannot tell the
// two apart.
int LogPageDisplay::GetCustomSortDirection(int item) const {
    return item >= 0 && item < Item::Count ? CustomSortDirection[item] : 0;
}

// Stored without a range check, so -1, the reset value for no sort item, can be passed too.
void LogPageDisplay::SetCustomSortField(int item) { CustomSortField = item; }

// Focuses the filter box and selects its whole text, so that the next typing replaces it;
// FilterDXCCEntity ends with this after applying a prefix.
void LogPageDisplay::SelectFilterTextbox() {
    try {
        FilterField.setFocus();
        FilterField.setSelStart(0);
        FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SelectFilterTextbox"));
    }
}

// Clears the custom sort and sets the columns back to 1. The recordset's filter and the frame
// caption are left to FilterClear.
void LogPageDisplay::ResetLogPageFilterState() {
    for (int& direction : CustomSortDirection)
        direction = 0;
    CustomSortField = -1;
    for (qint16& descending : ColumnSortDescending)
        descending = 1;
}

// Valid columns run from 0 to Item::Count - 1; for Item::Count itself or -1 the result is 0, which
// differs from the start value 1.
qint16 LogPageDisplay::GetColumnSortDescending(int column) const {
    return column >= 0 && column < Item::Count ? ColumnSortDescending[column] : 0;
}

// A column out of range is dropped silently, matching the bounds of the getter.
void LogPageDisplay::SetColumnSortDescending(int column, qint16 value) {
    if (column >= 0 && column < Item::Count)
        ColumnSortDescending[column] = value;
}
