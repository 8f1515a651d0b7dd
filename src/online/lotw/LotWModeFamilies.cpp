/*
 * Decides whether a mode reported by LoTW stands for a logged mode or submode. Equality is tried
 * first, then the reported mode is looked up as the head of a family whose members are listed by
 * exact name or by prefix. The lookup has three answers, covered, not covered and no such family,
 * and only the last one writes a debug line. No state is kept between calls, and an exception is
 * reported and answered as no match.
 */
#include "online/lotw/LotWModeFamilies.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"

#include <QStringList>

#include <optional>

namespace LOTW {

namespace {

bool oneOf(const QString& mode, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (mode == QLatin1String(name))
            return true;
    return false;
}

bool begins(const QString& mode, const char* prefix) { return mode.startsWith(QLatin1String(prefix)); }

// Whether the family covers the mode; nullopt when theMode heads no family.
std::optional<bool> familyCovers(const QString& family, const QString& m) {
    // A family need not list its own name: "AMTOR" against "AMTOR" is settled by the equality test
    // in SearchModeMatch before this function is called.
    if (family == QLatin1String("AMTOR"))
        return oneOf(m, {"AMTORFEC", "TOR"});
    if (family == QLatin1String("CHIP"))
        return oneOf(m, {"CHIP64", "CHIP128", "CHIP"});
    if (family == QLatin1String("CLOVER"))
        return oneOf(m, {"CLO"});
    if (family == QLatin1String("CW"))
        return oneOf(m, {"CW", "PCW"});
    // Two spellings head the same family, and "DIGITALVOICE" therefore also covers a logged
    // "DIGVOICE".
    if (family == QLatin1String("DIGVOICE") || family == QLatin1String("DIGITALVOICE"))
        return oneOf(m, {"DIGVOICE", "C4FM", "DMR", "DSTAR", "FREEDV", "M17"});
    if (family == QLatin1String("DOMINO"))
        return oneOf(m, {"DOMINO", "DOMINOF", "DOMINOEX", "DOM-M", "DOM4", "DOM5", "DOM8", "DOM11", "DOM16", "DOM22",
                         "DOM44", "DOM88"});
    if (family == QLatin1String("DYNAMIC"))
        return oneOf(m, {"DYNAMIC", "VARA HF", "VARA SAT", "VARA FM 1200", "VARA FM 9600"});
    if (family == QLatin1String("FSK"))
        return oneOf(m, {"SCAMP_FAST", "SCAMP_SLOW", "SCAMP_VSLOW"});
    if (family == QLatin1String("HELL"))
        return oneOf(m, {"HELL", "HELL80", "FMHELL", "PSKHELL", "HELLX5", "HELLX9", "SLOWHELL", "FSKH245", "FSKH105"});
    // The length test allows at most one character after the prefix: "JT4" and "JT4G" match, a
    // longer name does not.
    if (family == QLatin1String("JT4"))
        return (m.size() == 3 || m.size() == 4) && begins(m, "JT4");
    if (family == QLatin1String("JT65"))
        return (m.size() == 4 || m.size() == 5) && begins(m, "JT65");
    if (family == QLatin1String("JT9"))
        return begins(m, "JT9");
    // The prefix takes in names such as "MFSK16"; the listed modes belong to the family without
    // sharing its name.
    if (family == QLatin1String("MFSK"))
        return begins(m, "MFSK") || oneOf(m, {"JS8", "FT4", "FST4", "FST4W", "Q65", "JTMS", "FSQCALL", "FT2"});
    if (family == QLatin1String("MTONE"))
        return oneOf(m, {"SCAMP_OO", "SCAMP_OO_SLW"});
    if (family == QLatin1String("OLIVIA"))
        return begins(m, "OLIVIA");
    if (family == QLatin1String("PACTOR"))
        return oneOf(m, {"PAC", "PAC2", "PAC3"});
    if (family == QLatin1String("PAX"))
        return oneOf(m, {"PAX", "PAX2"});
    if (family == QLatin1String("PACKET"))
        return oneOf(m, {"PKT"});
    if (family == QLatin1String("PSKAM"))
        return oneOf(m, {"PSKAM10", "PSKAM31", "PSKAM50"});
    // "PSKHELL" starts like a PSK mode but is listed under HELL, so it must be excluded before the
    // prefix decides.
    if (family == QLatin1String("PSK")) {
        if (begins(m, "PSK"))
            return m != QLatin1String("PSKHELL");
        return begins(m, "8PSK") || begins(m, "QPSK") || oneOf(m, {"FSK31", "SIM31"});
    }
    // The numbered PSK families compare whole names, so "PSK31" covers "QPSK31" but not "PSK63".
    if (family == QLatin1String("PSK31"))
        return oneOf(m, {"PSK31", "QPSK31", "BPSK31"});
    if (family == QLatin1String("PSK63"))
        return oneOf(m, {"PSK63", "QPSK63", "BPSK63"});
    if (family == QLatin1String("PSK125"))
        return oneOf(m, {"PSK125", "QPSK125", "BPSK125"});
    if (family == QLatin1String("QRA64"))
        return begins(m, "QRA64");
    if (family == QLatin1String("RTTY"))
        return oneOf(m, {"RTTY", "ASCI"});
    if (family == QLatin1String("THOR"))
        return begins(m, "THOR");
    if (family == QLatin1String("THROB"))
        return begins(m, "THRB") || begins(m, "THROB");
    if (family == QLatin1String("TOR"))
        return oneOf(m, {"AMTORFEC", "GTOR", "NAVTEX", "SITORB"});
    // Kept apart from false, so that the caller can tell an unknown head from a family that does
    // not cover the mode.
    return std::nullopt;
}

} // namespace

bool SearchModeMatch(const QString& theMode, const QString& searchMode) {
    try {
        // Two empty strings are equal too and count as a match.
        if (theMode == searchMode)
            return true;
        if (const std::optional<bool> covered = familyCovers(theMode, searchMode))
            return *covered;
        Common::DebugLog(QStringLiteral("LotW.SearchModeMatch: theMode = ") + theMode + QStringLiteral(", SearchMode = ") +
                         searchMode);
        return false;
    } catch (const std::exception& e) {
        Common::ProcedureScope("LotW").report(e);
        return false;
    }
}

} // namespace LOTW
