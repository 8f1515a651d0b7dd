// A QSO typed in the shown Capture window of the real program: the callsign
// looked up on leaving it, the frequency and mode typed, Ctrl+L logging it
// through the main window into the log grid; a spot read by the spot
// collector; and a save the log refuses, which leaves no row and keeps
// every Capture item; the subdivision selectors of entities across the
// world offer TrustedQSL's subdivisions.
#include "CaptureRoadFixture.h"

#include "adif/import/ImportQSOsTab.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/Options.h"
#include "common/Link.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "logdb/links/CheckProgressLink.h"
#include "common/ErrorLog.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/dao/Database.h"
#include "platform/dde/Link.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/locations/Geography.h"
#include "support/FakeDdePeer.h"
#include "support/SiblingPeers.h"

#include <QApplication>
#include <QPushButton>
#include <QFile>
#include <QXmlStreamReader>


// Drives the whole way of one QSO through real key events: typed, looked up, logged with Ctrl+L,
// read back from the database and seen in the grid. The checks follow that order on purpose, since
// the Log empties the Capture items, so what the lookup filled in has to be examined before Ctrl+L
// is pressed.
TEST_F(CaptureRoadTest, ACaptureQSOIsLookedUpLoggedAndShownInTheLogGrid) {
    CorvelMain& main = startOnNewLog();
    // A fatal GoogleTest failure inside a helper leaves only that helper. The wrapper makes it end
    // the test too, so nothing below types into a main window that never became active.
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    // Taken after the start, so that messages raised while the program came up do not count. An
    // equal number after Ctrl+L means that neither the lookup nor the Log asked or reported
    // anything.
    const int startMessages = int(dialogs->calls().size());

    // 14.025 in CW; then leaving the callsign for RST sent looks it up: the
    // entity, its zones, and the colour of an entity never worked.
    const QString mhz = QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025");
    // The frequency goes in before the callsign, so the lookup runs with 14.025 already there. The
    // band is checked here and once more after the lookup, which would show a lookup that replaced
    // the operator's frequency.
    typeFrequencyAndMode(c, mhz, QStringLiteral("CW"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    typeCallsign(c, QStringLiteral("k1abc"));
    // The Tab that ends typeCallsign has two effects: it moves the focus on, and leaving the
    // callsign starts the lookup. The capitals and the entity items checked next come from that
    // one step, as only "k1abc" was typed.
    EXPECT_TRUE(c.RST_sent.hasFocus());
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(c.DXCC.text(), QStringLiteral("K"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("291"));
    EXPECT_FALSE(c.CQ.text().isEmpty());
    EXPECT_FALSE(c.ITU.text().isEmpty());
    EXPECT_TRUE(c.Callsign.fontBold()) << "an entity never worked is needed";
    EXPECT_EQ(c.Callsign.foreColor(),
              DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayFontColorUnworked));
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (0)"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));

    // Ctrl+L a minute later.
    clock.advance(61000);
    // The expected time is read after the 61 seconds have passed and before the key is pressed.
    // OLE dates count in days, so the tolerance of 1.0 / 86400 below is one second; a QSO stamped
    // when its callsign was typed would be 61 seconds off and fail.
    const double loggedAt = platform::ole::fromQDateTime(clock.nowUtc());
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(int(dialogs->calls().size()), startMessages) << messages().join(QLatin1Char('|')).toStdString();

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCPrefix")), QStringLiteral("K"));
    EXPECT_EQ(stored[0].at(QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_EQ(stored[0].at(QStringLiteral("Freq")).toDouble(), 14.025);
    // rows() gives the items as text, while the times are wanted as numbers here. The table is
    // therefore opened directly, and closed again once both values are read.
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                         dao::RecordsetType::Table, true);
    ASSERT_EQ(table.recordCount(), 1);
    table.setAbsolutePosition(0);
    EXPECT_NEAR(table.value(QStringLiteral("QSO_Begin")).toDouble(), loggedAt, 1.0 / 86400);
    EXPECT_NEAR(table.value(QStringLiteral("QSO_End")).toDouble(), loggedAt, 1.0 / 86400)
        << "no Begin or End: both are the time of the Log";
    table.close();
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 1);

    // The Capture window is empty for the next QSO, the lock released.
    for (platform::forms::TextBox* box : {&c.Callsign, &c.Frequency, &c.CQ, &c.ITU, &c.DXCCID})
        EXPECT_TRUE(box->text().isEmpty());
    // An index of -1 means that no entry is selected, not even an empty one.
    EXPECT_EQ(c.Mode.listIndex(), -1);
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    EXPECT_FALSE(main.MainCommandInProgress());
    // The focus is back where the next QSO starts, so an operator can type one callsign after
    // another without reaching for the mouse.
    EXPECT_TRUE(c.Callsign.hasFocus());
}

// Follows a spot from Ctrl+S to another program that listens over DDE. The listener watches only
// the counter item SpotCmd and asks for the spot's details once it moves, so the details have to
// be in place before the counter changes.
TEST_F(CaptureRoadTest, CtrlSSpotsTheNewCallsignToTheSpotCollector) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    ASSERT_TRUE(DDEServerModule::Active());
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    const QString topic = QStringLiteral("Varnoke|DDEServer");
    // The link is set up before anything is typed, so the empty value of SpotCmd is recorded first
    // and the move to "1" after it.
    ASSERT_TRUE(pelvatch.advise(topic, QStringLiteral("SpotCmd")));

    c.Callsign.setFocus();
    QTest::keyClicks(line(c.Callsign), QStringLiteral("dl1xyz"));
    c.Frequency.setText(QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"));
    c.RX_Frequency_DblClick();
    QTest::keyClick(line(c.Callsign), Qt::Key_S, Qt::ControlModifier);
    // The push reaches the listener through the event loop, so the wait runs in slices of 10 ms,
    // at most 200 of them or about two seconds, and ends as soon as "1" has arrived.
    for (int i = 0; i < 200 && !pelvatch.pushed(QStringLiteral("SpotCmd")).contains(QStringLiteral("1")); ++i)
        QTest::qWait(10);
    // The whole list is compared, not just its last entry: a counter that had moved twice by now,
    // or passed through another value, would leave a different list.
    EXPECT_EQ(pelvatch.pushed(QStringLiteral("SpotCmd")), (QStringList{QString(), QStringLiteral("1")}))
        << "the counter moves once, after the spot's items";
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotCall")), QStringLiteral("DL1XYZ"));
    // The operator works in MHz and the item is published in kHz: 14.025 becomes 14025, with no
    // separator that the receiving program would have to understand.
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotFreq")), QStringLiteral("14025"));
    EXPECT_EQ(pelvatch.request(topic, QStringLiteral("SpotKind")), QStringLiteral("0"));
    pelvatch.hangUp();
    pelvatch.quit();
}

// Repeats the same Log with the write failure placed one write later each time, so that the steps
// of the save are interrupted one after another. After each refusal the log must be empty and the
// Capture items complete, because the next round logs these very items again without retyping
// them.
TEST_F(CaptureRoadTest, ALogTheDiskRefusesLeavesNoRowAndKeepsTheCaptureItems) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    typeCallsign(c, QStringLiteral("k1abc"));
    QTest::keyClicks(line(c.RST_sent), QStringLiteral("579"));
    c.OpName.setText(QStringLiteral("Joe"));
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));

    // The disk fills one write further each time: until the Log gets through,
    // it either logs the whole QSO or nothing, and keeps every item when not.
    bool logged = false;
    // Counts only the refusals that say "was not logged". The check after the loop needs at least
    // one of them, or the rounds would have met nothing but earlier failures, such as those
    // reported as "Unable to create".
    int refusedSaves = 0;
    // Sixteen rounds are the upper limit. The loop normally ends at the first round in which the
    // Log finishes before the failure strikes; if none does, the check of logged after the loop
    // fails.
    for (int failingAt = 0; failingAt < 16 && !logged; ++failingAt) {
        SCOPED_TRACE(failingAt);
        // Each round has its own dialogs, so its calls are this round's messages alone. A message
        // with no scripted answer is recorded as a failure.
        platform::ScriptedDialogs local([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        // The first message tells of the failure; the disk is back from then on.
        for (int i = 0; i < 4; ++i)
            local.answerMsgBox([](const platform::ScriptedDialogs::Call&) {
                // Writes work again from the first message on. What the program does after
                // reporting the failure, such as undoing a half-written row, therefore runs on a
                // disk that accepts it.
                dao::Engine::instance().failWritesAfter(-1);
                return platform::vbOK;
            });
        // Dialogs keeps a pointer to a local object here. The fixture's own dialogs are installed
        // again before the round ends and before the ASSERT lines that may leave the function, or
        // the pointer would outlive the object.
        platform::Dialogs::install(&local);
        // Armed directly before the key press, so that the writes counted are those of the Log and
        // not those of setting up the round.
        dao::Engine::instance().failWritesAfter(failingAt);
        QTest::keyClick(line(c.RST_sent), Qt::Key_L, Qt::ControlModifier);
        // Needed as well as the reset in the answers: a Log that succeeds shows no message, and
        // the failure would stay armed for whatever writes next.
        dao::Engine::instance().failWritesAfter(-1);
        platform::Dialogs::install(dialogs.get());
        EXPECT_FALSE(main.MainCommandInProgress());
        const auto stored = rows();
        // An emptied callsign is the sign that the Log got through, as a refused one keeps it.
        // From here the round checks either the complete row or, further down, a log with no row
        // at all.
        if (c.Callsign.text().isEmpty()) {
            logged = true;
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
            EXPECT_EQ(stored[0].at(QStringLiteral("RST_Sent")), QStringLiteral("579"));
            EXPECT_EQ(stored[0].at(QStringLiteral("Name")), QStringLiteral("Joe"));
            break;
        }
        EXPECT_TRUE(stored.empty()) << "a QSO not logged leaves no row";
        // A refusal must never be silent. An empty list here would mean that the QSO was dropped
        // without the operator being told.
        ASSERT_FALSE(local.calls().empty());
        QStringList shown;
        for (const auto& call : local.calls())
            shown << call.text;
        refusedSaves += shown.join(QLatin1Char('|')).contains(QStringLiteral("was not logged")) ? 1 : 0;
        EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("not logged")) ||
                    shown.join(QLatin1Char('|')).contains(QStringLiteral("Unable to create")))
            << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
        EXPECT_EQ(c.RST_sent.text(), QStringLiteral("579"));
        EXPECT_EQ(c.OpName.text(), QStringLiteral("Joe"));
        EXPECT_EQ(c.Mode.text(), QStringLiteral("CW"));
        EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    }
    EXPECT_TRUE(logged);
    EXPECT_GT(refusedSaves, 0) << "some failures hit the save of the filled QSO";
}

// Log while another command holds the main window (a recompute, a logging)
// does nothing at all and says nothing; once it is done, Log logs.
TEST_F(CaptureRoadTest, LogWhileAnotherCommandRunsDoesNothingAtAll) {
    // The QSO is made complete first, with callsign, frequency and mode, so the flag set below is
    // the one thing that can hold the Log back. The same key press succeeds at the end with
    // nothing else changed.
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    typeCallsign(c, QStringLiteral("k1abc"));
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));
    const int shown = int(dialogs->calls().size());

    // Sets the flag directly, standing in for a command that is still running. Log has to look at
    // it before touching a row or an item.
    logSession().lock().SetCommandInProgress(true);
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(c.Mode.text(), QStringLiteral("CW"));
    // A refused Log must not clear a flag that it did not set. Doing so on its way out would let
    // further commands in while the first one is still at work.
    EXPECT_TRUE(main.MainCommandInProgress()) << "the other command keeps its flag";

    logSession().lock().SetCommandInProgress(false);
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_TRUE(c.Callsign.text().isEmpty());
}

namespace {

// The filters of the award displays, refreshed once a QSO is logged, fail.
class FailingProgressFilters : public CheckProgressLink {
public:
    // Throws at a point where the row is already in the log, so the Log ends with an error
    // although the QSO is stored.
    void UpdateProgressFilters() override { throw std::runtime_error("the award displays could not be filtered"); }
};

} // namespace

// The reverse of a refused save: here the row exists and a later step fails. Keeping the Capture
// items would invite a second Ctrl+L and a duplicate QSO, so they must be cleared even though the
// operator sees an error.
TEST_F(CaptureRoadTest, AnErrorAfterTheRowIsWrittenClearsTheCaptureWindowSoTheQSOIsNotLoggedTwice) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    // Debugging makes the Log write its state to the error log, which is read further down.
    Common::SetDebug(true);
    typeCallsign(c, QStringLiteral("k1abc"));
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));
    EXPECT_TRUE(CorvelModule::GetCaptureQSOActive());

    // The failing object is declared before the ScopedLink that refers to it. Locals are destroyed
    // in reverse order, so the link goes first and never refers to an object that is gone.
    FailingProgressFilters failing;
    const ScopedLink<CheckProgressLink> scoped(failing);
    const int before = int(dialogs->calls().size());
    dialogs->answerMsgBox(platform::vbOK);
    QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    // Switched off before the first ASSERT that can end the test, because the setting is global
    // and would otherwise carry over into later tests.
    Common::SetDebug(false);

    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(int(dialogs->calls().size()), before + 1);
    // The message has to say that the QSO was logged. One that spoke only of an error would lead
    // the operator to type it in again.
    EXPECT_TRUE(messages().join(QLatin1Char('|')).contains(QStringLiteral("The QSO with K1ABC was logged, but")))
        << messages().join(QLatin1Char('|')).toStdString();
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Capture.LogCmd_Click debug state = ")));
    EXPECT_TRUE(logged.contains(QStringLiteral("CorvelModule.LogFieldBoxes"))) << "the main window's items are logged";
    for (platform::forms::TextBox* box : {&c.Callsign, &c.Frequency, &c.DXCCID})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(CorvelModule::GetCaptureQSOActive());
    EXPECT_FALSE(main.MainCommandInProgress());

    // A second Log finds nothing to log.
    dialogs->answerMsgBox(platform::vbOK);
    // Pressed on the emptied window. The number of rows, still one, is what counts; the answer
    // queued above is there for a message about the missing items.
    QTest::keyClick(line(c.Callsign), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 1u);
}

namespace {

// The application and topic, joined by a bar, that the sibling programs address for both their
// commands and their requests.
const QString kServerTopic = QStringLiteral("Varnoke|DDEServer");

// A "newentry" record: one field per position, the names ignored.
QString newEntry(const QStringList& values) {
    // Each field carries its position and its length: {"K1XYZ", "14.025"} becomes
    // 004newentry<f1:5>K1XYZ<f2:6>14.025, and an empty value still takes its place as <f3:0>. The
    // value is the last argument filled in, so a percent sign inside it is not taken for a
    // placeholder.
    QString record;
    for (int i = 0; i < values.size(); ++i)
        record += QStringLiteral("<f%1:%2>%3").arg(i + 1).arg(values[i].size()).arg(values[i]);
    return QStringLiteral("004newentry") + record;
}

// Callsign, frequency, mode, rotation, filter kind, DXCC prefix, grid,
// overwrite, CQ, ITU, IOTA, state, sender.
QString spotOf(const QString& call, const QString& kind, const QString& overwrite = QStringLiteral("Y"),
               const QString& rotate = QStringLiteral("0")) {
    // Thirteen fields in a fixed order, with IOTA left empty to keep the later ones in place. The
    // grid is given in capitals, FN42AB, so that the tests can see it turned into FN42ab. By
    // default the spot overwrites without asking, "Y", and carries the rotation value "0".
    return newEntry({call, QStringLiteral("14.025"), QStringLiteral("CW"), rotate, kind, QStringLiteral("K"),
                     QStringLiteral("FN42AB"), overwrite, QStringLiteral("5"), QStringLiteral("8"), QString(),
                     QStringLiteral("MA"), QStringLiteral("PL")});
}

// Adds the other side of the program to the typed road: commands that sibling programs send over
// DDE. A test starts on a log with known QSOs, sends a command, and then compares the Capture
// window, the items the server publishes, and the stored rows. The two earlier QSOs are the reason
// why a newly logged one is expected at index 2.
class CaptureSiblingRoadTest : public CaptureRoadTest {
protected:
    // The main window shown on a log of two earlier QSOs, AA1A and BB2B, and
    // two myQTHs, Home and Portable.
    CorvelMain& startOnTwoQSOs() {
        // The new log is made only to be closed again. With it closed, QSOs and myQTHs are written
        // straight into the database, and opening it afterwards makes the program read them as it
        // would any existing log.
        startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B")});
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset qths = db.openRecordset(QStringLiteral("QTHs"));
        for (const char* id : {"Home", "Portable"}) {
            qths.addNew();
            qths.setValue(QStringLiteral("MYQTHID"), QString::fromLatin1(id));
            qths.update();
        }
        qths.close();
        db.close();
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        // Makes a lookup show the callsign's earlier QSOs. The captions such as "call (1)" and the
        // filtered grid in the tests below depend on it.
        Options::SetLookupPrevQSOCheck(true);
        CorvelMain& main = corvelMain();
        showActive(main);
        return main;
    }
    // The sibling's command, carried out at the next tick of the queue.
    void send(FakeDdePeer& peer, const QString& command) {
        // A result of 0 means only that the command was accepted. It is carried out when the test
        // clock moves on, so both steps belong together; a check made between them would still see
        // the old state.
        EXPECT_EQ(peer.execute(kServerTopic, command), 0);
        clock.advance(250);
    }
    static QStringList gridCalls() {
        LogPageDisplay& display = logPageDisplay();
        // The column is found by its name, so a different column order does not matter. The calls
        // come in display order, and a test that cares only for which QSOs are shown has to sort
        // them.
        const int column = display.LogGrid.model()->columnOf(QStringLiteral("Call"));
        QStringList calls;
        for (int row = 0; row < display.LogGrid.rowCount(); ++row)
            calls << display.LogGrid.cellText(row, column);
        return calls;
    }
};

} // namespace

// A spot comes in by DDE instead of the keyboard and must end in the same place: items filled,
// lookup done, row logged. The sender's view is checked too, since it reads its answers from the
// server's items and not from the window.
TEST_F(CaptureSiblingRoadTest, ASpotActivatedInTheSpotCollectorFillsTheCaptureWindowAndIsLogged) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));

    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("call")));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1XYZ"));
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));
    EXPECT_EQ(c.Mode.text(), QStringLiteral("CW"));
    EXPECT_EQ(c.DXCC.text(), QStringLiteral("K"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("291"));
    EXPECT_EQ(c.Grid.text(), QStringLiteral("FN42ab"));
    EXPECT_EQ(c.CQ.text(), QStringLiteral("5"));
    EXPECT_EQ(c.ITU.text(), QStringLiteral("8"));
    EXPECT_EQ(c.State.text(), QStringLiteral("MA"));
    // The sender reads the lookup's results and the completion code.
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("SearchComplete")), QStringLiteral("S"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("LookupCallsign")), QStringLiteral("K1XYZ"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("DXCCID")), QStringLiteral("291"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("CallbookGrid")), QStringLiteral("FN42ab"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("CallbookState")), QStringLiteral("MA"));
    // Empty because the spot's "MA" belongs to a station of entity K and is published as a state.
    // For a Canadian station it is the other way round.
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("CallbookProvince")), QString());
    EXPECT_EQ(DDEServerModule::GetNewEntryParams().Callsign, QString()) << "the record's station is spent";
    EXPECT_FALSE(DDEServerModule::GetDeclineFocus());

    c.LogCmd_Click();
    const auto stored = rows();
    // AA1A and BB2B were in the log before, so the third row is the spot's.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].at(QStringLiteral("Call")), QStringLiteral("K1XYZ"));
    EXPECT_EQ(stored[2].at(QStringLiteral("Band")), QStringLiteral("20M"));
    EXPECT_EQ(stored[2].at(QStringLiteral("GRIDSQUARE")), QStringLiteral("FN42ab"));
    EXPECT_TRUE(gridCalls().contains(QStringLiteral("K1XYZ"))) << gridCalls().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(c.Callsign.text().isEmpty());
    pelvatch.quit();
}

// A spot of a station worked before moves the main window to the stored QSO. That QSO has its own
// precise position, path and azimuth, and only its missing distance may be worked out; filling the
// position from the grid square would spoil better data.
TEST_F(CaptureSiblingRoadTest, ASpotLeavesTheShownQSOsOwnPositionAndWorksOutOnlyItsDistance) {
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B")});
    const QString home[] = {QStringLiteral("40 0' 0\" N"), QStringLiteral("75 0' 0\" W")};
    // A callbook's precise position, not the centre of its grid square.
    const QString precise[] = {QStringLiteral("42 21' 30\" N"), QStringLiteral("71 3' 40\" W")};
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset qths = db.openRecordset(QStringLiteral("QTHs"));
        qths.addNew();
        qths.setValue(QStringLiteral("MYQTHID"), QStringLiteral("Home"));
        qths.setValue(QStringLiteral("Latitude"), home[0]);
        qths.setValue(QStringLiteral("Longitude"), home[1]);
        qths.update();
        qths.close();
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
        // The position deliberately disagrees with the grid. The centre of FN42ai is 42 21' 15" N,
        // 71 57' 30" W, while the stored longitude is 71 3' 40" W, so a position taken from the
        // square shows up at once. The azimuth of 123 is likewise a recognisable value, and the
        // distance starts at 0 so that any other number must have been computed.
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            qsos.edit();
            qsos.setValue(QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42ai"));
            qsos.setValue(QStringLiteral("LAT"), precise[0]);
            qsos.setValue(QStringLiteral("LON"), precise[1]);
            qsos.setValue(QStringLiteral("ANT_PATH"), QStringLiteral("S"));
            qsos.setValue(QStringLiteral("ANT_AZ"), 123);
            qsos.setValue(QStringLiteral("MYQTHID"), QStringLiteral("Home"));
            qsos.setValue(QStringLiteral("DISTANCE"), 0.0);
            qsos.update();
        }
        qsos.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    // Set before the main window works out its distance and before the expected one is computed,
    // so that both are in the same unit.
    Options::SetDistanceUnit(1);
    CorvelMain& main = corvelMain();
    showActive(main);
    showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    auto& box = qsoItemPanels().Fieldbox;
    // Confirms that the precise position is shown before the spot arrives, so the checks after it
    // really compare before and after.
    ASSERT_EQ(box[Item::LAT].text(), precise[0]);

    // A spot of a station worked before: the display moves to its QSO, which
    // keeps its own position.
    send(pelvatch, spotOf(QStringLiteral("AA1A"), QStringLiteral("call")));
    ASSERT_EQ(box[Item::Call].text(), QStringLiteral("AA1A"));
    EXPECT_EQ(box[Item::LAT].text(), precise[0]);
    EXPECT_EQ(box[Item::LON].text(), precise[1]);
    EXPECT_EQ(box[Item::ANT_AZ].text(), QStringLiteral("123"));
    const LatLonModule::Location where{CorvelModule::ParseLatLonString(precise[0]),
                                       CorvelModule::ParseLatLonString(precise[1])};
    // The expected distance is computed from the same two positions with the program's own
    // function, for the path "S" that was stored.
    const CorvelModule::Vector v = CorvelModule::ComputeVectorIn(home[0], home[1], where, QStringLiteral("S"), false);
    // Rules out a match by accident: the field started at 0, and a computed distance near 0 would
    // let an untouched field pass.
    ASSERT_GT(v.Distance, 300);
    bool read = false;
    EXPECT_NEAR(box[Item::DISTANCE].text().toDouble(&read), v.Distance, 0.01) << box[Item::DISTANCE].text().toStdString();
    EXPECT_TRUE(read);
    pelvatch.quit();
}

TEST_F(CaptureSiblingRoadTest, TheFilterKindChoosesThePreviousQSOsAndTheCompletionCode) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    // AA1A current in the main window; each lookup shows exactly the QSOs
    // its filter kind chooses.
    logPageDisplay().DoShowPrevQSOs(QStringLiteral("AA1A"));
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    // Kind "call" finds the QSOs of the callsign and completes with "S". An empty kind finds the
    // same QSOs but completes with "E". Kind "entity" shows AA1A and BB2B together, both being of
    // entity K, and its caption drops the count, leaving just "call".
    const struct {
        const char* call;
        const char* kind;
        const char* code;
        const char* caption;
        QStringList shown;
    } cases[] = {{"AA1A", "call", "S", "call (1)", {QStringLiteral("AA1A")}},
                 {"AA1A", "", "E", "call (1)", {QStringLiteral("AA1A")}},
                 {"BB2B", "", "E", "call (1)", {QStringLiteral("BB2B")}},
                 {"AA1A", "entity", "E", "call", {QStringLiteral("AA1A"), QStringLiteral("BB2B")}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.call) + " " + k.kind);
        send(pelvatch, spotOf(QString::fromLatin1(k.call), QString::fromLatin1(k.kind)));
        EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("SearchComplete")), QString::fromLatin1(k.code));
        EXPECT_EQ(c.CallsignLabel.caption(), QString::fromLatin1(k.caption))
            << "the main window's current QSO is no previous QSO of another station";
        QStringList shown = gridCalls();
        // Only the set of QSOs matters here, so the calls are sorted to match the alphabetical
        // order in the table.
        shown.sort();
        EXPECT_EQ(shown, k.shown);
        // The kind belongs to one record. If it stayed set, a later lookup could be filtered by
        // the kind of an old spot.
        EXPECT_TRUE(DDEServerModule::GetNewEntryLogFilterKind().isEmpty());
    }
    pelvatch.quit();
}

// A spot with text where numbers belong still fills in what it can and completes. The flags raised
// while it is handled must be lowered on this path as well, or the windows would go on ignoring
// focus, grid moves or commands afterwards.
TEST_F(CaptureSiblingRoadTest, AFrequencyThatIsNoNumberLeavesNoFlagSet) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    // Both the frequency, "fourteen", and the rotation, "x", are no numbers. The record also ends
    // after the seventh field, so the overwrite answer and everything after it are absent.
    send(pelvatch, newEntry({QStringLiteral("K1XYZ"), QStringLiteral("fourteen"), QStringLiteral("CW"),
                             QStringLiteral("x"), QStringLiteral("call"), QStringLiteral("K"), QStringLiteral("FN42")}));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1XYZ"));
    EXPECT_TRUE(c.Grid.text().isEmpty()) << "a grid of four characters is not used";
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("SearchComplete")), QStringLiteral("S"));
    EXPECT_FALSE(DDEServerModule::GetDeclineFocus());
    EXPECT_FALSE(DDEServerModule::GetPreserveFreqMode());
    EXPECT_FALSE(logPageDisplay().GetIgnoreRowColChange());
    EXPECT_FALSE(main.MainCommandInProgress());
    pelvatch.quit();
}

// Three spots meet a Capture QSO whose time is running: one that overwrites by its own word, one
// that the operator cancels, and one accepted with Yes. The record's eighth field decides whether
// there is a question at all.
TEST_F(CaptureSiblingRoadTest, AnOverwriteOfATimedCaptureQSOAsksFirst) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    Options::SetCaptureOverwriteCheck(true);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    typeCallsign(c, QStringLiteral("w9abc"));
    c.SetStartTime();
    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("call")));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1XYZ")) << "\"Y\" overwrites without asking";
    // The first spot replaced the timed QSO, so a new one is set up for the question. Only the
    // callsign is changed: frequency and mode stay from the K1XYZ spot, which lets W9ABC be logged
    // once the answer is Yes.
    c.Callsign.setText(QStringLiteral("W9ABC"));
    c.SetStartTime();

    // Cancel keeps the Capture QSO and the server's items.
    const QString record7 = newEntry({QStringLiteral("K2XYZ"), QStringLiteral("14.025"), QStringLiteral("CW"),
                                      QStringLiteral("0"), QStringLiteral("call"), QStringLiteral("K"), QString()});
    int asked = 0;
    // The answer is a function and not a plain value so that the questions can be counted; exactly
    // one is expected for the record.
    dialogs->answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        ++asked;
        return platform::vbCancel;
    });
    send(pelvatch, record7);
    EXPECT_EQ(asked, 1) << "a record of seven fields leaves the question to the configuration";
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("W9ABC"));
    // Still the station of the last spot that was taken. A cancelled one must not publish its
    // callsign, or the sender would believe that its lookup had been carried out.
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("LookupCallsign")), QStringLiteral("K1XYZ"));
    EXPECT_EQ(rows().size(), 2u);

    // Yes logs the Capture QSO first, then takes the spot.
    dialogs->answerMsgBox(platform::vbYes);
    send(pelvatch, record7);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].at(QStringLiteral("Call")), QStringLiteral("W9ABC"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K2XYZ"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("SearchComplete")), QStringLiteral("S"));
    pelvatch.quit();
}

// Two ways in which a spot comes to nothing: the log is busy, or the operator cancels. The
// Canadian station taken first leaves known values in the window and in the server's items, and
// both must still be there after each refusal.
TEST_F(CaptureSiblingRoadTest, ASpotDuringARecomputeOrACancelLeavesTheWindowAndItems) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));

    // A Canadian station: its province is published as the province.
    send(pelvatch, newEntry({QStringLiteral("VE3XYZ"), QStringLiteral("14.025"), QStringLiteral("CW"),
                             QStringLiteral("0"), QStringLiteral("call"), QStringLiteral("VE"), QString(),
                             QStringLiteral("Y"), QStringLiteral("4"), QStringLiteral("4"), QString(),
                             QStringLiteral("ON"), QStringLiteral("PL")}));
    ASSERT_EQ(c.Callsign.text(), QStringLiteral("VE3XYZ"));
    // The entity code follows from the prefix VE in the record. The checks after it show that the
    // subdivision goes out as CallbookProvince and leaves CallbookState empty.
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("DXCCID")), QStringLiteral("1"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("CallbookProvince")), c.State.text());
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("CallbookState")), QString());

    // While the award progress is recomputed a spot changes nothing.
    logSession().lifeCycle().startRecompute();
    // The spot is sent and its queue tick passes while the recompute is still on. Its empty filter
    // kind is chosen with care: had the spot been handled, the completion code would have become
    // "E", so the "S" checked below shows that it was not.
    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("")));
    logSession().lifeCycle().endRecompute();
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("VE3XYZ"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("SearchComplete")), QStringLiteral("S"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("LookupCallsign")), QStringLiteral("VE3XYZ"));

    // In contest mode a cancelled overwrite still puts the focus in RX#.
    Options::SetCaptureOverwriteCheck(true);
    Options::SetContestOptionCheck(0, true);
    Options::SetContestOptionCheck(2, true);
    c.SetStartTime();
    // Puts the focus somewhere else first, so that finding it in the contest item afterwards can
    // only be the work of the cancelled spot.
    c.Callsign.setFocus();
    dialogs->answerMsgBox(platform::vbCancel);
    // "N" in the overwrite field leads to the question that the answer queued above cancels.
    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("call"), QStringLiteral("N")));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("VE3XYZ"));
    EXPECT_EQ(pelvatch.request(kServerTopic, QStringLiteral("LookupCallsign")), QStringLiteral("VE3XYZ"));
    EXPECT_TRUE(c.ContestRX.hasFocus());
    EXPECT_FALSE(main.MainCommandInProgress());
    pelvatch.quit();
}

// With the Capture window out of the way, the same record goes into the main window's own items.
// It begins a QSO there but does not store it; the row appears only once SaveQSO is called.
TEST_F(CaptureSiblingRoadTest, WithTheCaptureWindowHiddenASpotStartsAQSOInTheMainWindow) {
    startOnTwoQSOs();
    capture().hide();
    Options::SetLogSpotActivateCheck(true);
    Options::SetAutoSetDateTimeCheck(true);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));
    clock.advance(60000);
    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("call")));
    auto& box = qsoItemPanels().Fieldbox;
    EXPECT_EQ(box[Item::Call].text(), QStringLiteral("K1XYZ"));
    EXPECT_EQ(box[Item::DXCCID].text(), QStringLiteral("291"));
    EXPECT_EQ(box[Item::GRIDSQUARE].text(), QStringLiteral("FN42ab"));
    EXPECT_EQ(box[Item::CQZ].text(), QStringLiteral("5"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Band].text(), QStringLiteral("20M"));
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].text(), QStringLiteral("CW"));
    EXPECT_FALSE(box[Item::QSO_Begin].text().isEmpty());
    // Modified but not yet stored: the QSO waits for the operator's Save. The Capture window,
    // checked next, must not come back by itself.
    EXPECT_TRUE(CorvelModule::RecordModified());
    EXPECT_FALSE(capture().visible());
    qsoCommands().SaveQSO(false, false);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].at(QStringLiteral("Call")), QStringLiteral("K1XYZ"));
    pelvatch.quit();
}

// Three commands from a sibling in turn: clear the window, choose the default myQTH, and enter a
// callsign. Each starts from what the one before left behind, so their order matters.
TEST_F(CaptureSiblingRoadTest, ASiblingClearsTheCaptureWindowAndSendsItANewCallsign) {
    CorvelMain& main = startOnTwoQSOs();
    Capture& c = showCapture(main);
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
    typeCallsign(c, QStringLiteral("w9abc"));
    c.OpName.setText(QStringLiteral("Bob"));
    c.SetStartTime();
    // Index 0 is the empty entry, 1 is Home and 2 is Portable. The selections by index further
    // down rely on this.
    ASSERT_EQ(c.myQTHid.listCount(), 3) << "an empty entry, then the log's myQTHs";
    c.myQTHid.setListIndex(1);

    // Sent without moving the clock, unlike the commands that go through send. The checks follow
    // directly, so the clearing has to be done by the time execute returns.
    EXPECT_EQ(tirrolet.execute(kServerTopic, QStringLiteral("006clearcapture")), 0);
    for (platform::forms::TextBox* box : {&c.Callsign, &c.OpName, &c.DXCCID, &c.CQ})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(c.myQTHid.listIndex(), -1);
    EXPECT_EQ(c.TimingState, Capture::TimingNone);
    clock.advance(250);

    // "initializecapture" selects the default myQTH, and leaves a choice alone.
    ASSERT_TRUE(Common::SetCombo(corvelSetup().DefaultMyQTHIDCombo, QStringLiteral("Portable")));
    send(tirrolet, QStringLiteral("006initializecapture"));
    EXPECT_EQ(c.myQTHid.text(), QStringLiteral("Portable"));
    // Chooses Home by hand, then sends the same command again: the default, Portable, may fill an
    // empty selection but must not replace one that was made.
    c.myQTHid.setListIndex(1);
    send(tirrolet, QStringLiteral("006initializecapture"));
    EXPECT_EQ(c.myQTHid.text(), QStringLiteral("Home"));

    // The number after each colon is the length of the value: 4 for BB2B, and 1 each for "0" and
    // "K". The entity comes along with the callsign, and the lookup adds its code, 291, and the
    // count of earlier QSOs.
    send(tirrolet, QStringLiteral("006newcallsign<c:4>BB2B<r:1>0<e:1>K"));
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("BB2B"));
    EXPECT_EQ(c.DXCC.text(), QStringLiteral("K"));
    EXPECT_EQ(c.DXCCID.text(), QStringLiteral("291"));
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (1)")) << "looked up: one earlier QSO";
    EXPECT_TRUE(CorvelModule::GetCaptureQSOActive());
    tirrolet.quit();
}

// Covers both directions of the rotor link. A spot that asks for a turn makes the program send a
// command to the sibling, and a heading published by the sibling appears as the Capture bearing.
TEST_F(CaptureSiblingRoadTest, TheRotorHeadingReachesTheCaptureBearing) {
    auto quindle = SiblingPeers::start(SiblingPeers::Sibling::Quindle);
    CorvelMain& main = startOnTwoQSOs();
    // The sibling is started before the main window, but the connection is made while events run.
    // Without the wait the spot could be sent before there is anyone to receive the rotor command.
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kQuindle); }, 5000));
    Capture& c = showCapture(main);
    FakeDdePeer pelvatch(QStringLiteral("Pelvatch"));

    // The spot asks for the short path: the entity-lookup sibling turns the antenna.
    const int before = int(quindle->executes().size());
    send(pelvatch, spotOf(QStringLiteral("K1XYZ"), QStringLiteral("call"), QStringLiteral("Y"), QStringLiteral("2")));
    ASSERT_TRUE(quindle->waitForExecutes(before + 1));
    EXPECT_TRUE(quindle->executes().constLast().contains(QStringLiteral("rotatesp")))
        << quindle->executes().join(QLatin1Char('|')).toStdString();

    quindle->setItem(QStringLiteral("QuindleMain"), QStringLiteral("RotorHeading"), QStringLiteral("270"));
    // The new heading travels through the event loop, so it is polled for up to about five seconds
    // instead of being checked at once.
    for (int i = 0; i < 500 && c.Bearing.text() != QStringLiteral("270"); ++i)
        QTest::qWait(10);
    EXPECT_EQ(c.Bearing.text(), QStringLiteral("270"));
    EXPECT_EQ(c.AntPath.text(), QStringLiteral("S"));
    pelvatch.quit();
}

// The command is the same both times, but its effect depends on whether the window already follows
// the sibling. The first call links everything and the second only the two frequencies, so the
// order of the two parts cannot be swapped.
TEST_F(CaptureSiblingRoadTest, TheCaptureFrequenciesFollowTheDigitalModeSibling) {
    auto tirrolet = SiblingPeers::start(SiblingPeers::Sibling::Tirrolet);
    // Published before the program starts, so the first linking already finds 7.074 and the window
    // shows the 40M band without any later change.
    tirrolet->setItem(QStringLiteral("DDEServer"), QStringLiteral("Freq"), QStringLiteral("7.074"));
    CorvelMain& main = startOnTwoQSOs();
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kTirrolet); }, 5000));
    Capture& c = showCapture(main);
    // Sets the opposite of what is expected after the command, for both flags, so that neither
    // check can pass on a value left over from the start.
    DDEClientModule::SetCaptureTirroletSlavery(false);
    CorvelModule::SetCaptureQSOActive(true);

    // Not linked: every followed item links again, the frequencies among them.
    send(*tirrolet, QStringLiteral("006trackmerlodefreq"));
    EXPECT_TRUE(DDEClientModule::GetCaptureTirroletSlavery());
    EXPECT_FALSE(CorvelModule::GetCaptureQSOActive());
    EXPECT_EQ(c.OpName.link().mode(), 1);
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("40M"));
    // A change made after the linking: it reaches the window only if the link is live, and not if
    // the value was merely read once.
    tirrolet->setItem(QStringLiteral("DDEServer"), QStringLiteral("Freq"), QStringLiteral("14.074"));
    for (int i = 0; i < 500 && c.GetCaptureBand() != QStringLiteral("20M"); ++i)
        QTest::qWait(10);
    EXPECT_EQ(c.GetCaptureBand(), QStringLiteral("20M"));

    // Linked: only the two frequencies link again, with their own waits.
    c.OpName.link().setMode(0);
    // The link of the name was cut just above as a marker. It staying at mode 0 shows that this
    // second command left the other items alone.
    send(*tirrolet, QStringLiteral("006trackmerlodefreq"));
    EXPECT_EQ(c.Frequency.link().timeout(), 600);
    EXPECT_EQ(c.RX_Frequency.link().timeout(), 50);
    EXPECT_EQ(c.Frequency.link().mode(), 1);
    EXPECT_EQ(c.OpName.link().mode(), 0);

    // A sibling's "check" of a callsign releases both frequency links; the
    // window released them itself, so the sibling still counts as connected.
    send(*tirrolet, QStringLiteral("006checkK1ABC"));
    EXPECT_EQ(c.Frequency.link().mode(), 0);
    EXPECT_EQ(c.RX_Frequency.link().mode(), 0);
    EXPECT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kTirrolet));
}

// The labels of the contest items lead to the setup window, to the page and the very item that
// holds their default. The focus is checked as well as the page, since two of the three labels
// share the contest name.
TEST_F(CaptureRoadTest, CtrlDoubleClickingAContestLabelOpensItsDefault) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    CorvelSetup& setup = corvelSetup();
    const struct {
        platform::forms::Label* label;
        platform::forms::Control* box;
    } cases[] = {{&c.TXNumberLabel, &setup.ContestTXSerialNumber},
                 {&c.ContestLabel, &setup.ContestNameCombo},
                 {&c.TestLabel, &setup.ContestNameCombo}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label->caption().toStdString());
        // Every round starts with the setup window hidden and the Capture window active again, as
        // the previous round left the setup window in front. Otherwise its being visible would
        // prove nothing.
        setup.hide();
        c.window()->activateWindow();
        QWidget* label = k.label->widget();
        ASSERT_TRUE(label->isVisible());
        doubleClick(*k.label, Qt::ControlModifier);
        EXPECT_TRUE(setup.visible());
        EXPECT_EQ(setup.SetupTab.tabCaption(setup.SetupTab.tab()), QStringLiteral("Contest"));
        EXPECT_TRUE(k.box->hasFocus());
    }
    // A plain double-click on "contest mode" does nothing.
    setup.hide();
    // The same label without the Ctrl key, to show that the key is what opens the setup window.
    doubleClick(c.TestLabel, Qt::NoModifier);
    EXPECT_FALSE(setup.visible());
}

// Tries each limit from both sides. For RST sent, nine characters turn the label red and eight
// turn it back; for the contest name it is 33 and 32. A red label in a hidden row would go
// unnoticed, so its row has to be shown as well.
TEST_F(CaptureRoadTest, ATextLongerThanItsItemTurnsTheLabelRedAndShowsItsRow) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    CaptureSetup& layout = captureSetup();
    const struct {
        platform::forms::TextBox* box;
        platform::forms::Label* label;
        int width;
        int row;
    } cases[] = {{&c.RST_sent, &c.RSTSentLabel, 8, 0},  {&c.RST_rcvd, &c.RSTRcvdLabel, 8, 0},
                 {&c.Contest, &c.ContestLabel, 32, 11}, {&c.ContestTX, &c.TXNumberLabel, 16, 11},
                 {&c.ContestRX, &c.RXNumberLabel, 16, 11}, {&c.Region, &c.RegionLabel, 8, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label->caption().toStdString());
        // The row is asked for by label. Only rows from 2 upward are switched off and checked; a 0
        // in the table means that the row number itself is not compared.
        const int row = CaptureModule::GetCaptureWindowRow(*k.label);
        if (row >= 2)
            layout.CaptureRowEnable[row].setValue(0);
        // The text is set directly, without typing, so the change of text alone must bring about
        // the check of its length.
        k.box->setText(QString(k.width + 1, QLatin1Char('9')));
        EXPECT_EQ(k.label->foreColor(), Capture::kInvalidColour);
        if (row >= 2)
            EXPECT_EQ(layout.CaptureRowEnable[row].value(), 1) << "the row of a red label is shown";
        if (k.row)
            EXPECT_EQ(row, k.row);
        k.box->setText(QString(k.width, QLatin1Char('9')));
        EXPECT_EQ(k.label->foreColor(), 0);
    }
    // A memo item is never too long.
    c.OpName.setText(QString(300, QLatin1Char('a')));
    EXPECT_EQ(c.OpNameLabel.foreColor(), 0);
}

// The captions of the user-defined items belong to the log and not to the program. They reach
// three places, the Capture window, its setup and the main window, and must change in all of them
// whenever another log is opened.
TEST_F(CaptureRoadTest, TheUserItemLabelsShowTheLogsCaptions) {
    startOnNewLog();
    CorvelModule::CloseLog();
    dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
    dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
    settings.addNew();
    settings.setValue(QStringLiteral("Name"), QStringLiteral("UDFCaption2"));
    // Stored with a blank on either side, while the labels are expected to show "Park" without
    // them.
    settings.setValue(QStringLiteral("Value"), QStringLiteral(" Park "));
    settings.update();
    settings.close();
    db.close();
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    const int item = Item::FirstUserDefined + 2;
    EXPECT_EQ(capture().CaptureUDFLabel[2].caption(), QStringLiteral("Park"));
    EXPECT_EQ(captureSetup().CaptureUDFLabel[2].caption(), QStringLiteral("Park"));
    EXPECT_EQ(qsoItemPanels().fieldlabel[item].caption(), QStringLiteral("Park"));
    EXPECT_EQ(capture().CaptureUDFLabel[3].caption(), QStringLiteral("user-defined 3"));
    // Looked up after the caption has changed, which shows that a label is not found by the words
    // it displays.
    EXPECT_EQ(CaptureModule::GetCaptureWindowRow(capture().CaptureUDFLabel[2]), 16)
        << "the label keeps its row under its new caption";

    // A log that empties the caption empties the labels; an item whose
    // caption never changed keeps its design caption.
    CorvelModule::CloseLog();
    const QString other = databases() + QStringLiteral("/W1AW.mdb");
    // The log is closed at this point, so the file can be copied as a whole. The copy therefore
    // starts with the Park caption, and only that setting is emptied in it.
    ASSERT_TRUE(QFile::copy(defaultLog(), other));
    db = dao::Engine::instance().openDatabase(other);
    settings = db.openRecordset(QStringLiteral("Settings"));
    for (; !settings.eof(); settings.moveNext())
        if (settings.value(QStringLiteral("Name")).toString() == QLatin1String("UDFCaption2")) {
            settings.edit();
            settings.setValue(QStringLiteral("Value"), QString());
            settings.update();
        }
    settings.close();
    db.close();
    CorvelModule::OpenLog(other, false, false, QString());
    // The caption becomes empty and does not return to the design text, because the log now states
    // an empty one. Item 3 has no setting in either log and keeps "user-defined 3".
    EXPECT_EQ(capture().CaptureUDFLabel[2].caption(), QString());
    EXPECT_EQ(captureSetup().CaptureUDFLabel[2].caption(), QString());
    EXPECT_EQ(qsoItemPanels().fieldlabel[item].caption(), QString());
    EXPECT_EQ(capture().CaptureUDFLabel[3].caption(), QStringLiteral("user-defined 3"));
}

// The ARRL section and the state must agree. A section within one state selects it, while a
// section that spans several keeps the chosen one if it covers it and clears it if not.
TEST_F(CaptureRoadTest, ASectionChoiceSelectsItsStateOrKeepsOnlyTheOnesItCovers) {
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/QTH.txt"),
                            databases() + QStringLiteral("/QTH.txt")));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    // EMA replaces CA with MA. PR has no state to offer, so CA is cleared. TER covers NT, which
    // stays, but not ON, which is cleared; with no section chosen ON is left alone.
    const struct {
        const char* entity;
        const char* state;
        const char* section;
        const char* after;
    } cases[] = {{"K", "CA", "EMA", "MA"}, {"K", "VA", "MDC", "MD"}, {"K", "CA", "PR", ""},
                 {"VE", "NT", "TER", "NT"}, {"VE", "ON", "TER", ""}, {"VE", "ON", "", "ON"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.entity) + " " + k.section + " " + k.state);
        // The entity is set before the state because the State item offers the subdivisions of the
        // chosen entity; the other way round ON could not be selected for VE.
        ASSERT_TRUE(Common::SetCombo(c.DXCC, QString::fromLatin1(k.entity)));
        ASSERT_TRUE(Common::SetCombo(c.State, QString::fromLatin1(k.state)));
        // An empty name in the table stands for choosing the first, empty entry of the section
        // list.
        if (*k.section)
            ASSERT_TRUE(Common::SetCombo(c.ArrlSectionCombo, QString::fromLatin1(k.section)));
        else
            c.ArrlSectionCombo.setListIndex(0);
        EXPECT_EQ(c.State.text(), QString::fromLatin1(k.after));
    }
}

namespace {

// The codes of a location field of TrustedQSL's configuration (for one
// entity when the field's lists depend on it).
QStringList configuredSubdivisions(const QString& field, const QString& dependency) {
    QFile file(QStringLiteral(VARNOKE_TQSL_CONFIG_FILE));
    // An unreadable file gives an empty list. The caller asks for more than five codes, so this
    // ends as a failure there and not as a comparison of nothing with nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList codes;
    // Two flags keep the position in the file: inside the wanted field, and inside a list of it
    // that applies. Codes are collected only while both conditions have been met, and the reader
    // stops at the end of the document or at its first error.
    bool inField = false, inList = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Set anew at every field, so the lists of a field with another Id are passed over. Within
        // the right field, an empty dependency accepts each of its lists; "291" accepts only the
        // one marked with that entity.
        if (xml.isStartElement() && xml.name() == u"field")
            inField = xml.attributes().value(QStringLiteral("Id")) == field;
        else if (xml.isEndElement() && xml.name() == u"field")
            inField = false;
        else if (inField && xml.isStartElement() && xml.name() == u"enums")
            inList = dependency.isEmpty() || xml.attributes().value(QStringLiteral("dependency")) == dependency;
        else if (inField && xml.isEndElement() && xml.name() == u"enums")
            inList = false;
        else if (inList && xml.isStartElement() && xml.name() == u"enum")
            codes << xml.attributes().value(QStringLiteral("value")).toString();
    }
    return codes;
}

} // namespace

// Compares the State list in the window with the configuration that TrustedQSL itself uses, so
// that the operator can pick any subdivision it knows and no other. The entity is reached by
// looking up a callsign, as an operator would.
TEST_F(CaptureRoadTest, TheSubdivisionSelectorsOfferTheConfiguredSubdivisions) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    const struct {
        const char* call;
        const char* entity;
        const char* field;
        const char* dependency;
    } cases[] = {{"W1AW", "291", "US_STATE", "291"},
                 {"VE3XYZ", "1", "CA_PROVINCE", ""},
                 {"JA1XYZ", "339", "JA_PREFECTURE", ""},
                 {"UA3XYZ", "54", "RU_OBLAST", "54"},
                 {"VK2XYZ", "150", "AU_STATE", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        const QStringList configured =
            configuredSubdivisions(QString::fromLatin1(k.field), QString::fromLatin1(k.dependency));
        // Guards the comparison: a missing file, or a field or dependency that matches nothing,
        // would give a short list that is trivially contained in what is offered.
        ASSERT_GT(configured.size(), 5);
        // Empties the window between stations, so that the subdivision list checked is the one of
        // the new lookup.
        c.ClearCaptureFields();
        typeCallsign(c, QString::fromLatin1(k.call));
        ASSERT_EQ(c.DXCCID.text(), QString::fromLatin1(k.entity));
        ASSERT_TRUE(c.State.visible() && c.State.enabled());
        // (Numeric codes are listed with the "#" the databases keep before them.)
        QStringList offered;
        // A code shown as "#01" is compared as "01", and the empty entry is skipped, since neither
        // the sign nor the blank is part of the configuration.
        for (int i = 0; i < c.State.listCount(); ++i)
            if (!c.State.list(i).isEmpty())
                offered << (c.State.list(i).startsWith(QLatin1Char('#')) ? c.State.list(i).mid(1) : c.State.list(i));
        for (const QString& code : configured)
            EXPECT_TRUE(offered.contains(code)) << code.toStdString() << " not in " << offered.join(QLatin1Char(' ')).toStdString();
        // The loop above finds missing codes and the equal count finds surplus ones; together they
        // say that both lists hold the same subdivisions.
        EXPECT_EQ(offered.size(), configured.size()) << offered.join(QLatin1Char(' ')).toStdString();
    }
}

// The difference lies in whether the main window's QSO is being edited. An invalid QSO that is
// merely shown does not stop the Capture window from logging, and its row stays untouched; one
// with unsaved invalid changes does stop it, as moving on would lose them.
TEST_F(CaptureRoadTest, TheLogLeavesAStoredMainQSOAsItIsAndSaysWhyAnEditedOneStopsIt) {
    // Two imported QSOs, the later one dated after today: its times are
    // invalid, and it is the QSO the main window shows after the import.
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    // The clock stands at 1 June 2024. DL2ABC is dated 1 August of that year and so lies in the
    // future, which makes its times invalid without any fault in the file.
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    const QString file = databases() + QStringLiteral("/other.adi");
    testsupport::writeFile(file, "<EOH>\r\n"
                                 "<CALL:5>K1ABC<QSO_DATE:8>20240301<TIME_ON:4>0000<BAND:3>20m<MODE:3>SSB<EOR>\r\n"
                                 "<CALL:6>DL2ABC<QSO_DATE:8>20240801<TIME_ON:4>0003<BAND:3>20m<MODE:2>CW<EOR>\r\n");
    // The file name is queued before the click, since the import asks for it while the click is
    // being handled.
    dialogs->answerFile(file);
    QTest::mouseClick(importQSOsTab().ImportCmd.button(), Qt::LeftButton);
    ASSERT_EQ(rows().size(), 2u);
    // The whole row is kept, so the later comparison notices a change to any item and not only to
    // those the test names.
    const auto imported = rows()[1];
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("DL2ABC"));
    // Confirms the starting point: were this QSO valid, the rest would pass without testing
    // anything.
    ASSERT_FALSE(qsoCommands().ValidFields(false));
    main.TabbedDialog.setTab(0);
    Options::SetLookupPrevQSOCheck(true);
    Capture& c = showCapture(main);
    const int shown = int(dialogs->calls().size());

    // K1ABC looked up (the display filtered to its earlier QSO) and logged
    // with Ctrl+G: no question about the main window's QSO, which the log
    // keeps as it was.
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));
    typeCallsign(c, QStringLiteral("k1abc"));
    ASSERT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with K1ABC"));
    // Ctrl+G is pressed while the grid is filtered to K1ABC, so the main window's QSO is not among
    // those shown. Logging has to work from such a display too.
    QTest::keyClick(line(c.RST_sent), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(QLatin1Char('|')).toStdString();
    auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
    EXPECT_EQ(stored[2].at(QStringLiteral("Mode")), QStringLiteral("CW"));
    EXPECT_EQ(stored[1], imported);
    EXPECT_TRUE(c.Callsign.text().isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());
    // The display is usable: the filter's X shows the whole log.
    logPageDisplay().FilterClearCmd_Click();
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 3);
    // Both the grid and the recordset behind it are counted, since a filter left on either of them
    // would hide QSOs.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 3);

    // A QSO being edited in the main window with an invalid item is kept
    // from being left: the Log says so, and nothing is logged or cleared.
    qsoCommands().ShowEditLock(false);
    // A callsign without a digit is the invalid item. Typing it also makes the QSO an edited one,
    // which is what now holds the Log back.
    type(Item::Call, QStringLiteral("NODIGIT"));
    // The typing above took place in the main window, so the Capture window has to be made active
    // before it can take keys again.
    c.window()->activateWindow();
    typeCallsign(c, QStringLiteral("w1aw"));
    dialogs->answerMsgBox(platform::vbOK);
    QTest::keyClick(line(c.RST_sent), Qt::Key_L, Qt::ControlModifier);
    // Exactly one message since the count was taken, which also confirms that the Ctrl+G before it
    // stayed silent.
    ASSERT_EQ(int(dialogs->calls().size()), shown + 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(
        QStringLiteral("Unable to Log QSO because the current QSO in the Main window has invalid")));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("W1AW"));
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(CaptureRoadTest, TheReceiveFrequencyFollowsTheTransmitFrequencyUntilItIsGivenOneOfItsOwn) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    const QString sep = c.DecimalSeparator;
    const auto mhz = [&](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), sep); };
    // The operator replaces a frequency's text.
    const auto retype = [&](platform::forms::TextBox& box, const char* text) {
        box.setFocus();
        // Everything is selected first, so the first key replaces the old frequency; otherwise the
        // digits would be added to the one the lookup had filled in.
        line(box)->selectAll();
        QTest::keyClicks(line(box), mhz(text));
    };
    const int shown = int(dialogs->calls().size());
    // Call, the tx frequency typed after the lookup (which starts from the
    // last QSO's and copies it into the rx frequency), the rx frequency typed
    // or not; then the logged items (no rx frequency: none logged).
    const struct {
        const char* call;
        const char* tx;
        const char* rx;
        const char* freq;
        const char* freqRX;
        const char* bandRX;
    } run[] = {{"K1ABC", "14.025", nullptr, "14.025", "", ""},
               {"W1AW", "7.010", nullptr, "7.010", "7.010", "40M"},
               {"JA1XYZ", "21.025", "21.030", "21.025", "21.030", "15M"},
               {"DL1ABC", "28.020", nullptr, "28.020", "28.020", "10M"},
               {"F5ABC", nullptr, nullptr, "28.020", "28.020", "10M"}};
    for (const auto& k : run) {
        SCOPED_TRACE(k.call);
        typeCallsign(c, QString::fromLatin1(k.call));
        // A mode is chosen only when the lookup has not brought one along. The empty frequency
        // passed here types nothing, so it does not disturb what is in the item.
        if (c.Mode.listIndex() <= 0)
            typeFrequencyAndMode(c, QString(), QStringLiteral("CW"));
        if (k.tx)
            retype(c.Frequency, k.tx);
        if (k.rx)
            retype(c.RX_Frequency, k.rx);
        QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(int(dialogs->calls().size()), shown) << messages().join(QLatin1Char('|')).toStdString();
        const auto logged = rows().back();
        EXPECT_EQ(logged.at(QStringLiteral("Call")), QString::fromLatin1(k.call));
        EXPECT_EQ(logged.at(QStringLiteral("Freq")).toDouble(), QString::fromLatin1(k.freq).toDouble());
        // An empty text reads as 0 on both sides, which is how the first QSO, logged with no
        // receive frequency, passes here. The receive band is compared as text and must then be
        // empty too.
        EXPECT_EQ(logged.at(QStringLiteral("FREQ_RX")).toDouble(), QString::fromLatin1(k.freqRX).toDouble());
        EXPECT_EQ(logged.at(QStringLiteral("BAND_RX")), QString::fromLatin1(k.bandRX));
        EXPECT_TRUE(c.Frequency.text().isEmpty() && c.RX_Frequency.text().isEmpty()) << "both cleared by the Log";
    }
}

// Looks at the complete row and not at a selection of items. Each column must hold either the
// listed value or nothing, so a Log that starts to fill another column fails here until the table
// is extended.
TEST_F(CaptureRoadTest, TheLoggedRowHoldsEveryItemOfTheCaptureQSO) {
    // A fixed start makes the times predictable: 12:00:00 plus the 61 seconds added before the Log
    // gives the 12:01:01 expected for both begin and end.
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    const int startMessages = int(dialogs->calls().size());
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QStringLiteral("CW"));
    typeCallsign(c, QStringLiteral("k1abc"));
    QTest::keyClicks(line(c.RST_sent), QStringLiteral("579"));
    c.RST_rcvd.setText(QStringLiteral("559"));
    c.OpName.setText(QStringLiteral("Joe"));
    c.QTH.setText(QStringLiteral("Newington"));
    c.Notes.setText(QStringLiteral("first one"));
    // The expected position follows from this square. FN31pr spans 72 45' to 72 40' W and 41 42'
    // 30" to 41 45' N, and its centre is 41 43' 45" N, 72 42' 30" W.
    c.Grid.setText(QStringLiteral("FN31pr"));
    c.RX_Frequency.setText(QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("027"));
    c.IOTA.setText(QStringLiteral("NA-001"));
    c.TXPower.setText(QStringLiteral("100"));
    c.QSLMsg.setText(QStringLiteral("tnx"));
    clock.advance(61000);
    QTest::keyClick(line(c.RST_sent), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(int(dialogs->calls().size()), startMessages) << messages().join(QLatin1Char('|')).toStdString();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // Every item the Log gives a value; the others are empty.
    const std::map<QString, QString> expected{
        {QStringLiteral("ANT_AZ"), QStringLiteral("-1")},
        {QStringLiteral("ANT_EL"), QStringLiteral("-1")},
        {QStringLiteral("APP_Varnoke_ClubLogDate"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_ClubLog_QSLRDate"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_EQSL_QSLRDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_EQSL_QSLSDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_LotW_QSLRDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_LotW_QSLSDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_QRZcom_QSLRDate"), QStringLiteral("4000-01-01")},
        {QStringLiteral("APP_Varnoke_QSL_NUMBER"), QStringLiteral("-1")},
        {QStringLiteral("APP_Varnoke_QSO_NUMBER"), QStringLiteral("1")},
        {QStringLiteral("A_INDEX"), QStringLiteral("-1")},
        {QStringLiteral("BAND_RX"), QStringLiteral("20M")},
        {QStringLiteral("Band"), QStringLiteral("20M")},
        {QStringLiteral("CONT"), QStringLiteral("NA")},
        {QStringLiteral("CQZ"), QStringLiteral("5")},
        {QStringLiteral("Call"), QStringLiteral("K1ABC")},
        {QStringLiteral("Comment"), QStringLiteral("first one")},
        {QStringLiteral("DISTANCE"), QStringLiteral("0")},
        {QStringLiteral("DXCCID"), QStringLiteral("291")},
        {QStringLiteral("DXCCPrefix"), QStringLiteral("K")},
        {QStringLiteral("FREQ_RX"), QStringLiteral("14.027")},
        {QStringLiteral("Freq"), QStringLiteral("14.025")},
        {QStringLiteral("GRIDSQUARE"), QStringLiteral("FN31pr")},
        {QStringLiteral("IOTA"), QStringLiteral("NA-001")},
        {QStringLiteral("ITUZ"), QStringLiteral("8")},
        {QStringLiteral("K_INDEX"), QStringLiteral("-1")},
        {QStringLiteral("LAT"), QStringLiteral("41 43' 45\" N")},
        {QStringLiteral("LON"), QStringLiteral("72 42' 30\" W")},
        {QStringLiteral("MAX_BURSTS"), QStringLiteral("-1")},
        {QStringLiteral("Mode"), QStringLiteral("CW")},
        {QStringLiteral("NR_BURSTS"), QStringLiteral("-1")},
        {QStringLiteral("NR_PINGS"), QStringLiteral("-1")},
        {QStringLiteral("Name"), QStringLiteral("Joe")},
        {QStringLiteral("OWNER_CALLSIGN"), QStringLiteral("K1ABC")},
        {QStringLiteral("Operator"), QStringLiteral("K1ABC")},
        {QStringLiteral("PFX"), QStringLiteral("K1")},
        {QStringLiteral("PrimaryInvalid"), QStringLiteral("N")},
        {QStringLiteral("QRZcom_QSO_Upload_Date"), QStringLiteral("4000-01-01")},
        {QStringLiteral("QSLMsg"), QStringLiteral("tnx")},
        {QStringLiteral("QSLRDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("QSLSDATE"), QStringLiteral("4000-01-01")},
        {QStringLiteral("QSO_Begin"), QStringLiteral("2024-06-01 12:01:01")},
        {QStringLiteral("QSO_End"), QStringLiteral("2024-06-01 12:01:01")},
        {QStringLiteral("QTH"), QStringLiteral("Newington")},
        {QStringLiteral("RST_Rcvd"), QStringLiteral("559")},
        {QStringLiteral("RST_Sent"), QStringLiteral("579")},
        {QStringLiteral("RX_PWR"), QStringLiteral("-1")},
        {QStringLiteral("SFI"), QStringLiteral("-1")},
        {QStringLiteral("STATION_CALLSIGN"), QStringLiteral("K1ABC")},
        {QStringLiteral("SecondaryInvalid"), QStringLiteral("N")},
        {QStringLiteral("TX_Power"), QStringLiteral("100")},
    };
    // The loop goes over the columns of the stored row, so columns that the table does not name
    // are checked as well and must be empty. A database null counts as empty here.
    for (const auto& [name, value] : stored[0]) {
        const auto it = expected.find(name);
        const QString want = it == expected.end() ? QString() : it->second;
        EXPECT_EQ(value == QLatin1String("<null>") ? QString() : value, want) << name.toStdString();
    }

    // The main window shows the logged QSO, ready for its next edit, and the
    // entity counts as worked for the next callsign of it.
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("K1ABC"));
    // The logged QSO is displayed as a stored one: the button offers Save again and nothing counts
    // as modified, so leaving it will not raise a question.
    EXPECT_EQ(qsoCommands().SaveCmd[0].caption(), QStringLiteral("Save"));
    EXPECT_FALSE(CorvelModule::RecordModified());
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    // The entity's progress is kept per band and per mode. One QSO in CW on 20M must therefore
    // show as worked in both the M20 and the CW column.
    progress.findFirst(QStringLiteral("CountryCode = '291'"));
    ASSERT_FALSE(progress.noMatch());
    EXPECT_EQ(progress.value(QStringLiteral("M20")).toString(), QStringLiteral("W")) << "the entity's progress rose";
    EXPECT_EQ(progress.value(QStringLiteral("CW")).toString(), QStringLiteral("W"));
}

// Log with no mode chosen logs nothing and tells the operator which item is
// missing; the Capture items and the QSO's timing stay as they were.
TEST_F(CaptureRoadTest, LogWithoutAModeSaysWhyAndKeepsTheCaptureQSO) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Capture& c = showCapture(main);
    // The empty mode selects an empty entry if the list has one and leaves the selection alone if
    // not. That is why the index is then allowed to be 0 or -1.
    typeFrequencyAndMode(c, QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025"), QString());
    typeCallsign(c, QStringLiteral("k1abc"));
    ASSERT_EQ(c.DXCC.text(), QStringLiteral("K"));
    ASSERT_LE(c.Mode.listIndex(), 0);
    // Remembered instead of assumed: the refused Log has to leave the timing as it was, whatever
    // typing the callsign made of it.
    const int timing = c.TimingState;
    const int shown = int(dialogs->calls().size());
    dialogs->answerMsgBox(platform::vbOK);
    QWidget* button = c.LogCmd.widget();
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    ASSERT_EQ(int(dialogs->calls().size()), shown + 1) << messages().join(QLatin1Char('|')).toStdString();
    // The text is compared in full because it must name the one missing item, the mode, and no
    // other. An extra name would send the operator to an item that is in order.
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Unable to Log QSO because these items are missing or invalid: mode; correct the items "
                             "whose labels are red, then log again"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(c.ModeLabel.foreColor(), Capture::kInvalidColour);
    EXPECT_EQ(c.Callsign.text(), QStringLiteral("K1ABC"));
    EXPECT_FALSE(c.Frequency.text().isEmpty());
    EXPECT_EQ(c.TimingState, timing);
    EXPECT_FALSE(main.MainCommandInProgress());

    // With the mode chosen the same QSO is logged, without a word.
    typeFrequencyAndMode(c, QString(), QStringLiteral("CW"));
    // The same button once more, with only the mode added. The number of messages must not grow,
    // and the row must appear from the items that were kept.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(int(dialogs->calls().size()), shown + 1) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].at(QStringLiteral("Mode")), QStringLiteral("CW"));
}

// The previous QSOs of the Capture lookup are exactly the callsign's: a
// callsign never worked leaves the log grid empty, whatever QSO the main
// window showed; a worked one shows its QSOs alone; and a QSO is logged
// from the empty display.
TEST_F(CaptureRoadTest, ThePreviousQSOsOfALookupAreExactlyTheCallsigns) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    Options::SetLookupPrevQSOCheck(true);
    Capture& c = showCapture(main);
    const int shown = int(dialogs->calls().size());
    const QString mhz = QStringLiteral("14") + c.DecimalSeparator + QStringLiteral("025");
    // The old callsign is removed first, because typing alone would add to the text of the
    // previous lookup. Each call then ends with the Tab that starts a new one.
    const auto lookUp = [&](const char* call) {
        line(c.Callsign)->clear();
        typeCallsign(c, QString::fromLatin1(call));
    };
    const auto logIt = [&] {
        typeFrequencyAndMode(c, mhz, QStringLiteral("CW"));
        QTest::keyClick(line(c.Frequency), Qt::Key_L, Qt::ControlModifier);
    };
    for (const char* call : {"K1ABC", "W1AW"}) {
        lookUp(call);
        logIt();
    }
    ASSERT_EQ(rows().size(), 2u) << messages().join(QLatin1Char('|')).toStdString();
    // W1AW was logged last and is the QSO in the main window. It is the one that could wrongly
    // turn up in the empty display of the next lookup.
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));

    LogPageDisplay& display = logPageDisplay();
    const int callColumn = display.LogGrid.model()->columnOf(QStringLiteral("Call"));
    const auto gridCalls = [&] {
        QStringList calls;
        for (int row = 0; row < display.LogGrid.rowCount(); ++row)
            calls << display.LogGrid.cellText(row, callColumn);
        return calls;
    };
    lookUp("W9NEW");
    EXPECT_EQ(display.FilterFrame.caption(), QStringLiteral("Filter: Previous QSOs with W9NEW"));
    EXPECT_EQ(gridCalls(), QStringList()) << "a callsign never worked has no previous QSO";
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (0)"));
    // Changes from an empty display to a station with one QSO, without logging W9NEW, to show that
    // the earlier empty result does not linger.
    lookUp("K1ABC");
    EXPECT_EQ(gridCalls(), QStringList{QStringLiteral("K1ABC")});
    EXPECT_EQ(c.CallsignLabel.caption(), QStringLiteral("call (1)"));

    // Empties the display again before logging, so that the Log starts with no current QSO in the
    // grid at all.
    lookUp("W9NEW");
    logIt();
    EXPECT_EQ(int(dialogs->calls().size()), shown) << messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[2].at(QStringLiteral("Call")), QStringLiteral("W9NEW"));
    // The QSO that was shown before keeps its place and its callsign: the new one was added behind
    // it and not written over it.
    EXPECT_EQ(rows()[1].at(QStringLiteral("Call")), QStringLiteral("W1AW"));
}
