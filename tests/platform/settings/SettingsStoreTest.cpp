/*
 * Tests a store that keeps each application's settings in an INI file of its own under one root
 * folder. Saves go to the file at once, or wait in memory while a batch is alive or deferral is
 * on, and reads must give the same answer in each case. To tell memory from disk, the tests read
 * files directly, through QSettings, or through a second store. Damaged files are moved aside on
 * the first read and reported once through a static list, and the deferral setting is static as
 * well, so a test that touches either must leave it empty or off for the next.
 */
#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::SettingsStore;

namespace {

struct SettingsStoreTest : ::testing::Test {
    // Declared before the store, which needs the folder's path when it is constructed.
    testsupport::TempDir dir;
    SettingsStore store{dir.path()};
};

} // namespace

TEST_F(SettingsStoreTest, RootFolderComesFromTheEnvironment) {
    // The expected path is cleaned in the same way, so a variable such as /a/b/../c/ is compared
    // as /a/c.
    EXPECT_EQ(SettingsStore::defaultRootFolder(), QDir::cleanPath(qEnvironmentVariable("VARNOKE_SETTINGS_ROOT")));
    EXPECT_EQ(SettingsStore().rootFolder(), SettingsStore::defaultRootFolder());
}

TEST_F(SettingsStoreTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    store.saveSetting("Varnoke", "Configuration", "LogFile", "a.mdb");
    EXPECT_EQ(store.getSetting("VARNOKE", "configuration", "LOGFILE"), QString("a.mdb"));

    // All three names differ in case from the first save. The value is replaced, and the listings
    // below still show the first spellings and a single entry each.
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
    // With a fallback the call returns a plain string: the fallback stands in for a missing key,
    // but an empty text that was stored wins over it, as the next line shows.
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Other", "dflt"), "dflt");
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version", "dflt"), "");

    EXPECT_TRUE(store.deleteSetting("varnoke", "general", "VERSION"));
    // The second delete finds nothing and says so by returning false, without raising.
    EXPECT_FALSE(store.deleteSetting("Varnoke", "General", "Version"));
    EXPECT_EQ(store.getSetting("Varnoke", "General", "Version"), std::nullopt);
}

TEST_F(SettingsStoreTest, AwkwardTextAndNamesRoundTrip) {
    // Each text holds something an INI reader could take for syntax or strip: line ends, comment
    // signs, brackets, quotes, padding, commas, escapes. The zero character is added as a QChar
    // because a C string would end there.
    const QStringList values = {
        "line one\r\nline two", "a=b;c", "[Section]", "; comment", "# hash", "@start", "  padded  ",
        "\"quoted\"", "back\\slash\\n", "tab\there", QString::fromUtf8("Dürer Ø 中文 🙂"), "a, b, c",
        "%41%", QString("nul") + QChar(0) + "inside", "true",
    };
    for (int i = 0; i < values.size(); ++i)
        store.saveSetting("Varnoke", "Awkward", QString("Key%1").arg(i), values[i]);
    // These serve as section and key names at once. The slash separates groups in QSettings,
    // "e%2Ff" must not be decoded to "e/f", and QSettings gives "General" a special meaning.
    const QStringList names = {"a/b", "c\\d", "e%2Ff", "g=h;i", "[j]", QString::fromUtf8("ñame"), "General"};
    for (const QString& n : names)
        store.saveSetting("Varnoke", n, n, "v:" + n);

    SettingsStore again(dir.path()); // read from the files afresh
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.getSetting("Varnoke", "Awkward", QString("Key%1").arg(i)), values[i]) << i;
    // Upper case reaches beyond ASCII here: "ñame" is asked for as "ÑAME", so the matching has to
    // fold such letters too.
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
    // Looks in the parent of the root, where a file would land if "../escape" were used as a path
    // as it stands.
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
    // QSettings reads an unquoted comma as a list separator, while the store must give the text
    // back whole.
    EXPECT_EQ(store.getSetting("Pelvatch", "Spot", "Bands"), QString("20m, 40m"));
    using Entries = SettingsStore::Entries;
    // The entries come sorted by key: Port stands first in the file and second here.
    EXPECT_EQ(store.sectionEntries("pelvatch", "SPOT"), (Entries{{"Bands", "20m, 40m"}, {"Port", "7300"}}));
    {
        // The inner scope matters: QSettings writes its changes at the latest when it is
        // destroyed, so the file is changed before the store reads it again.
        QSettings other(dir.file("Pelvatch.ini"), QSettings::IniFormat); // another writer
        other.setValue("Spot/Port", "7301");
    }
    EXPECT_EQ(store.getSetting("Pelvatch", "Spot", "Port"), QString("7301"));
    EXPECT_EQ(store.sectionEntries("Pelvatch", "Spot"), (Entries{{"Bands", "20m, 40m"}, {"Port", "7301"}}));
    EXPECT_TRUE(store.sectionEntries("Pelvatch", "Rig").empty());
    EXPECT_TRUE(store.sectionEntries("Quindle", "Spot").empty());
    store.saveSetting("Pelvatch", "spot", "port", "7302");
    QSettings check(dir.file("Pelvatch.ini"), QSettings::IniFormat);
    // The save above used "spot" and "port", yet the value is found under the spelling that the
    // file already had.
    EXPECT_EQ(check.value("Spot/Port").toString(), "7302");
}

// The folder's files are listed once while it stays unchanged; files that
// others add, rename or remove are found at the next read, also when the
// listing was taken long after the folder's previous change.
TEST_F(SettingsStoreTest, ApplicationFilesOthersAddRenameOrRemoveAreFoundAtTheNextRead) {
    // A failed ASSERT_TRUE returns from this lambda, not from the test, and it compiles here
    // because the lambda returns nothing.
    const auto write = [this](const char* name, const char* text) {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("Pelvatch.ini", "[Spot]\nPort=7300\n");
    EXPECT_EQ(store.getSetting("pelvatch", "Spot", "Port"), QString("7300"));
    // With 0 the folder changes right after it was listed, when time stamps may be too coarse to
    // tell the two apart; with 120 there is a clear gap. Each round ends with Pelvatch.ini as the
    // one file left, so the second starts as the first did.
    for (const int settleMs : {0, 120}) {
        QThread::msleep(settleMs);
        EXPECT_EQ(store.getSetting("Pelvatch", "Spot", "Port"), QString("7300")); // listed, now settled or not
        write("tirrolet.ini", "[Rig]\nName=a\n");
        EXPECT_EQ(store.getSetting("Tirrolet", "Rig", "Name"), QString("a")) << settleMs;
        EXPECT_EQ(store.applications(), (QStringList{"Pelvatch", "tirrolet"})) << settleMs;
        QThread::msleep(settleMs);
        // The content stays the same and just the name changes, so the old name has to stop
        // answering and the new one has to start.
        ASSERT_TRUE(QFile::rename(dir.file("tirrolet.ini"), dir.file("Quindle.ini")));
        EXPECT_FALSE(store.getSetting("Tirrolet", "Rig", "Name")) << settleMs;
        EXPECT_EQ(store.getSetting("Quindle", "Rig", "Name"), QString("a")) << settleMs;
        QThread::msleep(settleMs);
        ASSERT_TRUE(QFile::remove(dir.file("Quindle.ini")));
        EXPECT_FALSE(store.applicationExists("Quindle")) << settleMs;
        EXPECT_EQ(store.applications(), QStringList{"Pelvatch"}) << settleMs;
    }
}

TEST_F(SettingsStoreTest, SavingTheValueAlreadyStoredLeavesTheFileAlone) {
    const QString file = dir.file("Varnoke.ini");
    // Renaming a new file over the old one gives the path another inode, so an unchanged number
    // shows that no such replacement took place. A failed stat gives 0, which the assertion below
    // rules out.
    auto inode = [&file] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
    };
    store.saveSetting("Varnoke", "LogGrid", "LogGridLeft0", "Call");
    const auto written = inode();
    ASSERT_NE(written, 0u);
    store.saveSetting("Varnoke", "loggrid", "LOGGRIDLEFT0", "Call");
    EXPECT_EQ(inode(), written) << "the same value in any spelling of its names";
    // A value that differs, even in letter case or by an empty text, is written.
    for (const char* value : {"call", "", "Band"}) {
        store.saveSetting("Varnoke", "LogGrid", "LogGridLeft0", value);
        EXPECT_EQ(store.getSetting("Varnoke", "LogGrid", "LogGridLeft0"), QString(value));
    }
    // (Not told by the inode: a replaced file's number can be handed out again.)
    QSettings onDisk(file, QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("LogGrid/LogGridLeft0").toString(), "Band");
    // A key not stored yet is written even with an empty value.
    store.saveSetting("Varnoke", "LogGrid", "LogGridLeft1", "");
    EXPECT_EQ(store.getSetting("Varnoke", "LogGrid", "LogGridLeft1"), QString(""));
}

TEST_F(SettingsStoreTest, EmptyNamesAndUnwritableFilesRaise) {
    // One name is empty in each row, so each of the three positions is shown to be checked.
    for (const auto& [app, section, key] : std::vector<std::tuple<QString, QString, QString>>{
             {"", "S", "K"}, {"A", "", "K"}, {"A", "S", ""}}) {
        try {
            store.saveSetting(app, section, key, "x");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // A root that cannot be made (a file stands in its way) cannot be written.
    testsupport::writeFile(dir.file("plain"), "x");
    // The root's parent is a plain file, so the folder cannot be created. Constructing the store
    // still succeeds, and the error comes with the first save.
    SettingsStore blocked(dir.file("plain/below"));
    try {
        blocked.saveSetting("Varnoke", "S", "K", "x");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
    // Nor is a value longer than the store reads back.
    const QString longest(SettingsStore::kMaxValueLength, u'v');
    store.saveSetting("Varnoke", "S", "Longest", longest);
    EXPECT_EQ(store.getSetting("Varnoke", "S", "Longest"), longest);
    try {
        store.saveSetting("Varnoke", "S", "TooLong", longest + u'v');
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // The refused save left nothing behind, not even a shortened text.
    EXPECT_EQ(store.getSetting("Varnoke", "S", "TooLong"), std::nullopt);
    EXPECT_TRUE(SettingsStore::takeUnreadableFiles().empty()) << "the longest value is no damage";
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndWhatCouldBeReadCarriesOver) {
    const QByteArray settings = "[Configuration]\nLogFile=a.mdb\n[Windows]\nTop=5\n";
    // 200 bytes of junk, a stray quote among them, that run into the first section.
    QByteArray junk;
    // A linear congruential generator on 32-bit arithmetic that wraps, with a fixed start value,
    // so each run gets the same bytes. The top byte is used because the low bits of such a
    // generator repeat quickly.
    for (quint32 x = 40, i = 0; i < 200; ++i) {
        x = x * 1103515245u + 12345u;
        const char c = static_cast<char>(x >> 24);
        // Line ends are replaced so that the junk stays one line and runs straight into
        // "[Configuration]".
        junk += c == '\n' || c == '\r' ? '\x01' : c;
    }
    junk[7] = '"';
    // salvaged is the number of settings carried over; 2 stands for LogFile and Top. "Left=12" is
    // not counted, as a last line without a line end may have lost part of its value, and neither
    // is "Lost=1", whose section name is damaged. The stray quote costs its own line and not the
    // section after it.
    const struct {
        const char* what;
        QByteArray content;
        int salvaged;
    } cases[] = {
        {"binary junk", QByteArray("\x01\x02\xff\xfe\x00junk\nmore junk\n", 20), 0},
        {"a line that is no setting", settings + "this is not a setting\n", 2},
        {"a 20 MB junk line", settings + QByteArray(20 * 1024 * 1024, 'x') + "\n", 2},
        {"a 2 MB comment", settings + "; " + QByteArray(2 * 1024 * 1024, 'c') + "\n", 2},
        {"a value longer than the store keeps",
         settings + "[Junk]\nValue=" + QByteArray(SettingsStore::kMaxValueLength + 1, 'j') + "\n", 2},
        {"junk before the first section", junk + settings, 2},
        {"a stray quote", "[Configuration]\nLogFile=a.mdb\nName=\"Jo\n[Windows]\nTop=5\n", 2},
        {"a file cut short in its last line", settings + "Left=12", 2},
        {"junk in place of a section's header", settings + "[Jun\x01k]\nLost=1\n", 2},
    };
    const QRegularExpression dated("^Varnoke\\.ini\\.unreadable-\\d{8}-\\d{6}$");
    const QString file = dir.file("Varnoke.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(file, c.content);
        const std::optional<QString> expected = c.salvaged ? std::optional<QString>("a.mdb") : std::nullopt;
        // This read must come before the reports are taken, as it is what finds the damage, moves
        // the file aside and writes the new one.
        EXPECT_EQ(store.getSetting("Varnoke", "Configuration", "LogFile"), expected);

        // Taking the reports also empties the list, so the later call in this round can show that
        // nothing was reported twice.
        const auto reports = SettingsStore::takeUnreadableFiles();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].file, file);
        EXPECT_EQ(reports[0].salvaged, c.salvaged);
        EXPECT_TRUE(dated.match(QFileInfo(reports[0].keptAs).fileName()).hasMatch()) << reports[0].keptAs.toStdString();
        EXPECT_EQ(QFileInfo(reports[0].keptAs).absolutePath(), dir.path());
        EXPECT_TRUE(testsupport::readFile(reports[0].keptAs) == c.content) << "the unreadable file is kept unchanged";
        EXPECT_FALSE(store.applications().contains("Varnoke.ini.unreadable", Qt::CaseInsensitive));

        // The new file holds what could be read and nothing else, once.
        EXPECT_LT(QFileInfo(file).size(), 200);
        EXPECT_EQ(store.getSetting("Varnoke", "Windows", "Top"), c.salvaged ? std::optional<QString>("5") : std::nullopt);
        EXPECT_EQ(store.getSetting("Varnoke", "Junk", "Value"), std::nullopt);
        store.saveSetting("Varnoke", "Configuration", "LogFile", "b.mdb");
        // A new store reads the file as it is after salvage and save, which shows that the
        // rewritten file is whole.
        EXPECT_EQ(SettingsStore(dir.path()).getSetting("Varnoke", "configuration", "logfile"), QString("b.mdb"));
        EXPECT_TRUE(SettingsStore::takeUnreadableFiles().empty()) << "told once";
        // The kept name is dated to the second, so two rounds within one second could want the
        // same name. Removing both files gives the next round an empty folder.
        ASSERT_TRUE(QFile::remove(reports[0].keptAs));
        ASSERT_TRUE(QFile::remove(file));
    }
}

TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsMovedAsideAndTheFileWritten) {
    // The subfolder makes the folder non-empty, so it could not be replaced by simply removing it
    // with a plain rmdir.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Blocked.ini/inside"));
    EXPECT_EQ(store.getSetting("Blocked", "S", "K"), std::nullopt);
    const auto reports = SettingsStore::takeUnreadableFiles();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].salvaged, 0);
    EXPECT_TRUE(QFileInfo(reports[0].keptAs + "/inside").isDir()) << "the folder is kept whole";
    store.saveSetting("Blocked", "S", "K", "x");
    EXPECT_EQ(store.getSetting("Blocked", "S", "K"), QString("x"));
    EXPECT_TRUE(QFileInfo(dir.file("Blocked.ini")).isFile());
    EXPECT_TRUE(SettingsStore::takeUnreadableFiles().empty());
}

TEST_F(SettingsStoreTest, AJunkLineCostsOneReadNotOneAtEveryWrite) {
    testsupport::writeFile(dir.file("Varnoke.ini"), "[Windows]\nTop=5\nJunk=" + QByteArray(20 * 1024 * 1024, '#') + "\n");
    EXPECT_EQ(store.getSetting("Varnoke", "Windows", "Top"), QString("5"));
    // Clears the report of the damage made on purpose; the list is static and would otherwise be
    // found by a later test.
    SettingsStore::takeUnreadableFiles();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20; ++i) // as a shutdown saves the window placements
        store.saveSetting("Varnoke", "Windows", QString("Key%1").arg(i), QString::number(i));
    // About 75 ms for each of the 20 saves, which leaves room for a slow disk but not for going
    // through 20 MB again at each one.
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_LT(QFileInfo(dir.file("Varnoke.ini")).size(), 2000);
}

TEST_F(SettingsStoreTest, SeveralKeysGoInOneWriteAndReadBackAsAFreshReadGivesThem) {
    store.saveSetting("Varnoke", "Middle", "Kept", "1");
    store.saveSetting("Varnoke", "Zulu", "Last", "z");
    // The list is unsorted on purpose and mixes cases: "kept" updates the existing "Kept", and
    // "Alpha" and "alpha" are one key. What the store then remembers must match what the file
    // says.
    store.saveSettings("Varnoke", "Middle",
                       {{"zeta", "a"}, {"Alpha", "b"}, {"kept", "2"}, {"a/b\\c%", "c"}, {"B", "d"}, {"alpha", "e"}});
    store.saveSettings("Varnoke", "Aardvark", {{"Only", "x"}});
    store.saveSettings("Varnoke", "M", {{"Sub", "y"}}); // sorts before "Middle" as a section
    // Another store on a copy of the file reads it afresh.
    testsupport::TempDir other;
    // The copy lies under another root, so the second store cannot be answered from anything held
    // in memory for the first file.
    ASSERT_TRUE(QFile::copy(dir.file("Varnoke.ini"), other.file("Varnoke.ini")));
    const SettingsStore fresh(other.path());
    EXPECT_EQ(store.sections("Varnoke"), fresh.sections("Varnoke"));
    for (const QString& section : fresh.sections("Varnoke")) {
        EXPECT_EQ(store.keys("Varnoke", section), fresh.keys("Varnoke", section)) << section.toStdString();
        EXPECT_EQ(store.sectionEntries("Varnoke", section), fresh.sectionEntries("Varnoke", section))
            << section.toStdString();
    }
    EXPECT_EQ(store.getSetting("Varnoke", "middle", "KEPT"), QString("2"));
    EXPECT_EQ(fresh.getSetting("Varnoke", "Middle", "a/b\\c%"), QString("c"));
    EXPECT_EQ(store.getSetting("Varnoke", "Middle", "a/b\\c%"), QString("c"));

    // One refused name refuses the whole write.
    EXPECT_THROW(store.saveSettings("Varnoke", "Middle", {{"Fine", "1"}, {"", "2"}}), platform::Error);
    // "Fine" stands before the empty name in the list, so its absence shows that the names are
    // checked before the first one is stored.
    EXPECT_EQ(store.getSetting("Varnoke", "Middle", "Fine"), std::nullopt);
}

// Inside a batch saves wait in memory (reads give them, the file is left
// alone) until the last batch ends, which writes each file once; a call that
// removes keys, or lists the files while one is still to be made, writes
// them first.
TEST_F(SettingsStoreTest, ABatchWritesEachFileOnceAtItsEnd) {
    const QString file = dir.file("Varnoke.ini");
    store.saveSetting("Varnoke", "Windows", "CorvelMainLeft", "10");
    const QByteArray before = testsupport::readFile(file);
    {
        // The end of the inner batch must not write, because this one is still alive; the checks
        // after the inner scope depend on that.
        const SettingsStore::Batch outer;
        store.saveSettings("Varnoke", "Windows", {{"CorvelMainLeft", "20"}, {"CorvelMainTop", "30"}});
        {
            const SettingsStore::Batch inner;
            store.saveSetting("Varnoke", "windows", "corvelmaintop", "31"); // the last text of a key holds
            store.saveSetting("Pelvatch", "General", "Seen", "1");
        }
        EXPECT_EQ(store.getSetting("Varnoke", "Windows", "CorvelMainTop"), QString("31"));
        EXPECT_EQ(store.getSetting("Pelvatch", "General", "Seen"), QString("1"));
        EXPECT_EQ(testsupport::readFile(file), before) << "nothing written while a batch is alive";
        EXPECT_FALSE(QFileInfo::exists(dir.file("Pelvatch.ini")));
    }
    // A separate QSettings reads the file itself, since the store would have given the same answer
    // from memory before the write.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Windows/CorvelMainLeft").toString(), "20");
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Windows/CorvelMainTop").toString(), "31");
    EXPECT_EQ(store.keys("Varnoke", "Windows"), (QStringList{"CorvelMainLeft", "CorvelMainTop"}));
    EXPECT_EQ(QSettings(dir.file("Pelvatch.ini"), QSettings::IniFormat).value("General/Seen").toString(), "1");

    {
        const SettingsStore::Batch batch;
        store.saveSetting("Varnoke", "Windows", "CorvelMainWidth", "400");
        EXPECT_EQ(store.keys("Varnoke", "Windows"), (QStringList{"CorvelMainLeft", "CorvelMainTop", "CorvelMainWidth"}))
            << "a listing sees what was gathered";
        // A key that is not in the file reads as an empty string here, so this says that the width
        // is still held.
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Windows/CorvelMainWidth").toString(), "")
            << "a listing leaves the file alone";
        store.saveSetting("Quindle", "General", "Seen", "1");
        EXPECT_TRUE(store.applicationExists("Quindle"));
        EXPECT_EQ(store.applications(), (QStringList{"Pelvatch", "Quindle", "Varnoke"}));
        // Quindle's file was the missing one, but making it also wrote what was held for Varnoke.
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Windows/CorvelMainWidth").toString(), "400")
            << "listing the files makes the one still to be made";
        store.saveSetting("Varnoke", "Windows", "CorvelMainHeight", "300");
        // The delete writes the held height before it removes the left position, so the height is
        // on disk while the batch is still alive.
        EXPECT_TRUE(store.deleteSetting("Varnoke", "Windows", "CorvelMainLeft"));
        EXPECT_EQ(store.keys("Varnoke", "Windows"), (QStringList{"CorvelMainHeight", "CorvelMainTop", "CorvelMainWidth"}));
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Windows/CorvelMainHeight").toString(), "300");
    }
}

// What a batch holds is listed as the file will read once it is written:
// sections and keys in the stored order, the spelling the file already has,
// a key written twice under two spellings once, an unchanged value as it is.
TEST_F(SettingsStoreTest, ListingsInABatchGiveWhatTheWrittenFileWillRead) {
    store.saveSettings("Varnoke", "Middle", {{"Kept", "1"}, {"Same", "s"}});
    store.saveSetting("Varnoke", "Zulu", "Last", "z");
    const QByteArray before = testsupport::readFile(dir.file("Varnoke.ini"));
    QStringList sections;
    // For each section the keys and the entries as the batch listed them, kept so that they can be
    // compared once the file is written.
    std::vector<std::pair<QString, std::pair<QStringList, SettingsStore::Entries>>> held;
    {
        const SettingsStore::Batch batch;
        store.saveSettings("Varnoke", "middle",
                           {{"zeta", "a"}, {"Alpha", "b"}, {"kept", "2"}, {"a/b\\c%", "c"}, {"B", "d"}, {"alpha", "e"}, {"same", "s"}});
        store.saveSettings("Varnoke", "Aardvark", {{"Only", "x"}});
        store.saveSettings("Varnoke", "M", {{"Sub", "y"}}); // sorts before "Middle" as a section
        // An empty list of settings creates no section, so "Empty" must be missing both from the
        // listing here and from the file later.
        store.saveSettings("Varnoke", "Empty", {});
        EXPECT_TRUE(store.sectionExists("Varnoke", "m"));
        EXPECT_FALSE(store.sectionExists("Varnoke", "Empty"));
        sections = store.sections("Varnoke");
        for (const QString& section : sections)
            held.push_back({section, {store.keys("Varnoke", section), store.sectionEntries("Varnoke", section)}});
        // Shows that the listings above were put together from the file and the held saves without
        // writing.
        EXPECT_EQ(testsupport::readFile(dir.file("Varnoke.ini")), before);
    }
    // The batch has ended by now, so the copy holds what it wrote, and a store on it reads that
    // without the first store's memory.
    testsupport::TempDir other;
    ASSERT_TRUE(QFile::copy(dir.file("Varnoke.ini"), other.file("Varnoke.ini")));
    const SettingsStore fresh(other.path());
    EXPECT_EQ(sections, fresh.sections("Varnoke"));
    for (const auto& [section, read] : held) {
        EXPECT_EQ(read.first, fresh.keys("Varnoke", section)) << section.toStdString();
        EXPECT_EQ(read.second, fresh.sectionEntries("Varnoke", section)) << section.toStdString();
    }
    EXPECT_EQ(sections, (QStringList{"Aardvark", "M", "Middle", "Zulu"}));
}

namespace {

// Deferral on for one test, and off (what it holds written) at its end.
struct Deferring {
    explicit Deferring(int delayMs, std::function<void(const QString&)> onFailure = {}) {
        // The setting belongs to the class and not to one store, which is why it has to be undone
        // at the end of a test, also when an assertion leaves the test early.
        SettingsStore::deferWrites(delayMs, std::move(onFailure));
    }
    // Turning deferral off writes what is held, and that can fail. An exception leaving a
    // destructor would end the process, so it is dropped here.
    ~Deferring() {
        try {
            SettingsStore::deferWrites(0);
        } catch (const std::exception&) {
        }
    }
};

// Goes round the store on purpose: the store answers from held saves, this shows what has reached
// the file. A missing key gives an empty string.
QString onDisk(const QString& file, const QString& key) { return QSettings(file, QSettings::IniFormat).value(key).toString(); }

// Runs the event loop until the condition holds or the time is up. A deferred write is made from
// that loop, so merely sleeping would wait in vain. The condition is tested once more at the end,
// so one that came true in the last step still counts.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

} // namespace

// A burst of saves is held (reads give it, the file is left alone) and
// written once from the event loop; a protected value is written when it is
// saved, with what was held before it; an explicit write empties the hold.
TEST_F(SettingsStoreTest, DeferredSavesAreWrittenTogetherShortlyAfter) {
    const QString file = dir.file("Varnoke.ini");
    store.saveSetting("Varnoke", "QSL", "QSLCardWidth", "5.5");
    const Deferring deferring(40);
    const QByteArray before = testsupport::readFile(file);
    for (const char* width : {"5", "5.2", "5.25"})
        store.saveSettings("Varnoke", "QSL", {{"QSLCardWidth", width}, {"QSLCardHeight", "3.5"}});
    // The event loop has not run since the saves, so the deferred write cannot have happened yet,
    // however long the loop above took.
    EXPECT_EQ(testsupport::readFile(file), before);
    EXPECT_TRUE(SettingsStore::writesHeld());
    EXPECT_EQ(store.getSetting("Varnoke", "qsl", "qslcardwidth"), QString("5.25"));
    // The long limit is for slow machines; the wait ends as soon as nothing is held any more.
    ASSERT_TRUE(waitFor([&] { return !SettingsStore::writesHeld(); }, 5000));
    EXPECT_EQ(onDisk(file, "QSL/QSLCardWidth"), "5.25");
    EXPECT_EQ(onDisk(file, "QSL/QSLCardHeight"), "3.5");

    store.saveSetting("Varnoke", "QSL", "QSLCardWidth", "6");
    store.setProtected("Varnoke", "eQSLPasswords", "DL1ABC", "secret");
    EXPECT_FALSE(SettingsStore::writesHeld()) << "a protected value takes what was held with it";
    // The width was saved before the password and held, and the protected save took it along to
    // the file.
    EXPECT_EQ(onDisk(file, "QSL/QSLCardWidth"), "6");
    EXPECT_TRUE(SettingsStore::isProtectedText(onDisk(file, "eQSLPasswords/DL1ABC")));

    store.saveSetting("Varnoke", "QSL", "QSLCardWidth", "7");
    SettingsStore::writeGathered();
    EXPECT_EQ(onDisk(file, "QSL/QSLCardWidth"), "7");
    EXPECT_FALSE(SettingsStore::writesHeld());
}

// A save made off the application's thread is written when it returns.
TEST_F(SettingsStoreTest, ASaveOnAnotherThreadIsNotDeferred) {
    // The delay is far longer than the test, so a value found on disk cannot come from the
    // deferred write.
    const Deferring deferring(10000);
    std::unique_ptr<QThread> worker(QThread::create([this] { store.saveSetting("Varnoke", "Lookup", "Last", "W1AW"); }));
    worker->start();
    worker->wait();
    // Read while deferral is still on, because its end would write held saves and hide a mistake.
    EXPECT_EQ(onDisk(dir.file("Varnoke.ini"), "Lookup/Last"), "W1AW");
}

// A process that ends before the deferred write loses the texts held, not
// the file: it still reads in full, with what was written before. Texts
// written by an explicit write before the end are kept.
TEST_F(SettingsStoreTest, AnEndBeforeTheDeferredWriteLosesOnlyWhatWasHeld) {
    const QString file = dir.file("Varnoke.ini");
    store.saveSettings("Varnoke", "QSL", {{"QSLCardWidth", "5.5"}, {"QSLCardHeight", "3.5"}});
    // The block runs in a child process, so turning deferral on there does not affect this one.
    // std::_Exit skips destructors and exit handlers, so nothing gets a last chance to write, and
    // the code 3 shows that the child got to that line and did not crash earlier.
    EXPECT_EXIT(
        {
            SettingsStore::deferWrites(60000);
            store.saveSetting("Varnoke", "QSL", "QSLCardWidth", "9");
            store.saveSetting("Varnoke", "Windows", "Left", "10");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(store.getSetting("Varnoke", "QSL", "QSLCardWidth"), QString("5.5"));
    EXPECT_EQ(store.getSetting("Varnoke", "QSL", "QSLCardHeight"), QString("3.5"));
    EXPECT_EQ(store.getSetting("Varnoke", "Windows", "Left"), std::nullopt);
    EXPECT_TRUE(SettingsStore::takeUnreadableFiles().empty());
    // An interrupted write could leave a temporary file next to the real one, and this listing
    // would show it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Varnoke.ini"})) << "no part-written file left";

    EXPECT_EXIT(
        {
            SettingsStore::deferWrites(60000);
            store.saveSetting("Varnoke", "QSL", "QSLCardWidth", "9");
            SettingsStore::writeGathered();
            store.saveSetting("Varnoke", "Windows", "Left", "10");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // The width was written explicitly before the end, while the position saved after that was
    // still held and is gone.
    EXPECT_EQ(store.getSetting("Varnoke", "QSL", "QSLCardWidth"), QString("9"));
    EXPECT_EQ(store.getSetting("Varnoke", "Windows", "Left"), std::nullopt);
}

// A deferred write that fails (its folder gone, a file in its place) is
// reported, and what it held waits for the next write, which succeeds once
// the folder is back.
TEST_F(SettingsStoreTest, AFailedDeferredWriteIsReportedAndKept) {
    // The root is a subfolder, so it can be renamed away and back while the temporary folder
    // around it stays.
    SettingsStore inner(dir.file("root"));
    inner.saveSetting("Varnoke", "QSL", "QSLCardWidth", "5.5");
    QStringList failures;
    // The callback refers to failures, which is declared first so that it is still there when
    // deferring is destroyed and makes its last write.
    const Deferring deferring(10, [&failures](const QString& f) { failures << f; });
    inner.saveSetting("Varnoke", "QSL", "QSLCardWidth", "6");
    ASSERT_TRUE(QDir(dir.path()).rename("root", "away"));
    // A file under the root's name keeps the store from simply making the folder again, so the
    // write has to fail.
    testsupport::writeFile(dir.file("root"), "x");
    EXPECT_TRUE(waitFor([&] { return !failures.isEmpty(); }, 5000));
    ASSERT_TRUE(QFile::remove(dir.file("root")));
    ASSERT_TRUE(QDir(dir.path()).rename("away", "root"));
    // The failed write has not dropped the text, and the read below still gives "6" although the
    // file that came back says "5.5".
    EXPECT_TRUE(SettingsStore::writesHeld());
    EXPECT_EQ(inner.getSetting("Varnoke", "QSL", "QSLCardWidth"), QString("6"));
    SettingsStore::writeGathered();
    EXPECT_EQ(onDisk(dir.file("root/Varnoke.ini"), "QSL/QSLCardWidth"), "6");
}
