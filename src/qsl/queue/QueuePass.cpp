/*
 * Keeps the bookkeeping for adding many entries to the QSL queue in one run. A QueuePass opens
 * write batches on the log and, when separate, the queue, caches lookups and gathers messages for
 * its end. Its QueueWriter holds the queue's entries in memory by callsign, so that duplicates,
 * band-modes and incidence are answered without searching the table again. A new entry raises its
 * group by a counter, and flush later writes the raised values to the rows. The writer therefore
 * has to be destroyed before the batches end, which finish takes care of.
 */
#include "qsl/queue/QueuePass.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QTHSignature.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/LookupResultLink.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace DXQSLModule {

namespace {

// A pass adds a row of the queue per QSO and lands on a page of each of its
// indexes (and of the log's) with most of them: its batches commit at a
// brief yield once a second, so that a page many rows share is written once
// rather than at each slice, and fold into the main file every few seconds.
constexpr int kPassCommitSpacingMs = 1000, kPassCheckpointSpacingMs = 8000;

// The innermost pass, or null when none is running. Each pass remembers the one before it and puts
// it back when destroyed, so passes have to end in the reverse order of their start.
QueuePass*& currentPass() {
    static QueuePass* pass = nullptr;
    return pass;
}

// The fields adding to the queue reads of the entries already there.
const int kReadFields[] = {QueueField::CALL,   QueueField::BAND,    QueueField::MODE,    QueueField::QSO_BEGIN,
                           QueueField::NEEDED, QueueField::INCIDENCE, QueueField::VIA,   QueueField::CITY,
                           QueueField::COUNTY, QueueField::STATE,   QueueField::COUNTRY, QueueField::POSTALCODE,
                           QueueField::ENABLED, QueueField::ADDRESS};

// The fields of the time items, written as dates.
bool isDateField(int field) {
    return field == QueueField::QSO_BEGIN || field == QueueField::QSL_DATE || field == QueueField::QSO_END;
}

// Whole seconds, so that a begin read back from the table equals the QSO's.
qint64 secondsOf(double date) { return std::llround(date * 86400.0); }

// The form in which callsigns are compared throughout the writer: " k1ab " and "K1AB" give the
// same key.
QString callKey(const QString& call) { return call.trimmed().toUpper(); }

// An entry of the callsign for the same band and mode (exactly) and begin.
QString duplicateKey(const QString& key, const QString& band, const QString& mode, qint64 seconds) {
    // The separator keeps neighbouring parts from running together. The begin is a count of
    // seconds, so 45000.5 days becomes 3888043200, and rounding hides the small differences of a
    // stored fraction.
    return key + QChar(0x1f) + band + QChar(0x1f) + mode + QChar(0x1f) + QString::number(seconds);
}
// An entry of the callsign, band and mode, letter case ignored.
QString bandModeKey(const QString& key, const QString& band, const QString& mode) {
    return key + QChar(0x1f) + band.toUpper() + QChar(0x1f) + mode.toUpper();
}

} // namespace

// With ordinals given they are indexed by queue field; an empty list makes each field be looked up
// by name, which suits a single entry better than a long run.
void StoreQueueEntry(dao::Recordset& rs, const QueueEntry& entry, const std::vector<int>& ordinals) {
    rs.addNew();
    try {
        for (int field = 0; field < kQSLQueueFieldCount; ++field) {
            const int ordinal = ordinals.empty() ? rs.fieldIndex(QSLQueueField(field).FieldName)
                                                 : ordinals[static_cast<size_t>(field)];
            const QString& text = entry[static_cast<size_t>(field)];
            // Fields the table lacks and empty texts are not set, so the new row keeps its default
            // there instead of an empty string.
            if (ordinal < 0 || text.isEmpty())
                continue;
            if (isDateField(field)) {
                double date = 0;
                // A date text that does not parse is left unset as well, rather than stored as
                // text.
                if (platform::ole::parse(text, date))
                    rs.setValue(ordinal, dao::Value::date(date));
            } else {
                rs.setValue(ordinal, dao::Value(text));
            }
        }
        rs.update();
    } catch (...) {
        // Drops the half-made row so that the recordset can be used again. A failure to cancel is
        // swallowed on purpose: the caller should see the first error, which is rethrown below.
        try {
            if (rs.editMode() != dao::EditMode::None)
                rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        throw;
    }
}

// Returns the first field whose text is too long, or -1 when all the tested ones fit. With a width
// of 10, a text of 10 characters passes and one of 11 is reported. Dates, notes, address and power
// are not tested.
int OverlongQueueField(const QueueEntry& entry) {
    for (int field = 0; field < kQSLQueueFieldCount; ++field) {
        if (field == QueueField::QSO_BEGIN || field == QueueField::QSL_DATE || field == QueueField::NOTES ||
            field == QueueField::ADDRESS || field == QueueField::TX_POWER || field == QueueField::QSO_END)
            continue;
        const CorvelModule::FieldDefinition definition = QSLQueueField(field);
        // A memo field gets a limit of 1024 characters here in place of its FieldSize.
        const int width = definition.FieldType == CorvelModule::kMemoType ? 1024 : definition.FieldSize;
        if (entry[static_cast<size_t>(field)].size() > width)
            return field;
    }
    return -1;
}

// ---- QueueWriter ---------------------------------------------------------

struct QueueWriter::Stored {
    // Index into cursors_. The bookmark below belongs to that cursor and has to be used with it.
    int cursor = 0;
    dao::Bookmark row;
    bool neededY = false;
    int group = -1;
    // The incidence when the entry joined its group's count, and the count then.
    qint64 incidence = 0;
    int joinedAt = 0;
};

struct QueueWriter::Group {
    // Counts the entries inserted after the group had its first member. One increment raises the
    // whole group, without a visit to its rows.
    int arrivals = 0;
    std::vector<int> members;
};

QueueWriter::QueueWriter(bool wholeQueue) : wholeQueue_(wholeQueue) {
    if (wholeQueue_) {
        // In this mode a single cursor serves both for reading all entries and for adding new
        // ones. In the other mode the first cursor is just for adding, and entries are read per
        // callsign when they are asked for.
        cursors_.push_back(GetQSLBaseRecordset().openRecordset());
        load(0);
        // All enabled addresses are counted by now, so enabledAddress can answer no without a
        // query.
        addressesLoaded_ = true;
    } else {
        cursors_.push_back(QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table));
    }
    // Taken from the first cursor but also used on the cursors opened per callsign, so all of them
    // have to give the fields in the same order.
    ordinals_.assign(kQSLQueueFieldCount, -1);
    for (int field = 0; field < kQSLQueueFieldCount; ++field)
        ordinals_[static_cast<size_t>(field)] = cursors_.front().fieldIndex(QSLQueueField(field).FieldName);
}

QueueWriter::~QueueWriter() {
    // An exception must not leave a destructor, so a failed flush is reported here and the cursors
    // are still closed.
    try {
        flush();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QueueWriter"));
    }
    for (dao::Recordset& rs : cursors_)
        CorvelModule::CloseQuietly(rs);
}

// Reads the entries of a cursor, in its order, into the callsign lists.
void QueueWriter::load(int cursor) {
    dao::Recordset& rs = cursors_[static_cast<size_t>(cursor)];
    std::array<int, std::size(kReadFields)> at{};
    for (size_t i = 0; i < std::size(kReadFields); ++i)
        at[i] = rs.fieldIndex(QSLQueueField(kReadFields[i]).FieldName);
    // The argument is a position in kReadFields, not a queue field: 0 is CALL, 5 INCIDENCE, 13
    // ADDRESS. Changing the order of that list means changing the numbers below.
    auto text = [&rs, &at](size_t i) { return at[i] < 0 ? QString() : rs.value(at[i]).toString(); };
    if (rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Stored e;
        e.cursor = cursor;
        e.row = rs.bookmark();
        const QString key = callKey(text(0));
        const dao::Value begin = at[3] < 0 ? dao::Value() : rs.value(at[3]);
        e.neededY = text(4).toUpper() == QLatin1String("Y");
        e.incidence = LeadingNumber(text(5));
        const QString signature = DestinationSignature(
            text(6), JoinQTHSignature({text(7), text(8), text(9), text(10), text(11)}));
        const int index = static_cast<int>(entries_.size());
        entries_.push_back(e);
        // A null begin is passed on as no value: the entry then counts for its band and mode but
        // cannot match as a duplicate.
        remember(key, index, text(1), text(2), begin.isNull() ? std::optional<qint64>() : secondsOf(begin.toDouble()));
        const int group = groupOf(key, signature, true);
        entries_.back().group = group;
        // Joining at the current count makes incidenceOf give the stored value at first; later
        // arrivals add to it.
        entries_.back().joinedAt = groups_[static_cast<size_t>(group)].arrivals;
        groups_[static_cast<size_t>(group)].members.push_back(index);
        if (wholeQueue_ && text(12).toUpper() == QLatin1String("Y")) {
            const QString address = text(13).toUpper();
            if (!address.isEmpty())
                ++enabledAddresses_[address];
        }
    }
}

// Loads a callsign's entries once. It has to run before a row of that callsign is inserted, or the
// new row would be read back as a second entry. The queue's own sort is used, so that the first
// match is the first in the queue's order.
void QueueWriter::ensureCall(const QString& key) {
    if (wholeQueue_ || loadedCalls_.contains(key))
        return;
    loadedCalls_.insert(key, true);
    cursors_.push_back(QueueDatabase().openRecordset(QStringLiteral("PrintQueue"),
                                                     CorvelModule::CriteriaEquals(QStringLiteral("CALL"), key),
                                                     GetQSLBaseRecordset().sort()));
    load(static_cast<int>(cursors_.size()) - 1);
}

// With create false an unknown group gives -1, so a question about the incidence leaves no empty
// group behind.
int QueueWriter::groupOf(const QString& key, const QString& signature, bool create) {
    const QString id = key + QChar(0x1f) + signature;
    const auto it = groupIndex_.constFind(id);
    if (it != groupIndex_.cend())
        return *it;
    if (!create)
        return -1;
    groups_.push_back(Group());
    const int group = static_cast<int>(groups_.size()) - 1;
    groupIndex_.insert(id, group);
    return group;
}

// An entry stored with 2 that joined at count 0 stands at 5 once the group's count has reached 3.
qint64 QueueWriter::incidenceOf(const Stored& entry) const {
    return entry.incidence + (groups_[static_cast<size_t>(entry.group)].arrivals - entry.joinedAt);
}

// Moves the entry's own cursor to its row. The reference serves for one edit; a later call may
// move the same cursor elsewhere.
dao::Recordset& QueueWriter::positioned(const Stored& entry) {
    dao::Recordset& rs = cursors_[static_cast<size_t>(entry.cursor)];
    rs.setBookmark(entry.row);
    return rs;
}

void QueueWriter::remember(const QString& key, int index, const QString& band, const QString& mode,
                           std::optional<qint64> begin) {
    // The first entry in the queue's order answers for a duplicate.
    if (begin) {
        const QString duplicate = duplicateKey(key, band, mode, *begin);
        if (!duplicates_.contains(duplicate))
            duplicates_.insert(duplicate, index);
    }
    bandModes_.insert(bandModeKey(key, band, mode));
}

// Returns true when the queue already holds the QSO, and the caller then has nothing to add.
// NEEDED can be raised to "Y" in the existing row but is not taken back.
bool QueueWriter::mergeDuplicate(const QString& call, const QString& band, const QString& mode, double begin,
                                 bool needed) {
    const QString key = callKey(call);
    ensureCall(key);
    const auto it = duplicates_.constFind(duplicateKey(key, band, mode, secondsOf(begin)));
    if (it == duplicates_.cend())
        return false;
    Stored& e = entries_[static_cast<size_t>(*it)];
    if (needed && !e.neededY) {
        dao::Recordset& rs = positioned(e);
        rs.edit();
        rs.setValue(ordinals_[QueueField::NEEDED], dao::Value(QStringLiteral("Y")));
        rs.update();
        e.neededY = true;
    }
    return true;
}

bool QueueWriter::holdsBandMode(const QString& call, const QString& band, const QString& mode) {
    const QString key = callKey(call);
    ensureCall(key);
    return bandModes_.contains(bandModeKey(key, band, mode));
}

// Gives the value a new entry would take, without changing anything: 1 for a new group, otherwise
// one more than the last member's. If that member stands at 3, the answer is 4.
qint64 QueueWriter::incidenceFor(const QString& call, const QString& signature) {
    const QString key = callKey(call);
    ensureCall(key);
    const int group = groupOf(key, signature, false);
    if (group < 0 || groups_[static_cast<size_t>(group)].members.empty())
        return 1;
    // Each entry of the group is raised by one; the new one takes the last's value.
    return incidenceOf(entries_[static_cast<size_t>(groups_[static_cast<size_t>(group)].members.back())]) + 1;
}

bool QueueWriter::enabledAddress(const QString& address) {
    const QString key = address.toUpper();
    if (key.isEmpty())
        return false;
    // Covers addresses added during this pass and those an earlier query found. An address that
    // was not found is not remembered, so it is queried again next time.
    if (enabledAddresses_.value(key) > 0)
        return true;
    if (addressesLoaded_)
        return false;
    QString quoted = address;
    // Quotes are doubled so that an address such as O'Neil Road does not end the text in the
    // criteria early.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const bool found = QueueDatabase().hasRows(
        QStringLiteral("PrintQueue"), QStringLiteral("(ENABLED = 'Y') AND (ADDRESS = '") + quoted + QStringLiteral("')"));
    if (found)
        enabledAddresses_[key] = 1;
    return found;
}

void QueueWriter::insert(const QueueEntry& entry, const QString& signature) {
    const QString key = callKey(entry[QueueField::CALL]);
    ensureCall(key);
    // Worked out before the count goes up. With one member at 1 this gives 2; the count then rises
    // from 0 to 1, which lifts the old member to 2 as well, and the new one joins at 1 with 2.
    const qint64 incidence = incidenceFor(entry[QueueField::CALL], signature);
    dao::Recordset& rs = cursors_.front();
    // The row takes its INCIDENCE text from the entry as passed, and flush rewrites just the
    // entries raised later. The caller therefore has to have filled that field from incidenceFor.
    StoreQueueEntry(rs, entry, ordinals_);
    Stored e;
    e.cursor = 0;
    e.row = rs.lastModified();
    e.neededY = entry[QueueField::NEEDED] == QLatin1String("Y");
    const int group = groupOf(key, signature, true);
    Group& g = groups_[static_cast<size_t>(group)];
    // The first member raises nobody, so it does not count as an arrival.
    if (!g.members.empty())
        ++g.arrivals;
    e.group = group;
    e.incidence = incidence;
    e.joinedAt = g.arrivals;
    const int index = static_cast<int>(entries_.size());
    entries_.push_back(e);
    g.members.push_back(index);
    double begin = 0;
    const bool hasBegin = platform::ole::parse(entry[QueueField::QSO_BEGIN], begin);
    remember(key, index, entry[QueueField::BAND], entry[QueueField::MODE],
             hasBegin ? std::optional<qint64>(secondsOf(begin)) : std::nullopt);
    if (entry[QueueField::ENABLED].toUpper() == QLatin1String("Y") && !entry[QueueField::ADDRESS].isEmpty())
        ++enabledAddresses_[entry[QueueField::ADDRESS].toUpper()];
}

void QueueWriter::flush() {
    // The raised entries in the table's order, written a stretch of the table
    // at a time: in each stretch the entries that take one incidence (the
    // entries of a group share it as a rule: few values for many entries)
    // in one statement, without reading the rows, so that each page of the
    // stretch is read and written while it is in memory.
    std::vector<std::pair<qint64, int>> raised; // rowid, entry
    // An entry whose group has had no arrival since it joined already has the right value in its
    // row and is left out.
    for (const Group& g : groups_)
        for (int index : g.members)
            if (entries_[static_cast<size_t>(index)].joinedAt != g.arrivals)
                raised.emplace_back(entries_[static_cast<size_t>(index)].row.rowid, index);
    if (raised.empty())
        return;
    // The pairs sort by rowid first, which gives the table's order.
    std::sort(raised.begin(), raised.end());
    dao::Database queue = QueueDatabase();
    const QString field = QSLQueueField(QueueField::INCIDENCE).FieldName;
    constexpr size_t kStretch = 4096;
    // With 10000 raised entries the stretches hold 4096, 4096 and 1808.
    for (size_t from = 0; from < raised.size(); from += kStretch) {
        const size_t to = std::min(raised.size(), from + kStretch);
        std::map<qint64, std::vector<qint64>> byIncidence;
        for (size_t i = from; i < to; ++i)
            byIncidence[incidenceOf(entries_[static_cast<size_t>(raised[i].second)])].push_back(raised[i].first);
        for (const auto& [incidence, rowids] : byIncidence)
            queue.setFieldWhereRowidIn(QStringLiteral("PrintQueue"), rowids, field,
                                       dao::Value(QString::number(incidence)));
        for (size_t i = from; i < to; ++i) {
            Stored& e = entries_[static_cast<size_t>(raised[i].second)];
            // The order of these two lines matters: incidenceOf needs the old joinedAt. Afterwards
            // the entry counts as written, and a second flush finds nothing to do for it.
            e.incidence = incidenceOf(e);
            e.joinedAt = groups_[static_cast<size_t>(e.group)].arrivals;
        }
    }
}

// ---- QueuePass -----------------------------------------------------------

QueuePass::QueuePass(bool wholeQueue) : previous_(currentPass()), wholeQueue_(wholeQueue) {
    currentPass() = this;
    dao::Database log = CorvelModule::GetLogDatabase();
    if (log.isOpen())
        logBatch_ = std::make_unique<dao::WriteBatch>(log, kPassCommitSpacingMs, kPassCheckpointSpacingMs);
    // A queue kept in the log file is already covered by the log's batch, so a second batch is
    // opened just for a separate queue.
    if (!GetQSLQueueInLogFlag() && QueueDatabase().isOpen())
        queueBatch_ =
            std::make_unique<dao::WriteBatch>(QueueDatabase(), kPassCommitSpacingMs, kPassCheckpointSpacingMs);
}

QueuePass::~QueuePass() {
    // The work is finished before the message box appears, so that the batches are not held open
    // while the user reads.
    finish();
    currentPass() = previous_;
    if (!messages_.isEmpty()) {
        QStringList shown = messages_;
        if (moreMessages_ > 0)
            shown << QStringLiteral("... and ") + QString::number(moreMessages_) +
                         QStringLiteral(" more (see the error log)");
        // The caller's title fits a single message; several messages together appear under the
        // program's name.
        const bool alone = messages_.size() == 1 && moreMessages_ == 0 && !firstTitle_.isEmpty();
        try {
            platform::Dialogs::current().msgBox(shown.join(QStringLiteral("\r\n")), platform::vbOKOnly,
                                                alone ? firstTitle_ : CorvelModule::GetProgramName());
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.QueuePass"));
        }
    }
}

void QueuePass::finish() {
    if (finished_)
        return;
    // Set before the work, so that the destructor does not repeat a finish that was already
    // called.
    finished_ = true;
    try {
        // Destroying the writer flushes the raised incidences, which has to happen while the
        // batches are still open. Each part has its own try, so one failure does not keep the
        // others from ending.
        writer_.reset();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QueuePass"));
    }
    for (std::unique_ptr<dao::WriteBatch>* batch : {&queueBatch_, &logBatch_}) {
        try {
            if (*batch)
                (*batch)->end();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.QueuePass"));
        }
        batch->reset();
    }
}

QueuePass* QueuePass::current() { return currentPass(); }

// Created at first use, so a pass that adds nothing, such as Update Log's, does not open the queue
// a second time.
QueueWriter& QueuePass::writer() {
    if (!writer_)
        writer_ = std::make_unique<QueueWriter>(wholeQueue_);
    return *writer_;
}

// The table is loaded at the first question and kept for the pass. The result can be null for an
// id that is not known, and callers have to test it.
const std::array<QString, ADIF::kQTHItemCount>* QueuePass::myQTH(const QString& id) {
    if (!myQTHsLoaded_) {
        myQTHs_.load();
        myQTHsLoaded_ = true;
    }
    return myQTHs_.find(id);
}

QString QueuePass::entityPrefix(const QString& callsign) {
    const QString key = callsign.toUpper();
    const auto it = prefixes_.constFind(key);
    if (it != prefixes_.cend())
        return *it;
    // Lookup leaves its answer in the shared result link, so the prefix is read right after it.
    // Caching by upper-case callsign spares repeated lookups in one pass.
    CorvelModule::Lookup(callsign, false, QString(), true);
    const QString prefix = Link<LookupResultLink>::current().Text(LookupResultLink::DXCCPrefix);
    prefixes_.insert(key, prefix);
    return prefix;
}

QString QueuePass::entityName(const QString& code) {
    const auto it = entityNames_.constFind(code);
    if (it != entityNames_.cend())
        return *it;
    const QString name = CorvelModule::GetDXCCEntity(code);
    entityNames_.insert(code, name);
    return name;
}

void QueuePass::gather(const QString& message, const QString& title) {
    // Goes to the error log even when the message will not be shown, which is what the closing
    // "more" line refers to.
    Common::WriteErrorLog(message);
    if (messages_.isEmpty())
        firstTitle_ = title;
    if (messages_.size() < kShownMessages) {
        // A repeat is dropped while the list has room. Once it is full, further messages are just
        // counted, repeats included.
        if (!messages_.contains(message))
            messages_ << message;
    } else {
        ++moreMessages_;
    }
}

// Shows its box at once and does not go through gather, so a run that calls it stops at each
// message until it is answered.
void PassMessage(const QString& message, const QString& title) {
    platform::Dialogs::current().msgBox(message, platform::vbOKOnly,
                                        title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

} // namespace DXQSLModule
