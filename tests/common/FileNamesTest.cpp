/*
 * Checks the helpers that take paths apart, turn call signs into file names and move files. The
 * string helpers are run over tables of input and expected output and touch no disk. MoveFile
 * works on real files in the fixture's temporary folder, and since it returns just true or false,
 * the reason for a failure is read from the error log.
 */
#include "LogFileFixture.h"

#include "common/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds on the error log fixture because MoveFile reports its failures there.
class FileNamesTest : public LogFileFixture {
protected:
    QString write(const QString& name, const QByteArray& content) {
        QFile f(dir.file(name));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file
        // is closed on return, so its content is on disk before a test moves it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    // An absent file and an empty one both read as empty, so callers compare with content that is
    // not empty.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FileNamesTest, StripExtensionLooksAtTheFileNameOnly) {
    // Only the last dot of the file name counts ("a.b.c" gives "a.b"), and a dot that begins the
    // name starts no extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/op/logs/log.mdb", "/home/op/logs/log"},
        {"/home/op/Logs.old/mylog", "/home/op/Logs.old/mylog"}, // a dot in a folder is no extension
        {".profile", ".profile"},
        {"/home/op/.profile", "/home/op/.profile"},
        {"a.b.c", "a.b"},
        {"noext", "noext"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Common::StripExtension(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(FileNamesTest, SafefilenameReplacesBothSlashes) {
    // The doubled backslash is one character in the text, so each separator becomes one "-" and
    // the length stays the same.
    EXPECT_EQ(Common::Safefilename(QStringLiteral("VP2E/K1ABC\\P/QRP")), QStringLiteral("VP2E-K1ABC-P-QRP"));
    EXPECT_EQ(Common::Safefilename(QStringLiteral("K1ABC")), QStringLiteral("K1ABC"));
}

TEST_F(FileNamesTest, SafefilenameLeavesOutControlCharacters) {
    // Control characters are dropped and not replaced, including DEL and U+0085. Other letters and
    // dots stay, but with its slash turned into "-" the text "../x" no longer names a parent
    // folder.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("K1ABC\tX"), QStringLiteral("K1ABCX")},
        {QStringLiteral("K1ABC\r\n"), QStringLiteral("K1ABC")},
        {QStringLiteral("\x1b[2JK1ABC/P"), QStringLiteral("[2JK1ABC-P")},
        {QString(QChar(0x7f)) + QStringLiteral("W1AW") + QChar(0x85), QStringLiteral("W1AW")},
        {QStringLiteral("DL1ÄBC ../x"), QStringLiteral("DL1ÄBC ..-x")},
        {QString(QChar(0)) + QStringLiteral("G4ABC"), QStringLiteral("G4ABC")},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Common::Safefilename(in), out) << in.toStdString();
}

TEST_F(FileNamesTest, FolderAndNameParts) {
    // The folder loses its closing slash except at the root, where nothing would be left. A bare
    // name has an empty folder, and a path that ends in a slash has an empty name.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/log.mdb", "/", "log.mdb"},
        {"/home/op/Logs/log.mdb", "/home/op/Logs", "log.mdb"},
        {"log.mdb", "", "log.mdb"},
        {"/home/op/Logs/", "/home/op/Logs", ""},
        {"", "", ""},
    };
    for (const auto& [path, folder, name] : cases) {
        EXPECT_EQ(Common::ContainingDirectory(QString::fromLatin1(path)), QString::fromLatin1(folder)) << path;
        EXPECT_EQ(Common::SimpleName(QString::fromLatin1(path)), QString::fromLatin1(name)) << path;
    }
}

TEST_F(FileNamesTest, ModulePathnameIsTheRunningExecutable) {
    EXPECT_EQ(Common::GetModulePathname(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(Common::GetModulePathname()).isExecutable());
}

TEST_F(FileNamesTest, MoveFileReplacesAnExistingDestination) {
    const QString source = write(QStringLiteral("new.mdb"), "new");
    const QString dest = write(QStringLiteral("old.mdb"), "old");
    EXPECT_TRUE(Common::MoveFile(source, dest));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(read(dest), QByteArray("new"));
    // The second move covers a destination that does not exist yet; its source is the file the
    // first move put in place.
    EXPECT_TRUE(Common::MoveFile(dest, dir.file(QStringLiteral("fresh.mdb"))));
    EXPECT_EQ(read(dir.file(QStringLiteral("fresh.mdb"))), QByteArray("new"));
}

TEST_F(FileNamesTest, MoveFileThatCannotDeleteTheDestinationLeavesTheSource) {
    const QString source = write(QStringLiteral("log.mdb"), "data");
    const QString dest = dir.file(QStringLiteral("busy"));
    // A folder with another folder inside stands where the destination should go, and it cannot be
    // deleted like a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("busy/inside")));
    // Debug is on so that the opening trace line with both paths is logged too; the next test runs
    // without it and finds one line per failure.
    Common::SetDebug(true);
    EXPECT_FALSE(Common::MoveFile(source, dest));
    EXPECT_EQ(read(source), QByteArray("data"));
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("common.MoveFile, SourcePath = ") + source + QStringLiteral(", DestPath = ") + dest);
    EXPECT_EQ(l[1], QStringLiteral("Common.MoveFile: can't delete existing ") + dest);
}

TEST_F(FileNamesTest, MoveFileFailuresAreReported) {
    EXPECT_FALSE(Common::MoveFile(dir.file(QStringLiteral("absent.mdb")), dir.file(QStringLiteral("x.mdb"))));
    const QString source = write(QStringLiteral("log.mdb"), "data");
    EXPECT_FALSE(Common::MoveFile(source, dir.file(QStringLiteral("no/such/folder/x.mdb"))));
    // A move that fails for want of a destination folder must leave the source and its content in
    // place.
    EXPECT_EQ(read(source), QByteArray("data"));
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 2);
    // An absent source gives 53 and an absent destination folder gives 76, so the log tells the
    // two apart.
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("program error 53 in module Common.MoveFile: File not found")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("program error 76 in module Common.MoveFile: Path not found")));
}

} // namespace
