#include "mainwindow/LogDisplayFilter.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/LogPageFilters.h"
#include "mainwindow/QSOEditState.h"

namespace CorvelModule {

void FilterDisplay(const QString& filter, const QString& caption, bool unused, bool combine) {
    Q_UNUSED(unused);
    CorvelMain& main = corvelMain();
    try {
        if (!LogOpen())
            return;
        const QString current = GetLogFilter();
        const QString applied = combine && !current.isEmpty() && !filter.isEmpty()
                                    ? QLatin1Char('(') + current + QStringLiteral(") AND (") + filter + QLatin1Char(')')
                                    : filter;
        main.SetSkipAfterLogGridUpdateProcessing(true);
        LogRecordset().setFilter(applied);
        ReOpenLogRecordset();
        main.SetSkipAfterLogGridUpdateProcessing(false);
        main.FilterFrame.setCaption(caption);
        main.FilterFrame.setToolTipText(caption);
        SetLogFiltered(!applied.isEmpty());
        UpdateCaption(QString());
    } catch (const std::exception& e) {
        main.SetSkipAfterLogGridUpdateProcessing(false);
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterDisplay"));
    }
}

void FilterInvalidSubidivisions() {
    FilterDisplay(QStringLiteral("(PrimaryInvalid = 'Y') OR (SecondaryInvalid = 'Y')"),
                  QStringLiteral("Filter: Invalid Subdivisions"), false, false);
}

} // namespace CorvelModule
