/*
 * Exercises a registry-like tree of keys and typed values that is laid over a SettingsStore, so
 * both work on the same folder. Keys under the application settings path are the store's own
 * applications and sections, and the tests write on one side and read on the other to show it.
 * Other keys go to files in the store's registry folder. Deleting, enumerating and matching names
 * without regard to case are checked on both kinds, and the last test removes keys while a batch
 * still holds saves for them.
 */
#include "platform/settings/RegistryTree.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Below this path the first level is an application, the second a section, and the values of a
// section are its settings. No deeper level exists.
const QString kVB = "Software\\VB and VBA Program Settings";

struct RegistryTreeTest : ::testing::Test {
    // The order of these three members matters: the store takes the folder's path, and the tree is
    // built on the store, so each must be constructed after the one it uses.
    testsupport::TempDir dir;
    SettingsStore store{dir.path()};
    RegistryTree reg{store};
};

} // namespace

TEST_F(RegistryTreeTest, ValuesOfEveryTypeRoundTrip) {
    const QString key = "Software\\TrustedQSL";
    // Covers the edges of names and values: an empty name, a name holding the backslash that
    // separates keys, a list with an empty item inside, and an empty list against a list of one
    // empty text, which must stay distinct. The lowest number is written as -2147483647 - 1
    // because 2147483648 does not fit an int. The blob gives its length, 3, since it starts with a
    // zero byte.
    const std::vector<std::pair<QString, RegistryValue>> cases = {
        {"InstallPath", RegistryValue::fromText("C:\\Program Files\\TQSL")},
        {"Expand", RegistryValue::fromText("%TEMP%\\x", regtype::EXPAND_SZ)},
        {"Empty", RegistryValue::fromText("")},
        {"Lines", RegistryValue::fromText("a\r\nb=c;[d]")},
        {"DateRange", RegistryValue::fromNumber(0)},
        {"Negative", RegistryValue::fromNumber(-2147483647 - 1)},
        {"Big", RegistryValue::fromNumber(258, regtype::DWORD_BIG_ENDIAN)},
        {"Multi", RegistryValue::fromStrings({"a", "b", "", "d"})},
        {"NoStrings", RegistryValue::fromStrings({})},
        {"OneEmpty", RegistryValue::fromStrings({""})},
        {"Blob", RegistryValue::fromBytes(QByteArray("\x00\x01\xff", 3))},
        {"Link", RegistryValue::fromBytes("xyz", regtype::LINK)},
        {"", RegistryValue::fromText("the default value")},
        {"with\\backslash/slash", RegistryValue::fromText("odd name")},
    };
    for (const auto& [name, value] : cases)
        ASSERT_TRUE(reg.setValue(hkey::CURRENT_USER, key, name, value)) << name.toStdString();
    // A second store and tree on the same folder have to take the values from the files, so this
    // checks what was written and not what the first tree remembers.
    RegistryTree fresh{SettingsStore(dir.path())};
    for (const auto& [name, value] : cases) {
        // Both the key and the value name are asked for in another case than they were saved in,
        // so "InstallPath" is looked up as "INSTALLPATH".
        const auto got = fresh.value(hkey::CURRENT_USER, "SOFTWARE\\trustedqsl", name.toUpper());
        ASSERT_TRUE(got.has_value()) << name.toStdString();
        EXPECT_TRUE(*got == value) << name.toStdString();
    }
    EXPECT_EQ(fresh.value(hkey::CURRENT_USER, key, "Missing"), std::nullopt);
    EXPECT_EQ(fresh.value(hkey::LOCAL_MACHINE, key, "InstallPath"), std::nullopt); // roots are separate
    // A root handle that is not known gives nullopt, as a missing value does, and raises nothing.
    EXPECT_EQ(fresh.value(0x12345678u, key, "InstallPath"), std::nullopt);
    EXPECT_TRUE(QFile::exists(store.registryFolder() + "/HKEY_CURRENT_USER.ini"));
}

TEST_F(RegistryTreeTest, KeysAreCreatedEnumeratedAndDeleted) {
    EXPECT_TRUE(reg.keyExists(hkey::LOCAL_MACHINE, ""));
    EXPECT_FALSE(reg.keyExists(hkey::LOCAL_MACHINE, "Software\\A"));
    EXPECT_FALSE(reg.keyExists(0x7fffffffu, ""));
    // Creates the missing parents too: Software\A did not exist before this call and does after
    // it.
    ASSERT_TRUE(reg.createKey(hkey::LOCAL_MACHINE, "Software\\A\\Empty"));
    EXPECT_TRUE(reg.keyExists(hkey::LOCAL_MACHINE, "software\\a"));
    EXPECT_TRUE(reg.keyExists(hkey::LOCAL_MACHINE, "SOFTWARE\\A\\EMPTY")); // exists with no values
    ASSERT_TRUE(reg.setValue(hkey::LOCAL_MACHINE, "Software\\a\\Second", "Zed", RegistryValue::fromNumber(1)));
    ASSERT_TRUE(reg.setValue(hkey::LOCAL_MACHINE, "Software\\A", "One", RegistryValue::fromText("1")));
    ASSERT_TRUE(reg.setValue(hkey::LOCAL_MACHINE, "Software\\A", "", RegistryValue::fromText("d")));
    // Same value as "One" in another case: the text becomes "2" while the listing below keeps the
    // first spelling and shows one entry, not two.
    ASSERT_TRUE(reg.setValue(hkey::LOCAL_MACHINE, "Software\\A", "ONE", RegistryValue::fromText("2")));

    // Lists direct children, and "Second" is among them although it was made through "Software\a".
    EXPECT_EQ(reg.subkeyNames(hkey::LOCAL_MACHINE, "Software\\A"), (QStringList{"Empty", "Second"}));
    EXPECT_EQ(reg.valueNames(hkey::LOCAL_MACHINE, "Software\\A"), (QStringList{"", "One"}));
    EXPECT_EQ(reg.value(hkey::LOCAL_MACHINE, "Software\\A", "one")->text, "2");
    EXPECT_TRUE(reg.valueNames(hkey::LOCAL_MACHINE, "Software\\Nothing").isEmpty());

    EXPECT_TRUE(reg.deleteValue(hkey::LOCAL_MACHINE, "Software\\A", "one"));
    EXPECT_FALSE(reg.deleteValue(hkey::LOCAL_MACHINE, "Software\\A", "one"));
    EXPECT_TRUE(reg.deleteValue(hkey::LOCAL_MACHINE, "Software\\A", ""));
    EXPECT_FALSE(reg.deleteValue(hkey::LOCAL_MACHINE, "Software\\Nothing", "x"));

    EXPECT_FALSE(reg.deleteKey(hkey::LOCAL_MACHINE, "Software\\A")); // has subkeys
    EXPECT_TRUE(reg.keyExists(hkey::LOCAL_MACHINE, "Software\\A\\Second"));
    EXPECT_TRUE(reg.deleteKey(hkey::LOCAL_MACHINE, "Software\\A\\Empty"));
    // The last argument removes the key with what is below it. Without it, the call above was
    // refused because of the subkeys and left them in place.
    EXPECT_TRUE(reg.deleteKey(hkey::LOCAL_MACHINE, "Software\\A", true));
    EXPECT_FALSE(reg.keyExists(hkey::LOCAL_MACHINE, "Software\\A\\Second"));
    EXPECT_FALSE(reg.keyExists(hkey::LOCAL_MACHINE, "Software\\A"));
    EXPECT_TRUE(reg.keyExists(hkey::LOCAL_MACHINE, "Software"));
    EXPECT_FALSE(reg.deleteKey(hkey::LOCAL_MACHINE, "Software\\A"));
    // A root itself cannot be deleted.
    EXPECT_FALSE(reg.deleteKey(hkey::LOCAL_MACHINE, ""));
}

TEST_F(RegistryTreeTest, ApplicationSettingsAreTheSameInBothViews) {
    store.saveSetting("Varnoke", "Configuration", "LogFile", "a.mdb");
    store.saveSetting("Quindle", "Databases", "Path", "/q");

    EXPECT_TRUE(reg.keyExists(hkey::CURRENT_USER, "Software"));
    EXPECT_TRUE(reg.subkeyNames(hkey::CURRENT_USER, "").contains("Software"));
    EXPECT_TRUE(reg.subkeyNames(hkey::CURRENT_USER, "software").contains("VB and VBA Program Settings"));
    // The names come sorted, not in the order of saving: Varnoke was saved first.
    EXPECT_EQ(reg.subkeyNames(hkey::CURRENT_USER, kVB), (QStringList{"Quindle", "Varnoke"}));
    EXPECT_EQ(reg.subkeyNames(hkey::CURRENT_USER, kVB + "\\VARNOKE"), QStringList{"Configuration"});
    EXPECT_EQ(reg.valueNames(hkey::CURRENT_USER, kVB + "\\Varnoke\\configuration"), QStringList{"LogFile"});
    const auto v = reg.value(hkey::CURRENT_USER, kVB.toLower() + "\\varnoke\\configuration", "logfile");
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(*v == RegistryValue::fromText("a.mdb"));

    // Written through the tree, read as a setting.
    ASSERT_TRUE(reg.setValue(hkey::CURRENT_USER, kVB + "\\Varnoke\\QSL", "Font", RegistryValue::fromText("Arial")));
    EXPECT_EQ(store.getSetting("varnoke", "qsl", "font"), QString("Arial"));
    ASSERT_TRUE(reg.createKey(hkey::CURRENT_USER, kVB + "\\Pelvatch\\Spot"));
    // A section made through the tree exists in the store even while it holds no keys.
    EXPECT_TRUE(store.sectionExists("Pelvatch", "Spot"));
    EXPECT_TRUE(store.keys("Pelvatch", "Spot").isEmpty());
    EXPECT_TRUE(reg.keyExists(hkey::CURRENT_USER, kVB + "\\Pelvatch\\Spot"));

    // Only text values and no keys below a section.
    EXPECT_FALSE(reg.setValue(hkey::CURRENT_USER, kVB + "\\Varnoke\\QSL", "N", RegistryValue::fromNumber(1)));
    EXPECT_FALSE(reg.createKey(hkey::CURRENT_USER, kVB + "\\Varnoke\\QSL\\Deeper"));
    EXPECT_FALSE(reg.keyExists(hkey::CURRENT_USER, kVB + "\\Varnoke\\QSL\\Deeper"));
    // An application key holds sections and no values of its own, so a value set directly on it is
    // refused.
    EXPECT_FALSE(reg.setValue(hkey::CURRENT_USER, kVB + "\\Varnoke", "AtAppLevel", RegistryValue::fromText("x")));

    EXPECT_TRUE(reg.deleteValue(hkey::CURRENT_USER, kVB + "\\Varnoke\\QSL", "FONT"));
    EXPECT_EQ(store.getSetting("Varnoke", "QSL", "Font"), std::nullopt);
    EXPECT_TRUE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Varnoke\\Configuration"));
    EXPECT_FALSE(store.sectionExists("Varnoke", "Configuration"));
    EXPECT_FALSE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Quindle")); // has sections
    // Even the recursive form is refused here, while the same form on one application succeeds on
    // the next line.
    EXPECT_FALSE(reg.deleteKey(hkey::CURRENT_USER, kVB, true));         // holds applications
    EXPECT_TRUE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Quindle", true));
    EXPECT_FALSE(store.applicationExists("Quindle"));
}

// A section or application removed through the tree while a batch holds
// saves for it stays removed when the batch ends.
TEST_F(RegistryTreeTest, KeysRemovedDuringABatchStayRemoved) {
    store.saveSetting("Varnoke", "Configuration", "LogFile", "a.mdb");
    store.saveSetting("Quindle", "Databases", "Path", "/q");
    {
        const SettingsStore::Batch batch;
        store.saveSetting("Varnoke", "Configuration", "Backup", "b.mdb");
        // This section lives just in the batch when it is deleted below, so the delete has to see
        // held saves and not the file alone.
        store.saveSetting("Varnoke", "Held", "Only", "1");
        store.saveSetting("Quindle", "Databases", "Other", "/o");
        EXPECT_TRUE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Varnoke\\Configuration"));
        EXPECT_TRUE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Varnoke\\Held"));
        EXPECT_TRUE(reg.deleteKey(hkey::CURRENT_USER, kVB + "\\Quindle", true));
        // Saved after the deletes and for the same application, so it must survive: a delete takes
        // back earlier saves of its own key, not later ones of others.
        store.saveSetting("Varnoke", "QSL", "Font", "Arial");
    }
    EXPECT_EQ(store.sections("Varnoke"), QStringList{"QSL"});
    EXPECT_FALSE(store.applicationExists("Quindle"));
}
