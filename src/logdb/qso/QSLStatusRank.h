#pragma once

#include <QString>

namespace CorvelModule {

// The rank of a QSL-received letter (any case): "V" 7, "M" 6, "B" 5, "E" 4,
// "Y" and "S" 3, "R" 2, an empty, " ", "N" or "Q" 1, "X" and other texts 0,
// and -1 for "I" (invalid).
int QSLStatusRank(const QString& status);

// The services whose received statuses confirm a QSO.
enum class QSLService { Card, LoTW, eQSL };

// The confirmation level a received status (any case) gives for a service:
// a card's letters rank as QSLStatusRank does, a card marked requested ("R")
// only once one was sent (qslSent "Y", any case) and otherwise 1; LoTW and
// eQSL count "R" and "U" as 1 and know none of the card letters "E", "B"
// and "M" (0), eQSL no "S" either; -1 for "I" (invalid).
int QSLServiceLevel(QSLService service, const QString& status, const QString& qslSent = QString());

// The stronger of two QSL-received letters (any case): "V" over "M" over
// "B" over "E" over "Y"/"S" (as "Y") over "R" over an empty, " ", "N" or
// "Q" (as " ") over "X" and other texts (as ""); an "I" in either gives "".
QString GetStrongerQSLStatus(const QString& status1, const QString& status2);

} // namespace CorvelModule
