// A QSO's recording in the real program over the test run's own sound server
// (PulseAudio's "Null Input"): chosen and switched on in the audio
// configuration, started by the callsign typed into the Capture window,
// saved as the QSO's wave file when the QSO is logged, played, and deleted
// with the QSO.
#include "CaptureRoadFixture.h"

#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/audio/Sound.h"
#include "support/PrivateSoundServer.h"
#include "tools/QSOAudio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

class QSOAudioRoad : public CaptureRoadTest {
protected:
    // The server is there before the program first asks for sound devices
    // (the test set-up starts it for the whole run).
    static void SetUpTestSuite() { why_ = testsupport::EnsureSoundServer(); }
    void SetUp() override {
        if (!why_.empty())
            GTEST_SKIP() << why_;
#ifndef VARNOKE_QT_AUDIO
        GTEST_SKIP() << "built without Qt Multimedia: no real sound backend";
#endif
        CaptureRoadTest::SetUp();
        setting("Configuration", "QSOAudioFolder", audioFolder());
        QDir().mkpath(audioFolder()); // a stored folder must exist to serve
        clock.setUtc(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC));
    }
    void TearDown() override {
        if (!why_.empty())
            return;
        platform::audio::backend().stopPlayback();
        CaptureRoadTest::TearDown();
        QSOAudioModule::ResetQSOAudioState();
    }
    QString audioFolder() const { return folder() + s("/QSOAudio"); }
    static void runEvents(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QTest::qWait(20);
    }

    static inline std::string why_;
};

} // namespace

TEST_F(QSOAudioRoad, TheCallsignsRecordingIsSavedWithItsQSOPlayedAndDeletedWithIt) {
    CorvelMain& main = startOnNewLog();
    showActive(main);
    Capture& c = showCapture(main);

    // Audio configuration: Enable, automatic start and stop, "Null Input".
    QSOAudioConfig& config = qsoAudioConfig();
    int card = -1;
    QElapsedTimer listed;
    listed.start();
    while (card < 0 && listed.elapsed() < 5000) {
        // The window lists the devices as it loads.
        config.unload();
        config.load();
        for (int i = 0; i < config.AudioRecordingSoundcardCombo.listCount(); ++i)
            if (config.AudioRecordingSoundcardCombo.list(i) == s("Null Input"))
                card = i;
        if (card < 0)
            runEvents(100);
    }
    config.show();
    ASSERT_GE(card, 0) << platform::audio::backend().inputDevices().join(s(", ")).toStdString();
    config.QSOAudioEnable.setValue(1);
    ASSERT_EQ(config.QSOAudioEnable.value(), 1);
    config.QSOAudioAutoStartStop.setValue(1);
    config.QSOAudioAutoDelete.setValue(1);
    config.AudioRecordingSoundcardCombo.setListIndex(card);
    config.AudioRecordingSoundcardCombo.onClick();
    EXPECT_EQ(stored("Configuration", "QSOAudioSoundcard"), s("Null Input"));
    config.hide();

    // K1ABC typed: the recording starts by itself; two seconds later the
    // QSO is logged with Ctrl+L.
    typeFrequencyAndMode(c, s("14") + c.DecimalSeparator + s("025"), s("CW"));
    typeCallsign(c, s("K1ABC"));
    ASSERT_EQ(c.AudioState, Capture::AudioRecording) << messages().join(u'|').toStdString();
    const QString begin = clock.nowUtc().toString(s("yyyy-MM-dd-hh-mm-ss"));
    QElapsedTimer recording;
    recording.start();
    runEvents(2000);
    const double seconds = static_cast<double>(recording.elapsed()) / 1000.0;
    c.Frequency.setFocus();
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(rows().size(), 1u) << messages().join(u'|').toStdString();

    const QString wave = audioFolder() + s("/K1ABC-") + begin + s(".wav");
    EXPECT_EQ(rows().back().at(CorvelModule::QSOFieldName(Item::APP_Varnoke_AudioFile)), wave);
    QFile file(wave);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << QDir(audioFolder()).entryList().join(u' ').toStdString();
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_GE(bytes.size(), 44);
    const quint32 data = qFromLittleEndian<quint32>(bytes.constData() + 40);
    EXPECT_EQ(bytes.left(40), platform::audio::WaveHeader(platform::audio::WaveFormat(), data).left(40));
    EXPECT_EQ(static_cast<qsizetype>(data) + 44, bytes.size());
    // 6,000 samples of two one-byte channels a second, whatever the server's own rate.
    EXPECT_GE(data, 0.75 * 12000 * seconds) << data << " bytes in " << seconds << " s";

    // Played on the null sink: no message.
    const int shown = static_cast<int>(messages().size());
    c.AudioCmdShift = 0;
    c.AudioCmd_Click(2);
    runEvents(300);
    EXPECT_EQ(static_cast<int>(messages().size()), shown) << messages().join(u'|').toStdString();

    // The QSO deleted with automatic deletion on: its recording goes too.
    platform::audio::backend().stopPlayback();
    corvelSetup().ConfirmDeleteCheck.setValue(0);
    qsoCommands().ShowEditLock(false);
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    rs.moveFirst();
    qsoCommands().DeleteQSO(0, false);
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(QFile::exists(wave));
}
