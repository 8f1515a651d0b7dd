#include "tools/QSOAudio.h"

#include "capture/Capture.h"
#include "capture/QSOAudioLink.h"
#include "common/DataFolder.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WindowPlacement.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/sys/Sound.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Configuration");
const QString kCaption = QStringLiteral("Varnoke QSO Audio");

// The last recording (read from the settings when first asked), its begin,
// and the alias of the one that runs.
struct QSOAudioState {
    QString lastQSOAudio;
    bool lastQSOAudioKnown = false;
    double lastBegin = platform::ole::kNoDate;
    QString recordingAlias;
    bool recording = false;
};

QSOAudioState& audio() {
    static QSOAudioState state;
    return state;
}

void tell(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kCaption); }

QString canonicalFolder() { return QFileInfo(QSOAudioModule::GetQSOAudioPath()).canonicalFilePath(); }

} // namespace

namespace QSOAudioModule {

void ResetQSOAudioState() { audio() = QSOAudioState(); }

QString GetLastQSOAudio() {
    QSOAudioState& state = audio();
    if (!state.lastQSOAudioKnown) {
        state.lastQSOAudio = Common::GetStringSetting(kApp, kSection, QStringLiteral("LastQSOAudio"), QString());
        state.lastQSOAudioKnown = true;
    }
    return state.lastQSOAudio;
}

void SetLastQSOAudio(const QString& pathname) {
    audio().lastQSOAudio = pathname;
    audio().lastQSOAudioKnown = true;
}

QString GetQSOAudioPath() {
    return Common::GetStringSetting(kApp, kSection, QStringLiteral("QSOAudioFolder"),
                                    Common::GetDataFolderPathname() + QStringLiteral("/QSOAudio"));
}

bool CreateAudioFolder(QString& failure) {
    const QString folder = GetQSOAudioPath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        failure = QStringLiteral("unable to create ") + folder;
        return false;
    }
    return true;
}

bool Recording() { return audio().recording; }

bool StartRecording(const QString& alias, int device) {
    try {
        if (audio().recording)
            return false;
        platform::sys::Sound::Backend& sound = platform::sys::Sound::backend();
        if (device < 0 || device >= sound.inputDevices().size()) {
            tell(QStringLiteral("unable to start recording: invalid soundcard selected"));
            return false;
        }
        QString error;
        if (!sound.open(alias, device, error) || !sound.setFormat(alias, platform::sys::Sound::WaveFormat(), error) ||
            !sound.record(alias, error)) {
            sound.close(alias);
            tell(QStringLiteral("unable to start recording: ") + error);
            return false;
        }
        audio().lastBegin = UTC::CurrentTime();
        audio().recordingAlias = alias;
        audio().recording = true;
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.StartRecording"));
        return false;
    }
}

bool StopSaveRecording(const QString& alias, const QString& pathname) {
    try {
        if (!audio().recording)
            return false;
        platform::sys::Sound::Backend& sound = platform::sys::Sound::backend();
        QString error;
        sound.stop(alias, error);
        bool saved = false;
        if (pathname.trimmed().isEmpty()) {
            tell(QStringLiteral("unable to save recording: no pathname specified"));
        } else if (!QFileInfo(QFileInfo(pathname).absolutePath()).isDir()) {
            tell(QStringLiteral("unable to save recording, folder does not exist: ") + QFileInfo(pathname).absolutePath());
        } else if (!sound.save(alias, pathname, error)) {
            tell(QStringLiteral("unable to save recording: ") + error);
        } else {
            SetLastQSOAudio(pathname);
            saved = true;
        }
        sound.close(alias);
        audio().recording = false;
        return saved;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.StopSaveRecording"));
        return false;
    }
}

void AbandonRecording(const QString& alias) {
    try {
        if (!audio().recording)
            return;
        QString error;
        platform::sys::Sound::backend().stop(alias, error);
        platform::sys::Sound::backend().close(alias);
        audio().recording = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.AbandonRecording"));
    }
}

double GetLastAudioBegin() { return audio().lastBegin; }

QString GetPathname(const QString& callsign, double begin) {
    const QString call = callsign.trimmed();
    const QString name = call.isEmpty() ? QStringLiteral("Audio") : Common::Safefilename(call);
    const platform::ole::DateParts p = platform::ole::toParts(begin);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return GetQSOAudioPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(p.year) +
           QLatin1Char('-') + two(p.month) + QLatin1Char('-') + two(p.day) + QLatin1Char('-') + two(p.hour) +
           QLatin1Char('-') + two(p.minute) + QLatin1Char('-') + two(p.second) + QStringLiteral(".wav");
}

bool InAudioFolder(const QString& pathname) {
    if (pathname.trimmed().isEmpty())
        return false;
    const QString folder = canonicalFolder();
    const QString parent = QFileInfo(QFileInfo(pathname).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && parent == folder && !QFileInfo(pathname).fileName().isEmpty();
}

bool MoveRecording(const QString& from, const QString& to) {
    if (!InAudioFolder(from) || !InAudioFolder(to)) {
        Common::WriteErrorLog(QStringLiteral("QSOAudioModule.MoveRecording: not moved, outside the audio folder: ") +
                              from + QStringLiteral(" -> ") + to);
        return false;
    }
    if (QFileInfo::exists(to))
        QFile::remove(to);
    return QFile::rename(from, to);
}

bool DeleteRecording(const QString& pathname) {
    if (pathname.trimmed().isEmpty())
        return false;
    if (!InAudioFolder(pathname)) {
        Common::WriteErrorLog(QStringLiteral("QSOAudioModule.DeleteRecording: not deleted, outside the audio folder: ") +
                              pathname);
        return false;
    }
    return QFile::remove(pathname);
}

void PlayLastQSOAudio() {
    const QString last = GetLastQSOAudio();
    if (last.isEmpty() || !QFileInfo(last).isFile())
        return;
    QString error;
    if (!platform::sys::Sound::backend().play(last, error))
        Common::DebugLog(QStringLiteral("QSOAudioModule.PlayLastQSOAudio: ") + error);
}

void StopPlayback() { platform::sys::Sound::backend().stopPlayback(); }

void Terminate() {
    try {
        Common::SaveSetting(kApp, kSection, QStringLiteral("LastQSOAudio"), GetLastQSOAudio());
        AbandonRecording(audio().recordingAlias);
        audio().recording = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioModule.Terminate"));
    }
}

} // namespace QSOAudioModule

QSOAudioConfig::QSOAudioConfig() : Form(QStringLiteral("QSOAudioConfig")) {
    setCaption(QStringLiteral("QSO Audio Configuration"));
    QSOAudioEnable.move(120, 120, 4200, 255);
    QSOAudioAutoStartStop.move(120, 480, 4200, 255);
    SoundcardLabel.move(120, 870, 1800, 255);
    AudioRecordingSoundcardCombo.move(2040, 840, 2400, 315);
    QSOAudioAutoDelete.move(120, 1320, 4200, 255);
    platform::forms::fitDesignToFont(client());
    const QSizeF extent = platform::forms::controlsExtent(client());
    setClientSize(extent.width(), extent.height());
    const auto store = [](const char* key, const QString& value) {
        Common::SaveSetting(kApp, kSection, QString::fromLatin1(key), value);
    };
    QSOAudioAutoDelete.onClick = [this, store] { store("QSOAudioAutoDelete", QString::number(QSOAudioAutoDelete.value() == 1)); };
    QSOAudioAutoStartStop.onClick = [this, store] {
        store("QSOAudioAutoStartStop", QString::number(QSOAudioAutoStartStop.value() == 1));
    };
    AudioRecordingSoundcardCombo.onClick = [this, store] { store("QSOAudioSoundcard", AudioRecordingSoundcardCombo.text()); };
    QSOAudioEnable.onClick = [this, store] {
        capture().EnableQSOAudio(QSOAudioEnable.value() == 1);
        store("QSOAudioEnable", QString::number(QSOAudioEnable.value() == 1));
    };
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

void QSOAudioConfig::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        const auto stored = [](const char* key) {
            return Common::GetIntegerSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("0")) == 1 ? 1 : 0;
        };
        QSOAudioAutoDelete.setValue(stored("QSOAudioAutoDelete"));
        QSOAudioAutoStartStop.setValue(stored("QSOAudioAutoStartStop"));
        AudioRecordingSoundcardCombo.clear();
        const QStringList devices = platform::sys::Sound::backend().inputDevices();
        for (int i = 0; i < devices.size(); ++i) {
            AudioRecordingSoundcardCombo.addItem(devices[i]);
            AudioRecordingSoundcardCombo.setItemData(AudioRecordingSoundcardCombo.newIndex(), i);
        }
        const QString card = Common::GetStringSetting(kApp, kSection, QStringLiteral("QSOAudioSoundcard"), QString());
        for (int i = 0; i < AudioRecordingSoundcardCombo.listCount(); ++i)
            if (AudioRecordingSoundcardCombo.list(i) == card)
                AudioRecordingSoundcardCombo.setListIndex(i);
        // The stored Enable setting reaches the Capture window whether or not
        // the box changes.
        QSOAudioEnable.setValue(stored("QSOAudioEnable"));
        capture().EnableQSOAudio(QSOAudioEnable.value() == 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSOAudioConfig.Form_Load"));
    }
}

QSOAudioConfig& qsoAudioConfig() { return platform::forms::defaultInstance<QSOAudioConfig>(); }

namespace {

// The Capture window's audio: the configuration window's options and the
// module's recordings.
class CaptureAudio final : public QSOAudioLink {
public:
    bool AutoStartStop() override { return qsoAudioConfig().QSOAudioAutoStartStop.value() == 1; }
    int RecordingDevice() override {
        platform::forms::ComboBox& card = qsoAudioConfig().AudioRecordingSoundcardCombo;
        return card.listIndex() < 0 ? -1 : int(card.itemData(card.listIndex()));
    }
    void ShowConfiguration() override {
        QSOAudioConfig& config = qsoAudioConfig();
        config.show();
        config.setWindowState(0);
    }
    bool StartRecording(const QString& alias, int device) override {
        return QSOAudioModule::StartRecording(alias, device);
    }
    bool StopSaveRecording(const QString& alias, const QString& pathname) override {
        return QSOAudioModule::StopSaveRecording(alias, pathname);
    }
    void AbandonRecording(const QString& alias) override { QSOAudioModule::AbandonRecording(alias); }
    bool CreateAudioFolder(QString& failure) override { return QSOAudioModule::CreateAudioFolder(failure); }
    double GetLastAudioBegin() override { return QSOAudioModule::GetLastAudioBegin(); }
    QString GetLastAudioPathname() override {
        // A stored pathname outside the audio folder is not the program's recording.
        const QString last = QSOAudioModule::GetLastQSOAudio();
        if (!last.isEmpty() && !QSOAudioModule::InAudioFolder(last)) {
            Common::WriteErrorLog(QStringLiteral("QSOAudioModule: last recording outside the audio folder ignored: ") +
                                  last);
            return QString();
        }
        return last;
    }
    void SetLastAudioPathname(const QString& pathname) override { QSOAudioModule::SetLastQSOAudio(pathname); }
    QString GetPathname(const QString& callsign, double begin) override {
        return QSOAudioModule::GetPathname(callsign, begin);
    }
    bool MoveRecording(const QString& from, const QString& to) override {
        return QSOAudioModule::MoveRecording(from, to);
    }
    bool DeleteRecording(const QString& pathname) override { return QSOAudioModule::DeleteRecording(pathname); }
    void PlayLastQSOAudio() override { QSOAudioModule::PlayLastQSOAudio(); }
    void StopPlayback() override { QSOAudioModule::StopPlayback(); }
};

} // namespace

void InstallQSOAudioLink() {
    static CaptureAudio link;
    Link<QSOAudioLink>::install(&link);
}
