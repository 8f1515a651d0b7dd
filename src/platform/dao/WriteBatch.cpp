#include "platform/dao/WriteBatch.h"

#include "platform/core/PauseHooks.h"

namespace dao {

WriteBatch::WriteBatch(Database db) : db_(std::move(db)) {
    db_.beginTrans();
    active_ = true;
    hook_ = platform::addPauseHook([this] {
        if (!active_)
            return;
        try {
            commitNow(true);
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

void WriteBatch::commitNow(bool again) {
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
        throw;
    }
    if (again) {
        db_.beginTrans();
        active_ = true;
    }
}

void WriteBatch::commit() {
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
    commitNow(true);
}

void WriteBatch::end() {
    commitNow(false);
    if (failure_) {
        std::exception_ptr f = failure_;
        failure_ = nullptr;
        std::rethrow_exception(f);
    }
}

} // namespace dao
