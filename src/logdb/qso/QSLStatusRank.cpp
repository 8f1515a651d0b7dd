/*
 * Turns status letters into ordered numbers so that confirmations can be compared, adjusts the
 * number for a service, and turns the higher of two back into a letter.
 */
#include "logdb/qso/QSLStatusRank.h"

#include <algorithm>

namespace CorvelModule {

int QSLStatusRank(const QString& status) {
    const QString s = status.toUpper();
    if (s == QLatin1String("I"))
        return -1;
    if (s.isEmpty() || s == QLatin1String(" ") || s == QLatin1String("N") || s == QLatin1String("Q"))
        return 1;
    if (s == QLatin1String("R"))
        return 2;
    if (s == QLatin1String("Y") || s == QLatin1String("S"))
        return 3;
    if (s == QLatin1String("E"))
        return 4;
    if (s == QLatin1String("B"))
        return 5;
    if (s == QLatin1String("M"))
        return 6;
    if (s == QLatin1String("V"))
        return 7;
    return 0;
}

int QSLServiceLevel(QSLService service, const QString& status, const QString& qslSent) {
    const QString s = status.toUpper();
    const int rank = QSLStatusRank(s);
    // A card "R" gives 1 with qslSent "N" and 2 with "y".
    if (service == QSLService::Card)
        return s == QLatin1String("R") && qslSent.toUpper() != QLatin1String("Y") ? 1 : rank;
    // Must come before the rank is used, because QSLStatusRank gives "U" 0.
    if (s == QLatin1String("R") || s == QLatin1String("U"))
        return 1;
    if ((rank >= 4 && rank <= 6) || (service == QSLService::eQSL && s == QLatin1String("S")))
        return 0;
    return rank;
}

QString GetStrongerQSLStatus(const QString& status1, const QString& status2) {
    const int a = QSLStatusRank(status1);
    const int b = QSLStatusRank(status2);
    // Tested apart from the maximum, which would let the other status win over an "I".
    if (a == -1 || b == -1)
        return QString();
    // Indexed by rank, so the order must follow QSLStatusRank: "S" and "r" rank 3 and 2, and index
    // 3 gives "Y".
    static const char* const letters[] = {"", " ", "R", "Y", "E", "B", "M", "V"};
    return QString::fromLatin1(letters[std::max(a, b)]);
}

} // namespace CorvelModule
