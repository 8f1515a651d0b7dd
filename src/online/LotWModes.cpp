/*
 * Decides whether a mode reported by LoTW covers a logged mode or submode. Equality is tried
 * first, then the hand-written rules for JT4, JT65 and PSK, and last a constant table of families,
 * each with whole names and prefixes. The first rule or row whose name equals the reported mode
 * gives the final answer.
 */
#include "online/LotWModes.h"

#include "common/ErrorLog.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace LOTW {

namespace {

struct Family {
    const char* family;
    QStringList members;   // whole texts
    QStringList prefixes;  // texts that begin with these
};

// A member must equal the mode entirely, while a prefix also takes longer texts: "JT9" as a prefix
// covers "JT9H".
bool covers(const Family& f, const QString& mode) {
    return f.members.contains(mode) ||
           std::any_of(f.prefixes.begin(), f.prefixes.end(), [&mode](const QString& p) { return mode.startsWith(p); });
}

// A row is not followed into another: AMTOR lists TOR and TOR lists GTOR, yet AMTOR does not cover
// GTOR. Built once, on the first call.
const std::vector<Family>& families() {
    static const std::vector<Family> table = {
        {"AMTOR", {"AMTORFEC", "TOR"}, {}},
        {"CHIP", {"CHIP64", "CHIP128", "CHIP"}, {}},
        {"CLOVER", {"CLO"}, {}},
        {"CW", {"CW", "PCW"}, {}},
        {"DIGVOICE", {"DIGVOICE", "C4FM", "DMR", "DSTAR", "FREEDV", "M17"}, {}},
        {"DIGITALVOICE", {"DIGVOICE", "C4FM", "DMR", "DSTAR", "FREEDV", "M17"}, {}},
        {"DOMINO",
         {"DOMINO", "DOMINOF", "DOMINOEX", "DOM-M", "DOM4", "DOM5", "DOM8", "DOM11", "DOM16", "DOM22", "DOM44", "DOM88"},
         {}},
        {"DYNAMIC", {"DYNAMIC", "VARA HF", "VARA SAT", "VARA FM 1200", "VARA FM 9600"}, {}},
        {"FSK", {"SCAMP_FAST", "SCAMP_SLOW", "SCAMP_VSLOW"}, {}},
        {"HELL", {"HELL", "HELL80", "FMHELL", "PSKHELL", "HELLX5", "HELLX9", "SLOWHELL", "FSKH245", "FSKH105"}, {}},
        {"JT9", {}, {"JT9"}},
        {"MFSK", {"JS8", "FT4", "FST4", "FST4W", "Q65", "JTMS", "FSQCALL", "FT2"}, {"MFSK"}},
        {"MTONE", {"SCAMP_OO", "SCAMP_OO_SLW"}, {}},
        {"OLIVIA", {}, {"OLIVIA"}},
        {"PACTOR", {"PAC", "PAC2", "PAC3"}, {}},
        {"PAX", {"PAX", "PAX2"}, {}},
        {"PACKET", {"PKT"}, {}},
        {"PSKAM", {"PSKAM10", "PSKAM31", "PSKAM50"}, {}},
        {"PSK31", {"PSK31", "QPSK31", "BPSK31"}, {}},
        {"PSK63", {"PSK63", "QPSK63", "BPSK63"}, {}},
        {"PSK125", {"PSK125", "QPSK125", "BPSK125"}, {}},
        {"QRA64", {}, {"QRA64"}},
        {"RTTY", {"RTTY", "ASCI"}, {}},
        {"THOR", {}, {"THOR"}},
        {"THROB", {}, {"THRB", "THROB"}},
        {"TOR", {"AMTORFEC", "GTOR", "NAVTEX", "SITORB"}, {}},
    };
    return table;
}

} // namespace

bool SearchModeMatch(const QString& theMode, const QString& searchMode) {
    try {
        // Rows such as MTONE do not list their own name, so this test is what lets a family match
        // itself.
        if (theMode == searchMode)
            return true;
        // The families whose rule is more than a list.
        if (theMode == u"JT4")
            return (searchMode.size() == 3 || searchMode.size() == 4) && searchMode.startsWith(QLatin1String("JT4"));
        // The length limit allows one character after the name: "JT65B" passes, "JT65B2" does not.
        // JT4 above works the same way.
        if (theMode == u"JT65")
            return (searchMode.size() == 4 || searchMode.size() == 5) && searchMode.startsWith(QLatin1String("JT65"));
        if (theMode == u"PSK") {
            // PSKHELL shares the prefix but belongs to the HELL row.
            if (searchMode.startsWith(QLatin1String("PSK")))
                return searchMode != u"PSKHELL";
            return searchMode.startsWith(QLatin1String("8PSK")) || searchMode.startsWith(QLatin1String("QPSK")) ||
                   searchMode == u"FSK31" || searchMode == u"SIM31";
        }
        // A family that is found returns here even when it does not cover the mode, so the log
        // line below is reached only for names without a rule.
        for (const Family& f : families())
            if (theMode == QLatin1String(f.family))
                return covers(f, searchMode);
        Common::DebugLog(QStringLiteral("LotW.SearchModeMatch: theMode = ") + theMode + QStringLiteral(", SearchMode = ") +
                         searchMode);
        return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.SearchModeMatch"));
        return false;
    }
}

} // namespace LOTW
