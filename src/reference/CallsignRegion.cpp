/*
 * Classifies a callsign by its first two characters, after trimming it, converting it to upper
 * case, checking that it is valid and cutting it down to a portable prefix if it has one.
 */
#include "reference/CallsignRegion.h"

#include "common/Callsigns.h"

namespace RDADatabaseModule {

qint16 CallsignRegion(const QString& callsign) {
    QString call = callsign.trimmed().toUpper();
    if (!Common::ValidCallsign(call))
        return 4;
    // A prefix before a slash that is shorter than the rest names the country.
    const int slash = call.indexOf(QLatin1Char('/'));
    // In "UA/DL1ABC" two characters stand before the slash and six after it, so "UA" decides. In
    // "R1ABC/P" it is five against one, so the call stays whole. Equal lengths also choose the
    // part before the slash.
    if (slash > 0 && slash < call.size() - 1 && slash <= call.size() - 1 - slash)
        call = call.left(slash);
    if (call.size() < 2)
        return 0;
    const QChar a = call[0], b = call[1];
    if (a == QLatin1Char('R'))
        return 1;
    if (a == QLatin1Char('U'))
        return b >= QLatin1Char('A') && b <= QLatin1Char('I') ? 1 : (b >= QLatin1Char('J') && b <= QLatin1Char('Z') ? 2 : 0);
    if (a == QLatin1Char('E') && (b == QLatin1Char('K') || b == QLatin1Char('R') || b == QLatin1Char('S') ||
                                  (b >= QLatin1Char('U') && b <= QLatin1Char('Z'))))
        return 2;
    if ((a == QLatin1Char('L') && b == QLatin1Char('Y')) || (a == QLatin1Char('Y') && b == QLatin1Char('L')))
        return 2;
    if (a == QLatin1Char('4') && b >= QLatin1Char('J') && b <= QLatin1Char('L'))
        return 2;
    return 0;
}

} // namespace RDADatabaseModule
