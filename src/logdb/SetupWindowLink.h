#pragma once

#include "common/Link.h"
#include "common/Options.h"
#include "logdb/AwardProgressLink.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the log's code does to the main configuration window beyond its
// options (common/Options.h): its log file and backup commands, its labels
// and captions, the per-log values of its check boxes (0, 1 or 2), the award
// display boxes an opening sets, the user digital mode selector and the
// aging item list. The configuration windows' area installs its own; until
// then the neutral bodies keep the values so that they can be read back.
class SetupWindowLink {
public:
    virtual ~SetupWindowLink() = default;

    // ---- Log file commands
    // LogFileCmd(index): 0 select, 1 open or create.
    virtual void SetLogFileCmdEnabled(int index, bool enabled) {
        (void)index;
        logFileCmdEnabled = enabled;
    }
    // Stores the log pathname and the backup folder in the registry.
    virtual void SaveLogPathname() {}
    virtual void SaveBackupDirectory() {}

    // ---- Labels and captions
    // Shows the window on its Defaults tab, topmost while it is shown.
    virtual void ShowDefaultsTab() {}
    // Shows the window in its normal state on the tab of its SetupTab.
    virtual void ShowSetupTab(int tab) { shownSetupTab = tab; }
    virtual void UpdateDefaultMyQTHID() {}
    // The default myQTH ID's label is red: the composed ID names no myQTH.
    virtual bool DefaultMyQTHIDMarkedInvalid() { return false; }
    // The command server's choice of the default myQTH ID (the ID itself while
    // the radio name is appended, else the selector's entry too); true when
    // the ID is marked invalid.
    virtual bool SelectDefaultMyQTHID(const QString& id) {
        Options::SetDefaultMyQTHID(id);
        return false;
    }
    // The window shown on the tab that holds the default myQTH ID.
    virtual void ShowDefaultMyQTHIDTab() { ++defaultMyQTHIDTabShown; }
    // The defaults the Capture window's labels open: the window shown in its
    // normal state on the tab that holds the control, the focus moved to it
    // (a failure to move it is thrown to the caller).
    enum class DefaultControl { TransmitPower, QSLMessage, MyQTHID, ContestName, ContestTXSerialNumber };
    virtual void FocusDefault(DefaultControl control) { focusedDefaults.push_back(control); }
    // The default myQTH ID selector's change handling: stores the log's
    // "DefaultMyQTHID" and publishes the default myQTH's items anew.
    virtual void DefaultMyQTHID_Change() { ++defaultMyQTHIDChanges; }

    // ---- Award displays
    // The award's "Realtime Award Progress" box set without its click
    // handling (pending events run meanwhile).
    virtual void SetProgressDisplayCheck(AwardProgressLink::Award award, int value) {
        (void)award;
        (void)value;
    }
    virtual void EnableProgressDisplay(AwardProgressLink::Award award, bool enabled) {
        (void)award;
        (void)enabled;
    }

    // ---- The user digital mode
    virtual void SetLastUserMode1(const QString& mode) { (void)mode; }
    // Selects the mode in the user mode selector (when it has entries)
    // without its click handling.
    virtual void SelectUserMode1(const QString& mode) { (void)mode; }
    // AwardCheck(index)'s caption and tip.
    virtual void SetAwardCheckCaption(int index, const QString& caption, const QString& toolTip) {
        (void)index;
        (void)caption;
        (void)toolTip;
    }

    bool logFileCmdEnabled = false;
    int defaultMyQTHIDChanges = 0;
    int shownSetupTab = -1;
    int defaultMyQTHIDTabShown = 0;
    std::vector<DefaultControl> focusedDefaults;
};

// What the log's settings loading does to the QSL configuration window
// beyond its options: the QRZ logbook keys and station callsign, the TQSL
// station location, the status labels, and the suspension of its handlers'
// stores while a log's values are loaded; and the QSL tab's opening of the
// window on one of its pages.
class QSLSetupLink {
public:
    virtual ~QSLSetupLink() = default;

    virtual void ClearQRZLogbookKeys() {}
    virtual void LoadQRZLogbookKeys() {}
    // Adds a QRZ logbook: refused, told, when the station callsign selector
    // already lists the callsign (any case); else the pair is listed and
    // selected and all pairs are stored with the log (QRZLogKeys, the keys
    // protected).
    virtual void AddQRZLogbookKey(const QString& callsign, const QString& key) {
        addedQRZLogbooks << callsign + QLatin1Char('|') + key;
    }
    // Puts the focus on the window's tab control (a failure is ignored).
    virtual void FocusConfigSetupTab() {}
    // Selects the entry with the text; false when there is none.
    virtual bool SelectQRZStationCallsign(const QString& call) {
        (void)call;
        return false;
    }
    virtual bool SelectStationLocation(const QString& location) {
        (void)location;
        return false;
    }
    // The TQSL station-location list: an empty entry, then the names, with
    // the entry of the text select chosen (its click handling then runs).
    virtual void ShowStationLocations(const QStringList& names, const QString& select) {
        stationLocations = names;
        Options::SetTQSLStationLocation(names.contains(select, Qt::CaseInsensitive) ? select : QString());
    }
    // Where the station location's callsign comes from: 0 the location names
    // it, 1 it names "[NONE]" and the operator must type one, 2 the operator
    // typed one.
    virtual int StationCallsignState() { return stationCallsignState; }
    // The station location's callsign was given by the operator.
    virtual void ShowStationCallsignSpecifiedByUser() {}
    virtual void ShowUploadEQSLUserOnlyCheck(const QString& caption, bool enabled) {
        (void)caption;
        (void)enabled;
    }
    // While set, the window's handlers do not store changed values in the log.
    virtual void IgnoreLogSettingChanges(bool ignore) { ignoringLogSettingChanges = ignore; }
    // Shows the window, restored, on the page (its ConfigSetupTab).
    virtual void ShowConfigSetupTab(int tab) { shownConfigSetupTab = tab; }

    bool ignoringLogSettingChanges = false;
    int shownConfigSetupTab = -1;
    QStringList addedQRZLogbooks;
    QStringList stationLocations;
    int stationCallsignState = 0;
};
