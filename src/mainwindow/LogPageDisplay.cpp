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

LogPageDisplay::LogPageDisplay(QWidget* logQSOsPage) : LogQSOsPage(logQSOsPage) {}

void LogPageDisplay::build() {
    PlotLogCmd.move(120, 120, 900, 375);
    AbsoluteNumberLabel.move(1200, 180, 900, 255);
    LogGrid.move(120, 600, 11400, 3600);
    LogGrid.setDataSource(LogPosition);
    FilterFrame.move(2400, 60, 6000, 660);
    FilterSinceCmd.move(120, 240, 900, 315);
    FilterField.move(1140, 240, 2400, 315);
}

void LogPageDisplay::FilterClearCmd_Click() {
    try {
        if (!qsoCommands().ValidFields(false))
            return;
        FilterClear(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FilterClearCmd_Click"));
    }
}

void LogPageDisplay::FilterClear(bool suppressEnableQSLMode) {
    Q_UNUSED(suppressEnableQSLMode);
    try {
        if (CorvelModule::LogOpen() && !CorvelModule::LogRecordset().filter().isEmpty()) {
            CorvelModule::LogRecordset().setFilter(QString());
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

void LogPageDisplay::ResetLogPageDisplayState() {
    SetRowColFocus(1);
    PreviousAbsolutePosition = -1;
    RowChangeLookupAllowed = true;
}

void LogPageDisplay::SetCustomSortDirection(int item, int direction) {
    if (item >= 0 && item < Item::Count)
        CustomSortDirection[item] = direction;
}

int LogPageDisplay::GetCustomSortDirection(int item) const {
    return item >= 0 && item < Item::Count ? CustomSortDirection[item] : 0;
}

void LogPageDisplay::SetCustomSortField(int item) { CustomSortField = item; }

void LogPageDisplay::SelectFilterTextbox() {
    try {
        FilterField.setFocus();
        FilterField.setSelStart(0);
        FilterField.setSelLength(static_cast<int>(FilterField.text().size()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SelectFilterTextbox"));
    }
}

void LogPageDisplay::ResetLogPageFilterState() {
    for (int& direction : CustomSortDirection)
        direction = 0;
    CustomSortField = -1;
}
