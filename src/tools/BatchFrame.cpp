/*
 * Brackets an operation that writes many QSOs. The constructor runs its checks in turn and
 * remembers the display; the caller then tests proceed(), steps through walk() and calls store()
 * for each row it edited. The destructor closes the walk, ends the batch and puts the display
 * back, so early returns and exceptions in the operation take the same way out.
 */
#include "tools/BatchFrame.h"

#include "common/ErrorLog.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"

namespace CorvelModule {

BatchFrame::BatchFrame(const QString& procedure, const QString& operation, Ending ending)
    : trace_(QStringLiteral("CorvelModule.") + procedure), ending_(ending) {
    Common::DebugLog(trace_ + QStringLiteral(" start"));
    try {
        if (!LogOpen())
            return;
        if (!logSession().lock().commandInProgress()) {
            // A caller that forgot the lock would let a remote command in
            // between the rows: the operation does not run.
            Common::WriteErrorLog(trace_ + QStringLiteral(": called without the command lock"));
            return;
        }
        if (!CheckCurrentQSOBeforeCommand(operation))
            return;
        if (SettleCurrentQSOResult(trace_ + QStringLiteral(": save modified QSO")) == SettleResult::SaveFailed)
            return;
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        filter_ = filters.GetLogFilter();
        if (!filter_.isEmpty()) {
            const QString caption = filters.FilterCaption();
            // Drops the eight characters of "Filter: ", so "Filter: 20m" leaves "20m"; a shorter
            // caption leaves an empty tail.
            tail_ = caption.size() > 8 ? caption.mid(8) : QString();
        }
        dao::Recordset& display = LogDisplayRecordset();
        if (display.isOpen() && !display.isEmpty() && !display.eof() && !display.bof())
            rowid_ = display.bookmark().rowid;
        // Set last: an early return or an exception above leaves it false, and the destructor then
        // neither restores the display nor writes "complete".
        proceed_ = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace_);
    }
}

BatchFrame::~BatchFrame() {
    try {
        if (walk_ && walk_->isOpen())
            walk_->close();
        walk_.reset();
        if (batch_)
            batch_->end();
    } catch (const std::exception& e) {
        ended_ = true;
        Common::ReportError(e, trace_);
    }
    // Outside the try, so the batch is gone even when end() threw, and before the display is read
    // anew.
    batch_.reset();
    if (proceed_ && ending_ == Ending::Restore) {
        try {
            restoreDisplay();
        } catch (const std::exception& e) {
            ended_ = true;
            Common::ReportError(e, trace_);
        }
    }
    if (proceed_ && !ended_)
        Common::DebugLog(trace_ + QStringLiteral(" complete"));
}

dao::Recordset& BatchFrame::walk(const QStringList& readFields, const QString& sort) {
    // Only the first call opens the walk; later calls return the same recordset and ignore their
    // arguments.
    if (!walk_) {
        batch_.emplace(GetLogDatabase());
        walk_.emplace(LogDisplayRecordset().clone());
        if (!sort.isEmpty()) {
            walk_->setSort(sort);
            // A sort takes effect only in a recordset opened from the one it was set on, so the
            // unsorted clone is replaced.
            dao::Recordset sorted = walk_->openRecordset();
            walk_->close();
            walk_.emplace(sorted);
        }
        if (!readFields.isEmpty())
            walk_->setReadFields(readFields);
    }
    return *walk_;
}

bool BatchFrame::store() {
    if (!walk_)
        return false;
    try {
        walk_->update();
        ++written_;
        return true;
    } catch (const std::exception& e) {
        // The QSO keeps its items; the walk goes on with the next one.
        Common::ReportError(e, trace_);
        // A failed update can leave the row in edit mode; cancelling drops the pending values
        // before the walk moves on.
        if (walk_->editMode() != dao::EditMode::None)
            walk_->cancelUpdate();
        return false;
    }
}

void BatchFrame::fail(const std::exception& e) {
    ended_ = true;
    Common::ReportError(e, trace_);
}

void BatchFrame::restoreDisplay() {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    filters.RestoreDisplay(filter_, tail_, rowid_ != 0);
    // A rowid of 0 means there was no current QSO to find. The usual position is taken only when
    // the remembered QSO is gone and no filter was in force.
    if (rowid_ != 0 && !filters.MoveLogDisplayToRow(rowid_) && filter_.isEmpty())
        filters.RestoreLogPosition();
}

} // namespace CorvelModule
