/*
 * Works on the PrintQueue table row by row, with each row's bookmark serving as its id. A caller
 * takes a set from QueueRowIds before it adds an entry, passes that set to QueueRowsAddedSince
 * afterwards, and hands the resulting ids to DeleteQueueRows. Exceptions end here in the error
 * log. With no open queue there is nothing to list or delete.
 */
#include "qsl/queue/QueueRowIds.h"

#include "common/ErrorLog.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueAdd.h"

#include <algorithm>

namespace DXQSLModule {

QSet<qint64> QueueRowIds() {
    QSet<qint64> ids;
    try {
        if (!GetQSLQueueOpen())
            return ids;
        dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
        if (rs.recordCount() > 0)
            rs.moveFirst();
        for (; rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
            ids.insert(rs.bookmark().rowid);
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QueueRowIds"));
    }
    return ids;
}

QList<qint64> QueueRowsAddedSince(const QSet<qint64>& before) {
    QList<qint64> added;
    for (qint64 id : QueueRowIds())
        if (!before.contains(id))
            added << id;
    // A QSet iterates in no defined order, so sorting gives callers the same ascending list each
    // time.
    std::sort(added.begin(), added.end());
    return added;
}

void DeleteQueueRows(const QList<qint64>& rowids) {
    try {
        if (rowids.isEmpty() || !GetQSLQueueOpen())
            return;
        dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
        if (rs.recordCount() > 0)
            rs.moveFirst();
        for (; !rs.eof(); rs.moveNext()) {
            if (rowids.contains(rs.bookmark().rowid))
                rs.deleteRow();
        }
        rs.close();
        RefreshQueueDisplay(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.DeleteQueueRows"));
    }
}

} // namespace DXQSLModule
