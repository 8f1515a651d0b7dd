/*
 * Recognises mobile stations by the end of the callsign, with one shared test that takes the
 * suffix in lower case.
 */
#include "reference/entities/MobileCallsigns.h"

namespace CorvelModule {

namespace {
bool endsWithMobile(const QString& callsign, QLatin1String suffix) {
    if (!callsign.contains(QLatin1Char('/'))) // every suffix begins with it
        return false;
    const QString c = callsign.trimmed().toLower();
    // Measured after trimming: "k1/mm" has 5 characters and fails, "k1a/mm" has 6 and passes.
    if (c.size() <= 5)
        return false;
    if (c.endsWith(suffix))
        return true;
    // One ASCII digit may follow the suffix: "k1a/mm2" without its last character ends in "/mm".
    return c.size() > suffix.size() && c.back().isDigit() && c.back().unicode() < 128 &&
           c.chopped(1).endsWith(suffix);
}
} // namespace

bool MaritimeQSO(const QString& callsign) { return endsWithMobile(callsign, QLatin1String("/mm")); }
bool AeronauticalQSO(const QString& callsign) { return endsWithMobile(callsign, QLatin1String("/am")); }

} // namespace CorvelModule
