#include "reports/FirstQSOs.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOTableDefinitions.h"

#include <QStringList>

namespace {

// The first QSO of a callsign has the least of this key: its begin to the
// second, then its QSO number in ten digits.
constexpr int kFirstStampLength = 14, kFirstNumberLength = 10;
// QSO numbers named in one statement.
constexpr int kFirstNumbersPerStatement = 500;

} // namespace

namespace CorvelModule {

qint64 FindFirstQSOs() {
    try {
        if (!LogOpen())
            return -1;
        dao::Database db = GetLogDatabase();
        const QString table = QStringLiteral("QSOs");
        const QString select = QSOFieldName(Item::APP_Varnoke_SELECT);
        const QString number = QSOFieldName(Item::APP_Varnoke_QSO_NUMBER);
        const QString begin = QSOFieldName(Item::QSO_Begin);
        const QString call = QSOFieldName(Item::Call);
        const QString stamp = QStringLiteral("Format(") + begin + QStringLiteral(", \"yyyymmddhhnnss\")");
        const QString key = stamp + QStringLiteral(" & Format(") + number + QStringLiteral(", \"0000000000\")");

        // One group per callsign (its every case); of each, the least key.
        const std::vector<dao::GroupRow> calls =
            db.groupRows(table, begin + QStringLiteral(" Is Not Null"), {call}, {}, {key});
        QStringList numbers;
        // Groups whose first QSO holds no number: found by callsign and second.
        QStringList unnumbered;
        for (const dao::GroupRow& group : calls) {
            if (group.least.empty() || group.least[0].isNull())
                continue;
            const QString least = group.least[0].toString();
            if (least.size() == kFirstStampLength + kFirstNumberLength)
                numbers << QString::number(least.mid(kFirstStampLength).toLongLong());
            else if (least.size() >= kFirstStampLength && !group.keys.empty())
                unnumbered << CriteriaEquals(call, group.keys[0].toString()) + QStringLiteral(" And ") + stamp +
                                  QStringLiteral(" = '") + least.left(kFirstStampLength) + QLatin1Char('\'');
        }

        qint64 marked = 0;
        db.beginTrans();
        try {
            db.setFieldWhere(table, QString(), select, dao::Value(QStringLiteral("N")));
            for (qsizetype from = 0; from < numbers.size(); from += kFirstNumbersPerStatement)
                marked += db.setFieldWhere(table,
                                           number + QStringLiteral(" In (") +
                                               numbers.mid(from, kFirstNumbersPerStatement).join(QLatin1Char(',')) +
                                               QLatin1Char(')'),
                                           select, dao::Value(QStringLiteral("Y")));
            for (const QString& filter : unnumbered)
                marked += db.setFieldWhere(table, filter, select, dao::Value(QStringLiteral("Y")));
            db.commitTrans();
        } catch (...) {
            db.rollback();
            throw;
        }
        return marked;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindFirstQSOs"));
        return -1;
    }
}

} // namespace CorvelModule
