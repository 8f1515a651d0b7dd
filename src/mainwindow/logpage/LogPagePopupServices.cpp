// The log grid's pop-up commands that send the current QSO to an online
// service or take it back one QSO at a time: Update from LoTW, Upload to and
// Delete from Club Log and the QRZ logbook. The outcome is recorded in the
// QSO's items only when the service took the request.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "online/ClubLogQRZUploads.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "qsl/online/QSLOnlineCommands.h"

#include <optional>

namespace {

const QString kQRZDeletionTitle = QStringLiteral("Varnoke QRZ QSO Deletion");

// Current UTC time as date-and-time text, the stamp written to the upload date items below.
QString nowText() { return platform::ole::isoDateTime(UTC::CurrentTime()); }

// Changes the item panel and not the log row itself, so a handler sets its items first and then
// calls StoreCurrentQSO once for the whole group.
void setItem(int item, const QString& text) { qsoItemPanels().Fieldbox[item].setText(text); }
QString itemText(int item) { return qsoItemPanels().Fieldbox[item].text(); }

} // namespace

// Not while a command runs or without a log; the QSO's unsaved edit is
// stored (or an unchanged one dropped) first. The callsign, trimmed; "" ends.
QString LogPageDisplay::BeginServiceCommand(const QString& trace) {
    // The callers take the command lock after this returns, so a command found in progress here is
    // another one and the new request is dropped silently.
    if (logSession().lock().commandInProgress() || !CorvelModule::LogOpen())
        return QString();
    // Committing comes before the recordset is read, because the callsign returned here and the
    // row the callers pass to the service are both taken from it. When the commit is refused, the
    // service is not contacted.
    if (!CommitPendingEdits(trace))
        return QString();
    // The row is read only when the recordset is open and stands on a record; an empty display or
    // a position past either end gives "".
    const dao::Recordset& rs = LogPosition.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return QString();
    // A QSO whose callsign is blank also yields "", so the callers need just one test to end the
    // command.
    return CorvelModule::GetQSOField(rs, Item::Call).trimmed();
}

// Does not go through BeginServiceCommand: no callsign is needed here, and the lock is taken
// before the pending edits are committed instead of after. The LoTW work itself is left to
// qslOnlineCommands().
void LogPageDisplay::popLoWUpdate_Click() {
    Common::ProcedureScope scope("CorvelMain", "popLotWUpdate_Click");
    // Declared outside the try and filled later: an early return takes no lock, and once taken it
    // lasts through the catch block until the handler returns. The other service commands use the
    // same pattern.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (!CorvelModule::LogOpen() || logSession().lock().commandInProgress())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        if (CommitPendingEdits(QStringLiteral("CorvelMain.popLotWUpdate_Click")))
            qslOnlineCommands().popLoWUpdate();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// BeginServiceCommand prepares the row, the service is asked, and the items change only on its
// yes. A refusal or an exception from the service leaves the panel and the stored QSO as they
// were.
void LogPageDisplay::popClubLogUpload_Click() {
    Common::ProcedureScope scope("CorvelMain");
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        const QString call = BeginServiceCommand(QStringLiteral("popClubLogUpload_Click"));
        if (call.isEmpty())
            return;
        const QString account = Options::ClubLogCallsign().trimmed().toUpper();
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        Common::DebugLog(QStringLiteral("CorvelMain.popClubLogUpload_Click: Callsign = ") + call +
                         QStringLiteral(", Station Callsign = ") + account);
        // The row is built from the recordset now, after the commit, so an edit made just before
        // the command is part of what is uploaded.
        if (ClubLogModule::UploadLoggedQSO(QSORecord::fromRow(LogPosition.recordset()), account)) {
            setItem(Item::APP_Varnoke_ClubLog, QStringLiteral("Y"));
            setItem(Item::APP_Varnoke_ClubLogDate, nowText());
            // A confirmation already received keeps its "Y"; other values become "R", requested. A
            // blank turns into "R", and so does an "X", which the cell tips explain as not
            // expected.
            if (itemText(Item::APP_Varnoke_ClubLog_QSL_Rcvd) != u"Y")
                setItem(Item::APP_Varnoke_ClubLog_QSL_Rcvd, QStringLiteral("R"));
            CorvelModule::StoreCurrentQSO(QStringLiteral("popClubLogUpload_Click: saving uploaded record"));
        }
        // Logged whether or not the service accepted the QSO; it shows that the handler ran to its
        // end without an exception, not that the upload succeeded.
        Common::DebugLog(QStringLiteral("CorvelMain.popClubLogUpload_Click: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void LogPageDisplay::popClubLogDelete_Click() {
    Common::ProcedureScope scope("CorvelMain");
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        const QString call = BeginServiceCommand(QStringLiteral("popClubLogDelete_Click"));
        // A callsign for which IgnoreQSO answers true ends the deletion before the lock is taken
        // and before the service is contacted.
        if (call.isEmpty() || CorvelModule::IgnoreQSO(call))
            return;
        const QString account = Options::ClubLogCallsign().trimmed();
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        Common::DebugLog(QStringLiteral("CorvelMain.popClubLogDelete_Click: Callsign = ") + call +
                         QStringLiteral(", Station Callsign = ") + account);
        if (ClubLogModule::DeleteQSO(QSORecord::fromRow(LogPosition.recordset()), account)) {
            // The cell tips read an empty status as not uploaded. The received status is not
            // touched by a deletion.
            setItem(Item::APP_Varnoke_ClubLog, QString());
            setItem(Item::APP_Varnoke_ClubLogDate, nowText());
            CorvelModule::StoreCurrentQSO(QStringLiteral("popClubLogDelete_Click: saving uploaded record"));
        }
        Common::DebugLog(QStringLiteral("CorvelMain.popClubLogDelete_Click: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void LogPageDisplay::popQRZUpload_Click() {
    Common::ProcedureScope scope("CorvelMain");
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        const QString call = BeginServiceCommand(QStringLiteral("popQRZUpload_Click"));
        if (call.isEmpty())
            return;
        const QString logbook = Options::QRZLogbookStationCallsignCombo().trimmed().toUpper();
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        Common::DebugLog(QStringLiteral("CorvelMain.popQRZUpload_Click: Callsign = ") + call +
                         QStringLiteral(", Station Callsign = ") + logbook);
        // Success is reported through the text: an empty result means nothing is recorded, a
        // non-empty one is also shown to the operator in the message below.
        const QString result = QRZModule::UploadLoggedQSO(QSORecord::fromRow(LogPosition.recordset()), logbook);
        if (!result.isEmpty()) {
            setItem(Item::QRZcom_QSO_Upload_Status, QStringLiteral("Y"));
            setItem(Item::QRZcom_QSO_Upload_Date, nowText());
            // Read after the upload, since it is that upload's ID that is wanted.
            // popQRZDelete_Click depends on it: a QSO stored without a LogID is refused there as
            // not submitted.
            setItem(Item::APP_Varnoke_QRZcom_LogID, QRZModule::GetLastQRZLogID());
            if (itemText(Item::APP_Varnoke_QRZcom_QSL_Rcvd) != u"Y")
                setItem(Item::APP_Varnoke_QRZcom_QSL_Rcvd, QStringLiteral("R"));
            // Stored before the message box appears, so the record of the upload does not wait for
            // the operator.
            CorvelModule::StoreCurrentQSO(QStringLiteral("popQRZUpload_Click: saving uploaded record"));
            MessageModule::DisplayMessageBox(QStringLiteral("Upload of QSO to QRZ Log succeeded: ") + result, 0,
                                             QStringLiteral("Varnoke QRZ Upload"), true);
        }
        Common::DebugLog(QStringLiteral("CorvelMain.popQRZUpload_Click: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Needs two things beyond the usual preparation, the LogID kept by popQRZUpload_Click and a
// logbook callsign from the options. Both are checked before the lock is taken, and a missing one
// is explained to the operator.
void LogPageDisplay::popQRZDelete_Click() {
    Common::ProcedureScope scope("CorvelMain");
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        const QString call = BeginServiceCommand(QStringLiteral("popQRZDelete_Click"));
        if (call.isEmpty() || CorvelModule::IgnoreQSO(call))
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        // Taken from the log row, which BeginServiceCommand has just brought up to date, and
        // trimmed so that a field of blanks counts as no LogID.
        const QString logId = CorvelModule::GetQSOField(LogPosition.recordset(), Item::APP_Varnoke_QRZcom_LogID).trimmed();
        if (logId.isEmpty()) {
            dialogs.msgBox(QStringLiteral("this QSO has not been submitted to QRZ"), platform::vbOKOnly, kQRZDeletionTitle);
            return;
        }
        const QString logbook = Options::QRZLogbookStationCallsignCombo().trimmed().toUpper();
        if (logbook.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no Station Callsign selected on the QSL Configuration window's QRZ tab"),
                           platform::vbOKOnly, kQRZDeletionTitle);
            return;
        }
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        Common::DebugLog(QStringLiteral("CorvelMain.popQRZDelete_Click: Callsign = ") + call +
                         QStringLiteral(", Station Callsign = ") + logbook);
        const QString result = QRZModule::DeleteQRZQSO(QSORecord::fromRow(LogPosition.recordset()), logbook, logId);
        // Success is this exact text. Any other answer leaves the LogID and upload status in
        // place, so the deletion can be tried again.
        if (result == u"Deleted") {
            setItem(Item::QRZcom_QSO_Upload_Status, QString());
            // The date is set back to the no-date text with a midnight time, not to an empty
            // string.
            setItem(Item::QRZcom_QSO_Upload_Date, platform::ole::kNoDateText + QStringLiteral(" 00:00:00"));
            setItem(Item::APP_Varnoke_QRZcom_LogID, QString());
            CorvelModule::StoreCurrentQSO(QStringLiteral("popQRZDelete_Click: updating logged QSO"));
            dialogs.msgBox(QStringLiteral("QSO deleted from QRZ"), platform::vbOKOnly, kQRZDeletionTitle);
        } else {
            Common::DebugLog(QStringLiteral("CorvelMain.popQRZDelete_Click Result = ") + result);
            // "Failed" carries no reason and gets the plain sentence; other text is appended, so a
            // result of "no such record" reads "QSO not deleted from QRZ: no such record".
            dialogs.msgBox(result == u"Failed" ? QStringLiteral("QSO not deleted from QRZ")
                                               : QStringLiteral("QSO not deleted from QRZ: ") + result,
                           platform::vbOKOnly, kQRZDeletionTitle);
        }
        Common::DebugLog(QStringLiteral("CorvelMain.popQRZDelete_Click: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
