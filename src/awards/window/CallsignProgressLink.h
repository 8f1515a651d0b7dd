#pragma once

#include "common/Link.h"

#include <QString>

// The Callsign Progress window's counting, which the previous-QSO display of
// the Log Page Display owns (mainwindow). The entity rebuild counts the shown
// callsign's QSOs again through it, and an import fills the window again for
// the callsign it shows. The main window installs the implementation; while
// none is installed a QSO raises nothing and the window keeps what it shows.
class CallsignProgressLink {
public:
    virtual ~CallsignProgressLink() = default;

    // The 44-letter status string with the cell of the QSO's band and mode
    // raised to the level its statuses earn (CorvelModule::UpdateCallsignProgress).
    virtual QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd,
                                           const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                                           const QString& statusString) {
        (void)band, (void)mode, (void)qslRcvd, (void)qslSent, (void)lotwRcvd, (void)eqslRcvd;
        return statusString;
    }
    // The window filled again for a callsign from the log's QSOs
    // (CorvelModule::FillCallsignProgress).
    virtual void FillCallsignProgress(const QString& callsign) { (void)callsign; }
};
