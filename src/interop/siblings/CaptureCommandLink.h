#pragma once

#include "common/Link.h"

#include <QString>

// What the command server reads of the Capture window when a sibling's
// command reaches it; what it tells the window to do goes through
// InteropNotices. The Capture window installs its own; until then it
// answers empty, as for a program without that window.
class CaptureCommandLink {
public:
    virtual ~CaptureCommandLink() = default;

    // What a sibling's callsign search ("searchcallbook") reads: the Capture
    // window's callsign box as it stands, its band ("" none) and its mode.
    struct CaptureItems {
        QString callsign;
        QString band;
        QString mode;
    };
    virtual CaptureItems CurrentCaptureItems() { return {}; }
};
