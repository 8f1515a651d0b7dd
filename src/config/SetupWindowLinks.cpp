// The configuration windows' side of what the log's code does to them beyond
// their options (logdb/SetupWindowLink.h).
#include "config/ConfigLinks.h"

#include "capture/Capture.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "config/CorvelSetup.h"
#include "config/QSLSetup.h"
#include "online/tqsl/TQSL.h"
#include "common/Settings.h"
#include "config/UserDefinedFields.h"
#include "interop/InteropNotices.h"
#include "logdb/LogSession.h"
#include "logdb/SetupWindowLink.h"
#include "platform/forms/EventLoop.h"

#include <array>

namespace {

using platform::forms::CheckBox;

constexpr int kGeneralTab = 0;
constexpr int kContestTab = 5;
constexpr int kDefaultsTab = 8;

// The check box of a check box option of either window (nullptr for an
// option of another kind), from the option tables.
CheckBox* optionCheckBox(Options::Key option) {
#define VARNOKE_SETUP_CHECK_Check(name) \
    case Options::Key::name:             \
        return &corvelSetup().name;
#define VARNOKE_QSL_CHECK_Check(name) \
    case Options::Key::name:           \
        return &qslSetup().name;
#define VARNOKE_SETUP_CHECK_CheckArray(name)
#define VARNOKE_SETUP_CHECK_Text(name)
#define VARNOKE_SETUP_CHECK_Combo(name)
#define VARNOKE_SETUP_CHECK_TextArray(name)
#define VARNOKE_SETUP_CHECK_ComboArray(name)
#define VARNOKE_SETUP_CHECK_Choice(name)
#define VARNOKE_QSL_CHECK_CheckArray(name)
#define VARNOKE_QSL_CHECK_Text(name)
#define VARNOKE_QSL_CHECK_Combo(name)
#define VARNOKE_QSL_CHECK_TextArray(name)
#define VARNOKE_QSL_CHECK_ComboArray(name)
#define VARNOKE_QSL_CHECK_Choice(name)
#define VARNOKE_SETUP_CHECK(kind, name) VARNOKE_SETUP_CHECK_##kind(name)
#define VARNOKE_QSL_CHECK(kind, name) VARNOKE_QSL_CHECK_##kind(name)
    switch (option) {
        VARNOKE_SETUP_OPTIONS(VARNOKE_SETUP_CHECK)
        VARNOKE_QSL_OPTIONS(VARNOKE_QSL_CHECK)
    default: return nullptr;
    }
#undef VARNOKE_SETUP_CHECK
#undef VARNOKE_QSL_CHECK
}

class SetupWindow final : public SetupWindowLink {
public:
    void SetBackupCmdEnabled(bool enabled) override { corvelSetup().BackupCmd.setEnabled(enabled); }
    void SetLogFileCmdEnabled(int index, bool enabled) override { corvelSetup().LogFileCmd[index].setEnabled(enabled); }
    void SetLogLayoutEnabled(bool enabled) override { corvelSetup().LogLayout.setEnabled(enabled); }
    void UpdateOpenLogCmdCaption() override { corvelSetup().UpdateOpenLogCmdCaption(); }
    void SaveLogPathname() override { corvelSetup().SaveLogPathname(); }
    void SaveBackupDirectory() override { corvelSetup().SaveBackupDirectory(); }
    QString GetDateTimeFormat() override { return corvelSetup().GetDateTimeFormat(); }
    void ShowDefaultCallsigns(const QString& frameCaption, bool fromLog) override {
        CorvelSetup& setup = corvelSetup();
        setup.DefaultCallsignsFrame.setCaption(frameCaption);
        setup.DefaultCallsignCmd[0].setEnabled(!fromLog);
        setup.DefaultCallsignCmd[1].setEnabled(fromLog);
    }
    void ShowSetupTab(int tab) override {
        CorvelSetup& setup = corvelSetup();
        setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
    }
    void ShowDefaultsTab() override {
        CorvelSetup& setup = corvelSetup();
        setup.show();
        Common::MakeTopMostZOrder(setup);
        setup.SetupTab.setTab(kDefaultsTab);
        if (setup.CaptureOnTopCheck.value() != 1)
            Common::MakeNormalZOrder(setup);
        else
            Common::MakeTopMostZOrder(capture());
    }
    void UpdateDefaultMyQTHID() override { corvelSetup().UpdateDefaultMyQTHID(); }
    bool DefaultMyQTHIDMarkedInvalid() override { return corvelSetup().DefaultMyQTHIDMarkedInvalid(); }
    bool SelectDefaultMyQTHID(const QString& id) override { return corvelSetup().SelectDefaultMyQTHID(id); }
    void ShowDefaultMyQTHIDTab() override { corvelSetup().ShowDefaultMyQTHIDTab(); }
    void FocusDefault(DefaultControl control) override {
        CorvelSetup& setup = corvelSetup();
        const auto [tab, box] = [&]() -> std::pair<int, platform::forms::Control*> {
            switch (control) {
            case DefaultControl::TransmitPower:
                return {kDefaultsTab, &setup.TransmitPower};
            case DefaultControl::QSLMessage:
                return {kDefaultsTab, &setup.QSLMsg};
            case DefaultControl::MyQTHID:
                // The one of the two the window shows.
                if (setup.DefaultMyQTHIDCombo.visible())
                    return {kGeneralTab, &setup.DefaultMyQTHIDCombo};
                return {kGeneralTab, setup.DefaultMyQTHID.visible() ? &setup.DefaultMyQTHID : nullptr};
            case DefaultControl::ContestName:
                return {kContestTab, &setup.ContestNameCombo};
            case DefaultControl::ContestTXSerialNumber:
                return {kContestTab, &setup.ContestTXSerialNumber};
            }
            return {kDefaultsTab, nullptr};
        }();
        setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
        if (box)
            box->setFocus();
    }
    void DefaultMyQTHID_Change() override { corvelSetup().DefaultMyQTHID_Change(); }
    void UpdateRecomputeToolTip() override { corvelSetup().UpdateRecomputeToolTip(); }
    void SetSetupTabEnabled(bool enabled) override { corvelSetup().SetupTab.setEnabled(enabled); }
    void SetCheckValue(Options::Key option, int value) override {
        if (CheckBox* box = optionCheckBox(option))
            box->setValue(value);
    }
    void SetProgressDisplayCheck(AwardProgressLink::Award award, int value) override {
        // The ignore-click flag keeps the box's click handler from treating
        // the change as the operator's request.
        CorvelSetup& setup = corvelSetup();
        switch (award) {
        case AwardProgressLink::WAZ:
            setup.IgnoreWAZProgressDisplayCheckClick(true);
            setup.WAZProgressDisplayCheck.setValue(value);
            platform::forms::doEvents();
            setup.IgnoreWAZProgressDisplayCheckClick(false);
            break;
        case AwardProgressLink::Marathon:
            setup.IgnoreMarathonProgressDisplayCheckClick(true);
            setup.MarathonProgressDisplayCheck.setValue(value);
            platform::forms::doEvents();
            setup.IgnoreMarathonProgressDisplayCheckClick(false);
            break;
        default: {
            const int index = award - AwardProgressLink::IOTA;
            setup.IgnoreRealtimeProgressDisplayCheckClick(index, true);
            setup.RealtimeProgressDisplayCheck[index].setValue(value);
            platform::forms::doEvents();
            setup.IgnoreRealtimeProgressDisplayCheckClick(index, false);
            break;
        }
        }
    }
    void EnableProgressDisplay(AwardProgressLink::Award award, bool enabled) override {
        CorvelSetup& setup = corvelSetup();
        switch (award) {
        case AwardProgressLink::WAZ: setup.EnableWAZProgress(enabled); break;
        case AwardProgressLink::Marathon: setup.EnableMarathonProgress(enabled); break;
        default: setup.EnableRealtimeProgress(award - AwardProgressLink::IOTA, enabled); break;
        }
    }
    void SetLastUserMode1(const QString& mode) override { corvelSetup().SetLastUserMode1(mode); }
    void SelectUserMode1(const QString& mode) override {
        CorvelSetup& setup = corvelSetup();
        setup.SetIgnoreUserMode1ComboClick(true);
        try {
            if (setup.UserMode1Combo.listCount() > 0)
                setup.UserMode1Combo.setText(mode);
        } catch (...) {
            setup.SetIgnoreUserMode1ComboClick(false);
            throw;
        }
        setup.SetIgnoreUserMode1ComboClick(false);
    }
    void SetAwardCheckCaption(int index, const QString& caption, const QString& toolTip) override {
        CorvelSetup& setup = corvelSetup();
        setup.AwardCheck[index].setCaption(caption);
        setup.AwardCheck[index].setToolTipText(toolTip);
    }
    void LoadUserDefinedItemSettings() override { UserDefinedFieldsModule::LoadSettings(); }
};

class QSLSetupWindow final : public QSLSetupLink {
public:
    void ClearQRZLogbookKeys() override { qslSetup().ClearQRZLogbookKeys(); }
    void LoadQRZLogbookKeys() override { qslSetup().LoadQRZLogbookKeys(); }
    bool SelectQRZStationCallsign(const QString& call) override {
        return Common::SetCombo(qslSetup().QRZLogbookStationCallsignCombo, call);
    }
    bool SelectStationLocation(const QString& location) override {
        return Common::SetCombo(qslSetup().TQSLStationLocation, location);
    }
    // The list is filled before the choice is recorded: the option shows
    // itself in the list, which holds only the locations it was given.
    void ShowStationLocations(const QStringList& names, const QString& select) override {
        platform::forms::ComboBox& list = qslSetup().TQSLStationLocation;
        list.clear();
        list.addItem(QString());
        list.setItemData(0, 0);
        for (int i = 0; i < names.size(); ++i) {
            list.addItem(names[i]);
            list.setItemData(i + 1, DXQSLModule::GetLotWStationSlot(i + 1));
        }
        QSLSetupLink::ShowStationLocations(names, select);
    }
    int StationCallsignState() override { return QSLSetupModule::GetLotWStationCallsignState(); }
    void ShowStationCallsignSpecifiedByUser() override {
        QSLSetup& qsl = qslSetup();
        QSLSetupModule::SetLotWStationCallsignState(2);
        qsl.LotWStationCallsignStatusLabel.setForeColor(0);
        qsl.LotWStationCallsignStatusLabel.setFontBold(false);
        qsl.LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified by user"));
    }
    void ShowUploadEQSLUserOnlyCheck(const QString& caption, bool enabled) override {
        QSLSetup& qsl = qslSetup();
        qsl.UploadEQSLUserOnlyCheck.setCaption(caption);
        qsl.UploadEQSLUserOnlyCheck.setEnabled(enabled);
    }
    void IgnoreLogSettingChanges(bool ignore) override {
        QSLSetupLink::IgnoreLogSettingChanges(ignore);
        qslSetup().IgnoreLogSettingChanges(ignore);
    }
    void ShowConfigSetupTab(int tab) override {
        QSLSetupLink::ShowConfigSetupTab(tab);
        QSLSetup& window = qslSetup();
        window.SetConfigSetupTab(tab);
        window.show();
        window.setWindowState(0);
    }
};

} // namespace

// The aging item list: a blank entry and the log's modifiable items, with
// the saved choice selected.
void fillAgingFieldNames(const QList<DisplayItemName>& items) {
    platform::forms::ComboBox& list = corvelSetup().AgingFieldNameCombo;
    while (list.listCount() > 0)
        list.removeItem(0);
    list.addItem(QString());
    for (const DisplayItemName& item : items)
        if (item.modifiable)
            list.addItem(item.name);
    Common::SetCombo(list, Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                                    QStringLiteral("AgingOptionalItem"), QString()));
}

void InstallSetupWindowLinks() {
    static SetupWindow setup;
    static QSLSetupWindow qsl;
    Link<SetupWindowLink>::install(&setup);
    Link<QSLSetupLink>::install(&qsl);
    LogSession& session = logSession();
    if (session.firstSubscription("config.setupWindow")) {
        QObject::connect(&session, &LogSession::displayItemsListed, fillAgingFieldNames);
        QObject::connect(&session, &LogSession::myQTHsCounted,
                         [](bool none) { corvelSetup().NoMyQTHsLabel.setVisible(none); });
    }
    // The route finder's status beside the callbook choice of QRZ through
    // it, whether the selected callbook may be used now and the geocode
    // option; connected once for the program.
    static const std::array<QMetaObject::Connection, 3> routeFinder = {
        QObject::connect(&interopNotices(), &InteropNotices::routeFinderStatusChanged,
                         [](const QString& status) { corvelSetup().QRZCallbookExplanation.setCaption(status); }),
        QObject::connect(&interopNotices(), &InteropNotices::callbookEnabledChanged,
                         [](bool enabled) { corvelSetup().SetCallbookEnabled(enabled); }),
        QObject::connect(&interopNotices(), &InteropNotices::geocodeOptionChanged,
                         [] { corvelSetup().UpdateIgnoreQRZGeocodeVisibility(); }),
    };
    (void)routeFinder;
}
