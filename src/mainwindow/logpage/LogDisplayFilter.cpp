/*
 * Changes which QSOs the Log Page Display shows, and in what order, without losing the QSO being
 * edited. FilterDisplay and FilterSortDisplay set the filter on LogRecordset(), rebuild the
 * display, fall back to the unfiltered log if the expression is rejected, then choose a row and
 * update captions, field states and the DDE partner. FilterDisplayKeepingCurrent instead widens
 * the filter so the current QSO stays in it and carries unsaved item texts across the reopening.
 * Text in the item boxes must be read before a rebuild, because the boxes follow the current row.
 */
#include "mainwindow/logpage/LogDisplayFilter.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <vector>

namespace {

// The current QSO of the Log Page Display: its row, and its QSO number (the
// one key a filter expression can name; older logs may hold it twice, so the
// row alone says which QSO it is). Row 0 without a stored current QSO.
struct CurrentRow {
    // These defaults mean "no stored current QSO". Callers test rowid, and number has a meaning
    // only when rowid is not 0.
    qint64 rowid = 0;
    qint64 number = -1;
};

// Takes the rowid from the recordset's bookmark but the number from the item box. A QSO still
// being added is turned away, since it has no stored row to return to.
CurrentRow currentRowOf() {
    CurrentRow row;
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.bof() || rs.eof() || rs.editMode() == dao::EditMode::Add)
        return row;
    bool ok = false;
    const qint64 number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text().trimmed().toLongLong(&ok);
    // An empty or non-numeric box fails the conversion and gives row 0, even though the recordset
    // stands on a row.
    if (!ok || number < 0)
        return row;
    row.rowid = rs.bookmark().rowid;
    row.number = number;
    return row;
}

// Reopens the Log Page Display under the filter; the reopening writes no QSO
// through the after-save processing.
void reopenFilteredDisplay(const QString& applied) {
    // The flag is lowered here only when the reopening succeeds. If it throws,
    // FilterDisplayKeepingCurrent lowers it in its catch block.
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(true);
    CorvelModule::LogRecordset().setFilter(applied);
    CorvelModule::ReOpenLogRecordset();
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
}

// Puts the item texts set aside back into the QSO of the row, when it is
// current: into its edit buffer, and the boxes show them again.
void restoreItemTexts(qint64 rowid, const std::vector<QString>& texts) {
    // The rowid test keeps one QSO's texts from being written into another. The vector is empty
    // when a failure came before the texts were collected, and then there is nothing to restore.
    if (texts.empty() || currentRowOf().rowid != rowid)
        return;
    for (int item = 0; item < static_cast<int>(texts.size()); ++item) {
        // Boxes that already match are skipped, so only items the user had changed go into the
        // edit buffer.
        if (qsoItemPanels().Fieldbox[item].text() == texts[item])
            continue;
        try {
            logPageDisplay().LogPosition.setBoundText(CorvelModule::QSOFieldName(item), texts[item]);
        } catch (const platform::Error&) {
            // A text the field does not take stays in its box, as typed.
            qsoItemPanels().Fieldbox[item].setText(texts[item]);
        }
    }
}

// The search condition that finds the current QSO again after a rebuild:
// its callsign and start; empty when the QSO_Begin box holds no date.
QString currentQSOCriteria() {
    const QSOItemPanels& items = qsoItemPanels();
    double begin = 0;
    // The condition needs both parts, so without a readable start there is none at all, and
    // selectCurrentQSO then positions by the sort.
    if (!Common::LocaleTextToDate(items.Fieldbox[Item::QSO_Begin].text(), begin))
        return QString();
    return QLatin1Char('(') + CorvelModule::CriteriaEquals(QStringLiteral("Call"), items.Fieldbox[Item::Call].text()) +
           QStringLiteral(") and (QSO_Begin = #") + Common::ISODateTime(begin, QStringLiteral(" ")) +
           QStringLiteral("#)");
}

// Positioning by the sort after a rebuild: the last row under "QSO_Begin"
// (exactly so), else the first.
void positionBySort(dao::Recordset& rs) {
    // The match is exact on purpose: ascending by start, the newest QSO is the last row, while
    // "QSO_Begin DESC" already has it first. Any other sort, such as one by callsign, also starts
    // at the first row.
    if (CorvelModule::LogRecordset().sort() == QLatin1String("QSO_Begin"))
        CorvelModule::PositionLogOnLastRow();
    else
        rs.moveFirst();
}

// The current QSO again, or the display's position by its sort.
void selectCurrentQSO(dao::Recordset& rs, const QString& criteria) {
    // Three cases end in positioning by the sort: no condition, a search that fails with error
    // 2167, and a search that finds no match.
    if (criteria.isEmpty()) {
        positionBySort(rs);
        return;
    }
    try {
        rs.findFirst(criteria);
    } catch (const platform::Error& e) {
        // Other errors go on to FilterDisplay, which positions by the sort as well.
        if (e.number() != 2167)
            throw;
        positionBySort(rs);
        return;
    }
    if (rs.noMatch())
        positionBySort(rs);
}

// The rebuild; a data control that refuses to leave its row (its edits
// could not be written) gets the QSO written first, and is asked once more.
void rebuildKeepingEdits() {
    try {
        CorvelModule::RebuildLogDisplay();
    } catch (const platform::Error& e) {
        // Only a refusal to leave the row is handled here. Other errors, such as a rejected filter
        // expression, go to the caller, which has its own recovery for them.
        if (e.number() != dao::err::CancelledByObject)
            throw;
        // StoreCurrentQSO is called with the row in edit mode, so edit mode is opened if the
        // refusal left none.
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        CorvelModule::StoreCurrentQSO(
            QStringLiteral("CorvelModule.FilterDisplay: saving modified record after failing to close recordset"));
        // This second attempt stands outside the try block: if the control refuses again, the
        // error reaches the caller, which does not treat it as a bad filter.
        CorvelModule::RebuildLogDisplay();
    }
}

// The subdivision selectors are emptied, and they and the ARRL section's go
// behind the item boxes they lie over.
void sendSubdivisionSelectorsBehind() {
    QSOItemPanels& items = qsoItemPanels();
    for (const int item : {Item::State, Item::CNTY, Item::ARRL_SECT}) {
        // A selector that does not exist is passed over, since indexing a missing one is not an
        // option here.
        if (!items.Fieldcombo.exists(item))
            continue;
        // The ARRL section selector keeps its contents and is only moved behind.
        if (item != Item::ARRL_SECT)
            items.Fieldcombo[item].clear();
        items.Fieldcombo[item].zOrder(1);
    }
}

// The current row of a rebuilt display is put into edit mode, as the item
// boxes' editing expects; a row that cannot be edited stays as it is.
void editCurrentRow(dao::Recordset& rs) {
    try {
        // Edit mode is opened only when none is active, so an edit under way is not restarted, and
        // only when there is a row to edit.
        if (rs.editMode() == dao::EditMode::None && !rs.bof() && !rs.eof())
            rs.edit();
    } catch (const std::exception&) {
    }
}

// The filter frame names the display's filter; the window caption follows.
void showFilterState(const QString& caption, bool filtered) {
    logPageDisplay().FilterFrame.setCaption(caption);
    logPageDisplay().FilterFrame.setToolTipText(caption);
    // The filtered state is set before UpdateCaption, which builds the window caption after it.
    CorvelModule::SetLogFiltered(filtered);
    CorvelModule::UpdateCaption(QString());
}

} // namespace

namespace CorvelModule {

// Applies a filter while the current QSO stays current with its unsaved texts. Returns true at
// once when no log is open, and false when there is no stored current QSO, when its row cannot be
// found again, or after an exception. The QSO number only keeps the row inside the filter; the
// rowid decides which row is selected, because a number may occur twice.
bool FilterDisplayKeepingCurrent(const QString& filter, const QString& caption) {
    Common::ProcedureScope scope("CorvelModule");
    std::vector<QString> texts;
    CurrentRow current;
    try {
        if (!LogOpen())
            return true;
        current = currentRowOf();
        if (current.rowid == 0) {
            Common::DebugLog(QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent: no stored current QSO"));
            return false;
        }
        // Kept so the display can return to it if the row is not found under the new filter.
        const QString previous = GetLogFilter();
        // With the filter Band='20M' and QSO number 812, the result is (Band='20M') OR ([number
        // field] = 812), so the current QSO is shown even if it is on another band. An empty
        // filter stays empty, since it shows every QSO already.
        const QString applied = filter.isEmpty() ? QString()
                                                 : QLatin1Char('(') + filter + QStringLiteral(") OR ([") +
                                                       QSOFieldName(Item::APP_Varnoke_QSO_NUMBER) + QStringLiteral("] = ") +
                                                       QString::number(current.number) + QLatin1Char(')');
        // Leaving a row with edits stores it: the item texts are set aside,
        // the row's edits dropped, and the texts put back once the same QSO
        // is current again.
        for (int item = 0; item < kQSOFieldCount; ++item)
            texts.push_back(qsoItemPanels().Fieldbox[item].text());
        // Must follow the loop above: updateControls fills the boxes from the stored row, and
        // texts not yet copied would be lost.
        logPageDisplay().LogPosition.updateControls();
        reopenFilteredDisplay(applied);
        if (!MoveLogDisplayToRow(current.rowid)) {
            // Not in the log any more: the display goes back to its filter.
            Common::WriteErrorLog(QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent: QSO ") +
                                  QString::number(current.number) + QStringLiteral(" not found"));
            reopenFilteredDisplay(previous);
            MoveLogDisplayToRow(current.rowid);
            restoreItemTexts(current.rowid, texts);
            return false;
        }
        restoreItemTexts(current.rowid, texts);
        // Reached only once the QSO is current again, so a failed attempt leaves the old caption
        // in place.
        showFilterState(caption, !applied.isEmpty());
        return true;
    } catch (const std::exception& e) {
        // The reopening may have thrown with the flag still raised, and left so, later saves would
        // go without their after-save processing.
        qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
        scope.report(e);
        // Putting the texts back can fail as well. That second error is reported separately and
        // does not escape the function.
        try {
            restoreItemTexts(current.rowid, texts);
        } catch (const std::exception& again) {
            Common::ReportError(again, scope.name() + QStringLiteral(": restoring items"));
        }
        return false;
    }
}

// Makes the row with this rowid current in the shown recordset and returns whether that worked. It
// builds a bookmark from the lineage of one the recordset itself gives and the wanted rowid, so no
// search is needed.
bool MoveLogDisplayToRow(qint64 rowid) {
    dao::Recordset& shown = logPageDisplay().LogPosition.recordset();
    if (rowid == 0 || !shown.isOpen() || shown.recordCount() == 0)
        return false;
    dao::Bookmark here;
    try {
        here = shown.bookmark();
    } catch (const platform::Error&) {
        // No current row (before the first, after the last, an add cancelled).
        shown.moveFirst();
        here = shown.bookmark();
    }
    // Already there: not moving avoids leaving the row, which would store its edits.
    if (here.rowid == rowid)
        return true;
    try {
        // A row of the table has one rowid in every recordset over it.
        shown.setBookmark(dao::Bookmark{here.lineage, rowid});
    } catch (const platform::Error& e) {
        // An invalid bookmark means that the filter leaves the row out or that it is gone from the
        // log, an ordinary "not found". Other errors go to the caller.
        if (e.number() != dao::err::InvalidBookmark)
            throw;
        return false;
    }
    return true;
}

// Applies a filter, alone or on top of the active one, and returns to the QSO that was current.
// The answer is false when the current QSO has invalid items or an exception occurs. A rejected
// expression still gives true, because the display then shows the whole log; it is known by the
// bad-filter flag and by caption, which comes back as "None".
bool FilterDisplay(const QString& filter, QString& caption, bool reportBadFilter, bool refine) {
    Common::ProcedureScope scope("CorvelModule");
    // Marks the step reached and is written to the error log on failure: 10 is the rebuild under
    // the new filter, 38 the rebuild without one.
    int state = 0;
    int errorCode = 0;
    QString criteria;
    QString filterCaption = caption;
    LogPageDisplay& display = logPageDisplay();
    QSOCommands& commands = qsoCommands();
    QSOItemPanels& items = qsoItemPanels();
    bool initialVisible = true;
    try {
        // Read before SetQSOStartTime can change the record, so it tells whether the QSO held
        // edits when the call began.
        const bool modifiedAtStart = RecordModified();
        SetFilterDisplayBadFilter(false);
        if (!LogOpen())
            return true;
        if (LogSize() == 0) {
            // Nothing to display: the filter and its caption only.
            LogRecordset().setFilter(filter);
            display.FilterFrame.setCaption(caption);
            display.FilterFrame.setToolTipText(caption);
            return true;
        }
        dao::Recordset& shown = display.LogPosition.recordset();
        const bool hadRows = shown.isOpen() && shown.recordCount() > 0;
        // A position before the first or after the last row has no QSO, so the display is moved
        // onto a real row before its items are read.
        if (hadRows) {
            if (shown.bof())
                shown.moveFirst();
            else if (shown.eof())
                PositionLogOnLastRow();
        }
        // Remembered so that the early return and the end of the rebuild can restore it.
        initialVisible = display.LogGrid.visible();
        if (display.GetRowColFocus() != 0) {
            state = 1;
            display.LogGrid.setVisible(false);
        }
        state = 2;
        // A QSO with a callsign but no start gets one now. Without it, currentQSOCriteria would be
        // empty and the QSO could not be found again after the rebuild.
        if (hadRows && !items.Fieldbox[Item::Call].text().trimmed().isEmpty() &&
            items.Fieldbox[Item::QSO_Begin].text().isEmpty()) {
            state = 3;
            SetQSOStartTime();
        }
        state = 4;
        // Taken before the rebuild, while the boxes still hold the current QSO.
        criteria = currentQSOCriteria();
        state = 5;
        const QString active = LogRecordset().filter();
        QString applied = filter;
        // A filter equal to the active one, ignoring case, is not added a second time, so
        // repeating a command does not nest the expression.
        if (refine && !active.isEmpty() && active.compare(filter, Qt::CaseInsensitive) != 0) {
            // The active Band='20M' refined by Mode='CW' becomes (Band='20M') and (Mode='CW'). The
            // parentheses keep an "or" inside either part from reaching into the other.
            applied = QLatin1Char('(') + active + QStringLiteral(") and (") + filter + QLatin1Char(')');
            // mid(8) drops the 8 characters of "Filter: ", so "Filter: 20M" and "Filter: CW" join
            // as "Filter: (20M) and (CW)". Captions passed in must therefore begin with that
            // prefix.
            filterCaption = QStringLiteral("Filter: (") + display.FilterFrame.caption().mid(8) +
                            QStringLiteral(") and (") + caption.mid(8) + QLatin1Char(')');
        }
        LogRecordset().setFilter(applied);
        display.FilterFrame.setCaption(filterCaption);
        display.FilterFrame.setToolTipText(filterCaption);
        if (RecordModified()) {
            state = 8;
            // An invalid QSO is not stored. The grid gets its visibility back and tab 0 is
            // selected, so the user can see the items the message speaks of.
            if (!commands.ValidFields(false)) {
                display.LogGrid.setVisible(initialVisible);
                MainFrame::SelectTab(0);
                platform::Dialogs::current().msgBox(
                    QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                                   "performing this operation"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                return false;
            }
            state = 9;
            if (shown.editMode() == dao::EditMode::None)
                shown.edit();
            StoreCurrentQSO(
                QStringLiteral("CorvelModule.FilterDisplay: saving modified record before closing recordset"));
        }
        state = 911;
        display.RowChangeLookupTimer.setEnabled(false);
        // A QSO that had edits on entry keeps its after-save processing; one that had none is
        // rebuilt without it.
        if (!modifiedAtStart)
            commands.SetSkipAfterLogGridUpdateProcessing(true);
        state = 10;
        bool rejected = false;
        try {
            rebuildKeepingEdits();
        } catch (const platform::Error& e) {
            // A refusal concerns the row and not the expression, so it goes to the outer handler
            // and the user is not told that the filter is invalid.
            if (e.number() == dao::err::CancelledByObject)
                throw;
            rejected = true;
            // Kept for the log: if the rebuild without a filter fails too, the outer handler still
            // writes this first error number.
            errorCode = e.number();
        }
        commands.SetSkipAfterLogGridUpdateProcessing(false);
        if (rejected) {
            // The display shows every QSO, and says so.
            state = 37;
            if (reportBadFilter)
                platform::Dialogs::current().msgBox(QStringLiteral("Invalid Filter expression: ") + applied,
                                                    platform::vbOKOnly, QStringLiteral("Varnoke"));
            SetFilterDisplayBadFilter(true);
            LogRecordset().setFilter(QString());
            state = 38;
            RebuildLogDisplay();
            // Cleared so that the steps below report no filter to SetLogFiltered and to the DDE
            // partner.
            applied.clear();
            caption = QStringLiteral("None");
            filterCaption = QStringLiteral("Filter: None");
            display.FilterFrame.setCaption(filterCaption);
            display.FilterFrame.setToolTipText(filterCaption);
            display.LogGrid.setVisible(true);
        }
        state = 11;
        sendSubdivisionSelectorsBehind();
        // Asked for again after the rebuild and used from here on in place of the earlier
        // reference.
        dao::Recordset& rebuilt = display.LogPosition.recordset();
        if (!rebuilt.isOpen() || rebuilt.recordCount() == 0) {
            state = 14;
            // With no rows there is no QSO to edit, so the item fields are disabled until a later
            // call finds rows.
            SetFieldEnable(false);
            display.AbsoluteNumberLabel.setCaption(QString());
        } else {
            state = 15;
            try {
                selectCurrentQSO(rebuilt, criteria);
            } catch (const std::exception&) {
                // The QSO could not be found again: the display goes by its sort.
                positionBySort(rebuilt);
            }
            state = 22;
            SetFieldEnable(true);
            state = 23;
            editCurrentRow(rebuilt);
        }
        state = 24;
        // On tab 0 the grid is always shown; on another tab it gets back the visibility it had at
        // the start.
        display.LogGrid.setVisible(MainFrame::CurrentTab() == 0 ? true : initialVisible);
        display.LogGrid.refresh();
        platform::forms::doEvents();
        SetLogFiltered(!applied.isEmpty());
        state = 25;
        if (display.FilterField.visible() && display.GetRowColFocus() != 0) {
            state = 26;
            // Failing to take the focus is harmless to the filter, so it is ignored and the
            // remaining steps still run.
            try {
                display.FilterField.setFocus();
            } catch (const std::exception&) {
            }
        }
        state = 27;
        DDEClientModule::QuindleUpdateLogFilter(applied);
        state = 28;
        bool ok = false;
        // A box holding "291" gives 291; an empty or non-numeric one makes ok false, and 0 is
        // passed on.
        const qint16 dxcc = static_cast<qint16>(items.Fieldbox[Item::DXCCID].text().trimmed().toInt(&ok));
        UpdateFieldVisibility(ok ? dxcc : static_cast<qint16>(0));
        commands.ValidFields(false);
        state = 29;
        UpdateCaption(QString());
        commands.CallbookCmd.setEnabled(true);
        return true;
    } catch (const std::exception& e) {
        // The exception may have come while the flag was raised, so it is lowered here too.
        commands.SetSkipAfterLogGridUpdateProcessing(false);
        scope.report(e);
        if (const auto* error = dynamic_cast<const platform::Error*>(&e); error && errorCode == 0)
            errorCode = error->number();
        Common::WriteErrorLog(QStringLiteral("       FilterDisplayState = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("                Errorcode = ") + QString::number(errorCode));
        Common::WriteErrorLog(QStringLiteral("                   Filter = ") + filter);
        Common::WriteErrorLog(QStringLiteral("            FilterCaption = ") + caption);
        Common::WriteErrorLog(QStringLiteral("                 Criteria = ") + criteria);
        Common::WriteErrorLog(QStringLiteral("      Fieldbox(Callfield) = ") + items.Fieldbox[Item::Call].text());
        Common::WriteErrorLog(QStringLiteral(" Fieldbox(QSO_BeginField) = ") +
                              items.Fieldbox[Item::QSO_Begin].text());
        // Set for every exception, not just a rejected expression, so a caller that reads the flag
        // learns of any failure.
        SetFilterDisplayBadFilter(true);
        // The grid may have been hidden before the failure and must not stay so.
        display.LogGrid.setVisible(true);
        return false;
    }
}

// Replaces filter and sort together in one rebuild. Unlike FilterDisplay, it neither refines the
// active filter nor looks for the former QSO again: it goes to the first or last row as
// selectFirstRow says. It returns nothing, so callers learn of a failure from the bad-filter flag,
// and after a rejected filter filterCaption comes back as "None".
void FilterSortDisplay(const QString& filter, QString& filterCaption, const QString& sort,
                       const QString& sortCaption, bool selectFirstRow, bool reportBadFilter) {
    const Common::ProcedureScope scope("CorvelModule");
    int state = 0;
    LogPageDisplay& display = logPageDisplay();
    QSOItemPanels& items = qsoItemPanels();
    try {
        SetFilterDisplayBadFilter(false);
        if (!LogOpen())
            return;
        dao::Recordset& shown = display.LogPosition.recordset();
        const bool hadRows = shown.isOpen() && shown.recordCount() > 0;
        state = 1;
        if (hadRows) {
            if (shown.bof())
                shown.moveFirst();
            else if (shown.eof())
                PositionLogOnLastRow();
        }
        const bool initialVisible = display.LogGrid.visible();
        // When focus is declined, the grid is not hidden during the rebuild and the filter box
        // does not take the focus at the end.
        const bool declineFocus = DDEServerModule::GetDeclineFocus();
        if (!declineFocus)
            display.LogGrid.setVisible(false);
        state = 2;
        if (hadRows && items.Fieldbox[Item::QSO_Begin].text().isEmpty())
            SetQSOStartTime();
        state = 3;
        // Both texts are set before the single rebuild below, so the display is not built once for
        // the filter and again for the sort.
        LogRecordset().setFilter(filter);
        display.FilterFrame.setCaption(filterCaption);
        display.FilterFrame.setToolTipText(filterCaption);
        LogRecordset().setSort(sort);
        display.SortFrame.setCaption(sortCaption);
        state = 4;
        QString applied = filter;
        try {
            rebuildKeepingEdits();
        } catch (const platform::Error& e) {
            if (e.number() == dao::err::CancelledByObject)
                throw;
            state = 5;
            if (reportBadFilter)
                platform::Dialogs::current().msgBox(QStringLiteral("Invalid Filter expression: ") + filter,
                                                    platform::vbOKOnly, QStringLiteral("Varnoke"));
            SetFilterDisplayBadFilter(true);
            // The whole log in the time order, shown and said.
            LogRecordset().setFilter(QString());
            // The sort is replaced as well, so neither of the caller's two texts takes part in the
            // second rebuild.
            LogRecordset().setSort(QStringLiteral("QSO_Begin"));
            RebuildLogDisplay();
            applied.clear();
            filterCaption = QStringLiteral("None");
            // In ascending time order the newest QSO is the last row, so the caller's wish for the
            // first one is overridden.
            selectFirstRow = false;
            display.FilterFrame.setCaption(QStringLiteral("Filter: None"));
            display.FilterFrame.setToolTipText(QStringLiteral("Filter: None"));
            display.LogGrid.setVisible(true);
        }
        state = 6;
        sendSubdivisionSelectorsBehind();
        dao::Recordset& rebuilt = display.LogPosition.recordset();
        if (rebuilt.isOpen() && rebuilt.recordCount() > 0) {
            // A failed move is ignored: the rows are there, and the fields are still enabled for
            // whichever row is current.
            try {
                if (selectFirstRow)
                    rebuilt.moveFirst();
                else
                    PositionLogOnLastRow();
            } catch (const std::exception&) {
            }
            SetFieldEnable(true);
            editCurrentRow(rebuilt);
        } else {
            SetFieldEnable(false);
        }
        state = 7;
        display.LogGrid.setVisible(MainFrame::CurrentTab() == 0 ? true : initialVisible);
        // applied is empty after a rejected filter, so the log then counts as unfiltered.
        SetLogFiltered(!applied.isEmpty());
        if (display.FilterField.visible() && !declineFocus) {
            try {
                display.FilterField.setFocus();
            } catch (const std::exception&) {
            }
        }
        state = 8;
        DDEClientModule::QuindleUpdateLogFilter(applied);
        UpdateCaption(QString());
        qsoCommands().CallbookCmd.setEnabled(true);
    } catch (const std::exception& e) {
        qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
        scope.report(e);
        Common::WriteErrorLog(QStringLiteral("                    State = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("                   Filter = ") + filter);
        Common::WriteErrorLog(QStringLiteral("            FilterCaption = ") + filterCaption);
        Common::WriteErrorLog(QStringLiteral("                     Sort = ") + sort);
        Common::WriteErrorLog(QStringLiteral("              SortCaption = ") + sortCaption);
        // As in FilterDisplay, any exception sets the flag, and the grid is shown again in case it
        // was hidden above.
        SetFilterDisplayBadFilter(true);
        display.LogGrid.setVisible(true);
    }
}

// The last argument turns refining off, so the search covers the whole log and not just the QSOs
// shown now.
void FilterInvalidSubidivisions() {
    FilterDisplay(QStringLiteral("(PrimaryInvalid='Y') or (SecondaryInvalid='Y')"),
                  QStringLiteral("Filter: Invalid Subdivisions"), true, false);
}

} // namespace CorvelModule
