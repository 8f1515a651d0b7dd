// The log session's signals and state: the order a window sees for an open,
// a store and a close, the command lock and the sibling's hold, and the bulk
// operation scope.
#include "logdb/LogSession.h"

#include "common/CommandLockScope.h"

#include <QStringList>
#include <gtest/gtest.h>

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
        QObject::connect(&session, &LogSession::bulkOperationStarted, [this] { seen << qs("bulk"); });
        QObject::connect(&session, &LogSession::bulkOperationEnded, [this] { seen << qs("bulk end"); });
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

// The award window's part of an open: with no subscriber nothing happens;
// a subscriber's state numbers reach the open, and its failure is thrown
// where the open asked (after the state it reached).
TEST(LogSession, TheAwardStepsOfAnOpenHandBackTheirStateAndFailure) {
    LogSession session;
    qint16 state = 1000;
    EXPECT_NO_THROW(session.bindAwardDisplays(qs("a.mdb"), state));
    EXPECT_NO_THROW(session.restoreAwardFilters());
    EXPECT_EQ(state, 1000);
    QObject::connect(&session, &LogSession::awardDisplaysBinding,
                     [](const QString& path, qint16& at, std::exception_ptr& failure) {
                         at = 1034;
                         if (path == qs("bad.mdb"))
                             failure = std::make_exception_ptr(std::runtime_error("no WAZ table"));
                     });
    QObject::connect(&session, &LogSession::awardFiltersRestoring, [](std::exception_ptr& failure) {
        failure = std::make_exception_ptr(std::runtime_error("no registry"));
    });
    session.bindAwardDisplays(qs("a.mdb"), state);
    EXPECT_EQ(state, 1034);
    state = 0;
    EXPECT_THROW(session.bindAwardDisplays(qs("bad.mdb"), state), std::runtime_error);
    EXPECT_EQ(state, 1034);
    EXPECT_THROW(session.restoreAwardFilters(), std::runtime_error);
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

// A failing command under the lock, with a bulk operation nested in
// another: the pointer and then the lock go back, the bulk operation ends
// once.
TEST(LogSession, TheLockAndBulkOperationScopesEndOnAFailure) {
    LogSession session;
    Recorder recorder(session);
    try {
        Common::CommandLockScope lock(session);
        EXPECT_TRUE(session.commandInProgress());
        LogSession::BulkOperation outer(session);
        {
            LogSession::BulkOperation inner(session);
            EXPECT_TRUE(session.bulkOperationInProgress());
        }
        EXPECT_TRUE(session.bulkOperationInProgress());
        session.announceQSOsChanged();
        throw std::runtime_error("import failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session.commandInProgress());
    EXPECT_FALSE(session.bulkOperationInProgress());
    EXPECT_EQ(session.mousePointer(), LogSession::kDefaultPointer);
    EXPECT_EQ(recorder.seen, QStringList({qs("lock"), qs("pointer 11"), qs("bulk"), qs("changed"), qs("bulk end"),
                                          qs("pointer 0"), qs("unlock")}));
}

// A bulk operation holds the display still and the current QSO's checks
// off for the outermost scope only; its end settles the display's row
// changes once, after both are back.
TEST(LogSession, ABulkOperationHoldsTheDisplayUntilItsOutermostScopeEnds) {
    LogSession session;
    QStringList seen;
    QObject::connect(&session, &LogSession::rowChangeWorkCancelled, [&] { seen << qs("cancel"); });
    QObject::connect(&session, &LogSession::validityCheckingChanged,
                     [&](bool on) { seen << (on ? qs("checks on") : qs("checks off")); });
    QObject::connect(&session, &LogSession::rowChangesSettled, [&] {
        seen << qs("settled");
        EXPECT_FALSE(session.displayRepositionIgnored());
        EXPECT_TRUE(session.validityChecking());
    });
    {
        LogSession::BulkOperation outer(session);
        EXPECT_TRUE(session.displayRepositionIgnored());
        EXPECT_FALSE(session.validityChecking());
        {
            LogSession::BulkOperation inner(session);
        }
        EXPECT_TRUE(session.displayRepositionIgnored());
        EXPECT_FALSE(session.validityChecking());
    }
    EXPECT_FALSE(session.displayRepositionIgnored());
    EXPECT_EQ(seen, QStringList({qs("cancel"), qs("checks off"), qs("checks on"), qs("settled")}));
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

} // namespace
