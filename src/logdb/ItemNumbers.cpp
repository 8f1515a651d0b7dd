/*
 * Turns locale number texts into double, float, 32-bit or 16-bit values. The TextTo functions
 * convert into a local and write their out parameter only on success, so a caller's value survives
 * a bad text; infinity and NaN count as bad. The Parse functions call them and return a fallback
 * on failure.
 */
#include "logdb/ItemNumbers.h"

#include "common/LocaleText.h"

#include <cfloat>
#include <cmath>

namespace {

// A whole number of the range from a locale number text, rounded half to even.
bool wholeNumber(const QString& text, double low, double high, double& value) {
    double d = 0;
    if (!Common::LocaleTextToNumber(text, d) || !std::isfinite(d))
        return false;
    // Rounding comes before the range test: for TextToInteger 32767.4 becomes 32767 and passes,
    // while 32767.5 becomes 32768 and is refused.
    const double r = std::nearbyint(d);
    if (r < low || r > high)
        return false;
    value = r;
    return true;
}

} // namespace

namespace CorvelModule {

bool TextToDouble(const QString& text, double& value) {
    double d = 0;
    if (!Common::LocaleTextToNumber(text, d) || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

bool TextToSingle(const QString& text, float& value) {
    double d = 0;
    if (!TextToDouble(text, d) || std::fabs(d) > FLT_MAX)
        return false;
    value = static_cast<float>(d);
    return true;
}

bool TextToLong(const QString& text, qint32& value) {
    double d = 0;
    if (!wholeNumber(text, -2147483648.0, 2147483647.0, d))
        return false;
    value = static_cast<qint32>(d);
    return true;
}

bool TextToInteger(const QString& text, qint16& value) {
    double d = 0;
    if (!wholeNumber(text, -32768.0, 32767.0, d))
        return false;
    value = static_cast<qint16>(d);
    return true;
}

double ParseDouble(const QString& text) {
    double d = 0;
    return TextToDouble(text, d) ? d : 0.0;
}

float ParseSingle(const QString& text) {
    float f = 0;
    return TextToSingle(text, f) ? f : 0.0f;
}

qint32 ParseLong(const QString& text) {
    // A text of -1 gives the same result as a failed one.
    qint32 n = -1;
    return TextToLong(text, n) ? n : -1;
}

} // namespace CorvelModule
