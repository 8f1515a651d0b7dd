/*
 * Works out the number for the next QSO from two sources, the counter's text and the highest
 * number the log holds, in 64 bits so that a step past the 32-bit range is seen and refused
 * instead of overflowing.
 */
#include "logdb/qso/QSONumbers.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <algorithm>
#include <limits>

namespace CorvelModule {

bool HighestQSONumber(qint64& highest) {
    const dao::Value v =
        GetLogDatabase().greatest(QStringLiteral("QSOs"), QSOFieldName(Item::APP_Varnoke_QSO_NUMBER));
    if (v.isNull())
        return false;
    bool ok = false;
    highest = v.toString().toLongLong(&ok);
    return ok;
}

qint64 NextQSONumber(const QString& counter, bool* counterRead) {
    bool ok = false;
    const qint64 last = counter.trimmed().toLongLong(&ok);
    ok = ok && last >= std::numeric_limits<qint32>::min() && last < std::numeric_limits<qint32>::max();
    if (counterRead)
        *counterRead = ok;
    // Counter "120" with a highest number of 150 gives 121 here and 151 below; counter "200" keeps
    // 201.
    qint64 next = ok ? last + 1 : 1;
    try {
        qint64 highest = 0;
        if (HighestQSONumber(highest))
            next = std::max(next, highest + 1);
    } catch (const std::exception& e) {
        // The counter alone decides, as it says.
        Common::WriteErrorLog(QStringLiteral("CorvelModule.NextQSONumber: the highest QSO number could not be read: ") +
                              Common::ErrorDescription(e));
        // With neither source readable, 1 could already be taken, so no number is given.
        next = ok ? last + 1 : -1;
    }
    return next > std::numeric_limits<qint32>::max() ? -1 : next;
}

} // namespace CorvelModule
