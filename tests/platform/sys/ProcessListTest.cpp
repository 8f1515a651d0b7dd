/*
 * Checks how process names are matched, first on a made-up /proc folder, then on the real system
 * and on a fake list. addProcess() builds the folder entries that ProcFsProcessList reads. The
 * last test swaps the list behind the free function isProcessRunning() with install() and then
 * puts the system's own back.
 */
#include "platform/sys/ProcessList.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform::sys;

namespace {

// A /proc-like folder: <pid>/comm and the link <pid>/exe.
void addProcess(const QString& root, const QString& pid, const QByteArray& comm, const QString& exe = QString()) {
    const QString dir = root + "/" + pid;
    QDir().mkpath(dir);
    QFile f(dir + "/comm");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(comm + "\n");
    // The link's target need not exist, since symlink() does not look at it.
    if (!exe.isEmpty()) {
        ASSERT_EQ(::symlink(QFile::encodeName(exe).constData(), QFile::encodeName(dir + "/exe").constData()), 0);
    }
}

} // namespace

TEST(ProcessList, MatchesNamesFromAProcFolder) {
    testsupport::TempDir proc;
    addProcess(proc.path(), "101", "Quindle.exe");
    addProcess(proc.path(), "102", "bash", "/opt/suite/Pelvatch");
    addProcess(proc.path(), "103", "OstrimIndepende"); // cut to 15 characters by the kernel
    addProcess(proc.path(), "104", "tqsl", "/usr/bin/tqsl (deleted)");
    addProcess(proc.path(), "self", "notapid");
    const ProcFsProcessList list(proc.path());
    // Five folders were made, but "self" is not a process number and is left out.
    EXPECT_EQ(list.processes().size(), 4u);

    // Case and a final ".exe" do not matter, and process 102 is found both by its comm and by the
    // file its link names. A name longer than 15 characters matches its cut form, yet a mere
    // beginning such as "Ostrim" or "Quindl" does not.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Quindle.exe", true}, {"quindle", true},     {"QUINDLE.EXE", true},
        {"Pelvatch.exe", true}, {"pelvatch", true},   {"bash", true},
        {"OstrimIndependent.exe", true}, {"OstrimIndepende", true}, {"Ostrim", false},
        {"tqsl", true},         {"Quindl", false},    {"Quindle.ex", false},
        {"notapid", false},     {"", false},
    };
    for (const auto& [name, running] : cases)
        EXPECT_EQ(list.isProcessRunning(name), running) << name;
}

TEST(ProcessList, SystemListAndFake) {
    // This test program itself runs.
    const QString self = QCoreApplication::applicationFilePath().section('/', -1);
    EXPECT_TRUE(ProcessList::current().isProcessRunning(self));
    EXPECT_TRUE(isProcessRunning(self.toUpper() + ".exe"));

    FakeProcessList fake;
    fake.add("Pelvatch.exe");
    ProcessList::install(&fake);
    EXPECT_TRUE(isProcessRunning("pelvatch"));
    EXPECT_FALSE(isProcessRunning(self));
    // The fake is a local object installed by its address, so it is taken out before the test
    // ends.
    ProcessList::install(nullptr);
    EXPECT_FALSE(isProcessRunning("Pelvatch.exe"));
}
