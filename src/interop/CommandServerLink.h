#pragma once

#include "common/Link.h"
#include "online/OnlineQSLSync.h"

#include <QString>
#include <QStringList>

// What the command server asks of the windows above it (the main, Capture
// and configuration windows) when a sibling's command reaches them. The main
// window installs its own; until then every body does nothing and answers
// false or empty, as for a program without those windows.
class CommandServerLink {
public:
    virtual ~CommandServerLink() = default;

    // The online-QSL synchronisation window is shown.
    virtual bool OnlineQSLSyncVisible() { return OnlineQSLSyncShown(); }
    // Whether the Capture window is not minimised; then every loaded
    // window minimised.
    virtual bool Iconify() { return false; }
    // The main window (then the Capture window, when restoreCapture)
    // restored and brought to the front.
    virtual void Activate(bool restoreCapture) { (void)restoreCapture; }
    // Every window shown in its normal state at position (twips), 25 apart.
    virtual void ResetWindows(int position) { (void)position; }
    // Shows the configuration window on tab 0-7.
    virtual void ShowConfigTab(int tab) { (void)tab; }
    // The main window's filter box.
    virtual void SetFilterField(const QString& text) { (void)text; }
    // The Capture window's items cleared and its myQTH selector emptied.
    virtual void ClearCapture() {}
    // The Capture window's user-defined item box or selector 0-7 (the
    // selector's entry equal to the value, case ignored), or its contest
    // identifier, set as the operator's edit would.
    virtual void SetCaptureUserItem(int index, const QString& value, bool selector) {
        (void)index;
        (void)value;
        (void)selector;
    }
    virtual void SetCaptureContest(const QString& value) { (void)value; }

    // Applies a sibling's filter (the filter macro language) to the Log
    // Page Display under its caption; false when it was refused.
    virtual bool FilterLog(const QString& expression, const QString& caption) {
        (void)expression;
        (void)caption;
        return false;
    }
    // Removes the Log Page Display's filter, keeping its sort, and empties the filter box.
    virtual void ClearFilter() {}
    // The Log Page Display is sorted by time; descending tells the direction.
    virtual bool SortedByTime(bool& descending) {
        descending = false;
        return false;
    }
    // Brings the newest QSO into view in the time order; true when the display moved.
    virtual bool ShowNewestQSO(bool descending) {
        (void)descending;
        return false;
    }
    // Deletes the current QSO without asking.
    virtual void DeleteCurrentQSO() {}
    // Shows the QSOs logged with the callsign (entity lookups off meanwhile).
    virtual void ShowPrevQSOs(const QString& callsign) { (void)callsign; }
    // The callsign and entity into the Capture window and its lookup.
    virtual void CaptureNewCallsign(const QString& callsign, const QString& entity) {
        (void)callsign;
        (void)entity;
    }
    // The Capture window's frequency links released.
    virtual void ClearCaptureFreqLinkMode() {}

    // The remaining queued commands.
    virtual void InitializeCapture() {}
    virtual void TrackModeServerFrequency() {}
    virtual void ProgressFilter(const QString& prefix, int column, int row, QString& filter, QString& caption) {
        (void)prefix;
        (void)column;
        (void)row;
        filter.clear();
        caption.clear();
    }
    virtual void NewEntryLookup() {}

    // What a sibling's callsign search ("searchcallbook") reads and shows.
    // The Capture window's callsign box as it stands.
    virtual QString CaptureCallsign() { return {}; }
    // Selects the prefix in the Capture window's entity selector ("" the empty first entry).
    virtual void SelectCaptureEntity(const QString& prefix) { (void)prefix; }
    virtual void SetCaptureEntityNumber(const QString& id) { (void)id; }
    virtual void SetCaptureCallLabel(const QString& caption) { (void)caption; }
    // The Capture window's band ("" none) and mode.
    virtual QString CaptureBand() { return {}; }
    virtual QString CaptureMode() { return {}; }
    virtual void ColourCaptureCallsign(qint32 colour, bool bold) {
        (void)colour;
        (void)bold;
    }
    // Shows the previous QSOs with the callsign for a sibling (the last of
    // them goes to the server's last-QSO items and is harvested), the row
    // and column changes ignored meanwhile; how many QSOs the display shows.
    virtual int ShowPrevQSOsForRequest(const QString& callsign) {
        (void)callsign;
        return 0;
    }
    // Item n of the last harvested previous QSO.
    virtual QString PrevQSOField(int item) {
        (void)item;
        return {};
    }
};
