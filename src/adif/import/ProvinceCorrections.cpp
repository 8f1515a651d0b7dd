/*
 * Maps outdated or variant province codes to the ones in use through small fixed tables, one
 * function for each country or region. The letter codes go through one shared lookup, while the
 * Chinese codes are matched as numbers. Each result passes through a helper that logs input and
 * output when debugging is on. No state is kept between calls.
 */
#include "adif/import/ProvinceCorrections.h"

#include "common/ErrorLog.h"

#include <initializer_list>
#include <utility>

namespace {

// The table's code for the trimmed, upper-cased code; the code exactly as
// passed when no row applies.
QString replaced(const QString& code, std::initializer_list<std::pair<const char*, const char*>> table) {
    // Only the comparison uses the cleaned key: " lab " gives "NL", but an unlisted " on " comes
    // back with its blanks and case.
    const QString key = code.trimmed().toUpper();
    for (const auto& [from, to] : table)
        if (key == QLatin1String(from))
            return QString::fromLatin1(to);
    return code;
}

// Hands the result through unchanged, so a correction can be returned and logged in one
// expression.
QString logged(const char* head, const char* middle, const QString& in, const QString& out) {
    if (Common::GetDebug())
        Common::DebugLog(QString::fromLatin1(head) + in + QString::fromLatin1(middle) + out);
    return out;
}

} // namespace

namespace ADIF {

QString CorrectCanadianProvince(const QString& code) {
    return logged("ADIF.CorrectProvince, theProvince = ", ", CorrectCanadianProvince = ", code,
                  replaced(code, {{"NF", "NL"}, {"LB", "NL"}, {"LAB", "NL"}, {"PQ", "QC"}, {"PEI", "PE"}}));
}

QString CorrectItalianProvince(const QString& code) {
    return logged("ADIF.CorrectItalianProvince, theProvince = ", ", CorrectItalianProvince = ", code,
                  replaced(code, {{"FO", "FC"}, {"PS", "PU"}}));
}

QString CorrectSardinianProvince(const QString& code) {
    return logged("ADIF.CorrectSardinianProvince, theProvince = ", ", CorrectSardinianProvince = ", code,
                  replaced(code, {{"MD", "VS"}}));
}

QString CorrectChineseProvince(const QString& code) {
    static const std::pair<int, const char*> table[] = {
        {34, "AH"}, {11, "BJ"}, {50, "CQ"}, {35, "FJ"}, {62, "GS"}, {44, "GD"}, {45, "GX"}, {52, "GZ"},
        {46, "HI"}, {13, "HE"}, {23, "HL"}, {41, "HA"}, {42, "HB"}, {43, "HN"}, {32, "JS"}, {36, "JX"},
        {22, "JL"}, {21, "LN"}, {15, "NM"}, {64, "NX"}, {63, "QH"}, {61, "SN"}, {37, "SD"}, {31, "SH"},
        {14, "SX"}, {51, "SC"}, {12, "TJ"}, {65, "XJ"}, {54, "XZ"}, {53, "YN"}, {33, "ZJ"}};
    QString result = code;
    bool ok = false;
    // Reading a number makes blanks and leading zeros harmless: " 044 " is 44 and gives "GD".
    // Letters such as "GD" fail to read and stay as they are, as does an unlisted number such as
    // 99.
    const int n = code.trimmed().toInt(&ok);
    if (ok && n >= 0 && n <= 32767)
        for (const auto& [number, letters] : table)
            if (number == n) {
                result = QString::fromLatin1(letters);
                break;
            }
    return logged("ADIF.CorrectChineseProvince, ProvinceCode = ", ", CorrectChineseProvince = ", code, result);
}

} // namespace ADIF
