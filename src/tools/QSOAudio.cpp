#include "tools/QSOAudio.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

namespace {
QString lastQSOAudio;
bool lastQSOAudioKnown = false;
bool recording = false;
} // namespace

namespace QSOAudioModule {

// Until a recording names one, the last recording is the one stored.
QString GetLastQSOAudio() {
    if (!lastQSOAudioKnown) {
        lastQSOAudio = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                QStringLiteral("LastQSOAudio"), QString());
        lastQSOAudioKnown = true;
    }
    return lastQSOAudio;
}

void SetLastQSOAudio(const QString& pathname) {
    lastQSOAudio = pathname;
    lastQSOAudioKnown = true;
}
bool Recording() { return recording; }

void Terminate() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("LastQSOAudio"),
                            GetLastQSOAudio());
        recording = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.Terminate"));
    }
}

} // namespace QSOAudioModule

QSOAudioConfig::QSOAudioConfig() : Form(QStringLiteral("QSOAudioConfig")) {
    setCaption(QStringLiteral("QSO Audio Configuration"));
    onLoad = [this] { Common::RestoreWindowPosition(*this); };
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

QSOAudioConfig& qsoAudioConfig() { return platform::forms::defaultInstance<QSOAudioConfig>(); }
