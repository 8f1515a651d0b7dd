/*
 * Keeps a transaction open on a database and commits it at pauses, on request and at the end. The
 * pause hook, commit() and end() all go through commitNow(), which commits, may fold the log into
 * the main file, and then opens the next transaction or restores the database's settings.
 * commitFailure_ is permanent and stops all later commits, while failure_ keeps a pause's error
 * until commit() or end() takes it.
 */
#include "platform/dao/WriteBatch.h"

#include "platform/core/PauseHooks.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Memory.h"

namespace dao {

WriteBatch::WriteBatch(Database db, int spacedCommitMs, int checkpointSpacingMs, int pageCacheKiB)
    : db_(std::move(db)), spacedCommitMs_(spacedCommitMs), checkpointSpacingMs_(checkpointSpacingMs) {
    db_.beginTrans();
    active_ = true;
    // The mark failed() measures against, so that storage failures from before the batch do not
    // count.
    storageFailuresAtStart_ = db_.storageFailures();
    db_.setAutoCheckpoint(false);
    if (spacedCommitMs_ > 0)
        db_.setPageCacheKiB(pageCacheKiB > 0 ? pageCacheKiB : spacedPageCacheKiB);
    sinceCommit_.start();
    sinceCheckpoint_.start();
    hook_ = platform::addPauseHook([this] {
        if (!active_)
            return;
        const bool brief = platform::pauseIsBrief();
        if (brief && !commitDue())
            return;
        try {
            commitNow(true, !brief);
        } catch (...) {
            // Kept for the operation's next commit: a box or a yield goes on.
            if (!failure_)
                failure_ = std::current_exception();
        }
    });
}

WriteBatch::~WriteBatch() {
    // Removed first, since the hook holds this object's address. Errors of end() stop here because
    // a destructor must not throw.
    platform::removePauseHook(hook_);
    try {
        end();
    } catch (...) {
    }
}

void WriteBatch::goOn(bool again) {
    if (again) {
        db_.beginTrans();
        active_ = true;
    } else {
        restoreDatabase();
    }
}

void WriteBatch::commitNow(bool again, bool checkpointNow, bool final) {
    if (!active_)
        return;
    // Cleared before the callbacks run, so that a pause inside one finds the batch inactive and
    // starts no second commit. It is set again only once a new transaction is open.
    active_ = false;
    if (!db_.isOpen())
        return;
    if (!commitFailure_ && !db_.inTransaction()) {
        const int number = db_.lastStorageError();
        commitFailure_ = std::make_exception_ptr(
            number != 0 ? platform::Error(number, err::description(number))
                        : platform::Error(err::EngineError, QStringLiteral("The database engine ended the transaction.")));
    }
    if (commitFailure_) {
        // Nothing more is committed: what was written since the failure goes.
        try {
            db_.rollback();
        } catch (...) {
        }
        goOn(again);
        std::rethrow_exception(commitFailure_);
    }
    if (beforeCommit_)
        beforeCommit_();
    try {
        db_.commitTrans();
    } catch (...) {
        commitFailure_ = std::current_exception();
        try {
            db_.rollback();
        } catch (...) {
        }
        goOn(again);
        throw;
    }
    sinceCommit_.restart();
    if (!again)
        restoreDatabase();
    if (afterCommit_)
        afterCommit_();
    std::exception_ptr checkpointFailure; // raised once the batch goes on
    const int interval = checkpointSpacingMs_ > 0 ? checkpointSpacingMs_ : checkpointIntervalMs;
    // With an interval of 2500 ms, a brief yield 1000 ms after the last fold does not fold, but a
    // longer pause does.
    const bool fold = final && finalFoldLeft_ ? false
                                              : !again || checkpointNow || sinceCheckpoint_.elapsed() >= interval;
    if (fold) {
        try {
            db_.checkpoint();
        } catch (...) {
            // Held back until the next transaction is open. The rows are already committed, so
            // this error stays out of commitFailure_ and later commits still run.
            checkpointFailure = std::current_exception();
        }
        sinceCheckpoint_.restart();
    }
    if (again) {
        db_.beginTrans();
        active_ = true;
    }
    if (checkpointFailure)
        std::rethrow_exception(checkpointFailure);
}

bool WriteBatch::failed() const {
    if (commitFailure_)
        return true;
    if (!db_.isOpen())
        return false;
    // commitNow() clears active_ between transactions, so a callback that asks there does not take
    // the gap for a transaction the engine ended.
    return db_.storageFailures() != storageFailuresAtStart_ || (active_ && !db_.inTransaction());
}

int WriteBatch::failure() const {
    if (commitFailure_) {
        try {
            // Rethrown only to read the number from the stored exception; one of another type
            // counts as a general engine error.
            std::rethrow_exception(commitFailure_);
        } catch (const platform::Error& e) {
            return e.number();
        } catch (...) {
            return err::EngineError;
        }
    }
    if (!failed())
        return 0;
    const int number = db_.lastStorageError();
    return number != 0 ? number : err::EngineError;
}

bool WriteBatch::commitDue() const { return spacedCommitMs_ <= 0 || sinceCommit_.elapsed() >= spacedCommitMs_; }

void WriteBatch::restoreDatabase() {
    // (A batch whose last fold its caller arms for an idle moment leaves
    // SQLite's fold off until then.)
    if (finalFoldLeft_)
        db_.leaveFoldToNextCheckpoint();
    else
        db_.setAutoCheckpoint(true);
    if (spacedCommitMs_ > 0) {
        // The larger cache's pages go with it.
        db_.setPageCacheKiB(0);
        releaseCache(db_);
    }
}

void WriteBatch::commit() {
    // Cleared before it is raised, so that the next call commits; this call commits nothing.
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
    commitNow(true, true, true);
}

// Leaves the batch inactive even when it raises, so the destructor's own call then has nothing to
// commit.
void WriteBatch::end() {
    // Raised once: a failure of the end itself covers one made at a pause.
    const std::exception_ptr pending = failure_;
    failure_ = nullptr;
    commitNow(false, true, true);
    if (pending)
        std::rethrow_exception(pending);
}

} // namespace dao
