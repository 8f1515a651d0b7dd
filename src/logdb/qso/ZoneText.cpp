/*
 * Reads zone texts as numbers and writes them back in a short plain form. Both text functions pass
 * a text already in that form through untouched; others go through ParseZone, whose reading
 * decides what counts as a number.
 */
#include "logdb/qso/ZoneText.h"

#include "logdb/ItemNumbers.h"

#include <cmath>

namespace {

// One or two digits without a leading zero: the zone as it is stored, and
// as every reading reads it.
bool storedForm(const QString& text) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return !text.isEmpty() && text.size() <= 2 && text.at(0) != u'0' && digit(text.at(0)) &&
           (text.size() == 1 || digit(text.at(1)));
}

} // namespace

namespace CorvelModule {

std::optional<int> ParseZone(const QString& text, ZoneReading reading) {
    switch (reading) {
    case ZoneReading::Digits: {
        bool ok = false;
        const short zone = text.trimmed().toShort(&ok);
        return ok ? std::optional<int>(zone) : std::nullopt;
    }
    case ZoneReading::LeadingDigits: {
        const QString t = text.trimmed();
        qsizetype end = 0;
        // Without a leading digit the result is 0, not nullopt; stopping at 18 digits keeps
        // toLongLong from overflowing.
        while (end < t.size() && end < 18 && t.at(end).isDigit())
            ++end;
        return end == 0 ? 0 : static_cast<qint16>(t.left(end).toLongLong());
    }
    case ZoneReading::WholePart: {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        // The bound keeps the cast to int defined; "14.9" gives 14.
        if (!ok || !std::isfinite(number) || std::fabs(number) >= 2147483648.0)
            return std::nullopt;
        return static_cast<int>(std::trunc(number));
    }
    case ZoneReading::LocaleNumber:
        break;
    }
    qint16 zone = 0;
    return TextToInteger(text, zone) ? std::optional<int>(zone) : std::nullopt;
}

QString StoredZoneText(const QString& text) {
    if (text.isEmpty() || storedForm(text))
        return text;
    // Unreadable text and zone 0 both end up empty, while "05" becomes "5".
    const int zone = ParseZone(text).value_or(0);
    return zone != 0 ? QString::number(zone) : QString();
}

QString TypedZoneText(const QString& text, ZoneReading reading) {
    if (storedForm(text))
        return text;
    // Unlike in StoredZoneText a zone of 0 stays "0", so "abc" read by LeadingDigits gives "0".
    const std::optional<int> zone = ParseZone(text, reading);
    return zone ? QString::number(*zone) : QString();
}

} // namespace CorvelModule
