#pragma once

#include <QString>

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

} // namespace CorvelModule
