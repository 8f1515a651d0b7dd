#pragma once

#include "common/Link.h"

#include <QString>
#include <QtGlobal>

// What the record import asks of the QSO defaults the main window keeps.
// The main window installs its own; while none is installed there are no
// defaults.
class RecordImportLink {
public:
    virtual ~RecordImportLink() = default;
    // The default propagation mode for a frequency in MHz ("" for none).
    virtual QString GetDefaultPropMode(double frequency) {
        (void)frequency;
        return {};
    }
    // A frequency (MHz) of the band, 0 for a band not in the band table.
    virtual double GetFrequencyForBand(const QString& band) {
        (void)band;
        return 0;
    }
    // A name with the first letter of each lower-case word in capitals.
    virtual QString CapitalizeFirstLetter(const QString& text) { return text; }
    // "Initialize QSL Sent to 'R' for each imported QSO" is checked.
    virtual bool DefaultRequestQSLSent() { return false; }
    // The user-defined item bound to POTA references, -1 when none.
    virtual qint16 GetPOTAField() { return -1; }
    // The default transmit power for a band and mode ("" for none).
    virtual QString GetDefaultTXPower(const QString& band, const QString& mode) {
        (void)band;
        (void)mode;
        return {};
    }
};
