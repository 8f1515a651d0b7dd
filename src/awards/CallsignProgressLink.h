#pragma once

#include "common/Link.h"

#include <QString>

// The counting of the Callsign Progress window's status string, which the
// previous-QSO display of the Log Page Display owns (mainwindow). The entity
// rebuild counts the shown callsign's QSOs again through it. The main window
// installs the implementation; while none is installed a QSO raises nothing.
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
};
