// The callbook folder buttons and auto-fill, the default QSL message's
// typing, the browser's picker, the Help buttons and the tool tips switch.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/FolderBrowser.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "config/options/OptionTable.h"
#include "interop/callbook/CallbookAccess.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace {

// The Help buttons' pages and anchors, as the help file names them.
constexpr const char* kHelpTopics[] = {
    "Configuration.htm#General%20tab%C2%A0", "Configuration.htm#Log Tab",
    "Configuration.htm#Awards Tab",          "Configuration.htm#Reports Tab",
    "Configuration.htm#Callbook Tab",        "Configuration.htm#Contest tab",
    "Configuration.htm#User Items tab",      "Configuration.htm#Defaults tab",
};

// The folder that holds the program's folder, where the pickers start.
QString besideProgramFolder() { return Common::ContainingDirectory(platform::sys::programFolder()); }

} // namespace

// Connects the controls to the handlers in this file. The controls and the tab pages must already
// exist, because the Help buttons are created on those pages here.
void CorvelSetup::buildGuidance() {
    // The Browse buttons are made beside their folder boxes (buildCallbookOptions).
    CallbookAutoFill.onClick = [this] { CallbookAutoFill_Click(); };
    // The key goes in by reference, so the handler can swallow a keystroke by setting it to 0.
    QSLMsg.onKeyPress = [this](int& k) { QSLMsg_KeyPress(k); };
    BrowserPathname.setToolTipText(
        QStringLiteral("if empty, your system's default browser is used to view online help pages"));
    BrowserSelectCmd.onClick = [this] { BrowserSelectCmd_Click(); };
    // Position is the link between three things: button i sits on helpPages[i] and opens
    // kHelpTopics[i]. Button 3, for instance, is on LogDisplayPage and opens the Reports Tab
    // topic. A new page needs an entry at the same place in both arrays, and the 8 raised both in
    // the loop below and in HelpConfigCmd_Click.
    QWidget* const helpPages[] = {GeneralPage,  LogFilesPage, AwardsPage,     LogDisplayPage,
                                  CallbookPage, ContestPage,  UserItemsPage, DefaultsPage};
    for (int i = 0; i < 8; ++i)
        HelpConfigCmd.add(i, helpPages[i], QStringLiteral("Help"));
    HelpConfigCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { HelpConfigCmd_Click(i); });
    // Checked until the start-up finds the explanations switched off.
    TooltipsCheckbox.setValue(1);
    TooltipsCheckbox.setToolTipText(
        QStringLiteral("when checked, explanations like this one appear when the mouse lingers over a control"));
    // Attached after the initial setValue(1) above, so that setting the starting tick cannot run
    // the handler and save a choice the user never made.
    TooltipsCheckbox.onClick = [this] { TooltipsCheckbox_Click(); };
}

// Accepts 1 to 3, the indexes that CallbookPathname uses for its folder boxes; any other index
// returns before a box is touched.
void CorvelSetup::CBBrowseCmd_Click(int index) {
    try {
        if (index < 1 || index > 3)
            return;
        const QString title = QStringLiteral("Select folder containing the ") +
                              CallbookAccess::Name(static_cast<qint16>(index)) + QStringLiteral(" callbook's database");
        QString folder = FolderBrowser::BrowseForFolder(window(), title, besideProgramFolder(), false);
        // An empty result means no folder was picked, and the box keeps its text.
        if (folder.isEmpty())
            return;
        // The stored folder ends in exactly the slash that file names are appended to: "/data/rac"
        // becomes "/data/rac/", while "/" stays as it is.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The box's change handler checks the folder and stores it.
        CallbookPathname[index].setText(folder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CBBrowseCmd_Click"));
    }
}

void CorvelSetup::CallbookAutoFill_Click() {
    try {
        // Nothing is saved while ShowingRefused() is true. Otherwise a value of 1 is stored as "1"
        // and any other value as "0".
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"), QStringLiteral("CallbookEnabled"),
                                CallbookAutoFill.value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookAutoFill_Click"));
    }
}

void CorvelSetup::QSLMsg_KeyPress(int& keyAscii) {
    try {
        // The empty entry cannot be given a text; another entry's text is
        // edited freely, and becomes the entry only through the Update button.
        if (selectedQSLMessage_ == 0)
            keyAscii = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.QSLMsg_KeyPress"));
    }
}

void CorvelSetup::BrowserSelectCmd_Click() {
    // The hold lasts until the function returns by whichever path, so it covers the file dialog
    // and the message box. If it cannot be taken, the click is dropped without a message.
    const ConfigSelectorHold hold(*this);
    if (!hold.taken())
        return;
    try {
        platform::FileRequest request;
        request.title = QStringLiteral("Select the web browser");
        request.filter = QStringLiteral("Executable file|*");
        request.initDir = besideProgramFolder();
        request.fileMustExist = true;
        request.overwritePrompt = false;
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (chosen.isEmpty())
            return;
        // The filter lets any file name through, so the choice is checked here. Both tests are
        // needed: a folder can carry the execute permission too, and isExecutable() alone would
        // accept it.
        const QFileInfo program(chosen);
        if (!program.isFile() || !program.isExecutable()) {
            platform::Dialogs::current().msgBox(chosen + QStringLiteral(" is not an executable file; the browser is "
                                                                        "unchanged"),
                                                platform::vbOKOnly | platform::vbExclamation);
            return;
        }
        // The setting is stored before the box changes; if storing throws, the box still shows the
        // old browser.
        Common::SetBrowserPathname(chosen);
        BrowserPathname.setText(chosen);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.BrowserSelectCmd_Click"));
    }
}

void CorvelSetup::HelpConfigCmd_Click(int index) {
    try {
        if (index >= 0 && index < 8)
            Common::InvokeHelp(QString::fromLatin1(kHelpTopics[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.HelpConfigCmd_Click"));
    }
}

void CorvelSetup::TooltipsCheckbox_Click() {
    try {
        const bool shown = TooltipsCheckbox.value() == 1;
        if (shown)
            Common::RestoreTooltips();
        else
            Common::ClearTooltips();
        // Saved after the tool tips have been switched, so an exception from the switching leaves
        // the stored setting as it was.
        Common::SaveTooltipSetting(shown);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.TooltipsCheckbox_Click"));
    }
}
