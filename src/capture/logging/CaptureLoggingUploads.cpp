// What the Log command does with the QSO's audio recording (attached,
// renamed after the callsign, or discarded) and its uploads to LoTW and
// eQSL, which follow the written row.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/QSOAudioLink.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/Utc.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/QSORecord.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "common/TextHelpers.h"

namespace {

const QString kRecordingAlias = QStringLiteral("VRXQSOsound");

void putAudioFile(const QString& pathname) {
    Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_AudioFile].setText(pathname);
}

} // namespace

QString Capture::RenameProvisionalRecording(const QString& callsign) {
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    const QString safe = Common::Safefilename(callsign.trimmed());
    if (safe.isEmpty())
        return QString();
    const QString last = audio.GetLastAudioPathname();
    const QString renamed =
        Common::ContainingDirectory(last) + QLatin1Char('/') + safe + QLatin1Char('-') + Common::SimpleName(last).mid(6);
    if (!audio.MoveRecording(last, renamed))
        throw std::runtime_error(("the recording " + last + " could not be renamed " + renamed).toStdString());
    audio.SetLastAudioPathname(renamed);
    Attachment = {last, renamed, AudioRecorded};
    return renamed;
}

void Capture::FinishQSOAudio(int& state, const QString& callsign) {
    Attachment = {};
    QSOAudioLink& audio = Link<QSOAudioLink>::current();
    const auto saveAs = [&](int recordedState) {
        const QString pathname = audio.GetPathname(callsign, audio.GetLastAudioBegin());
        const bool saved = audio.StopSaveRecording(kRecordingAlias, pathname);
        if (saved) {
            putAudioFile(pathname);
            Attachment = {audio.GetPathname(QString(), audio.GetLastAudioBegin()), pathname, recordedState};
        }
        return saved;
    };
    if (audio.AutoStartStop()) {
        state = 20;
        if (AudioState == AudioRecording) {
            state = 21;
            AudioState = saveAs(AudioRecording) ? AudioLogged : AudioReady;
        } else if (AudioState == AudioRecorded) {
            state = 22;
            putAudioFile(RenameProvisionalRecording(callsign));
            AudioState = AudioLogged;
        }
        UpdateQSOAudioState();
        return;
    }
    state = 23;
    const bool shift = (LogShift & 1) != 0;
    const bool alt = (LogShift & 4) != 0;
    if (AudioState == AudioRecording) {
        state = 24;
        if (shift) {
            saveAs(AudioRecording);
        } else if (alt) {
            audio.AbandonRecording(kRecordingAlias);
        } else {
            return;
        }
        AudioState = AudioReady;
        UpdateQSOAudioState();
    } else if (AudioState == AudioRecorded) {
        state = 25;
        if (shift) {
            putAudioFile(RenameProvisionalRecording(callsign));
        } else if (alt) {
            audio.DeleteRecording(audio.GetLastAudioPathname());
        } else {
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
    if (audio.MoveRecording(Attachment.to, Attachment.from)) {
        audio.SetLastAudioPathname(Attachment.from);
        AudioState = AudioRecorded;
        UpdateQSOAudioState();
    }
    Attachment = {};
}

void Capture::UploadAtLogging(int& state, const QString& callsign, const QString& mode, bool lotw, bool eqsl) {
    if (!lotw && !eqsl)
        return;
    auto& box = Link<ItemBoxesLink>::current().Fieldbox();
    QSORecord qso = QSOFromItemBoxes();
    qso[Item::Call] = callsign;
    qso[Item::Mode] = mode;
    const QString today = platform::ole::isoDate(UTC::CurrentTime());
    bool changed = false;
    if (lotw) {
        state = 80;
        Common::DebugLog(QStringLiteral("Capture.LogCmd: initiating LoTW upload"));
        const bool sent = DXQSLModule::SendLotWCard(qso, true);
        Common::DebugLog(QStringLiteral("Capture.LogCmd: LoTW upload complete, Result = ") +
                         Common::TrueFalseText(sent));
        if (sent) {
            changed = true;
            box[Item::APP_Varnoke_LotW_QSLSDATE].setText(today);
            box[Item::APP_Varnoke_LotW_QSL_SENT].setText(QStringLiteral("U"));
            const QString received = box[Item::APP_Varnoke_LotW_QSL_RCVD].text();
            if (received != QLatin1String("Y") && received != QLatin1String("S") && received != QLatin1String("V"))
                box[Item::APP_Varnoke_LotW_QSL_RCVD].setText(QStringLiteral("R"));
        }
    }
    if (eqsl) {
        state = 82;
        Common::DebugLog(QStringLiteral("Capture.LogCmd: initiating eQSL upload"));
        qso[Item::RST_Sent] = RST_sent.text();
        const bool sent = DXQSLModule::SendeQSLCard(qso, box[Item::QSLMsg].text(), true);
        Common::DebugLog(QStringLiteral("Capture.LogCmd: eQSL upload complete, Result = ") +
                         Common::TrueFalseText(sent));
        if (sent) {
            changed = true;
            box[Item::APP_Varnoke_EQSL_QSLSDATE].setText(today);
            box[Item::APP_Varnoke_EQSL_QSL_SENT].setText(QStringLiteral("Y"));
            const QString received = box[Item::APP_Varnoke_EQSL_QSL_RCVD].text();
            if (received != QLatin1String("Y") && received != QLatin1String("V"))
                box[Item::APP_Varnoke_EQSL_QSL_RCVD].setText(QStringLiteral("R"));
        }
    }
    // The statuses go to the written row, a write of their own.
    if (changed)
        Link<CaptureMainLink>::current().SaveUploadStatus();
}
