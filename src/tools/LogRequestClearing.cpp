/*
 * Clears the chosen QSL requests throughout the QSOs table with database statements instead of a
 * walk over the display. It first counts the rows that need a change, then empties the sent items
 * and resets the dates, and finally has the display refresh its position. Nothing chosen gives 0
 * before the database is opened.
 */
#include "tools/LogRequestClearing.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <utility>
#include <vector>

namespace CorvelModule {

qint64 ClearQSLeQSLLoTWRequests(const RequestClearing& which) {
    try {
        std::vector<std::pair<int, int>> items;
        if (which.qslSent)
            items.emplace_back(Item::QSL_Sent, Item::QSLSDATE);
        if (which.eQSLSent)
            items.emplace_back(Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_QSLSDATE);
        if (which.lotwSent)
            items.emplace_back(Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSLSDATE);
        if (items.empty())
            return 0;
        dao::Database db = GetLogDatabase();
        const QString noDate = QStringLiteral("#") + platform::ole::kNoDateText + u'#';
        // The rows to change: any chosen item not already clear.
        QString changed;
        for (const auto& [sent, date] : items) {
            if (!changed.isEmpty())
                changed += QStringLiteral(" OR ");
            changed += QStringLiteral("(") + QSOFieldName(sent) + QStringLiteral(" Is Not Null AND ") +
                       QSOFieldName(sent) + QStringLiteral(" <> '') OR ") + QSOFieldName(date) +
                       QStringLiteral(" Is Null OR ") + QSOFieldName(date) + QStringLiteral(" <> ") + noDate;
        }
        // The count must come before the updates: once they have run, no row matches these
        // conditions any more.
        dao::Recordset counted = db.openRecordset(QStringLiteral("QSOs"), changed);
        const qint64 rows = counted.recordCount();
        counted.close();
        // Sent item and date are updated separately, each under its own condition, so a row with
        // only a leftover date is still reset and values that are already clear are not rewritten.
        for (const auto& [sent, date] : items) {
            db.setFieldWhere(QStringLiteral("QSOs"),
                             QSOFieldName(sent) + QStringLiteral(" Is Not Null AND ") + QSOFieldName(sent) +
                                 QStringLiteral(" <> ''"),
                             QSOFieldName(sent), dao::Value());
            db.setFieldWhere(QStringLiteral("QSOs"),
                             QSOFieldName(date) + QStringLiteral(" Is Null OR ") + QSOFieldName(date) +
                                 QStringLiteral(" <> ") + noDate,
                             QSOFieldName(date), dao::Value(platform::ole::kNoDate));
        }
        db.checkpoint();
        Link<LogDisplayFilterLink>::current().RefreshLogPosition();
        Common::DebugLog(QStringLiteral("CorvelModule.ClearQSLeQSLLoTWRequests: ") + QString::number(rows) +
                         QStringLiteral(" QSOs cleared"));
        return rows;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClearQSLeQSLLoTWRequests"));
        // An earlier statement may already have changed rows when a later one fails, so the
        // display is refreshed here too. The -1 keeps a failure apart from 0, which means that
        // nothing needed clearing.
        Link<LogDisplayFilterLink>::current().RefreshLogPosition();
        return -1;
    }
}

} // namespace CorvelModule
