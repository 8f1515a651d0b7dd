#include "platform/sys/Paths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::sys;

TEST(Paths, ProgramFolderPrecedence) {
    testsupport::TempDir home, exe, user;
    ProgramFolderSources s{home.path(), exe.path(), user.path() + "/data", [](const QString&) { return true; }};
    EXPECT_EQ(resolveProgramFolder(s), home.path());
    s.home.clear();
    EXPECT_EQ(resolveProgramFolder(s), exe.path());
    EXPECT_FALSE(QFileInfo::exists(user.path() + "/data"));
    s.isWritable = [](const QString&) { return false; };
    EXPECT_EQ(resolveProgramFolder(s), user.path() + "/data");
    EXPECT_TRUE(QFileInfo(user.path() + "/data").isDir());

    // The environment's $VARNOKE_HOME wins in the running program.
    EXPECT_EQ(programFolder(), QDir::cleanPath(qEnvironmentVariable("VARNOKE_HOME")));
}

TEST(Paths, PerUserFolderIsSeededOnceFromTheProgramFiles) {
    testsupport::TempDir exe, user;
    testsupport::writeFile(exe.file("Databases/DXCC.mdb"), "entities");
    testsupport::writeFile(exe.file("Databases/Sub/US.mdb"), "states");
    testsupport::writeFile(exe.file("Help/Index.htm"), "help");
    testsupport::writeFile(exe.file("Varnoke.cfg"), "config");
    testsupport::writeFile(exe.file("varnoke"), "program");
    QFile::setPermissions(exe.file("varnoke"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString target = user.file("Varnoke");
    ProgramFolderSources s{QString(), exe.path(), target, [](const QString&) { return false; }};
    ASSERT_EQ(resolveProgramFolder(s), target);
    EXPECT_EQ(testsupport::readFile(target + "/Databases/DXCC.mdb"), "entities");
    EXPECT_EQ(testsupport::readFile(target + "/Databases/Sub/US.mdb"), "states");
    EXPECT_EQ(testsupport::readFile(target + "/Help/Index.htm"), "help");
    EXPECT_EQ(testsupport::readFile(target + "/Varnoke.cfg"), "config");
    EXPECT_FALSE(QFileInfo::exists(target + "/varnoke")); // programs stay where they are

    // Later runs neither overwrite the operator's files nor bring back deleted ones.
    testsupport::writeFile(target + "/Databases/DXCC.mdb", "updated by the operator");
    QFile::remove(target + "/Varnoke.cfg");
    resolveProgramFolder(s);
    EXPECT_EQ(testsupport::readFile(target + "/Databases/DXCC.mdb"), "updated by the operator");
    EXPECT_FALSE(QFileInfo::exists(target + "/Varnoke.cfg"));
}

TEST(Paths, JoinAndSlashes) {
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(joinPath("/a", ""), "/a");
    EXPECT_EQ(toSlashes("C:\\Logs\\x.mdb"), "C:/Logs/x.mdb");
}
