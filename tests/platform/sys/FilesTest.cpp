/*
 * Checks the file functions of platform::sys on real files, both by what is on disk afterwards and
 * by the number in the platform::Error they throw. The fixture starts each test with a temporary
 * folder in which a.mdb holds "source" and b.mdb is only a path. errorOf() turns a throwing call
 * into a number, so a table of refusals can be compared in one loop. Further tests cover a copy
 * that breaks off while reading, a folder without write permission and a move between file
 * systems, the last two skipping where the machine cannot produce the case.
 */
#include "platform/core/Error.h"
#include "platform/sys/Files.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::sys;

namespace {

// Gives the number of the platform::Error thrown by the call, or 0 when it returns normally. Any
// other exception passes through and fails the test.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

struct FilesTest : ::testing::Test {
    testsupport::TempDir dir;
    QString a, b;
    // Only a is created; a test that needs an existing target writes b itself.
    void SetUp() override {
        a = dir.file("a.mdb");
        b = dir.file("b.mdb");
        testsupport::writeFile(a, "source");
    }
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would also show up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(FilesTest, CopyAndMoveFailWithTheExpectedNumbers) {
    testsupport::writeFile(b, "target");
    const QString missing = dir.file("missing.mdb");
    const QString noFolder = dir.file("no/such/x.mdb");
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    };
    // The rows depend on their order: "copy onto a folder" creates d, which the later rows on d
    // need, and the last row puts a file into it. In these rows 53 goes with a missing source, 58
    // with an existing target that may not be replaced, 76 with a missing parent folder, and 75
    // with a folder in the way or one that is not empty.
    const std::vector<Case> cases = {
        {"copy of a missing file", [&] { copyFile(missing, dir.file("c"), true); }, 53},
        {"copy onto a kept file", [&] { copyFile(a, b, false); }, 58},
        {"copy into a missing folder", [&] { copyFile(a, noFolder, true); }, 76},
        {"copy of a folder", [&] { copyFile(dir.path(), dir.file("c"), true); }, 75},
        {"copy onto a folder", [&] { QDir(dir.path()).mkdir("d"); copyFile(a, dir.file("d"), true); }, 75},
        {"move of a missing file", [&] { moveFile(missing, dir.file("c")); }, 53},
        {"move onto a kept file", [&] { moveFile(a, b, false); }, 58},
        {"move into a missing folder", [&] { moveFile(a, noFolder, true); }, 76},
        {"delete of a missing file", [&] { deleteFile(missing); }, 53},
        {"delete of a folder", [&] { deleteFile(dir.file("d")); }, 75},
        {"size of a missing file", [&] { fileSize(missing); }, 53},
        {"date of a missing file", [&] { fileModified(missing); }, 53},
        {"folder that exists", [&] { createFolder(dir.file("d")); }, 75},
        {"folder in a missing folder", [&] { createFolder(dir.file("x/y")); }, 76},
        {"non-empty folder", [&] { testsupport::writeFile(dir.file("d/f"), "x"); deleteFolder(dir.file("d")); }, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.number) << c.what;
    // Nothing was touched by the refused calls.
    EXPECT_EQ(testsupport::readFile(a), "source");
    // Both the refused copy and the refused move named b as their target, so its old text shows
    // that neither wrote to it.
    EXPECT_EQ(testsupport::readFile(b), "target");
}

TEST_F(FilesTest, CopyAndMoveDoTheirWork) {
    testsupport::writeFile(b, "old target");
    copyFile(a, b, true);
    EXPECT_EQ(testsupport::readFile(b), "source");
    copyFile(a, dir.file("c.mdb"), false);
    EXPECT_EQ(testsupport::readFile(dir.file("c.mdb")), "source");
    // A copy that emptied its target before reading the source would lose the text here.
    copyFile(a, a, true); // onto itself
    EXPECT_EQ(testsupport::readFile(a), "source");

    moveFile(dir.file("c.mdb"), dir.file("moved.mdb"));
    EXPECT_FALSE(fileExists(dir.file("c.mdb")));
    EXPECT_EQ(testsupport::readFile(dir.file("moved.mdb")), "source");
    testsupport::writeFile(a, "newer");
    // b still holds "source" from the first copy, so reading "newer" afterwards proves that the
    // move replaced it.
    moveFile(a, b, true);
    EXPECT_EQ(testsupport::readFile(b), "newer");
    EXPECT_FALSE(pathExists(a));

    // With true the missing parents x and x/y are created as well; without it a missing parent
    // gives 76, as in the table above.
    createFolder(dir.file("x/y/z"), true);
    createFolder(dir.file("x/y/z"), true); // no error when it exists
    moveFile(dir.file("x"), dir.file("w"));
    EXPECT_TRUE(folderExists(dir.file("w/y/z")));
    // w is a folder, so fileExists() must deny it while pathExists() accepts either kind.
    EXPECT_FALSE(fileExists(dir.file("w")));
    EXPECT_TRUE(pathExists(dir.file("w")));
    EXPECT_FALSE(pathExists(""));
    // The second argument lets a folder go together with its content; without it a folder that is
    // not empty is refused with 75.
    deleteFolder(dir.file("w"), true);
    EXPECT_FALSE(pathExists(dir.file("w")));

    // "newer" has five bytes.
    EXPECT_EQ(fileSize(b), 5);
    EXPECT_LE(qAbs(fileModified(b).secsTo(QDateTime::currentDateTime())), 60);
    deleteFile(b);
    EXPECT_FALSE(fileExists(b));
    // a was moved onto b, b was deleted, and c.mdb lives on under its new name, so one entry
    // remains.
    EXPECT_EQ(entries(), QStringList{"moved.mdb"});
}

TEST_F(FilesTest, AFailedCopyLeavesNoHalfFileAndKeepsTheOldTarget) {
    testsupport::writeFile(b, "precious");
    // A regular file whose reading fails part-way: the process's own memory
    // file fails at its unmapped first page.
    EXPECT_EQ(errorOf([&] { copyFile("/proc/self/mem", b, true); }), 75);
    // The old text must survive although the call was allowed to replace it.
    EXPECT_EQ(testsupport::readFile(b), "precious");
    EXPECT_EQ(errorOf([&] { copyFile("/proc/self/mem", dir.file("new.mdb"), false); }), 75);
    EXPECT_FALSE(pathExists(dir.file("new.mdb")));
    EXPECT_EQ(entries(), (QStringList{"a.mdb", "b.mdb"})); // no temporary left behind
}

TEST_F(FilesTest, PermissionDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root is never refused";
    const QString locked = dir.file("locked");
    createFolder(locked);
    // Read and execute still let the folder be listed and entered, but no new name can be created
    // in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(errorOf([&] { copyFile(a, locked + "/x", true); }), 70);
    EXPECT_EQ(errorOf([&] { moveFile(a, locked + "/x", true); }), 70);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FilesTest, MoveAcrossFileSystemsCopiesThenRemoves) {
    // /dev/shm is usually a file system held in memory, apart from the one with the temporary
    // folder. A plain rename cannot cross that border, so the move has to copy.
    QTemporaryDir other(QStringLiteral("/dev/shm/varnoke-test-XXXXXX"));
    struct stat here{}, there{};
    // Equal device numbers mean that both folders lie on one file system, where this case would
    // not arise. isValid() comes first so that stat() is asked only about a folder that was
    // created.
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    const QString target = other.path() + "/a.mdb";
    moveFile(a, target);
    EXPECT_EQ(testsupport::readFile(target), "source");
    EXPECT_FALSE(pathExists(a));
    testsupport::writeFile(a, "again");
    // The refusal must hold on this path too, and a must keep its text, since the next move
    // carries "again" over.
    EXPECT_EQ(errorOf([&] { moveFile(a, target, false); }), 58);
    moveFile(a, target, true);
    EXPECT_EQ(testsupport::readFile(target), "again");
    EXPECT_FALSE(pathExists(a));
}
