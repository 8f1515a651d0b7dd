#pragma once

#include "common/Link.h"

#include <QString>

#include <functional>
#include <optional>

// The callsign overrides as the Marathon report's zone check asks them: the
// CQ zone an override gives a callsign at a QSO's begin. The ADIF services
// own the overrides and install the answer; the neutral body knows no
// overrides, so the check goes to the entity lookup.
class ZoneOverrideLink {
public:
    struct Zone {
        int entity = 0; // the override's entity, one the entity database holds
        QString cq;     // the override's CQ zone as written in it
    };
    // The zone of the override that holds for the callsign at begin (an OLE
    // date); nothing when there is none or when its entity is unreadable, 0
    // or not in the entity database's DXCC table.
    using Lookup = std::function<std::optional<Zone>(const QString& callsign, double begin)>;
    virtual ~ZoneOverrideLink() = default;
    // The overrides as they now stand, asked once before a report's scan:
    // loaded again first when they changed since they were last loaded.
    virtual Lookup CurrentOverrides() {
        return [](const QString&, double) { return std::optional<Zone>(); };
    }
};
