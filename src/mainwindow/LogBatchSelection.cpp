/*
 * Writes one Select value into the displayed QSOs by walking a cloned recordset, then refreshes
 * the bound controls and the grid. The current QSO's pending edits are committed before the walk
 * starts, and a refused commit ends the call with nothing marked. False also comes back when no
 * log is open or an exception is caught.
 */
#include "mainwindow/LogBatchSelection.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/LogPageDisplay.h"

namespace CorvelModule {

bool SetLogPageDisplaySelection(const QString& value) {
    try {
        LogPageDisplay& display = logPageDisplay();
        if (!LogOpen())
            return false;
        if (!display.CommitPendingEdits(QStringLiteral("CorvelModule.SetLogPageDisplaySelection")))
            return false;
        // A cursor of its own walks the rows: the current QSO stays where it is.
        dao::Recordset rows = display.LogPosition.recordset().clone();
        const QString field = QSOFieldName(Item::APP_Varnoke_SELECT);
        // An empty display skips the walk, as there is no first row to move to, and still counts
        // as success.
        if (rows.recordCount() > 0) {
            rows.moveFirst();
            while (!rows.eof()) {
                // Rows that already hold the value are not written: with N, Y, N and the value
                // "N", only the second row is edited.
                if (rows.value(field).toString() != value) {
                    rows.edit();
                    rows.setValue(field, dao::Value(value));
                    rows.update();
                }
                rows.moveNext();
            }
        }
        rows.close();
        display.LogPosition.updateControls();
        display.LogGrid.repaintRows();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetLogPageDisplaySelection"));
        return false;
    }
}

bool ResetLogSelection() { return SetLogPageDisplaySelection(QStringLiteral("N")); }

} // namespace CorvelModule
