#pragma once

#include "common/Link.h"

#include <QString>

// The transceiver controller's values carried into the QSO being entered:
// the transceiver items of the hidden DDEClient window pass their changes on
// through this link, which the main window implements (it writes its new QSO
// and the Capture window's QSO). Until it is installed the changes go
// nowhere.
class TransceiverUpdatesLink {
public:
    virtual ~TransceiverUpdatesLink() = default;
    // The frequencies (or, while split, the TX and RX frequencies) changed.
    virtual void UpdateXcvrFreqs() {}
    virtual void UpdateXcvrMode() {}
    virtual void UpdateXcvrSatName(const QString& satName) { (void)satName; }
    virtual void UpdateXcvrSatMode(const QString& satMode) { (void)satMode; }
    // The QSO's azimuth and distance worked out again from its grid square,
    // myQTH and antenna path (before the rotator's heading is taken).
    virtual void UpdateVectorFieldboxesFromGrid() {}
};
