#pragma once

#include "common/Link.h"

#include <QString>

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
    virtual ~ZoneOverrideLink() = default;
    // The zone of the override that holds for the callsign at begin (an OLE
    // date), the overrides loaded again first when they changed since they
    // were last loaded; nothing when there is none or when its entity is unreadable, 0
    // or not in the entity database's DXCC table.
    virtual std::optional<Zone> OverrideZone(const QString& callsign, double begin) {
        (void)callsign;
        (void)begin;
        return std::nullopt;
    }
};
