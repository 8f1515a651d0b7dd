#pragma once

#include "platform/forms/Form.h"

#include <QString>

// QSO audio recording's end of run and its configuration window.
namespace QSOAudioModule {

// The pathname of the last QSO recording.
QString GetLastQSOAudio();
void SetLastQSOAudio(const QString& pathname);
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
};

QSOAudioConfig& qsoAudioConfig();
