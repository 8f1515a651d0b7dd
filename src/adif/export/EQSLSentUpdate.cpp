#include "adif/export/EQSLSentUpdate.h"

#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace CorvelModule {

bool UpdateeQSLSentUY() {
    const QString trace = QStringLiteral("CorvelModule.UpdateeQSLSentUY");
    Common::DebugLog(trace + QStringLiteral(" start"));
    if (!LogOpen())
        return false;
    // The current QSO completed and checked (an invalid one is refused with
    // its message), then an unsaved edit written.
    if (!CheckCurrentQSOBeforeCommand(QStringLiteral("this operation")))
        return false;
    if (SettleCurrentQSOResult(trace + QStringLiteral(": save modified QSO")) == SettleResult::SaveFailed)
        return false;

    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    const QString filter = filters.GetLogFilter();
    // The frame's caption less its "Filter: ".
    const QString caption = filter.isEmpty() ? QString() : filters.FilterCaption().mid(8);
    // The current QSO is found again by its row.
    qint64 rowid = 0;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (display.isOpen() && !display.isEmpty() && !display.eof() && !display.bof())
            rowid = display.bookmark().rowid;
    } catch (const std::exception&) {
        rowid = 0; // no current row: the display's usual position afterwards
    }

    // The display's own recordset and filter are not touched, and it is put
    // back however the write ends.
    // Every QSO of the log with "U" changes, also those the display's filter
    // hides: the operator was asked about all QSOs in the log.
    const QString field = QSOFieldName(Item::APP_Varnoke_EQSL_QSL_SENT);
    const QString where = field + QStringLiteral(" = 'U'");
    struct Restore {
        LogDisplayFilterLink& filters;
        const QString& filter;
        const QString& caption;
        qint64 rowid;
        ~Restore() {
            try {
                filters.RestoreDisplay(filter, caption, rowid != 0);
                if (rowid != 0 && !filters.MoveLogDisplayToRow(rowid))
                    filters.RestoreLogPosition();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelModule.UpdateeQSLSentUY"));
            }
        }
    } restore{filters, filter, caption, rowid};
    qint64 changed = 0;
    try {
        changed = GetLogDatabase().setFieldWhere(QStringLiteral("QSOs"), where, field, dao::Value(QStringLiteral("Y")));
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        return false;
    }
    Common::DebugLog(trace + QStringLiteral(": ") + QString::number(changed) + QStringLiteral(" QSOs changed"));
    Common::DebugLog(trace + QStringLiteral(" complete"));
    return true;
}

} // namespace CorvelModule
