/*
 * Creates, drops, seeds and refills the progress table of an award, and recomputes the row of a
 * single key from the log's QSOs. RebuildKey finds the row through KeyedRow, hands the matching
 * QSOs to the caller's apply function by the most economical reading that the rebuild's settings
 * and the log's indexes allow, and only then writes or deletes the row. The progress recordset of
 * each award is shared state, so operations that replace or empty a table close it first and set
 * another afterwards. RunKeyRecompute puts a re-entry guard, the command flag and error reporting
 * around a recompute.
 */
#include "awards/kit/AwardTableKit.h"

#include "awards/window/AwardCellFilters.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/NotificationWindow.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "logdb/logfile/ObsoleteState.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Errors.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace AwardTableKit {

namespace {

// "WASModule.CreateWASProgressTableInLog" for the verb "Create".
QString inLogTrace(Award award, const char* verb) {
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    return t.module + QLatin1Char('.') + QLatin1String(verb) + t.name + QStringLiteral("ProgressTableInLog");
}

} // namespace

// Returns false when no log is open or opening, when the table is not there after the create call,
// or when a step throws; the exception is reported here and does not reach the caller.
bool CreateInLog(Award award, const std::function<void(dao::Database&)>& seed) {
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    try {
        if (!CorvelModule::LogOpening() && !CorvelModule::LogOpen())
            return false;
        dao::Database db = CorvelModule::GetLogDatabase();
        dao::Recordset old = AwardTables::ProgressRecordset(award);
        // Both the progress and the display recordset read the table about to be replaced, so they
        // are closed before it goes.
        CorvelModule::CloseQuietly(old);
        CorvelModule::CloseQuietly(AwardDisplays::DisplayRecordset(award));
        AwardTables::CreateProgressTable(award, db);
        // The create call can come back without an exception and without a table, so the table
        // itself is looked for before seeding.
        if (!db.hasTable(t.table))
            return false;
        if (seed)
            seed(db);
        CorvelModule::AddMissingAwardKeyIndexes(db);
        dao::Recordset progress = db.openRecordset(t.table);
        progress.setSort(t.sort);
        progress.setFilter(QString());
        // The filter call below is given only the award, not the recordset, so the new recordset
        // has to be in its shared place first.
        AwardTables::SetProgressRecordset(award, progress);
        AwardDisplays::ApplyFilter(award, QString(), inLogTrace(award, "Create"));
        awardTab(award).formatGrid();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, inLogTrace(award, "Create"));
        return false;
    }
}

// Returns the reason the table could not be deleted, or an empty text on success and when no log
// is open. An exception's message becomes the reason only when the deletion gave none.
QString DropFromLog(Award award) {
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    QString why;
    try {
        if (!CorvelModule::LogOpen())
            return QString();
        dao::Recordset progress = AwardTables::ProgressRecordset(award);
        CorvelModule::CloseQuietly(progress);
        AwardTables::SetProgressRecordset(award, dao::Recordset());
        CorvelModule::CloseQuietly(AwardDisplays::DisplayRecordset(award));
        // The path is taken while the log is still open, because it is needed to open the same log
        // again after the deletion.
        const QString path = CorvelModule::GetLogPathname();
        CorvelModule::CloseLog();
        why = CorvelModule::DeleteLogDatabaseTable(t.table);
        // A refused deletion is only logged here, so the log is opened again and the grid laid out
        // whether or not the table went.
        if (!why.isEmpty())
            Common::DebugLog(inLogTrace(award, "Destroy") + QStringLiteral(": ") + why);
        CorvelModule::OpenLog(path, false, false, QString());
        awardTab(award).formatGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, inLogTrace(award, "Destroy"));
        if (why.isEmpty())
            why = QString::fromUtf8(e.what());
    }
    return why;
}

// Removes the rows but keeps the table with its layout and indexes, unlike CreateInLog, which
// builds the table anew.
void Clear(Award award, dao::Database db) {
    db.deleteWhere(AwardTables::awardTable(award).table, QString());
}

// Empties the table and adds the fixed rows again where the award has a seed; an award without one
// is left with no rows. The progress recordset is closed before its rows are deleted and a fresh
// one takes its place at the end.
void Refill(Award award, dao::Database db) {
    dao::Recordset old = AwardTables::ProgressRecordset(award);
    CorvelModule::CloseQuietly(old);
    Clear(award, db);
    const AwardTables::AwardTable& t = AwardTables::awardTable(award);
    if (t.seed)
        t.seed(db);
    AwardTables::SetProgressRecordset(award, db.openRecordset(t.table));
}

// An eQSL or LoTW "S" confirms a cell in the per-QSO update, so it confirms
// here too: read as 0, the only QSO confirming a cell could go and leave the
// cell confirmed by none.
int ChangedQSOThreshold(const ChangedQSOLetters& letters) {
    // Rates one confirmation channel: 3 for empty or "R", 4 for a confirming letter, 100 for "X"
    // or "I" and 0 for other letters. The highest channel wins, so a card "R" (3), a counted eQSL
    // "Y" (4) and an empty LoTW (3) give 4.
    const auto channel = [](const QString& letter, std::initializer_list<const char*> confirming) {
        if (letter.isEmpty() || letter == QLatin1String("R"))
            return 3;
        for (const char* c : confirming)
            if (letter == QLatin1String(c))
                return 4;
        return letter == QLatin1String("X") || letter == QLatin1String("I") ? 100 : 0;
    };
    // A verified letter of "V" or "S" decides by itself, and the card's letter is rated only
    // without one. The electronic channels can still raise an "S" from 4 to 100.
    int level = letters.verified == QLatin1String("V")   ? 100
                : letters.verified == QLatin1String("S") ? 4
                                                         : channel(letters.card, {"Y", "S", "V", "E", "B", "M"});
    if (letters.eqslCounts)
        level = std::max(level, channel(letters.eqsl, {"Y", "S", "V"}));
    return std::max(level, channel(letters.lotw, {"Y", "S", "V"}));
}

// The bare throw in the handler rethrows the row's own exception, which works only because the
// other overload calls the handler from inside its catch block.
void SeedRows(Award award, dao::Database db, const std::vector<QStringList>& rows) {
    // A row that fails fails the seeding: what it added is rolled back.
    SeedRows(award, db, rows, [](const std::exception&, int, const QStringList&) { throw; });
}

void SeedRows(Award award, dao::Database db, const std::vector<QStringList>& rows, const SeedRowFailure& failed) {
    // A transaction is begun only when the caller has none open. Inside a caller's transaction
    // nothing is committed or rolled back here, so the caller decides what becomes of the rows
    // already added.
    const bool own = !db.inTransaction();
    if (own)
        db.beginTrans();
    try {
        dao::Recordset table = db.openRecordset(AwardTables::awardTable(award).table);
        for (const QStringList& cells : rows) {
            // Tells the failure handler how far the row came: 0 before addNew, 1 while the first
            // three cells are set, 2 from column 3 on, and 7 once the cells are set and the row is
            // being stored. A row of three cells or fewer goes from 1 straight to 7.
            int state = 0;
            try {
                table.addNew();
                state = 1;
                for (int column = 0; column < cells.size(); ++column) {
                    if (column == 3)
                        state = 2;
                    table.setValue(column, cells[column]);
                }
                state = 7;
                table.update();
            } catch (const std::exception& e) {
                // The half-filled row is dropped before the handler is called, so a handler that
                // returns lets the loop start the next row cleanly; a handler that throws ends the
                // seeding.
                try {
                    table.cancelUpdate();
                } catch (const std::exception&) {
                    // No pending row.
                }
                failed(e, state, cells);
            }
        }
        table.close();
        if (own)
            db.commitTrans();
    } catch (...) {
        // The second test covers a failure that has already ended the transaction, where a
        // rollback would have nothing to undo.
        if (own && db.inTransaction())
            db.rollback();
        throw;
    }
}

KeyedRow::KeyedRow(Award award) : KeyedRow(award, AwardTables::ProgressRecordset(award)) {}

KeyedRow::KeyedRow(Award award, dao::Recordset progress)
    : award_(award), keyField_(AwardTables::awardTable(award).keyField), progress_(std::move(progress)) {}

// An edit or a new row that was not saved is dropped, so leaving a scope early, by return or
// exception, writes nothing.
KeyedRow::~KeyedRow() { cancel(); }

bool KeyedRow::isOpen() const { return progress_.isOpen(); }

namespace {

// The rows an award's progress dynaset was found on, by key, so that the
// next QSO of an entry met before goes to its row by bookmark rather than by
// a search. They belong to one dynaset (its bookmarks' lineage); a row
// found there that no longer holds its key is searched for again.
struct FoundRows {
    quint64 lineage = 0;
    QHash<QString, dao::Bookmark> rows;
};

// One cache per award, made on first use and kept for the life of the program. Take the reference
// afresh for each use: adding another award's entry may move the values of a QHash.
FoundRows& foundRows(Award award) {
    static QHash<int, FoundRows> rows;
    return rows[static_cast<int>(award)];
}

} // namespace

// Makes the key's row the current one, trying the remembered bookmark, then the current row, then
// a search. A pending edit is dropped first, so save() has to come before the next find(). On
// false, no row of the key is current and the caller must not edit.
bool KeyedRow::find(const QString& key) {
    cancel();
    // A row found before is gone back to by its bookmark, and only that row
    // is read: reading the current row first would cost a second read
    // whenever the entry differs from the last QSO's.
    quint64 lineage = 0;
    dao::Bookmark current;
    try {
        if (!progress_.eof() && !progress_.bof()) {
            current = progress_.bookmark();
            lineage = current.lineage;
        }
    } catch (const std::exception&) {
        // No current row: searched below.
    }
    FoundRows& found = foundRows(award_);
    bool currentRead = false;
    // A bookmark means something only in the dynaset it came from. After the progress recordset
    // has been replaced the lineages differ, and the remembered rows are passed over.
    if (lineage != 0 && found.lineage == lineage) {
        const auto it = found.rows.constFind(key);
        if (it != found.rows.constEnd()) {
            try {
                // When the bookmark is the current row no move is needed. The flag also tells the
                // check further down that this row was already looked at and did not hold the key.
                currentRead = *it == current;
                if (!currentRead)
                    progress_.setBookmark(*it);
                if (progress_.value(keyField_).toString() == key)
                    return true;
            } catch (const std::exception&) {
                // The row went: searched below.
            }
            // Reached when the remembered row now holds another key or can no longer be read; the
            // stale entry goes so that the search can put the right one in.
            found.rows.remove(key);
        }
    }
    try {
        if (!currentRead && lineage != 0 && !progress_.eof() && !progress_.bof() &&
            progress_.value(keyField_).toString() == key)
            return true;
    } catch (const std::exception&) {
        // No current row: searched below.
    }
    progress_.findFirst(CorvelModule::CriteriaEquals(keyField_, key));
    if (progress_.noMatch())
        return false;
    try {
        const dao::Bookmark at = progress_.bookmark();
        // A new lineage throws away all rows remembered for the award, not just this key, since
        // none of their bookmarks fit the new dynaset.
        if (found.lineage != at.lineage)
            found = FoundRows{at.lineage, {}};
        found.rows.insert(key, at);
    } catch (const std::exception&) {
        // Found, not kept.
    }
    return true;
}

QString KeyedRow::cell(int column) const {
    try {
        const dao::Value v = progress_.value(column);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Repeated calls are harmless, and after add() the flag is already set, so set() fills the new row
// instead of starting an edit on the current one.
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

// Starts a new row with the key in its key field and the blank text in the other columns. Nothing
// is stored until save(), and no check is made for an existing row, so look with find() first.
void KeyedRow::add(const QString& key, const QString& blank) {
    cancel();
    progress_.addNew();
    edited_ = true;
    adding_ = true;
    const int keyColumn = progress_.fieldIndex(keyField_);
    for (int column = 0; column < progress_.fieldCount(); ++column)
        progress_.setValue(column, column == keyColumn ? key : blank);
}

// Deletes whatever row the recordset is on, so a successful find() has to come right before it.
void KeyedRow::remove() {
    cancel();
    progress_.deleteRow();
}

// Moves a cell only upwards, so the order in which QSOs are applied does not change the result.
// With a scale that reads "F" as 4, a status of 2 or 4 leaves the cell alone and returns false,
// while 7 replaces it.
bool KeyedRow::raise(int column, qint16 status, const StatusScale& scale) {
    if (status <= scale.value(cell(column)))
        return false;
    set(column, scale.letter(status));
    return true;
}

void KeyedRow::save() {
    if (!edited_)
        return;
    // The flags are cleared only after the update has gone through, so a failed one is still
    // pending and cancel() or the destructor discards it.
    progress_.update();
    edited_ = false;
    if (adding_) {
        adding_ = false;
        // After adding a row, DAO stays on the row that was current before. Moving to the row just
        // stored lets cell() and set() go on with it.
        progress_.setBookmark(progress_.lastModified());
    }
}

void KeyedRow::cancel() {
    if (!edited_)
        return;
    edited_ = false;
    adding_ = false;
    try {
        if (progress_.editMode() != dao::EditMode::None)
            progress_.cancelUpdate();
    } catch (const std::exception&) {
        // The recordset is closed: nothing is pending.
    }
}

namespace {

// The span of the bounds a date falls in, as a key expression: 0 below the
// first bound (and for Null), i + 1 from the i-th (ascending) on.
QString spanExpression(const QString& field, std::vector<double> bounds) {
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    QString expression = QStringLiteral("0");
    // Each later bound wraps the expression so far, so the latest bound is tested first. Bounds A
    // < B give IIf(field >= B, 2, IIf(field >= A, 1, 0)), and a date between them yields 1.
    // Without bounds the expression is plain 0 and all dates share one span.
    for (size_t i = 0; i < bounds.size(); ++i)
        expression = QStringLiteral("IIf(") + field + QStringLiteral(" >= #") + platform::ole::isoDateTime(bounds[i]) +
                     QStringLiteral("#, ") + QString::number(i + 1) + QStringLiteral(", ") + expression +
                     QLatin1Char(')');
    return expression;
}

// The groups of the entry's QSOs as apply takes them: the readFields'
// values of each group.
using GroupValues = std::vector<std::vector<dao::Value>>;

// Groups by every read field, the exact date and the gate included. It needs no particular index
// and loses no distinction, at the price of more groups, which makes it the fallback for the other
// readings.
GroupValues everyItemGroups(const KeyRebuild& rebuild, dao::Database& log, const QString& filter) {
    GroupValues values;
    for (dao::GroupRow& group : log.groupRows(QStringLiteral("QSOs"), filter, rebuild.readFields))
        values.push_back(std::move(group.keys));
    return values;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isRead(const KeyRebuild& rebuild, const QString& field) {
    return std::any_of(rebuild.readFields.begin(), rebuild.readFields.end(),
                       [&field](const QString& f) { return sameName(f, field); });
}

// The entry's item and the read fields that follow it on the QSOs' index on
// it, up to the first that is not read or is the date or the gate: the
// entry's QSOs of one combination of them are a range of that index.
QStringList leadingFields(const KeyRebuild& rebuild) {
    QStringList leading;
    if (!isRead(rebuild, rebuild.qsoField))
        return leading;
    // Only the first index that starts with the item field is used. With an index on item, band,
    // mode and date, and all four read, the result is item, band and mode, because the date ends
    // the run.
    for (const dao::IndexInfo& index : CorvelModule::QSOTableIndexes()) {
        if (index.fields.isEmpty() || !sameName(index.fields.front(), rebuild.qsoField))
            continue;
        leading << index.fields.front();
        for (qsizetype i = 1; i < index.fields.size(); ++i) {
            const QString& field = index.fields[i];
            if (!isRead(rebuild, field) || sameName(field, rebuild.dateField) || sameName(field, rebuild.gateField))
                break;
            leading << field;
        }
        break;
    }
    return leading;
}

// The filter of one combination of the leading fields' values.
QString combinationFilter(const QString& filter, const QStringList& fields, const std::vector<dao::Value>& values) {
    // The parentheses keep an Or inside the given filter from escaping the conditions added after
    // it. A null value needs its own test, since an equality with Null matches no row.
    QString text = QLatin1Char('(') + filter + QLatin1Char(')');
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const dao::Value& v = values[static_cast<size_t>(i)];
        text += QStringLiteral(" And ") + (v.isNull() ? QLatin1Char('[') + fields[i] + QStringLiteral("] Is Null")
                                                      : CorvelModule::CriteriaEquals(fields[i], v.toString()));
    }
    return text;
}

// Grouped without the gate and with the date's span instead of the date,
// one statement per combination of the leading fields (each a range of the
// index, so that SQLite sorts only that range's QSOs); false when a group has
// no value known to pass the gate.
bool spanGroups(const KeyRebuild& rebuild, dao::Database& log, const QString& filter, GroupValues& values) {
    const bool dated = !rebuild.dateField.isEmpty(), gated = !rebuild.gateField.isEmpty() && rebuild.gate;
    QStringList leading = leadingFields(rebuild);
    // The entry's item alone leads nowhere further: one statement over the
    // entry's QSOs reads the same range without a first pass for its values.
    if (leading.size() == 1)
        leading.clear();
    QStringList keys, expressions, extremes;
    // Where each read field comes from: a leading field (-3 - its place), a
    // key (its place), the date's least (-1) or the gate's extremes (-2).
    std::vector<int> source;
    for (const QString& field : rebuild.readFields) {
        // Searches backwards, so that after the last decrement lead is the field's place, or -1
        // when it is not a leading field. Place 0 is then stored as -3 and place 2 as -5, clear of
        // the marks -1 and -2.
        qsizetype lead = leading.size();
        while (lead > 0 && !sameName(leading[lead - 1], field))
            --lead;
        --lead;
        if (lead >= 0)
            source.push_back(-3 - static_cast<int>(lead));
        else if (dated && sameName(field, rebuild.dateField))
            source.push_back(-1);
        else if (gated && sameName(field, rebuild.gateField))
            source.push_back(-2);
        else {
            source.push_back(static_cast<int>(keys.size()));
            keys << field;
        }
    }
    if (dated) {
        expressions << spanExpression(rebuild.dateField, rebuild.dateBounds);
        extremes << rebuild.dateField;
    }
    // The extremes are asked for in the order date, gate, so the gate's place is 1 with a date and
    // 0 without one.
    const size_t gateExtreme = dated ? 1 : 0;
    if (gated)
        extremes << rebuild.gateField;
    // Starts with one empty combination, so that without leading fields the loop below runs
    // exactly once, over the whole filter.
    std::vector<std::vector<dao::Value>> combinations{{}};
    if (!leading.isEmpty()) {
        combinations.clear();
        for (dao::GroupRow& row : log.groupRows(QStringLiteral("QSOs"), filter, leading))
            combinations.push_back(std::move(row.keys));
    }
    values.clear();
    for (const std::vector<dao::Value>& combination : combinations) {
        const QString where = leading.isEmpty() ? filter : combinationFilter(filter, leading, combination);
        for (const dao::GroupRow& group : log.groupRows(QStringLiteral("QSOs"), where, keys, expressions, extremes)) {
            dao::Value passing;
            if (gated) {
                const auto passes = [&rebuild](const dao::Value& v) {
                    return rebuild.gate(v.isNull() ? QString() : v.toString());
                };
                // Only the least and the greatest gate value of a group are known. If neither
                // passes, one between them still might, so the grouping gives up. The groups
                // gathered so far stay in values, and the callers overwrite them with a finer
                // reading.
                if (passes(group.least[gateExtreme]))
                    passing = group.least[gateExtreme];
                else if (passes(group.greatest[gateExtreme]))
                    passing = group.greatest[gateExtreme];
                else
                    return false;
            }
            std::vector<dao::Value> items;
            items.reserve(source.size());
            for (const int from : source) {
                if (from >= 0)
                    items.push_back(group.keys[static_cast<size_t>(from)]);
                else if (from <= -3)
                    items.push_back(combination[static_cast<size_t>(-3 - from)]);
                else if (from == -1)
                    items.push_back(group.least[0].isNull() ? dao::Value() : dao::Value::date(group.least[0].toDouble()));
                else
                    items.push_back(passing);
            }
            values.push_back(std::move(items));
        }
    }
    return true;
}

// Compares places 1 to count and skips place 0, the item, which the entries share. Two nulls are
// the same, a null and a value are not, and case is ignored.
bool sameKeys(const std::vector<dao::Value>& a, const std::vector<dao::Value>& b, qsizetype count) {
    for (qsizetype i = 1; i <= count; ++i) {
        const dao::Value &x = a[static_cast<size_t>(i)], &y = b[static_cast<size_t>(i)];
        if (x.isNull() != y.isNull() || (!x.isNull() && !sameName(x.toString(), y.toString())))
            return false;
    }
    return true;
}

// The groups walked on the rebuild's index, group by group and span by span
// (see KeyRebuild::index); false when the log lacks the index or the index
// does not hold the read fields in that order.
bool walkedGroups(const KeyRebuild& rebuild, dao::Database& log, GroupValues& values) {
    if (rebuild.index.isEmpty() || rebuild.dateField.isEmpty() || rebuild.dateBounds.empty() ||
        rebuild.gateField.isEmpty() || !rebuild.gate)
        return false;
    const auto& indexes = CorvelModule::QSOTableIndexes();
    const auto index = std::find_if(indexes.begin(), indexes.end(),
                                    [&rebuild](const dao::IndexInfo& i) { return sameName(i.name, rebuild.index); });
    if (index == indexes.end())
        return false;
    const QStringList& fields = index->fields;
    // The index has to be the item, the keys, the date and the gate, in that order, with as many
    // fields as are read. Six fields leave three keys, with the date at place 4 and the gate at
    // place 5.
    const qsizetype keyCount = fields.size() - 3;
    if (keyCount < 0 || fields.size() != rebuild.readFields.size() || !sameName(fields[0], rebuild.qsoField) ||
        !sameName(fields[keyCount + 1], rebuild.dateField) || !sameName(fields[keyCount + 2], rebuild.gateField))
        return false;
    // The place of each read field within an index entry, because apply expects its values in the
    // order of readFields, which may differ from the index's.
    std::vector<size_t> place;
    for (const QString& field : rebuild.readFields) {
        const auto at = std::find_if(fields.begin(), fields.end(), [&field](const QString& f) { return sameName(f, field); });
        if (at == fields.end())
            return false;
        place.push_back(static_cast<size_t>(at - fields.begin()));
    }
    const size_t dateAt = static_cast<size_t>(keyCount + 1), gateAt = dateAt + 1;
    // The first bound is taken as the earliest, so dateBounds must come in ascending order;
    // spanExpression sorts a copy of its own, but this walk does not.
    const double earliest = rebuild.dateBounds.front();
    const auto counts = [&](const std::vector<dao::Value>& entry) {
        bool numeric = false;
        const double when = entry[dateAt].isNull() ? 0 : entry[dateAt].toDouble(&numeric);
        return numeric && when >= earliest;
    };
    const QStringList keyFields = fields.mid(1, keyCount);
    values.clear();
    for (const QString& key : rebuild.qsoKeys) {
        std::vector<std::vector<dao::Value>> entries;
        try {
            entries = log.lastOfGroups(QStringLiteral("QSOs"), index->name, dao::Value(key), static_cast<int>(keyCount),
                                       rebuild.dateBounds);
        } catch (const platform::Error& e) {
            // The index was listed but the database does not have it. That is no error for the
            // rebuild: returning false sends it on to a reading that can do without.
            if (e.number() == dao::err::NoIndex)
                return false;
            throw;
        }
        for (size_t first = 0; first < entries.size();) {
            // Takes the run of neighbouring entries with equal keys as one block; this relies on
            // the entries of one combination standing next to each other.
            size_t end = first + 1;
            while (end < entries.size() && sameKeys(entries[first], entries[end], keyCount))
                ++end;
            bool open = false;
            for (size_t i = first; i < end && !open; ++i) {
                const dao::Value& call = entries[i][gateAt];
                // One sample that is in date but fails the gate is enough to open the whole block,
                // since another QSO of the same span may pass. Samples with no date, or one before
                // the first bound, are not asked.
                open = counts(entries[i]) && !rebuild.gate(call.isNull() ? QString() : call.toString());
            }
            if (open) {
                // A sample's call does not count: the group's own QSOs decide.
                const std::vector<dao::Value> groupKeys(entries[first].begin() + 1,
                                                        entries[first].begin() + 1 + keyCount);
                const QString where =
                    combinationFilter(CorvelModule::CriteriaEquals(rebuild.qsoField, key), keyFields, groupKeys);
                GroupValues group;
                if (!spanGroups(rebuild, log, where, group))
                    group = everyItemGroups(rebuild, log, where);
                for (std::vector<dao::Value>& g : group)
                    values.push_back(std::move(g));
            } else {
                for (size_t i = first; i < end; ++i) {
                    if (!counts(entries[i]))
                        continue;
                    std::vector<dao::Value> items;
                    items.reserve(place.size());
                    for (const size_t at : place)
                        items.push_back(entries[i][at]);
                    values.push_back(std::move(items));
                }
            }
            first = end;
        }
    }
    return true;
}

// The entry's QSOs read group by group until each is settled (see
// KeyRebuild::settled), apply taking them in as they are read; false when
// the log lacks the index (nothing is applied then).
bool readUntilSettled(const KeyRebuild& rebuild, dao::Database& log) {
    // A rebuild with its own filter is turned away because this reading picks QSOs by qsoKeys,
    // which such a filter replaces.
    if (!rebuild.settled || rebuild.settleKeys < 1 || rebuild.index.isEmpty() || !rebuild.filter.isEmpty())
        return false;
    const auto& indexes = CorvelModule::QSOTableIndexes();
    const auto index = std::find_if(indexes.begin(), indexes.end(),
                                    [&rebuild](const dao::IndexInfo& i) { return sameName(i.name, rebuild.index); });
    // The index needs the item, the settle keys and at least one field more, so two settle keys
    // call for three fields or more; the slices taken below rely on the keys being there.
    if (index == indexes.end() || index->fields.size() <= rebuild.settleKeys ||
        !sameName(index->fields.front(), rebuild.qsoField))
        return false;
    // Every group first: the walk's statements are done before a QSO is read.
    std::vector<std::pair<QString, std::vector<dao::Value>>> groups;
    // Keys that name the same value of a number field ("5" and "05") are walked once.
    std::vector<dao::Value> walked;
    for (const QString& key : rebuild.qsoKeys) {
        std::vector<std::vector<dao::Value>> entries;
        try {
            entries = log.lastOfGroups(QStringLiteral("QSOs"), index->name, dao::Value(key), rebuild.settleKeys);
        } catch (const platform::Error& e) {
            if (e.number() == dao::err::NoIndex)
                return false;
            throw;
        }
        if (entries.empty() || std::find(walked.begin(), walked.end(), entries.front().front()) != walked.end())
            continue;
        walked.push_back(entries.front().front());
        for (const std::vector<dao::Value>& entry : entries)
            groups.emplace_back(key, std::vector<dao::Value>(entry.begin() + 1, entry.begin() + 1 + rebuild.settleKeys));
    }
    const QStringList keyFields = index->fields.mid(1, rebuild.settleKeys);
    platform::forms::TimeSlicedYield slice;
    const int total = static_cast<int>(groups.size());
    int done = 0;
    for (const auto& group : groups) {
        const QString& key = group.first;
        const std::vector<dao::Value>& keys = group.second;
        if (slice.due()) {
            if (rebuild.progress)
                rebuild.progress(done, total);
            slice.yield();
        }
        ++done;
        // Asked again just before reading, since QSOs applied for earlier groups may have settled
        // this one too; its QSOs are then not read at all.
        if (rebuild.settled(keys))
            continue;
        QString where = combinationFilter(CorvelModule::CriteriaEquals(rebuild.qsoField, key), keyFields, keys);
        if (!rebuild.where.isEmpty())
            where += QStringLiteral(" And (") + rebuild.where + QLatin1Char(')');
        log.eachRow(QStringLiteral("QSOs"), where, rebuild.readFields, [&](const std::vector<dao::Value>& values) {
            rebuild.apply(values);
            // Checked after each QSO, so the reading of a group ends with the one that settles it.
            return !rebuild.settled(keys);
        }, index->name);
    }
    if (rebuild.progress)
        rebuild.progress(done, total);
    return true;
}

} // namespace

// Returns false without writing when the progress recordset is closed or the key has no row,
// either at the start or after the QSOs were read. The row's old cells stay in place while apply
// gathers its results.
bool RebuildKey(const KeyRebuild& rebuild, dao::Database log) {
    KeyedRow row(rebuild.award);
    if (!row.isOpen() || !row.find(rebuild.key))
        return false;
    QStringList keys;
    for (const QString& k : rebuild.qsoKeys)
        keys << AwardCellFilters::Quoted(k);
    // A filter of the rebuild's own takes the place of the list of item keys, while the additional
    // condition below narrows either of them.
    QString filter = !rebuild.filter.isEmpty()
                         ? rebuild.filter
                         : rebuild.qsoField + QStringLiteral(" In (") + keys.join(QStringLiteral(", ")) +
                               QLatin1Char(')');
    if (!rebuild.where.isEmpty())
        filter = QLatin1Char('(') + filter + QStringLiteral(") And (") + rebuild.where + QLatin1Char(')');
    if (!readUntilSettled(rebuild, log)) {
        GroupValues groups;
        const bool spans = !rebuild.dateField.isEmpty() || (!rebuild.gateField.isEmpty() && rebuild.gate);
        // The index walk cannot test an additional condition, so it is tried only without one.
        // Next comes grouping by spans, if a date or a gate is given, and last the full grouping.
        const bool walked = rebuild.where.isEmpty() && walkedGroups(rebuild, log, groups);
        if (!walked && (!spans || !spanGroups(rebuild, log, filter, groups)))
            groups = everyItemGroups(rebuild, log, filter);
        platform::forms::TimeSlicedYield slice;
        const int total = static_cast<int>(groups.size());
        int done = 0;
        for (const std::vector<dao::Value>& group : groups) {
            if (slice.due()) {
                if (rebuild.progress)
                    rebuild.progress(done, total);
                slice.yield();
            }
            rebuild.apply(group);
            ++done;
        }
        if (rebuild.progress)
            rebuild.progress(done, total);
    }
    // Reading can yield to the event loop, where other code may move the shared recordset or
    // remove the row, so the row is found again before anything is written.
    if (!row.find(rebuild.key))
        return false;
    // One statement writes the row: no batch, whose commit would fold the
    // write-ahead log into the file (a sync) at every rebuild.
    if (rebuild.keep && !rebuild.keep()) {
        row.remove();
    } else {
        // The row is emptied before the results are put in, so a status whose QSOs are gone can
        // fall, which raise() alone would not allow. Both steps are part of one pending edit until
        // save().
        rebuild.empty(row);
        rebuild.finish(row);
        row.save();
    }
    return true;
}

// The start is included and the end is not, so spans that meet at a date neither overlap nor leave
// a gap: a QSO exactly at until belongs to the next one.
QString BeginSpan(const QString& field, double from, double until) {
    return QStringLiteral("([") + field + QStringLiteral("] >= #") + platform::ole::isoDateTime(from) +
           QStringLiteral("# And [") + field + QStringLiteral("] < #") + platform::ole::isoDateTime(until) +
           QStringLiteral("#)");
}

RebuildBar::RebuildBar(const QString& toolTip) : toolTip_(toolTip) {}

RebuildBar::~RebuildBar() {
    if (shown_)
        notificationWindow().RecomputeProgress.setVisible(false);
}

std::function<void(int, int)> RebuildBar::progress() {
    // The function holds a pointer to this object, so the RebuildBar has to outlive every rebuild
    // that was given it.
    return [this](int done, int total) {
        platform::forms::ProgressBar& bar = notificationWindow().RecomputeProgress;
        if (!shown_) {
            bar.setToolTipText(toolTip_);
            bar.setMin(0);
            bar.setMax(1000);
            bar.setVisible(true);
            shown_ = true;
        }
        // Scales to the bar's range of 0 to 1000, so 50 of 200 gives 250. The product is formed in
        // 64 bits because done times 1000 can exceed an int, and a total of 0 is divided as 1.
        bar.setValue(static_cast<int>(1000LL * done / std::max(1, total)));
    };
}

// If the flag is already set, this guard neither sets it nor clears it later, so an inner call
// cannot end the outer one's protection. The caller has to ask entered() before going on.
RebuildGuard::RebuildGuard(bool (*get)(), void (*set)(bool)) : set_(set), entered_(!get()) {
    if (entered_)
        set_(true);
}

RebuildGuard::~RebuildGuard() {
    if (entered_)
        set_(false);
}

// With a command already under way when the recompute began, the text goes to the error report;
// otherwise a message box shows it and waits for the user.
void KeyRecompute::refuse(const QString& text) const {
    if (commandFound_)
        Common::ReportError(13, module_ + QLatin1Char('.') + procedure_ + QStringLiteral(": ") + text);
    else
        platform::Dialogs::current().msgBox(text, platform::vbOKOnly,
                                            CorvelModule::GetProgramName() + QStringLiteral(": ") + procedure_);
}

// The date is to be used only when this returns true; on false the user or the error report has
// already been told, so the caller need only stop.
bool KeyRecompute::begins(const QString& begin, double& date) const {
    if (Common::LocaleTextToDate(begin.trimmed(), date))
        return true;
    refuse(QStringLiteral("invalid date ") + begin + QStringLiteral(" prevents automatic progress recomputation"));
    return false;
}

// Sets the in-progress flag, the hourglass and the notification, then runs the work. None of it is
// undone here, even when run throws: end() does that. State 10 in an error report means the work
// itself had begun.
void KeyRecompute::rebuild(const QString& award, const QString& key, const std::function<void()>& run) {
    CorvelModule::SetRecomputeInProgress(true);
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    CorvelModule::NotifyUser(QStringLiteral("Varnoke Automatic Progress Update"),
                             QStringLiteral("Recomputing ") + award + QStringLiteral(" award progress for ") + key);
    notified_ = true;
    state = 10;
    run();
}

void KeyRecompute::end() {
    // The notification is removed only if rebuild() put one up, whereas the pointer and the flag
    // are reset in any case, so a second call does no harm.
    if (notified_)
        CorvelModule::RemoveUserNotification();
    notified_ = false;
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    CorvelModule::SetRecomputeInProgress(false);
}

void RunKeyRecompute(bool (*get)(), void (*set)(bool), const QString& module, const QString& procedure,
                     const std::function<void(KeyRecompute&)>& body) {
    RebuildGuard guard(get, set);
    // A recompute started while the same one is running, for instance from an event handled during
    // a yield, is dropped silently and not queued.
    if (!guard.entered())
        return;
    // The command flag as the caller held it comes back on every way out.
    CommandInProgressScope command;
    KeyRecompute frame(module, procedure, command.found());
    try {
        body(frame);
        // A body that has marked the frame as left skips both end() and the completion message.
        if (frame.left())
            return;
        frame.state = 20;
        frame.end();
        Common::DebugLog(procedure + QStringLiteral(": complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, module + QLatin1Char('.') + procedure + QStringLiteral(", State = ") +
                                   QString::number(frame.state));
        // Runs on the failure path as well, since otherwise the hourglass, the notification and
        // the in-progress flag would outlast the failed recompute.
        frame.end();
    }
}

} // namespace AwardTableKit
