#pragma once

#include "common/Link.h"

#include <QString>

// Whether a station confirms through the electronic QSL services, from their
// membership databases. The reference data installs its own; until then no
// station is a member.
class MembershipLink {
public:
    virtual ~MembershipLink() = default;

    // "Y" for a LoTW participant whose last upload is recent enough, else "".
    virtual QString QSLsViaLotW(const QString& callsign, const QString& qsoDate) {
        (void)callsign;
        (void)qsoDate;
        return QString();
    }
    // "A" for an eQSL Authenticity Guaranteed member, else "".
    virtual QString QSLsViaeQSL(const QString& callsign) {
        (void)callsign;
        return QString();
    }
};
