#include "platform/dao/WriteBatch.h"

#include "platform/core/PauseHooks.h"

namespace dao {

WriteBatch::WriteBatch(Database db) : db_(std::move(db)) {
    db_.beginTrans();
    active_ = true;
    db_.setAutoCheckpoint(false);
    sinceCheckpoint_.start();
    hook_ = platform::addPauseHook([this] {
        if (!active_)
            return;
        try {
            commitNow(true, !platform::pauseIsBrief());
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

void WriteBatch::commitNow(bool again, bool checkpointNow) {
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
            db_.setAutoCheckpoint(true);
        throw;
    }
    if (!again)
        db_.setAutoCheckpoint(true);
    std::exception_ptr checkpointFailure; // raised once the batch goes on
    if (!again || checkpointNow || sinceCheckpoint_.elapsed() >= checkpointIntervalMs) {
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

void WriteBatch::commit() {
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
    commitNow(true, true);
}

void WriteBatch::end() {
    commitNow(false, true);
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
}

} // namespace dao
