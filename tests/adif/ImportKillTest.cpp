// A file import killed in the middle (SIGKILL, as a crash or a power cut of
// the program would end it) leaves the log whole: every QSO of the last count
// the progress window showed is there, complete, and the file passes
// SQLite's integrity check.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/types.h>

namespace importkilltest {

// Enough that the import outlasts its first commit (its counts are shown
// every 2 s) in any build.
constexpr int kRecords = 60000;

QString callOf(int i) { return QStringLiteral("K%1KX").arg(i, 5, 10, QLatin1Char('0')); }

QString tag(const char* name, const QString& value) {
    return QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(value.size()).arg(value);
}

// Record i: a QSO a minute after the one before, on 40 m CW or 20 m SSB.
QByteArray generatedFile() {
    QString text = QStringLiteral("Generated for the interrupted import test\r\n<ADIF_VER:5>3.1.4<EOH>\r\n");
    for (int i = 0; i < kRecords; ++i) {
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

} // namespace importkilltest
using namespace importkilltest;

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
