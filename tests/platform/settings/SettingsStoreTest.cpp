#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using platform::SettingsStore;

namespace {

struct SettingsStoreTest : ::testing::Test {
    testsupport::TempDir dir;
    SettingsStore store{dir.path()};
};

} // namespace

TEST_F(SettingsStoreTest, RootFolderComesFromTheEnvironment) {
    EXPECT_EQ(SettingsStore::defaultRootFolder(), QDir::cleanPath(qEnvironmentVariable("VARNOKE_SETTINGS_ROOT")));
    EXPECT_EQ(SettingsStore().rootFolder(), SettingsStore::defaultRootFolder());
}

TEST_F(SettingsStoreTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    store.saveSetting("Varnoke", "Configuration", "LogFile", "a.mdb");
    EXPECT_EQ(store.getSetting("VARNOKE", "configuration", "LOGFILE"), QString("a.mdb"));

    store.saveSetting("varnoke", "CONFIGURATION", "logfile", "b.mdb"); // replaces, not a second key
    EXPECT_EQ(store.getSetting("Varnoke", "Configuration", "LogFile"), QString("b.mdb"));
    EXPECT_EQ(store.applications(), QStringList{"Varnoke"});
    EXPECT_EQ(store.sections("Varnoke"), QStringList{"Configuration"});
    EXPECT_EQ(store.keys("Varnoke", "Configuration"), QStringList{"LogFile"});
    EXPECT_TRUE(QFile::exists(dir.file("Varnoke.ini")));
}

TEST_F(SettingsStoreTest, AbsentDiffersFromEmpty) {
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version"), std::nullopt); // no file at all
    store.saveSetting("Varnoke", "General", "Version", "");
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version"), QString(""));
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Other"), std::nullopt);
    EXPECT_EQ(store.getSetting("Varnoke", "Nowhere", "Version"), std::nullopt);
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Other", "dflt"), "dflt");
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version", "dflt"), "");

    EXPECT_TRUE(store.deleteSetting("varnoke", "general", "VERSION"));
    EXPECT_FALSE(store.deleteSetting("Varnoke", "General", "Version"));
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version"), std::nullopt);
}

TEST_F(SettingsStoreTest, AwkwardTextAndNamesRoundTrip) {
    const QStringList values = {
        "line one\r\nline two", "a=b;c", "[Section]", "; comment", "# hash", "@start", "  padded  ",
        "\"quoted\"", "back\\slash\\n", "tab\there", QString::fromUtf8("Dürer Ø 中文 🙂"), "a, b, c",
        "%41%", QString("nul") + QChar(0) + "inside", "true",
    };
    for (int i = 0; i < values.size(); ++i)
        store.saveSetting("Varnoke", "Awkward", QString("Key%1").arg(i), values[i]);
    const QStringList names = {"a/b", "c\\d", "e%2Ff", "g=h;i", "[j]", QString::fromUtf8("ñame"), "General"};
    for (const QString& n : names)
        store.saveSetting("Varnoke", n, n, "v:" + n);

    SettingsStore again(dir.path()); // read from the files afresh
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.getSetting("Varnoke", "Awkward", QString("Key%1").arg(i)), values[i]) << i;
    for (const QString& n : names)
        EXPECT_EQ(again.getSetting("Varnoke", n.toUpper(), n.toUpper()), "v:" + n) << n.toStdString();
    for (const QString& n : names)
        EXPECT_TRUE(again.sections("Varnoke").contains(n)) << n.toStdString();
}

TEST_F(SettingsStoreTest, EachApplicationHasItsOwnFile) {
    store.saveSetting("Varnoke", "Spot", "Port", "1");
    store.saveSetting("Pelvatch", "Spot", "Port", "2");
    store.saveSetting("OstrimIndependent", "General", "LastStart", "3");
    store.saveSetting("../escape", "S", "K", "4"); // names never reach outside the root
    EXPECT_EQ(store.getSetting("pelvatch", "spot", "port"), QString("2"));
    EXPECT_EQ(store.getSetting("Varnoke", "Spot", "Port"), QString("1"));
    EXPECT_EQ(store.getSetting("../ESCAPE", "s", "k"), QString("4"));
    EXPECT_TRUE(QFile::exists(dir.file("Pelvatch.ini")));
    EXPECT_TRUE(QFile::exists(dir.file("OstrimIndependent.ini")));
    EXPECT_EQ(QDir(dir.path() + "/..").entryList({"*.ini"}, QDir::Files), QStringList());
    EXPECT_TRUE(store.applications().contains("../escape"));

    // A sibling's file written with another spelling of its name is found.
    SettingsStore(dir.path()).saveSetting("QUINDLE", "Databases", "Path", "/x");
    EXPECT_EQ(store.getSetting("Quindle", "databases", "path"), QString("/x"));
}

TEST_F(SettingsStoreTest, FilesWrittenByOthersAreReadAsTheyChange) {
    {
        QFile f(dir.file("Pelvatch.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Spot]\nPort=7300\nBands=20m, 40m\n");
    }
    EXPECT_EQ(store.getSetting("pelvatch", "SPOT", "port"), QString("7300"));
    EXPECT_EQ(store.getSetting("Pelvatch", "Spot", "Bands"), QString("20m, 40m"));
    {
        QSettings other(dir.file("Pelvatch.ini"), QSettings::IniFormat); // another writer
        other.setValue("Spot/Port", "7301");
    }
    EXPECT_EQ(store.getSetting("Pelvatch", "Spot", "Port"), QString("7301"));
    store.saveSetting("Pelvatch", "spot", "port", "7302");
    QSettings check(dir.file("Pelvatch.ini"), QSettings::IniFormat);
    EXPECT_EQ(check.value("Spot/Port").toString(), "7302");
}

TEST_F(SettingsStoreTest, EmptyNamesAndUnwritableFilesRaise) {
    for (const auto& [app, section, key] : std::vector<std::tuple<QString, QString, QString>>{
             {"", "S", "K"}, {"A", "", "K"}, {"A", "S", ""}}) {
        try {
            store.saveSetting(app, section, key, "x");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // A folder where the file should be cannot be written.
    QDir(dir.path()).mkpath("Blocked.ini");
    try {
        store.saveSetting("Blocked", "S", "K", "x");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
}
