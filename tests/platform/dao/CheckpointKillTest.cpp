// A writer killed while a checkpoint extends its database's main file leaves
// the header of the new size over a main file still short of pages, which
// the write-ahead file holds: the database is whole, judged ready, opens with
// every committed row and passes SQLite's integrity check. Without those
// pages (the main file alone, or its write-ahead file cut short) it is
// damaged.
#include "DaoFixture.h"

#include "platform/dao/Recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

// The size the header gives and the main file's own, in bytes.
std::pair<qint64, qint64> headerAndFileSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray h = f.read(100);
    const auto be = [&h](int at, int n) {
        qint64 v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | static_cast<quint8>(h[at + i]);
        return v;
    };
    return {be(28, 4) * be(16, 2), f.size()};
}

} // namespace

TEST(CheckpointKillTest, AWriterKilledWhileTheMainFileGrowsLeavesAWholeDatabase) {
    testsupport::TempDir tmp;
    const QString path = tmp.file(QStringLiteral("killed.db"));
    constexpr int kRows = 3000;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/dao_checkpoint_child"),
                {path, QString::number(kRows)});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    const QByteArray said = child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("committed")) << said.constData();
    ASSERT_FALSE(said.contains("not killed"));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    const auto [header, size] = headerAndFileSize(path);
    ASSERT_GT(header, size) << "killed where the main file is short of the pages its header counts";

    const auto copy = [&](const QString& name, qint64 walBytes) {
        const QString to = tmp.file(name);
        EXPECT_TRUE(QFile::copy(path, to));
        if (walBytes > 0) {
            QFile wal(path + QStringLiteral("-wal"));
            EXPECT_TRUE(wal.open(QIODevice::ReadOnly));
            testsupport::writeFile(to + QStringLiteral("-wal"), wal.read(walBytes));
        }
        return to;
    };
    auto& engine = dao::Engine::instance();
    EXPECT_EQ(engine.examineFile(copy(QStringLiteral("alone.db"), 0), QStringLiteral("QSOs")), dao::FileKind::Damaged);
    const qint64 walSize = QFile(path + QStringLiteral("-wal")).size();
    EXPECT_EQ(engine.examineFile(copy(QStringLiteral("cut.db"), walSize / 2), QStringLiteral("QSOs")),
              dao::FileKind::Damaged);

    EXPECT_EQ(engine.examineFile(path, QStringLiteral("QSOs")), dao::FileKind::Ready);
    dao::Database db = engine.openDatabase(path, dao::Access::Exclusive);
    EXPECT_EQ(db.tableDef(QStringLiteral("QSOs")).recordCount(), kRows);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("Call DESC"));
    EXPECT_EQ(rs.value(QStringLiteral("Call")).toString(), QStringLiteral("K%1").arg(kRows - 1, 5, 10, QLatin1Char('0')));
    rs.close();
    EXPECT_EQ(db.integrityCheck(), QStringList());
    db.close();
}
