#pragma once

#include "common/Link.h"

#include <QString>

// The band plan: the band a frequency lies in. The reference data installs
// its own; until then no frequency has a band.
class BandPlanLink {
public:
    virtual ~BandPlanLink() = default;

    // The band's name ("20m"), "" when the frequency (MHz) is in no band.
    virtual QString GetBandNameForFreq(double frequency) {
        (void)frequency;
        return QString();
    }
};
