// The Capture window's QSO audio: its state, the one audio button of the
// four beside the Log button that shows it, and what the buttons do.
#include "capture/Capture.h"
#include "capture/CaptureNotices.h"
#include "capture/QSOAudioLink.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {

// Drives QSO audio as a small state machine around AudioState. A mouse press stores the modifier
// keys, the click that follows passes them to AudioCmd_Click, which calls the audio link and picks
// the next state, and UpdateQSOAudioState then shows the matching button and tips. EnableQSOAudio
// and InitializeAudio change the state from outside the buttons and finish with the same update.
// Code that sets AudioState must call that update afterwards, or the buttons keep showing the old
// state.
const QString kAlias = QStringLiteral("VRXQSOsound");
const QString kRecordingCaption = QStringLiteral("Varnoke Audio Recording");
const QString kLogToolTip = QStringLiteral(
    "click to create a new log entry for this QSO, record it, and clear all fields; CTRL-click to also upload a QSL to "
    "eQSL.cc");

} // namespace

void Capture::buildAudio() {
    // Buttons 0, 1 and 4 have fixed tips. Button 2 gets its tip in UpdateQSOAudioState, because it
    // names the last recording.
    AudioCmd[0].setToolTipText(
        QStringLiteral("click to start recording audio; CTRL-click to display the Audio Recording Configuration window"));
    AudioCmd[1].setToolTipText(QStringLiteral(
        "recording QSO audio; click to stop recording;  Shift-click to stop, close & save; Alt-click to stop, close, & "
        "discard"));
    AudioCmd[4].setToolTipText(QStringLiteral(
        "Audio Recording is disabled; CTRL-click to display the Audio Recording Configuration window, from which Audio "
        "Recording can be enabled"));
    // Picture buttons: record (a red dot), stop, play, and recording off.
    QPixmap record(12, 12);
    // A new pixmap holds undefined pixels, so it has to be cleared before the dot is drawn.
    record.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into an icon.
        QPainter painter(&record);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 0, 0));
        painter.drawEllipse(1, 1, 10, 10);
    }
    QStyle* style = client()->style();
    const std::pair<int, QIcon> pictures[] = {{0, QIcon(record)},
                                              {1, style->standardIcon(QStyle::SP_MediaStop)},
                                              {2, style->standardIcon(QStyle::SP_MediaPlay)},
                                              {4, style->standardIcon(QStyle::SP_MediaVolumeMuted)}};
    for (const auto& [index, picture] : pictures) {
        AudioCmd[index].button()->setIcon(picture);
        AudioCmd[index].button()->setIconSize(QSize(12, 12));
    }
    // The click event brings only the button's index, so the modifiers are kept from the press
    // before it: 1 is Shift, 2 is Ctrl and 4 is Alt.
    AudioCmd.bind(&CommandButton::onMouseDown,
                  [this](int, int, int shift, double, double) { AudioCmdShift = shift; });
    AudioCmd.bind(&CommandButton::onClick, [this](int index) { AudioCmd_Click(index); });
    LogCmd.setToolTipText(kLogToolTip);
}

void Capture::UpdateQSOAudioState() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.UpdateQSOAudioState, AudioState = ") + QString::number(AudioState));
        // Hides the three working buttons first, so that whichever is shown below stands alone.
        for (int i : {0, 1, 2})
            AudioCmd[i].setVisible(false);
        QString logTip = kLogToolTip;
        if (AudioState == AudioDisabled) {
            AudioCmd[4].setVisible(true);
            LogCmd.setToolTipText(logTip);
            return;
        }
        AudioCmd[4].setVisible(false);
        // The state's number is also the index of its button, except that a logged recording
        // shares the play button with a recorded one. Changing the state numbers would show the
        // wrong button.
        AudioCmd[AudioState == AudioLogged ? 2 : AudioState].setVisible(true);
        if (AudioState == AudioRecording || AudioState == AudioRecorded)
            logTip += QStringLiteral(
                "; Shift-click to save the recorded audio file with the QSO; Alt-click to discard the recorded audio file");
        LogCmd.setToolTipText(logTip);
        if (AudioState == AudioRecorded || AudioState == AudioLogged) {
            const QString last = Link<QSOAudioLink>::current().GetLastAudioPathname().trimmed();
            QString tip = QStringLiteral("clicking will not play an audio file, because none exists");
            // The path may be remembered after its file has gone, so the file itself is checked
            // before the tip offers to play it.
            if (!last.isEmpty() && QFileInfo(last).isFile()) {
                tip = QStringLiteral("click to play ") + Common::SimpleName(last);
                tip += AudioState == AudioRecorded
                           ? QStringLiteral("; Ctrl-click to stop playback; Shift-click to close & save; Alt-click to "
                                            "close & discard")
                           : QStringLiteral("; Ctrl-click to stop playback; Shift-click or Alt-click to set audio state "
                                            "to Ready");
            }
            AudioCmd[2].setToolTipText(tip);
        }
    });
}

void Capture::AudioCmd_Click(int index) {
    Common::ProcedureScope("Capture").guard([&] {
        const int mask = AudioCmdShift;
        Common::DebugLog(QStringLiteral("Capture.AudioCmd_Click, Index = ") + QString::number(index) +
                         QStringLiteral(", AudioState = ") + QString::number(AudioState));
        FocusCallsign();
        QSOAudioLink& audio = Link<QSOAudioLink>::current();
        // A lambda, so the path is worked out only in the branches that save, from the start time
        // of the recording being stopped.
        const auto provisional = [&audio] { return audio.GetPathname(QString(), audio.GetLastAudioBegin()); };
        switch (index) {
        case 0:
            // Ctrl is tested before the device, so the configuration window opens even when no
            // soundcard is selected. A negative device means none is, and a failed start leaves
            // the state unchanged.
            if (mask == 2) {
                captureNotices().showAudioConfiguration();
            } else if (audio.CurrentRecordingOptions().device < 0) {
                platform::Dialogs::current().msgBox(QStringLiteral("No audio recording soundcard selected"),
                                                    platform::vbOKOnly, kRecordingCaption);
                captureNotices().showAudioConfiguration();
            } else if (audio.StartRecording(kAlias, audio.CurrentRecordingOptions().device)) {
                AudioState = AudioRecording;
            }
            break;
        case 1:
            // Modifiers are compared as whole values, so a combination such as Shift with Ctrl, 3,
            // matches no branch and recording goes on. A plain click leads to playback only if the
            // save succeeded; otherwise the state returns to ready.
            if (mask == 0 || mask == 2)
                AudioState = audio.StopSaveRecording(kAlias, provisional()) ? AudioRecorded : AudioReady;
            else if (mask == 4) {
                audio.AbandonRecording(kAlias);
                AudioState = AudioReady;
            } else if (mask == 1) {
                // Saves like a plain click but goes straight to ready, whatever the save returned,
                // so the play button is not offered.
                audio.StopSaveRecording(kAlias, provisional());
                AudioState = AudioReady;
            }
            break;
        case 2:
            if (mask == 0) {
                audio.PlayLastQSOAudio();
            } else if (mask == 2) {
                audio.StopPlayback();
            } else if (mask == 4) {
                // Alt deletes the file only while it is not yet logged. Once the state is
                // AudioLogged, the file stays and only the state is reset.
                if (AudioState == AudioRecorded)
                    audio.DeleteRecording(audio.GetLastAudioPathname());
                AudioState = AudioReady;
            } else if (mask == 1) {
                AudioState = AudioReady;
            }
            break;
        case 4:
            if (mask == 2)
                captureNotices().showAudioConfiguration();
            break;
        default: break;
        }
        // Runs after every branch, including those that changed nothing, so the buttons always
        // match the state.
        UpdateQSOAudioState();
    });
}

void Capture::EnableQSOAudio(bool enable) {
    Common::ProcedureScope("Capture").guard([&] {
        QSOAudioLink& audio = Link<QSOAudioLink>::current();
        if (enable) {
            AudioState = AudioReady;
        } else {
            // Audio must not be switched off with a recording left open: Yes saves it under its
            // provisional path, and No abandons it.
            if (AudioState == AudioRecording) {
                const QString provisional = audio.GetPathname(QString(), audio.GetLastAudioBegin());
                if (platform::Dialogs::current().msgBox(QStringLiteral("Save the current audio recording in ") +
                                                            provisional + QStringLiteral(" ?"),
                                                        platform::vbYesNo, kRecordingCaption) == platform::vbYes)
                    audio.StopSaveRecording(kAlias, provisional);
                else
                    audio.AbandonRecording(kAlias);
            } else if (AudioState == AudioRecorded || AudioState == AudioLogged) {
                // Playback is stopped before the question, so the file is no longer being played
                // if the operator chooses to delete it.
                audio.StopPlayback();
                const QString last = audio.GetLastAudioPathname();
                if (platform::Dialogs::current().msgBox(QStringLiteral("Delete the current audio recording in ") + last +
                                                            QStringLiteral(" ?"),
                                                        platform::vbYesNo, kRecordingCaption) == platform::vbYes)
                    audio.DeleteRecording(last);
            }
            AudioState = AudioDisabled;
        }
        UpdateQSOAudioState();
    });
}

void Capture::InitializeAudio() {
    Common::ProcedureScope("Capture").guard([&] {
        AudioState = AudioReady;
        QString failure;
        if (Link<QSOAudioLink>::current().CreateAudioFolder(failure)) {
            UpdateQSOAudioState();
            return;
        }
        // With the state already disabled, the call below finds no recording to ask about and only
        // refreshes the buttons.
        AudioState = AudioDisabled;
        EnableQSOAudio(false);
        // The detailed reason goes to the log, while the operator gets a general message.
        Common::DebugLog(QStringLiteral("QSOAudioModule.CreateAudioFolder: ") + failure);
        platform::Dialogs::current().msgBox(
            QStringLiteral("unable to create folder for audio recordings; audio recording functions are disabled"),
            platform::vbOKOnly, QStringLiteral("Varnoke QSO Audio"));
    });
}
