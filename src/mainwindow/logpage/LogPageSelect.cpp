// The Select marks: one QSO from the pop-up menu, every QSO of the Log Page
// Display, or every QSO of the log cleared.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/shared/MainFrame.h"
#include "tools/LogBatchSelection.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QWidget>

namespace {

// The current QSO must be valid before a command over many QSOs starts.
bool currentQSOValidForSelection() {
    if (qsoCommands().ValidFields(false))
        return true;
    // The tab is switched before the message box, which holds everything up until it is answered.
    MainFrame::SetCurrentTab(0);
    platform::Dialogs::current().msgBox(
        QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                       "operation can be initiated"),
        platform::vbOKOnly, CorvelModule::GetProgramName());
    return false;
}

} // namespace

// Marks the current QSO through its panel box and stores it like an ordinary edit. It does nothing
// while another command runs, with no log open, or when the row has no call.
void LogPageDisplay::popSelect_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress() || !CorvelModule::LogOpen())
            return;
        // Pending edits go in before the call is read and before the command lock is taken, so the
        // test below sees the committed record.
        CommitPendingEdits(QStringLiteral("CorvelMain.popSelect_Click"));
        dao::Recordset& rs = LogPosition.recordset();
        const QString call = CorvelModule::GetQSOField(rs, Item::Call).trimmed();
        if (call.isEmpty())
            return;
        // The lock is held until the function is left, also by an exception.
        Common::CommandLockScope lock(logSession().lock(), Common::LockPointer::Untouched);
        Common::DebugLog(QStringLiteral("CorvelMain.popSelect_Click: ") + call);
        // A record already being edited or added keeps its edit mode; edit() is called only when
        // none is active.
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_SELECT].setText(QStringLiteral("Y"));
        CorvelModule::StoreCurrentQSO(QStringLiteral("CorvelMain.popSelect_Click: saving uploaded record"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// The order matters: a running command, an invalid current QSO or any answer but Yes ends the call
// before the lock is taken and before a mark is changed.
void LogPageDisplay::SetSelectInLogPageDisplayQSOs(const QString& value) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (!currentQSOValidForSelection())
            return;
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("Set Select to ") + value + QStringLiteral(" in all QSOs in the Log Page Display?"),
                platform::vbYesNo, CorvelModule::GetProgramName() + QStringLiteral(": Confirm Selection")) !=
            platform::vbYes)
            return;
        // Taken after the question, so the lock is not held while the operator decides.
        Common::CommandLockScope lock(logSession().lock());
        CorvelModule::SetLogPageDisplaySelection(value);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Clears the marks of the whole log, not just of the rows on display. The index affects the
// handling of the focus alone; both buttons share the rest.
void LogPageDisplay::ResetSelectionCmd_Click(int index) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (index == 1) {
            // The second button stands on another tab than the trap, which
            // cannot take the focus there: the focused control lets it go.
            platform::forms::CommandButton& trap = qsoItemPanels().FocusTrap;
            // Either way the focus has left its control before the current QSO is checked below.
            // If nothing has the focus, nothing needs to be done.
            if (trap.widget()->isVisible())
                trap.setFocus();
            else if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
        }
        if (!currentQSOValidForSelection())
            return;
        if (platform::Dialogs::current().msgBox(QStringLiteral("Set Select to 'N' in all QSOs in the current log?"),
                                                platform::vbYesNo,
                                                CorvelModule::GetProgramName() + QStringLiteral(": Confirm Deselection")) !=
            platform::vbYes)
            return;
        Common::CommandLockScope lock(logSession().lock());
        // Comes after the confirmation, so an operator who answers No keeps the active filter. It
        // is cleared first because the reset concerns every QSO of the log and a filter shows only
        // some of them.
        FilterClear(false);
        CorvelModule::ResetLogSelection();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
