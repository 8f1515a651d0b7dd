// The command server against a sibling on its own thread: the topic's
// keywords and refusals, the queue's bound and order, the siblings' hold on
// the command lock, the start notices and the served items.
#include "InteropFixture.h"

#include "common/ErrorLogProbe.h"

#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/dde/DDEServerState.h"
#include "interop/siblings/DisplayCommandLink.h"
#include "interop/ServerLog.h"
#include "interop/siblings/SiblingCommandLink.h"
#include "interop/InteropLinks.h"
#include "interop/InteropNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/ShellLink.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/SetupWindowNotices.h"
#include "logdb/SiblingRequests.h"
#include "online/OnlineQSLSync.h"
#include "qsl/queue/QSLQueue.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"
#include "platform/dde/Frames.h"
#include "support/DialogScript.h"
#include "support/FakeDdePeer.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr int kAccept = 0;
constexpr int kRefuse = platform::dde::kRefused;

// Stands in for the program's windows and records what reaches them by two routes, the direct
// FilterLog call and the notices. Both routes write to one events list, so a test can check their
// order against each other.
class FakeWindows final : public DisplayCommandLink {
public:
    // The lambdas write to this object's lists and use watch as their context. As the last member,
    // watch is destroyed first, so no notice can reach a list that is already gone.
    FakeWindows() {
        InteropNotices& notices = interopNotices();
        QObject::connect(&notices, &InteropNotices::userLoggingActionsEnabled, &watch,
                         [this](bool enabled) { loggingEnabled << enabled; });
        QObject::connect(&notices, &InteropNotices::captureClearRequested, &watch, [this] { ++captureClears; });
        QObject::connect(&notices, &InteropNotices::captureUserItemSet, &watch,
                         [this](int index, const QString& value, bool selector) {
                             // The selector flag picks the prefix: index 7 with value v is noted
                             // as "combo 7=v" when it is set and as "udf 7=v" when it is not.
                             events << (selector ? QStringLiteral("combo ") : QStringLiteral("udf ")) +
                                           QString::number(index) + QLatin1Char('=') + value;
                         });
        QObject::connect(&notices, &InteropNotices::logFilterBoxSet, &watch, [this](const QString& text) {
            filterField = text;
            events << QStringLiteral("box ") + text;
        });
        QObject::connect(&notices, &InteropNotices::focusDeclineChanged, &watch, [this](bool on) {
            declined = on;
            declineNotices << on;
        });
        QObject::connect(&notices, &InteropNotices::captureContestSet, &watch,
                         [this](const QString& value) { events << QStringLiteral("contest=") + value; });
    }
    // The call is recorded before the answer is given, so a refused filter still appears in the
    // lists. A command without a caption leaves nothing after the bar, as in "1|".
    bool FilterLog(const QString& expression, const QString& caption) override {
        filterDeclined << declined;
        filters << expression + QLatin1Char('|') + caption;
        events << QStringLiteral("filter ") + expression;
        return !refuseFilter;
    }
    QStringList events;
    bool refuseFilter = false;
    int captureClears = 0;
    QStringList filters;
    bool declined = false;      // as the focus-decline notices last said
    QList<bool> declineNotices; // every focus-decline notice
    QList<bool> filterDeclined; // whether the focus was declined as each filter ran
    QString filterField;
    QList<bool> loggingEnabled;
    QObject watch; // ends the watch of the notices with the fake
};

class FakeSiblingCommands final : public SiblingCommandLink {
public:
    void Shutdown() override { ++shutdowns; }
    int shutdowns = 0;
};

// Runs the command server with fakes in place of the windows, the shell and the sibling commands.
// The server's state is shared by the whole process, so it is reset before and after each test.
// Each fake is declared just before the scope object that refers to it, so it outlives that
// object. TearDown runs before the members are destroyed, so the server is reset while the fakes
// are still there.
class CommandServerTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        ResetServerLog();
        DDEServerModule::ResetDDEServerState();
        DDEServerModule::Initialize();
    }
    void TearDown() override {
        DDEServerModule::ResetDDEServerState();
        InteropTest::TearDown();
    }
    // Calls the server's handler directly, without a peer or a conversation, so the answer and any
    // immediate effect are there on return.
    int execute(const QString& text) { return DDEServerModule::LinkExecute(text); }

    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    ShutdownFlag shutdown;
    ScopedLink<ShutdownLink> shutdownLink{shutdown};
    FakeWindows windows;
    ScopedLink<DisplayCommandLink> displayLink{windows};
    FakeSiblingCommands commands;
    ScopedLink<SiblingCommandLink> commandsLink{commands};
};

// Checks the answers first with the command lock held, then with it free, and last during an
// online synchronisation and at shutdown. The order matters, because a busy refusal would
// otherwise hide how the argument itself is judged.
TEST_F(CommandServerTest, KeywordsAndRefusals) {
    logSession().lock().SetCommandInProgress(true); // nothing is drained meanwhile
    // Each message is a three-digit sender index followed by a keyword. Case does not matter and
    // text after the keyword may be let through, as "001Testing" shows, but an index with no
    // keyword is refused.
    const struct {
        const char* message;
        int answer;
    } cases[] = {
        {"001test", kAccept},     {"001TEST", kAccept},    {"001Testing", kAccept}, {"999test", kAccept},
        {"abctest", kRefuse},     {"-01test", kRefuse},    {"001", kRefuse},        {"001bogus", kRefuse},
        {"001showconfigtab9", kRefuse}, // busy: refused while a command runs
        {"001getprogress<p:1>K", kRefuse},
        {"001commandinprogress", kRefuse},
        {"001log<call:4>W1AW<eor>", kAccept}, // queued without a busy test
        {"001resetwindowsabc", kRefuse},
    };
    ErrorLogProbe log{true};
    for (const auto& c : cases)
        EXPECT_EQ(execute(QString::fromLatin1(c.message)), c.answer) << c.message;
    // Of all these messages only the log command enters the queue. The held lock keeps it there,
    // so the count stays at 1.
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 1);
    // What the log says of them: each message, the invalid sender index, and
    // an argument that fails with the message on a line of its own.
    EXPECT_TRUE(log.contains(QStringLiteral("DDE Command: 001Testing")));
    for (const char* invalid : {"abctest", "-01test"})
        EXPECT_TRUE(log.contains(QStringLiteral("DDServer.Form_LinkExecute received invalid command: ") +
                                 QLatin1String(invalid)))
            << invalid;
    EXPECT_EQ(log.count(QStringLiteral("received invalid command")), 2) << "not for 001bogus";
    EXPECT_TRUE(log.contains(QStringLiteral("in module DDEServer.Form_LinkExecute: ")));
    // The pattern accepts a line end with or without the carriage return, and it requires the
    // message to be the last thing on its line.
    EXPECT_TRUE(log.text().contains(QRegularExpression(QStringLiteral(" > 001resetwindowsabc\\r?\\n"))))
        << log.text().toStdString();

    // With the lock free, "showconfigtab9" is no longer refused as busy, so its answer now shows
    // how the tab number is treated.
    logSession().lock().SetCommandInProgress(false);
    // A tab number out of 0-7, a letter or none: accepted, nothing shown.
    QObject watch;
    QList<int> tabsShown;
    QObject::connect(&interopNotices(), &InteropNotices::configTabShowRequested, &watch,
                     [&tabsShown](int tab) { tabsShown << tab; });
    for (const char* message : {"001showconfigtab9", "001showconfigtabx", "001showconfigtab"})
        EXPECT_EQ(execute(QString::fromLatin1(message)), kAccept) << message;
    EXPECT_TRUE(tabsShown.isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("ShowConfigTabCommand")));
    EXPECT_EQ(execute(QStringLiteral("001showconfigtab7")), kAccept);
    // The list holds 7 alone, so none of the three earlier messages showed a tab late.
    EXPECT_EQ(tabsShown, QList<int>{7});
    EXPECT_TRUE(log.contains(QStringLiteral("DDEServer.LinkExecute: ShowConfigTabCommand")));

    // While an online synchronisation shows its window every command is
    // refused as busy, "shutdown" included, and nothing runs.
    onlineQSLSync().show();
    EXPECT_EQ(execute(QStringLiteral("001shutdown")), kRefuse);
    EXPECT_EQ(commands.shutdowns, 0);
    onlineQSLSync().hide();
    EXPECT_EQ(execute(QStringLiteral("001shutdown")), kAccept);
    // A count of 1 and not 2 shows that the refused shutdown was not kept and run later.
    EXPECT_EQ(commands.shutdowns, 1);
    shutdown.terminating = true;
    // Even "test", which was accepted under the held lock, is refused once the program is
    // terminating.
    EXPECT_EQ(execute(QStringLiteral("001test")), kRefuse);
}

// The lock is held throughout, so no queued command can run. Whatever changes here was done inside
// the execute call itself.
TEST_F(CommandServerTest, ImmediatePartsRunBeforeTheExecuteReturns) {
    logSession().lock().SetCommandInProgress(true);
    DDEServer& window = ddeServer();
    // The served items get values other than their cleared state, so that the clearing can be
    // seen.
    window.LastQSOCount.setText(QStringLiteral("7"));
    window.LastQSOMode.setText(QStringLiteral("CW"));
    window.SearchComplete.setText(QStringLiteral("S"));

    FakeDdePeer peer(QStringLiteral("Pelvatch"));
    // These commands go through a peer's conversation on the topic, unlike execute(), so the
    // following requests read what a sibling would really see.
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004clearcapture")), kAccept);
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("LastQSOCount")), QStringLiteral("0"));
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("LastQSOMode")), QString());
    EXPECT_EQ(windows.captureClears, 1);
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004searchcallbookK1ABC")), kAccept);
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("SearchComplete")), QString());
    // The search itself waits in the queue. Only the flag and the emptied SearchComplete item are
    // visible at this point.
    EXPECT_TRUE(DDEServerModule::GetSearchCallbookEnqueued());
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004setfilterpanelcheckboxK1ABC")),
              kAccept);
    // The text follows the keyword directly, with no tag or length: all that comes after
    // "setfilterpanelcheckbox" is the box's text.
    EXPECT_EQ(windows.filterField, QStringLiteral("K1ABC"));
}

// Fills the queue under a held lock, tries one command more, then frees the lock and checks the
// order of the drain. The second half shows that an inhibition stops the drain as well.
TEST_F(CommandServerTest, AFullQueueRefusesAndNeverOverwrites) {
    logSession().lock().SetCommandInProgress(true);
    // The remainder keeps each expression to one character, as the length in <f:1> demands. Slot
    // 12, for example, carries "2".
    for (int i = 0; i < DDEServerModule::kQueueSlots; ++i)
        EXPECT_EQ(execute(QStringLiteral("001filterlog<f:1>%1").arg(i % 10)), kAccept) << i;
    EXPECT_EQ(execute(QStringLiteral("001filterlog<f:1>X")), kRefuse);
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), DDEServerModule::kQueueSlots);

    // Held back while a command runs, then drained in order.
    DDEServerModule::Dequeue();
    // Dequeue leaves the timer on when it finds the lock held, so the commands are tried again
    // later and not forgotten.
    EXPECT_TRUE(ddeServer().DDEQueueTimer.enabled());
    EXPECT_TRUE(windows.filters.isEmpty());
    logSession().lock().SetCommandInProgress(false);
    // One call drains the whole queue. The size check below also proves that the refused "X" took
    // no slot.
    DDEServerModule::Dequeue();
    ASSERT_EQ(windows.filters.size(), DDEServerModule::kQueueSlots);
    for (int i = 0; i < DDEServerModule::kQueueSlots; ++i)
        EXPECT_EQ(windows.filters[i], QStringLiteral("%1|").arg(i % 10));
    // After the drain the command lock, the in-progress flag and the operator's logging actions
    // are all back as they were. If one stayed set, later commands or the operator would be
    // blocked.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(DDEServerModule::GetDDEDequeueInProgress());
    EXPECT_EQ(windows.loggingEnabled.back(), true);

    // An inhibition leaves commands waiting; its end takes them up again.
    DDEServerModule::SetDDEDequeueInhibited(true);
    EXPECT_EQ(execute(QStringLiteral("001filterlog<f:1>A")), kAccept);
    // The timer is switched off by hand, so finding it on again below can only be the work of
    // ending the inhibition.
    ddeServer().DDEQueueTimer.setEnabled(false);
    DDEServerModule::Dequeue();
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 1);
    DDEServerModule::SetDDEDequeueInhibited(false);
    EXPECT_TRUE(ddeServer().DDEQueueTimer.enabled());
    // Nothing calls Dequeue here. The timer has to fire through the event loop and take up the
    // waiting command itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DDEServerModule::GetDDEQueueCount() == 0; }, 3000));
    EXPECT_EQ(windows.filters.back(), QStringLiteral("A|"));
}

// The manual clock makes the timing exact. The check falls 200 + 50 = 250 after the first command
// but only 50 after the second, so a timer restarted by the second would have counted just 50.
TEST_F(CommandServerTest, CommandsComingFasterThanTheTickAreDrainedAtTheTick) {
    // Each command turns the queue timer on; one that is running goes on, so
    // a steady stream is drained at the tick after the first of it.
    platform::ManualClock clock;
    platform::Clock::install(&clock);
    EXPECT_EQ(execute(QStringLiteral("001filterlog<f:1>1")), kAccept);
    clock.advance(200);
    EXPECT_EQ(execute(QStringLiteral("001filterlog<f:1>2")), kAccept);
    clock.advance(50);
    EXPECT_EQ(windows.filters, (QStringList{QStringLiteral("1|"), QStringLiteral("2|")}));
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 0);
    // The installed clock is a local object and must be removed before it goes out of scope. A
    // failed EXPECT still reaches this line, whereas an ASSERT would return early and leave a
    // dangling pointer.
    platform::Clock::install(nullptr);
}

// Follows the lock through three cases: taken and given back by a sibling, held by the program
// itself, and held by a sibling that disappears.
TEST_F(CommandServerTest, ASiblingsLockGoesBackOnlyFromASibling) {
    FakeDdePeer peer(QStringLiteral("Tirrolet"));
    const QString topic = QStringLiteral("Varnoke|DDEServer");
    EXPECT_EQ(peer.execute(topic, QStringLiteral("006commandinprogress")), kAccept);
    EXPECT_TRUE(logSession().lock().commandInProgress());
    // A second request is refused as busy although it comes from the sibling that already holds
    // the lock.
    EXPECT_EQ(peer.execute(topic, QStringLiteral("006commandinprogress")), kRefuse);
    EXPECT_EQ(peer.execute(topic, QStringLiteral("006commandcomplete")), kAccept);
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // A lock of the program's own (an import) stays through "commandcomplete".
    logSession().lock().SetCommandInProgress(true);
    // The command is accepted even though there is no sibling's lock to give back. The answer
    // therefore does not tell whether the lock was released.
    EXPECT_EQ(peer.execute(topic, QStringLiteral("006commandcomplete")), kAccept);
    EXPECT_TRUE(logSession().lock().commandInProgress());
    logSession().lock().SetCommandInProgress(false);

    // The sibling that holds the lock goes away: the lock goes with it.
    EXPECT_EQ(peer.execute(topic, QStringLiteral("006commandinprogress")), kAccept);
    EXPECT_TRUE(logSession().lock().commandInProgress());
    peer.hangUp();
    // The end of the conversation is noticed through the event loop, so the release has to be
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !logSession().lock().commandInProgress(); }, 3000));
}

TEST_F(CommandServerTest, StartNoticesDoNotWaitForTheSiblings) {
    // SetUp has already started the server. The reset lets Initialize run again with a sibling
    // present.
    DDEServerModule::ResetDDEServerState();
    FakeDdePeer tirrolet(QStringLiteral("Tirrolet"));
    ASSERT_TRUE(tirrolet.serve({QStringLiteral("DDEClient")}));
    // The sibling's answers are held back, so an Initialize that waited for them would be caught
    // by the time limit below.
    tirrolet.answerNext(QStringLiteral("DDEClient"), FakeDdePeer::Answer::Hold, 2);
    QElapsedTimer clock;
    clock.start();
    DDEServerModule::Initialize();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(DDEServerModule::Active());
    // The notice was delivered although its answer is still being held.
    ASSERT_TRUE(tirrolet.waitForExecutes(1));
    EXPECT_EQ(tirrolet.executes(), QStringList{QStringLiteral("DDEClient:001start")});

    // This sibling starts to serve only after Initialize, so it gets the stop notice and no start
    // notice.
    FakeDdePeer brantoy(QStringLiteral("OstrimBrantoy"));
    ASSERT_TRUE(brantoy.serve({QStringLiteral("DDEClient")}));
    DDEServerModule::Terminate();
    ASSERT_TRUE(brantoy.waitForExecutes(1));
    EXPECT_EQ(brantoy.executes(), QStringList{QStringLiteral("DDEClient:001stop")});
    EXPECT_FALSE(DDEServerModule::Active());
    // No longer served.
    EXPECT_EQ(brantoy.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("005test")),
              platform::dde::kNoConversation);
}

// Covers both settings of the radio name option. With it on, the ID is stored alone and marked
// invalid; with it off, the selector makes the choice and the mark is valid.
TEST_F(CommandServerTest, SelectQTHIDSetsTheDefaultMyQTH) {
    ErrorLogProbe log{true};
    SetupWindowNotices asked;
    ScopedSetupWindowNotices askedScope{asked};
    // While the radio name is appended the ID stands alone, marked invalid:
    // no open log has a myQTH of that ID.
    Options::SetAppendRadioNameCheck(true);
    EXPECT_EQ(execute(QStringLiteral("001selectqthidHOME-IC7300")), kAccept);
    DDEServerModule::Dequeue();
    EXPECT_EQ(Options::DefaultMyQTHID(), QStringLiteral("HOME-IC7300"));
    EXPECT_EQ(asked.chosenDefaultMyQTHID(), QString()) << "the selector is not shown";
    EXPECT_FALSE(asked.defaultMyQTHIDMarkedValid());
    EXPECT_TRUE(log.contains(QStringLiteral("SelectQTHIDCommand set DefaultQTHID to HOME-IC7300 (invalid!)")));
    // The operator's logging actions are switched off for the command and on again after it, and
    // one command gives exactly one such pair.
    EXPECT_EQ(windows.loggingEnabled, (QList<bool>{false, true}));

    // Else the selector chooses it, and the label is black.
    Options::SetAppendRadioNameCheck(false);
    EXPECT_EQ(execute(QStringLiteral("001selectqthidPortable")), kAccept);
    DDEServerModule::Dequeue();
    EXPECT_EQ(asked.chosenDefaultMyQTHID(), QStringLiteral("Portable"));
    EXPECT_EQ(Options::DefaultMyQTHID(), QStringLiteral("Portable"));
    EXPECT_TRUE(asked.defaultMyQTHIDMarkedValid());
    // The line end right after the ID proves that no "(invalid!)" was appended this time.
    EXPECT_TRUE(log.contains(QStringLiteral("SelectQTHIDCommand set DefaultQTHID to Portable\r\n")));
}

// Whether a sibling's QSO brings the newest QSO into view is read from the
// log's display: sorted by time, then descending (sorted anew) or not yet on
// its last row; the window follows the notice.
TEST_F(CommandServerTest, TheNewestQSOIsShownOnlyWhenSortedByTimeAndNotThere) {
    QTemporaryDir dir;
    dao::Database db = dao::Engine::instance().createDatabase(dir.filePath(QStringLiteral("log.mdb")));
    CorvelModule::InitializeQSOTableDefinitions();
    const auto& items = CorvelModule::QSOTableDefinitions();
    CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"),
                                             std::vector<CorvelModule::FieldDefinition>(items.begin(), items.end()));
    // Two records are added, so the display's rows are 0 and 1, and row 1 is the last one.
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    for (const char* call : {"W1AW", "K1ABC"}) {
        qsos.addNew();
        qsos.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        qsos.update();
    }
    DisplayRecordsets& display = logSession().display();
    display.bindDisplay(db.openRecordset(QStringLiteral("QSOs")));
    std::vector<bool> asked;
    QObject watch;
    QObject::connect(&interopNotices(), &InteropNotices::newestQSOShowRequested, &watch,
                     [&asked](bool resort) { asked.push_back(resort); });
    // Not sorted by time, nothing is asked for. Sorted descending, the notice comes even on row 1
    // and asks for a new sort. Sorted ascending, row 0 brings a notice without a new sort, and row
    // 1, already the last, brings none.
    const struct {
        bool byTime;
        bool descending;
        int row;
        bool moved;
    } cases[] = {{false, true, 0, false}, {false, false, 0, false}, {true, true, 1, true},
                 {true, false, 0, true},  {true, false, 1, false}};
    for (const auto& c : cases) {
        asked.clear();
        display.setSortedByTime(c.byTime);
        display.setChronOrderDescending(c.descending);
        display.displayRecordset().setAbsolutePosition(c.row);
        EXPECT_EQ(DDEServerModule::ShowNewestQSO(), c.moved) << c.byTime << c.descending << c.row;
        EXPECT_EQ(asked, c.moved ? std::vector<bool>{c.descending} : std::vector<bool>{})
            << c.byTime << c.descending << c.row;
    }
    // The session's display outlives this test's local database and folder, so it is given an
    // empty recordset before they go.
    display.bindDisplay(dao::Recordset());
    display.setSortedByTime(false);
    display.setChronOrderDescending(false);
}

// The options follow the ADIF text, whose length of 17 is 8 for <call:4>, 4 for W1AW and 5 for
// <eor>. "uploadeqsl" fails on the case of its name and "UploadClubLog" on its small "y", while
// the QRZ option is simply absent. All three stay false.
TEST_F(CommandServerTest, ExternalLogOptionsAreExactNamesAndValues) {
    DDEServerModule::ParseExternalLogParams(
        QStringLiteral("<adif:17><call:4>W1AW<eor><UploadLoTW:1>Y<uploadeqsl:1>Y<UploadClubLog:1>y<CheckOverrides:1>Y"));
    const DDEServerModule::ExternalLogParamsRecord p = DDEServerModule::GetExternalLogParamsRecord();
    EXPECT_TRUE(p.UploadLoTW);
    EXPECT_FALSE(p.UploadeQSL);
    EXPECT_FALSE(p.UploadClubLog);
    EXPECT_TRUE(p.CheckOverrides);
    EXPECT_FALSE(p.UploadQRZ);
}

// Gives the server a folder that everyone may write to and expects one message box, no
// conversation and no socket file. The reset comes first because SetUp has already started the
// server.
TEST_F(CommandServerTest, AnUnsafeFolderMeansNoDDEAndTheOperatorIsTold) {
    DDEServerModule::ResetDDEServerState();
    QTemporaryDir dir;
    const QString open = dir.path() + QStringLiteral("/dde");
    ASSERT_TRUE(QDir().mkpath(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    {
        const testsupport::ScopedEnvironment unsafe("VARNOKE_DDE_DIR", open.toUtf8());
        // The scripted answer has to be in place before Initialize, which shows the box and waits
        // for a reply.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        DDEServerModule::Initialize();
        // An ASSERT is needed, since front() on an empty list is undefined.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls().front().text.contains(QStringLiteral("open to other users")));
    }
    FakeDdePeer peer(QStringLiteral("Pelvatch"));
    EXPECT_EQ(peer.execute(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("004test")),
              platform::dde::kNoConversation);
    EXPECT_FALSE(QFile::exists(open + QStringLiteral("/Varnoke.sock")));
}

} // namespace

TEST_F(CommandServerTest, TheQSLDestinationIsServedAsQSLMode) {
    InstallSiblingNoticeLinks();
    FakeDdePeer peer(QStringLiteral("Pelvatch"));
    // The mode is set to 5 and then to 0, so the second request shows that the served value
    // follows a change and is not kept from the first.
    DXQSLModule::SetCurrentQSLMode(5);
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("QSLMode")), QStringLiteral("5"));
    DXQSLModule::SetCurrentQSLMode(0);
    EXPECT_EQ(peer.request(QStringLiteral("Varnoke|DDEServer"), QStringLiteral("QSLMode")), QStringLiteral("0"));
}

namespace {

// The log option is off at first, so the first "test" leaves no entry. After it is turned on, two
// commands give exactly two entries.
TEST_F(CommandServerTest, EveryCommandGoesToTheServerLogWhenAskedFor) {
    logSession().lock().SetCommandInProgress(true);
    execute(QStringLiteral("001test"));
    EXPECT_TRUE(serverLog().Entries().isEmpty());
    Options::SetLogServerTransactions(true);
    execute(QStringLiteral("001bogus")); // written before it is checked
    execute(QStringLiteral("001test"));
    const QStringList entries = serverLog().Entries();
    ASSERT_EQ(entries.size(), 2);
    // The entries are compared by their ends, because other text stands before " DDE: ".
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral(" DDE: 001bogus")));
    EXPECT_TRUE(entries[1].endsWith(QStringLiteral(" DDE: 001test")));
}

} // namespace

namespace {

TEST_F(CommandServerTest, FilterLogSetsTheBoxAfterTheFilterAndNotesARefusal) {
    // The tags carry the length of what follows: QSL='Y' is 7 characters, QSL is 3 and K1ABC is 5.
    EXPECT_EQ(execute(QStringLiteral("004filterlog<f:7>QSL=\'Y\'<c:3>QSL<b:5>K1ABC")), kAccept);
    DDEServerModule::Dequeue();
    EXPECT_EQ(windows.events, (QStringList{QStringLiteral("filter QSL='Y'"), QStringLiteral("box K1ABC")}));
    EXPECT_EQ(windows.filters.back(), QStringLiteral("QSL='Y'|QSL"));

    windows.refuseFilter = true;
    // The command is still accepted, because the answer is given when it is queued. The refusal
    // comes only when it is drained, so the server log is where it can be seen.
    EXPECT_EQ(execute(QStringLiteral("004filterlog<f:9>1; DROP x")), kAccept);
    DDEServerModule::Dequeue();
    // back() needs a filled list, so an empty log ends the test here.
    ASSERT_FALSE(serverLog().Entries().isEmpty());
    EXPECT_TRUE(serverLog().Entries().back().endsWith(QStringLiteral("Err: filter refused {1; DROP x}")));
}

TEST_F(CommandServerTest, ASiblingsFilterRunsWithTheFocusDeclinedAndTheWindowIsTold) {
    // Notices from the start of the server are dropped, so that only those of this command remain.
    windows.declineNotices.clear();
    EXPECT_EQ(execute(QStringLiteral("004filterlog<f:7>QSL=\'Y\'<c:3>QSL")), kAccept);
    DDEServerModule::Dequeue();
    // Read from the fake's record at the moment of the filter, because the flag is already back to
    // false once Dequeue returns.
    EXPECT_EQ(windows.filterDeclined, QList<bool>{true});
    EXPECT_FALSE(windows.declined);
    EXPECT_FALSE(DDEServerModule::GetDeclineFocus());

    // Nested pairs: the window hears of the outer change only.
    windows.declineNotices.clear();
    DDEServerModule::SetDeclineFocus(true);
    DDEServerModule::SetDeclineFocus(true);
    DDEServerModule::SetDeclineFocus(false);
    DDEServerModule::SetDeclineFocus(false);
    // The four calls take the nesting through 1, 2, 1 and 0. Only the first and last change the
    // outer state, so two notices come out of four calls.
    EXPECT_EQ(windows.declineNotices, (QList<bool>{true, false}));
}

// Both commands are taken out of the queue while the recompute runs. The checks come after it has
// ended, so an empty event list and an empty queue show that they were dropped and not put off.
TEST_F(CommandServerTest, LogFiltersDuringARecomputeAreAcceptedAndDropped) {
    logSession().lifeCycle().startRecompute();
    EXPECT_EQ(execute(QStringLiteral("004filterlog<f:7>QSL='Y'<c:3>QSL<b:5>K1ABC")), kAccept);
    EXPECT_EQ(execute(QStringLiteral("004progressfilter<p:1>K<c:1>5<r:1>0")), kAccept);
    DDEServerModule::Dequeue();
    DDEServerModule::Dequeue();
    logSession().lifeCycle().endRecompute();
    EXPECT_TRUE(windows.events.isEmpty()) << windows.events.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(DDEServerModule::GetDDEQueueCount(), 0);
}

// The fake's sort and last filter are set to values that differ from the defaults, so the test can
// tell what the command resets and what it leaves alone. The filter goes back to 0 while the sort
// stays as it was.
TEST_F(CommandServerTest, ClearCaptureShowsEveryQSOUnderTheCurrentSortInOneStep) {
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> filtersLink{filters};
    filters.currentSort = QStringLiteral("QSO_Begin DESC");
    filters.currentSortMovesFirst = true;
    logSession().display().setLastFilter(5);
    EXPECT_EQ(execute(QStringLiteral("004clearcapture")), kAccept);
    DDEServerModule::Dequeue();
    EXPECT_EQ(logSession().display().lastFilter(), 0);
    // Filter and sort are applied by a single call, so the display is not refreshed once for each.
    EXPECT_EQ(filters.filterSortDisplays, 1);
    EXPECT_EQ(filters.filterClears, 0) << "not the operator's filter clearing";
    EXPECT_EQ(filters.displayFilter, QString());
    EXPECT_EQ(filters.displayFilterCaption, QStringLiteral("Filter: None "));
    EXPECT_EQ(filters.currentSort, QStringLiteral("QSO_Begin DESC"));
    EXPECT_EQ(filters.filterSortCaption, QStringLiteral("Sort"));
    EXPECT_TRUE(filters.currentSortMovesFirst);
    EXPECT_TRUE(filters.filterSortDeclinedFocus);
    EXPECT_EQ(windows.events, QStringList{QStringLiteral("box ")}) << "the filter box emptied";
}

// The name before the hyphen picks the kind of box without regard to case, and the first digit
// after it gives the index: "UDFBOX-12" sets box 1. With no hyphen the index is 0, a hyphen with
// no digit sets nothing, and 8 is out of range. For the contest the suffix is ignored.
TEST_F(CommandServerTest, UpdateCaptureItemNamesOneBoxOrTheContest) {
    const struct {
        const char* item;
        const char* event; // "" nothing
    } cases[] = {
        {"udfbox-3", "udf 3=v"}, {"UDFBOX-12", "udf 1=v"}, {"UDFBOX-", ""},       {"UDFBOX-x", ""},
        {"UDFBOX", "udf 0=v"},   {"UdfCombo-7", "combo 7=v"}, {"CONTESTID-5", "contest=v"},
        {"-3", ""},              {"UDFBOX-8", ""},           {"CALLSIGN", ""},
    };
    // The command only sets boxes while this flag is on, so it must come before the loop.
    DDEClientModule::SetAdvancedCaptureTirroletSlavery(true);
    for (const auto& c : cases) {
        windows.events.clear();
        const QString item = QString::fromLatin1(c.item);
        // The length is worked out from the item, so "udfbox-3" is sent as <item:8>. The event is
        // read without a Dequeue, because the command acts within the execute call.
        EXPECT_EQ(execute(QStringLiteral("006updatecaptureitem<item:%1>%2<value:1>v").arg(item.size()).arg(item)), kAccept);
        EXPECT_EQ(windows.events.join(QLatin1Char(';')), QString::fromLatin1(c.event)) << c.item;
    }
    // Not driven by the digital-mode sibling: accepted, nothing set.
    DDEClientModule::SetAdvancedCaptureTirroletSlavery(false);
    windows.events.clear();
    // The same item set box 0 in the table above, so the flag alone makes the difference.
    EXPECT_EQ(execute(QStringLiteral("006updatecaptureitem<item:6>UDFBOX<value:1>v")), kAccept);
    EXPECT_TRUE(windows.events.isEmpty());
}

} // namespace

namespace {
// The Log Page Display's filter, noting whether the focus was declined when
// it was applied.
class FocusWatchingFilters final : public LogDisplayFilterLink {
public:
    QList<bool> declined;
    // Notes the flag while the filter is being applied, since it is cleared again by the time the
    // command returns. The true result tells the caller that the filter worked.
    bool FilterDisplay(const QString&, const QString&, bool) override {
        declined << DDEServerModule::GetDeclineFocus();
        return true;
    }
};
} // namespace

// The delete command's find filters the display without taking the focus.
TEST_F(CommandServerTest, DeleteQSOFindsTheQSOWithoutTakingTheFocus) {
    FocusWatchingFilters filters;
    ScopedLink<LogDisplayFilterLink> installed{filters};
    // The command's worker is called directly, so neither the queue nor a Dequeue is involved.
    DDEServerModule::ExecuteDeleteQSO(QStringLiteral("<call:4>K4AA<qso_date:8>20261201<time_on:4>1204<eor>"));
    // The single entry shows that the display was filtered once, with the focus declined at that
    // moment.
    EXPECT_EQ(filters.declined, QList<bool>{true});
    EXPECT_FALSE(DDEServerModule::GetDeclineFocus());
}
