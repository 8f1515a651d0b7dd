#include "DaoFixture.h"

#include "platform/core/PauseHooks.h"
#include "platform/dao/WriteBatch.h"
#include "platform/dao/detail/PageMemory.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/resource.h>

using namespace daotest;

namespace {

class WriteBatchTest : public DaoTest {
protected:
    // Rows another program sees in the file: what is committed.
    QStringList committed() {
        OtherProgram other(path_);
        return other.rows("SELECT Call FROM QSOs ORDER BY Call");
    }
};

} // namespace

TEST_F(WriteBatchTest, RowsReachTheFileAtEveryPauseAndAtTheEnd) {
    {
        dao::WriteBatch batch(db_);
        add({"A1A", "B1B"});
        EXPECT_TRUE(committed().isEmpty());
        platform::beforePause(); // a yield or a box
        EXPECT_EQ(committed(), (QStringList{"A1A", "B1B"}));
        add({"C1C"});
        batch.commit(); // Abort
        EXPECT_EQ(committed().size(), 3);
        add({"D1D"});
    } // the end, a failure leaving the operation included
    EXPECT_EQ(committed().size(), 4);
    // After the batch each write commits on its own.
    add({"E1E"});
    EXPECT_EQ(committed().size(), 5);
}

TEST_F(WriteBatchTest, AFailedWriteKeepsTheRowsWrittenBeforeIt) {
    dao::WriteBatch batch(db_);
    add({"A1A", "B1B"});
    dao::Engine::instance().failWritesAfter(0);
    EXPECT_FALSE(batch.failed());
    EXPECT_EQ(errorOf([&] { add({"C1C"}); }), 3049);
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(batch.failed()) << "an operation that must not go on past a lost write can tell";
    EXPECT_EQ(batch.failure(), 3049);
    batch.end();
    EXPECT_FALSE(batch.active());
    EXPECT_EQ(committed(), (QStringList{"A1A", "B1B"}));
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    EXPECT_EQ(rs.recordCount(), 2);
}

// A commit that fails for want of room (here at the process's file-size
// limit, which fails as a full disk does) is rolled back: the batch says so,
// commits nothing written after it, and its end raises the failure, so that
// the file holds what its last good commit left and no gap.
TEST_F(WriteBatchTest, AFailedCommitLeavesTheFileAsTheLastGoodCommitLeftIt) {
    dao::WriteBatch batch(db_);
    int commits = 0;
    batch.setAfterCommit([&commits] { ++commits; });
    add({"A1A"});
    platform::beforePause();
    ASSERT_EQ(committed(), QStringList{"A1A"});
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(batch.failed());
    {
        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit limit = was;
        limit.rlim_cur = static_cast<rlim_t>(std::max(QFileInfo(path_).size(), QFileInfo(path_ + "-wal").size()));
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
        for (int i = 0; i < 200; ++i) { // more than the write-ahead file holds
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("B%1B").arg(i));
            rs.setValue(QStringLiteral("Comment"), QString(4000, QLatin1Char('c')));
            rs.update();
        }
        platform::beforePause(); // the commit fails
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &was), 0);
    }
    EXPECT_TRUE(batch.failed());
    EXPECT_EQ(batch.failure(), 3049);
    EXPECT_EQ(commits, 1);
    add({"C1C"});
    platform::beforePause(); // nothing more is committed
    EXPECT_EQ(committed(), QStringList{"A1A"});
    EXPECT_EQ(errorOf([&] { batch.end(); }), 3049);
    EXPECT_EQ(errorOf([&] { batch.end(); }), 0) << "raised once";
    EXPECT_EQ(committed(), QStringList{"A1A"});
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    EXPECT_EQ(calls(rs), QStringList{"A1A"});
    EXPECT_EQ(db_.integrityCheck(), QStringList());
}

TEST_F(WriteBatchTest, APauseAfterTheLogClosedChangesNothing) {
    dao::WriteBatch batch(db_);
    add({"A1A"});
    platform::beforePause();
    db_.close();
    EXPECT_NO_THROW(platform::beforePause());
    EXPECT_NO_THROW(batch.end());
    EXPECT_EQ(committed(), QStringList{"A1A"});
}

// The main file alone (what a copy of it after a crash holds) takes what a
// batch committed: at a pause that may last (a box), at a yield once the
// interval since the batch's last checkpoint passed, and at the end; a yield
// within the interval leaves the rows to the write-ahead file.
TEST_F(WriteBatchTest, CommittedRowsReachTheMainFileWithinTheInterval) {
    auto mainFileCalls = [this] {
        const QString copy = tmp_.file("copy.db");
        for (const char* side : {"", "-wal", "-shm"})
            QFile::remove(copy + side);
        EXPECT_TRUE(QFile::copy(path_, copy));
        OtherProgram other(copy);
        return other.rows("SELECT Call FROM QSOs ORDER BY Call");
    };
    db_.checkpoint(); // the table itself in the main file
    const int interval = dao::WriteBatch::checkpointIntervalMs;
    dao::WriteBatch::checkpointIntervalMs = 60000;
    {
        dao::WriteBatch batch(db_);
        add({"A1A"});
        platform::beforeBriefPause(); // a yield soon after the batch began
        EXPECT_EQ(committed(), QStringList{"A1A"});
        EXPECT_TRUE(mainFileCalls().isEmpty());
        platform::beforePause(); // a box
        EXPECT_EQ(mainFileCalls(), QStringList{"A1A"});
        add({"B1B"});
        dao::WriteBatch::checkpointIntervalMs = 0;
        platform::beforeBriefPause(); // a yield after the interval
        EXPECT_EQ(mainFileCalls(), (QStringList{"A1A", "B1B"}));
        dao::WriteBatch::checkpointIntervalMs = 60000;
        add({"C1C"});
        platform::beforeBriefPause();
        EXPECT_EQ(mainFileCalls().size(), 2);
    }
    EXPECT_EQ(mainFileCalls().size(), 3);

    // A batch that leaves its last fold to its caller: commit() and the end
    // commit and leave the rows to the write-ahead file; a box still folds.
    {
        dao::WriteBatch batch(db_);
        batch.leaveFinalFoldToCaller();
        add({"D1D"});
        batch.commit();
        EXPECT_EQ(committed().size(), 4);
        EXPECT_EQ(mainFileCalls().size(), 3);
        platform::beforePause();
        EXPECT_EQ(mainFileCalls().size(), 4);
        add({"E1E"});
    }
    EXPECT_EQ(committed().size(), 5);
    EXPECT_EQ(mainFileCalls().size(), 4);
    db_.checkpoint(); // the caller's fold
    EXPECT_EQ(mainFileCalls().size(), 5);

    // Nor do the writes after such a batch fold its large write-ahead file
    // (SQLite's own fold after a commit) until the caller's fold; then SQLite
    // folds again on its own.
    const auto addLarge = [this](const char* call) {
        dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("Comment"), QString(6000000, QLatin1Char('x'))); // some 1,500 pages
        rs.update();
        rs.close();
    };
    {
        dao::WriteBatch batch(db_);
        batch.leaveFinalFoldToCaller();
        addLarge("F1F");
    }
    add({"G1G"});
    EXPECT_EQ(committed().size(), 7);
    EXPECT_EQ(mainFileCalls().size(), 5);
    db_.checkpoint(); // the caller's fold
    EXPECT_EQ(mainFileCalls().size(), 7);
    addLarge("H1H");
    EXPECT_EQ(mainFileCalls().size(), 8);
    dao::WriteBatch::checkpointIntervalMs = interval;
}

// A batch with spaced commits (a long import) commits at a yield only once
// the spacing passed since its last commit, and at once at a box, at
// commit() and at the end; commitDue() tells its loop which yield commits.
TEST_F(WriteBatchTest, SpacedCommitsWaitOnlyAtYields) {
    {
        dao::WriteBatch batch(db_, 60000);
        add({"A1A"});
        EXPECT_FALSE(batch.commitDue());
        platform::beforeBriefPause(); // a yield within the spacing
        EXPECT_TRUE(committed().isEmpty());
        platform::beforePause(); // a box
        EXPECT_EQ(committed(), QStringList{"A1A"});
        add({"B1B"});
        batch.commit(); // Abort
        EXPECT_EQ(committed().size(), 2);
        add({"C1C"});
    }
    EXPECT_EQ(committed().size(), 3);
    dao::WriteBatch batch(db_, 1);
    add({"D1D"});
    QThread::msleep(10);
    EXPECT_TRUE(batch.commitDue());
    platform::beforeBriefPause(); // a yield after the spacing
    EXPECT_EQ(committed().size(), 4);
}

// A batch with spaced commits holds a larger page cache while it is active;
// at its end the pages it filled it with go, their memory with them: some
// 48 MB of rows written through it leave the engine's page buffers as they
// were before (the layer's own cache would have kept them), while the rows
// are all there.
TEST_F(WriteBatchTest, ASpacedBatchLeavesNoPagesBehind) {
    namespace pm = dao::detail::pagememory;
    const QString comment(900, QLatin1Char('x'));
    const size_t before = pm::bytesInUse();
    {
        dao::WriteBatch batch(db_, 60000, 0, 131072);
        dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
        for (int i = 0; i < 48000; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1").arg(i));
            rs.setValue(QStringLiteral("Comment"), comment);
            rs.update();
        }
        rs.close();
        EXPECT_GT(pm::bytesInUse(), before + (size_t(30) << 20)) << "the rows' pages are in the cache meanwhile";
    }
    EXPECT_LT(pm::bytesInUse(), before + (size_t(2) << 20));
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    EXPECT_EQ(rs.recordCount(), 48000);
}
