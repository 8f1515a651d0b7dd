/*
 * Replaces outdated or numeric province codes with the codes in use, one table for each country or
 * region. The functions share one exact lookup, keep no state and hand back a code they don't
 * list.
 */
#include "adif/ProvinceCorrections.h"

#include <initializer_list>
#include <utility>

namespace {

// Compares with case and stops at the first match, so a replacement is not itself looked up again.
QString replaced(const QString& code, std::initializer_list<std::pair<const char*, const char*>> table) {
    for (const auto& [from, to] : table)
        if (code == QLatin1String(from))
            return QString::fromLatin1(to);
    return code;
}

} // namespace

namespace ADIF {

QString CorrectCanadianProvince(const QString& code) {
    return replaced(code, {{"NF", "NL"}, {"LB", "NL"}, {"LAB", "NL"}, {"PQ", "QC"}, {"PEI", "PE"}});
}

QString CorrectItalianProvince(const QString& code) { return replaced(code, {{"FO", "FC"}, {"PS", "PU"}}); }

QString CorrectSardinianProvince(const QString& code) { return replaced(code, {{"MD", "VS"}}); }

// The code is trimmed before the lookup, so " 11 " gives "BJ", and a code outside the table comes
// back trimmed too.
QString CorrectChineseProvince(const QString& code) {
    return replaced(code.trimmed(), {{"11", "BJ"}, {"12", "TJ"}, {"13", "HE"}, {"14", "SX"}, {"15", "NM"},
                                     {"21", "LN"}, {"22", "JL"}, {"23", "HL"}, {"31", "SH"}, {"32", "JS"},
                                     {"33", "ZJ"}, {"34", "AH"}, {"35", "FJ"}, {"36", "JX"}, {"37", "SD"},
                                     {"41", "HA"}, {"42", "HB"}, {"43", "HN"}, {"44", "GD"}, {"45", "GX"},
                                     {"46", "HI"}, {"50", "CQ"}, {"51", "SC"}, {"52", "GZ"}, {"53", "YN"},
                                     {"54", "XZ"}, {"61", "SN"}, {"62", "GS"}, {"63", "QH"}, {"64", "NX"},
                                     {"65", "XJ"}});
}

} // namespace ADIF
