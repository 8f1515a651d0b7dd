/*
 * Offers the eight user items in a small window and asks for a progress report on the chosen one.
 * Loading captions the options and starts a timer that acts once; when it fires, the stored choice
 * is selected, and the option's click handler then records the item, saves it and sets the
 * Generate button. SelectedUserItem is the state these handlers share, while the Enable boxes of
 * the awards frame decide whether Generate is available. An unload with mode 0 hides the window
 * instead of ending it, so the instance and its choice stay.
 */
#include "config/setup/UserAwardSelector.h"

#include "config/useritemawards/UserItemAwardsFrame.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"

#include <QWidget>

namespace {

// Index of the hidden option and also the first number past the real items, so it serves both as
// the stored "nothing chosen" value and as the upper bound in UpdateSelection.
constexpr int kNoItem = 8;

void reportSelectorError(const std::exception& e, const char* handler) {
    Common::ReportError(e, QStringLiteral("UserAwardSelector.") + QLatin1String(handler));
}

} // namespace

UserAwardSelector::UserAwardSelector() : Form(QStringLiteral("UserAwardSelector")) {
    setCaption(QStringLiteral("User Item Progress Report Selector"));
    const double tops[] = {240, 600, 960, 1320, 1920, 2280, 2640, 3000};
    // The Generate button is wide enough for its caption on one line, and
    // the window wider to hold it. Kept (a): the buttons here do not wrap a
    // caption onto two lines as the designed tall, narrow button did.
    GenerateUserProgressReportCmd.move(2520, 1320, 2760, 735);
    GenerateUserProgressReportCmd.setToolTipText(
        QStringLiteral("click to generator the selected User Item Progress Report"));
    GenerateUserProgressReportCmd.onClick = [this] { GenerateUserProgressReportCmd_Click(); };
    // "No item" is a real option, so InitializeSelection can select a stored 8 in the same way as
    // an item, with the same click handler following.
    platform::forms::OptionButton& none = UserItemAward.add(kNoItem, client());
    none.move(3120, 240, 855, 255);
    none.setVisible(false);
    for (int i = 0; i < 8; ++i) {
        platform::forms::OptionButton& option = UserItemAward.add(i, client());
        option.move(120, tops[i], 2175, 255);
        option.setToolTipText(QStringLiteral("click to generate a progress report for this user item"));
    }
    UserItemAward.bind(&platform::forms::OptionButton::onClick, [this](int index) { UserItemAward_Click(index); });
    ConfigCmd.move(3480, 2760, 855, 375);
    ConfigCmd.setToolTipText(QStringLiteral("click to display the Configuration window's User Items tab"));
    ConfigCmd.onClick = [this] { ConfigCmd_Click(); };
    UserAwardInitTimer.onTimer = [this] {
        // Turned off before the selection is made, so that one load leads to one initialization.
        UserAwardInitTimer.setEnabled(false);
        InitializeSelection();
    };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    setClientSize(5400, 3480);
    setFixedDialogBorder();
}

void UserAwardSelector::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        for (int i = 0; i < 8; ++i)
            UserItemAward[i].setCaption(UserDefinedFieldsModule::GetUDICaption(i));
        // The flag is set while loading, before the timer has selected anything: it tells that the
        // window exists, not that a choice has been restored.
        UserDefinedFieldsModule::SetAwardSelectorLoaded();
        UserAwardInitTimer.setInterval(250);
        UserAwardInitTimer.setEnabled(true);
    } catch (const std::exception& e) {
        reportSelectorError(e, "Form_Load");
    }
}

void UserAwardSelector::InitializeSelection() {
    try {
        // Set before the setting is read, so that a failing read leaves no item selected.
        SelectedUserItem = kNoItem;
        SelectedUserItem = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("General"),
                                                     QStringLiteral("UserAwardItem"), QStringLiteral("8"));
        // A stored 12, for example, has no option and raises error 380. SelectedUserItem then
        // still holds 12, which the range test in UpdateSelection treats like no item.
        if (!UserItemAward.exists(SelectedUserItem))
            throw platform::Error(380, QStringLiteral("Invalid property value"));
        // Selecting the option runs its click, which stores the choice and
        // sets the Generate button.
        UserItemAward[SelectedUserItem].setValue(true);
    } catch (const std::exception& e) {
        reportSelectorError(e, "InitializeSelection");
    }
}

void UserAwardSelector::UserItemAward_Click(int index) {
    try {
        // Must come before UpdateSelection, which reads the member and not the index. The hidden
        // option passes here too, so restoring "no item" writes 8 back to the settings.
        SelectedUserItem = static_cast<qint16>(index);
        Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("General"),
                             {{QStringLiteral("UserAwardItem"), QString::number(index)}});
        UpdateSelection();
    } catch (const std::exception& e) {
        reportSelectorError(e, "UserItemAward_Click");
    }
}

void UserAwardSelector::UpdateSelection() {
    try {
        // Reads the box on the awards frame, not the log, so it also works for a box clicked a
        // moment ago. The range test comes first: item 8 gives false without a look at the boxes.
        const bool enabled =
            SelectedUserItem >= 0 && SelectedUserItem < kNoItem &&
            UserItemAwardsFrame::Checked(userItemAwardsFrame().UDIAwardEnable, SelectedUserItem);
        GenerateUserProgressReportCmd.setEnabled(enabled);
    } catch (const std::exception& e) {
        reportSelectorError(e, "UpdateSelection");
    }
}

void UserAwardSelector::GenerateUserProgressReportCmd_Click() {
    try {
        QString pathname;
        UserDefinedFieldsModule::GenerateUDIReport(SelectedUserItem, pathname);
    } catch (const std::exception& e) {
        reportSelectorError(e, "GenerateUserProgressReportCmd_Click");
    }
}

void UserAwardSelector::ConfigCmd_Click() {
    try {
        CorvelSetup& setup = corvelSetup();
        // The page is found by comparing it with UserItemsPage, so the tabs may be reordered
        // freely; without a match the current tab stays.
        for (int tab = 0; tab < setup.SetupTab.tabs(); ++tab)
            if (setup.SetupTab.page(tab) == setup.UserItemsPage)
                setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
    } catch (const std::exception& e) {
        reportSelectorError(e, "ConfigCmd_Click");
    }
}

void UserAwardSelector::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::SaveWindowPosition(*this);
        // The position has been saved by now for every mode. Only mode 0 is cancelled and turned
        // into hiding; other modes let the unload go on.
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        reportSelectorError(e, "Form_QueryUnload");
    }
}

UserAwardSelector& userAwardSelector() { return platform::forms::defaultInstance<UserAwardSelector>(); }

namespace UserDefinedFieldsModule {

void ChooseUDIReport() {
    try {
        UserAwardSelector& selector = userAwardSelector();
        selector.show();
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.ChooseUDIReport"));
    }
}

} // namespace UserDefinedFieldsModule
