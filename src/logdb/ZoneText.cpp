#include "logdb/ZoneText.h"

#include "common/LocaleText.h"

#include <cmath>

namespace CorvelModule {

std::optional<int> ParseZone(const QString& text, ZoneReading reading) {
    if (reading == ZoneReading::Digits) {
        bool ok = false;
        const int zone = text.trimmed().toInt(&ok);
        return ok ? std::optional<int>(zone) : std::nullopt;
    }
    double d = 0;
    if (!Common::LocaleTextToNumber(text, d) || !std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int>(r);
}

QString StoredZoneText(const QString& text) {
    if (text.isEmpty())
        return text;
    const int zone = ParseZone(text).value_or(0);
    return zone != 0 ? QString::number(zone) : QString();
}

QString TypedZoneText(const QString& text) {
    const std::optional<int> zone = ParseZone(text);
    return zone ? QString::number(*zone) : QString();
}

} // namespace CorvelModule
