#include "common/DataFolder.h"

#include "ErrorLogProbe.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Common;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    QString mk(const QString& relative) {
        const QString path = dir.file(relative);
        QDir().mkpath(path);
        return path;
    }
    DataFolderSources sources(const QString& documents, const QString& appData) {
        DataFolderSources s;
        s.platform = 2;
        s.documents = documents;
        s.appData = appData;
        s.programFolder = mk(QStringLiteral("Apps/Suite/Log"));
        return s;
    }
    testsupport::TempDir dir;
};

} // namespace

TEST_F(DataFolderTest, DocumentsFolderIsPreferred) {
    ErrorLogProbe log(true);
    const QString documents = mk(QStringLiteral("Documents"));
    CreateDataFolder(sources(documents, mk(QStringLiteral("AppData"))));
    EnsureDataFolder(dir.file(QStringLiteral("Apps/Suite/Log")));
    EXPECT_EQ(GetDataFolderPathname(), documents + QStringLiteral("/Ostrim"));
    EXPECT_EQ(GetDataFolderParentPathname(), documents);
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("/Ostrim")).isDir());
    EXPECT_FALSE(log.contains(QStringLiteral("DataFolder exists: ")));
    CreateDataFolder(sources(documents, QString()));
    EXPECT_TRUE(log.contains(QStringLiteral("   DataFolder exists: ") + documents + QStringLiteral("/Ostrim")));
}

TEST_F(DataFolderTest, AppDataWhenDocumentsMissing) {
    ErrorLogProbe log(true);
    const QString appData = mk(QStringLiteral("AppData"));
    CreateDataFolder(sources(dir.file(QStringLiteral("NoDocuments")), appData));
    EXPECT_EQ(GetDataFolderPathname(), appData + QStringLiteral("/Ostrim"));
    EXPECT_TRUE(log.contains(dir.file(QStringLiteral("NoDocuments")) + QStringLiteral("does not exist")));
    EXPECT_TRUE(log.contains(QStringLiteral("   trying ") + appData));
}

TEST_F(DataFolderTest, DataBesideTheProgramFolderWhenNeitherExists) {
    CreateDataFolder(sources(QString(), dir.file(QStringLiteral("NoAppData"))));
    EnsureDataFolder(dir.file(QStringLiteral("Apps/Suite/Log")));
    EXPECT_EQ(GetDataFolderPathname(), dir.file(QStringLiteral("Apps/Suite/Data")));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Apps/Suite/Data"))).isDir());

    // Another system family goes straight to the folder beside the program.
    DataFolderSources other = sources(mk(QStringLiteral("Documents")), QString());
    other.platform = 1;
    CreateDataFolder(other);
    EXPECT_EQ(GetDataFolderPathname(), dir.file(QStringLiteral("Apps/Suite/Data")));
}

TEST_F(DataFolderTest, FallsBackToAppDataThenToTheProgramFolder) {
    ErrorLogProbe log(true);
    // "Blocked" is a file, so no folder can be made below it.
    QFile blocker(dir.file(QStringLiteral("Blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DataFolderSources s = sources(QString(), QString());
    s.programFolder = dir.file(QStringLiteral("Blocked/Log"));

    s.appData = dir.file(QStringLiteral("Fresh/share")); // missing, so it is made with its parents
    CreateDataFolder(s);
    EXPECT_EQ(GetDataFolderPathname(), dir.file(QStringLiteral("Fresh/share/Ostrim")));
    EXPECT_TRUE(log.contains(QStringLiteral("can't create ") + dir.file(QStringLiteral("Blocked/Data")) +
                             QStringLiteral(" - will try ")));

    s.appData = dir.file(QStringLiteral("Blocked/share"));
    CreateDataFolder(s);
    EXPECT_EQ(GetDataFolderPathname(), QString());
    EXPECT_EQ(GetDataFolderParentPathname(), QString());
    const QString program = mk(QStringLiteral("Program"));
    EnsureDataFolder(program);
    EXPECT_EQ(GetDataFolderPathname(), program);
    EXPECT_EQ(GetDataFolderParentPathname(), dir.path());
}

TEST_F(DataFolderTest, AFileWithTheNameStaysTheDataFolder) {
    const QString documents = mk(QStringLiteral("Documents"));
    QFile file(documents + QStringLiteral("/Ostrim"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CreateDataFolder(sources(documents, QString()));
    EnsureDataFolder(dir.file(QStringLiteral("Apps/Suite/Log")));
    EXPECT_EQ(GetDataFolderPathname(), documents + QStringLiteral("/Ostrim"));
}
