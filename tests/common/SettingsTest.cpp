/*
 * Checks how settings are saved and read back as typed values, how credentials are kept on disk,
 * and what the user is told when a file can't be used. A typed read looks up the stored text,
 * converts it by the current locale and falls back to a default that is itself given as text.
 * Tests write through Common or, to plant a raw value, straight through the store, then look at
 * the result, the file, the error log or the scripted message boxes. Stored values and the locale
 * outlast a test, so tests use section or application names of their own where leftovers would
 * matter.
 */
#include "common/Settings.h"

#include "ErrorLogProbe.h"
#include "common/LocaleInfo.h"
#include "common/ProgramEnd.h"
#include "common/SettingsBatch.h"
#include "platform/core/OleDate.h"
#include "platform/settings/RegistryTree.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Common;

namespace {

// Used by several tests. Those that depend on an application's first read, or damage its file, use
// another name.
const QString kApp = QStringLiteral("Varnoke");

// The tests run in a United States locale unless they install another.
class UsLocale {
public:
    // There is no destructor: the locale stays in force after the object is gone.
    UsLocale() { LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates))); }
};

// A comma-decimal locale for the tests that read numbers.
class CommaLocale {
public:
    CommaLocale() {
        LocaleInfo::LocaleItems items = LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany));
        // The items the tests rely on are set outright, so the expected values don't depend on
        // what the Qt library reports for Germany.
        items.decimal = QStringLiteral(",");
        items.thousand = QStringLiteral(".");
        items.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        items.time = QStringLiteral(":");
        LocaleInfo::Initialize(items);
    }
    // Creates a temporary whose constructor installs the United States locale, which is not
    // necessarily the one in force before.
    ~CommaLocale() { UsLocale(); }
};

// A file that can't be opened gives an empty string, just as an empty file does.
QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(Settings, AbsentAndEmptyGiveTheDefault) {
    UsLocale locale;
    const QString s = QStringLiteral("DefaultsTest");
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("Absent"), QStringLiteral("1")), 1);
    EXPECT_EQ(GetStringSetting(kApp, s, QStringLiteral("Absent"), QStringLiteral(" as is ")), QStringLiteral(" as is "));
    SaveSetting(kApp, s, QStringLiteral("Empty"), QString());
    // For text, a stored empty value counts as a value and is returned as it is; "x" would be used
    // if the key were absent. The typed reads below can't convert an empty text and so take their
    // default.
    EXPECT_EQ(GetStringSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("x")), QString());
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("7")), 7);
    EXPECT_EQ(GetLongSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("-7")), -7);
    EXPECT_TRUE(GetBooleanSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("True")));
    EXPECT_EQ(GetSingleSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("1.5")), 1.5f);
    // The default is converted in the same way as a stored text, here from "2024-01-02" to a date.
    EXPECT_EQ(GetDateSetting(kApp, s, QStringLiteral("Empty"), QStringLiteral("2024-01-02")),
              platform::ole::fromDate(2024, 1, 2));
}

TEST(Settings, NumbersInACommaLocale) {
    CommaLocale locale;
    const QString s = QStringLiteral("NumbersTest");
    auto put = [&](const char* key, const char* value) {
        SaveSetting(kApp, s, QString::fromLatin1(key), QString::fromLatin1(value));
    };
    // Blanks around a number are ignored and halves go to the even neighbour, so "2,5" reads as 2
    // and " 3,5 " as 4.
    put("TwoAndHalf", "2,5");
    put("ThreeAndHalf", " 3,5 ");
    put("Big", "70000");
    put("Grouped", "1.234,5");
    put("Text", "abc");
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("TwoAndHalf"), QStringLiteral("0")), 2);
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("ThreeAndHalf"), QStringLiteral("0")), 4);
    // 70000 is too large for the Integer read, which gives the default 9, while the Long read
    // below returns it.
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("Big"), QStringLiteral("9")), 9);
    EXPECT_EQ(GetLongSetting(kApp, s, QStringLiteral("Big"), QStringLiteral("9")), 70000);
    // The point groups thousands and the comma marks the decimals, so "1.234,5" is 1234.5.
    EXPECT_EQ(GetSingleSetting(kApp, s, QStringLiteral("Grouped"), QStringLiteral("0")), 1234.5f);
    EXPECT_EQ(GetLongSetting(kApp, s, QStringLiteral("Text"), QStringLiteral("-3")), -3);
    EXPECT_EQ(GetSingleSetting(kApp, s, QStringLiteral("TwoAndHalf"), QStringLiteral("0,25")), 2.5f);
}

TEST(Settings, BooleanAndDateTexts) {
    UsLocale locale;
    const QString s = QStringLiteral("BooleanTest");
    SaveSetting(kApp, s, QStringLiteral("T"), QStringLiteral("true"));
    SaveSetting(kApp, s, QStringLiteral("Zero"), QStringLiteral("0"));
    SaveSetting(kApp, s, QStringLiteral("MinusOne"), QStringLiteral("-1"));
    SaveSetting(kApp, s, QStringLiteral("Yes"), QStringLiteral("yes"));
    SaveSetting(kApp, s, QStringLiteral("When"), QStringLiteral("2024-05-17 13:45:07"));
    // The defaults here are the opposite of the expected results, so a read that ignored the
    // stored text would fail.
    EXPECT_TRUE(GetBooleanSetting(kApp, s, QStringLiteral("T"), QStringLiteral("False")));
    EXPECT_FALSE(GetBooleanSetting(kApp, s, QStringLiteral("Zero"), QStringLiteral("True")));
    EXPECT_TRUE(GetBooleanSetting(kApp, s, QStringLiteral("MinusOne"), QStringLiteral("False")));
    // "yes" is not a Boolean text, so the default decides; the two reads differ in nothing else.
    // The default's own case doesn't matter.
    EXPECT_TRUE(GetBooleanSetting(kApp, s, QStringLiteral("Yes"), QStringLiteral("TRUE")));
    EXPECT_FALSE(GetBooleanSetting(kApp, s, QStringLiteral("Yes"), QStringLiteral("false")));
    EXPECT_EQ(GetDateSetting(kApp, s, QStringLiteral("When"), QStringLiteral("1/1/2000")),
              platform::ole::fromParts(2024, 5, 17, 13, 45, 7));
}

TEST(Settings, UnconvertibleDefaultIsReportedAndGivesZero) {
    ErrorLogProbe log;
    const QString s = QStringLiteral("BadDefaultTest");
    SaveSetting(kApp, s, QStringLiteral("Stored"), QStringLiteral("12"));
    // The default is converted even though the stored 12 is a good number. An empty default can't
    // be converted, so the result is 0 and the log names the section, the key and both texts.
    EXPECT_EQ(GetIntegerSetting(kApp, s, QStringLiteral("Stored"), QString()), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("in module Common.GetIntegerSetting, SectionName = BadDefaultTest, "
                                            "Key = Stored, theSetting = 12, DefaultValue = : ")))
        << log.text().toStdString();
    // Neither "maybe" nor a raised error reaches the caller: the result is False and the log has
    // the report.
    EXPECT_FALSE(GetBooleanSetting(kApp, s, QStringLiteral("Stored"), QStringLiteral("maybe")));
    EXPECT_TRUE(log.contains(QStringLiteral("in module Common.GetBooleanSetting, SectionName = ")));
}

TEST(Settings, NamesMatchWithoutRegardToCase) {
    SaveSetting(kApp, QStringLiteral("CaseTest"), QStringLiteral("MixedKey"), QStringLiteral("v1"));
    EXPECT_EQ(GetStringSetting(QStringLiteral("VARNOKE"), QStringLiteral("casetest"), QStringLiteral("MIXEDKEY"),
                               QString()),
              QStringLiteral("v1"));
    // A save in another case replaces the value instead of adding a second key, so the first
    // spelling now finds v2.
    SaveSetting(kApp, QStringLiteral("CASETEST"), QStringLiteral("mixedkey"), QStringLiteral("v2"));
    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("CaseTest"), QStringLiteral("MixedKey"), QString()),
              QStringLiteral("v2"));
}

TEST(Settings, DebugLinesShowResultsAndMaskCredentials) {
    ErrorLogProbe log(true);
    SaveSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("LotWPassword"), QStringLiteral("s3cret"));
    // An empty password is stored on purpose: its log line must end after "Result = " rather than
    // show a mask for something that isn't there.
    SaveSetting(kApp, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QString());
    // The key is an account name that says nothing of a password, so the masking has to follow
    // from the section.
    SaveSetting(kApp, QStringLiteral("LoTWPasswords"), QStringLiteral("QA1BC"), QStringLiteral("hunter2"));
    SaveSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("DebugLevel"), QStringLiteral("3"));

    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("LotWPassword"), QString()),
              QStringLiteral("s3cret"));
    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QStringLiteral("d")),
              QString());
    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("LoTWPasswords"), QStringLiteral("qa1bc"), QString()),
              QStringLiteral("hunter2"));
    EXPECT_EQ(GetIntegerSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("DebugLevel"), QStringLiteral("0")),
              3);

    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "> GetstringSetting,  Section = Configuration, Key = LotWPassword, Result = ********\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("> GetstringSetting,  Section = Callbook, Key = QRZPassword, Result = \r\n")));
    // The line shows the key as the caller wrote it, not as it was saved, and the mask in place of
    // the value.
    EXPECT_TRUE(text.contains(QStringLiteral("Key = qa1bc, Result = ********\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("> GetIntegerSetting, Section = Configuration, Key = DebugLevel, Result = 3\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
}

TEST(Settings, CredentialsAreNeverStoredInClear) {
    platform::SettingsStore store;
    SaveSetting(kApp, QStringLiteral("eQSLPasswords"), QStringLiteral("QA9ZZ"), QStringLiteral("clear-secret-1"));
    // Looks at the raw file, since a read through Common would give the clear text back.
    EXPECT_FALSE(fileText(store.applicationFile(kApp)).contains(QStringLiteral("clear-secret-1")));

    // A password found in clear text is read, then kept in protected form.
    store.saveSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("ClubLogPassword"),
                      QStringLiteral("clear-secret-2"));
    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("ClubLogPassword"), QString()),
              QStringLiteral("clear-secret-2"));
    EXPECT_FALSE(fileText(store.applicationFile(kApp)).contains(QStringLiteral("clear-secret-2")));
    // The second read starts from the protected form and must give the same password.
    EXPECT_EQ(GetStringSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("ClubLogPassword"), QString()),
              QStringLiteral("clear-secret-2"));
}

TEST(Settings, EveryClearCredentialIsProtectedAtTheApplicationsFirstRead) {
    const QString app = QStringLiteral("OlderRelease");
    platform::SettingsStore store;
    // As an older release left them: the passwords of accounts the program
    // does not read now among them.
    const struct {
        const char *section, *key, *value;
    } clear[] = {{"LoTWPasswords", "W1AW", "lotw-old-account"},
                 {"eQSLPasswords", "K1ABC", "eqsl-other-account"},
                 {"Callbook", "QRZPassword", "qrz-pw"},
                 {"Award", "ClubLogPassword", "clublog-pw"},
                 {"Services", "ClubLogAPIKey", "0123456789abcdef0123456789abcdef01234567"}};
    for (const auto& c : clear)
        store.saveSetting(app, QLatin1String(c.section), QLatin1String(c.key), QLatin1String(c.value));
    store.saveSetting(app, QStringLiteral("Configuration"), QStringLiteral("LotWUser"), QStringLiteral("K1ABC"));

    // Reads a setting that is no credential. This first read of the application is enough to
    // protect the five planted values.
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Configuration"), QStringLiteral("LotWUser"), QString()),
              QStringLiteral("K1ABC"));
    // The file is taken before a credential is read, so the reads in the loop below can't be what
    // protected them.
    const QString text = fileText(store.applicationFile(app));
    EXPECT_TRUE(text.contains(QStringLiteral("LotWUser=K1ABC"))) << "other settings stay as they are";
    for (const auto& c : clear) {
        EXPECT_FALSE(text.contains(QLatin1String(c.value))) << c.key;
        EXPECT_EQ(GetStringSetting(app, QLatin1String(c.section), QLatin1String(c.key), QString()),
                  QLatin1String(c.value));
    }
}

TEST(Settings, AKeyFileOthersCanReadIsRefusedAndToldOnce) {
    ErrorLogProbe log;
    ResetSettingsState();
    const QString app = QStringLiteral("KeyFile");
    platform::SettingsStore store;
    // Saved while the key is still usable, which gives a protected value to read. The key file
    // must exist by now, or the chmod below fails.
    SaveSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QStringLiteral("pw"));
    const QByteArray key = QFile::encodeName(store.keyFilePath());
    // 0644 lets the group and others read the file, which is what makes the program refuse it.
    ASSERT_EQ(::chmod(key.constData(), 0644), 0);

    testsupport::DialogScript dialogs;
    // One answer is scripted for the one message box expected.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QString()), QString());
    // Fatal, because the next statement takes the first call from the list.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const QString text = dialogs.calls()[0].text;
    EXPECT_TRUE(text.contains(store.keyFilePath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("mode 0644")));
    EXPECT_TRUE(text.contains(QStringLiteral("chmod 600")));
    EXPECT_TRUE(log.contains(QStringLiteral("the key file ") + store.keyFilePath()));

    // Told once; a credential is not stored under that key either.
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QString()), QString());
    // A save can't fall back to an empty value as the read does, so it raises error 70 with the
    // key file's path and leaves the stored text alone.
    try {
        SaveSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QStringLiteral("other"));
        ADD_FAILURE() << "a credential was stored under a key others can read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 70);
        EXPECT_TRUE(e.description().contains(store.keyFilePath()));
    }
    // The protected text is still in the store, but it can't be turned back while the key is
    // refused.
    EXPECT_EQ(UnprotectCredential(*store.getSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"))),
              std::nullopt);
    EXPECT_EQ(dialogs.calls().size(), 1u);

    ASSERT_EQ(::chmod(key.constData(), 0600), 0);
    // "pw" comes back, which shows two things: the refused save of "other" didn't replace it, and
    // the key file's mode is looked at again rather than the refusal being remembered.
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Callbook"), QStringLiteral("QRZPassword"), QString()),
              QStringLiteral("pw"));
}

TEST(Settings, AnUnreadableSettingsFileIsToldOnceAndKept) {
    ErrorLogProbe log;
    const QString app = QStringLiteral("Unreadable");
    platform::SettingsStore store;
    const QString file = store.applicationFile(app);
    // One good line and one with control characters, so there is something to rescue and something
    // to complain about.
    testsupport::writeFile(file, "[Configuration]\nCallsign=K1ABC\n\x01\x02 not a setting\n");

    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    // The good line is still used although the file as a whole is rejected.
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Configuration"), QStringLiteral("Callsign"), QString()),
              QStringLiteral("K1ABC"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const QString text = dialogs.calls()[0].text;
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    // The damaged file is kept beside the original under its full name plus ".unreadable-" and a
    // further ending.
    EXPECT_TRUE(text.contains(file + QStringLiteral(".unreadable-"))) << "names the kept file";
    EXPECT_TRUE(text.contains(QStringLiteral("the 1 settings it could read")));
    EXPECT_EQ(dialogs.calls()[0].icon(), platform::vbExclamation);
    EXPECT_TRUE(log.contains(QStringLiteral("Common.Settings: the settings file ") + file));

    // Once: later reads and writes of the new file say nothing.
    SaveSetting(app, QStringLiteral("Configuration"), QStringLiteral("Callsign"), QStringLiteral("K2ABC"));
    EXPECT_EQ(GetStringSetting(app, QStringLiteral("Configuration"), QStringLiteral("Callsign"), QString()),
              QStringLiteral("K2ABC"));
    EXPECT_EQ(dialogs.calls().size(), 1u);

    // A folder in the file's place, met by a write, is told as well.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // A second notice is expected, so a second answer is needed.
    dialogs.answerMsgBox(platform::vbOK);
    SaveSetting(app, QStringLiteral("Configuration"), QStringLiteral("Callsign"), QStringLiteral("K3ABC"));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    // Nothing could be read from a folder, so the notice speaks of default settings instead of a
    // number of rescued ones.
    EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("default settings")));
    // The folder has made way for a regular file, so the save could be written.
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST(Settings, RegistryReads) {
    platform::RegistryTree tree{platform::SettingsStore()};
    const quint32 hklm = platform::hkey::LOCAL_MACHINE;
    const QString path = QStringLiteral("Software\\Test\\CurrentVersion");
    // The name has a letter on either side of "ProductName", so the lookups below succeed only if
    // they match part of a name.
    ASSERT_TRUE(tree.setValue(hklm, path, QStringLiteral("XProductNameY"),
                              platform::RegistryValue::fromText(QStringLiteral("Debian"))));
    ASSERT_TRUE(tree.setValue(hklm, path, QStringLiteral("Build"), platform::RegistryValue::fromNumber(10)));
    ASSERT_TRUE(tree.setValue(hklm, path, QStringLiteral("List"),
                              platform::RegistryValue::fromStrings({QStringLiteral("a"), QStringLiteral("b")})));
    ASSERT_TRUE(tree.setValue(hklm, path, QStringLiteral("Raw"), platform::RegistryValue::fromBytes("\x01\x02")));

    EXPECT_TRUE(Registry::KeyValuePresent(hklm, path, QStringLiteral("ProductName")));
    // Unlike the names of settings, this match depends on case.
    EXPECT_FALSE(Registry::KeyValuePresent(hklm, path, QStringLiteral("productname")));
    EXPECT_FALSE(Registry::KeyValuePresent(hklm, QStringLiteral("Software\\Missing"), QStringLiteral("ProductName")));
    EXPECT_EQ(Registry::GetKeyValue(hklm, path, QStringLiteral("ProductName")), QStringLiteral("Debian"));
    EXPECT_EQ(Registry::GetKeyValue(hklm, path, QStringLiteral("Build")), QStringLiteral("10"));
    // The strings of a list are joined by a null character with none at the end, giving three
    // characters here.
    EXPECT_EQ(Registry::GetKeyValue(hklm, path, QStringLiteral("List")), QStringLiteral("a") + QChar(0) + u'b');
    // Raw bytes have no text form and give an empty string, the same result as for a value that
    // doesn't exist.
    EXPECT_EQ(Registry::GetKeyValue(hklm, path, QStringLiteral("Raw")), QString());
    EXPECT_EQ(Registry::GetKeyValue(hklm, path, QStringLiteral("Nothing")), QString());
}

// Once the program defers its settings writes, a password still reaches the
// disk when it is saved, and the program's end writes what is held before
// the process goes (here it ends without any other clean-up).
TEST(Settings, TheProgramsEndWritesDeferredSettings) {
    const platform::SettingsStore store;
    const QString file = store.applicationFile(kApp);
    // The block runs in a child process, so the handler and the deferred writes set there don't
    // affect other tests. Before ending, the child checks that the password's key is in the file
    // and the card width is not; it leaves with code 9 if that fails, while EndProgram gives the
    // expected 1.
    EXPECT_EXIT(
        {
            SetEndProgramHandler({});
            DeferSettingsWrites();
            SaveSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("LotWPassword"), QStringLiteral("hunter2"));
            SaveSetting(kApp, QStringLiteral("QSL"), QStringLiteral("QSLCardWidth"), QStringLiteral("4.75"));
            if (!fileText(file).contains(QStringLiteral("LotWPassword")) || fileText(file).contains(QStringLiteral("4.75")))
                std::_Exit(9);
            EndProgram();
        },
        ::testing::ExitedWithCode(1), "");
    // Read by the parent once the child is gone, so the width can have come only through the disk.
    EXPECT_EQ(store.getSetting(kApp, QStringLiteral("QSL"), QStringLiteral("QSLCardWidth")), QString("4.75"));
    EXPECT_FALSE(fileText(file).contains(QStringLiteral("hunter2")));
}
