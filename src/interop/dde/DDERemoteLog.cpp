// Logging a QSO that a sibling sent as ADIF text, and the uploads that may
// follow it.
#include "adif/import/CommandImports.h"
#include "adif/import/ImportState.h"
#include "awards/window/CallsignProgressUI.h"
#include "common/ControlCharacters.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "interop/InteropNotices.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerState.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/ServerLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSOStorePath.h"
#include "logdb/qso/QSORecord.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "reports/CallsignPopups.h"
#include "qsl/print/QSLTags.h"

namespace DDEServerModule {

namespace {

// Both texts come from the UTC clock, not local time. The LoTW and eQSL marks take the date alone,
// the Club Log and QRZ marks the date with the time.
QString today() { return platform::ole::isoDate(UTC::CurrentTime()); }
QString now() { return platform::ole::isoDateTime(UTC::CurrentTime()); }

// Why a received record was not logged: the importer's reason for this
// record, else what kept it from the importer.
QString notLoggedReason(const QString& logRecord, const QString& rejected) {
    // Tested first because the importer is not called without an open log; a missing end mark in
    // the text would then be the wrong reason to give.
    if (!CorvelModule::LogOpen())
        return QStringLiteral("no log is open");
    if (!rejected.isEmpty())
        return rejected;
    // Upper and lower case both count, so "<EOR>" ends a record as well as "<eor>".
    if (!logRecord.contains(QLatin1String("<eor>"), Qt::CaseInsensitive))
        return QStringLiteral("the text holds no complete ADIF record (no <eor>)");
    // Left for a record that has its end mark and for which the importer gave no reason of its
    // own.
    return QStringLiteral("the import stored no QSO");
}

} // namespace

// Imports the record, checks that the display stands on the saved row, makes the uploads, then
// writes all their marks in one store and refreshes the displays. For an external record the
// upload choices come from the stored options; otherwise the letters in uploads decide on LoTW and
// eQSL. The state numbers only tell the error report which step was reached.
void ExecuteLog(const QString& logRecord, const QString& uploads, bool external) {
    int state = 0;
    bool logSuccess = false;
    bool updateRecordset = false;
    QString updateDiagnostic;
    try {
        Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog, Uploads = ") + uploads);
        ADIF::ImportState& imported = ADIF::importState();
        // The importer reports through this shared object, so its results are cleared first; a
        // success left by an earlier record would otherwise count for this one.
        imported.RecordImported = false;
        imported.AddNewDone = false;
        imported.LastImportedRowid = 0;
        // The reason given is this record's, never one an earlier record left.
        imported.LastIllegalReason.clear();
        dao::Recordset rs = logSession().display().displayRecordset();
        const bool logOpen = CorvelModule::LogOpen();
        if (logOpen)
            ADIF::Process(logRecord, rs, external);
        // One more attempt on a freshly opened recordset when no row was added. Once AddNewDone is
        // set the record is not processed again, which keeps the QSO from being added twice.
        if (logOpen && !imported.AddNewDone) {
            Common::DebugLog(QStringLiteral("   closing CorvelMain.LogPosition.Recordset"));
            try {
                rs.close();
            } catch (const std::exception&) {
                // Already closed: it is opened afresh all the same.
            }
            CorvelModule::ReOpenLogRecordset();
            Common::DebugLog(QStringLiteral("   re-opened CorvelMain.LogPosition.Recordset"));
            // The former handle belongs to the recordset just closed. Everything below reads and
            // edits through rs, so it must refer to the reopened one.
            rs = logSession().display().displayRecordset();
            ADIF::Process(logRecord, rs, external);
        }
        // Only a row the import wrote counts, and only when the display
        // stands on it (QSOLogged goes to the row the import saved).
        if (imported.RecordImported)
            logSuccess = QSOLogged();
        // Dropped before the uploads; on success it is requested again at the end if nothing has
        // set moved by then.
        logSession().display().cancelRowChangeWork();
        state = 1;
        // Two failures meet here. Either the import stored nothing, and the message is composed
        // below from the record and the reason, or a row was stored but QSOLogged returned false,
        // and the message already held in the shared state is used as it stands.
        if (!logSuccess) {
            // The record is shown as received, its control characters
            // written out, a long one cut (the error log has it whole).
            const QString reason = notLoggedReason(logRecord, imported.LastIllegalReason);
            if (!imported.RecordImported) {
                constexpr qsizetype kShownRecord = 1000;
                QString shown = Common::EscapeControlCharacters(logRecord);
                // The limit applies after the control characters are written out, so it counts
                // what the operator sees: a text of 1200 characters becomes the first 1000
                // followed by three dots.
                if (shown.size() > kShownRecord)
                    shown = shown.left(kShownRecord) + QStringLiteral("...");
                DDEServerModule::state().notLoggedMessage = QStringLiteral("Received ADIF record \r\n\r\n") + shown +
                                                            QStringLiteral("\r\n\r\n could not be logged: ") + reason;
            }
            // Queued as well as kept in notLoggedMessage, since another QSO may replace that
            // single text before the timer fires. NotLoggedTimer_Timer takes its messages from
            // this queue.
            DDEServerModule::state().notLoggedPending << DDEServerModule::state().notLoggedMessage;
            serverLog().AppendEntry(QStringLiteral("QSO not logged: ") +
                                    Common::EscapeControlCharacters(imported.RecordImported
                                                                        ? DDEServerModule::state().notLoggedMessage
                                                                        : reason));
            // The notice is left to the timer, so this command returns without waiting for the
            // operator to close a message box.
            DDEServer& window = ddeServer();
            window.NotLoggedTimer.setInterval(100);
            window.NotLoggedTimer.setEnabled(true);
            Common::WriteErrorLog(QStringLiteral("DDEServerModule.ExecuteLog unable to log QSO"));
            Common::WriteErrorLog(logRecord);
            return;
        }

        // Read from the logged row, not from the received text. When it is empty, neither Club Log
        // nor QRZ is tried.
        const QString callsign = rs.value(QStringLiteral("Call")).toString().trimmed();
        const ExternalLogParamsRecord options = GetExternalLogParamsRecord();
        // Reads the row as the import left it, while new marks go into the separate copy below.
        // The tests on received status therefore see the stored values, not marks set during this
        // call.
        auto item = [&rs](int i) { return rs.value(i).toString(); };
        // The upload marks, written into the logged row once the uploads are
        // made.
        QSORecord marked = QSORecord::fromRow(rs);
        // Despite its name this opens no edit on the recordset; it only notes that marks must be
        // stored, and the edit begins after the last upload. Only the first caller's trace is
        // logged: with LoTW and Club Log both uploaded, just the LoTW line appears.
        auto startEdit = [&](const char* trace) {
            if (!updateRecordset) {
                updateRecordset = true;
                Common::DebugLog(QString::fromLatin1(trace));
            }
        };

        // LoTW.
        state = 2;
        // The letter test respects case: "LE" asks for LoTW and eQSL, "le" for neither.
        if (external ? options.UploadLoTW : uploads.contains(QLatin1Char('L'))) {
            state = 3;
            const bool started = DXQSLModule::SendLotWCard(marked, false);
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: LoTW upload Result = ") +
                             Common::TrueFalseText(started));
            startEdit("DDEServerModule.ExecuteLog: LoTW upload setting UpdateRecordset");
            // Each branch that sets marks adds its code, so LoTW, eQSL and Club Log together give
            // "L1E1C". The text is written out only when an exception reaches the outer handler.
            updateDiagnostic += QStringLiteral("L1");
            if (started) {
                state = 7;
                marked[Item::APP_Varnoke_LotW_QSLSDATE] = today();
                marked[Item::APP_Varnoke_LotW_QSL_SENT] = QStringLiteral("U");
                const QString rcvd = item(Item::APP_Varnoke_LotW_QSL_RCVD);
                // A received status of "Y", "S" or "V" is kept; anything else, an empty one
                // included, becomes "R".
                if (rcvd != QLatin1String("Y") && rcvd != QLatin1String("S") && rcvd != QLatin1String("V"))
                    marked[Item::APP_Varnoke_LotW_QSL_RCVD] = QStringLiteral("R");
            } else {
                // A failed start is recorded too: the sent date is blanked and the status becomes
                // "R", the same value the request-all option writes.
                state = 8;
                marked[Item::APP_Varnoke_LotW_QSLSDATE] = platform::ole::kNoDateText;
                marked[Item::APP_Varnoke_LotW_QSL_SENT] = QStringLiteral("R");
            }
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: update LoTW status fields"));
        } else if (Options::LotWRequestAllCheck()) {
            // Reached only when no LoTW upload was chosen for this QSO. The option then marks the
            // row "R" without sending anything, except where the imported status is "U".
            state = 10;
            startEdit("DDEServerModule.ExecuteLog: LoTWRequestAll setting UpdateRecordset");
            if (item(Item::APP_Varnoke_LotW_QSL_SENT) != QLatin1String("U")) {
                state = 12;
                updateDiagnostic += QStringLiteral("L2");
                marked[Item::APP_Varnoke_LotW_QSL_SENT] = QStringLiteral("R");
                Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: update LoTW status fields"));
            }
        }

        // eQSL.
        state = 20;
        // Same choice as for LoTW, with the letter "E" for a record that is not external.
        if (external ? options.UploadeQSL : uploads.contains(QLatin1Char('E'))) {
            state = 21;
            // The message over the logged row itself, its errors only logged:
            // the main window may show another QSO, and no box may wait on
            // the operator during a server command.
            const QString message = DXQSLModule::ExpandQSORecordSetCommands(rs, Item::QSLMsg);
            const bool accepted = DXQSLModule::SendeQSLCard(marked, message, false, true);
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: eQSL upload Result = ") +
                             Common::TrueFalseText(accepted));
            startEdit("DDEServerModule.ExecuteLog: eQSL upload setting UpdateRecordset");
            updateDiagnostic += QStringLiteral("E1");
            if (accepted) {
                // An accepted card is marked "Y" at once, whereas a started LoTW upload is only
                // marked "U".
                state = 25;
                marked[Item::APP_Varnoke_EQSL_QSLSDATE] = today();
                marked[Item::APP_Varnoke_EQSL_QSL_SENT] = QStringLiteral("Y");
                const QString rcvd = item(Item::APP_Varnoke_EQSL_QSL_RCVD);
                // Only "Y" and "V" are kept here; unlike in the LoTW branch, "S" is replaced by
                // "R".
                if (rcvd != QLatin1String("Y") && rcvd != QLatin1String("V"))
                    marked[Item::APP_Varnoke_EQSL_QSL_RCVD] = QStringLiteral("R");
            } else {
                state = 26;
                marked[Item::APP_Varnoke_EQSL_QSLSDATE] = platform::ole::kNoDateText;
                marked[Item::APP_Varnoke_EQSL_QSL_SENT] = QStringLiteral("R");
            }
        } else if (Options::eQSLRequestAllCheck()) {
            state = 30;
            startEdit("DDEServerModule.ExecuteLog: eQSLRequestAll setting UpdateRecordset");
            if (item(Item::APP_Varnoke_EQSL_QSL_SENT) != QLatin1String("U")) {
                state = 32;
                updateDiagnostic += QStringLiteral("E2");
                marked[Item::APP_Varnoke_EQSL_QSL_SENT] = QStringLiteral("R");
                Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: update eqsl status fields"));
            }
        }

        // Club Log.
        state = 35;
        // The automatic option covers every QSO, external or not; the stored external option adds
        // to it for external records only. The letters in uploads play no part in this service or
        // in QRZ.
        if ((Options::ClubLogAutoUploadCheck() || (external && options.UploadClubLog)) && !callsign.isEmpty()) {
            const QString station = Options::ClubLogCallsign().trimmed().toUpper();
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog uploading to ClubLog: Callsign = ") + callsign +
                             QStringLiteral(", Station Callsign = ") + station);
            state = 36;
            // A failed upload leaves the Club Log marks as imported and requests no store, unlike
            // the LoTW and eQSL branches, which record the failure in the row.
            if (ClubLogModule::UploadQSO(marked, station)) {
                state = 40;
                startEdit("DDEServerModule.ExecuteLog: Club Log upload setting UpdateRecordset");
                updateDiagnostic += QStringLiteral("C");
                marked[Item::APP_Varnoke_ClubLog] = QStringLiteral("Y");
                marked[Item::APP_Varnoke_ClubLogDate] = now();
                if (item(Item::APP_Varnoke_ClubLog_QSL_Rcvd) != QLatin1String("Y"))
                    marked[Item::APP_Varnoke_ClubLog_QSL_Rcvd] = QStringLiteral("R");
                Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: update Club Log fields"));
            }
        }

        // QRZ logbook.
        state = 42;
        if ((Options::QRZAutoUploadCheck() || (external && options.UploadQRZ)) && !callsign.isEmpty()) {
            const QString station = Options::QRZLogbookStationCallsignCombo().trimmed().toUpper();
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog uploading to QRZ: Callsign = ") + callsign +
                             QStringLiteral(", Station Callsign = ") + station);
            state = 43;
            // The upload answers with a text, and only a text that is not empty counts as success.
            // On failure the QRZ marks stay as they were.
            if (!QRZModule::UploadQSO(marked, station).isEmpty()) {
                state = 46;
                startEdit("DDEServerModule.ExecuteLog: QRZ upload setting UpdateRecordset");
                updateDiagnostic += QStringLiteral("Q");
                marked[Item::QRZcom_QSO_Upload_Status] = QStringLiteral("Y");
                marked[Item::QRZcom_QSO_Upload_Date] = now();
                // Fetched directly after the successful upload, because it returns the ID of the
                // last one and a later upload could replace it.
                marked[Item::APP_Varnoke_QRZcom_LogID] = QRZModule::GetLastQRZLogID();
                if (item(Item::APP_Varnoke_QRZcom_QSL_Rcvd) != QLatin1String("Y"))
                    marked[Item::APP_Varnoke_QRZcom_QSL_Rcvd] = QStringLiteral("R");
                Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: update QRZ fields"));
            }
        }

        state = 50;
        bool moved = false;
        if (updateRecordset) {
            state = 51;
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: Updating Recordset"));
            // Switched on around the store and off again below. The inner handler catches standard
            // exceptions so that the switch-off is still reached, and the outer handler repeats it
            // for failures elsewhere.
            DDEClientModule::IgnorePLUpdate(true);
            // The row's update reports its own failure under the caller's
            // text; the QSO stays logged and the displays follow it all the
            // same.
            try {
                // An edit already open on the row is used as it is; a new one is begun only when
                // there is none.
                if (rs.editMode() == dao::EditMode::None)
                    rs.edit();
                // Taken before the store, so the announcement names the row that was edited. The
                // announcement follows only a store that did not throw.
                const qint64 rowid = rs.bookmark().rowid;
                CorvelModule::StoreQSOOrThrow(rs, marked, {CorvelModule::NormalizeFor::Row, true, true});
                logSession().lifeCycle().announceQSOStored(rowid);
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLogPositionRecordset: CallerInfo = "
                                                      "DDEServerModule.ExecuteLog: update eQSL Sent, LoTW Sent, and "
                                                      "Club Log field"));
                // A failed store can leave the edit open, so it is cancelled here. An error from
                // the cancelling itself is swallowed, since the displays below must still be
                // brought up to date.
                try {
                    if (rs.editMode() != dao::EditMode::None)
                        rs.cancelUpdate();
                } catch (const std::exception&) {
                }
            }
            DDEClientModule::IgnorePLUpdate(false);
            Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog: Recordset update complete"));
            moved = true;
        }

        // The display follows every logged QSO, whether its marks were written
        // (and qsoStored told) or not; the row's update itself brings the
        // marks into the item boxes, the display standing on the row.
        state = 52;
        // The refresh below must not take the keyboard focus from what the operator is using; the
        // matching release follows the last display step, and the outer handler has its own.
        SetDeclineFocus(true);
        Link<CheckProgressLink>::current().UpdateProgressFilters();
        // The Callsign Progress window showing this callsign follows the QSO.
        if (platform::forms::hasDefaultInstance<CallsignProgressUI>() && callsignProgressUI().visible() &&
            callsignProgressUI().Callsign.text() == callsign)
            CorvelModule::UpdateCallsignProgress(callsign);
        state = 54;
        try {
            // A false result must not reset moved, which the store may already have set; hence the
            // test instead of a plain assignment.
            if (ShowNewestQSO())
                moved = true;
        } catch (const std::exception&) {
            // Bringing the QSO into view is a courtesy.
        }
        state = 57;
        // Only needed when no marks were to be stored and ShowNewestQSO requested no move.
        if (!moved)
            logSession().display().requestRowChangeWork();
        SetDeclineFocus(false);
        state = 58;
        Common::DebugLog(QStringLiteral("DDEServerModule.ExecuteLog Complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.ExecuteLog, LogSuccess = ") +
                                   Common::TrueFalseText(logSuccess) + QStringLiteral(", state = ") +
                                   QString::number(state));
        // Read under its own handler because the display may be the very thing that failed; the
        // text then stays empty and the remaining lines are still written.
        QString selected;
        try {
            selected = logSession().display().displayRecordset().value(QStringLiteral("Call")).toString();
        } catch (const std::exception&) {
        }
        Common::WriteErrorLog(QStringLiteral("Uploads          = ") + uploads);
        Common::WriteErrorLog(QStringLiteral("External         = ") + Common::TrueFalseText(external));
        Common::WriteErrorLog(QStringLiteral("UpdateDiagnostic = ") + updateDiagnostic);
        Common::WriteErrorLog(QStringLiteral("UpdateRecordset  = ") + Common::TrueFalseText(updateRecordset));
        Common::WriteErrorLog(QStringLiteral("Selected Call    = ") + selected);
        Common::WriteErrorLog(QStringLiteral("LogRecord        = ") + logRecord);
        // The exception may have come while either of these was switched on, so both are switched
        // off whatever step was reached.
        DDEClientModule::IgnorePLUpdate(false);
        SetDeclineFocus(false);
    }
}

} // namespace DDEServerModule
