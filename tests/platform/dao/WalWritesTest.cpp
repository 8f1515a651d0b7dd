// The write-ahead file's writes are gathered: a commit is whole in the file
// when it returns, and a transaction that spills pages into the file before
// its commit reads them back as written.
#include "DaoFixture.h"

#include "platform/dao/Recordset.h"

#include <QFile>

using namespace daotest;

namespace {

class WalWritesTest : public DaoTest {
protected:
    // Adds n rows with a comment long enough that they fill many pages.
    void addMany(int n) {
        dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
        for (int i = 0; i < n; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1").arg(i));
            rs.setValue(QStringLiteral("Comment"), QString(300, QLatin1Char('a' + i % 26)));
            rs.update();
        }
        rs.close();
    }
};

// The write-ahead file as it is on disk: its frames of the current salts,
// and whether the last of them is a commit's last frame.
struct WalFrames {
    int frames = 0;
    bool endsWithCommit = false;
};

WalFrames walFrames(const QString& path) {
    QFile f(path + QStringLiteral("-wal"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray w = f.readAll();
    const auto be = [&w](qsizetype at) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<quint8>(w[at + i]);
        return v;
    };
    WalFrames out;
    if (w.size() < 32)
        return out;
    const qsizetype frame = 24 + static_cast<qsizetype>(be(8));
    for (qsizetype at = 32; at + frame <= w.size(); at += frame) {
        if (be(at + 8) != be(16) || be(at + 12) != be(20))
            break; // a frame of an earlier generation
        ++out.frames;
        out.endsWithCommit = be(at + 4) != 0;
    }
    return out;
}

} // namespace

TEST_F(WalWritesTest, ACommitIsWholeInTheFileWhenItReturns) {
    db_.beginTrans();
    addMany(3000); // some 250 pages: many times what is gathered at once
    db_.commitTrans();
    const WalFrames after = walFrames(path_);
    EXPECT_GT(after.frames, 200);
    EXPECT_TRUE(after.endsWithCommit);
    OtherProgram other(path_);
    EXPECT_EQ(other.rows("SELECT count(*) FROM QSOs"), QStringList{QStringLiteral("3000")});
}

TEST_F(WalWritesTest, PagesSpilledBeforeTheCommitReadBackAsWritten) {
    db_.setPageCacheKiB(64); // (16 pages: the transaction's pages go to the file as it runs)
    db_.beginTrans();
    addMany(3000);
    dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("Call"));
    rs.moveFirst();
    int read = 0;
    bool whole = true;
    for (; !rs.eof(); rs.moveNext(), ++read)
        whole = whole && rs.value(QStringLiteral("Comment")).toString().size() == 300;
    rs.close();
    EXPECT_EQ(read, 3000);
    EXPECT_TRUE(whole);
    db_.commitTrans();
    OtherProgram other(path_);
    EXPECT_EQ(other.rows("SELECT count(*) FROM QSOs"), QStringList{QStringLiteral("3000")});
    EXPECT_EQ(other.rows("PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
}
