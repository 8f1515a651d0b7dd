#pragma once

#include <QObject>
#include <QString>

// What the interop area tells the windows above it that is not about the
// log: the network service's status and whether the spot collector's
// callsign colours exist, and the Capture window as a sibling's command
// drives it. The windows connect to these signals; one
// notifier serves the program (interopNotices()). Slots do not yield.
class InteropNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The caption of the "Network Service" frame: the port and the status.
    void serviceStatusChanged(const QString& caption);
    // Loading the log page display colours found the spot collector's
    // colours, or did not: the option "Use Pelvatch's callsign colors" is
    // usable only while they exist.
    void pelvatchColorsAvailable(bool available);
    // The log page display colours were loaded or taken from the spot
    // collector again: what shows them is to be painted anew.
    void logPageColorsChanged();
    // The route finder's (Wickmere's) status, as the configuration window's
    // callbook explanation shows it.
    void routeFinderStatusChanged(const QString& status);
    // The callbook through the route finder became usable or not.
    void callbookEnabledChanged(bool enabled);
    // The route finder's connection or version changed: the option to
    // ignore the callbook's geocode shows or hides.
    void geocodeOptionChanged();
    // The operator's logging commands are usable again (true) or not while
    // a sibling's command runs (false).
    void userLoggingActionsEnabled(bool enabled);
    // A sibling's "check" of a callsign was shown: the callbook command
    // may look it up.
    void callsignChecked();

    // The Capture window as a sibling's command drives it (what the command
    // server reads of it it reads through CaptureCommandLink).

    // Its items cleared and its myQTH selector emptied.
    void captureClearRequested();
    // Its user-defined item box or selector 0-7 (the selector's entry equal
    // to the value, case ignored), or its contest identifier, set as the
    // operator's edit would.
    void captureUserItemSet(int index, const QString& value, bool selector);
    void captureContestSet(const QString& value);
    // The callsign and entity into the window and its lookup.
    void captureNewCallsign(const QString& callsign, const QString& entity);
    // Its frequency links released.
    void captureFreqLinksReleased();
    // "initializecapture", "trackmerlodefreq" and "newentry".
    void captureInitializeRequested();
    void captureFrequencyTrackRequested();
    void captureNewEntryLookupRequested();
    // What a sibling's callsign search shows: the prefix selected in its
    // entity selector ("" the empty first entry), the entity number, the
    // callsign label's caption, the callsign's colour and boldness.
    void captureEntitySelected(const QString& prefix);
    void captureEntityNumberSet(const QString& id);
    void captureCallLabelSet(const QString& caption);
    void captureCallsignColoured(qint32 colour, bool bold);
    // The digital-mode sibling's QSL request for its QSO (0 no, 1 yes, 2
    // greyed) in its "QSL requested" box; another value leaves the box.
    void captureQSLRequestedSet(int value);

    // The main window's Log Page Display as a sibling's command drives it
    // (what the command server asks of it otherwise goes through
    // DisplayCommandLink): the filter box's text, the current QSO deleted
    // without asking, the QSOs logged with the callsign shown (entity
    // lookups off meanwhile); the same for a sibling's callsign search (the
    // last of them goes to the server's last-QSO items and is harvested, the
    // display's row and column changes ignored meanwhile), the search
    // counting the QSOs the display then shows.
    void logFilterBoxSet(const QString& text);
    void currentQSODeleteRequested();
    void prevQSOsShowRequested(const QString& callsign);
    void prevQSOsForRequestShowRequested(const QString& callsign);
    // The newest QSO brought into view in the display's order by time: the
    // display sorted by time anew and its first row shown (descending), or
    // its last row shown.
    void newestQSOShowRequested(bool resortDescending);
    // The command server started (true) or stopped (false) declining the
    // keyboard focus: while it declines, the display's row/column focus
    // mode is none, and the mode it had comes back afterwards.
    void focusDeclineChanged(bool declined);

    // The program's windows as a sibling's command drives them (minimising
    // them, which answers, goes through WindowCommandLink): the main window
    // (then the Capture window, when restoreCapture) restored and brought to
    // the front; every window shown in its normal state at position (twips),
    // 25 apart; the configuration window shown on tab 0-7.
    void windowsActivateRequested(bool restoreCapture);
    void windowsResetRequested(int position);
    void configTabShowRequested(int tab);

    // Sibling `index` (DDEClientModule::kQuindle, ...) came up or went down
    // (DDEClientLinks.h): the main window's pop-up menu items and commands
    // that need it follow (QSY for the transceiver control, Spot and Spot
    // Notes for the spot collector, the plot and the callbook's tip for the
    // entity-lookup sibling); when it came up, the entity-lookup and
    // spot-collecting siblings are told the open log a second later.
    void siblingConnectionChanged(int index, bool connected);
};

InteropNotices& interopNotices();
