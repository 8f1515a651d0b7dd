#include "mainwindow/LogDisplayFilter.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/LogPageFilters.h"
#include "mainwindow/QSOEditState.h"
#include "mainwindow/QSOItemNumbers.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

bool FilterDisplay(const QString& filter, const QString& caption, bool unused, bool combine) {
    Q_UNUSED(unused);
    CorvelMain& main = corvelMain();
    try {
        if (!LogOpen())
            return true;
        const QString current = GetLogFilter();
        const QString applied = combine && !current.isEmpty() && !filter.isEmpty()
                                    ? QLatin1Char('(') + current + QStringLiteral(") AND (") + filter + QLatin1Char(')')
                                    : filter;
        dao::Recordset& rs = main.LogPosition.recordset();
        // The current QSO is found again by its number after the reopening.
        qint64 number = -1;
        if (rs.isOpen() && rs.recordCount() > 0 && !rs.bof() && !rs.eof()) {
            bool ok = false;
            number = main.Fieldbox[QSOItems::kQSONumberItem].text().trimmed().toLongLong(&ok);
            if (!ok)
                number = -1;
        }
        // The reopening would lose the current QSO's unsaved changes.
        if (RecordModified()) {
            if (!main.ValidFields(false)) {
                main.SelectTab(0);
                platform::Dialogs::current().msgBox(
                    QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                                   "performing this operation"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                return false;
            }
            if (rs.editMode() == dao::EditMode::None)
                rs.edit();
            if (!UpdateLogPositionRecordset(
                    QStringLiteral("CorvelModule.FilterDisplay: saving modified record before closing recordset")))
                return false;
        }
        main.SetSkipAfterLogGridUpdateProcessing(true);
        LogRecordset().setFilter(applied);
        ReOpenLogRecordset();
        main.SetSkipAfterLogGridUpdateProcessing(false);
        if (number >= 0) {
            dao::Recordset& shown = main.LogPosition.recordset();
            if (shown.isOpen() && shown.recordCount() > 0)
                shown.findFirst(QLatin1Char('[') + CorvelModule::QSOFieldName(QSOItems::kQSONumberItem) +
                                QStringLiteral("] = ") + QString::number(number));
        }
        main.FilterFrame.setCaption(caption);
        main.FilterFrame.setToolTipText(caption);
        SetLogFiltered(!applied.isEmpty());
        UpdateCaption(QString());
        return true;
    } catch (const std::exception& e) {
        main.SetSkipAfterLogGridUpdateProcessing(false);
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterDisplay"));
        return false;
    }
}

void FilterInvalidSubidivisions() {
    FilterDisplay(QStringLiteral("(PrimaryInvalid = 'Y') OR (SecondaryInvalid = 'Y')"),
                  QStringLiteral("Filter: Invalid Subdivisions"), false, false);
}

} // namespace CorvelModule
