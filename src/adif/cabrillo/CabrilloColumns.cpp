// The columns of a Cabrillo QSO line: fitting, modes, band designators and
// the received-exchange parsers.
#include "adif/cabrillo/Cabrillo.h"
#include "adif/cabrillo/CabrilloState.h"

#include "common/ErrorLog.h"
#include "reference/locations/GeoNumbers.h"
#include "reference/ModeTable.h"

#include <cmath>

namespace Cabrillo {
namespace {

// Builds the text of single QSO-line columns: it fits fields to a width, maps modes and bands to
// their designators, and picks a typed received exchange apart. The exchange parsers walk the
// upper-cased text character by character, collect ASCII digits and letters into groups and pass
// these to the padding helpers. Other characters are dropped, or at most separate two groups.
// Nothing is written to a stream here, and the one piece of shared state read is the DigitalAsDG
// flag, in CabrilloMode.
bool cabDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool cabLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// A group of digits as a 16-bit number; 0 when it is empty or too large.
qint16 digitGroup(const QString& digits) {
    bool ok = false;
    const int n = digits.toInt(&ok);
    // toInt fails on empty text and beyond 32 bits; the second test stops at the 16-bit limit, so
    // "32768" gives 0 instead of wrapping negative in the cast.
    return ok && n <= 32767 ? static_cast<qint16>(n) : 0;
}

// A serial number typed before the rest of an exchange: the number without
// its leading zeros, nothing when no digit was typed.
QString serialText(const QString& digits) {
    // "007" becomes "7" and "000" becomes "0", while an empty group stays empty so that the column
    // is left blank.
    return digits.isEmpty() ? QString() : QString::number(digitGroup(digits));
}

} // namespace

QString ZeroPadded(qint32 number, int digits) {
    // Widened to 64 bits first, because the magnitude of -2147483648 does not fit in 32.
    const QString magnitude = QString::number(std::abs(static_cast<qint64>(number)));
    // rightJustified pads but does not cut, so 12345 in 4 digits stays "12345". The sign comes on
    // top of the digit count: -5 in 3 digits is "-005".
    const QString padded = magnitude.rightJustified(digits, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + padded : padded;
}

// Text that yields no whole number counts as 0, so callers cannot tell it from a typed zero.
qint16 CabrilloInteger(const QString& text) { return GeoNumbers::ReadWhole(text).value_or(0); }

QString AppendField(const QString& text, qint16 width, bool rightAligned) {
    try {
        // left() returns the whole string for a negative count, so a negative width has to be
        // stopped here. The handler below catches the throw and the caller gets empty text.
        if (width < 0)
            throw std::invalid_argument("negative column width");
        // Cutting keeps the leftmost characters even for a right-aligned field: "12345" in width 4
        // gives "1234".
        if (text.size() >= width)
            return text.left(width);
        return rightAligned ? text.rightJustified(width, QLatin1Char(' ')) : text.leftJustified(width, QLatin1Char(' '));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.AppendField"));
        return QString();
    }
}

QString AppendNumericField(const QString& text, qint16 width) {
    try {
        // Text that already fills the column is cut and passed on unparsed; only shorter text is
        // read as a number, so "7" in width 3 becomes "007".
        if (text.size() >= width)
            return text.left(width);
        qint32 number = 0;
        if (const std::optional<double> value = GeoNumbers::ReadDecimal(text)) {
            const double rounded = GeoNumbers::RoundHalfEven(*value);
            // Converting a double outside the 32-bit range is undefined, so such a value leaves
            // the number at 0.
            if (rounded >= -2147483648.0 && rounded <= 2147483647.0)
                number = static_cast<qint32>(rounded);
        }
        return ZeroPadded(number, width);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.AppendNumericField"));
        return QString();
    }
}

QString CabrilloMode(const QString& mode) {
    try {
        const QString m = mode.toUpper();
        if (m == QLatin1String("CW"))
            return QStringLiteral("CW");
        if (m == QLatin1String("SSB") || m == QLatin1String("AM"))
            return QStringLiteral("PH");
        if (m == QLatin1String("FM"))
            return QStringLiteral("FM");
        if (m == QLatin1String("RTTY"))
            return QStringLiteral("RY");
        // Asked only after the named modes, so RTTY stays RY even when the contest sets
        // DigitalAsDG.
        if (!m.isEmpty() && CorvelModule::CountsForDXCCDIGI(m))
            return cabrilloState().DigitalAsDG ? QStringLiteral("DG") : QStringLiteral("RY");
        return QStringLiteral("??");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.CabrilloMode"));
        return QStringLiteral("??");
    }
}

QString GetVHFUHFFreq(const QString& band) {
    static const std::pair<const char*, const char*> designators[] = {
        {"6M", "50"},     {"4M", "70"},     {"2M", "144"},   {"1.25M", "222"}, {"70CM", "432"},  {"33CM", "902"},
        {"23CM", "1.2G"}, {"13CM", "2.3G"}, {"9CM", "3.4G"}, {"6CM", "5.7G"},  {"3CM", "10G"},   {"1.25CM", "24G"},
        {"6MM", "47G"},   {"4MM", "75G"},   {"2.5MM", "119G"}, {"2MM", "142G"}, {"1MM", "241G"}, {"SUBMM", "300G"},
    };
    // Whole names are compared, so "70cm" gives "432" and a band outside the table, such as 20M,
    // gives "?".
    const QString name = band.toUpper();
    for (const auto& [bandName, designator] : designators)
        if (name == QLatin1String(bandName))
            return QString::fromLatin1(designator);
    return QStringLiteral("?");
}

QString FormatSweepstakesRXExchange(const QString& exchange, const QString& section) {
    try {
        QString serial, precedence, check, found;
        // The phases are serial, precedence, check and section. A change between digits and
        // letters moves to the next one, spaces do not: "12B 74 EMA" and "1 2 B74EMA" both give "
        // 12 B 74 EMA".
        int phase = 1;
        for (const QChar c : exchange.toUpper()) {
            const bool digit = cabDigit(c);
            const bool letter = cabLetter(c);
            switch (phase) {
            case 1:
                if (digit) {
                    serial += c;
                } else if (letter) {
                    precedence += c;
                    phase = 2;
                }
                break;
            case 2:
                if (letter) {
                    precedence += c;
                } else if (digit) {
                    check += c;
                    phase = 3;
                }
                break;
            case 3:
                if (digit) {
                    check += c;
                } else if (letter) {
                    found += c;
                    phase = 4;
                }
                break;
            default:
                if (letter)
                    found += c;
                break;
            }
        }
        // The caller's section is used only when no letters followed the check.
        if (found.isEmpty())
            found = section;
        return AppendField(serialText(serial), 4, true) + QLatin1Char(' ') + precedence.trimmed() + QLatin1Char(' ') +
               check.trimmed() + QLatin1Char(' ') + found.trimmed();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.FormatSweepstakesRXExchange"));
        return QString();
    }
}

QString FormatStateQSOPartyRXExchange(const QString& exchange) {
    try {
        QString serial, location;
        bool letterSeen = false;
        for (const QChar c : exchange.toUpper()) {
            if (cabLetter(c)) {
                letterSeen = true;
                location += c;
            } else if (cabDigit(c)) {
                // Digits after the first letter belong to the location: "045 W4X" gives serial 45
                // and location W4X.
                if (letterSeen)
                    location += c;
                else
                    serial += c;
            }
        }
        return AppendField(serialText(serial), 4, true) + QLatin1Char(' ') + location;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.FormatStateQSOPartyRXExchange"));
        return QString();
    }
}

QString FormatCQWWRTTYRXExchange(const QString& exchange) {
    try {
        QString zone, state;
        bool zoneEnded = false, stateEnded = false;
        for (const QChar c : exchange.toUpper()) {
            if (cabDigit(c)) {
                // Zone and state may come in either order, and each closes when the other kind of
                // character follows it. "5 MA 3" and "MA 5" both give "05 MA ", the late 3 being
                // ignored.
                if (!state.isEmpty())
                    stateEnded = true;
                if (!zoneEnded)
                    zone += c;
            } else if (cabLetter(c)) {
                if (!zone.isEmpty())
                    zoneEnded = true;
                if (!stateEnded)
                    state += c;
            }
        }
        if (state.isEmpty())
            state = QStringLiteral("DX");
        const QString zoneText = zone.isEmpty() ? QString() : ZeroPadded(digitGroup(zone), 2);
        // Both columns are exactly two wide: a missing zone leaves two blanks, and "ONT" is cut to
        // "ON".
        return AppendField(zoneText, 2, false) + QLatin1Char(' ') + AppendField(state, 2, false) + QLatin1Char(' ');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.FormatCQWWRTTYRXExchange"));
        return QString();
    }
}

namespace {

// Two groups of digits: the first space after a digit of the first group
// starts the second, which takes every later digit.
std::pair<qint16, qint16> twoDigitGroups(const QString& exchange) {
    QString first, second;
    bool inSecond = false;
    // Leading spaces do not open the second group, and letters do not split one: "12A34 5" gives
    // 1234 and 5.
    for (const QChar c : exchange.toUpper()) {
        if (cabDigit(c))
            (inSecond ? second : first) += c;
        else if (c == QLatin1Char(' ') && !first.isEmpty())
            inSecond = true;
    }
    return {digitGroup(first), digitGroup(second)};
}

} // namespace

QString FormatAnartsRXExchange(const QString& exchange) {
    try {
        const auto [zone, time] = twoDigitGroups(exchange);
        // A missing group is written as zeros: "14 905" gives "14 0905", and "14" alone gives "14
        // 0000".
        return ZeroPadded(zone, 2) + QLatin1Char(' ') + ZeroPadded(time, 4);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.FormatAnartsRXExchange"));
        return QString();
    }
}

QString FormatVoltaRXExchange(const QString& exchange) {
    try {
        const auto [serial, zone] = twoDigitGroups(exchange);
        // Five digits hold the largest value digitGroup returns, so the first column keeps its
        // width: "27 8" gives "00027 08".
        return ZeroPadded(serial, 5) + QLatin1Char(' ') + ZeroPadded(zone, 2);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.FormatVoltaRXExchange"));
        return QString();
    }
}

} // namespace Cabrillo
