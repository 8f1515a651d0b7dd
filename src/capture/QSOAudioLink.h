#pragma once

#include "common/Link.h"
#include "platform/core/OleDate.h"

#include <QString>

// What the Capture window asks of the QSO audio recording module and its
// configuration window (tools/QSOAudio.h), which installs its own
// (InstallToolsLinks). Until then there is no sound card: nothing records,
// and the options read unticked.
class QSOAudioLink {
public:
    virtual ~QSOAudioLink() = default;

    // ---- The audio configuration window's options.
    struct RecordingOptions {
        // "Automatically start and stop recording".
        bool autoStartStop = false;
        // The device number of the selected recording sound card; -1 when
        // none is selected.
        int device = -1;
    };
    // The options as the window holds them (the window itself is shown
    // through CaptureNotices::showAudioConfiguration).
    virtual RecordingOptions CurrentRecordingOptions() { return {}; }

    // ---- The recordings, under an alias.
    // Starts recording on the device (the UTC time becomes the last
    // recording's begin); false when it did not start (the module told the
    // operator why, except when a recording already runs).
    virtual bool StartRecording(const QString& alias, int device) {
        (void)alias;
        (void)device;
        return false;
    }
    // Stops the running recording and saves it as pathname, which becomes
    // the last recording; false (with the module's message) when it failed,
    // false and silent when nothing was recording.
    virtual bool StopSaveRecording(const QString& alias, const QString& pathname) {
        (void)alias;
        (void)pathname;
        return false;
    }
    // Stops and drops the running recording.
    virtual void AbandonRecording(const QString& alias) { (void)alias; }
    // The audio folder exists, made when missing; false (with the reason in
    // failure) when it cannot be.
    virtual bool CreateAudioFolder(QString& failure) {
        failure = QStringLiteral("no audio recording");
        return false;
    }
    // The begin (OLE date, UTC) of the current or last recording; the date
    // 4000-01-01 when there is none.
    virtual double GetLastAudioBegin() { return platform::ole::kNoDate; }
    virtual QString GetLastAudioPathname() { return QString(); }
    // The pathname of a recording: the audio folder, the file-safe callsign
    // (or Audio for a blank one), "-", the begin as yyyy-mm-dd-hh-nn-ss,
    // ".wav".
    virtual QString GetPathname(const QString& callsign, double begin) {
        (void)callsign;
        (void)begin;
        return QString();
    }
    // A recording file moved (replacing the destination), which then is the
    // last recording, or deleted, only inside the audio folder; false when it
    // was not.
    virtual bool MoveRecording(const QString& from, const QString& to) {
        (void)from;
        (void)to;
        return false;
    }
    virtual bool DeleteRecording(const QString& pathname) {
        (void)pathname;
        return false;
    }
    virtual void PlayLastQSOAudio() {}
    virtual void StopPlayback() {}
};
