/*
 * Lays out the log page's plot button and position label, clears the log filter and keeps the
 * state of row focus and row changes. The button's handler asks ValidFields first, so an item
 * marked in error stops it before the log is reopened. FilterClear makes no such check itself, so
 * direct callers must decide that.
 */
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"

void CorvelMain::buildLogPageDisplay() {
    PlotLogCmd.move(120, 120, 900, 375);
    AbsoluteNumberLabel.move(1200, 180, 900, 255);
}

void CorvelMain::FilterClearCmd_Click() {
    try {
        if (!ValidFields(false))
            return;
        FilterClear(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.FilterClearCmd_Click"));
    }
}

void CorvelMain::FilterClear(bool suppressEnableQSLMode) {
    Q_UNUSED(suppressEnableQSLMode);
    try {
        // The log is reopened only if a filter was set, and after it is emptied. The caption and
        // the filtered flag below are reset either way, even with no log open.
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
void CorvelMain::UpdateFetchRowStyleEnable() {
    try {
        ::Link<LogDisplayLink>::current().UpdateFetchRowStyleEnable();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateFetchRowStyleEnable"));
    }
}

void CorvelMain::SetRowColFocus(int mode) { RowColFocus = mode; }

void CorvelMain::ResetLogPageDisplayState() {
    SetRowColFocus(1);
    PreviousAbsolutePosition = -1;
    RowChangeLookupAllowed = true;
}
