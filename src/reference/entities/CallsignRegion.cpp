/*
 * Sorts a callsign into Russian, other former-USSR, other or non-amateur by the characters it
 * begins with. CallsignRegion upper-cases the text, splits it at its slashes, uses the suffix
 * lists to set aside parts that name no country, chooses the part that decides and hands it to
 * regionOfPrefix. Nothing is kept between calls, so their order does not matter.
 */
#include "reference/entities/CallsignRegion.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"

#include <QStringList>

namespace {

bool inList(const QString& text, std::initializer_list<const char*> list) {
    for (const char* entry : list)
        if (text == QLatin1String(entry))
            return true;
    return false;
}

bool ignorable(const QString& part) {
    return RDADatabaseModule::IgnoreSingleCharSuffix(part) || RDADatabaseModule::IgnoreMultiCharSuffix(part);
}

// Of two parts around a slash, the shorter is the prefix (the first on a tie).
void shorterFirst(const QString& a, const QString& b, QString& prefix, QString& second) {
    // The longer part is kept as second because the shorter may turn out to be a bare call-area
    // digit, and the caller then goes back to it.
    if (b.size() < a.size()) {
        prefix = b;
        second = a;
    } else {
        prefix = a;
        second = b;
    }
}

qint16 regionOfPrefix(const QString& p) {
    if (p.startsWith(QLatin1Char('R')))
        return RDADatabaseModule::RussianRegion;
    // An empty part or a lone letter other than R cannot be matched against the two-character
    // lists, so even "U" alone counts as non-Russian.
    if (p.size() < 2)
        return RDADatabaseModule::NonRussianRegion;
    const QString two = p.left(2);
    // For U the list holds the exceptions: "UR5ABC" gives "UR", which is listed, so former-USSR;
    // "UA9XYZ" gives "UA", which is not, so Russian.
    if (p.startsWith(QLatin1Char('U')))
        return inList(two, {"UJ", "UK", "UM", "U8", "UN", "UO", "UP", "UQ", "UR", "US", "UT", "UU", "UV", "UW", "UX",
                            "UY", "UZ", "U5"})
                   ? RDADatabaseModule::USSRRegion
                   : RDADatabaseModule::RussianRegion;
    // ER, ES and EU-EW are not among them.
    return inList(two, {"4J", "4K", "4L", "EK", "EM", "EN", "EO", "EX", "EY", "EZ", "LY", "YL"})
               ? RDADatabaseModule::USSRRegion
               : RDADatabaseModule::NonRussianRegion;
}

} // namespace

namespace RDADatabaseModule {

qint16 CallsignRegion(const QString& callsign) {
    qint16 region = NonRussianRegion;
    try {
        Common::DebugLog(QStringLiteral("RDADatabaseModule.CallsignRegion theCall = ") + callsign);
        const QString upper = callsign.toUpper();
        if (callsign.trimmed().isEmpty()) {
            region = NonRussianRegion;
        } else if (upper.contains(QLatin1Char('-'))) {
            // One hyphen anywhere is enough, and it is tested before the slashes are looked at, so
            // "R1A-22/P" ends here too.
            region = NotAmateurRadioCallsign;
        } else {
            QString prefix = upper, second;
            const QStringList parts = upper.split(QLatin1Char('/'));
            if (parts.size() == 2) {
                // "UA9XYZ/P" is decided by UA9XYZ, while "DL/UA9XYZ" is decided by the shorter DL
                // and is non-Russian.
                if (ignorable(parts[1]))
                    prefix = parts[0];
                else
                    shorterFirst(parts[0], parts[1], prefix, second);
            } else if (parts.size() > 2) {
                // Everything from the third part on, slashes included. The second part gets a say
                // only when this rest is a known suffix and the second part is not one itself.
                const QString rest = upper.section(QLatin1Char('/'), 2);
                if (!ignorable(rest) || ignorable(parts[1]))
                    prefix = parts[0];
                else
                    shorterFirst(parts[0], parts[1], prefix, second);
            }
            bool decided = false;
            // A numeric prefix is a call area, so the other part decides: "UA9XYZ/1/P" gives
            // prefix "1" and second "UA9XYZ", hence Russian. Two numeric parts, as in "12/3", name
            // no country.
            if (Common::IsInteger(prefix) && !second.isEmpty()) {
                if (Common::IsInteger(second)) {
                    region = NonRussianRegion;
                    decided = true;
                } else {
                    prefix = second;
                }
            }
            if (!decided)
                region = regionOfPrefix(prefix);
        }
        Common::DebugLog(QStringLiteral("RDADatabaseModule.CallsignRegion = ") + RegionName(region));
    } catch (const std::exception& e) {
        // A failure is reported and answered like a callsign from elsewhere, so callers need not
        // handle exceptions of their own.
        Common::ReportError(e, QStringLiteral("RDADatabaseModule.CallsignRegion"));
        return NonRussianRegion;
    }
    return region;
}

QString RegionName(qint16 region) {
    switch (region) {
    case NonRussianRegion: return QStringLiteral("NonRussianRegion");
    case RussianRegion: return QStringLiteral("RussianRegion");
    case USSRRegion: return QStringLiteral("USSRRegion");
    case NotAmateurRadioCallsign: return QStringLiteral("NotAmateurRadioCallsign");
    default: return QString();
    }
}

// Folding to lower case here lets CallsignRegion pass its upper-case parts unchanged.
bool IgnoreSingleCharSuffix(const QString& part) { return inList(part.toLower(), {"a", "m", "p", "b"}); }

bool IgnoreMultiCharSuffix(const QString& part) {
    return inList(part.toLower(), {"ant", "qrp", "qrpp", "mm", "mm1", "mm2", "mm3", "am", "mobile", "nd", "lh", "yl",
                                   "ff", "ag", "aa", "kt", "fjl", "p", "n"});
}

} // namespace RDADatabaseModule
