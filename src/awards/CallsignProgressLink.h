#pragma once

#include <QString>

// The Callsign Progress window filled again for a callsign from the log's
// QSOs, which the main window's previous-QSO display knows how to do. Until
// it is installed the window keeps what it shows.
class CallsignProgressLink {
public:
    virtual ~CallsignProgressLink() = default;
    virtual void UpdateCallsignProgress(const QString& callsign) { (void)callsign; }
};
