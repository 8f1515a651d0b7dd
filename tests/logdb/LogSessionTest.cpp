// The log session's signals and state: the order a window sees for an open,
// a store and a close, the command lock and the sibling's hold.
#include "logdb/LogSession.h"

#include "common/CommandLockScope.h"
#include "logdb/ShellLink.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

QString qs(const char* text) { return QString::fromUtf8(text); }

// Records every signal of a session as one line, in the order emitted.
struct Recorder {
    explicit Recorder(LogSession& session) {
        QObject::connect(&session, &LogSession::logOpening, [this](const QString& p) { seen << qs("opening ") + p; });
        QObject::connect(&session, &LogSession::logOpened, [this](const QString& p) { seen << qs("opened ") + p; });
        QObject::connect(&session, &LogSession::logClosing, [this] { seen << qs("closing"); });
        QObject::connect(&session, &LogSession::logClosed, [this] { seen << qs("closed"); });
        QObject::connect(&session, &LogSession::displayReplaced, [this] { seen << qs("display"); });
        QObject::connect(&session, &LogSession::commandLockChanged,
                         [this](bool on) { seen << (on ? qs("lock") : qs("unlock")); });
        QObject::connect(&session, &LogSession::siblingCommandLockTaken, [this] { seen << qs("sibling lock"); });
        QObject::connect(&session, &LogSession::mousePointerChanged,
                         [this](int p) { seen << qs("pointer %1").arg(p); });
        QObject::connect(&session, &LogSession::recomputeStarted, [this] { seen << qs("recompute"); });
        QObject::connect(&session, &LogSession::recomputeEnded, [this] { seen << qs("recomputed"); });
        QObject::connect(&session, &LogSession::qsoStored, [this](qint64 r) { seen << qs("stored %1").arg(r); });
        QObject::connect(&session, &LogSession::qsoDeleted, [this](qint64 r) { seen << qs("deleted %1").arg(r); });
        QObject::connect(&session, &LogSession::qsosChanged, [this] { seen << qs("changed"); });
        QObject::connect(&session, &LogSession::statusTextChanged, [this](const QString& t) { seen << qs("status ") + t; });
    }
    QStringList seen;
};

TEST(LogSession, AnOpenAStoreAndACloseReachTheWindowsInTheirOrder) {
    LogSession session;
    Recorder recorder(session);
    session.beginOpen(qs("a.mdb"));
    EXPECT_FALSE(session.logOpen());
    session.endOpen(qs("a.mdb"));
    EXPECT_TRUE(session.logOpen());
    EXPECT_EQ(session.logPath(), qs("a.mdb"));
    session.announceQSOStored(7);
    session.replaceDisplay();
    session.announceQSODeleted(7);
    session.setStatusText(qs("Importing"));
    session.setStatusText(QString());
    session.beginClose();
    session.endClose();
    EXPECT_FALSE(session.logOpen());
    EXPECT_TRUE(session.logPath().isEmpty());
    EXPECT_EQ(recorder.seen, QStringList({qs("opening a.mdb"), qs("opened a.mdb"), qs("stored 7"), qs("display"),
                                          qs("deleted 7"), qs("status Importing"), qs("status "), qs("closing"),
                                          qs("closed")}));
}

// The award window's part of an open: with no step nothing happens; a
// step's state numbers reach the open, and its failure is thrown where the
// open asked (after the state it reached).
TEST(LogSession, TheAwardStepsOfAnOpenHandBackTheirStateAndFailure) {
    LogSession session;
    qint16 state = 1000;
    EXPECT_NO_THROW(session.bindAwardDisplays(qs("a.mdb"), state));
    EXPECT_NO_THROW(session.restoreAwardFilters());
    EXPECT_EQ(state, 1000);
    session.addAwardDisplaysStep([](const QString& path, qint16& at) {
        at = 1034;
        if (path == qs("bad.mdb"))
            throw std::runtime_error("no WAZ table");
    });
    session.addAwardFiltersStep([] { throw std::runtime_error("no registry"); });
    session.bindAwardDisplays(qs("a.mdb"), state);
    EXPECT_EQ(state, 1034);
    state = 0;
    EXPECT_THROW(session.bindAwardDisplays(qs("bad.mdb"), state), std::runtime_error);
    EXPECT_EQ(state, 1034);
    EXPECT_THROW(session.restoreAwardFilters(), std::runtime_error);
}

// The log's tables steps: with none the log is accepted; they run in the
// order added, the first refusal ends the run, and a step taken back is
// not asked again.
TEST(LogSession, TheLogTablesStepsMayRefuseTheLogInTheirOrder) {
    LogSession session;
    EXPECT_TRUE(session.configureLogTables(qs("a.mdb")));
    QStringList asked;
    const int refusing = session.addLogTablesStep([&](const QString& path) {
        asked << qs("refusing ") + path;
        return false;
    });
    session.addLogTablesStep([&](const QString& path) {
        asked << qs("accepting ") + path;
        return true;
    });
    EXPECT_FALSE(session.configureLogTables(qs("a.mdb")));
    EXPECT_EQ(asked, QStringList({qs("refusing a.mdb")}));
    session.removeStep(refusing);
    EXPECT_TRUE(session.configureLogTables(qs("b.mdb")));
    EXPECT_EQ(asked, QStringList({qs("refusing a.mdb"), qs("accepting b.mdb")}));
}

TEST(LogSession, TheLockRefusesWhileHeldAndASiblingGivesBackOnlyItsOwn) {
    LogSession session;
    Recorder recorder(session);
    ASSERT_TRUE(session.takeCommandLock());
    EXPECT_FALSE(session.takeCommandLock());
    // A sibling cannot take the program's lock, nor give it back.
    EXPECT_FALSE(session.takeSiblingCommandLock());
    EXPECT_FALSE(session.releaseSiblingCommandLock());
    EXPECT_TRUE(session.commandInProgress());
    session.releaseCommandLock();

    ASSERT_TRUE(session.takeSiblingCommandLock());
    EXPECT_TRUE(session.siblingHoldsCommandLock());
    EXPECT_FALSE(session.takeCommandLock());
    // The end of the sibling's conversation gives it back, once.
    EXPECT_TRUE(session.releaseSiblingCommandLock());
    EXPECT_FALSE(session.releaseSiblingCommandLock());
    EXPECT_FALSE(session.commandInProgress());

    // The program's own operation settles a sibling's hold outright.
    ASSERT_TRUE(session.takeSiblingCommandLock());
    session.SetCommandInProgress(false);
    EXPECT_FALSE(session.siblingHoldsCommandLock());
    EXPECT_EQ(recorder.seen, QStringList({qs("lock"), qs("unlock"), qs("lock"), qs("sibling lock"), qs("unlock"),
                                          qs("lock"), qs("sibling lock"), qs("unlock")}));
}

TEST(LogSession, SettingTheLockOrThePointerAgainIsSignalledAgain) {
    LogSession session;
    Recorder recorder(session);
    session.SetCommandInProgress(false);
    session.SetCommandInProgress(false);
    session.SetMousePointer(LogSession::kHourglass);
    session.SetMousePointer(LogSession::kHourglass);
    EXPECT_EQ(session.mousePointer(), LogSession::kHourglass);
    EXPECT_EQ(recorder.seen, QStringList({qs("unlock"), qs("unlock"), qs("pointer 11"), qs("pointer 11")}));
}

// A failing command under the lock: the pointer and then the lock go back.
TEST(LogSession, TheLockScopeEndsOnAFailure) {
    LogSession session;
    Recorder recorder(session);
    try {
        Common::CommandLockScope lock(session);
        EXPECT_TRUE(session.commandInProgress());
        session.announceQSOsChanged();
        throw std::runtime_error("import failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session.commandInProgress());
    EXPECT_EQ(session.mousePointer(), LogSession::kDefaultPointer);
    EXPECT_EQ(recorder.seen, QStringList({qs("lock"), qs("pointer 11"), qs("changed"), qs("pointer 0"), qs("unlock")}));
}

TEST(LogSession, ARecomputeAndTheLogActionsKeepTheirStateForReadingBack) {
    LogSession session;
    Recorder recorder(session);
    session.startRecompute();
    EXPECT_TRUE(session.recomputeInProgress());
    session.endRecompute();
    EXPECT_FALSE(session.recomputeInProgress());
    LogActions actions;
    actions.newCmd = true;
    LogActions seenActions;
    QObject::connect(&session, &LogSession::logActionsChanged, [&](const LogActions& a) { seenActions = a; });
    session.setLogActions(actions);
    session.setLogActionsEnabled(false, qs("no log is open"));
    EXPECT_EQ(session.logActions(), actions);
    EXPECT_EQ(seenActions, actions);
    EXPECT_FALSE(session.logActionsEnabled());
    EXPECT_EQ(session.logActionsReason(), qs("no log is open"));
    EXPECT_EQ(recorder.seen, QStringList({qs("recompute"), qs("recomputed")}));
}

TEST(LogSession, AnInstalledSessionServesUntilItsScopeEnds) {
    LogSession& program = logSession();
    {
        LogSession mine;
        ScopedLogSession installed(mine);
        EXPECT_EQ(&logSession(), &mine);
    }
    EXPECT_EQ(&logSession(), &program);
}

// A scope that found the lock held puts it back only while its holder holds
// it: a holder that gives it up while the scope runs (an upload's completion
// during a yield) is not held again for good, while a command inside that
// takes and gives back the lock itself (the save that keeps its caller's
// lock) leaves the caller's lock in place.
TEST(LogSession, AScopeDoesNotHoldAgainALockItsHolderGaveUpMeanwhile) {
    LogSession session;
    ScopedLogSession installed(session);
    struct Case {
        const char* name;
        bool held;                           // the lock as the scope finds it
        std::function<void()> meanwhile;     // what runs inside the scope
        bool after;                          // the lock once the scope ended
    };
    const std::function<void()> nothing = [] {};
    const std::function<void()> holderGivesUp = [&] { session.SetCommandInProgress(false); };
    const std::function<void()> nestedCommand = [&] {
        Common::CommandLockScope<LogSession> inner(session);
    };
    const std::function<void()> handOver = [&] {
        session.SetCommandInProgress(false); // given up, then taken by the next command
        session.SetCommandInProgress(true);
    };
    const std::function<void()> givesUpAfterNested = [&] {
        nestedCommand();
        session.SetCommandInProgress(false);
    };
    const std::function<void()> nestedScope = [&] {
        CommandInProgressScope inner;
        session.SetCommandInProgress(false); // the outer holder's completion inside the inner scope
    };
    const Case cases[] = {
        {"nothing, free", false, nothing, false},
        {"nothing, held", true, nothing, true},
        {"holder gives up", true, holderGivesUp, false},
        {"a command inside takes and gives back", true, nestedCommand, true},
        {"given up and taken again", true, handOver, true},
        {"a command inside, then the holder gives up", true, givesUpAfterNested, false},
        {"the holder gives up inside a nested scope", true, nestedScope, false},
        {"free, a command inside", false, nestedCommand, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.SetCommandInProgress(c.held);
        {
            CommandInProgressScope scope(true);
            EXPECT_TRUE(session.commandInProgress());
            c.meanwhile();
        }
        EXPECT_EQ(session.commandInProgress(), c.after);
        // The same on a failure's way out.
        session.SetCommandInProgress(c.held);
        try {
            CommandInProgressScope scope;
            c.meanwhile();
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(session.commandInProgress(), c.after);
    }
}

} // namespace
