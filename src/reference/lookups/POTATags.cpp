/*
 * Brings a typed park reference into its normal form by splitting it at the first hyphen and
 * testing the number: " k-12 " becomes "K-0012", while "k-1234" comes back as typed.
 */
#include "reference/lookups/POTATags.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"

#include <algorithm>

namespace POTADatabaseModule {

QString NormalizePOTATag(const QString& text) {
    try {
        const QString s = text.trimmed();
        // The shortest reference has three characters, such as "K-1".
        if (s.size() < 3)
            return QString();
        const qsizetype hyphen = s.indexOf(QLatin1Char('-'));
        if (hyphen < 0)
            return QString();
        const QString prefix = s.left(hyphen).toUpper();
        const QString number = s.mid(hyphen + 1);
        // A park number is digits only: a sign the integer test lets through
        // would give a reference such as K-00+1.
        const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // The length test also stops numbers with many leading zeros, such as 000012, whose value
        // alone would fit.
        if (!digits || !Common::IsInteger(number) || number.size() > 5)
            return QString();
        if (number.size() < 4)
            return prefix + QLatin1Char('-') + number.rightJustified(4, QLatin1Char('0'));
        return s;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("POTADatabaseModule.NormalizePOTATag"));
        return QString();
    }
}

} // namespace POTADatabaseModule
