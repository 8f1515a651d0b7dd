// The log grid's column sort, its row and heading double clicks, and the
// Call, UTC and User sort buttons.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/Callsigns.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/RecordsetModel.h"

// Sorts the log display from its headings and from the three sort buttons, and turns row
// double-clicks into searches. CustomSort reads the column and direction held in Sort, so Sort
// must be set first, as LogGrid_DblClick does for a heading. A row double-click just records the
// search wanted; PostDoubleClickTimer_Timer runs it later under the command lock. The button
// handlers share SortButtonClicked, which drops the column sort, while a heading sort clears the
// buttons, so the two kinds of sort replace each other.
void LogPageDisplay::CustomSort(bool noFocus) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const platform::forms::RecordsetModel* model = LogGrid.model();
        const int column = Sort.field();
        if (column < 0 || !model)
            return;
        const LogGridRules::SortOrder order = LogGridRules::ColumnSortOrder(
            model->fieldName(column), model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
            Sort.descending(column) != 0);
        QString sort = order.sort;
        CorvelModule::SortDisplay(sort, true, noFocus);
        SortFrame.setCaption(order.caption);
        Common::DebugLog(QStringLiteral("CorvelMain.CustomSort: ") + SortFrame.caption());
    });
}

void LogPageDisplay::LogGrid_DblClick(int headingColumn) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (LogGridRightClick || logSession().lock().commandInProgress())
            return;
        // Stops the pending row-change lookup, so that it does not fire in the middle of the
        // double-click.
        RowChangeLookupTimer.setEnabled(false);
        if (!CorvelModule::LogOpen())
            return;
        qsoCommands().CallbookCmd.setEnabled(true);
        // The search leaves the new QSO's place and a refused save behind
        // (no sort is made here).
        qsoCommands().RestoreSortPending = false;
        qsoCommands().SaveRefused = false;
        dao::Recordset& rs = LogPosition.recordset();
        // Position and callsign are kept in members because the search runs from a later timer
        // event.
        DoubleClickAbsolute = rs.absolutePosition();
        DoubleClickCall = CorvelModule::GetQSOField(rs, Item::Call);
        DoubleClickRepositionPending = false;
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_DblClick, theCall = ") + DoubleClickCall +
                         QStringLiteral(", DoubleClickAbsolute = ") + QString::number(DoubleClickAbsolute));
        // Tested before the heading, so this shift state asks for the entity search wherever the
        // double-click landed.
        if (LogGridShift == 2) {
            FilterField.setText(CorvelModule::GetQSOField(rs, Item::DXCCPrefix));
            // 1 asks the timer for the entity search, 2 for the callsign search, and 0 means
            // nothing is waiting.
            PostDoubleClickSearch = 1;
        } else if (headingColumn < 0) {
            FilterField.setText(Common::BaseCallsign(DoubleClickCall));
            PostDoubleClickSearch = 2;
        } else {
            // A heading must be both a grid column and a valid item number before the sort state
            // is touched.
            if (headingColumn >= LogGrid.model()->columnCount() || headingColumn >= Item::Count)
                return;
            // The direction has to be turned before CustomSort, which reads it.
            Sort.turn(headingColumn);
            CustomSort(false);
            // Clearing the buttons raises no click.
            SortAdvancedButton.setValue(false);
            SortCallButton.setValue(false);
            SortUTCButton.setValue(false);
            // Runs after the buttons are cleared, so it records that the log is no longer sorted
            // by the UTC button.
            NoteSortByTime();
            return;
        }
        // The search timer starts at once when the row is one already recorded by a click or a
        // reposition; otherwise the flag notes that a reposition is awaited.
        if (DoubleClickAbsolute == ClickAbsolute || DoubleClickAbsolute == RepositionAbsolute) {
            qsoItemPanels().PostDoubleClickTimer.setInterval(1);
            qsoItemPanels().PostDoubleClickTimer.setEnabled(true);
        } else {
            DoubleClickRepositionPending = true;
        }
    });
}

void LogPageDisplay::PostDoubleClickTimer_Timer() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // Switched off first, which makes it fire once per double-click.
        qsoItemPanels().PostDoubleClickTimer.setEnabled(false);
        if (logSession().lock().commandInProgress())
            return;
        Common::CommandLockScope lock(logSession().lock());
        // The lock is held until the search and the focus change are done.
        if (PostDoubleClickSearch == 1) {
            SetRowColFocus(3);
            FilterDXCCEntity();
        } else if (PostDoubleClickSearch == 2) {
            ShowPrevQSOs(DoubleClickCall, false, 0, false);
        }
        PostDoubleClickSearch = 0;
        qsoItemPanels().SafeFocus(FilterField, true);
    } catch (const std::exception& e) {
        // Reset here too, so a failed search is not repeated by the next tick.
        PostDoubleClickSearch = 0;
        scope.report(e);
    }
}

void LogPageDisplay::SortButtonClicked(platform::forms::OptionButton& button, qint16 kind,
                                       const Common::ProcedureScope& procedure) {
    // Declared outside the try block so that the error report can show it.
    QString sort;
    // The choice stands whether or not the display is sorted now.
    NoteSortByTime();
    try {
        if (logSession().lock().commandInProgress() || MainFrame::Initializing())
            return;
        // A button that is not on, for example one just cleared, sorts nothing.
        if (!qsoCommands().ValidFields(false) || !button.value())
            return;
        Common::CommandLockScope lock(logSession().lock());
        sort = LogGridRules::SortButtonOrder(kind);
        SortFrame.setCaption(QStringLiteral("Sort"));
        CorvelModule::SortDisplay(sort, true, false);
        ResetColumnSort();
        // Comes last, so a sort that throws is not remembered as the chosen kind.
        CorvelModule::SaveSortKind(kind);
    } catch (const std::exception& e) {
        // Kind 2 adds the sort text to the report; it is empty if the failure came before the
        // order was built.
        Common::ReportError(e, kind == 2 ? procedure.name() + QStringLiteral(": ") + sort : procedure.name());
    }
}

void LogPageDisplay::NoteSortByTime() { logSession().display().setSortedByTime(SortUTCButton.value()); }

void LogPageDisplay::SortCallButton_Click() {
    SortButtonClicked(SortCallButton, 0, Common::ProcedureScope("CorvelMain"));
}

void LogPageDisplay::SortUTCButton_Click() {
    SortButtonClicked(SortUTCButton, 1, Common::ProcedureScope("CorvelMain"));
}

void LogPageDisplay::SortAdvancedButton_Click() {
    SortButtonClicked(SortAdvancedButton, 2, Common::ProcedureScope("CorvelMain"));
}
