#include "logdb/ZoneText.h"

#include "logdb/ItemNumbers.h"

namespace CorvelModule {

std::optional<int> ParseZone(const QString& text, ZoneReading reading) {
    if (reading == ZoneReading::Digits) {
        bool ok = false;
        const short zone = text.trimmed().toShort(&ok);
        return ok ? std::optional<int>(zone) : std::nullopt;
    }
    qint16 zone = 0;
    return TextToInteger(text, zone) ? std::optional<int>(zone) : std::nullopt;
}

QString StoredZoneText(const QString& text) {
    if (text.isEmpty())
        return text;
    const int zone = ParseZone(text).value_or(0);
    return zone != 0 ? QString::number(zone) : QString();
}

QString TypedZoneText(const QString& text, ZoneReading reading) {
    const std::optional<int> zone = ParseZone(text, reading);
    return zone ? QString::number(*zone) : QString();
}

} // namespace CorvelModule
