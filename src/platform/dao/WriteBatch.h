#pragma once

#include "platform/dao/Database.h"

#include <QElapsedTimer>

#include <exception>
#include <functional>

namespace dao {

// Writes grouped into transactions, for an operation that adds or changes
// many rows (an import): a commit per row would cost a sync per row. While
// the batch is active a transaction is open on its database, and what was
// written is committed
//   - whenever the program pauses: before every yield to pending events and
//     every box or dialog (platform::beforePause), so that what the operator
//     sees counted is on disk;
//   - on commit() (the operation's Abort, a failure it caught);
//   - on end() and when the batch is destroyed (the end of the operation, a
//     failure that leaves it).
// A write that fails inside the batch has changed nothing, so committing
// after it keeps every row written before it. A commit that fails is rolled
// back, and the batch commits nothing more: what is written after it is
// rolled back at each later pause, commit() and the end (the two raise the
// failure), so that the file holds what the last good commit left, never a
// gap. The same holds once the engine has ended the batch's transaction
// itself (a write that fails for want of room may end it).
//
// What is committed reaches the main file within a few seconds: the batch
// folds the write-ahead log into it (a passive checkpoint) at a commit when
// checkpointIntervalMs passed since its last one, at every pause that is not
// a brief yield (a box may keep the operation waiting), at commit() and at
// the end. SQLite's own checkpoint after each large commit is off meanwhile,
// so that a page written by many commits is copied once per interval rather
// than at each of them. (Rows of a large log land on pages all over its
// indexes, so the copies are a large part of what a long import writes: at 2.5 s
// they cost a large log some 15 % less time than at 0.8 s. A process that
// dies loses nothing committed, the write-ahead log holding it.)
//
// A batch with spaced commits (a long import) commits at a brief yield only
// when spacedCommitMs passed since its last commit; every other pause,
// commit() and the end still commit at once. Its loop shows its progress
// only before a yield that commits (commitDue()), so that what the operator
// sees counted is on disk all the same. Such a batch changes pages of the
// same index again and again before it commits (in a large log each row
// lands on a page of its own of several indexes): a longer transaction
// writes each of them once instead of at every brief yield, and the page
// cache is larger while the batch is active (spacedPageCacheKiB), so that the
// pages a transaction changed stay in memory until its commit instead of
// being written out and read back; at the end the cache is its own size
// again, and the pages it held are let go (dao::releaseCache), so that
// the operation leaves no memory behind. Such a batch may also space its
// checkpoints more widely than checkpointIntervalMs (checkpointSpacingMs):
// a page that several of its commits changed is then copied into the main
// file once.
class WriteBatch {
public:
    // pageCacheKiB: the page cache of a batch with spaced commits (0:
    // spacedPageCacheKiB).
    explicit WriteBatch(Database db, int spacedCommitMs = 0, int checkpointSpacingMs = 0, int pageCacheKiB = 0);
    ~WriteBatch(); // commits; a failure then is not raised
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Commits what was written and goes on batching. Raises the engine's
    // error of this or of an earlier commit made at a pause.
    void commit();
    // Commits and ends the batch (later writes commit one by one).
    void end();
    bool active() const { return active_; }
    // True when the next brief yield commits (always, unless the commits are
    // spaced).
    bool commitDue() const;
    // Leaves the fold of commit() and of the end to the caller, which arms a
    // checkpoint for when the program is idle: a long operation then ends
    // without waiting for the copy of its last pages into the main file
    // (in a large log, a copy of several hundred megabytes). The folds at
    // the interval and at a pause that is not a brief yield stay.
    // SQLite's own fold stays off after the end until the caller's
    // checkpoint, so that the writes between do not make it on their way.
    void leaveFinalFoldToCaller() { finalFoldLeft_ = true; }
    // True once a read or write of the file failed for want of room (a full
    // disk, the file-size limit) or by a disk error while the batch was
    // active, a commit failed, or the engine ended the batch's transaction:
    // an operation that must not go on past a lost write (an import) stops.
    bool failed() const;
    // The engine's error number of that failure (3049 for want of room); 0
    // while there is none.
    int failure() const;
    // Called after every commit that succeeded (an import shows its counts
    // then, so that what it counts is in the file).
    void setAfterCommit(std::function<void()> fn) { afterCommit_ = std::move(fn); }
    // Called before every commit, inside the transaction it commits (an
    // import writes what it kept in memory meanwhile, so that the commit
    // holds it with its rows). It does not raise.
    void setBeforeCommit(std::function<void()> fn) { beforeCommit_ = std::move(fn); }

    // Commits reach the main file this long after the checkpoint before at
    // the most (a yield's slice later); tests set it.
    static inline int checkpointIntervalMs = 2500;
    // The page cache of a batch with spaced commits unless it names its own
    // (128 MiB at most; the layer's own is 64 MiB).
    static constexpr int spacedPageCacheKiB = 131072;

private:
    // final: commit() or the end, whose fold may be left to the caller.
    void commitNow(bool again, bool checkpointNow, bool final = false);
    void restoreDatabase(); // its automatic checkpoint and page cache, at the end
    void goOn(bool again);  // a new transaction, or the end
    Database db_;
    bool active_ = false;
    int hook_ = 0;
    int spacedCommitMs_ = 0;
    int checkpointSpacingMs_ = 0; // 0: checkpointIntervalMs
    bool finalFoldLeft_ = false;
    QElapsedTimer sinceCommit_;
    QElapsedTimer sinceCheckpoint_;
    std::exception_ptr failure_; // of a commit or checkpoint made at a pause
    std::exception_ptr commitFailure_; // the first failed commit (or lost transaction)
    quint64 storageFailuresAtStart_ = 0;
    std::function<void()> beforeCommit_;
    std::function<void()> afterCommit_;
};

} // namespace dao
