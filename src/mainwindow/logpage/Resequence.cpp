#include "mainwindow/logpage/Resequence.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/core/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/shared/QSOCommands.h"

namespace {

const QString kResequenceTrace = QStringLiteral("CorvelModule.Resequence");

// The Log Page Display under its own sort again, laid out and positioned.
void redisplayLog(const QString& sort) {
    CorvelModule::LogRecordset().setSort(sort);
    CorvelModule::ReOpenLogRecordset();
    logDisplayNotices().formatLogGrid();
    CorvelModule::RestoreLogPosition();
}

} // namespace

namespace CorvelModule {

void Resequence() {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    try {
        if (logSession().lock().commandInProgress() || !LogOpen() || LogRecordset().recordCount() == 0)
            return;
        if (!qsoCommands().ValidFields(false)) {
            MainFrame::SetCurrentTab(0);
            dialogs.msgBox(QStringLiteral("Before proceeding, correct the items on the Main window's 'Log QSOs' tab "
                                          "whose labels are flashing"),
                           platform::vbYesNo, QStringLiteral("Varnoke: Resequence"));
            return;
        }
        if (dialogs.msgBox(QStringLiteral("Assign unique new QSO Numbers to all QSOs in the current log?"),
                           platform::vbYesNo, GetProgramName()) != platform::vbYes)
            return;
    } catch (const std::exception& e) {
        Common::ReportError(e, kResequenceTrace);
        return;
    }

    Common::DebugLog(QStringLiteral("CorvelModule.Resequence: start"));
    Common::CommandLockScope lock(logSession().lock());
    dao::Recordset& log = LogRecordset();
    const QString savedFilter = log.filter();
    const QString savedSort = log.sort();
    dao::Recordset pass;
    dao::Database db;
    bool inTransaction = false;
    try {
        log.setFilter(QString());
        log.setSort(QSOFieldName(Item::QSO_Begin));
        pass = log.openRecordset();
        log.setFilter(savedFilter);

        // The report frame's bar, shown in place of the tabs, and not the
        // recompute bar of the Check Progress tab, which the operator does
        // not see from the other tabs while the renumbering runs.
        qsoCommands().LogReportProgress.setToolTipText(QStringLiteral("Progress of assigning new QSO numbers"));
        qsoCommands().LogReportProgress.setMin(0);
        qsoCommands().LogReportProgress.setMax(1000);
        qsoCommands().LogReportProgress.setValue(0);
        MainFrame::ShowReportFrame();

        // Every number and the setting change together or not at all: a run
        // cut short would leave the QSOs numbered so far sharing their new
        // numbers with the old numbers of the rest.
        db = GetLogDatabase();
        db.beginTrans();
        inTransaction = true;
        const int count = pass.recordCount();
        const QString numberField = QSOFieldName(Item::APP_Varnoke_QSO_NUMBER);
        qint32 i = 0;
        if (count > 0)
            pass.moveFirst();
        // Pending events run, and the bar moves, after every QSO.
        platform::forms::TimeSlicedYield slice(0);
        while (!pass.eof()) {
            pass.edit();
            pass.setValue(numberField, dao::Value(static_cast<int>(i + 1)));
            pass.update();
            pass.moveNext();
            ++i;
            if (slice.due()) {
                qsoCommands().LogReportProgress.setValue(
                    static_cast<float>(qsoCommands().LogReportProgress.max() * static_cast<double>(i) / count));
                slice.yield();
            }
        }
        qsoCommands().LogReportProgress.setValue(static_cast<float>(qsoCommands().LogReportProgress.max()));
        // A log without the setting's row keeps it missing (the update says
        // so in the debug log); a row that cannot be written fails the run.
        QString settingFailure;
        if (!UpdateLogSetting(QStringLiteral("LastQSONumber"), QString::number(i), &settingFailure))
            throw platform::Error{platform::err::InvalidProcedureCall,
                                  QStringLiteral("the log setting LastQSONumber could not be stored: ") +
                                      settingFailure};
        db.commitTrans();
        inTransaction = false;
        CorvelModule::CheckpointLog();
        pass.close();
        MainFrame::HideReportFrame();
        redisplayLog(savedSort);
    } catch (const std::exception& e) {
        Common::ReportError(e, kResequenceTrace);
        try {
            if (pass.isOpen() && pass.editMode() != dao::EditMode::None)
                pass.cancelUpdate();
        } catch (const std::exception&) {
        }
        if (inTransaction) {
            try {
                db.rollback();
            } catch (const std::exception& rollbackFailure) {
                Common::ReportError(rollbackFailure, kResequenceTrace + QStringLiteral(": rollback"));
            }
        }
        CloseQuietly(pass);
        MainFrame::HideReportFrame();
        try {
            log.setFilter(savedFilter);
            redisplayLog(savedSort);
        } catch (const std::exception&) {
        }
        lock.release();
        dialogs.msgBox(QStringLiteral("the QSOs could not be given new numbers (") + Common::ErrorDescription(e) +
                           QStringLiteral("); every QSO keeps the number it had"),
                       platform::vbOKOnly, QStringLiteral("Varnoke: Resequence"));
        return;
    }
}

} // namespace CorvelModule
