// What the Log command does with the QSO's audio recording (attached,
// renamed after the callsign, or discarded) and its uploads to Club Log, the
// QRZ logbook, LoTW and eQSL, which follow the written row.
#include "capture/Capture.h"
#include "capture/QSOAudioLink.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOAdd.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "common/TextHelpers.h"

namespace {

// Decides the fate of the audio recording when a QSO is logged, and sends the written QSO to the
// online services. FinishQSOAudio saves, renames or discards the recording and notes the move in
// Attachment, which UndoQSOAudio uses to put the file back if the QSO was not written.
// UploadAtLogging runs once the row exists: it tries the requested services in turn, collects
// their status marks in the QSO, and stores them together through storeMarks.
const QString kRecordingAlias = QStringLiteral("VRXQSOsound");

// The logged QSO's marks stored in its row and shown by the main window.
void storeMarks(CorvelModule::AddedQSO& added, QSORecord& qso) {
    // The announcement depends on the write: when the marks could not be stored, the main window
    // is not told of a change.
    if (CorvelModule::StoreAddedQSO(added, qso, nullptr))
        logSession().lifeCycle().announceQSOStored(added.rowid);
}

} // namespace

// Gives the waiting recording a name that starts with the callsign, in the same directory, and
// returns the new path. A callsign with nothing usable in a file name returns an empty string
// before a file is touched.
QString Capture::RenameProvisionalRecording(const QString& callsign) {
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    const QString safe = Common::Safefilename(callsign.trimmed());
    if (safe.isEmpty())
        return QString();
    const QString last = audio.GetLastAudioPathname();
    // The first six characters of the old file name are dropped and the rest is kept after the
    // callsign and a hyphen, so the directory, the remainder and the extension survive.
    const QString renamed =
        Common::ContainingDirectory(last) + QLatin1Char('/') + safe + QLatin1Char('-') + Common::SimpleName(last).mid(6);
    if (!audio.MoveRecording(last, renamed))
        throw std::runtime_error(("the recording " + last + " could not be renamed " + renamed).toStdString());
    // Recorded only after the move succeeded, because UndoQSOAudio takes a filled Attachment as a
    // file that really sits at the new path.
    Attachment = {last, renamed, AudioRecorded};
    return renamed;
}

void Capture::FinishQSOAudio(Common::ProcedureScope& scope, const QString& callsign, QSORecord& qso) {
    const auto putAudioFile = [&qso](const QString& pathname) { qso[Item::APP_Varnoke_AudioFile] = pathname; };
    // Cleared first, so that a later undo cannot move a recording that belongs to an earlier QSO.
    Attachment = {};
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    // Stops the running recording and saves it under the callsign and its begin time. Only a
    // successful save sets the QSO's audio item and Attachment.
    const auto saveAs = [&](int recordedState) {
        const QString pathname = audio.GetPathname(callsign, audio.GetLastAudioBegin());
        const bool saved = audio.StopSaveRecording(kRecordingAlias, pathname);
        if (saved) {
            putAudioFile(pathname);
            // The undo path is built from an empty callsign and the same begin time, since this
            // recording never had a provisional file of its own.
            Attachment = {audio.GetPathname(QString(), audio.GetLastAudioBegin()), pathname, recordedState};
        }
        return saved;
    };
    // With automatic start and stop the keys held at Log do not matter: a running or finished
    // recording is attached to the QSO.
    if (audio.CurrentRecordingOptions().autoStartStop) {
        scope.step(20);
        if (AudioState == AudioRecording) {
            scope.step(21);
            // A failed save goes back to AudioReady with no audio item in the QSO, and
            // UndoQSOAudio then finds nothing to move.
            AudioState = saveAs(AudioRecording) ? AudioLogged : AudioReady;
        } else if (AudioState == AudioRecorded) {
            scope.step(22);
            // A failed rename throws here, before the state changes, so the recording still counts
            // as waiting.
            putAudioFile(RenameProvisionalRecording(callsign));
            AudioState = AudioLogged;
        }
        UpdateQSOAudioState();
        return;
    }
    scope.step(23);
    // Bit 1 keeps the recording and bit 4 discards it. With both held (5) the branches below test
    // shift first, so it is kept.
    const bool shift = (LogShift & 1) != 0;
    const bool alt = (LogShift & 4) != 0;
    if (AudioState == AudioRecording) {
        scope.step(24);
        if (shift) {
            saveAs(AudioRecording);
        } else if (alt) {
            audio.AbandonRecording(kRecordingAlias);
        } else {
            // Without either key the recording simply runs on past this Log, its state unchanged.
            return;
        }
        AudioState = AudioReady;
        UpdateQSOAudioState();
    } else if (AudioState == AudioRecorded) {
        scope.step(25);
        if (shift) {
            putAudioFile(RenameProvisionalRecording(callsign));
        } else if (alt) {
            audio.DeleteRecording(audio.GetLastAudioPathname());
        } else {
            // A finished recording also stays as it is, available to the next Log.
            return;
        }
        AudioState = AudioReady;
        UpdateQSOAudioState();
    }
}

void Capture::UndoQSOAudio() {
    // A recording attached to a QSO that was not written waits again, under
    // its provisional name, for the next Log.
    if (Attachment.to.isEmpty())
        return;
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    // The state returns to AudioRecorded only when the file is back under its old name; Attachment
    // is emptied either way, so a second call does nothing.
    if (audio.MoveRecording(Attachment.to, Attachment.from)) {
        AudioState = AudioRecorded;
        UpdateQSOAudioState();
    }
    Attachment = {};
}

void Capture::UploadAtLogging(Common::ProcedureScope& scope, const LoggedTexts& read, QSORecord& qso,
                              CorvelModule::AddedQSO& added, const LoggingUploads& uploads) {
    // LoTW, then eQSL: they get the callsign, the frequencies and the mode as
    // the command read them.
    bool changed = false;
    if (uploads.lotw || uploads.eqsl) {
        // The overrides go into a copy, so the values stored in the row are not replaced by the
        // texts the command read.
        QSORecord sent = qso;
        sent[Item::Call] = read.callsign;
        sent[Item::Freq] = read.txFrequency;
        sent[Item::FREQ_RX] = read.rxFrequency;
        sent[Item::Mode] = read.mode;
        const QString today = platform::ole::isoDate(UTC::CurrentTime());
        if (uploads.lotw) {
            scope.step(80);
            Common::DebugLog(QStringLiteral("Capture.LogCmd: initiating LoTW upload"));
            const bool accepted = DXQSLModule::SendLotWCard(sent, true);
            Common::DebugLog(QStringLiteral("Capture.LogCmd: LoTW upload complete, Result = ") +
                             Common::TrueFalseText(accepted));
            if (accepted) {
                changed = true;
                qso[Item::APP_Varnoke_LotW_QSLSDATE] = today;
                qso[Item::APP_Varnoke_LotW_QSL_SENT] = QStringLiteral("U");
                const QString received = qso[Item::APP_Varnoke_LotW_QSL_RCVD];
                // A received status of Y, S or V is kept; another value, or none, becomes R. So N
                // turns into R while Y stays.
                if (received != QLatin1String("Y") && received != QLatin1String("S") && received != QLatin1String("V"))
                    qso[Item::APP_Varnoke_LotW_QSL_RCVD] = QStringLiteral("R");
            }
        }
        if (uploads.eqsl) {
            scope.step(82);
            Common::DebugLog(QStringLiteral("Capture.LogCmd: initiating eQSL upload"));
            // Set after the LoTW call, so only eQSL gets the report from the Capture box; LoTW
            // gets the one in the QSO.
            sent[Item::RST_Sent] = RST_sent.text();
            const bool accepted = DXQSLModule::SendeQSLCard(sent, qso[Item::QSLMsg], true);
            Common::DebugLog(QStringLiteral("Capture.LogCmd: eQSL upload complete, Result = ") +
                             Common::TrueFalseText(accepted));
            if (accepted) {
                changed = true;
                qso[Item::APP_Varnoke_EQSL_QSLSDATE] = today;
                qso[Item::APP_Varnoke_EQSL_QSL_SENT] = QStringLiteral("Y");
                const QString received = qso[Item::APP_Varnoke_EQSL_QSL_RCVD];
                if (received != QLatin1String("Y") && received != QLatin1String("V"))
                    qso[Item::APP_Varnoke_EQSL_QSL_RCVD] = QStringLiteral("R");
            }
        }
    }

    // Then Club Log and the QRZ logbook, as the main window's save makes
    // them, with the QSO as stored.
    const QString now = platform::ole::isoDateTime(UTC::CurrentTime());
    if (uploads.clubLog) {
        scope.step(83);
        Common::DebugLog(QStringLiteral("CorvelMain.SaveQSO: initiating Club Log upload"));
        if (ClubLogModule::UploadLoggedQSO(qso)) {
            qso[Item::APP_Varnoke_ClubLog] = QStringLiteral("Y");
            // Club Log and QRZ share one time, read before both uploads, and it holds date and
            // time where LoTW and eQSL store a date alone.
            qso[Item::APP_Varnoke_ClubLogDate] = now;
            if (qso[Item::APP_Varnoke_ClubLog_QSL_Rcvd] != QLatin1String("Y"))
                qso[Item::APP_Varnoke_ClubLog_QSL_Rcvd] = QStringLiteral("R");
            changed = true;
        }
    }
    if (uploads.qrz) {
        scope.step(84);
        Common::DebugLog(QStringLiteral("CorvelMain.SaveQSO: initiating QRZ upload"));
        if (QRZModule::UploadLoggedQSO(qso)) {
            qso[Item::QRZcom_QSO_Upload_Status] = QStringLiteral("Y");
            qso[Item::QRZcom_QSO_Upload_Date] = now;
            // The log ID belongs to the last QRZ upload, so it is read straight after the accepted
            // one.
            qso[Item::APP_Varnoke_QRZcom_LogID] = QRZModule::GetLastQRZLogID();
            if (qso[Item::APP_Varnoke_QRZcom_QSL_Rcvd] != QLatin1String("Y"))
                qso[Item::APP_Varnoke_QRZcom_QSL_Rcvd] = QStringLiteral("R");
            changed = true;
        }
    }
    // The statuses go to the written row, a write of their own.
    if (changed)
        storeMarks(added, qso);
    Link<CheckProgressLink>::current().UpdateProgressFilters();
}
