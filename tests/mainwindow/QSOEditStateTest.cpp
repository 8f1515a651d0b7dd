// The current QSO's modified flag and the main and Capture window captions.
#include "QSORecordFixture.h"

#include "capture/Capture.h"
#include "common/Versions.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"


#ifndef VARNOKE_QSOSTATE_QSTRING_PRINTER
#define VARNOKE_QSOSTATE_QSTRING_PRINTER
// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace {

// The cases compare whole caption strings, so a change in the order, the blanks or the brackets of
// a part fails them. A caption is composed when UpdateCaption runs; setting the queue counter, the
// interop caption or the station callsign has no effect on it until then.
class QSOEditStateTest : public QSORecordTest {
protected:
    // The caption up to the station part, for a log named K1ABC.mdb.
    static QString head() { return CorvelModule::GetProgramName() + QLatin1Char(' ') + Common::Version(); }
    static QString caption() { return corvelMain().caption(); }

    // Start-up's own complaints of the test folder (no QTH definitions)
    // would turn the caption into the error-log form; it starts without.
    CorvelMain& startQuiet() {
        CorvelMain& main = startOnNewLog();
        Common::SetErrorLogExists(false);
        return main;
    }
    // The log is closed while the rows are added to its file and then opened again, so the count
    // in the caption is that of a log opened with these QSOs already in it.
    CorvelMain& startWith(const QStringList& calls) {
        CorvelMain& main = startQuiet();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), calls);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        return main;
    }

    // The queue counter and the interop caption are state of CorvelModule, not of the window, and
    // would carry over into the next test's captions.
    void TearDown() override {
        CorvelModule::SetQSLQueueCounter({});
        CorvelModule::SetInteropCaption(QString());
        QSORecordTest::TearDown();
    }
};

TEST_F(QSOEditStateTest, TheCaptionCountsQSOsAndQueueEntriesAndNamesTheStation) {
    startQuiet();
    CorvelModule::UpdateCaption(QString());
    // An empty argument asks for the ordinary form: program and version, log name, count, then the
    // station in braces. A count of zero is written as "no QSOs".
    EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb : no QSOs {K1ABC}"));

    struct Case {
        qint32 queue;
        const char* text;
    };
    // The queue part has three forms: 0 adds nothing, 1 uses the singular "QSL" and 12 the plural
    // "QSLs". It stands between the count and the station.
    for (const Case& c : {Case{0, ""}, Case{1, " [QSL queue: 1 QSL]"}, Case{12, " [QSL queue: 12 QSLs]"}}) {
        // The counter holds a reference to the loop's case, so it must be replaced before the list
        // goes away; the throwing counter set after the loop does that.
        CorvelModule::SetQSLQueueCounter([&c] { return c.queue; });
        CorvelModule::UpdateCaption(QString());
        EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb : no QSOs") + QString::fromLatin1(c.text) +
                                 QStringLiteral(" {K1ABC}"));
    }
    // A counter that throws must not stop the refresh: the caption is still written, without a
    // queue part.
    CorvelModule::SetQSLQueueCounter([]() -> qint32 { throw platform::Error(3420, QStringLiteral("closed")); });
    CorvelModule::SetInteropCaption(QStringLiteral("Haldrick,Quindle"));
    corvelSetup().MyCallsign.setText(QStringLiteral(" K1ABC"));
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" [Haldrick,Quindle] - K1ABC.mdb : no QSOs { K1ABC}"))
        << "an unreadable queue adds nothing; the station keeps its blank";
    CorvelModule::SetInteropCaption(QString());
    // Three blanks count as no callsign and bring the placeholder text, whereas the leading blank
    // of " K1ABC" was kept inside the braces.
    corvelSetup().MyCallsign.setText(QStringLiteral("   "));
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb : no QSOs {no station callsign specified}"));
}

TEST_F(QSOEditStateTest, OneQSOAndManyQSOsWithoutSeparators) {
    startWith({QStringLiteral("W1AA")});
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb : 1 QSO {K1ABC}"));
    CorvelModule::CloseLog();
    QStringList calls;
    // i runs from 0 to 10 and gives the eleven calls W1BA to W1BK; with W1AA from the start the
    // log holds 12 QSOs.
    for (int i = 0; i < 11; ++i)
        calls << QStringLiteral("W1B") + QChar(u'A' + i);
    addValidQSOs(defaultLog(), calls);
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb : 12 QSOs {K1ABC}"));
}

TEST_F(QSOEditStateTest, ContestFilterStatusAndErrorLogForms) {
    startQuiet();
    CorvelSetup& setup = corvelSetup();
    // This option turns on the contest part, which stands directly after the version. A name made
    // up of blanks is shown as "?".
    setup.ContestOptionCheck[4].setValue(1);
    setup.ContestNameCombo.setText(QStringLiteral("  "));
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" Contest: ?  - K1ABC.mdb : no QSOs {K1ABC}"));
    setup.ContestNameCombo.setText(QStringLiteral(" CQ-WW-CW "));
    CorvelModule::SetInteropCaption(QStringLiteral("Quindle"));
    CorvelModule::UpdateCaption(QString());
    // The contest part ends with a blank of its own and the next part begins with one, hence the
    // two blanks before "[Quindle]". The interop part follows the contest part.
    EXPECT_EQ(caption(), head() + QStringLiteral(" Contest: CQ-WW-CW  [Quindle] - K1ABC.mdb : no QSOs {K1ABC}"));
    setup.ContestOptionCheck[4].setValue(0);
    CorvelModule::SetInteropCaption(QString());

    // The contest and interop parts are off again here, so the filter mark is the one addition. It
    // goes between the log name and the colon.
    CorvelModule::SetLogFiltered(true);
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" - K1ABC.mdb (filtered): no QSOs {K1ABC}"));
    // A text passed as the argument takes the place of the log name, the filter mark and the
    // count; the station part stays.
    CorvelModule::UpdateCaption(QStringLiteral("resending Lookup message to Quindle"));
    EXPECT_EQ(caption(), head() + QStringLiteral(" - resending Lookup message to Quindle {K1ABC}"));

    Common::SetErrorLogExists(true);
    // This call refreshes the caption itself, so no UpdateCaption comes before the check.
    CorvelModule::ErrorLogExists();
    EXPECT_EQ(caption(), QStringLiteral("See ") + CorvelModule::GetProgramName() +
                             QStringLiteral(" Errorlog.txt  - K1ABC.mdb : no QSOs {K1ABC}"))
        << "no version, filter ignored";
    // This class's TearDown does not reset the filter mark, so the test takes it back itself.
    CorvelModule::SetLogFiltered(false);
}

TEST_F(QSOEditStateTest, NoLogTerminatingAndTheCaptureCaption) {
    CorvelMain& main = startQuiet();
    // With the Capture window's own clock stopped, the caption checked below comes from
    // UpdateCaption and not from a tick.
    capture().CaptureClock.setEnabled(false);
    // The time is fixed so that the caption can be predicted. The expected text goes through the
    // same FormatDate call, because "ddddd" is the short date format, which depends on the locale.
    clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(10, 30, 0), Qt::UTC));
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(capture().caption(), CorvelModule::GetProgramName() + QStringLiteral(" Capture @ ") +
                                       PanelFormat::FormatDate(platform::ole::fromParts(2024, 3, 10, 10, 30, 0),
                                                               QStringLiteral("ddddd   hh:nn")) +
                                       QStringLiteral(" Z"))
        << "the main caption's refresh takes the time and refreshes the Capture caption";
    CorvelModule::CloseLog();
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), head() + QStringLiteral(" (no log open) {K1ABC}"));
    // A marker text shows whether the caption is written again: once the window is terminating,
    // UpdateCaption must leave it alone.
    main.setCaption(QStringLiteral("unchanged"));
    main.SetTerminating();
    CorvelModule::UpdateCaption(QString());
    EXPECT_EQ(caption(), QStringLiteral("unchanged"));
}

TEST_F(QSOEditStateTest, SettingTheFlagTwiceRefreshesOnceAndClearingAlwaysClearsTheMarks) {
    startQuiet();
    CorvelModule::SetModified(true, QStringLiteral("test"));
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_TRUE(qsoCommands().SaveCmd[0].enabled());
    EXPECT_TRUE(qsoCommands().RevertCmd.enabled());
    // The colour value holds blue in its high byte and red in its low byte, so 0xFF0000 is blue,
    // and the 0 expected after clearing is black.
    EXPECT_EQ(qsoItemPanels().QSOFrame.foreColor(), 0xFF0000L) << "blue while modified";
    EXPECT_EQ(qsoItemPanels().LogFrame[7].foreColor(), 0xFF0000L);
    // Changing the interop caption without a refresh makes a probe: "[Quindle]" appears in the
    // window's caption once SetModified has refreshed it. The repeated True must not bring it up,
    // the change to False must.
    CorvelModule::SetInteropCaption(QStringLiteral("Quindle"));
    CorvelModule::SetModified(true, QStringLiteral("test"));
    EXPECT_FALSE(caption().contains(QStringLiteral("[Quindle]"))) << "the same flag does not refresh the caption";

    CorvelModule::SetModified(false, QStringLiteral("test"));
    EXPECT_TRUE(caption().contains(QStringLiteral("[Quindle]")));
    EXPECT_EQ(qsoItemPanels().QSOFrame.foreColor(), 0L);
    // The field mark and the Save button are set directly while the flag is already False.
    // Clearing once more must still reset both, so SetModified may not return early on an
    // unchanged False.
    CorvelModule::SetFieldModified(Item::Name, true, false);
    qsoCommands().SaveCmd[0].setEnabled(true);
    CorvelModule::SetModified(false, QStringLiteral("test"));
    EXPECT_FALSE(CorvelModule::FieldIsModified(Item::Name)) << "cleared although the flag was already False";
    EXPECT_FALSE(qsoCommands().SaveCmd[0].enabled());

    // The flag is set before the log is closed, so the False read afterwards shows that
    // RecordModified does not report a change without an open log.
    CorvelModule::SetModified(true, QStringLiteral("test"));
    CorvelModule::CloseLog();
    EXPECT_FALSE(CorvelModule::RecordModified()) << "no log open";
    CorvelModule::SetModified(false, QStringLiteral("test"));
}

TEST_F(QSOEditStateTest, CaptureNotesVisibilityDefaultsToTrue) {
    startOnNewLog();
    EXPECT_TRUE(CorvelModule::GetCaptureNotesVisible());
    CorvelModule::UUpdateCaptureNotesVisible(false);
    EXPECT_EQ(stored("Configuration", "CaptureNotesVisible"), QStringLiteral("False"));
    EXPECT_FALSE(CorvelModule::GetCaptureNotesVisible());
    // The text is written to the setting directly, past the setter. The getter then answers True
    // although False was stored before, so it reads the setting anew on this call.
    setting("Configuration", "CaptureNotesVisible", QStringLiteral("maybe"));
    EXPECT_TRUE(CorvelModule::GetCaptureNotesVisible()) << "an unreadable value reads as True";
}

} // namespace
