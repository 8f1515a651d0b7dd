/*
 * Filters and sorts the log display by opening its recordset again over the QSOs table; filter and
 * sort are kept as text between calls, so changing one keeps the other.
 */
#include "tools/ScriptDisplayLink.h"

#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"

#include <exception>

bool ScriptDisplayLink::reopen() {
    try {
        dao::Recordset base = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
        base.setFilter(filter);
        base.setSort(sort);
        dao::Recordset shown = base.openRecordset();
        // Assigned only after both opens succeeded, so a refused expression leaves the old
        // recordset on display.
        CorvelModule::LogDisplayRecordset() = shown;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ScriptDisplayLink::FilterSQLExpression(const QString& expression) {
    const QString before = filter;
    filter = expression;
    if (reopen())
        return true;
    filter = before;
    reopen();
    return false;
}

bool ScriptDisplayLink::SortDisplay(const QString& order) {
    sort = order;
    if (reopen() && CorvelModule::LogDisplayRecordset().recordCount() > 0)
        return true;
    sort = QStringLiteral("QSO_Begin");
    reopen();
    return false;
}
