// The callbook sources' options on the Callbook tab: the primary and the
// secondary source, the CD-ROM folders, the web callbooks' accounts and
// time-outs and the geocode option.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "config/setup/SetupOptionRows.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"

namespace {

// Sets up the callbook sources' controls, restores their stored values and carries a user's change
// on to CallbookAccess and the settings store. buildCallbookOptions creates the folder boxes and
// attaches handlers, so it has to run before RestoreCallbookOptions loads values into the
// controls. CallbookKind_Click settles whether a primary source can be used, keeps the answer in
// callbookEnabled_ and announces it by a signal. Handlers that change a source also call
// UpdateIgnoreQRZGeocodeVisibility, because the geocode check depends on the sources.
const QString kCallbookApp = QStringLiteral("Varnoke");
const QString kCallbookSection = QStringLiteral("Callbook");
const QString kGeneralSection = QStringLiteral("Configuration");
// The limit counts the closing separator that CallbookPathname_Change adds: a path of 79
// characters without one becomes 80 and passes, one of 80 becomes 81 and is refused.
constexpr int kMaxFolderLength = 80;

// Ties a text box to its setting by a pointer to member, so that one constant table serves
// whichever window instance applies it with this->*.
struct AccountBox {
    platform::forms::TextBox CorvelSetup::*box;
    const char* key;
};

// The accounts, saved whole at every change (a key holding "Password" is
// kept protected by the settings store).
const AccountBox kAccountBoxes[] = {
    {&CorvelSetup::QRZUsername, "QRZUsername"},
    {&CorvelSetup::QRZPassword, "QRZPassword"},
    {&CorvelSetup::HamQTHUsername, "HamQTHUsername"},
    {&CorvelSetup::HamQTHPassword, "HamQTHPassword"},
    {&CorvelSetup::HamCallOnlineUsername, "HamCallOnlineUsername"},
    {&CorvelSetup::HamCallOnlinePassword, "HamCallOnlinePassword"},
};

// The folder's library, as the Browse prompt and the box's tool tip name it.
const char* const kFolderDatabases[] = {"", "RAC", "HamCall", "QRZ"};

} // namespace

void CorvelSetup::buildCallbookOptions() {
    QRZCallbookExplanation.setFontSize(7);
    QRZCallbookExplanation.setCaption(DDEClientModule::GetWickmereStatus());
    const char* const folderTips[] = {
        "", "pathname of the folder containing the RAC's Callbook.exe file  (you can use the Browse button to locate this file)",
        "pathname of the folder containing the HamCall database  (you can use the Browse button to locate this file)",
        "pathname of the folder containing the QRZ database  (you can use the Browse button to locate this file)"};
    // The index made here travels on: CallbookPathname_Change passes it to CallbookAccess and
    // appends it to the key, so box 2 is stored as RACFolderName2. Renumbering the boxes would
    // detach them from the stored folders.
    for (int i = 1; i <= 3; ++i) {
        CallbookPathname.add(i, CallbookPage).setToolTipText(QLatin1String(folderTips[i]));
        CBBrowseCmd.add(i, CallbookPage, QStringLiteral("Browse"))
            .setToolTipText(QStringLiteral("click to display a dialog box to select the folder containing the ") +
                            QLatin1String(kFolderDatabases[i]) + QStringLiteral(" database"));
        CallbookPathname[i].onChange = [this, i] { CallbookPathname_Change(i); };
    }
    CBBrowseCmd.bind(&platform::forms::CommandButton::onClick, [this](int i) { CBBrowseCmd_Click(i); });
    QRZUsername.setToolTipText(QStringLiteral("QRZ username"));
    QRZPassword.setToolTipText(QStringLiteral("QRZ password"));
    QRZTimeout.setToolTipText(
        QStringLiteral("abandon a QRZ lookup if there is no response within this interval (seconds)"));
    HamQTHUsername.setToolTipText(QStringLiteral("HamQTH username"));
    HamQTHPassword.setToolTipText(QStringLiteral("HamQTH password"));
    HamQTHTimeout.setToolTipText(
        QStringLiteral("abandon a HamQTH lookup if there is no response within this interval (seconds)"));
    HamCallOnlineUsername.setToolTipText(QStringLiteral("HamCall Online username"));
    HamCallOnlinePassword.setToolTipText(QStringLiteral("HamCall Online password"));
    HamCallOnlineTimeout.setToolTipText(
        QStringLiteral("abandon a HamCall Online lookup if there is no response within this interval (seconds)"));
    IgnoreQRZGeocodeCheck.setToolTipText(
        QStringLiteral("when checked, grid squares,  latitudes, and longitudes determined by geocoding will be ignored"));
    SecondaryCallbookCheck.setToolTipText(QStringLiteral(
        "when checked, failure to obtain callbook information will initiate a lookup in the specified Secondary Callbook"));
    SecondaryCallbookCombo.setToolTipText(QStringLiteral("Secondary Callbook queried"));
    NotifyPrimaryCallbookAccessFailureCheck.setToolTipText(
        QStringLiteral("when checked, failure to access the primary callbook will be noted in an always-on-top warning "
                       "message that appears for 10 seconds"));
    for (platform::forms::TextBox* password : {&QRZPassword, &HamQTHPassword, &HamCallOnlinePassword})
        password->setPasswordChar(QStringLiteral("*"));
    // The time-outs are whole seconds, saved as the window unloads.
    for (platform::forms::TextBox* timeout : {&QRZTimeout, &HamQTHTimeout, &HamCallOnlineTimeout})
        timeout->onKeyPress = [](int& keyAscii) { QSLPrintSettings::FilterKey(QSLPrintSettings::KeyFilter::Digit, keyAscii); };
    // The order of the rows matters, because SecondaryCallbookCombo_Click passes a row's position
    // to CallbookAccess; listCount() - 1 is the row just appended.
    for (const CallbookAccess::SecondaryEntry& entry : CallbookAccess::SecondaryCallbookList()) {
        SecondaryCallbookCombo.addItem(entry.text);
        SecondaryCallbookCombo.setItemData(SecondaryCallbookCombo.listCount() - 1, entry.kind);
    }
    SecondaryCallbookCombo.onClick = [this] { SecondaryCallbookCombo_Click(); };
    SecondaryCallbookCheck.onClick = [this] { SecondaryCallbookCheck_Click(); };
    IgnoreQRZGeocodeCheck.onClick = [this] { IgnoreQRZGeocodeCheck_Click(); };
    // Meaningful only while a secondary source is on.
    NotifyPrimaryCallbookAccessFailureCheck.setEnabled(false);
    for (const AccountBox& account : kAccountBoxes) {
        platform::forms::TextBox& box = this->*account.box;
        // box refers to the window's own member, not to the loop's local name, so it stays valid
        // after the loop; account is a copy of the table row.
        box.onChange = [&box, account] {
            if (OptionTable::Loading())
                return;
            try {
                Common::SaveSetting(kCallbookApp, kCallbookSection, QLatin1String(account.key), box.text());
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelSetup.") + QLatin1String(account.key) +
                                           QStringLiteral("_Change"));
            }
        };
    }
}

// Loads the stored options first and corrects the dependent controls afterwards, since the
// corrections read the values just loaded.
void CorvelSetup::RestoreCallbookOptions() {
    try {
        // The time-outs, the secondary source's switches, the geocode
        // option, the folders, the accounts and last the primary callbook.
        loadOptionRows(SetupOptionRows::Callbook);
        // The warning stays cleared and disabled while no secondary source is on.
        if (SecondaryCallbookCheck.value() == 0) {
            NotifyPrimaryCallbookAccessFailureCheck.setValue(0);
            NotifyPrimaryCallbookAccessFailureCheck.setEnabled(false);
        }
        // With no button selected there is no kind for CallbookKind_Click to pass on, so the
        // no-callbook state is set here.
        if (SelectedCallbookKind() < 0) {
            // A stored -1: no callbook.
            CallbookAccess::SetCallbook(-1);
            SetCallbookEnabled(false);
        }
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreCallbookOptions"));
    }
}

void CorvelSetup::CallbookKind_Click(int index) {
    try {
        // The buttons lie in more than one frame: the others are cleared here.
        for (int i : CallbookKind.indexes())
            if (i != index)
                CallbookKind[i].setValue(false);
        // Has to precede Installed(), which takes no kind and so answers for the callbook
        // currently set.
        CallbookAccess::SetCallbook(static_cast<qint16>(index));
        AddressEditor& editor = addressEditor();
        // The address editor's two buttons follow Installed() alone, while callbookEnabled_ also
        // needs, for index 0, a usable route finder.
        if (CallbookAccess::Installed()) {
            // QRZ through the route finder waits for the route finder's version.
            SetCallbookEnabled(index != 0 || DDEClientModule::GetWickmereCallbookUsable());
            emit configNotices().callbookCommandToolTipChanged(QStringLiteral("click to obtain data from the ") + CallbookAccess::Name(static_cast<qint16>(index)) +
                QStringLiteral(" callbook, CTRL-click to clear fields first, ALT-click to perform this operation on all "
                               "QSOs in the Log Page Display"));
            editor.CallsignLookupCmd.setEnabled(true);
            editor.ManagerLookupCmd.setEnabled(true);
        } else {
            // Index 2 without its DLL, for example, shows the message, loses its button and
            // becomes -1, which is then set and saved. An index outside 1 to 3 gets no message and
            // keeps its button and number, though the commands are disabled just the same.
            if (index >= 1 && index <= 3) {
                // Also at the window's load: the kind is refused and -1 kept.
                platform::Dialogs::current().msgBox(QStringLiteral("the selected callbook DLL is not installed"));
                CallbookKind[index].setValue(false);
                index = -1;
            }
            CallbookAccess::SetCallbook(static_cast<qint16>(index));
            SetCallbookEnabled(false);
            editor.CallsignLookupCmd.setEnabled(false);
            editor.ManagerLookupCmd.setEnabled(false);
        }
        // A load does not write back the kind it has just read, with one exception: a refusal's -1
        // is saved even then, so that the stored kind no longer names the missing DLL.
        if (!OptionTable::Loading() || index < 0)
            Common::SaveSetting(kCallbookApp, kCallbookSection, QStringLiteral("CallbookKind"), QString::number(index));
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookKind_Click"));
    }
}

// The signal carries no value, so the field is set first; a listener that asks for the state while
// handling the signal then gets the new one.
void CorvelSetup::SetCallbookEnabled(bool enabled) {
    callbookEnabled_ = enabled;
    emit configNotices().callbookCommandEnabled();
}

// Switching the secondary source off clears and disables the failure warning; switching it on
// again enables the box but leaves it unchecked.
void CorvelSetup::SecondaryCallbookCheck_Click() {
    try {
        UpdateIgnoreQRZGeocodeVisibility();
        const bool on = SecondaryCallbookCheck.value() != 0;
        if (!on)
            NotifyPrimaryCallbookAccessFailureCheck.setValue(0);
        NotifyPrimaryCallbookAccessFailureCheck.setEnabled(on);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SecondaryCallbookCheck_Click"));
    }
}

void CorvelSetup::SecondaryCallbookCombo_Click() {
    try {
        CallbookAccess::SetSecondaryCallbook(static_cast<qint16>(SecondaryCallbookCombo.listIndex()));
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SecondaryCallbookCombo_Click"));
    }
}

// Saves the effective choice rather than the box's look: enabled and checked gives 1, enabled and
// unchecked gives 0, and disabled gives 1 whatever the box shows. The value goes to the
// Configuration section, not to the Callbook section that holds the kind, the folders and the
// accounts.
void CorvelSetup::IgnoreQRZGeocodeCheck_Click() {
    try {
        // Where the source cannot tell geocoded positions, they are ignored.
        if (!OptionTable::Loading())
            Common::SaveSetting(kCallbookApp, kGeneralSection, QStringLiteral("IgnoreQRZGeocode"),
                                IgnoreQRZGeocodeCheck.enabled() ? QString::number(IgnoreQRZGeocodeCheck.value() == 1 ? 1 : 0)
                                                                : QStringLiteral("1"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.IgnoreQRZGeocodeCheck_Click"));
    }
}

// Runs at each change of the text, so partly typed paths pass through it too. The separator goes
// on the local copy and not into the box: C:\Calls stays on display while C:\Calls/ is set and
// stored. An empty text gets no separator and is passed on as empty.
void CorvelSetup::CallbookPathname_Change(int index) {
    try {
        QString folder = CallbookPathname[index].text().trimmed();
        // A folder written with either separator keeps it; one without gets "/".
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (folder.size() > kMaxFolderLength) {
            // The last folder accepted stays in force and stored.
            platform::Dialogs::current().msgBox(QStringLiteral("The length of the pathname of the folder containing "
                                                               "Callbook.exe cannot exceed 80 characters"));
            return;
        }
        CallbookAccess::SetCallbookPathname(static_cast<qint16>(index), folder);
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(kCallbookApp, kCallbookSection, QStringLiteral("RACFolderName") + QString::number(index),
                                folder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookPathname_Change"));
    }
}

// Enables or disables the box without hiding it or changing its value. The enabled state has a
// further effect, because IgnoreQRZGeocodeCheck_Click saves 1 for a disabled box.
void CorvelSetup::UpdateIgnoreQRZGeocodeVisibility() {
    try {
        IgnoreQRZGeocodeCheck.setEnabled(CallbookAccess::QRZGeolocKnown());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateIgnoreQRZGeocodeVisibility"));
    }
}
