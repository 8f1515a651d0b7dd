// The configuration windows' side of what the log's code does to them beyond
// their options (logdb/SetupWindowLink.h).
#include "config/ConfigLinks.h"

#include "capture/Capture.h"
#include "common/FileNames.h"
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

// Page positions as SetupTab.setTab takes them. They have to follow the order of the pages in the
// setup window, so moving a page there means changing the number here.
constexpr int kGeneralTab = 0;
constexpr int kContestTab = 5;
constexpr int kDefaultsTab = 8;

// Holds no state and keeps no pointer to the window: each call asks corvelSetup() for it again.
// That lets one static object serve for the whole run.
class SetupWindow final : public SetupWindowLink {
public:
    void SetLogFileCmdEnabled(int index, bool enabled) override { corvelSetup().LogFileCmd[index].setEnabled(enabled); }
    void SaveLogPathname() override { corvelSetup().SaveLogPathname(); }
    void SaveBackupDirectory() override { corvelSetup().SaveBackupDirectory(); }
    // The page is chosen before the window is shown, so the operator does not see the previous
    // page first. The caller's tab number is passed on unchecked.
    void ShowSetupTab(int tab) override {
        CorvelSetup& setup = corvelSetup();
        setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
    }
    void ShowDefaultsTab() override {
        CorvelSetup& setup = corvelSetup();
        setup.show();
        // The window is first raised above the others, whatever the option says, and the check
        // below then decides whether it may stay there.
        Common::MakeTopMostZOrder(setup);
        setup.SetupTab.setTab(kDefaultsTab);
        // With the Capture window not kept on top, the setup window goes back to the normal order.
        // With it kept on top, both stay topmost, and Capture is raised after the setup window.
        if (setup.CaptureOnTopCheck.value() != 1)
            Common::MakeNormalZOrder(setup);
        else
            Common::MakeTopMostZOrder(capture());
    }
    void UpdateDefaultMyQTHID() override { corvelSetup().UpdateDefaultMyQTHID(); }
    bool DefaultMyQTHIDMarkedInvalid() override { return corvelSetup().DefaultMyQTHIDMarkedInvalid(); }
    bool SelectDefaultMyQTHID(const QString& id) override { return corvelSetup().SelectDefaultMyQTHID(id); }
    void ShowDefaultMyQTHIDTab() override { corvelSetup().ShowDefaultMyQTHIDTab(); }
    // Works in two steps: the lambda turns the control into a page and a box, then the window is
    // opened on that page and the box focused. ContestName, for example, gives page 5 and
    // ContestNameCombo. The focus comes last because a control on a hidden page or in a hidden
    // window cannot take it.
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
                // With neither of the two visible the box is null: the General page still opens,
                // but no control is given the focus.
                return {kGeneralTab, setup.DefaultMyQTHID.visible() ? &setup.DefaultMyQTHID : nullptr};
            case DefaultControl::ContestName:
                return {kContestTab, &setup.ContestNameCombo};
            case DefaultControl::ContestTXSerialNumber:
                return {kContestTab, &setup.ContestTXSerialNumber};
            }
            // Reached only by a value that none of the cases names; the Defaults page then opens
            // without a focused box.
            return {kDefaultsTab, nullptr};
        }();
        setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
        if (box)
            box->setFocus();
    }
    void DefaultMyQTHID_Change() override { corvelSetup().DefaultMyQTHID_Change(); }
    void SetProgressDisplayCheck(AwardProgressLink::Award award, int value) override {
        // The ignore-click flag keeps the box's click handler from treating
        // the change as the operator's request.
        CorvelSetup& setup = corvelSetup();
        // Each branch keeps the same order: flag on, value set, events run, flag off. doEvents
        // lets a click still waiting in the queue reach its handler while the flag is on; with the
        // flag cleared first, that click would count as the operator's.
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
            // The remaining awards share one array of boxes, indexed by their distance from IOTA:
            // IOTA itself gives 0 and the enumerator one above it 1. The enumerators from IOTA on
            // must therefore stay consecutive and in the order of the boxes.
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
        // Uses the same distance from IOTA as SetProgressDisplayCheck, so an award's check box and
        // its enabling always refer to the same index.
        default: setup.EnableRealtimeProgress(award - AwardProgressLink::IOTA, enabled); break;
        }
    }
    void SetLastUserMode1(const QString& mode) override { corvelSetup().SetLastUserMode1(mode); }
    void SelectUserMode1(const QString& mode) override {
        CorvelSetup& setup = corvelSetup();
        // The flag has to be cleared on both ways out. Left set after an exception, it would also
        // silence the clicks the operator makes later, so the handler below clears it before
        // passing the exception on.
        setup.SetIgnoreUserMode1ComboClick(true);
        try {
            // An empty list has no entry to select, so the text is left as it is.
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
};

// The QSL window's counterpart of SetupWindow, likewise without state of its own. Some overrides
// also call the base class, which does its own part of the work; dropping such a call would update
// the window alone.
class QSLSetupWindow final : public QSLSetupLink {
public:
    void ClearQRZLogbookKeys() override { qslSetup().ClearQRZLogbookKeys(); }
    void LoadQRZLogbookKeys() override { qslSetup().LoadQRZLogbookKeys(); }
    void AddQRZLogbookKey(const QString& callsign, const QString& key) override {
        qslSetup().AddQRZLogbookKey(callsign, key);
    }
    void FocusConfigSetupTab() override {
        // Moving the focus is a convenience, so a standard exception from it is swallowed and the
        // caller carries on. An exception of another type still gets through.
        try {
            qslSetup().ConfigSetupTab.setFocus();
        } catch (const std::exception&) {
        }
    }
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
        // The blank entry takes row 0, which moves each name one row down: names[0] stands in row
        // 1 and names[1] in row 2. Hence the i + 1 below, both for the row and for the station
        // slot asked for. With no names, the blank entry is the whole list.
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
        // The recorded state and the label are changed together, so that what the operator reads
        // matches what the module holds. Colour 0 is black; with the bold face off, it removes any
        // emphasis an earlier status left on the label.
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
        // Both the base class and the window are given the same value, so a caller must pair each
        // true with a later false to release both.
        QSLSetupLink::IgnoreLogSettingChanges(ignore);
        qslSetup().IgnoreLogSettingChanges(ignore);
    }
    void ShowConfigSetupTab(int tab) override {
        // The base class handles the request first; then the page is set while the window may
        // still be hidden, and only after that is the window shown.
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
    // Row 0 is removed until none is left, as the rows behind it move up each time. Counting an
    // index upwards instead would skip every second row.
    while (list.listCount() > 0)
        list.removeItem(0);
    list.addItem(QString());
    for (const DisplayItemName& item : items)
        if (item.modifiable)
            list.addItem(item.name);
    // The choice comes last because it can only be found among entries already in the list. A
    // saved item that is no longer modifiable has no entry here to match.
    Common::SetCombo(list, Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Award"),
                                                    QStringLiteral("AgingOptionalItem"), QString()));
}

// Ties the two windows to the log's code: first the links through which that code calls them, then
// the signals they follow. The link objects are static because their addresses are handed over and
// have to stay valid after this function returns.
void InstallSetupWindowLinks() {
    static SetupWindow setup;
    static QSLSetupWindow qsl;
    Link<SetupWindowLink>::install(&setup);
    Link<QSLSetupLink>::install(&qsl);
    LogSession& session = logSession();
    // Guards against connecting twice. Qt does not recognise a repeated connection to a lambda, so
    // a second pass would make each handler run twice per signal. The connections name no receiver
    // object and thus last as long as the session object.
    if (session.firstSubscription("config.setupWindow")) {
        QObject::connect(&session, &LogSession::displayItemsListed, fillAgingFieldNames);
        QObject::connect(&session, &LogSession::myQTHsCounted,
                         [](bool none) { corvelSetup().NoMyQTHsLabel.setVisible(none); });
        // The log's own values: its user-defined items and the recompute's
        // tip (which names the ARRL sections the log maintains).
        QObject::connect(&session, &LogSession::logSettingsLoaded, [] {
            // LoadSettings catches standard exceptions itself and reports them, so the tool tip
            // below is still updated when reading the items fails.
            UserDefinedFieldsModule::LoadSettings();
            corvelSetup().UpdateRecomputeToolTip();
        });
        // A backup needs an open log; the log file command offers to open
        // or create the file named.
        // The default callsigns frame names the log they come from; the
        // commands that take them over follow.
        QObject::connect(&session, &LogSession::defaultCallsignsRead, [](const QString& path, bool fromLog) {
            CorvelSetup& setup = corvelSetup();
            setup.DefaultCallsignsFrame.setCaption(fromLog ? QStringLiteral("Default Callsigns from ") +
                                                                 Common::SimpleName(path)
                                                           : QStringLiteral("Default Callsigns"));
            // Exactly one of the two commands is enabled at a time: the second while the callsigns
            // come from the log, the first while they do not.
            setup.DefaultCallsignCmd[0].setEnabled(!fromLog);
            setup.DefaultCallsignCmd[1].setEnabled(fromLog);
        });
        QObject::connect(&session, &LogSession::logOpened, [] { corvelSetup().BackupCmd.setEnabled(true); });
        // Undoes what logOpened enabled; the caption of the open command is refreshed as well,
        // since it depends on the state of the log.
        QObject::connect(&session, &LogSession::logClosed, [] {
            CorvelSetup& setup = corvelSetup();
            setup.UpdateOpenLogCmdCaption();
            setup.BackupCmd.setEnabled(false);
        });
        QObject::connect(&session, &LogSession::logActionsEnabledChanged,
                         [](bool enabled) { corvelSetup().LogLayout.setEnabled(enabled); });
        // No option changes while the award progress is recomputed.
        QObject::connect(&session, &LogSession::recomputeStarted, [] { corvelSetup().SetupTab.setEnabled(false); });
        QObject::connect(&session, &LogSession::recomputeEnded, [] { corvelSetup().SetupTab.setEnabled(true); });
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
