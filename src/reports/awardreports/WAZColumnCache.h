#pragma once

// The band and mode columns of the QSOs a WAZ report pass reads, each text
// looked up once per pass: a QSO's column is the text's column from the
// start date of that column on (WAZBandIndex, WAZModeIndex), so only the
// date is weighed per QSO.
#include "awards/kit/AwardUpdates.h"

#include <QHash>
#include <QString>

namespace WAZModule::reporttable {

class WAZColumnCache {
public:
    qint16 band(const QString& text, double begin) {
        const qint16 column = lookup(bands_, text, &WAZProgressTableDefinitions::WAZBandIndex);
        return column != kNoBand && begin >= WAZProgressTableDefinitions::WAZBandStartDate(column) ? column : kNoBand;
    }
    qint16 mode(const QString& text, double begin) {
        const qint16 column = lookup(modes_, text, &WAZProgressTableDefinitions::WAZModeIndex);
        return column != kNoMode && begin >= WAZProgressTableDefinitions::WAZModeStartDate(column) ? column : kNoMode;
    }

private:
    static constexpr qint16 kNoBand = 2, kNoMode = 14;
    // Later than every start date.
    static constexpr double kEveryColumnStarted = 1e7;

    static qint16 lookup(QHash<QString, qint16>& known, const QString& text, qint16 (*index)(const QString&, double)) {
        const auto it = known.constFind(text);
        if (it != known.constEnd())
            return *it;
        return *known.insert(text, index(text, kEveryColumnStarted));
    }

    QHash<QString, qint16> bands_, modes_;
};

} // namespace WAZModule::reporttable
