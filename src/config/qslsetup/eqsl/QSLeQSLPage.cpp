// The QSL configuration window's "eQSL" tab: the account boxes, set only
// through the account window, the per-log QTH nickname, the inbox's match
// window and the AG membership update of the Log Page Display's QSOs.
#include "config/qslsetup/eqsl/QSLeQSLPage.h"

#include "config/qslsetup/QSLSetup.h"

#include "common/FolderBrowser.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/links/QSLTabLink.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Layouts.h"
#include "tools/MembershipUpdates.h"

// Connects the eQSL options to the open log, the QSL tab and the account window. The window calls
// the build, wire and layout steps; wiring attaches the handlers that later clicks and typing run.
// A changed nickname goes through the window's store to the log and then to the QSL tab, while the
// account name comes back through Options, not from the box on this page. Handlers that reach for
// the QSL tab first check that there is one.
QSLeQSLPage::QSLeQSLPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

// The page does not test for loading itself: the window's store decides whether the value is
// written.
void QSLeQSLPage::store(const QString& name, const QString& value) { window_.store(name, value); }

void QSLeQSLPage::buildeQSLPage() {
    eQSLPassword.setPasswordChar(QStringLiteral("*"));
    // Starts disabled because no account name has been looked at yet; ShowUploadEQSLUserOnlyCheck
    // enables it once the log names a user.
    UploadEQSLUserOnlyCheck.setEnabled(false);
}

void QSLeQSLPage::wireeQSLPage() {
    HoldToReveal(DisplayeQSLPassword, eQSLPassword, QStringLiteral("click to display your eQSL password"),
                 &window_.ConfigSetupTab);
    // Stored with the log (not while its values are loaded); the QSL tab
    // shows the nickname in every case.
    eQSLNickname.onChange = [this] {
        // The tab is told after the store, so the log's value, if it is written at all, is written
        // before the tab refreshes.
        Common::ProcedureScope("QSLSetup", "eQSLNickname_Change").guard([&] {
            store(QStringLiteral("eQSLNickname"), eQSLNickname.text());
            if (QSLTab* tab = DXQSLModule::QueueTab())
                tab->NicknameUpdate();
        });
    };
    eQSLMatchMins.setToolTipText(
        QStringLiteral("maximum time difference in minutes for considering a downloaded QSO to match a logged QSO"));
    // The key code is passed by reference all the way down, so the filter can change the key the
    // box goes on to handle.
    eQSLMatchMins.onKeyPress = [this](int& keyAscii) { eQSLMatchMins_KeyPress(keyAscii); };
    UpdateeQSLMembershipCmd.onClick = [this] { UpdateeQSLMembershipCmd_Click(); };
    UpdateeQSLMembershipCmd.setToolTipText(
        QStringLiteral("click to set the eQSL Member item to 'A' for each QSO in the Log Page Display whose callsign "
                       "is found in the 'eQSL Authenticity Guaranteed' database"));
    // Both account boxes are handed over here because only the account window may fill them;
    // eQSLUpdateCmd is the way to change them.
    KeepForUpdateButton(eQSLName, QStringLiteral("eQSL username"));
    KeepForUpdateButton(eQSLPassword, QStringLiteral("eQSL password"));
    eQSLUpdateCmd.setToolTipText(QStringLiteral("click to set or modify the eQSL username and password"));
    eQSLUpdateCmd.onClick = [this] { eQSLUpdateCmd_Click(); };
    eQSLimagePathname.setToolTipText(QStringLiteral("pathname of the folder in which downloaded eQSL images are stored"));
    SelecteQSLImageFolder.setToolTipText(
        QStringLiteral("click to select the folder in which downloaded eQSL images are stored"));
    SelecteQSLImageFolder.onClick = [this] { SelecteQSLImageFolder_Click(); };
    // This handler only refreshes the tool tip; it does not store the option.
    ManualeQSLDownloadCheck.onClick = [this] { ManualeQSLDownloadCheck_Click(); };
}

// The eQSL synchronisation button's tool tip tells which inbox it reads,
// also as the window loads the option.
void QSLeQSLPage::ManualeQSLDownloadCheck_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        QSLTab* tab = DXQSLModule::QueueTab();
        // The button is shared by the online services, so its tip is replaced only while eQSL is
        // the current mode; in another mode it stays as it is. The null test must come first, as
        // the tip is set through tab. A ticked box has value 1 and asks for the file variant of
        // the tip, 0 for the other.
        if (tab && DXQSLModule::GetCurrentQSLMode() == QSLTabLink::kQSLModeEQSL)
            tab->ProcessOnlineQSLCmd.setToolTipText(QSLTab::eQSLSyncToolTip(ManualeQSLDownloadCheck.value() == 1));
    });
}

void QSLeQSLPage::SelecteQSLImageFolder_Click() {
    Common::ProcedureScope("QSLSetup", "SelecteQSLImageFolder_Click").guard([&] {
        // The chooser is given the path now in the box, and its answer is held in a local until it
        // has been checked.
        const QString folder = FolderBrowser::BrowseForFolder(
            client(), QStringLiteral("Select the folder into which downloaded eQSL images will be stored"),
            eQSLimagePathname.text(), false);
        // A cancelled chooser comes back blank and must not wipe the path already set. Trimming
        // serves the test only; the folder goes into the box exactly as returned.
        if (!folder.trimmed().isEmpty())
            eQSLimagePathname.setText(folder);
    });
}

void QSLeQSLPage::eQSLUpdateCmd_Click() {
    // No guard is opened here: the scope is handed to the window together with the account kind.
    window_.showAccount(QStringLiteral("eQSL"), Common::ProcedureScope("QSLSetup"));
}

// Reads the name from Options, so the option must be up to date before this is called. It changes
// the caption and the enabled state but not the tick.
void QSLeQSLPage::ShowUploadEQSLUserOnlyCheck() {
    // A name made only of spaces counts as none: the box then shows the general wording and is
    // disabled. With the name MYCALL the caption ends in "isn't MYCALL".
    const bool named = !Options::eQSLName().trimmed().isEmpty();
    UploadEQSLUserOnlyCheck.setCaption(named ? QStringLiteral("Don't upload QSOs whose station callsign isn't ") +
                                                   Options::eQSLName()
                                             : QStringLiteral("Don't upload QSOs whose station callsign isn't the "
                                                              "specified Username"));
    UploadEQSLUserOnlyCheck.setEnabled(named);
}

// Reports its failure under its own name ("QSLSetup.eQSLMatchMins_KeyPress").
void QSLeQSLPage::eQSLMatchMins_KeyPress(int& keyAscii) {
    // keepDigits edits keyAscii in place, one key at a time; nothing is stored here.
    Common::ProcedureScope("QSLSetup").guard([&] { platform::forms::keys::keepDigits(keyAscii); });
}

void QSLeQSLPage::UpdateeQSLMembershipCmd_Click() {
    // The update is passed as a function, not called here, so no QSO is touched before the
    // question has been answered.
    RunMembershipUpdate(QStringLiteral("Varnoke: Confirm eQSL AG membership update"),
                        QStringLiteral("Set eQSL Member to 'A' for all QSOs in the Log Page Display whose callsign is "
                                       "found in the 'eQSL.cc Authenticity Guaranteed' database?"),
                        &CorvelModule::UpdateLogPageDisplayeQSLMembership, Common::ProcedureScope("QSLSetup"));
}

void QSLeQSLPage::layouteQSLPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns eqsl(page, 1);
    // Every other control on this page is a child of this frame or of the images frame inside it,
    // so moving the frame brings them all along.
    eqsl.add(0, eQSLFrame);
    // Rows appear in the order they are added. The images frame takes one row here as a single
    // widget; its own contents are laid out separately below.
    Rows(eQSLFrame)
        .field(eQSLNameLabel, {&eQSLUpdateCmd, &eQSLName})
        .field(eQSLPasswordLabel, {&eQSLPassword, &DisplayeQSLPassword})
        .field(eQSLNicknameLabel, {&eQSLNickname})
        .field(eQSLMatchMinsLabel, {&eQSLMatchMins})
        .line({&UploadEQSLUserOnlyCheck})
        .line({&UseMyQTHeQSLNicknameCheck})
        .line({&eQSLRequestAllCheck})
        .line({&AutoeQSLCheck})
        .line({&ManualeQSLDownloadCheck})
        .line(eQSLImagesFrame.widget())
        .line({&UpdateeQSLMembershipCmd})
        .line({&eQSLStoredNote});
    // The nested frame needs rows of its own, since its controls are its children and not the
    // outer frame's.
    Rows(eQSLImagesFrame)
        .line({&RetaineQSLImagesCheck})
        .field(eQSLimagePathnameLabel, {&eQSLimagePathname, &SelecteQSLImageFolder});
    eqsl.stretch();
}
