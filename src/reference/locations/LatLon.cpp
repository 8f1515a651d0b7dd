// Latitude and longitude texts: writing, the lenient, strict and ADIF
// readers, decimal degrees, validity and matching.
#include "reference/locations/Geography.h"
#include "reference/locations/GeoNumbers.h"

#include "common/ErrorLog.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace GeoNumbers {

double RoundHalfEven(double x) {
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

namespace {

// A text of digits alone (at most nine, after an optional minus sign): its
// value, which every locale reads alike; nullopt for any other text.
std::optional<double> plainWholeNumber(QStringView t) {
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t = t.mid(1);
    // Nine digits stay below the 32-bit limit, so the sum cannot overflow. Longer texts go to the
    // locale readers in ReadDecimal.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

} // namespace

std::optional<double> ReadDecimal(const QString& part) {
    QString t = part.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1Char('+')))
        t = t.mid(1).trimmed();
    if (const std::optional<double> whole = plainWholeNumber(t))
        return whole;
    bool ok = false;
    // The operator's locale comes first and the C locale is tried just when it refuses the text. A
    // text both would accept therefore takes its local meaning.
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint16> ReadWhole(const QString& part) {
    const std::optional<double> v = ReadDecimal(part);
    if (!v)
        return std::nullopt;
    const double r = RoundHalfEven(*v);
    // The range is tested after rounding and before the cast, because converting a double that
    // does not fit an integer type is undefined.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(r);
}

} // namespace GeoNumbers

namespace {

using LatLonModule::Angle;

void appendNumber(QString& text, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text += QLatin1StringView(digits, end - digits);
}

// Degrees, minutes and seconds, then the hemisphere: 46 30' 0" N. (Built
// in place: every QSO's repair in a recompute writes two.)
QString angleText(const Angle& a, QChar negative, QChar positive) {
    QString text;
    text.reserve(20);
    appendNumber(text, a.Degrees);
    text += QLatin1Char(' ');
    appendNumber(text, a.Minutes);
    text += QLatin1String("' ");
    appendNumber(text, a.Seconds);
    text += QLatin1String("\" ");
    text += a.Sign == -1 ? negative : positive;
    return text;
}

// Both readers: the hemisphere letter, then degrees, minutes and seconds
// found by the first blank, apostrophe and double quote.
Angle readLatLon(const QString& text, bool strict) {
    const Angle bad = LatLonModule::InvalidAngle();
    QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return bad;
    const QChar first = t[0];
    // The ADIF reader gets the text as passed in, not the trimmed copy, because it counts columns.
    if (first == QLatin1Char('N') || first == QLatin1Char('S') || first == QLatin1Char('E') ||
        first == QLatin1Char('W'))
        return CorvelModule::ParseADIFLocation(text);
    const int n = t.indexOf(QLatin1Char('N')), s = t.indexOf(QLatin1Char('S'));
    const int e = t.indexOf(QLatin1Char('E')), w = t.indexOf(QLatin1Char('W'));
    // The comparisons add up as 0 or 1 each, so two different hemisphere letters, such as N and W,
    // make the text unreadable.
    if ((n >= 0) + (s >= 0) + (e >= 0) + (w >= 0) > 1)
        return bad;
    qint16 sign = 1;
    if (n >= 0 || w >= 0) {
        // The letter becomes a blank instead of being removed, so it can separate numbers:
        // "45N30'" turns into "45 30'". The trim below then drops the blank that a letter at the
        // end leaves, which would otherwise pass for the one after the degrees.
        t[n >= 0 ? n : w] = QLatin1Char(' ');
        sign = -1;
    } else if (s >= 0 || e >= 0) {
        t[s >= 0 ? s : e] = QLatin1Char(' ');
    } else if (strict) {
        return bad;
    }
    t = t.trimmed();
    const int d = t.indexOf(QLatin1Char(' '));
    const int apostrophe = t.indexOf(QLatin1Char('\''));
    const int quote = t.indexOf(QLatin1Char('"'));
    if (strict && quote >= 0 && apostrophe < 0)
        return bad;

    // Parts that are absent stay 0; a part that is present but not a number becomes empty and
    // fails the whole angle. For "45 30' 15\"" the marks are at 2, 5 and 9, giving "45", "30" and
    // " 15", whose blank the number reader trims.
    std::optional<qint16> degrees = 0, minutes = 0, seconds = 0;
    if (d < 0 && apostrophe < 0) {
        degrees = GeoNumbers::ReadWhole(t);
    } else if (d < 0) {
        minutes = GeoNumbers::ReadWhole(t.left(apostrophe));
    } else {
        degrees = GeoNumbers::ReadWhole(t.left(d));
        if (apostrophe >= 0) {
            if (apostrophe < d)
                return bad;
            minutes = GeoNumbers::ReadWhole(t.mid(d + 1, apostrophe - d - 1));
            if (quote >= 0) {
                if (quote < apostrophe)
                    return bad;
                const QString part = t.mid(apostrophe + 1, quote - apostrophe - 1);
                // The two readings differ in fractions: 59.6 seconds become 59 in the strict one,
                // through LatSeconds, and 60 in the lenient one.
                if (strict) {
                    const std::optional<double> x = GeoNumbers::ReadDecimal(part);
                    seconds = x ? std::optional<qint16>(DXGridModule::LatSeconds(*x)) : std::nullopt;
                } else {
                    seconds = GeoNumbers::ReadWhole(part);
                }
            }
        }
    }
    if (!degrees || !minutes || !seconds)
        return bad;
    return Angle{*degrees, *minutes, *seconds, sign};
}

bool validAngle(const QString& text, int limit, const char* traceName) {
    try {
        if (text.trimmed().isEmpty())
            return false;
        const Angle a = LatLonModule::ParseStrictLatLon(text);
        // An unreadable angle fails here too, since its 360 degrees exceed both limits. The limit
        // itself passes just with nothing after it: 90 0' 0" is valid, 90 0' 1" is not.
        if (a.Degrees > limit || a.Minutes > 59 || a.Seconds > 59)
            return false;
        return a.Degrees < limit || (a.Minutes <= 0 && a.Seconds <= 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QLatin1String(traceName));
        return false;
    }
}

// The sign lets angles on both sides of zero be compared by subtraction: 20 seconds North and 30
// seconds South are -20 and 30, so 50 apart.
qint32 signedSeconds(const Angle& a) {
    return (static_cast<qint32>(a.Degrees) * 3600 + a.Minutes * 60 + a.Seconds) * a.Sign;
}

} // namespace

namespace LatLonModule {

Angle InvalidAngle() { return Angle{kUnreadable, 0, 0, 1}; }

QString LatitudeString(const Location& where) {
    return angleText(where.Latitude, QLatin1Char('N'), QLatin1Char('S'));
}

QString LongitudeString(const Location& where) {
    return angleText(where.Longitude, QLatin1Char('W'), QLatin1Char('E'));
}

Angle ParseStrictLatLon(const QString& text) { return readLatLon(text, true); }

QString StripSeconds(const QString& text) {
    try {
        const int p = text.indexOf(QLatin1Char('"')); // 0-based
        if (p < 3 || p == text.size() - 1)
            return text;
        // The search runs backwards from the quote and so finds the blank before the seconds. In
        // "45 30' 15\" N" that is position 6; the text up to and including it is joined to what
        // follows the quote.
        const int blank = text.lastIndexOf(QLatin1Char(' '), p);
        if (blank < 1)
            return text;
        return text.left(blank + 1) + text.mid(p + 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LatLonModule.StripSeconds"));
        return text;
    }
}

Angle FromDecimal(double degrees) {
    // Written as a negated comparison so that NaN is refused as well. Large negative values pass
    // this test and are stopped below, before the 16-bit cast.
    if (!(degrees < 360.0))
        return InvalidAngle();
    const double x = std::fabs(degrees);
    const double whole = std::trunc(x);
    if (whole > 32767.0)
        return InvalidAngle();
    Angle a;
    a.Sign = degrees < 0 ? -1 : 1;
    a.Degrees = static_cast<qint16>(whole);
    // For 45.5042 the remainder gives 30.252 minutes, and the 0.252 left gives 15.12 seconds,
    // stored as 45 30' 15". LatSeconds returns at most 59, so no carry into the minutes is needed.
    const double r = (x - whole) * 60.0;
    a.Minutes = static_cast<qint16>(std::trunc(r));
    a.Seconds = DXGridModule::LatSeconds((r - a.Minutes) * 60.0);
    return a;
}

float ToDecimal(const Angle& a) {
    const double v = a.Degrees + a.Minutes / 60.0 + a.Seconds / 3600.0;
    return static_cast<float>(a.Sign < 0 ? -v : v);
}

bool ValidLatitude(const QString& text) { return validAngle(text, 90, "LatLonModule.ValidLatitude"); }
bool ValidLongitude(const QString& text) { return validAngle(text, 180, "LatLonModule.ValidLongitude"); }

// An unreadable angle matches nothing: its 360 degrees are a marker, not a
// position, so two unreadable texts (or one and 359 59' 30") do not agree.
bool LatitudeMatch(const Angle& a, const Angle& b) {
    if (!IsReadable(a) || !IsReadable(b))
        return false;
    return std::abs(signedSeconds(a) - signedSeconds(b)) <= 60;
}

bool LongitudeMatch(const Angle& a, const Angle& b) {
    if (!IsReadable(a) || !IsReadable(b))
        return false;
    const qint32 x = signedSeconds(a), y = signedSeconds(b);
    if (std::abs(x - y) <= 60)
        return true;
    // 180 West and 180 East are the same meridian, though their signed seconds lie a full circle
    // apart.
    if (a.Degrees == 180 && b.Degrees == 180)
        return true;
    // On opposite sides of the meridian the gap is the full circle of 1296000 seconds less both
    // magnitudes: 179 59' 40" W and 179 59' 50" E give 1296000 - 1295970 = 30, a match.
    return a.Degrees == 179 && b.Degrees == 179 && a.Sign != b.Sign && 1296000 - (std::abs(x) + std::abs(y)) <= 60;
}

} // namespace LatLonModule

namespace DXGridModule {

qint16 LatSeconds(double x) {
    // These ranges must be tested before the rounding: 0.3 gives 1, 29.7 gives 29, 30.2 gives 31
    // and 59.7 gives 59. Exact whole values such as 0 and 30 fall through unchanged.
    if (x > 0 && x < 1)
        return 1;
    if (x > 29 && x < 30)
        return 29;
    if (x > 30 && x < 31)
        return 31;
    if (x > 59)
        return 59;
    const double r = GeoNumbers::RoundHalfEven(x);
    // Values above 59 have already returned, so what fails here is NaN or a number far below zero;
    // it is reported and counts as 0.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        Common::ReportError(6, QStringLiteral("DXGridModule.LatSeconds ") + QString::number(x));
        return 0;
    }
    return static_cast<qint16>(r);
}

} // namespace DXGridModule

namespace CorvelModule {

LatLonModule::Angle ParseLatLonString(const QString& text) { return readLatLon(text, false); }

LatLonModule::Angle ParseADIFLocation(const QString& text) {
    const Angle bad = LatLonModule::InvalidAngle();
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return bad;
    const QChar letter = t[0];
    qint16 sign = 1;
    if (letter == QLatin1Char('N') || letter == QLatin1Char('W'))
        sign = -1;
    else if (letter != QLatin1Char('S') && letter != QLatin1Char('E'))
        return bad;
    // The columns are those of the text as passed in: a blank before the
    // letter shifts them and the text does not read.
    const std::optional<qint16> degrees = GeoNumbers::ReadWhole(text.mid(1, 3));
    if (!degrees || *degrees == LatLonModule::kUnreadable)
        return bad;
    bool ok = false;
    // In "N045 30.250" the degrees are columns 1 to 3 and the minutes the six from column 5.
    // 30.250 splits into 30 minutes and 0.25 times 60, or 15 seconds. The C locale fixes the full
    // stop as decimal mark.
    const float m = QLocale::c().toFloat(text.mid(5, 6).trimmed(), &ok);
    if (!ok || !std::isfinite(m) || m == -1.0f || std::fabs(m) > 32767.0f)
        return bad;
    Angle a;
    a.Sign = sign;
    a.Degrees = *degrees;
    a.Minutes = static_cast<qint16>(std::trunc(m));
    a.Seconds = DXGridModule::LatSeconds(static_cast<float>((m - static_cast<float>(a.Minutes)) * 60.0f));
    return a;
}

} // namespace CorvelModule
