// Moving the current QSO through the Log Page Display's rows with the four
// navigation buttons (and the keys that call them).
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

// The four click handlers differ only in the move and the trace text they hand to one shared
// routine, which settles the QSO being edited before the recordset leaves it. With the log open
// and rows present, it fills an empty end time, validates the fields, then stores a modified
// record or cancels a pending edit, and only then moves. The order matters, because a move made
// first would leave the row while its edits are still pending. A click during another command does
// nothing, and the lock taken here lasts until the routine returns.
void LogPageDisplay::NavigateLog(LogMove move, const Common::ProcedureScope& procedure, const QString& savingText) {
    if (logSession().lock().commandInProgress())
        return;
    Common::CommandLockScope lock(logSession().lock(), Common::LockPointer::Untouched);
    try {
        dao::Recordset& rs = LogPosition.recordset();
        const bool hasRows = CorvelModule::LogOpen() && rs.isOpen() && rs.recordCount() > 0;
        if (hasRows) {
            if (qsoItemPanels().Fieldbox[Item::QSO_End].text().isEmpty()) {
                if (Options::AutoSetDateTimeCheck())
                    CorvelModule::SetQSOEndTime();
                else
                    CorvelModule::DefaultQSOEndTime();
            }
            // Fields that fail validation keep the log on its current row, with the edits neither
            // stored nor cancelled.
            if (!qsoCommands().ValidFields(false)) {
                logSession().lock().SetMousePointer(0);
                return;
            }
            if (CorvelModule::RecordModified()) {
                // A modified record need not be in edit mode yet, so the edit is opened before
                // BROKEN is cleared and the record stored.
                if (rs.editMode() == dao::EditMode::None)
                    rs.edit();
                LogPosition.setBoundText(CorvelModule::QSOFieldName(Item::BROKEN), QString());
                Common::DebugLog(savingText);
                CorvelModule::StoreCurrentQSO(savingText);
            } else if (rs.editMode() != dao::EditMode::None) {
                rs.cancelUpdate();
            }
            switch (move) {
            case LogMove::First:
                rs.moveFirst();
                break;
            case LogMove::Previous:
                // On the first row movePrevious lands on BOF, where no record is current;
                // moveFirst then makes the first row current again, so the click changes nothing.
                // Next does the same at EOF with moveLast.
                if (!rs.bof()) {
                    rs.movePrevious();
                    if (rs.bof())
                        rs.moveFirst();
                }
                break;
            case LogMove::Next:
                if (!rs.eof()) {
                    rs.moveNext();
                    if (rs.eof()) {
                        rs.moveLast();
                        // With 10 records the row argument is 11, more than the grid has rows.
                        LogGrid.scroll(0, rs.recordCount() + 1);
                    }
                }
                break;
            case LogMove::Last:
                rs.moveLast();
                LogGrid.scroll(0, rs.recordCount() + 1);
                break;
            }
        }
    } catch (const std::exception& e) {
        procedure.report(e);
    }
}

void LogPageDisplay::LogFirstCmd_Click() {
    NavigateLog(LogMove::First, Common::ProcedureScope("CorvelMain"),
                QStringLiteral("CorvelMain.LogFirstCmd: saving modified record"));
}

void LogPageDisplay::LogPrevCmd_Click() {
    NavigateLog(LogMove::Previous, Common::ProcedureScope("CorvelMain"),
                QStringLiteral("CorvelMain.LogPrevCmd: saving modified record"));
}

void LogPageDisplay::LogNextCmd_Click() {
    NavigateLog(LogMove::Next, Common::ProcedureScope("CorvelMain"),
                QStringLiteral("CorvelMain.LogNextCmd: saving modified record"));
}

void LogPageDisplay::LogLastCmd_Click() {
    NavigateLog(LogMove::Last, Common::ProcedureScope("CorvelMain"),
                QStringLiteral("CorvelMain.LogLastCmd: saving modified record"));
}
