/*
 * Takes a log out of use and keeps the window's log actions in step with it. CloseLog saves layout
 * and field state, closes the recordsets and then the database that they come from; AbortLog drops
 * the database without saving. Both then clear the open flag and call noLogIsOpen, which disables
 * the actions through EnableLogActions. ReOpenLogRecordset binds a fresh display recordset while
 * the log stays open, and LogSize counts the QSOs. Steps run through closingStep are guarded
 * singly, so a failure in one does not leave later ones undone.
 */
#include "logdb/LogFile.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/MainWindowLink.h"
#include "platform/forms/DataControl.h"
#include "qsl/DXQSLModule.h"

namespace CorvelModule {

namespace {

MainWindowLink& mainWindow() { return MainWindowLink::current(); }

// Runs one step of closing; a failure is passed over so the next step runs.
template <class F>
void closingStep(F&& step) {
    // Only exceptions derived from std::exception are absorbed; anything else still leaves the
    // close.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Detaches an award tab's data control after closing the recordset bound to it.
void detachAwardDisplay(AwardDisplays::Award award) {
    closingStep([&] {
        platform::forms::DataControl& position = AwardDisplays::ProgressPosition(award);
        dao::Recordset bound = position.recordset();
        CloseQuietly(bound);
        position.setRecordset(dao::Recordset());
    });
}

void closeAwardRecordsets(AwardDisplays::Award award) {
    detachAwardDisplay(award);
    closingStep([&] {
        dao::Recordset progress = AwardDisplays::ProgressRecordset(award);
        CloseQuietly(progress);
        AwardDisplays::SetProgressRecordset(award, dao::Recordset());
    });
    CloseQuietly(AwardDisplays::DisplayRecordset(award));
}

// The main window's "no log is open" state, common to closing and abandoning.
void noLogIsOpen() {
    // Callers clear the open flag first; with enabled false no QSOs are counted, and the reason is
    // passed on to the main window.
    closingStep([] { EnableLogActions(false, QStringLiteral("no log is open"), false); });
    closingStep([] { corvelSetup().UpdateOpenLogCmdCaption(); });
    closingStep([] { corvelSetup().BackupCmd.setEnabled(false); });
}

} // namespace

void CloseLog() {
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.CloseLog")); });
    closingStep([] { mainWindow().StopRowChangeLookupTimer(); });
    if (LogOpen()) {
        closingStep([] { DXQSLModule::CloseQSLRecordset(); });
        // Saved while LogOpen is still true and the log's recordsets are open; these calls must
        // come before the closing below.
        closingStep([] { mainWindow().SaveLogOrder(); });
        closingStep([] { mainWindow().SaveQTHOrder(); });
        closingStep([] { mainWindow().SavePrevFieldValues(); });
        closingStep([] { mainWindow().SetFieldEnable(false); });
        // Closing the Log Page Display's recordset through its data control
        // stores an edited current QSO first.
        closingStep([] {
            dao::Recordset bound = mainWindow().LogPositionRecordset();
            CloseQuietly(bound);
        });
        closingStep([] { mainWindow().SetLogPosition(dao::Recordset()); });
        CloseQuietly(LogRecordset());
        CloseQuietly(LogDisplayRecordset());
        detachAwardDisplay(AwardDisplays::DXCC);
        closingStep([] {
            dao::Recordset progress = GetProgressRecordset();
            CloseQuietly(progress);
            SetProgressRecordset(dao::Recordset());
        });
        CloseQuietly(ProgressDisplayRecordset(0));
        CloseQuietly(ProgressDisplayRecordset(1));
        // The loop relies on WAZ to WPX being consecutive enumerators; DXCC is handled above
        // through its own progress functions. If an option cannot be read, on stays false and the
        // award is skipped; closing the database then ends its recordsets.
        for (int a = AwardDisplays::WAZ; a <= AwardDisplays::WPX; ++a) {
            const auto award = static_cast<AwardDisplays::Award>(a);
            bool on = false;
            closingStep([&] { on = AwardDisplays::DisplayOptionOn(award); });
            if (on)
                closeAwardRecordsets(award);
        }
        closingStep([] {
            dao::Recordset bound = mainWindow().QTHPositionRecordset();
            CloseQuietly(bound);
        });
        closingStep([] { mainWindow().SetQTHPosition(dao::Recordset()); });
        CloseQuietly(QTHRecordset());
        CloseQuietly(QTHSortedRecordset());
        CloseQuietly(SettingsRecordset());
        closingStep([] { CloseDXCCCreditRecordset(); });
        // Comes after the recordsets, because closing it ends those still open.
        CloseLogDatabase();
    }
    // Done even when no log was open, so a second CloseLog merely repeats the window's reset.
    SetLogOpen(false);
    noLogIsOpen();
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.CloseLog: complete")); });
}

void AbortLog() {
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.AbortLog")); });
    closingStep([] { mainWindow().StopRowChangeLookupTimer(); });
    if (LogOpen()) {
        closingStep([] { mainWindow().SetFieldEnable(false); });
        // Closing the database ends its recordsets; nothing is saved.
        CloseLogDatabase();
    }
    // An abandoned opening must also drop the opening flag, which CloseLog leaves alone.
    SetLogOpening(false);
    SetLogOpen(false);
    noLogIsOpen();
    closingStep([] { Common::DebugLog(QStringLiteral("CorvelModule.AbortLog: complete")); });
}

void ReOpenLogRecordset() {
    try {
        // Brackets the rebinding, layout and sort, whose row moves are not a user's choice. The
        // new recordset must be bound before the layout and grid are built from it.
        mainWindow().IgnoreLogReposition(true);
        LogDisplayRecordset() = LogRecordset().openRecordset();
        mainWindow().SetLogPosition(LogDisplayRecordset());
        mainWindow().InitializeLogLayout();
        mainWindow().RefreshLogGrid();
        mainWindow().RestoreSort(false);
        mainWindow().IgnoreLogReposition(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReOpenLogRecordset"));
    }
}

// The rows of table QSOs: a table-type recordset sees the rows that the Log
// Page Display's recordset added or deleted, which LogRecordset's fixed
// rows do not.
static qint32 countLogTableQSOs() {
    if (!LogOpen())
        return LogRecordset().recordCount(); // raises what a closed log raises
    // Opened and closed for each count, so the number is current, at the cost of an open per call.
    dao::Recordset table = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), dao::RecordsetType::Table, true);
    const qint32 count = table.recordCount();
    table.close();
    return count;
}

qint32 LogSize() {
    try {
        return countLogTableQSOs();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.LogSize"));
        return 0;
    }
}

void EnableLogActions(bool enabled, const QString& reason, bool keepQSLViaFrame) {
    try {
        MainWindowLink& main = mainWindow();
        bool hasQSOs = false;
        if (LogOpen() && enabled) {
            try {
                // A failed count leaves hasQSOs false, so the log is treated as empty;
                // countLogTableQSOs is used instead of LogSize, which would report the error.
                hasQSOs = countLogTableQSOs() > 0;
            } catch (const std::exception&) {
            }
        }
        main.SetLogActionsEnabled(enabled, enabled ? QString() : reason);
        LogActions a;
        a.newCmd = enabled;
        a.filterFrame = enabled;
        a.sortFrame = enabled;
        corvelSetup().LogLayout.setEnabled(enabled);
        a.deleteCmd = hasQSOs;
        a.navigation = hasQSOs;
        const bool modified = hasQSOs && main.QSOModified();
        a.saveCmd = modified;
        a.revertCmd = modified;
        awardProgressUI().SummaryCmd.setEnabled(hasQSOs);
        // Without QSOs the frame is off; otherwise it is switched on unless keepQSLViaFrame asks
        // for its present state, which must be read before SetLogActions replaces it.
        if (!hasQSOs)
            a.qslModeFrame = false;
        else if (!keepQSLViaFrame)
            a.qslModeFrame = true;
        else
            a.qslModeFrame = main.QSLModeFrameEnabled();
        const int qslMode = main.QSLModeIndex();
        a.generateCmds =
            qslMode == MainWindowLink::kQSLModeClubLog || qslMode == MainWindowLink::kQSLModeQRZ ? false : hasQSOs;
        a.processPrinted = hasQSOs;
        a.exportCmd = hasQSOs;
        a.syncAll = hasQSOs;
        a.importCmd = enabled;
        // For an open but empty log this sends New, filter, sort and import as usable, with
        // delete, navigation, save and export off.
        main.SetLogActions(a);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.EnableLogActions"));
    }
}

} // namespace CorvelModule
