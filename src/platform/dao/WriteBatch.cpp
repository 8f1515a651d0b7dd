#include "platform/dao/WriteBatch.h"

#include "platform/core/PauseHooks.h"

namespace dao {

WriteBatch::WriteBatch(Database db, int spacedCommitMs, int checkpointSpacingMs, int pageCacheKiB)
    : db_(std::move(db)), spacedCommitMs_(spacedCommitMs), checkpointSpacingMs_(checkpointSpacingMs) {
    db_.beginTrans();
    active_ = true;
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
    platform::removePauseHook(hook_);
    try {
        end();
    } catch (...) {
    }
}

void WriteBatch::commitNow(bool again, bool checkpointNow, bool final) {
    if (!active_)
        return;
    active_ = false;
    if (!db_.isOpen())
        return;
    try {
        db_.commitTrans();
    } catch (...) {
        try {
            db_.rollback();
        } catch (...) {
        }
        if (!again)
            restoreDatabase();
        throw;
    }
    sinceCommit_.restart();
    if (!again)
        restoreDatabase();
    std::exception_ptr checkpointFailure; // raised once the batch goes on
    const int interval = checkpointSpacingMs_ > 0 ? checkpointSpacingMs_ : checkpointIntervalMs;
    const bool fold = final && finalFoldLeft_ ? false
                                              : !again || checkpointNow || sinceCheckpoint_.elapsed() >= interval;
    if (fold) {
        try {
            db_.checkpoint();
        } catch (...) {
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

bool WriteBatch::commitDue() const { return spacedCommitMs_ <= 0 || sinceCommit_.elapsed() >= spacedCommitMs_; }

void WriteBatch::restoreDatabase() {
    db_.setAutoCheckpoint(true);
    if (spacedCommitMs_ > 0)
        db_.setPageCacheKiB(0);
}

void WriteBatch::commit() {
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
    commitNow(true, true, true);
}

void WriteBatch::end() {
    commitNow(false, true, true);
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
}

} // namespace dao
