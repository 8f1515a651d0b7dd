/*
 * Writes the Select or Needed item across the QSOs the Log Page Display shows, and looks up a
 * station's last LoTW upload. Both batch writers first store the current QSO's pending edits, then
 * walk a clone of the display's recordset so the shown row does not move, write inside a
 * dao::WriteBatch, and finally refresh the bound controls and the grid. The Needed pass can end by
 * filtering the display to its result. Exceptions are reported through ProcedureScope and become
 * false or an empty string.
 */
#include "mainwindow/logpage/LogBatchSelection.h"

#include "awards/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORowMarks.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "platform/dao/WriteBatch.h"
#include "reference/MembershipDatabases.h"

namespace CorvelModule {

bool SetLogPageDisplaySelection(const QString& value) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        LogPageDisplay& display = logPageDisplay();
        if (!LogOpen())
            return false;
        // Must come before the clone: the batch writes table rows directly, and an edit still held
        // in the display's buffer would not be part of what the clone reads.
        if (!display.CommitPendingEdits(QStringLiteral("CorvelModule.SetLogPageDisplaySelection")))
            return false;
        // A cursor of its own walks the rows, reading only their Select item
        // and QSO number: the current QSO stays where it is. The rows to
        // change go to the log in one batch rather than a commit each.
        dao::Recordset rows = display.LogPosition.recordset().clone();
        // Only rows whose text differs are collected. With the value "N" over rows holding "Y",
        // "N" and "N", one row is written and two are left alone.
        const QString field = QSOFieldName(Item::APP_Varnoke_SELECT);
        rows.setReadFields({field, QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)});
        std::vector<QSORowMark> changed;
        if (rows.recordCount() > 0)
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                if (rows.value(field).toString() != value)
                    changed.push_back({rows.bookmark(), QSONumberOfRow(rows)});
        dao::WriteBatch batch(GetLogDatabase());
        SetItemOnQSORows(rows, changed, Item::APP_Varnoke_SELECT, value);
        batch.end();
        rows.close();
        // The rows were written through the clone, so the bound controls and the grid must be told
        // to read them again.
        display.LogPosition.updateControls();
        display.LogGrid.repaintRows();
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

bool ResetLogSelection() { return SetLogPageDisplaySelection(QStringLiteral("N")); }

bool StoreLogSelectionEdits() {
    Common::ProcedureScope scope("CorvelModule");
    try {
        // LogOpen() is tested first, so with no log open the display is not asked to commit and
        // the answer is false.
        return LogOpen() && logPageDisplay().CommitPendingEdits(QStringLiteral("CorvelModule.StoreLogSelectionEdits"));
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

// Walks the shown QSOs and writes each changed answer as it goes, unlike the Select pass, which
// collects its rows first. With clear, no award is looked up and the empty value is written
// instead.
bool SetNeededInNeededQSOs(bool clear) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        LogPageDisplay& display = logPageDisplay();
        if (!LogOpen() || !display.CommitPendingEdits(QStringLiteral("CorvelModule.SetNeededInNeededQSOs")))
            return false;
        dao::Recordset rows = display.LogPosition.recordset().clone();
        const QString field = QSOFieldName(Item::APP_Varnoke_Needed);
        // Reads an item from the row the clone stands on, so its result changes with each
        // moveNext.
        auto text = [&rows](int item) { return rows.value(QSOFieldName(item)).toString(); };
        // One look at the award tables for the whole pass, and its writes
        // committed together.
        const NeededButUnconfirmedPass pass;
        dao::WriteBatch batch(GetLogDatabase());
        if (rows.recordCount() > 0) {
            rows.moveFirst();
            while (!rows.eof()) {
                // Stays empty when clear is set, and answered stays true, so the test below
                // empties every row that still holds a mark.
                QString value;
                bool answered = true;
                if (!clear) {
                    const NeededAnswer need = FindNeededButUnconfirmed(
                        text(Item::Call), text(Item::DXCCID), text(Item::Band), text(Item::Mode), text(Item::CQZ),
                        text(Item::APP_Varnoke_REGION), text(Item::IOTA), text(Item::GRIDSQUARE),
                        text(Item::APP_Varnoke_Grid2), text(Item::APP_Varnoke_Grid3), text(Item::APP_Varnoke_Grid4),
                        text(Item::State), text(Item::PFX), text(Item::QSO_Begin));
                    // A QSO whose need could not be found keeps its item: a
                    // failure is no "not needed".
                    answered = need.answered;
                    value = need.labels.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
                }
                // A row that already holds the right value is not put into edit mode, which spares
                // a write for each unchanged QSO.
                if (answered && text(Item::APP_Varnoke_Needed) != value) {
                    rows.edit();
                    rows.setValue(field, dao::Value(value));
                    rows.update();
                }
                rows.moveNext();
            }
        }
        batch.end();
        batch.end();
        rows.close();
        display.LogPosition.updateControls();
        display.LogGrid.repaintRows();
        // The last argument refines: with a filter already active, the display narrows to needed
        // QSOs within it and does not open up to the whole log.
        if (!clear)
            FilterDisplay(QStringLiteral("APP_VARNOKE_NEEDED='Y'"), QStringLiteral("Filter: Needed"), true, true);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

QString LastLotWUploadLotW(const QString& callsign) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        QString lastUpload;
        if (LotWDatabaseOpen()) {
            dao::Recordset members = GetLotWRecordset();
            members.seek(QStringLiteral("="), dao::Value(callsign));
            if (!members.noMatch())
                lastUpload = members.value(QStringLiteral("LastUpload")).toString();
        }
        // Logged for a miss too, with nothing after the arrow, so the log shows that the lookup
        // was made.
        Common::DebugLog(QStringLiteral("CorvelModule.LastLotWUploadLotW: ") + callsign + QStringLiteral(" -> ") +
                         lastUpload);
        return lastUpload;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

} // namespace CorvelModule
