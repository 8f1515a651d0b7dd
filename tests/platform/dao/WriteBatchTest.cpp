#include "DaoFixture.h"

#include "platform/core/PauseHooks.h"
#include "platform/dao/WriteBatch.h"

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
    EXPECT_EQ(errorOf([&] { add({"C1C"}); }), 3049);
    dao::Engine::instance().failWritesAfter(-1);
    batch.end();
    EXPECT_FALSE(batch.active());
    EXPECT_EQ(committed(), (QStringList{"A1A", "B1B"}));
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
    EXPECT_EQ(rs.recordCount(), 2);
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
