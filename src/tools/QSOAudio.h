#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"

#include <QString>

// QSO audio recording's end of run and its configuration window.
namespace QSOAudioModule {

// Forgets the last recording and the recording flag (tests).
void ResetQSOAudioState();
// The pathname of the last QSO recording.
QString GetLastQSOAudio();
void SetLastQSOAudio(const QString& pathname);
// The folder of the QSO recordings: Configuration\QSOAudioFolder, by default
// "QSOAudio" in the data folder.
QString GetQSOAudioPath();
// True while a recording runs (none can in this build).
bool Recording();
// Saves the last QSO audio pathname to Configuration\LastQSOAudio, then
// abandons a recording in progress.
void Terminate();

} // namespace QSOAudioModule

// The QSO audio configuration window: loaded hidden at start-up, kept until
// shutdown.
class QSOAudioConfig : public platform::forms::Form {
public:
    QSOAudioConfig();
    // "Automatically delete QSO Audio file": deleting a QSO deletes its
    // recording (Configuration\QSOAudioAutoDelete, restored at the load).
    platform::forms::CheckBox QSOAudioAutoDelete{client(), QStringLiteral("Automatically delete QSO Audio file")};
};

QSOAudioConfig& qsoAudioConfig();
