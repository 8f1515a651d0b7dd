// The log grid's column sort, its row and heading double clicks, and the
// Call, UTC and User sort buttons.
#include "common/ProcedureScope.h"
#include "mainwindow/logpage/LogPageDisplay.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSORecord.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/RecordsetModel.h"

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
        CorvelMain& main = corvelMain();
        if (LogGridRightClick || main.MainCommandInProgress())
            return;
        RowChangeLookupTimer.setEnabled(false);
        if (!CorvelModule::LogOpen())
            return;
        qsoCommands().CallbookCmd.setEnabled(true);
        dao::Recordset& rs = LogPosition.recordset();
        DoubleClickAbsolute = rs.absolutePosition();
        DoubleClickCall = CorvelModule::GetQSOField(rs, Item::Call);
        DoubleClickRepositionPending = false;
        Common::DebugLog(QStringLiteral("CorvelMain.LogGrid_DblClick, theCall = ") + DoubleClickCall +
                         QStringLiteral(", DoubleClickAbsolute = ") + QString::number(DoubleClickAbsolute));
        if (LogGridShift == 2) {
            FilterField.setText(CorvelModule::GetQSOField(rs, Item::DXCCPrefix));
            PostDoubleClickSearch = 1;
        } else if (headingColumn < 0) {
            FilterField.setText(Common::BaseCallsign(DoubleClickCall));
            PostDoubleClickSearch = 2;
        } else {
            if (headingColumn >= LogGrid.model()->columnCount() || headingColumn >= Item::Count)
                return;
            Sort.turn(headingColumn);
            CustomSort(false);
            // Clearing the buttons raises no click.
            SortAdvancedButton.setValue(false);
            SortCallButton.setValue(false);
            SortUTCButton.setValue(false);
            return;
        }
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
    CorvelMain& main = corvelMain();
    try {
        qsoItemPanels().PostDoubleClickTimer.setEnabled(false);
        if (main.MainCommandInProgress())
            return;
        main.SetCommandInProgress(true);
        main.SetMousePointer(11);
        if (PostDoubleClickSearch == 1) {
            SetRowColFocus(3);
            FilterDXCCEntity();
        } else if (PostDoubleClickSearch == 2) {
            ShowPrevQSOs(DoubleClickCall, false, 0, false);
        }
        PostDoubleClickSearch = 0;
        qsoItemPanels().SafeFocus(FilterField, true);
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        PostDoubleClickSearch = 0;
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
        scope.report(e);
    }
}

void LogPageDisplay::SortButtonClicked(platform::forms::OptionButton& button, qint16 kind, const QString& trace) {
    CorvelMain& main = corvelMain();
    QString sort;
    try {
        if (main.MainCommandInProgress() || main.GetInitializing())
            return;
        if (!qsoCommands().ValidFields(false) || !button.value())
            return;
        main.SetCommandInProgress(true);
        main.SetMousePointer(11);
        sort = LogGridRules::SortButtonOrder(kind);
        SortFrame.setCaption(QStringLiteral("Sort"));
        CorvelModule::SortDisplay(sort, true, false);
        ResetColumnSort();
        CorvelModule::SaveSortKind(kind);
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
        Common::ReportError(e, kind == 2 ? trace + QStringLiteral(": ") + sort : trace);
    }
}

void LogPageDisplay::SortCallButton_Click() {
    SortButtonClicked(SortCallButton, 0, QStringLiteral("CorvelMain.SortCallButton_Click"));
}

void LogPageDisplay::SortUTCButton_Click() {
    SortButtonClicked(SortUTCButton, 1, QStringLiteral("CorvelMain.SortUTCButton_Click"));
}

void LogPageDisplay::SortAdvancedButton_Click() {
    SortButtonClicked(SortAdvancedButton, 2, QStringLiteral("CorvelMain.SortAdvancedButton_Click"));
}
