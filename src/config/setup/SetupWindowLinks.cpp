// The configuration windows' side of what the log's code does to them beyond
// their options (logdb/links/SetupWindowLink.h).
#include "config/ConfigLinks.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/SetupWindowNotices.h"
#include "online/tqsl/TQSL.h"
#include "common/Settings.h"
#include "config/useritems/UserDefinedFields.h"
#include "interop/InteropNotices.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/forms/EventLoop.h"

#include <array>
#include <functional>
#include <utility>

namespace {

constexpr int kGeneralTab = 0;
constexpr int kContestTab = 5;
constexpr int kDefaultsTab = 8;

// The window shown on the tab of a default the Capture window's label opens,
// the focus moved to that default.
void focusDefault(SetupWindowNotices::DefaultControl control) {
    using DefaultControl = SetupWindowNotices::DefaultControl;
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
    if (!box)
        return;
    try {
        box->setFocus();
    } catch (const std::exception& e) {
        // The window is shown on its tab all the same when the default myQTH
        // ID's selector cannot take the focus.
        if (control != DefaultControl::MyQTHID)
            Common::ReportError(e, QStringLiteral("CorvelSetup.FocusDefault"));
    }
}

class DefaultMyQTH final : public DefaultMyQTHLink {
public:
    bool UpdateDefaultMyQTHID() override {
        CorvelSetup& setup = corvelSetup();
        setup.UpdateDefaultMyQTHID();
        return setup.DefaultMyQTHIDMarkedInvalid();
    }
    void DefaultMyQTHID_Change() override { corvelSetup().DefaultMyQTHID_Change(); }
};

// The window on its Defaults tab, topmost while it is shown, as a log's
// loading shows it when the operator asked for it.
void showDefaultsTab() {
    CorvelSetup& setup = corvelSetup();
    setup.show();
    Common::MakeTopMostZOrder(setup);
    setup.SetupTab.setTab(kDefaultsTab);
    if (setup.CaptureOnTopCheck.value() != 1)
        Common::MakeNormalZOrder(setup);
    else
        Common::MakeTopMostZOrder(capture());
}

// An award's "Realtime Award Progress" box set to the log's table: checked
// once the table is found, cleared (and its display not offered) while it is
// looked for. The ignore-click flag keeps the box's click handler from
// treating the change as the operator's request; pending events run
// meanwhile.
void showAwardTable(int award, bool present) {
    CorvelSetup& setup = corvelSetup();
    const auto show = [present](platform::forms::CheckBox& box, const std::function<void(bool)>& ignoreClick,
                                const std::function<void(bool)>& enableDisplay) {
        ignoreClick(true);
        box.setValue(present ? 1 : 0);
        platform::forms::doEvents();
        ignoreClick(false);
        if (!present)
            enableDisplay(false);
    };
    switch (award) {
    case AwardTables::WAZ:
        show(setup.WAZProgressDisplayCheck, [&](bool on) { setup.IgnoreWAZProgressDisplayCheckClick(on); },
             [&](bool on) { setup.EnableWAZProgress(on); });
        break;
    case AwardTables::Marathon:
        show(setup.MarathonProgressDisplayCheck, [&](bool on) { setup.IgnoreMarathonProgressDisplayCheckClick(on); },
             [&](bool on) { setup.EnableMarathonProgress(on); });
        break;
    default: {
        const int index = award - AwardTables::IOTA;
        show(setup.RealtimeProgressDisplayCheck[index],
             [&](bool on) { setup.IgnoreRealtimeProgressDisplayCheckClick(index, on); },
             [&](bool on) { setup.EnableRealtimeProgress(index, on); });
        break;
    }
    }
}

// A tracked award's tab contents shown, with its award caption.
void showAwardDisplay(int award) {
    CorvelSetup& setup = corvelSetup();
    switch (award) {
    case AwardTables::WAZ: setup.EnableWAZProgress(true); break;
    case AwardTables::Marathon: setup.EnableMarathonProgress(true); break;
    case AwardTables::IOTA:
    case AwardTables::VUCC:
    case AwardTables::WAS:
    case AwardTables::WPX: setup.EnableRealtimeProgress(award - AwardTables::IOTA, true); break;
    default: break;
    }
}

// The log's user digital mode in the user mode selector (when it has
// entries), selected without its click handling; the award check of that
// mode then names the mode the selector shows.
void showUserDigitalMode(const QString& mode) {
    CorvelSetup& setup = corvelSetup();
    setup.SetLastUserMode1(mode);
    if (setup.UserMode1Combo.text() == mode)
        return;
    setup.SetIgnoreUserMode1ComboClick(true);
    try {
        if (setup.UserMode1Combo.listCount() > 0)
            setup.UserMode1Combo.setText(mode);
    } catch (...) {
        setup.SetIgnoreUserMode1ComboClick(false);
        throw;
    }
    setup.SetIgnoreUserMode1ComboClick(false);
    const int check = ProgressTableDefinitions::kUserDigitalModeField;
    const QString shown = setup.UserMode1Combo.text();
    setup.AwardCheck[check].setCaption(shown);
    setup.AwardCheck[check].setToolTipText(QStringLiteral("check if you are seeking to confirm each DXCC entity in ") +
                                           shown);
}

class QSLSetupWindow final : public QSLSetupLink {
public:
    void AddQRZLogbookKey(const QString& callsign, const QString& key) override {
        qslSetup().qrzPage().AddQRZLogbookKey(callsign, key);
    }
    int StationCallsignState() override { return QSLSetupModule::GetLotWStationCallsignState(); }
    void InitializeQSLInfo() override { qslSetup().printPages().InitializeQSLInfo(); }
};

// The log's QRZ logbook keys, with the station callsign the registry keeps
// selected.
void loadQRZLogbookKeys() {
    QSLSetup& qsl = qslSetup();
    qsl.qrzPage().ClearQRZLogbookKeys();
    qsl.qrzPage().LoadQRZLogbookKeys();
    Common::SetCombo(qsl.qrzPage().QRZLogbookStationCallsignCombo,
                     Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"),
                                              QStringLiteral("QRZStationCallsign"), QString()));
}

void showStationCallsignFromLog() {
    QSLSetup& qsl = qslSetup();
    QSLSetupModule::SetLotWStationCallsignState(2);
    qsl.lotwPage().LotWStationCallsignStatusLabel.setForeColor(0);
    qsl.lotwPage().LotWStationCallsignStatusLabel.setFontBold(false);
    qsl.lotwPage().LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified by user"));
}

} // namespace

namespace {

// The aging item list: a blank entry and the log's modifiable items, with
// the saved choice selected. Its filling shows the stored choice: the list's
// click handling, which stores the choice, does not run meanwhile.
template <class F>
void withoutAgingClick(F&& f) {
    platform::forms::ComboBox& list = corvelSetup().AgingFieldNameCombo;
    const auto click = std::exchange(list.onClick, nullptr);
    try {
        f(list);
    } catch (...) {
        list.onClick = click;
        throw;
    }
    list.onClick = click;
}

void emptyAgingFieldNames() {
    withoutAgingClick([](platform::forms::ComboBox& list) {
        while (list.listCount() > 0)
            list.removeItem(0);
    });
}

void fillAgingFieldNames(const QList<DisplayItemName>& items) {
    withoutAgingClick([&items](platform::forms::ComboBox& list) {
        list.addItem(QString());
        for (const DisplayItemName& item : items)
            if (item.modifiable)
                list.addItem(item.name);
    });
}

void restoreAgingFieldName() {
    withoutAgingClick([](platform::forms::ComboBox& list) {
        Common::SetCombo(list, Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                                        QStringLiteral("AgingOptionalItem"), QString()));
    });
}

} // namespace

void InstallSetupWindowLinks() {
    static DefaultMyQTH defaultMyQTH;
    static QSLSetupWindow qsl;
    Link<DefaultMyQTHLink>::install(&defaultMyQTH);
    Link<QSLSetupLink>::install(&qsl);
    LogSession& session = logSession();
    if (session.firstSubscription("config.setupWindow")) {
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemListsEmptying, emptyAgingFieldNames);
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemsListed, fillAgingFieldNames);
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemChoicesRestoring, restoreAgingFieldName);
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::myQTHsCounted,
                         [](bool none) { corvelSetup().NoMyQTHsLabel.setVisible(none); });
        // The log's own values: its user-defined items and the recompute's
        // tip (which names the ARRL sections the log maintains).
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logSettingsLoaded, [] {
            UserDefinedFieldsModule::LoadSettings();
            corvelSetup().UpdateRecomputeToolTip();
        });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::settingsTableOpened, loadQRZLogbookKeys);
        // The QSL window's handlers store nothing while the log's values
        // are put in; then the eQSL user's check shows the user loaded.
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logSettingsLoadingChanged, [](bool loading) {
            qslSetup().IgnoreLogSettingChanges(loading);
            if (!loading)
                qslSetup().eqslPage().ShowUploadEQSLUserOnlyCheck();
        });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::stationCallsignFromLog, showStationCallsignFromLog);
        // A backup needs an open log; the log file command offers to open
        // or create the file named.
        // The default callsigns frame names the log they come from; the
        // commands that take them over follow.
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::defaultCallsignsRead, [](const QString& path, bool fromLog) {
            CorvelSetup& setup = corvelSetup();
            setup.DefaultCallsignsFrame.setCaption(fromLog ? QStringLiteral("Default Callsigns from ") +
                                                                 Common::SimpleName(path)
                                                           : QStringLiteral("Default Callsigns"));
            setup.DefaultCallsignCmd[0].setEnabled(!fromLog);
            setup.DefaultCallsignCmd[1].setEnabled(fromLog);
            if (Options::ShowDefaultsOnLogLoadCheck()) {
                Common::DebugLog(QStringLiteral("CorvelModule.OpenLog"));
                showDefaultsTab();
            }
        });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::awardTableChecked, showAwardTable);
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::userDigitalModeSettled, showUserDigitalMode);
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::awardDisplayShown, showAwardDisplay);
        // An open log: the log file command offers no second opening, from
        // the moment its QSO recordsets are open; a backup needs the log
        // opened to its end.
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::qsoRecordsetsOpened,
                         [] { corvelSetup().LogFileCmd[1].setEnabled(false); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logOpened, [] { corvelSetup().BackupCmd.setEnabled(true); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logClosed, [] {
            CorvelSetup& setup = corvelSetup();
            setup.UpdateOpenLogCmdCaption();
            setup.BackupCmd.setEnabled(false);
        });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logActionsEnabledChanged,
                         [](bool enabled) { corvelSetup().LogLayout.setEnabled(enabled); });
        // No option changes while the award progress is recomputed.
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeStarted, [] { corvelSetup().SetupTab.setEnabled(false); });
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::recomputeEnded, [] { corvelSetup().SetupTab.setEnabled(true); });
    }
    // The tabs and defaults the other windows ask the window for; connected
    // once for the program.
    static const std::array<QMetaObject::Connection, 5> setupTabs = {
        QObject::connect(&SetupWindowNotices::program(), &SetupWindowNotices::tabAsked,
                         [](int tab) {
                             CorvelSetup& setup = corvelSetup();
                             setup.SetupTab.setTab(tab);
                             setup.show();
                             setup.setWindowState(0);
                         }),
        QObject::connect(&SetupWindowNotices::program(), &SetupWindowNotices::defaultMyQTHIDTabAsked,
                         [] { corvelSetup().ShowDefaultMyQTHIDTab(); }),
        QObject::connect(&SetupWindowNotices::program(), &SetupWindowNotices::defaultFocusAsked, focusDefault),
        QObject::connect(&SetupWindowNotices::program(), &SetupWindowNotices::defaultMyQTHIDChosen,
                         [](const QString& id) { corvelSetup().ChooseDefaultMyQTHID(id); }),
        QObject::connect(&SetupWindowNotices::program(), &SetupWindowNotices::defaultMyQTHIDMarked,
                         [](bool valid) { corvelSetup().MarkDefaultMyQTHID(valid); }),
    };
    (void)setupTabs;
    // The QSL window's page, focus and station locations the code asks for;
    // connected once for the program.
    static const std::array<QMetaObject::Connection, 4> qslPages = {
        QObject::connect(&QSLSetupNotices::program(), &QSLSetupNotices::pageAsked,
                         [](int tab) {
                             QSLSetup& window = qslSetup();
                             window.SetConfigSetupTab(tab);
                             window.show();
                             window.setWindowState(0);
                         }),
        QObject::connect(&QSLSetupNotices::program(), &QSLSetupNotices::pageTabsFocusAsked,
                         [] {
                             try {
                                 qslSetup().ConfigSetupTab.setFocus();
                             } catch (const std::exception&) {
                             }
                         }),
        // TQSL's station locations, each with its slot; the caller chooses
        // the entry through the option once the list holds the locations.
        QObject::connect(&QSLSetupNotices::program(), &QSLSetupNotices::stationLocationsListed,
                         [](const QStringList& names) {
                             platform::forms::ComboBox& list = qslSetup().lotwPage().TQSLStationLocation;
                             list.clear();
                             list.addItem(QString());
                             list.setItemData(0, 0);
                             // The list is sorted: each entry's slot goes where it landed.
                             for (int i = 0; i < names.size(); ++i) {
                                 list.addItem(names[i]);
                                 list.setItemData(list.newIndex(), DXQSLModule::GetLotWStationSlot(i + 1));
                             }
                         }),
        QObject::connect(&QSLSetupNotices::program(), &QSLSetupNotices::stationLocationAsked,
                         [](const QString& location) {
                             Common::SetCombo(qslSetup().lotwPage().TQSLStationLocation, location);
                         }),
    };
    (void)qslPages;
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
