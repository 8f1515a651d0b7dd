/*
 * Checks the helpers that touch the user interface: selecting a combo entry, opening a help page
 * and picking a folder. No real dialog or browser takes part: DialogScope answers dialogs from a
 * script, and FileUrlCatcher receives the file URLs handed to the desktop. Both install themselves
 * for the whole process, so they must exist before the helper is called and undo their work when
 * the test ends.
 */
#include "common/FolderBrowser.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"

#include "ErrorLogProbe.h"
#include "platform/forms/Lists.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Scripted dialogs installed for one test; an unexpected dialog fails it.
class DialogScope {
public:
    DialogScope() : dialogs([](const QString& m) { ADD_FAILURE() << m.toStdString(); }) {
        platform::Dialogs::install(&dialogs);
    }
    // Runs before the dialogs member is destroyed, so the installed pointer never outlives the
    // object.
    ~DialogScope() { platform::Dialogs::install(nullptr); }
    platform::ScriptedDialogs dialogs;
};

// QDesktopServices calls the handler by its name through Qt's meta-object system. The text "open"
// must therefore match the slot, and the class needs Q_OBJECT and the .moc include at the end of
// the file.
class FileUrlCatcher : public QObject {
    Q_OBJECT
public:
    FileUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(UiHelpers, SetComboSelectsByTextIgnoringCase) {
    QWidget window;
    platform::forms::ComboBox combo(&window);
    combo.addItem(QStringLiteral("CW"));
    combo.addItem(QStringLiteral("SSB"));
    int changes = 0;
    combo.onClick = [&] { ++changes; };

    EXPECT_TRUE(Common::SetCombo(combo, QStringLiteral("ssb")));
    EXPECT_EQ(combo.listIndex(), 1);
    const int afterFirst = changes;
    EXPECT_EQ(afterFirst, 1);
    EXPECT_TRUE(Common::SetCombo(combo, QStringLiteral("ssb"))); // already shown: nothing is selected anew
    EXPECT_EQ(changes, afterFirst);
    // A text that is not in the list returns false and keeps the present selection.
    EXPECT_FALSE(Common::SetCombo(combo, QStringLiteral("RTTY")));
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_TRUE(Common::SetCombo(combo, QStringLiteral("cw")));
    EXPECT_EQ(combo.listIndex(), 0);
}

TEST(UiHelpers, InvokeHelpOpensThePageOrNamesTheMissingFile) {
    DialogScope scope;
    FileUrlCatcher catcher;
    // With no browser path set, the page goes through QDesktopServices, where the catcher sees it.
    platform::sys::setBrowserPath(QString());
    const QString help = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Help"));
    QDir().mkpath(help);
    QFile page(help + QStringLiteral("/Configuration.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    // The part after "#" is not part of the file name: it is split off and arrives as the URL's
    // fragment, with its blank intact.
    Common::InvokeHelp(QStringLiteral("Configuration.htm#Log Tab"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.at(0).toLocalFile(), page.fileName());
    EXPECT_EQ(catcher.opened.at(0).fragment(), QStringLiteral("Log Tab"));

    // The answer has to be queued before the call that shows the box. The message names the file
    // without its anchor, and the catcher's count stays at 1.
    scope.dialogs.answerMsgBox(platform::vbOK);
    Common::InvokeHelp(QStringLiteral("Missing.htm#Anchor"));
    ASSERT_EQ(scope.dialogs.calls().size(), 1u);
    EXPECT_EQ(scope.dialogs.calls().at(0).text, QStringLiteral("Missing help file: ") + help + QStringLiteral("/Missing.htm"));
    EXPECT_EQ(scope.dialogs.calls().at(0).title, QStringLiteral("Varnoke"));
    EXPECT_EQ(scope.dialogs.calls().at(0).buttons(), platform::vbOKOnly);
    EXPECT_EQ(catcher.opened.size(), 1);
}

TEST(UiHelpers, FolderPicker) {
    DialogScope scope;
    // Answers are used in the order given. The empty second one must come back as an empty string,
    // not as the start folder "/srv".
    scope.dialogs.answerFolder(QStringLiteral("/srv/backups")).answerFolder(QString());
    const QString title = QStringLiteral("Select the folder into which log backups will be stored");
    EXPECT_EQ(FolderBrowser::BrowseForFolder(nullptr, title, QStringLiteral("/srv")), QStringLiteral("/srv/backups"));
    EXPECT_EQ(FolderBrowser::BrowseForFolder(nullptr, title, QStringLiteral("/srv")), QString());
    ASSERT_EQ(scope.dialogs.calls().size(), 2u);
    EXPECT_EQ(scope.dialogs.calls().at(0).text, title);
}

#include "UiHelpersTest.moc"
