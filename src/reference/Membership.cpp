#include "reference/Membership.h"

namespace CorvelModule {

// The membership databases are not opened by this release: every callsign
// answers as with a closed database.
QString QSLsViaLotW(const QString& callsign, const QString& qsoDate) {
    Q_UNUSED(callsign);
    Q_UNUSED(qsoDate);
    return QString();
}

QString QSLsViaeQSL(const QString& callsign) {
    Q_UNUSED(callsign);
    return QString();
}

} // namespace CorvelModule
