// A file import killed in the middle (SIGKILL, as a crash or a power cut of
// the program would end it) leaves the log whole: every QSO of the last count
// the progress window showed is there, complete, and the file passes
// SQLite's integrity check. An import whose log cannot grow (a full file
// system, the process's file-size limit) stops at once and says so, leaving
// the file's first records in the log and nothing counted that is not there.
#include "common/LocaleInfo.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace importkilltest {

// Enough that the import outlasts its first commit (its counts are shown
// every 2 s) in any build.
constexpr int kRecords = 60000;

QString callOf(int i) { return QStringLiteral("K%1KX").arg(i, 5, 10, QLatin1Char('0')); }

QString tag(const char* name, const QString& value) {
    return QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(value.size()).arg(value);
}

// Record i: a QSO a minute after the one before, on 40 m CW or 20 m SSB.
QByteArray generatedFile(int records = kRecords) {
    QString text = QStringLiteral("Generated for the interrupted import test\r\n<ADIF_VER:5>3.1.4<EOH>\r\n");
    for (int i = 0; i < records; ++i) {
        const int minutes = i;
        const QString date = QStringLiteral("202401%1").arg(1 + minutes / 1440, 2, 10, QLatin1Char('0'));
        const QString time =
            QStringLiteral("%1%2").arg(minutes / 60 % 24, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
        const bool cw = i % 2 == 0;
        text += tag("CALL", callOf(i)) + tag("QSO_DATE", date) + tag("TIME_ON", time) +
                tag("BAND", cw ? QStringLiteral("40M") : QStringLiteral("20M")) +
                tag("FREQ", cw ? QStringLiteral("7.025") : QStringLiteral("14.2")) +
                tag("MODE", cw ? QStringLiteral("CW") : QStringLiteral("SSB")) + tag("RST_SENT", QStringLiteral("599")) +
                tag("NAME", QStringLiteral("Op %1").arg(i)) + tag("COMMENT", QStringLiteral("line one\r\nline two")) +
                QStringLiteral("<EOR>\r\n");
    }
    return text.toUtf8();
}

// The calls of the log's QSOs in QSO order, and SQLite's problems with it.
std::pair<QStringList, QStringList> logContents(const QString& path) {
    dao::Database db = dao::Engine::instance().openDatabase(path, dao::Access::Exclusive);
    const QStringList problems = db.integrityCheck();
    QStringList calls;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
    while (rs.recordCount() > 0 && !rs.eof()) {
        calls << rs.value(QStringLiteral("Call")).toString();
        rs.moveNext();
    }
    rs.close();
    db.close();
    return {calls, problems};
}

// The bytes of a new, empty log.
qint64 emptyLogBytes(const QString& path) {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    CorvelModule::InitializeQSOTableDefinitions();
    dao::Database db = dao::Engine::instance().createDatabase(path);
    const std::vector<CorvelModule::FieldDefinition> defs(CorvelModule::QSOTableDefinitions().begin(),
                                                          CorvelModule::QSOTableDefinitions().end());
    CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"), defs);
    db.close();
    return QFileInfo(path).size();
}

constexpr int kCannotMount = 77;

// Imports a file of records into a new log that cannot grow much: on a file
// system of its own that is soon full (mounted in a mount namespace of the
// child's own), or under the child's file-size limit; then checks what the
// import said and left. Skips when no file system can be mounted.
void importUntilTheLogCannotGrow(bool fileSystem) {
    constexpr int kFewRecords = 20000;
    constexpr qint64 kRoom = 1536 * 1024;
    testsupport::TempDir tmp;
    const QString input = tmp.file(QStringLiteral("generated.adi"));
    testsupport::writeFile(input, generatedFile(kFewRecords));
    const qint64 emptyLog = emptyLogBytes(tmp.file(QStringLiteral("empty.vlg")));
    const QString room = tmp.file(QStringLiteral("room"));
    ASSERT_TRUE(QDir().mkpath(room));
    const QString logPath = (fileSystem ? room : tmp.path()) + QStringLiteral("/full.vlg");

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // (The child runs this between fork and exec: system calls only.)
    const QByteArray roomPath = room.toLocal8Bit();
    const QByteArray size = QByteArrayLiteral("size=") + QByteArray::number(2 * emptyLog + kRoom);
    const rlim_t limit = static_cast<rlim_t>(emptyLog + kRoom);
    child.setChildProcessModifier([fileSystem, roomPath, size, limit] {
        if (fileSystem) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("varnoke-full", roomPath.constData(), "tmpfs", 0, size.constData()) != 0)
                ::_exit(kCannotMount);
        } else {
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
    });
    QStringList arguments{input, logPath, QStringLiteral("--every-turn")};
    if (fileSystem)
        arguments << QStringLiteral("--copy-to") << tmp.path();
    QElapsedTimer took;
    took.start();
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/adif_import_child"), arguments);
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    ASSERT_TRUE(child.waitForFinished(120000));
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kCannotMount)
        GTEST_SKIP() << "no file system can be mounted here";
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the child died (a file-size limit's signal)";
    EXPECT_EQ(child.exitCode(), 0);

    int done = -1, errors = -1, mostShown = 0;
    QStringList boxes;
    for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw.trimmed());
        if (line.startsWith(QLatin1String("shown ")))
            mostShown = std::max(mostShown, line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("box ")))
            boxes << line.mid(4);
        else if (line.startsWith(QLatin1String("done ")))
            done = line.mid(5).toInt();
        else if (line.startsWith(QLatin1String("errors ")))
            errors = line.mid(7).toInt();
    }
    ASSERT_GT(done, 0);
    EXPECT_LT(done, kFewRecords) << "the log filled";
    EXPECT_LE(mostShown, done) << "every count shown is in the log";
    EXPECT_LE(errors, 2) << "one failure, not one per record left";

    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    const QString& box = boxes[0];
    EXPECT_TRUE(box.contains(QStringLiteral("could not be written: the disk holding it is full"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("The log holds %1 QSOs, %1 of them imported from this file").arg(done)))
        << box.toStdString();
    const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("stopped at record (\\d+)")).match(box);
    ASSERT_TRUE(at.hasMatch()) << box.toStdString();
    EXPECT_LE(at.captured(1).toInt(), done + 2) << "stopped at once";

    const auto [calls, problems] = logContents(fileSystem ? tmp.file(QStringLiteral("full.vlg")) : logPath);
    EXPECT_EQ(problems, QStringList());
    ASSERT_EQ(calls.size(), done);
    for (int i = 0; i < done; ++i)
        ASSERT_EQ(calls[i], callOf(i)) << "the file's first records, no gap";
    EXPECT_LT(took.elapsed(), 60000);
}

} // namespace importkilltest
using namespace importkilltest;

TEST(ImportKillTest, AFullFileSystemStopsTheImportAtOnceWithTheLogsCounts) { importUntilTheLogCannotGrow(true); }

// With the file-size limit's signal ignored, a write past the limit fails as
// a full disk does, with the same stop and the same message.
TEST(ImportKillTest, TheFileSizeLimitStopsTheImportAsAFullDiskDoes) { importUntilTheLogCannotGrow(false); }

TEST(ImportKillTest, AKilledImportKeepsEveryShownQSOWholeAndTheFileSound) {
    testsupport::TempDir tmp;
    const QString input = tmp.file(QStringLiteral("generated.adi"));
    const QString logPath = tmp.file(QStringLiteral("killed.vlg"));
    testsupport::writeFile(input, generatedFile());

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/adif_import_child"), {input, logPath});
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();

    // Killed once a fair part of the file is shown imported.
    int shown = 0;
    bool killed = false;
    QByteArray pending;
    auto readShown = [&] {
        pending += child.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("shown "))
                shown = line.mid(6).toInt();
            else if (line.startsWith("done "))
                ADD_FAILURE() << "the import ended before it was killed: " << line.constData();
        }
    };
    QElapsedTimer waited;
    waited.start();
    while (!killed && child.state() == QProcess::Running && waited.elapsed() < 120000) {
        child.waitForReadyRead(100);
        readShown();
        if (shown >= kRecords / 10) {
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            killed = true;
        }
    }
    ASSERT_TRUE(child.waitForFinished(10000));
    readShown(); // a count shown just before the kill
    ASSERT_TRUE(killed) << "last count shown " << shown;
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_GE(shown, kRecords / 10);
    ASSERT_LT(shown, kRecords) << "killed too late to test anything";

    dao::Database db = dao::Engine::instance().openDatabase(logPath, dao::Access::Exclusive);
    EXPECT_EQ(db.integrityCheck(), QStringList());
    // Rows are the file's first records in order, each with every item it carried.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QString(), QStringLiteral("QSO_Begin"));
    int rows = 0;
    while (rs.recordCount() > 0 && !rs.eof()) {
        SCOPED_TRACE(rows);
        const bool cw = rows % 2 == 0;
        EXPECT_EQ(rs.value(QStringLiteral("Call")).toString(), callOf(rows));
        EXPECT_EQ(rs.value(QStringLiteral("Mode")).toString(), cw ? QStringLiteral("CW") : QStringLiteral("SSB"));
        EXPECT_EQ(rs.value(QStringLiteral("Band")).toString(), cw ? QStringLiteral("40M") : QStringLiteral("20M"));
        EXPECT_EQ(rs.value(QStringLiteral("Name")).toString(), QStringLiteral("Op %1").arg(rows));
        EXPECT_EQ(rs.value(QStringLiteral("Comment")).toString(), QStringLiteral("line one\r\nline two"));
        ++rows;
        rs.moveNext();
        if (HasFailure())
            break;
    }
    EXPECT_GE(rows, shown);
    EXPECT_LT(rows, kRecords);
    rs.close();
    db.close();
}
