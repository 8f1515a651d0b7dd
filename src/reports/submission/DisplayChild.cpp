#include "reports/submission/DisplayChild.h"

#include "logdb/logfile/LogFile.h"

namespace CorvelModule {

dao::Recordset OpenDisplayChild(const QString& extraFilter, const QString& sort) {
    // A second cursor keeps the display's rows as its own criteria; the
    // further filter and the sort are set on it alone, so the display's
    // recordset keeps its filter, its sort and its current row.
    dao::Recordset base = LogDisplayRecordset().clone();
    base.setFilter(extraFilter);
    base.setSort(sort);
    return base.openRecordset();
}

} // namespace CorvelModule
