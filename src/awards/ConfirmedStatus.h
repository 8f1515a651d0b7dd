#pragma once

#include <QString>
#include <QtGlobal>

namespace CorvelModule {

// A QSL status letter as the award reports' confirmation columns show it:
// after upper-casing, "S", "V", "E", "B" and "M" (a confirmation) give "Y";
// "R", "X" and "I" (a request, a rejection, an invalid QSO) give ""; any
// other text ("Y" among them) is returned as it is.
inline QString ConfirmedStatus(const QString& letter) {
    const QString upper = letter.toUpper();
    for (const char* confirmed : {"S", "V", "E", "B", "M"})
        if (upper == QLatin1String(confirmed))
            return QStringLiteral("Y");
    for (const char* unconfirmed : {"R", "X", "I"})
        if (upper == QLatin1String(unconfirmed))
            return QString();
    return letter;
}

// The level a LoTW or eQSL received letter gives a QSO on the award scale
// (any case): "I" or "X" 0, "Y", "S" or "V" 3 where the confirmation counts
// for the award (else 1), anything else 1.
inline qint16 ElectronicConfirmationLevel(const QString& received, bool counts) {
    const QString upper = received.toUpper();
    if (upper == QLatin1String("I") || upper == QLatin1String("X"))
        return 0;
    if (upper == QLatin1String("Y") || upper == QLatin1String("S") || upper == QLatin1String("V"))
        return counts ? 3 : 1;
    return 1;
}

} // namespace CorvelModule
