#include "platform/sys/Paths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::sys;

TEST(Paths, TheOperatorsFolderIsVarnokeInTheUsersDataFolderUnlessVarnokeHomeIsSet) {
    EXPECT_EQ(resolveProgramFolder({"/tmp/home/", "/u/.local/share"}), "/tmp/home");
    EXPECT_EQ(resolveProgramFolder({QString(), "/u/.local/share"}), "/u/.local/share/Varnoke");
    EXPECT_EQ(resolveProgramFolder({QString(), "/u/data/"}), "/u/data/Varnoke");

    // The environment's $VARNOKE_HOME wins in the running program, and the
    // executable's folder is only read from.
    EXPECT_EQ(programFolder(), QDir::cleanPath(qEnvironmentVariable("VARNOKE_HOME")));
    EXPECT_EQ(installedFolder(), executableFolder());
}

// A file the operator installed is read before the one the program ships; a
// file found in neither place is named in the operator's folder.
TEST(Paths, ReadingLooksInTheOperatorsFolderThenInTheInstalledOne) {
    testsupport::TempDir user, installed;
    testsupport::writeFile(installed.file("Databases/DXCC.mdb"), "shipped");
    testsupport::writeFile(installed.file("Databases/Award230.txt"), "shipped");
    testsupport::writeFile(user.file("Databases/Award230.txt"), "installed by the operator");
    QDir().mkpath(installed.file("Help"));
    const struct {
        const char* relative;
        QString expected;
    } cases[] = {{"Databases/DXCC.mdb", installed.file("Databases/DXCC.mdb")},
                 {"Databases/Award230.txt", user.file("Databases/Award230.txt")},
                 {"Databases/YASME.mdb", user.file("Databases/YASME.mdb")},
                 {"Help", installed.file("Help")}};
    for (const auto& c : cases)
        EXPECT_EQ(readablePathIn(user.path(), installed.path(), c.relative), c.expected) << c.relative;
    EXPECT_EQ(readablePathIn(user.path(), QString(), "Databases/DXCC.mdb"), user.file("Databases/DXCC.mdb"));
}

TEST(Paths, JoinAndSlashes) {
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(joinPath("/a", ""), "/a");
    EXPECT_EQ(toSlashes("C:\\Logs\\x.mdb"), "C:/Logs/x.mdb");
}
