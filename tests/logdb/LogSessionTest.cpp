// The log session's signals and state: the order a window sees for an open,
// a store and a close, the command lock and the sibling's hold.
#include "logdb/logfile/LogSession.h"

#include "common/CommandLockScope.h"
#include "logdb/links/ShellLink.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

QString qs(const char* text) { return QString::fromUtf8(text); }

// Records every signal of a session as one line, in the order emitted.
struct Recorder {
    explicit Recorder(LogSession& session) {
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logOpening, [this](const QString& p) { seen << qs("opening ") + p; });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logOpened, [this](const QString& p) { seen << qs("opened ") + p; });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosing, [this] { seen << qs("closing"); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosed, [this] { seen << qs("closed"); });
        QObject::connect(&session.display(), &DisplayRecordsets::displayReplaced, [this] { seen << qs("display"); });
        QObject::connect(&session.lock(), &CommandLock::commandLockChanged,
                         [this](bool on) { seen << (on ? qs("lock") : qs("unlock")); });
        QObject::connect(&session.lock(), &CommandLock::siblingCommandLockTaken, [this] { seen << qs("sibling lock"); });
        QObject::connect(&session.lock(), &CommandLock::mousePointerChanged,
                         [this](int p) { seen << qs("pointer %1").arg(p); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeStarted, [this] { seen << qs("recompute"); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeEnded, [this] { seen << qs("recomputed"); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::qsoStored, [this](qint64 r) { seen << qs("stored %1").arg(r); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::qsoDeleted, [this](qint64 r) { seen << qs("deleted %1").arg(r); });
        QObject::connect(&session.display(), &DisplayRecordsets::qsosChanged, [this] { seen << qs("changed"); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::statusTextChanged, [this](const QString& t) { seen << qs("status ") + t; });
    }
    QStringList seen;
};

TEST(LogSession, AnOpenAStoreAndACloseReachTheWindowsInTheirOrder) {
    LogSession session;
    Recorder recorder(session);
    session.lifeCycle().beginOpen(qs("a.mdb"));
    EXPECT_FALSE(session.lifeCycle().logOpen());
    session.lifeCycle().endOpen(qs("a.mdb"));
    EXPECT_TRUE(session.lifeCycle().logOpen());
    EXPECT_EQ(session.lifeCycle().logPath(), qs("a.mdb"));
    session.lifeCycle().announceQSOStored(7);
    session.display().replaceDisplay();
    session.lifeCycle().announceQSODeleted(7);
    session.lifeCycle().setStatusText(qs("Importing"));
    session.lifeCycle().setStatusText(QString());
    session.lifeCycle().beginClose();
    session.lifeCycle().endClose();
    EXPECT_FALSE(session.lifeCycle().logOpen());
    EXPECT_TRUE(session.lifeCycle().logPath().isEmpty());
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
    EXPECT_NO_THROW(session.lifeCycle().bindAwardDisplays(qs("a.mdb"), state));
    EXPECT_NO_THROW(session.lifeCycle().restoreAwardFilters());
    EXPECT_EQ(state, 1000);
    session.lifeCycle().addAwardDisplaysStep([](const QString& path, qint16& at) {
        at = 1034;
        if (path == qs("bad.mdb"))
            throw std::runtime_error("no WAZ table");
    });
    session.lifeCycle().addAwardFiltersStep([] { throw std::runtime_error("no registry"); });
    session.lifeCycle().bindAwardDisplays(qs("a.mdb"), state);
    EXPECT_EQ(state, 1034);
    state = 0;
    EXPECT_THROW(session.lifeCycle().bindAwardDisplays(qs("bad.mdb"), state), std::runtime_error);
    EXPECT_EQ(state, 1034);
    EXPECT_THROW(session.lifeCycle().restoreAwardFilters(), std::runtime_error);
}

// The log's tables steps: with none the log is accepted; they run in the
// order added, the first refusal ends the run, and a step taken back is
// not asked again.
TEST(LogSession, TheLogTablesStepsMayRefuseTheLogInTheirOrder) {
    LogSession session;
    EXPECT_TRUE(session.lifeCycle().configureLogTables(qs("a.mdb")));
    QStringList asked;
    const int refusing = session.lifeCycle().addLogTablesStep([&](const QString& path) {
        asked << qs("refusing ") + path;
        return false;
    });
    session.lifeCycle().addLogTablesStep([&](const QString& path) {
        asked << qs("accepting ") + path;
        return true;
    });
    EXPECT_FALSE(session.lifeCycle().configureLogTables(qs("a.mdb")));
    EXPECT_EQ(asked, QStringList({qs("refusing a.mdb")}));
    session.lifeCycle().removeStep(refusing);
    EXPECT_TRUE(session.lifeCycle().configureLogTables(qs("b.mdb")));
    EXPECT_EQ(asked, QStringList({qs("refusing a.mdb"), qs("accepting b.mdb")}));
}

TEST(LogSession, TheLockRefusesWhileHeldAndASiblingGivesBackOnlyItsOwn) {
    LogSession session;
    Recorder recorder(session);
    ASSERT_TRUE(session.lock().takeCommandLock());
    EXPECT_FALSE(session.lock().takeCommandLock());
    // A sibling cannot take the program's lock, nor give it back.
    EXPECT_FALSE(session.lock().takeSiblingCommandLock());
    EXPECT_FALSE(session.lock().releaseSiblingCommandLock());
    EXPECT_TRUE(session.lock().commandInProgress());
    session.lock().releaseCommandLock();

    ASSERT_TRUE(session.lock().takeSiblingCommandLock());
    EXPECT_TRUE(session.lock().siblingHoldsCommandLock());
    EXPECT_FALSE(session.lock().takeCommandLock());
    // The end of the sibling's conversation gives it back, once.
    EXPECT_TRUE(session.lock().releaseSiblingCommandLock());
    EXPECT_FALSE(session.lock().releaseSiblingCommandLock());
    EXPECT_FALSE(session.lock().commandInProgress());

    // The program's own operation settles a sibling's hold outright.
    ASSERT_TRUE(session.lock().takeSiblingCommandLock());
    session.lock().SetCommandInProgress(false);
    EXPECT_FALSE(session.lock().siblingHoldsCommandLock());
    EXPECT_EQ(recorder.seen, QStringList({qs("lock"), qs("unlock"), qs("lock"), qs("sibling lock"), qs("unlock"),
                                          qs("lock"), qs("sibling lock"), qs("unlock")}));
}

TEST(LogSession, SettingTheLockOrThePointerAgainIsSignalledAgain) {
    LogSession session;
    Recorder recorder(session);
    session.lock().SetCommandInProgress(false);
    session.lock().SetCommandInProgress(false);
    session.lock().SetMousePointer(CommandLock::kHourglass);
    session.lock().SetMousePointer(CommandLock::kHourglass);
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kHourglass);
    EXPECT_EQ(recorder.seen, QStringList({qs("unlock"), qs("unlock"), qs("pointer 11"), qs("pointer 11")}));
}

// A failing command under the lock: the pointer and then the lock go back.
TEST(LogSession, TheLockScopeEndsOnAFailure) {
    LogSession session;
    Recorder recorder(session);
    try {
        Common::CommandLockScope lock(session.lock());
        EXPECT_TRUE(session.lock().commandInProgress());
        session.display().announceQSOsChanged();
        throw std::runtime_error("import failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_EQ(recorder.seen, QStringList({qs("lock"), qs("pointer 11"), qs("changed"), qs("pointer 0"), qs("unlock")}));
}

TEST(LogSession, ARecomputeAndTheLogActionsKeepTheirStateForReadingBack) {
    LogSession session;
    Recorder recorder(session);
    session.lifeCycle().startRecompute();
    EXPECT_TRUE(session.lifeCycle().recomputeInProgress());
    session.lifeCycle().endRecompute();
    EXPECT_FALSE(session.lifeCycle().recomputeInProgress());
    LogActions actions;
    actions.newCmd = true;
    LogActions seenActions;
    QObject::connect(&session.lifeCycle(), &LogLifeCycle::logActionsChanged, [&](const LogActions& a) { seenActions = a; });
    session.lifeCycle().setLogActions(actions);
    session.lifeCycle().setLogActionsEnabled(false, qs("no log is open"));
    EXPECT_EQ(session.lifeCycle().logActions(), actions);
    EXPECT_EQ(seenActions, actions);
    EXPECT_FALSE(session.lifeCycle().logActionsEnabled());
    EXPECT_EQ(session.lifeCycle().logActionsReason(), qs("no log is open"));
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
    const std::function<void()> holderGivesUp = [&] { session.lock().SetCommandInProgress(false); };
    const std::function<void()> nestedCommand = [&] {
        Common::CommandLockScope<CommandLock> inner(session.lock());
    };
    const std::function<void()> handOver = [&] {
        session.lock().SetCommandInProgress(false); // given up, then taken by the next command
        session.lock().SetCommandInProgress(true);
    };
    const std::function<void()> givesUpAfterNested = [&] {
        nestedCommand();
        session.lock().SetCommandInProgress(false);
    };
    const std::function<void()> nestedScope = [&] {
        CommandInProgressScope inner;
        session.lock().SetCommandInProgress(false); // the outer holder's completion inside the inner scope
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
        session.lock().SetCommandInProgress(c.held);
        {
            CommandInProgressScope scope(true);
            EXPECT_TRUE(session.lock().commandInProgress());
            c.meanwhile();
        }
        EXPECT_EQ(session.lock().commandInProgress(), c.after);
        // The same on a failure's way out.
        session.lock().SetCommandInProgress(c.held);
        try {
            CommandInProgressScope scope;
            c.meanwhile();
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(session.lock().commandInProgress(), c.after);
    }
}

} // namespace
