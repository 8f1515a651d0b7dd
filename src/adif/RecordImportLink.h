#pragma once

#include "common/Link.h"

#include <QString>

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
};
