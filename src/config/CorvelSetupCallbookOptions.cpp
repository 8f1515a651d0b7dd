// The callbook sources' options on the Callbook tab.
#include "config/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/SetupOptionRows.h"
#include "interop/CallbookAccess.h"
#include "interop/DDEClientLinks.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kCallbookApp = QStringLiteral("Varnoke");
const QString kCallbookSection = QStringLiteral("Callbook");
const QString kTimeoutSection = QStringLiteral("Configuration");
constexpr int kMaxFolderLength = 80;

struct TextOption {
    platform::forms::TextBox CorvelSetup::*box;
    const char* section;
    const char* key;
};

// The accounts and time-outs (a key holding "Password" is kept protected);
// the time-outs and the switches below are loaded as rows of the window's
// option table, the accounts here.
const TextOption kTextOptions[] = {
    {&CorvelSetup::QRZUsername, "Callbook", "QRZUsername"},
    {&CorvelSetup::QRZPassword, "Callbook", "QRZPassword"},
    {&CorvelSetup::QRZTimeout, "Configuration", "QRZTimeout"},
    {&CorvelSetup::HamQTHUsername, "Callbook", "HamQTHUsername"},
    {&CorvelSetup::HamQTHPassword, "Callbook", "HamQTHPassword"},
    {&CorvelSetup::HamQTHTimeout, "Configuration", "HamQTHTimeout"},
    {&CorvelSetup::HamCallOnlineUsername, "Callbook", "HamCallOnlineUsername"},
    {&CorvelSetup::HamCallOnlinePassword, "Callbook", "HamCallOnlinePassword"},
    {&CorvelSetup::HamCallOnlineTimeout, "Configuration", "HamCallOnlineTimeout"},
};

struct CheckOption {
    platform::forms::CheckBox CorvelSetup::*box;
    const char* key;
};

const CheckOption kCheckOptions[] = {
    {&CorvelSetup::SecondaryCallbookCheck, "SecondaryCallbookEnabled"},
    {&CorvelSetup::NotifyPrimaryCallbookAccessFailureCheck, "NotifyPrimaryCallbookAccessFailure"},
    {&CorvelSetup::IgnoreQRZGeocodeCheck, "IgnoreQRZGeocode"},
};

} // namespace

void CorvelSetup::buildCallbookOptions() {
    QRZCallbookExplanation.setFontSize(7);
    QRZCallbookExplanation.setCaption(DDEClientModule::GetWickmereStatus());
    const char* const folders[] = {"", "RAC CD folder", "HamCall CD folder", "QRZ CD folder"};
    for (int i = 1; i <= 3; ++i) {
        CallbookPathname.add(i, CallbookPage);
        CallbookPathname[i].setToolTipText(QLatin1String(folders[i]));
    }
    for (auto [label, user, password, timeout] :
         {std::tuple{&QRZUsernameLabel, &QRZUsername, &QRZPassword, &QRZTimeout},
          std::tuple{&HamQTHUsernameLabel, &HamQTHUsername, &HamQTHPassword, &HamQTHTimeout},
          std::tuple{&HamCallOnlineUsernameLabel, &HamCallOnlineUsername, &HamCallOnlinePassword, &HamCallOnlineTimeout}}) {
        password->setPasswordChar(QStringLiteral("*"));
        user->setToolTipText(QStringLiteral("user name"));
        password->setToolTipText(QStringLiteral("password"));
        timeout->setToolTipText(QStringLiteral("seconds before a lookup is abandoned"));
    }
    for (const CallbookAccess::SecondaryEntry& entry : CallbookAccess::SecondaryCallbookList()) {
        SecondaryCallbookCombo.addItem(entry.text);
        SecondaryCallbookCombo.setItemData(SecondaryCallbookCombo.listCount() - 1, entry.kind);
    }
    SecondaryCallbookCombo.onClick = [this] { SecondaryCallbookCombo_Click(); };
    for (const TextOption& option : kTextOptions) {
        platform::forms::TextBox& box = this->*option.box;
        box.onChange = [this, &box, option] {
            if (restoringCallbookOptions_ || OptionTable::Loading())
                return;
            try {
                Common::SaveSetting(kCallbookApp, QLatin1String(option.section), QLatin1String(option.key), box.text());
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookOption_Change, Key = ") +
                                           QLatin1String(option.key));
            }
        };
    }
    for (const CheckOption& option : kCheckOptions) {
        platform::forms::CheckBox& box = this->*option.box;
        box.onClick = [this, &box, option] {
            if (restoringCallbookOptions_ || OptionTable::Loading())
                return;
            try {
                Common::SaveSetting(kCallbookApp, kTimeoutSection, QLatin1String(option.key),
                                    QString::number(box.value() == 1 ? 1 : 0));
                UpdateIgnoreQRZGeocodeVisibility();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookOption_Click"));
            }
        };
    }
    for (int i = 1; i <= 3; ++i)
        CallbookPathname[i].onChange = [this, i] { CallbookPathname_Change(i); };
}

void CorvelSetup::RestoreCallbookOptions() {
    restoringCallbookOptions_ = true;
    try {
        for (const TextOption& option : kTextOptions)
            if (kCallbookSection == QLatin1String(option.section))
                (this->*option.box)
                    .setText(Common::GetStringSetting(kCallbookApp, kCallbookSection, QLatin1String(option.key), QString()));
        for (int i = 1; i <= 3; ++i) {
            const QString folder = Common::GetStringSetting(kCallbookApp, kCallbookSection,
                                                            QStringLiteral("RACFolderName") + QString::number(i),
                                                            QStringLiteral("D:\\"));
            CallbookPathname[i].setText(folder);
            CallbookAccess::SetCallbookPathname(static_cast<qint16>(i), folder);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreCallbookOptions"));
    }
    restoringCallbookOptions_ = false;
    loadOptionRows(SetupOptionRows::Callbook);
}

void CorvelSetup::SecondaryCallbookCombo_Click() {
    try {
        CallbookAccess::SetSecondaryCallbook(static_cast<qint16>(SecondaryCallbookCombo.listIndex()));
        UpdateIgnoreQRZGeocodeVisibility();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SecondaryCallbookCombo_Click"));
    }
}

void CorvelSetup::CallbookPathname_Change(int index) {
    if (restoringCallbookOptions_)
        return;
    try {
        QString folder = CallbookPathname[index].text();
        if (folder.size() > kMaxFolderLength) {
            platform::Dialogs::current().msgBox(QStringLiteral("The length of the pathname of the folder containing "
                                                               "Callbook.exe cannot exceed 80 characters"));
            return;
        }
        CallbookAccess::SetCallbookPathname(static_cast<qint16>(index), folder);
        if (!folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('\\');
        Common::SaveSetting(kCallbookApp, kCallbookSection, QStringLiteral("RACFolderName") + QString::number(index),
                            folder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CallbookPathname_Change"));
    }
}

void CorvelSetup::UpdateIgnoreQRZGeocodeVisibility() {
    try {
        IgnoreQRZGeocodeCheck.setEnabled(CallbookAccess::QRZGeolocKnown());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateIgnoreQRZGeocodeVisibility"));
    }
}
