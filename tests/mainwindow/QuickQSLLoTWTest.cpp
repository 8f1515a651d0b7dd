// Quick QSL to LoTW from the log grid's pop-up, with the scripted stand-in
// of TQSL: the refusals before anything changes, and a signing that ends
// without an upload taking back the new entry alone.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "logdb/Items.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "online/tqsl/TQSL.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "support/TempDir.h"
#include "support/Text.h"
#include "support/UrlCatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace {

class QuickQSLLoTWTest : public QSORecordTest {
protected:
    void SetUp() override {
        QSORecordTest::SetUp();
        tqsl = tqslDir.file(QStringLiteral("tqsl"));
        QFile::copy(QStringLiteral(FAKE_TQSL_PATH), tqsl);
        // The copy has to be executable by its owner, because it is started as a program.
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        testsupport::writeFile(tqslDir.file(QStringLiteral("station_data")),
                               "<StationDataFile>\n<StationData name=\"Home\"><CALL>K1ABC</CALL></StationData>\n"
                               "</StationDataFile>\n");
        qputenv("TQSLDIR", tqslDir.path().toUtf8());
    }
    void TearDown() override {
        // A run still being followed must end first: the steps below reset its state and remove
        // the environment variable. The variable belongs to the whole process and would otherwise
        // reach later tests.
        waitIdle();
        DXQSLModule::ResetTQSLState();
        DXQSLModule::SetLotWUploadWaitPassMs(0);
        qunsetenv("TQSLDIR");
        QSORecordTest::TearDown();
    }
    // The window on two QSOs (AA1A, W1AW current) with LoTW chosen and TQSL
    // set up.
    CorvelMain& startOnLoTW() {
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("W1AW")});
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        corvelSetup().RequireEditCheck.setValue(0);
        qsoItemPanels().SetEditVisible(false);
        Options::SetTQSLFolder(tqsl);
        DXQSLModule::ResetTQSLState();
        DXQSLModule::InitializeLotWUploads();
        DXQSLModule::SetLotWUploadWaitPassMs(5);
        DXQSLModule::UpdateLotWStationLocations();
        // Home and K1ABC have to match the station file written in SetUp.
        Options::SetTQSLStationLocation(QStringLiteral("Home"));
        Options::SetStationLocationCallsign(QStringLiteral("K1ABC"));
        Options::SetLotWName(QStringLiteral("k1abc"));
        Options::SetLotWPassword(QStringLiteral("secret"));
        // Setting the option button is what changes the mode; the next line confirms that 4, the
        // LoTW mode, has taken effect.
        qslTab().QSLMode[4].setValue(true);
        EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 4);
        return main;
    }
    void scenario(const char* lines) { testsupport::writeFile(tqslDir.file(QStringLiteral("scenario.txt")), lines); }
    // Runs events, the clock going on, until TQSL is followed no more (or
    // 20 s pass).
    void waitIdle() {
        // The limit counts real time, while the test clock moves 250 ms per pass so that timed
        // steps come due quickly. Running out of time is not reported here, so callers check the
        // outcome themselves.
        QElapsedTimer t;
        t.start();
        while (DXQSLModule::GetTQSLOperation() != DXQSLModule::TQSLOperationCode::Idle && t.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            clock.advance(250);
        }
    }
    static QStringList queuedCalls() {
        QStringList calls;
        dao::Recordset q = DXQSLModule::GetQSLRecordset();
        // The count is checked first because moveFirst on an empty DAO recordset is an error; an
        // empty queue gives an empty list.
        if (q.isOpen() && q.recordCount() > 0)
            for (q.moveFirst(); !q.eof(); q.moveNext())
                calls << DXQSLModule::GetQueueField(q, DXQSLModule::QueueField::CALL);
        // Sorting makes the comparisons independent of the order in which entries were queued.
        calls.sort();
        return calls;
    }

    testsupport::TempDir tqslDir;
    QString tqsl;
    UrlCatcher opened;
};

TEST_F(QuickQSLLoTWTest, AnUnsignedUploadTakesBackOnlyItsOwnEntry) {
    CorvelMain& main = startOnLoTW();
    LogPageDisplay& display = logPageDisplay();
    // W1AW is current, so one step back reaches AA1A, which is queued by hand. The step forward
    // returns to W1AW for the upload.
    display.LogPrevCmd_Click();
    display.popAddToQueue.onClick();
    display.LogNextCmd_Click();
    ASSERT_EQ(queuedCalls(), QStringList{QStringLiteral("AA1A")});

    scenario("stderr=Final Status: Nothing done (8)\n");
    display.popLotWUpload.onClick();
    // W1AW is queued at once, before the run has finished. The scripted status, nothing done, is
    // what later takes it out again.
    EXPECT_EQ(queuedCalls(), (QStringList{QStringLiteral("AA1A"), QStringLiteral("W1AW")}));
    EXPECT_TRUE(main.MainCommandInProgress()) << "held while TQSL runs";
    waitIdle();
    EXPECT_EQ(queuedCalls(), QStringList{QStringLiteral("AA1A")}) << "the entry queued before stays";
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QuickQSLLoTWTest, TheSatelliteChecksRefuseBeforeAnythingChanges) {
    CorvelMain& main = startOnLoTW();
    struct Case {
        const char *prop, *sat, *message;
    };
    // The first case also shows that the mode is matched regardless of case and that a name of
    // blanks counts as none. The second has a name but no mode.
    const Case cases[] = {
        {"sat", "   ", "QSO was not uploaded to LotW  because its propagation mode item is set to SAT but no satellite "
                       "name is specified"},
        {"", "AO-91", "QSO was not uploaded to LotW  because it specifies a satellite name but its propagation mode "
                      "item is not set to SAT"},
    };
    // The fields are written straight to the current row, so no entry check of the window gets in
    // the way of these combinations.
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        rs.edit();
        rs.setValue(QStringLiteral("PROP_MODE"), dao::Value(QString::fromLatin1(c.prop)));
        rs.setValue(QStringLiteral("SAT_NAME"), dao::Value(QString::fromLatin1(c.sat)));
        rs.update();
        // The answer must be queued before the call, since the message is answered while QuickQSL
        // is still running.
        dialogs->answerMsgBox(platform::vbOK);
        qslTab().QuickQSL(4);
        EXPECT_EQ(dialogs->calls().back().text, QString::fromLatin1(c.message));
        // An upload that is accepted queues its entry straight away, so an empty queue shows that
        // the refusal came before that step.
        EXPECT_TRUE(queuedCalls().isEmpty());
        EXPECT_FALSE(main.MainCommandInProgress());
    }
}

} // namespace
