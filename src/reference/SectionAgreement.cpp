#include "reference/SectionAgreement.h"

namespace CorvelModule {

// The QTH definition table is not loaded in this release: beyond the fixed
// rules no state, province or section is known to agree.

bool ValidStateSectionAbbrev(const QString& state, const QString& section) {
    const QString st = state.trimmed().toUpper(), sec = section.trimmed().toUpper();
    if (sec == QStringLiteral("PAC"))
        return st == QStringLiteral("HI");
    if (sec == QStringLiteral("MDC"))
        return st == QStringLiteral("MD") || st == QStringLiteral("DC");
    return false;
}

bool ValidProvinceSectionAbbrev(const QString& province, const QString& section) {
    const QString pr = province.trimmed().toUpper(), sec = section.trimmed().toUpper();
    if (sec == QStringLiteral("NB") || sec == QStringLiteral("NL") || sec == QStringLiteral("NS") ||
        sec == QStringLiteral("PE"))
        return pr == sec;
    if (sec == QStringLiteral("TER"))
        return pr == QStringLiteral("NT") || pr == QStringLiteral("NU");
    if (sec == QStringLiteral("YUK"))
        return pr == QStringLiteral("YT");
    return false;
}

QString DeduceArea(const QString& section) {
    Q_UNUSED(section);
    return QString();
}

} // namespace CorvelModule
