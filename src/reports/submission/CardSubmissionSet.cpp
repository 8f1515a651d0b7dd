#include "reports/submission/CardSubmissionSet.h"

#include "awards/dxcc/DXCCProgressFields.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"

#include <QHash>

namespace CorvelModule {

namespace {

// The QSOs of a subset of the card set, in its order.
void AppendRows(dao::Recordset& cardSet, const QString& filter, const QString& sort, std::vector<QSORecord>& out) {
    cardSet.setFilter(filter);
    cardSet.setSort(sort);
    dao::Recordset subset = cardSet.openRecordset();
    const QSORecord::RowReader reader(subset);
    for (; !subset.eof(); subset.moveNext())
        out.push_back(reader.read(subset));
    subset.close();
}

} // namespace

std::vector<QSORecord> CardSubmissionSet(bool& failed, const QString& traceName) {
    failed = false;
    std::vector<QSORecord> ordered;
    try {
        // The display's own filter and sort stay as they are: the card set is
        // opened from a second cursor over its rows.
        dao::Recordset display = LogDisplayRecordset().clone();
        display.setFilter(QStringLiteral("(QSL_RCVD='S')"));
        display.setSort(QStringLiteral("APP_VARNOKE_QSL_NUMBER DESC"));
        dao::Recordset cardSet = display.openRecordset();
        if (cardSet.isEmpty())
            return ordered;

        // One pass counts the QSL numbers of the set, a second writes the
        // marks: only QSOs of the set make each other "Y".
        const int numberField = QSOFieldOrdinals(cardSet)[Item::APP_Varnoke_QSL_NUMBER];
        const int markField = QSOFieldOrdinals(cardSet)[Item::APP_Varnoke_TEMP];
        auto numberOf = [&] {
            const dao::Value v = cardSet.value(numberField);
            bool ok = false;
            const qint64 n = v.isNull() ? -1 : v.toLongLong(&ok);
            return ok ? n : -1;
        };
        QHash<qint64, int> cards;
        for (cardSet.moveFirst(); !cardSet.eof(); cardSet.moveNext())
            ++cards[numberOf()];
        for (cardSet.moveFirst(); !cardSet.eof(); cardSet.moveNext()) {
            const qint64 n = numberOf();
            cardSet.edit();
            cardSet.setValue(markField, dao::Value(QString::fromLatin1(n >= 1 && cards.value(n) >= 2 ? "Y" : "N")));
            cardSet.update();
        }

        for (qint16 band = 3; band <= 13; ++band)
            AppendRows(cardSet,
                       QStringLiteral("(Band='%1') and (App_Varnoke_TEMP = 'N')").arg(BandProgressName(band)),
                       QStringLiteral("Mode, DXCCPrefix"), ordered);
        AppendRows(cardSet, QStringLiteral("(App_Varnoke_TEMP = 'Y')"),
                   QStringLiteral("Call, APP_VARNOKE_QSL_NUMBER, Freq"), ordered);
        cardSet.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName);
        failed = true;
    }
    return ordered;
}

} // namespace CorvelModule
