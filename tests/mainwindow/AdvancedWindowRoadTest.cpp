// An operator's walk through the Advanced window of the shown main window on
// a log of 50 QSOs: the window opened from the Log Page Display, a band
// filter, a refining mode filter, a Mod of every shown QSO's comment, and a
// script run from the window's Run button whose hostile lines are refused;
// then a sibling's commands refused as busy while a script runs.
#include "QSORecordFixture.h"

#include "common/Utc.h"
#include "interop/dde/DDEServerModule.h"
#include "platform/dde/Frames.h"
#include "support/FakeDdePeer.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/OleDate.h"
#include "tools/AdvancedFilter.h"
#include "tools/ScriptRunner.h"
#include "tools/advanced/filters/FiltersPanel.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kQSOs = 50;

// Even QSOs on 20 m in CW, odd ones on 40 m in SSB.
void seedAdvancedLog(const QString& file) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    db.beginTrans();
    for (int i = 0; i < kQSOs; ++i) {
        const double begin = platform::ole::fromParts(2015, 3, 1) + i * 0.25;
        rs.addNew();
        auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
        set(Item::Call, QStringLiteral("K%1AB").arg(i));
        set(Item::DXCCID, QStringLiteral("291"));
        set(Item::DXCCPrefix, QStringLiteral("K"));
        set(Item::Band, i % 2 ? QStringLiteral("40M") : QStringLiteral("20M"));
        set(Item::Freq, i % 2 ? 7.02 : 14.025);
        set(Item::Mode, i % 2 ? QStringLiteral("SSB") : QStringLiteral("CW"));
        set(Item::Comment, QStringLiteral("c%1").arg(i));
        set(Item::QSO_Begin, dao::Value::date(begin));
        set(Item::QSO_End, dao::Value::date(begin));
        set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        set(Item::APP_Varnoke_QSO_NUMBER, i + 1);
        rs.update();
    }
    db.commitTrans();
    rs.close();
    db.close();
}

// The shown main window on the seeded log.
class AdvancedWindowRoad : public QSORecordTest {
protected:
    void startOnTheSeededLog() {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        seedAdvancedLog(defaultLog());
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        ASSERT_NO_FATAL_FAILURE(showActive(main));
    }
};

} // namespace

TEST_F(AdvancedWindowRoad, AnOperatorFiltersModifiesAndRunsAScriptFromTheAdvancedWindow) {
    UrlCatcher opened; // the desktop that shows the script's log
    ASSERT_NO_FATAL_FAILURE(startOnTheSeededLog());
    LogPageDisplay& lpd = logPageDisplay();
    const auto shown = [&lpd] { return lpd.LogPosition.recordset().recordCount(); };
    ASSERT_EQ(shown(), kQSOs);
    const auto comments = [] {
        QStringList values;
        dao::Recordset rs =
            CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
        for (; !rs.eof(); rs.moveNext())
            values << rs.value(QStringLiteral("Comment")).toString();
        return values;
    };

    lpd.AdvancedFilterCmd_Click(0);
    AdvancedFilter& adv = advancedFilter();
    ASSERT_TRUE(adv.visible());
    FiltersPanel& filters = adv.filters();

    // 20 m only, then refined by a Ctrl-click to CW (which they all are).
    adv.BandCheck[5].setValue(1);
    filters.BandFilterCmd.clickWithShift(0);
    ASSERT_EQ(shown(), kQSOs / 2);
    adv.ModeCheck[2].setValue(1);
    filters.ModeFilterCmd.clickWithShift(2);
    EXPECT_EQ(shown(), kQSOs / 2);

    // Every shown QSO's comment becomes its callsign and band.
    adv.ModifierFieldCombo.setText(QStringLiteral("Comment"));
    adv.modifier.ModifierDataText.setText(QStringLiteral("<call> <band>"));
    ASSERT_TRUE(adv.modifier.ModifyCmd.enabled());
    dialogs->answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, "Set Comment to '<call> <band>' in all QSOs in the Log Page Display ?")
            << call.text.toStdString();
        return platform::vbYes;
    });
    adv.modifier.ModifyCmd.click();
    QStringList expected;
    for (int i = 0; i < kQSOs; ++i)
        expected << (i % 2 ? QStringLiteral("c%1").arg(i) : QStringLiteral("K%1AB 20M").arg(i));
    EXPECT_EQ(comments(), expected);
    EXPECT_EQ(shown(), kQSOs / 2) << "the display keeps its filter";

    // A script from the Run button: its delete of the log's -wal is refused,
    // its filter with an added statement ends the run, and the log is whole.
    const QString script = QFileInfo(defaultLog()).absolutePath() + QStringLiteral("/tidy.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("delete " + defaultLog() + "-wal\nfilter Band='40M'; DROP TABLE QSOs\n").toUtf8());
    }
    dialogs->answerFile(script, 1).answerMsgBox(platform::vbOK); // the failure summary
    adv.ScriptCmd.click();
    QFile log(CorvelModule::ScriptLogPathname(script, UTC::CurrentTime()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains("   refused: " + defaultLog() + "-wal is the open log's file")) << written.toStdString();
    EXPECT_TRUE(written.contains("script terminated")) << written.toStdString();
    EXPECT_EQ(comments(), expected);
}

// The command lock is held from the script's first question to its last
// message: a sibling that asks to close the log or to take the lock meanwhile
// is refused as busy, and after the run it is served again.
TEST_F(AdvancedWindowRoad, ASiblingsCommandsAreRefusedAsBusyWhileAScriptRuns) {
    UrlCatcher opened; // the desktop that shows the script's log
    ASSERT_NO_FATAL_FAILURE(startOnTheSeededLog());
    ASSERT_TRUE(DDEServerModule::Active());
    logPageDisplay().AdvancedFilterCmd_Click(0);
    AdvancedFilter& adv = advancedFilter();
    ASSERT_TRUE(adv.visible());
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
    const QString topic = QStringLiteral("Varnoke|DDEServer");

    // A modify line brings the backup question at the start; the refused
    // delete brings the failure summary at the end.
    const QString script = QFileInfo(defaultLog()).absolutePath() + QStringLiteral("/busy.txt");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("filter Band='20M'\nmodify comment <call> busy\ndelete " + defaultLog() + "-wal\n").toUtf8());
    }
    QStringList asked;
    const auto refusedMeanwhile = [&](const platform::ScriptedDialogs::Call& call) {
        asked << call.text;
        EXPECT_EQ(tirrolet.execute(topic, QStringLiteral("006closelog")), platform::dde::kRefused) << call.text.toStdString();
        EXPECT_EQ(tirrolet.execute(topic, QStringLiteral("006commandinprogress")), platform::dde::kRefused);
        return call.buttons() == platform::vbYesNo ? platform::vbNo : platform::vbOK;
    };
    dialogs->answerFile(script, 1).answerMsgBox(refusedMeanwhile).answerMsgBox(refusedMeanwhile);
    adv.ScriptCmd.click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("This script contains one or more Modify commands")) << asked[0].toStdString();
    EXPECT_EQ(asked[1], "One or more script commands failed or generated warnings");

    // The log stayed open and the script did its work.
    ASSERT_TRUE(CorvelModule::LogOpen());
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), QStringLiteral("Band = '20M'"),
                                                                   QString());
    int changed = 0;
    for (; !rs.eof(); rs.moveNext())
        changed += rs.value(QStringLiteral("Comment")).toString().endsWith(QLatin1String(" busy"));
    rs.close();
    EXPECT_EQ(changed, kQSOs / 2);
    EXPECT_EQ(tirrolet.execute(topic, QStringLiteral("006commandinprogress")), 0);
    EXPECT_EQ(tirrolet.execute(topic, QStringLiteral("006commandcomplete")), 0);
}
