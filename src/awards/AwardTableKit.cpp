/*
 * Creates, drops, empties and seeds an award's progress table in the log, and recomputes single
 * rows of it. CreateInLog and DropFromLog close the recordsets on the table before they touch it,
 * and lay out the grid again afterwards. KeyedRow finds one row by its key and gathers changes
 * until save(). RebuildKey builds on it: it feeds the key's QSOs to the caller's functions and
 * then rewrites the row. RebuildBar provides a progress callback that fits it, and RebuildGuard
 * marks a rebuild as running.
 */
#include "awards/AwardTableKit.h"

#include "awards/AwardCellFilters.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressTab.h"
#include "awards/NotificationWindow.h"
#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "logdb/ObsoleteState.h"
#include "logdb/QSOIndexes.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"

#include <QStringList>

#include <algorithm>

namespace AwardTableKit {

namespace {

QString kitTrace(Award award, const char* procedure) {
    return AwardTables::awardTable(award).module + QLatin1Char('.') + QLatin1String(procedure);
}

} // namespace

// Returns false if there is no log, if the table is not there after its creation, or after a
// reported error. The seed function is optional.
bool CreateInLog(Award award, const std::function<void(dao::Database&)>& seed) {
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    try {
        // A log that is still opening counts as well, so the table can be made as part of opening
        // it.
        if (!CorvelModule::LogOpening() && !CorvelModule::LogOpen())
            return false;
        dao::Database db = CorvelModule::GetLogDatabase();
        dao::Recordset old = AwardTables::ProgressRecordset(award);
        // Both recordsets still refer to the old table and are closed before it is replaced.
        CorvelModule::CloseQuietly(old);
        CorvelModule::CloseQuietly(AwardDisplays::DisplayRecordset(award));
        AwardTables::CreateProgressTable(award, db);
        if (!db.hasTable(t.table))
            return false;
        if (seed)
            seed(db);
        CorvelModule::AddMissingAwardKeyIndexes(db);
        dao::Recordset progress = db.openRecordset(t.table);
        progress.setSort(t.sort);
        progress.setFilter(QString());
        // The recordset is handed over only once it is sorted and unfiltered, and before the
        // display is filtered and the grid laid out.
        AwardTables::SetProgressRecordset(award, progress);
        AwardDisplays::ApplyFilter(award, QString(), kitTrace(award, "CreateProgressTableInLog"));
        awardTab(award).formatGrid();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, kitTrace(award, "CreateProgressTableInLog"));
        return false;
    }
}

// Returns an empty text on success, and also when no log is open; otherwise the reason for the
// failure.
QString DropFromLog(Award award) {
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    QString why;
    try {
        if (!CorvelModule::LogOpen())
            return QString();
        dao::Recordset progress = AwardTables::ProgressRecordset(award);
        CorvelModule::CloseQuietly(progress);
        // A default recordset takes the place of the closed one, so no later caller is given a
        // recordset on the dropped table.
        AwardTables::SetProgressRecordset(award, dao::Recordset());
        CorvelModule::CloseQuietly(AwardDisplays::DisplayRecordset(award));
        // The table is deleted while the log is closed, so the path must be read first in order to
        // reopen it. A refused deletion comes back as text and is logged, and the log is opened
        // again all the same.
        const QString path = CorvelModule::GetLogPathname();
        CorvelModule::CloseLog();
        why = CorvelModule::DeleteLogDatabaseTable(t.table);
        if (!why.isEmpty())
            Common::DebugLog(kitTrace(award, "DestroyProgressTableInLog") + QStringLiteral(": ") + why);
        CorvelModule::OpenLog(path, false, false, QString());
        awardTab(award).formatGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, kitTrace(award, "DestroyProgressTableInLog"));
        if (why.isEmpty())
            why = QString::fromUtf8(e.what());
    }
    return why;
}

void Clear(Award award, dao::Database db) {
    db.deleteWhere(AwardTables::awardTable(award).table, QString());
}

void SeedRows(Award award, dao::Database db, const std::vector<QStringList>& rows) {
    // Joins a transaction the caller has already begun and leaves its commit or rollback to the
    // caller. Otherwise the rows get their own, so that either all of them are stored or none.
    const bool own = !db.inTransaction();
    if (own)
        db.beginTrans();
    try {
        dao::Recordset table = db.openRecordset(AwardTables::awardTable(award).table);
        for (const QStringList& cells : rows) {
            table.addNew();
            // Cells go in by column position, so each list must follow the table's column order. A
            // shorter list leaves the remaining columns unset.
            for (int column = 0; column < cells.size(); ++column)
                table.setValue(column, cells[column]);
            table.update();
        }
        table.close();
        if (own)
            db.commitTrans();
    } catch (...) {
        if (own && db.inTransaction())
            db.rollback();
        throw;
    }
}

KeyedRow::KeyedRow(Award award) : KeyedRow(award, AwardTables::ProgressRecordset(award)) {}

KeyedRow::KeyedRow(Award award, dao::Recordset progress)
    : keyField_(AwardTables::awardTable(award).keyField), progress_(std::move(progress)) {}

// Changes not saved by the end of the scope are dropped, also when an exception ends it.
KeyedRow::~KeyedRow() { cancel(); }

bool KeyedRow::isOpen() const { return progress_.isOpen(); }

bool KeyedRow::find(const QString& key) {
    // A pending edit belongs to the row being left and must not carry over to the next one.
    cancel();
    try {
        // Repeated lookups of the same key stay on the current row and need no search.
        if (!progress_.eof() && !progress_.bof() && progress_.value(keyField_).toString() == key)
            return true;
    } catch (const std::exception&) {
        // No current row: searched below.
    }
    progress_.findFirst(CorvelModule::CriteriaEquals(keyField_, key));
    return !progress_.noMatch();
}

// A null cell and one that cannot be read both count as empty.
QString KeyedRow::cell(int column) const {
    try {
        const dao::Value v = progress_.value(column);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

void KeyedRow::beginEdit() {
    if (edited_)
        return;
    progress_.edit();
    edited_ = true;
}

void KeyedRow::set(int column, const QString& text) {
    beginEdit();
    progress_.setValue(column, text);
}

// Only ever improves a cell. If its letter stands for 2 on the scale, a status of 1 or 2 returns
// false without starting an edit, while 3 writes the letter for 3.
bool KeyedRow::raise(int column, qint16 status, const StatusScale& scale) {
    if (status <= scale.value(cell(column)))
        return false;
    set(column, scale.letter(status));
    return true;
}

void KeyedRow::save() {
    if (!edited_)
        return;
    // If the update throws, edited_ is still true and the destructor discards the edit.
    progress_.update();
    edited_ = false;
}

void KeyedRow::cancel() {
    if (!edited_)
        return;
    edited_ = false;
    try {
        if (progress_.editMode() != dao::EditMode::None)
            progress_.cancelUpdate();
    } catch (const std::exception&) {
        // The recordset is closed: nothing is pending.
    }
}

// Returns false if the row is missing before or after the QSOs are read. The old row stays
// untouched until all groups have been applied, so an error on the way does not leave it emptied.
bool RebuildKey(const KeyRebuild& rebuild, dao::Database log) {
    KeyedRow row(rebuild.award);
    if (!row.isOpen() || !row.find(rebuild.key))
        return false;
    QStringList keys;
    for (const QString& k : rebuild.qsoKeys)
        keys << AwardCellFilters::Quoted(k);
    // QSOs that agree in all of readFields come back as one group, so apply runs once per
    // combination and total counts groups, not QSOs.
    const std::vector<dao::GroupRow> groups =
        log.groupRows(QStringLiteral("QSOs"),
                      rebuild.qsoField + QStringLiteral(" In (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      rebuild.readFields);
    platform::forms::TimeSlicedYield slice;
    const int total = static_cast<int>(groups.size());
    int done = 0;
    for (const dao::GroupRow& group : groups) {
        if (slice.due()) {
            if (rebuild.progress)
                rebuild.progress(done, total);
            // Yielding lets other events run, and these may move the recordset. That is why the
            // row is looked up again before it is written.
            slice.yield();
        }
        rebuild.apply(group.keys);
        ++done;
    }
    // Reports the end even if the loop was too quick for a slice to come due.
    if (rebuild.progress)
        rebuild.progress(done, total);
    if (!row.find(rebuild.key))
        return false;
    dao::WriteBatch batch(log);
    rebuild.empty(row);
    rebuild.finish(row);
    row.save();
    batch.end();
    return true;
}

RebuildBar::RebuildBar(const QString& toolTip) : toolTip_(toolTip) {}

RebuildBar::~RebuildBar() {
    // Hides the bar only if this object showed it.
    if (shown_)
        notificationWindow().RecomputeProgress.setVisible(false);
}

std::function<void(int, int)> RebuildBar::progress() {
    // The callback uses this object, which must therefore outlive it. The bar appears with the
    // first report, so a rebuild that reports nothing never shows it.
    return [this](int done, int total) {
        platform::forms::ProgressBar& bar = notificationWindow().RecomputeProgress;
        if (!shown_) {
            bar.setToolTipText(toolTip_);
            bar.setMin(0);
            bar.setMax(1000);
            bar.setVisible(true);
            shown_ = true;
        }
        // The scale is 0 to 1000 whatever the total: 30 of 120 gives 250. The long long factor
        // keeps the product from overflowing, and a total of 0 is divided by 1.
        bar.setValue(static_cast<int>(1000LL * done / std::max(1, total)));
    };
}

// Only the guard that finds the flag clear sets it and later clears it. A nested guard has
// entered_ false and leaves the outer one's flag alone.
RebuildGuard::RebuildGuard(bool (*get)(), void (*set)(bool)) : set_(set), entered_(!get()) {
    if (entered_)
        set_(true);
}

RebuildGuard::~RebuildGuard() {
    if (entered_)
        set_(false);
}

} // namespace AwardTableKit
