#pragma once

#include <QObject>
#include <QString>

// What the interop area tells the windows above it that is not about the
// log: the network service's status and whether the spot collector's
// callsign colours exist. The windows connect to these signals; one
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
};

InteropNotices& interopNotices();
