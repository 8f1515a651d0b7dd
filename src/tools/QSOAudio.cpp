#include "tools/QSOAudio.h"

#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// The last recording (read from the settings when first asked) and whether
// one runs.
struct QSOAudioState {
    QString lastQSOAudio;
    bool lastQSOAudioKnown = false;
    bool recording = false;
};

QSOAudioState& audio() {
    static QSOAudioState state;
    return state;
}

} // namespace

namespace QSOAudioModule {

void ResetQSOAudioState() { audio() = QSOAudioState(); }

// Until a recording names one, the last recording is the one stored.
QString GetLastQSOAudio() {
    QSOAudioState& state = audio();
    if (!state.lastQSOAudioKnown) {
        state.lastQSOAudio = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                      QStringLiteral("LastQSOAudio"), QString());
        state.lastQSOAudioKnown = true;
    }
    return state.lastQSOAudio;
}

void SetLastQSOAudio(const QString& pathname) {
    audio().lastQSOAudio = pathname;
    audio().lastQSOAudioKnown = true;
}
QString GetQSOAudioPath() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                    QStringLiteral("QSOAudioFolder"),
                                    Common::GetDataFolderPathname() + QStringLiteral("/QSOAudio"));
}

bool Recording() { return audio().recording; }

void Terminate() {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("LastQSOAudio"),
                            GetLastQSOAudio());
        audio().recording = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.Terminate"));
    }
}

} // namespace QSOAudioModule

QSOAudioConfig::QSOAudioConfig() : Form(QStringLiteral("QSOAudioConfig")) {
    setCaption(QStringLiteral("QSO Audio Configuration"));
    QSOAudioAutoDelete.move(120, 120, 4200, 255);
    QSOAudioAutoDelete.onClick = [this] {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("QSOAudioAutoDelete"), QString::number(QSOAudioAutoDelete.value() == 1));
    };
    onLoad = [this] {
        Common::RestoreWindowPosition(*this);
        QSOAudioAutoDelete.setValue(Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                              QStringLiteral("QSOAudioAutoDelete"),
                                                              QStringLiteral("0")) == 1
                                        ? 1
                                        : 0);
    };
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

QSOAudioConfig& qsoAudioConfig() { return platform::forms::defaultInstance<QSOAudioConfig>(); }
