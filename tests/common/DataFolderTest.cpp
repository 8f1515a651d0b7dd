#include "common/DataFolder.h"

#include "ErrorLogProbe.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Common;

// The first start makes the operator's folders: Databases, Reports, Backups
// and the data folder, all inside the operator's folder.
TEST(DataFolderTest, TheFirstStartMakesTheOperatorsFoldersAndTheDataFolderInside) {
    ErrorLogProbe log(true);
    testsupport::TempDir dir;
    const QString folder = dir.file(QStringLiteral("share/Varnoke"));
    CreateDataFolder(folder);
    EnsureDataFolder(folder);
    EXPECT_EQ(GetDataFolderPathname(), folder + QStringLiteral("/Data"));
    EXPECT_EQ(GetDataFolderParentPathname(), folder);
    for (const char* sub : {"Databases", "Reports", "Backups", "Data"})
        EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
    EXPECT_FALSE(log.contains(QStringLiteral("DataFolder exists: ")));
    CreateDataFolder(folder + QLatin1Char('/'));
    EXPECT_EQ(GetDataFolderPathname(), folder + QStringLiteral("/Data"));
    EXPECT_TRUE(log.contains(QStringLiteral("   DataFolder exists: ") + folder + QStringLiteral("/Data")));
}

TEST(DataFolderTest, FallsBackToTheOperatorsFolderWhenDataCannotBeMade) {
    ErrorLogProbe log(true);
    testsupport::TempDir dir;
    // "Blocked" is a file, so no folder can be made below it.
    QFile blocker(dir.file(QStringLiteral("Blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CreateDataFolder(dir.file(QStringLiteral("Blocked")));
    EXPECT_EQ(GetDataFolderPathname(), QString());
    EXPECT_EQ(GetDataFolderParentPathname(), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("can't create ") + dir.file(QStringLiteral("Blocked/Data"))));
    const QString program = dir.file(QStringLiteral("Program"));
    QDir().mkpath(program);
    EnsureDataFolder(program);
    EXPECT_EQ(GetDataFolderPathname(), program);
    EXPECT_EQ(GetDataFolderParentPathname(), dir.path());
}

TEST(DataFolderTest, AFileWithTheNameStaysTheDataFolder) {
    testsupport::TempDir dir;
    QDir().mkpath(dir.path());
    QFile file(dir.file(QStringLiteral("Data")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CreateDataFolder(dir.path());
    EnsureDataFolder(dir.path());
    EXPECT_EQ(GetDataFolderPathname(), dir.file(QStringLiteral("Data")));
}

// The steps of the choice show in the debug log: the platform and the parent,
// a parent that does not exist and the folder above it tried instead.
TEST(DataFolderTest, TheDebugLogTellsThePlatformTheParentAndTheFallback) {
    ErrorLogProbe log(true);
    testsupport::TempDir dir;
    const QString folder = dir.file(QStringLiteral("share/Varnoke"));
    CreateDataFolder(folder);
    EXPECT_TRUE(log.contains(QStringLiteral("   OSPlatform = 2, DataFolderParentPathname = ") + folder)) << log.text().toStdString();

    // Below a file the operator's folder cannot be made.
    QFile blocker(dir.file(QStringLiteral("Blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unmade = dir.file(QStringLiteral("Blocked/Varnoke"));
    CreateDataFolder(unmade);
    EXPECT_TRUE(log.contains(QStringLiteral("   ") + unmade + QStringLiteral("does not exist"))) << log.text().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("   DataFolderParentPathname doesn't exist; using ") +
                             dir.file(QStringLiteral("Blocked"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Common.CreateDataFolder: can't create ") + dir.file(QStringLiteral("Blocked/Data"))));
    EXPECT_EQ(GetDataFolderPathname(), QString());
    EXPECT_FALSE(log.contains(QStringLiteral("program error")));
}
