// The Log Page Display's sort and the position of its current row after a
// rebuild: SortDisplay, SortLog, RestoreSort, GetCurrentSort and
// RestoreLogPosition.
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/Dialogs.h"

namespace {

// The open test comes first, so a closed recordset counts as having no rows and is not asked for
// its count.
bool displayHasRows(dao::Recordset& rs) { return rs.isOpen() && rs.recordCount() > 0; }

// A failure of the display recordset's row count other than "no longer set".
bool objectNoLongerSet(const std::exception& e) {
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    // The pointer cast yields null for an exception of another type, so such a failure answers
    // false, as does a platform error with a number other than 3420.
    return error && error->number() == 3420;
}

// The current row into edit mode, errors ignored. SQLite takes no lock when
// a row is edited, so no other program can be holding it here.
void editCurrentRow(dao::Recordset& rs) {
    try {
        // Only a row without a pending edit is put into edit mode, so an edit already under way is
        // not started over.
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
    } catch (const std::exception&) {
    }
}

} // namespace

namespace CorvelModule {

// The whole text has to match, whatever its case: "qso_begin" counts, while "QSO_Begin Desc" does
// not, because there the newest QSO comes first. Callers go to the last row when this is true and
// to the first row otherwise.
bool NewestLastSort(const QString& sort) {
    return sort.compare(QStringLiteral("QSO_Begin"), Qt::CaseInsensitive) == 0 ||
           sort.compare(QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), Qt::CaseInsensitive) == 0;
}

// There is no test for an empty recordset here; the calls in this file come after a check that
// rows exist.
void PositionLogOnLastRow() {
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    rs.moveLast();
    // The scroll distance is one more than the number of rows, 201 for 200 rows, so it reaches
    // past the end wherever the grid stood before.
    logPageDisplay().LogGrid.scroll(0, rs.recordCount() + 1);
}

void RebuildLogDisplay() { RebuildLogDisplay(true); }

// The new recordset is opened and bound before the old one is closed, so the data control goes
// straight from one open recordset to another. A failure to open or bind leaves
// LogDisplayRecordset as it was and is thrown to the caller.
void RebuildLogDisplay(bool format) {
    LogPageDisplay& display = logPageDisplay();
    display.RowChangeLookupTimer.setEnabled(false);
    dao::Recordset next = LogRecordset().openRecordset();
    dao::Recordset old = LogDisplayRecordset();
    // The earlier value is kept instead of assuming false, so a caller that already suppresses
    // repositioning still does so after this returns.
    const bool ignoring = display.GetIgnoreLogReposition();
    display.IgnoreLogReposition(true);
    try {
        logSession().display().bindDisplay(next);
    } catch (...) {
        display.IgnoreLogReposition(ignoring);
        // The new recordset has no other owner yet, so it is closed here before the failure goes
        // on.
        CloseQuietly(next);
        throw;
    }
    LogDisplayRecordset() = next;
    // The old recordset is closed only when it is a separate one. While the display is empty the
    // log's own recordset may stand in its place, and closing that would take away the source from
    // which each display recordset is opened.
    if (old.isOpen() && !(old == next) && !(old == LogRecordset()))
        CloseQuietly(old);
    // Disabled a second time, because the bind above comes after the first time and can change the
    // current row.
    display.RowChangeLookupTimer.setEnabled(false);
    display.LogGrid.refresh();
    if (format)
        logDisplayNotices().formatLogGrid();
    // Restored only after the refresh and the formatting, so row changes they cause are ignored
    // too.
    display.IgnoreLogReposition(ignoring);
}

namespace {

// The display recordset closed before its sort changes; the data control
// keeps the one it shows (the closed display recordset, or the log's own
// recordset while the display is empty) until it is bound again.
void closeLogDisplay(bool quietly) {
    logPageDisplay().RowChangeLookupTimer.setEnabled(false);
    // The quiet form is for a recordset already known to be unusable, whose close may itself fail;
    // otherwise a failed close is thrown to the caller.
    if (quietly)
        CloseQuietly(LogDisplayRecordset());
    else
        LogDisplayRecordset().close();
}

// The display recordset opened again from the log's recordset, which now
// holds the new sort; a rejected sort leaves it closed and throws.
void reopenLogDisplay() { LogDisplayRecordset() = LogRecordset().openRecordset(); }

// The data control bound to the re-opened display recordset, without the
// row-change work of a repositioning.
void bindLogDisplay(bool format) {
    LogPageDisplay& display = logPageDisplay();
    const bool ignoring = display.GetIgnoreLogReposition();
    display.IgnoreLogReposition(true);
    try {
        logSession().display().bindDisplay(LogDisplayRecordset());
    } catch (...) {
        // The flag is put back before the failure goes on, or repositioning would stay ignored.
        // The display recordset itself stays open.
        display.IgnoreLogReposition(ignoring);
        throw;
    }
    display.RowChangeLookupTimer.setEnabled(false);
    display.LogGrid.refresh();
    if (format)
        logDisplayNotices().formatLogGrid();
    display.IgnoreLogReposition(ignoring);
}

} // namespace

// Closes the display, sets the sort on the log's recordset, opens and binds the display again,
// then chooses the row. True means the requested sort was accepted; false covers no log, an empty
// display, a rejected sort replaced by QSO_Begin, and an error. An empty sort is replaced in the
// caller's variable as well.
bool SortDisplay(QString& sort, bool reportInvalid, bool noFocus) {
    Common::ProcedureScope scope("CorvelModule");
    // Marks the step reached and serves only the error report at the end, so a new step needs its
    // own number to stay traceable.
    int state = 0;
    int sortFlag = 0;
    bool result = false;
    LogPageDisplay& display = logPageDisplay();
    QSOCommands& commands = qsoCommands();
    try {
        if (!LogOpen() || !displayHasRows(display.LogPosition.recordset()))
            return false;
        // Turned off only after the early return, so the normal end and the error handler are the
        // two exits that have to turn it on again.
        commands.SetValidityCheckingEnabled(false);
        if (sort.isEmpty()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("there is no Log Page Display sort specified; sorting the Log Page Display by QSO date"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            sort = QStringLiteral("QSO_Begin");
        }
        state = 1;
        dao::Recordset& shown = display.LogPosition.recordset();
        state = 2;
        // A position before the first or after the last row is brought back onto a real row before
        // the recordset is changed.
        if (shown.bof())
            shown.moveFirst();
        else if (shown.eof())
            PositionLogOnLastRow();
        // A display recordset no longer set is opened again; an empty one
        // leaves the data control on the log's recordset for the change.
        state = 3;
        // Starts at -1, meaning unknown, so that a count that fails is not taken for an empty
        // display, which is 0 and is handled separately below.
        int shownRows = -1;
        bool noLongerSet = false;
        try {
            shownRows = LogDisplayRecordset().recordCount();
        } catch (const std::exception& e) {
            if (objectNoLongerSet(e)) {
                state = 31;
                noLongerSet = true;
                try {
                    CloseQuietly(LogDisplayRecordset());
                    reopenLogDisplay();
                    // The control is bound to the log's recordset so that it does not depend on
                    // the display recordset, which is closed again a few lines down.
                    logSession().display().bindDisplay(LogRecordset());
                } catch (const std::exception&) {
                }
            }
        }
        if (shownRows == 0) {
            state = 4;
            logSession().display().bindDisplay(LogRecordset());
        }
        state = 5;
        closeLogDisplay(noLongerSet);
        state = 6;
        LogRecordset().setSort(sort);
        // A rejected sort shows up only on opening, so this inner handler falls back to the date
        // sort and leaves result false. If that opening fails too, the outer handler takes over.
        try {
            reopenLogDisplay();
            state = 9;
            result = true;
        } catch (const std::exception&) {
            state = 7;
            if (reportInvalid)
                platform::Dialogs::current().msgBox(QStringLiteral("the currently-selected Log Page Display sort\r\n\r\n") +
                                                        sort +
                                                        QStringLiteral("\r\n\r\nis invalid; sorting the Log Page "
                                                                       "Display by QSO date"),
                                                    platform::vbOKOnly, QStringLiteral("Varnoke"));
            LogRecordset().setSort(QStringLiteral("QSO_Begin"));
            state = 8;
            reopenLogDisplay();
        }
        state = 10;
        // Formatting is left until the row, edit mode and focus are settled, so it is done once,
        // further down.
        bindLogDisplay(false);
        dao::Recordset& rebuilt = display.LogPosition.recordset();
        if (!displayHasRows(rebuilt)) {
            state = 12;
            SetFieldEnable(false);
        } else {
            state = 13;
            SetFieldEnable(true);
            // Asks the log's recordset, not the argument: after a rejected sort the two differ,
            // and the fallback QSO_Begin calls for the last row.
            if (NewestLastSort(LogRecordset().sort())) {
                PositionLogOnLastRow();
                // 1 stands for the last row, 2 for the first and 0 for an empty display; the value
                // is used to choose the same row again after formatting.
                sortFlag = 1;
            } else {
                rebuilt.moveFirst();
                sortFlag = 2;
            }
            state = 14;
            editCurrentRow(rebuilt);
            if (!noFocus)
                qsoItemPanels().SetDefaultFocus();
        }
        state = 15;
        logDisplayNotices().formatLogGrid();
        state = 16;
        // The formatted grid shows the row the sort chose, still in edit
        // mode (a move ends an edit).
        if (displayHasRows(LogDisplayRecordset()) && sortFlag != 0) {
            dao::Recordset& shownNow = display.LogPosition.recordset();
            if (sortFlag == 1)
                PositionLogOnLastRow();
            else
                shownNow.moveFirst();
            editCurrentRow(shownNow);
        }
        qsoCommands().CallbookCmd.setEnabled(true);
        commands.SetValidityCheckingEnabled(true);
        return result;
    } catch (const std::exception& e) {
        int count = 0;
        // The count gets its own handler, because the recordset may be what failed; the report
        // then shows 0 and still goes out.
        try {
            count = display.LogPosition.recordset().recordCount();
        } catch (const std::exception&) {
        }
        Common::ReportError(e, scope.name() + QStringLiteral(", CorvelMain.LogPosition.Recordset.RecordCount = ") +
                                   QString::number(count) + QStringLiteral(",  SortFlag = ") +
                                   QString::number(sortFlag) + QStringLiteral(", State = ") + QString::number(state));
        try {
            LogRecordset().setSort(QStringLiteral("QSO_Begin"));
            // Bound as well: a data control left on a closed recordset shows
            // an empty grid and fails every later move.
            RebuildLogDisplay();
        } catch (const std::exception&) {
        }
        commands.SetValidityCheckingEnabled(true);
        return false;
    }
}

// The short form of SortDisplay: it has no fallback for a rejected sort, chooses no row and starts
// no edit, and it formats the grid as part of the bind.
void SortLog(const QString& sortField) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (!LogOpen())
            return;
        if (!displayHasRows(LogDisplayRecordset()))
            logSession().display().bindDisplay(LogRecordset());
        closeLogDisplay(false);
        LogRecordset().setSort(sortField);
        reopenLogDisplay();
        bindLogDisplay(true);
        qsoCommands().CallbookCmd.setEnabled(true);
    });
}

// The first button found set decides, in the order Call, UTC, Advanced, and a custom column counts
// only when none is. With no custom column either, or after an error, the caller gets the spec as
// far as it was filled.
LogSortSpec GetCurrentSort() {
    Common::ProcedureScope scope("CorvelModule");
    LogSortSpec spec;
    try {
        LogPageDisplay& display = logPageDisplay();
        if (display.SortCallButton.value()) {
            spec = {QStringLiteral("Call"), true};
        } else if (display.SortUTCButton.value()) {
            // Ascending date order puts the newest QSO at the bottom, so it does not ask for the
            // first row.
            spec = GetSortChronDescending() ? LogSortSpec{QStringLiteral("QSO_Begin Desc"), true}
                                            : LogSortSpec{QStringLiteral("QSO_Begin"), false};
        } else if (display.SortAdvancedButton.value()) {
            spec = {GetCurrentAdvancedSort(), true};
        } else if (display.GetCustomSortField() >= 0) {
            const int column = display.GetCustomSortField();
            const platform::forms::RecordsetModel* model = display.LogGrid.model();
            // The grid's model names the column when it can; without a model or a name, the column
            // number is used as an item number.
            spec.Sort = model && !model->fieldName(column).isEmpty() ? model->fieldName(column) : QSOFieldName(column);
            spec.SelectFirstRow = display.GetCustomSortAscending();
            // A column named Call gives "Call" with the first row when ascending, and "Call Desc"
            // without it when descending.
            if (!spec.SelectFirstRow)
                spec.Sort += QStringLiteral(" Desc");
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return spec;
}

// Tests the buttons in the same order as GetCurrentSort, so a change to one belongs in both. A
// custom column sort is left entirely to CustomSort.
void RestoreSort(bool noFocus) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        LogPageDisplay& display = logPageDisplay();
        QString sort;
        if (display.SortCallButton.value()) {
            sort = QStringLiteral("Call");
        } else if (display.SortUTCButton.value()) {
            sort = GetSortChronDescending() ? QStringLiteral("QSO_Begin Desc") : QStringLiteral("QSO_Begin");
        } else if (display.SortAdvancedButton.value()) {
            sort = GetCurrentAdvancedSort();
        } else {
            display.CustomSort(noFocus);
            return;
        }
        SortDisplay(sort, true, noFocus);
    });
}

void RestoreLogPosition() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (!LogOpen())
            return;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // With fewer than two rows there is no choice of row to make, so nothing moves.
        if (!rs.isOpen() || rs.recordCount() < 2)
            return;
        if (NewestLastSort(LogRecordset().sort()))
            PositionLogOnLastRow();
        else
            rs.moveFirst();
    });
}

// Requeries the log's recordset only; the display recordset is not opened again here.
void RefreshRecordset() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        if (LogOpen())
            LogRecordset().requery();
    });
}

} // namespace CorvelModule
