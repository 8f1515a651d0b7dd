#pragma once

#include "common/Link.h"

#include <QString>

// What the command server asks of the Capture window when a sibling's
// command reaches it: its items set or read, its lookups run. The Capture
// window installs its own; until then every body does nothing and answers
// empty, as for a program without that window.
class CaptureCommandLink {
public:
    virtual ~CaptureCommandLink() = default;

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
    // The callsign and entity into the Capture window and its lookup.
    virtual void CaptureNewCallsign(const QString& callsign, const QString& entity) {
        (void)callsign;
        (void)entity;
    }
    // The Capture window's frequency links released.
    virtual void ClearCaptureFreqLinkMode() {}
    // "initializecapture", "trackmerlodefreq" and "newentry".
    virtual void InitializeCapture() {}
    virtual void TrackModeServerFrequency() {}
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
};
