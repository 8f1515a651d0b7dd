// The Capture window's Log in the real program, past its LoTW road: the QSO's
// recording kept, renamed after the callsign or dropped as the audio option
// and the keys held on Log say, over a sound card of the test's own; the eQSL
// upload Ctrl forces, a "!" callsign uploaded nowhere, a refused eQSL upload
// left to be sent later; the Club Log and QRZ uploads asked of the save; and
// a mobile call without entity, End without Begin and the contest rule.
#include "CaptureRoadFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/MainFrame.h"
#include "online/OnlineModules.h"
#include "online/tqsl/TQSL.h"
#include "platform/audio/TestBackend.h"
#include "support/FakeHttpService.h"
#include "tools/QSOAudio.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

class CaptureLogRoad : public CaptureRoadTest {
protected:
    void SetUp() override {
        CaptureRoadTest::SetUp();
        platform::audio::install(&sound);
        setting("Configuration", "QSOAudioFolder", audioFolder());
        QDir().mkpath(audioFolder()); // a stored folder must exist to serve
        setting("Configuration", "QSOAudioEnable", s("1"));
        setting("Configuration", "QSOAudioSoundcard", s("Line In"));
        clock.setUtc(QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC));
    }
    void TearDown() override {
        CaptureRoadTest::TearDown();
        QSOAudioModule::ResetQSOAudioState();
        ClubLogModule::SetRealtimeUploader({});
        QRZModule::SetRealtimeUploader({});
        platform::audio::install(nullptr);
    }
    QString audioFolder() const { return folder() + s("/QSOAudio"); }
    QStringList recordings() const { return QDir(audioFolder()).entryList({s("*.wav")}, QDir::Files, QDir::Name); }

    // The program on a new log with the Capture window shown and active.
    Capture& startCapture() {
        CorvelMain& main = startOnNewLog();
        showActive(main);
        return showCapture(main);
    }
    // A QSO with the callsign on 14.025 in CW, the callsign looked up.
    static void enter(Capture& c, const QString& call) {
        // The program's events run between two QSOs.
        QCoreApplication::processEvents();
        typeFrequencyAndMode(c, s("14") + c.DecimalSeparator + s("025"), s("CW"));
        typeCallsign(c, call);
    }
    // The operator clicks Log holding the keys.
    static void clickLog(Capture& c, Qt::KeyboardModifiers keys) {
        QWidget* button = c.LogCmd.widget();
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, keys, button->rect().center());
    }
    static QString logged(int item) { return rows().back().at(CorvelModule::QSOFieldName(item)); }

    platform::audio::TestBackend sound;
};

} // namespace

TEST_F(CaptureLogRoad, TheRecordingIsKeptRenamedOrDroppedAsTheOptionAndTheKeysSay) {
    Capture& c = startCapture();
    ASSERT_EQ(c.AudioState, Capture::AudioReady);
    const struct {
        bool automatic;
        int state; // recording, or stopped under its provisional name
        Qt::KeyboardModifiers keys;
        const char* call;
        const char* kept; // the QSO's recording, "" for none
        int after;
        int files; // recordings left in the folder
    } cases[] = {
        {true, Capture::AudioRecording, Qt::NoModifier, "K1ABC", "K1ABC", Capture::AudioLogged, 1},
        {true, Capture::AudioRecorded, Qt::NoModifier, "K1ABC/P", "K1ABC-P", Capture::AudioLogged, 1},
        {false, Capture::AudioRecording, Qt::NoModifier, "W1AW", "", Capture::AudioRecording, 0},
        {false, Capture::AudioRecording, Qt::ShiftModifier, "W1AW", "W1AW", Capture::AudioReady, 1},
        {false, Capture::AudioRecording, Qt::AltModifier, "W1AW", "", Capture::AudioReady, 0},
        {false, Capture::AudioRecording, Qt::ShiftModifier | Qt::AltModifier, "W1AW", "W1AW", Capture::AudioReady, 1},
        {false, Capture::AudioRecorded, Qt::ShiftModifier, "W1AW/P", "W1AW-P", Capture::AudioReady, 1},
        {false, Capture::AudioRecorded, Qt::AltModifier, "W1AW", "", Capture::AudioReady, 0},
        {false, Capture::AudioRecorded, Qt::NoModifier, "W1AW", "", Capture::AudioRecorded, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.call) + (k.automatic ? " automatic " : " manual ") + std::to_string(int(k.keys)));
        // A fresh recording begun a minute after the last, in an empty folder.
        QSOAudioModule::AbandonRecording(s("VRXQSOsound"));
        for (const QString& f : recordings())
            QFile::remove(audioFolder() + QLatin1Char('/') + f);
        clock.advance(60000);
        const QString begin = clock.nowUtc().toString(s("yyyy-MM-dd-hh-mm-ss"));
        qsoAudioConfig().QSOAudioAutoStartStop.setValue(k.automatic ? 1 : 0);
        c.AudioState = Capture::AudioReady;
        c.AudioCmdShift = 0;
        // The callsign starts the recording when that is automatic; else the
        // audio button does.
        enter(c, QString::fromLatin1(k.call));
        if (!k.automatic)
            c.AudioCmd_Click(0);
        ASSERT_EQ(c.AudioState, Capture::AudioRecording);
        if (k.state == Capture::AudioRecorded) {
            c.AudioCmd_Click(1);
            ASSERT_EQ(c.AudioState, Capture::AudioRecorded);
            ASSERT_EQ(recordings(), QStringList{s("Audio-") + begin + s(".wav")});
        }
        const std::size_t before = rows().size();
        ASSERT_NO_FATAL_FAILURE(clickLog(c, k.keys));
        ASSERT_EQ(rows().size(), before + 1) << messages().join(u'|').toStdString();
        EXPECT_EQ(logged(Item::Call), QString::fromLatin1(k.call));
        const QString kept = *k.kept ? audioFolder() + QLatin1Char('/') + QString::fromLatin1(k.kept) + QLatin1Char('-') +
                                           begin + s(".wav")
                                     : QString();
        EXPECT_EQ(logged(Item::APP_Varnoke_AudioFile), kept);
        if (!kept.isEmpty())
            EXPECT_TRUE(QFileInfo(kept).isFile());
        EXPECT_EQ(c.AudioState, k.after);
        EXPECT_EQ(int(recordings().size()), k.files) << recordings().join(u' ').toStdString();
    }
}

TEST_F(CaptureLogRoad, UploadsFollowTheOptionsTheCtrlKeyAndTheCallsign) {
    QByteArray reply = "<BODY>Result: 1 out of 1 records added</BODY>";
    FakeHttpService eqsl([&](const FakeHttpService::Request&) { return FakeHttpService::Reply{200, reply}; });
    Capture& c = startCapture();
    setting("Services", "eQSLBaseURL", eqsl.baseURL());
    // No request marks for new QSOs, and no uploads of "!" callsigns (both on by default).
    Options::SeteQSLRequestAllCheck(false);
    Options::SetLotWRequestAllCheck(false);
    Options::SetUploadCallsignExclamationQSOs(false);
    Options::SeteQSLName(s("K1ABC"));
    Options::SeteQSLPassword(s("eqsl pw"));
    Common::SetDebug(true);
    QStringList clubLog, qrz;
    ClubLogModule::SetRealtimeUploader([&](const QSORecord& q) {
        clubLog << q[Item::Call];
        return true;
    });
    QRZModule::SetRealtimeUploader([&](const QSORecord& q, QString& id) {
        qrz << q[Item::Call];
        id = s("77");
        return true;
    });
    Options::SetClubLogCallsign(s("K1ABC"));
    qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(s("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(s("K1ABC"));
    const int shown = int(dialogs->calls().size());
    const QString today = s("2024-05-01");

    // Ctrl forces the eQSL upload with the option off; it forces no LoTW
    // upload. Club Log and QRZ are not asked for.
    enter(c, s("W1AW"));
    ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::ControlModifier));
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(u'|').toStdString();
    ASSERT_EQ(eqsl.requests().size(), 1);
    EXPECT_TRUE(eqsl.requests()[0].body.contains("W1AW"));
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSL_SENT), s("Y"));
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSLSDATE), today);
    // The main window shows the logged QSO with the marks written after it.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), s("W1AW"));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSL_SENT].text(), s("Y"));
    EXPECT_FALSE(CorvelModule::RecordModified());
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSL_RCVD), s("R"));
    EXPECT_EQ(logged(Item::APP_Varnoke_LotW_QSL_SENT), QString());
    EXPECT_TRUE(clubLog.isEmpty() && qrz.isEmpty());

    // Every upload on: a callsign beginning with "!" goes to neither LoTW nor
    // eQSL; Club Log and QRZ are still asked of the save, which decides.
    Options::SetAutoLotWcheck(true);
    Options::SetAutoeQSLCheck(true);
    Options::SetClubLogAutoUploadCheck(true);
    Options::SetQRZAutoUploadCheck(true);
    const QString errorsBefore = errorLog();
    enter(c, s("!TEST"));
    ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::ControlModifier));
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(u'|').toStdString();
    EXPECT_EQ(logged(Item::Call), s("!TEST"));
    EXPECT_EQ(logged(Item::DXCCID), s("0")) << "a \"!\" callsign belongs to no entity";
    EXPECT_EQ(eqsl.requests().size(), 1);
    for (int item : {int(Item::APP_Varnoke_EQSL_QSL_SENT), int(Item::APP_Varnoke_LotW_QSL_SENT)})
        EXPECT_EQ(logged(item), QString()) << CorvelModule::QSOFieldName(item).toStdString();
    const QString asked = errorLog().mid(errorsBefore.size());
    EXPECT_TRUE(asked.contains(s("CorvelMain.SaveQSO: initiating Club Log upload")));
    EXPECT_TRUE(asked.contains(s("CorvelMain.SaveQSO: initiating QRZ upload")));
    EXPECT_TRUE(clubLog.isEmpty() && qrz.isEmpty()) << "a \"!\" QSO is uploaded nowhere";
    // The message window that says so leaves the operator in the Capture
    // window, where the next callsign is looked up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_TRUE(c.window()->isActiveWindow());

    // LoTW off again. An ordinary callsign goes to Club Log and QRZ; eQSL
    // refuses it: the QSO waits for a later eQSL upload.
    Options::SetAutoLotWcheck(false);
    reply = "<HTML><BODY>Error: no such user</BODY></HTML>";
    dialogs->answerMsgBox(platform::vbOK);
    enter(c, s("K9XYZ"));
    ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::NoModifier));
    ASSERT_EQ(int(dialogs->calls().size()), shown + 1);
    EXPECT_EQ(dialogs->calls().back().text, s("Attempt to upload QSO to eQSL failed: Error: no such user"));
    EXPECT_EQ(eqsl.requests().size(), 2);
    EXPECT_EQ(logged(Item::Call), s("K9XYZ"));
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSL_SENT), s("R"));
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSLSDATE), s("4000-01-01"));
    EXPECT_EQ(clubLog, QStringList{s("K9XYZ")});
    EXPECT_EQ(qrz, QStringList{s("K9XYZ")});
    EXPECT_EQ(logged(Item::APP_Varnoke_ClubLog), s("Y"));
    EXPECT_EQ(logged(Item::APP_Varnoke_QRZcom_LogID), s("77"));
    EXPECT_TRUE(c.Callsign.text().isEmpty());
}

// LoTW and eQSL are sent the frequency as it was typed, before Club Log and
// QRZ; the LoTW option does nothing with a TQSL too old to offer it.
TEST_F(CaptureLogRoad, EQSLGetsTheTypedFrequencyBeforeClubLogAndQRZAndLoTWWaitsForItsTQSL) {
    FakeHttpService eqsl([](const FakeHttpService::Request&) {
        return FakeHttpService::Reply{200, "<BODY>Result: 1 out of 1 records added</BODY>"};
    });
    Capture& c = startCapture();
    setting("Services", "eQSLBaseURL", eqsl.baseURL());
    Options::SeteQSLRequestAllCheck(false);
    Options::SetLotWRequestAllCheck(false);
    Options::SeteQSLName(s("K1ABC"));
    Options::SeteQSLPassword(s("eqsl pw"));
    ClubLogModule::SetRealtimeUploader([](const QSORecord&) { return true; });
    QRZModule::SetRealtimeUploader([](const QSORecord&, QString& id) {
        id = s("77");
        return true;
    });
    Options::SetClubLogCallsign(s("K1ABC"));
    qslSetup().qrzPage().QRZLogbookStationCallsignCombo.addItem(s("K1ABC"));
    Options::SetQRZLogbookStationCallsignCombo(s("K1ABC"));
    for (auto set : {&Options::SetAutoLotWcheck, &Options::SetAutoeQSLCheck, &Options::SetClubLogAutoUploadCheck,
                     &Options::SetQRZAutoUploadCheck})
        set(true);
    // A TQSL older than 1.14, which does not offer the LoTW option.
    const QString oldTQSL = folder() + s("/OldTQSL/tqsl");
    QDir().mkpath(folder() + s("/OldTQSL"));
    testsupport::writeFile(oldTQSL, "#!/bin/sh\necho 'TQSL Version 1.13.2'\n");
    QFile::setPermissions(oldTQSL, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Options::SetTQSLFolder(oldTQSL);
    ASSERT_EQ(DXQSLModule::GetTQSLMajorVersion(), 1);
    ASSERT_EQ(DXQSLModule::GetTQSLMinorVersion(), 13);
    Common::SetDebug(true);
    const int shown = int(dialogs->calls().size());
    const int logBefore = int(errorLog().size());

    typeFrequencyAndMode(c, s("14") + c.DecimalSeparator + s("0251234"), s("CW"));
    typeCallsign(c, s("W1AW"));
    ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::NoModifier));
    Common::SetDebug(false);
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(u'|').toStdString();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_NEAR(logged(Item::Freq).toDouble(), 14.025123, 1e-9) << "the log keeps six decimals";
    ASSERT_EQ(eqsl.requests().size(), 1);
    EXPECT_TRUE(eqsl.requests()[0].body.contains("14.0251234")) << eqsl.requests()[0].body.toStdString();
    EXPECT_EQ(logged(Item::APP_Varnoke_EQSL_QSL_SENT), s("Y"));
    EXPECT_EQ(logged(Item::APP_Varnoke_LotW_QSL_SENT), QString()) << "no LoTW upload, none to wait for";
    EXPECT_EQ(logged(Item::APP_Varnoke_ClubLog), s("Y"));
    EXPECT_EQ(logged(Item::APP_Varnoke_QRZcom_LogID), s("77"));

    const QString debug = errorLog().mid(logBefore);
    EXPECT_TRUE(debug.contains(s("Capture.LogCmd_Click: new QSO created")));
    EXPECT_FALSE(debug.contains(s("initiating LoTW upload")));
    const qsizetype eqslAt = debug.indexOf(s("Capture.LogCmd: initiating eQSL upload"));
    const qsizetype clubLogAt = debug.indexOf(s("initiating Club Log upload"));
    const qsizetype qrzAt = debug.indexOf(s("initiating QRZ upload"));
    EXPECT_GE(eqslAt, 0);
    EXPECT_LT(eqslAt, clubLogAt);
    EXPECT_LT(clubLogAt, qrzAt);
}

// Without the previous QSOs shown on lookup no filter is undone when a QSO
// is logged; the title counts each QSO all the same.
TEST_F(CaptureLogRoad, TheTitleCountsEachLoggedQSOWithoutAFilterToUndo) {
    Capture& c = startCapture();
    const bool lookupPrevious = Options::LookupPrevQSOCheck();
    Options::SetLookupPrevQSOCheck(false);
    logPageDisplay().FilterClearCmd_Click(); // no filter command of an earlier test
    const char* const counts[] = {": 1 QSO", ": 2 QSOs"};
    for (const char* count : counts) {
        enter(c, s("W1AW"));
        ASSERT_EQ(logPageDisplay().GetLastFilter(), 0);
        ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::NoModifier));
        EXPECT_TRUE(MainFrame::Caption().contains(s(count))) << MainFrame::Caption().toStdString();
    }
    EXPECT_EQ(rows().size(), 2u);
    Options::SetLookupPrevQSOCheck(lookupPrevious);
}

// A maritime mobile callsign needs no entity: it is logged with entity code
// 0 and no prefix. End without Begin gives the QSO the end time as its start
// too; with contest mode off and its "don't log" option on, the contest
// items typed are logged empty.
TEST_F(CaptureLogRoad, AMobileCallEndWithoutBeginAndTheContestRuleAreLoggedAsTheyAsk) {
    Capture& c = startCapture();
    const int shown = int(dialogs->calls().size());
    Options::SetContestOptionCheck(0, false);
    Options::SetContestOptionCheck(3, true);
    enter(c, s("k1abc/mm"));
    if (c.DXCC.listCount() > 0)
        c.DXCC.setListIndex(0);
    c.Contest.setText(s("CQ-WW-CW"));
    c.ContestTX.setText(s("001"));
    c.ContestRX.setText(s("123"));
    clock.advance(30000);
    c.EndCmd_Click();
    clock.advance(45000);
    ASSERT_NO_FATAL_FAILURE(clickLog(c, Qt::NoModifier));
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(u'|').toStdString();
    ASSERT_EQ(rows().size(), 1u);
    // The Log Page Display and the title count it.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 1);
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 1);
    EXPECT_TRUE(MainFrame::Caption().contains(s(": 1 QSO"))) << MainFrame::Caption().toStdString();
    // The lookup's filter of previous QSOs, given while the log was empty,
    // is undone as for a new QSO of the main window.
    EXPECT_EQ(CorvelModule::GetLogFilter(), QString());
    EXPECT_EQ(logPageDisplay().GetLastFilter(), 0);
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), s("Filter: None "));
    EXPECT_EQ(logged(Item::Call), s("K1ABC/MM"));
    EXPECT_EQ(logged(Item::DXCCID), s("0"));
    EXPECT_EQ(logged(Item::DXCCPrefix), QString());
    EXPECT_EQ(logged(Item::QSO_End), s("2024-05-01 12:00:30"));
    EXPECT_EQ(logged(Item::QSO_Begin), s("2024-05-01 12:00:30"));
    for (int item : {int(Item::CONTEST_ID), int(Item::STX), int(Item::SRX)})
        EXPECT_EQ(logged(item), QString()) << CorvelModule::QSOFieldName(item).toStdString();
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    EXPECT_TRUE(c.StartCmd.visible());
}
