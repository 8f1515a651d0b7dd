/*
 * Checks the block that opens an error log: an empty separator line, thirteen program and locale
 * items, then a monitor count with four lines for each screen. A test logs a line through Common,
 * and the header is read back from the resulting file with its time stamps cut off. The locale is
 * shared by the whole process, so the fixture installs a German one for each test and United
 * States English afterwards. Further tests cover messages logged from within a hook, the shutdown
 * line, and what initialisation stores, reads and forgets.
 */
#include "LogFileFixture.h"

#include "common/FileNames.h"
#include "common/LocaleInfo.h"
#include "common/OsIdentity.h"
#include "common/Versions.h"
#include "common/WebShell.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <langinfo.h>

// The character set of the test's locale, as the C library names it.
static QString runCodeset() { return QString::fromLatin1(nl_langinfo(CODESET)); }

namespace {

class RunHeaderTest : public LogFileFixture {
protected:
    void SetUp() override {
        LogFileFixture::SetUp();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    }
    void TearDown() override {
        // Installs a fixed locale rather than one remembered from set-up, so a test that changes
        // it again, as the one with the C locale does, needs no clean-up of its own.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        LogFileFixture::TearDown();
    }
    // The header items: the lines after the empty separator up to the monitor count.
    QStringList headerItems() const {
        QStringList items;
        // mid(1) skips the separator. The prefix before a text is 26 characters wide: 19 of date
        // and time, 5 blanks where a logged line has its milliseconds and a space, then "> ".
        for (const QString& line : lines().mid(1)) {
            if (line.mid(26).startsWith(QLatin1String("Monitors")))
                break;
            // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function
            // that returns a value.
            EXPECT_TRUE(line.startsWith(QLatin1String("2024-03-05 07:08:09     > "))) << line.toStdString();
            items << line.mid(26);
        }
        return items;
    }
};

TEST_F(RunHeaderTest, ThirteenItemsInOrderStampedWithTheStartTime) {
    // 65 seconds take the clock from 07:08:09 to 07:09:14, so header lines stamped with the start
    // time can be told from the logged line, which has its own.
    clock.advance(65000); // the line is written a minute after start-up
    Common::WriteErrorLog(QStringLiteral("first"));
    const QStringList items = headerItems();
    ASSERT_EQ(items.size(), 13);
    const QString module = Common::GetModulePathname();
    // 1031 is 0x407 (4 * 256 + 7), the identifier of German in Germany; 44 and 46 are the
    // character codes of the comma and the point. The character set and the operating system are
    // asked of the running machine, as they differ between machines.
    const QStringList expected = {
        QStringLiteral("Varnoke version ") + Common::Version(),
        QStringLiteral("App.Path          : ") + platform::sys::programFolder(),
        QStringLiteral("App.exe           : ") + QFileInfo(module).completeBaseName(),
        QStringLiteral("Module            : ") + module,
        QStringLiteral("Operating System  : ") + Common::GetOSName() + QStringLiteral(" (") +
            QString::number(Common::GetOSWordLength()) + QStringLiteral("-bit) build ") +
            QString::number(Common::GetOSBuild()),
        QStringLiteral("Locale ID         : 1031 (0x407)"),
        QStringLiteral("ANSI CodePage     : ") + runCodeset(),
        QStringLiteral("OEM CodePage      : 437"),
        QStringLiteral("Country           : Germany"),
        QStringLiteral("Language          : German"),
        QStringLiteral("DecimalSeparator  : , <44><0>"),
        QStringLiteral("ThousandSeparator : . <46><0>"),
        QStringLiteral("Ostrim Apps       : "),
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(lines().last().startsWith(QLatin1String("2024-03-05 07:09:14.007 > ")));
}

TEST_F(RunHeaderTest, MonitorLinesFollowTheItems) {
    Common::WriteErrorLog(QStringLiteral("first"));
    const QStringList l = lines();
    const int at = 14; // separator + 13 items
    // Fatal, because l[at] below would otherwise read past the end of a short list.
    ASSERT_GT(l.size(), at);
    const QList<QScreen*> screens = QGuiApplication::screens();
    EXPECT_EQ(l[at].mid(26), QStringLiteral("Monitors          : ") + QString::number(screens.size()));
    ASSERT_GE(screens.size(), 1);
    const QRect g = screens[0]->geometry();
    EXPECT_EQ(l[at + 1].mid(26), QStringLiteral("Monitor 1"));
    EXPECT_EQ(l[at + 2].mid(26), QStringLiteral("   width          : ") + QString::number(g.width()));
    EXPECT_EQ(l[at + 3].mid(26), QStringLiteral("   height         : ") + QString::number(g.height()));
    // The second corner is x + width and y + height, not QRect::right() and bottom(), which are
    // one less. A 1920 by 1080 screen at the origin gives (0, 0)-(1920, 1080).
    EXPECT_EQ(l[at + 4].mid(26), QStringLiteral("   dimensions     : (%1, %2)-(%3, %4)")
                                     .arg(g.x())
                                     .arg(g.y())
                                     .arg(g.x() + g.width())
                                     .arg(g.y() + g.height()));
    // One screen makes 20 lines: 14 up to the items' end, the count, four for the monitor and the
    // logged text.
    EXPECT_EQ(l.size(), at + 1 + 4 * screens.size() + 1);
}

TEST_F(RunHeaderTest, ConnectedSuiteApplicationsComeFromTheHook) {
    Common::SetInteropCaptionHook([] { return QStringLiteral("  [Pelvatch,Quindle] "); });
    Common::WriteErrorLog(QStringLiteral("first"));
    // The blanks around the caption are dropped. value(12) gives an empty string if the list is
    // too short, so the check fails instead of reading out of range.
    EXPECT_EQ(headerItems().value(12), QStringLiteral("Ostrim Apps       : [Pelvatch,Quindle]"));
}

TEST_F(RunHeaderTest, LinesLoggedByTheCaptionHookFollowTheMonitorsWithoutASecondHeader) {
    int calls = 0;
    // The hook runs inside the first write, when the log already exists, and logs a line itself.
    // That nested write must not call the hook again, so calls stays at 1, and its text lands
    // ahead of "outer", which is still waiting to be written.
    Common::SetErrorLogExistsHook([&] {
        ++calls;
        EXPECT_TRUE(Common::GetErrorLogExists());
        Common::WriteErrorLog(QStringLiteral("from the caption"));
    });
    Common::WriteErrorLog(QStringLiteral("outer"));
    Common::WriteErrorLog(QStringLiteral("later"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("from the caption"), QStringLiteral("outer"),
                                       QStringLiteral("later")}));
    // The separator is the one empty line, so a second header would raise this count to 2.
    EXPECT_EQ(lines().count(QString()), 1);
}

TEST_F(RunHeaderTest, TerminateWritesTheShutdownLineOnlyAfterALoggedRun) {
    // Nothing has been logged yet, so the shutdown must not create a file just for its closing
    // line.
    Common::Terminate();
    EXPECT_FALSE(QFileInfo::exists(path()));

    Common::ReportError(5, QStringLiteral("X.Y"));
    Common::Terminate();
    EXPECT_EQ(logLines().last(), QStringLiteral("Common.Terminate: Varnoke shutdown"));
}

TEST_F(RunHeaderTest, InitializeStoresTheVersionDigitsAndReadsDualMonitor) {
    platform::SettingsStore store;
    const Common::ProgramVersion v = Common::RunningVersion();
    EXPECT_EQ(store.getSetting(QStringLiteral("Varnoke"), QStringLiteral("General"), QStringLiteral("Version")),
              Common::GetVersionValue(Common::Version()));
    // The numbers are joined without separators: 1, 2 and 3 give "123".
    EXPECT_EQ(Common::GetVersionValue(Common::Version()),
              QString::number(v.major) + QString::number(v.minor) + QString::number(v.revision));

    EXPECT_FALSE(Common::GetDualMonitor());
    store.saveSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"), QStringLiteral("DualMonitor"),
                      QStringLiteral("True"));
    Common::Initialize(path());
    EXPECT_TRUE(Common::GetDualMonitor());
    // Removed again so that a later Initialize on the same store doesn't find it.
    store.deleteSetting(QStringLiteral("Varnoke"), QStringLiteral("Windows"), QStringLiteral("DualMonitor"));

    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(Common::GetPrimaryScreenWidth(), primary->geometry().width());
    EXPECT_EQ(Common::GetPrimaryScreenHeight(), primary->geometry().height());
}

TEST_F(RunHeaderTest, InitializeForgetsTheBrowserNamedBefore) {
    // Until the configuration names one again, pages open in the default browser.
    Common::SetBrowserPathname(QStringLiteral("/opt/browser/bin/browse"));
    Common::Initialize(path());
    EXPECT_EQ(platform::sys::browserPath(), QString());
}

TEST_F(RunHeaderTest, UnreadLocaleGivesQuestionMarksAndEmptyValues) {
    // Replaces the fixture's German locale. The C locale names no country or language, so the
    // identifier is 0 and the items that depend on it print a question mark.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale::c()));
    Common::WriteErrorLog(QStringLiteral("first"));
    const QStringList items = headerItems();
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items[5], QStringLiteral("Locale ID         : 0 (0x0)"));
    EXPECT_EQ(items[6], QStringLiteral("ANSI CodePage     : ") + runCodeset())
        << "the program's character set, known without a locale identifier";
    EXPECT_NE(items[6], QStringLiteral("ANSI CodePage     : ?"));
    EXPECT_EQ(items[7], QStringLiteral("OEM CodePage      : ?"));
    EXPECT_EQ(items[8], QStringLiteral("Country           : ?"));
    EXPECT_EQ(items[9], QStringLiteral("Language          : ?"));
}

} // namespace
