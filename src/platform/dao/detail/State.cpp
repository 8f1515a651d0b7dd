#include "platform/dao/detail/State.h"

#include "platform/dao/Errors.h"

#include <algorithm>

namespace dao::detail {

// ---------------------------------------------------------------- database state

void DatabaseState::close() {
    if (!conn)
        return;
    const auto cursorsNow = cursors;
    cursors.clear();
    for (const auto& w : cursorsNow) {
        auto c = w.lock();
        if (!c || c->closed)
            continue;
        c->closed = true;
        c->mode = EditMode::None;
        c->buffer.clear();
        c->detach();
        if (c->listener) {
            Recordset h = RecordsetAccess::make(c);
            c->listener->closed(h);
        }
    }
    conn.reset(); // the last handle on the file closes the connection
}

DatabaseState::~DatabaseState() { close(); }

// ---------------------------------------------------------------- keyset

void Connection::deferRows(const std::shared_ptr<Keyset>& keyset) {
    deferredRows_.erase(std::remove_if(deferredRows_.begin(), deferredRows_.end(),
                                       [](const std::weak_ptr<Keyset>& w) { return w.expired(); }),
                        deferredRows_.end());
    deferredRows_.push_back(keyset);
}

void Connection::noteRowDeleted(const QString& table, qint64 rowid) {
    for (const auto& w : deferredRows_)
        if (auto k = w.lock())
            k->noteDeleted(table, rowid);
    if (partRows_.empty())
        return;
    const QString key = table.toLower();
    for (const auto& k : liveRowsInParts())
        if (k->inPartsOf(key))
            k->rowDeleted(rowid);
}

void Connection::readInParts(const std::shared_ptr<Keyset>& keyset) {
    liveRowsInParts();
    partRows_.push_back(keyset);
}

std::vector<std::shared_ptr<Keyset>> Connection::liveRowsInParts() {
    std::vector<std::shared_ptr<Keyset>> live;
    std::vector<std::weak_ptr<Keyset>> kept;
    for (const auto& w : partRows_)
        if (auto k = w.lock(); k && k->inParts()) {
            live.push_back(k);
            kept.push_back(w);
        }
    partRows_.swap(kept);
    return live;
}

void Connection::readRowsInParts(const QString& lowerCaseTable) {
    for (const auto& k : liveRowsInParts())
        if (lowerCaseTable.isEmpty() || k->inPartsOf(lowerCaseTable))
            k->readRest();
    liveRowsInParts();
}

void Connection::beforeRowDeleted(const QString& table, qint64 rowid) {
    if (partRows_.empty())
        return;
    const QString key = table.toLower();
    for (const auto& k : liveRowsInParts())
        if (k->inPartsOf(key))
            k->beforeRowDeleted(rowid);
}

void Connection::beforeRowsUpdated(const QString& table, const QStringList& changedFields) {
    if (partRows_.empty() || changedFields.isEmpty())
        return;
    const QString key = table.toLower();
    for (const auto& k : liveRowsInParts())
        if (k->inPartsOf(key))
            k->beforeFieldsChanged(changedFields);
}

void Connection::runOwnRowWrite(Stmt& s, const QString& table) {
    ownRowWrite = true;
    try {
        s.run(Ctx::Write, table);
    } catch (...) {
        ownRowWrite = false;
        throw;
    }
    ownRowWrite = false;
}

void Connection::beforeRowUpdated(const QString& table, qint64 rowid, const QStringList& changedFields) {
    if (changedFields.isEmpty())
        return;
    const QString key = table.toLower();
    for (const auto& k : liveRowsInParts())
        if (k->inPartsOf(key))
            k->beforeRowUpdated(rowid, changedFields);
}

void Connection::readDeferredRows() {
    // Taken first: reading runs statements on this connection.
    std::vector<std::weak_ptr<Keyset>> pending;
    pending.swap(deferredRows_);
    for (size_t i = 0; i < pending.size(); ++i) {
        try {
            if (auto k = pending[i].lock())
                k->ensure();
        } catch (...) {
            // This one and the rest stay to be read before the next change.
            deferredRows_.insert(deferredRows_.end(), pending.begin() + static_cast<std::ptrdiff_t>(i),
                                 pending.end());
            throw;
        }
    }
}

void Keyset::defer(const QString& table, qint64 lastRowid, std::function<Rowids()> load) {
    assign({});
    deferred_ = std::move(load);
    deferredTable_ = table.toLower();
    deferredLast_ = lastRowid;
}

void Keyset::noteDeleted(const QString& table, qint64 rowid) {
    if (deferred_ && rowid <= deferredLast_ && table.compare(deferredTable_, Qt::CaseInsensitive) == 0)
        deleted_.push_back(rowid);
}

void Keyset::readDeferred() const {
    Rowids rows = deferred_(); // a failure leaves them to be read later
    if (!deleted_.empty()) {
        rows.insert(rows.end(), deleted_.begin(), deleted_.end());
        std::sort(rows.begin(), rows.end());
    }
    auto* self = const_cast<Keyset*>(this); // reading is not a change of the rows
    self->deleted_.clear();
    self->deleted_.shrink_to_fit();
    self->assign(std::move(rows));
}

void Keyset::readInParts(const QString& table, qint64 lastRowid, int rows, QStringList keyTexts, PartReader read) {
    assign({});
    const size_t n = static_cast<size_t>(rows);
    slots_ = zeros<qint64>(n, withRoom(n)); // 0: a rowid not read yet
    tree_ = zeros<int>(n + 1, withRoom(n) + 1);
    alive_ = rows;
    sorted_ = false;
    auto parts = std::make_unique<Parts>();
    parts->table = table.toLower();
    parts->last = lastRowid;
    parts->rows = rows;
    parts->tail = rows;
    for (QString& key : keyTexts)
        key = key.toLower();
    parts->keys = std::move(keyTexts);
    parts->read = std::move(read);
    parts_ = std::move(parts);
}

void Keyset::readPart(bool fromEnd, int count) {
    Parts& p = *parts_;
    const int from = fromEnd ? p.tail - count : p.head;
    const qint64 skip = fromEnd ? static_cast<qint64>(p.rows - p.tail - p.tailGone) : p.head - p.headGone;
    const std::vector<qint64> got = p.read(fromEnd, skip, count);
    const int n = std::min(count, static_cast<int>(got.size()));
    const bool last = count >= p.tail - p.head; // the rest: no map needed any more
    for (int i = 0; i < n; ++i) {
        const int slot = fromEnd ? p.tail - 1 - i : p.head + i;
        slots_[static_cast<size_t>(slot)] = got[static_cast<size_t>(i)];
        if (!last)
            p.known.insert(got[static_cast<size_t>(i)], slot);
    }
    // Rows the table no longer gives (none while the rows are as counted):
    // deleted rows, so that every slot holds a row of the opening or none.
    for (int i = n; i < count; ++i) {
        const int slot = fromEnd ? p.tail - 1 - i : p.head + i;
        slots_[static_cast<size_t>(slot)] = ~qint64(0);
        markDead(slot);
        --alive_;
    }
    if (fromEnd)
        p.tail = from;
    else
        p.head += count;
    if (p.head >= p.tail)
        finishParts();
}

void Keyset::finishParts() {
    parts_.reset();
    sorted_ = std::is_sorted(slots_.begin(), slots_.end(),
                             [](qint64 a, qint64 b) { return rowidOf(a) < rowidOf(b); });
    byRowidValid_ = false;
}

void Keyset::readAround(int slot) const {
    auto* self = const_cast<Keyset*>(this); // reading is not a change of the rows
    Parts& p = *self->parts_;
    const bool fromEnd = p.tail - slot <= slot - p.head;
    const int read = fromEnd ? p.rows - p.tail : p.head;
    const int count = std::max({fromEnd ? p.tail - slot : slot + 1 - p.head, read, partRows});
    // Most of the rows asked for: all of them (and no map of the read ones as large).
    if (count >= p.tail - p.head || p.head + (p.rows - p.tail) + count > std::max(p.rows / 8, 4 * partRows))
        readRest();
    else
        self->readPart(fromEnd, count);
}

void Keyset::locate(const std::vector<qint64>& rowids) const {
    const auto unknown = [this](qint64 r) { return r <= parts_->last && !parts_->known.contains(r); };
    while (parts_ && std::any_of(rowids.begin(), rowids.end(), unknown)) {
        // The side read less so far, as far again.
        const Parts& p = *parts_;
        const bool fromEnd = p.rows - p.tail < p.head;
        readAround(fromEnd ? p.tail - 1 : p.head);
    }
}

void Keyset::readRest() const {
    if (!parts_)
        return;
    auto* self = const_cast<Keyset*>(this);
    self->readPart(false, parts_->tail - parts_->head);
}

void Keyset::beforeRowDeleted(qint64 rowid) const {
    if (parts_ && rowid <= parts_->last && !parts_->known.contains(rowid))
        readRest();
}

void Keyset::beforeRowUpdated(qint64 rowid, const QStringList& changedFields) const {
    if (!parts_ || rowid > parts_->last)
        return;
    beforeFieldsChanged(changedFields);
}

void Keyset::beforeFieldsChanged(const QStringList& changedFields) const {
    if (!parts_)
        return;
    for (const QString& field : changedFields) {
        // (Each field's answer kept: the keys stay while the rows are read in parts.)
        auto known = parts_->keyFields.constFind(field);
        if (known == parts_->keyFields.constEnd()) {
            const QString quoted = QLatin1Char('"') +
                                   field.toLower().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            const bool named = std::any_of(parts_->keys.begin(), parts_->keys.end(),
                                           [&quoted](const QString& key) { return key.contains(quoted); });
            known = parts_->keyFields.insert(field, named);
        }
        if (*known) {
            readRest();
            return;
        }
    }
}

void Keyset::rowDeleted(qint64 rowid) {
    if (!parts_ || rowid > parts_->last)
        return;
    const int slot = parts_->known.value(rowid, -1);
    if (slot >= 0 && slot < parts_->head)
        ++parts_->headGone;
    else if (slot >= parts_->tail && slot < parts_->rows)
        ++parts_->tailGone;
}

int Keyset::deadBefore(int count) const {
    int sum = 0;
    for (int k = count; k > 0; k -= k & -k)
        sum += tree_[static_cast<size_t>(k)];
    return sum;
}

int Keyset::prefix(int count) const { return count - deadBefore(count); }

void Keyset::markDead(int slot) {
    const int n = slotCount();
    for (int k = slot + 1; k <= n; k += k & -k)
        ++tree_[static_cast<size_t>(k)];
}

int Keyset::slotAt(int position) const {
    ensure();
    // Descends the tree for the (position + 1)-th row alive.
    const int n = slotCount();
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    int at = 0, rest = position + 1;
    for (; step > 0; step /= 2) {
        const int next = at + step;
        // The node at `next` spans the `step` slots before it.
        const int aliveThere = next <= n ? step - tree_[static_cast<size_t>(next)] : 0;
        if (next <= n && aliveThere < rest) {
            at = next;
            rest -= aliveThere;
        }
    }
    return at; // 0-based: the slot after the last one summed
}

int Keyset::positionOf(int slot) const {
    ensure();
    return prefix(slot);
}

namespace {
// The place of a rowid among n ascending rowids given by at(i), or -1.
// Rowids are integers, so a row lies no more places past another than its
// rowid exceeds the other's: each probe, put where the rowids' spread says,
// narrows the range by its answer and by that bound. A table whose rowids
// have few gaps is found in a probe or two, where a binary search over a
// million rows costs some twenty misses of the processor's caches; every
// other probe halves the range, so that no spread costs more than twice
// the binary search.
template <class At>
int searchRowid(int n, qint64 rowid, const At& at) {
    int lo = 0, hi = n - 1;
    for (bool halve = false; lo <= hi; halve = !halve) {
        const qint64 a = at(lo), b = at(hi);
        if (rowid < a || rowid > b)
            return -1;
        if (rowid == a)
            return lo;
        if (rowid == b)
            return hi;
        const qint64 span = hi - lo; // (the differences may be near the largest rowid)
        const int from = b - rowid < span ? std::max(lo + 1, hi - static_cast<int>(b - rowid)) : lo + 1;
        const int to = rowid - a < span ? std::min(hi - 1, lo + static_cast<int>(rowid - a)) : hi - 1;
        if (from > to)
            return -1;
        const int probe =
            halve ? from + (to - from) / 2
                  : std::clamp(lo + static_cast<int>(static_cast<double>(rowid - a) / static_cast<double>(b - a) *
                                                     static_cast<double>(hi - lo)),
                               from, to);
        const qint64 p = at(probe);
        if (p == rowid)
            return probe;
        if (p < rowid) {
            lo = probe;
            hi = to;
        } else {
            lo = from;
            hi = probe;
        }
    }
    return -1;
}
} // namespace

void Keyset::buildByRowid() const {
    const size_t n = slots_.size();
    byRowid_.clear();
    byRowid_.reserve(n);
    qint64 low = 0, high = -1;
    for (size_t i = 0; i < n; ++i) {
        const qint64 r = rowidOf(slots_[i]);
        low = i == 0 ? r : std::min(low, r);
        high = i == 0 ? r : std::max(high, r);
    }
    if (n > 0 && static_cast<quint64>(high - low) < 4 * static_cast<quint64>(n) + 1024) {
        // Rowids with few gaps (a table's mostly): each slot put at its rowid.
        std::vector<int> at(static_cast<size_t>(high - low + 1), -1);
        for (size_t i = 0; i < n; ++i)
            at[static_cast<size_t>(rowidOf(slots_[i]) - low)] = static_cast<int>(i);
        for (const int slot : at)
            if (slot >= 0)
                byRowid_.push_back(slot);
    } else {
        std::vector<std::pair<qint64, int>> pairs(n);
        for (size_t i = 0; i < n; ++i)
            pairs[i] = {rowidOf(slots_[i]), static_cast<int>(i)};
        std::sort(pairs.begin(), pairs.end());
        for (const auto& [rowid, slot] : pairs)
            byRowid_.push_back(slot);
    }
    byRowidValid_ = true;
}

int Keyset::slotOf(qint64 rowid) const {
    ensure();
    int slot = -1;
    if (parts_) {
        const auto it = parts_->known.constFind(rowid);
        if (it != parts_->known.constEnd())
            return alive(*it) ? *it : -1;
        if (rowid > parts_->last)
            return -1; // added since the opening: every such row is known
        readRest();
    }
    if (sorted_) {
        slot = searchRowid(static_cast<int>(slots_.size()), rowid,
                           [this](int i) { return rowidOf(slots_[static_cast<size_t>(i)]); });
    } else {
        if (!byRowidValid_)
            buildByRowid();
        const int at = searchRowid(static_cast<int>(byRowid_.size()), rowid, [this](int i) {
            return rowidOf(slots_[static_cast<size_t>(byRowid_[static_cast<size_t>(i)])]);
        });
        slot = at < 0 ? -1 : byRowid_[static_cast<size_t>(at)];
    }
    return slot >= 0 && alive(slot) ? slot : -1;
}

int Keyset::indexOf(qint64 rowid) const {
    const int slot = slotOf(rowid);
    return slot < 0 ? -1 : positionOf(slot);
}

Rowids Keyset::copyRows() const {
    ensure();
    readRest();
    Rowids copy;
    copy.reserve(withRoom(slots_.size()));
    copy.assign(slots_.begin(), slots_.end());
    return copy;
}

void Keyset::assign(Rowids rows) {
    deferred_ = nullptr;
    parts_.reset();
    const size_t n = rows.size();
    const size_t room = withRoom(n);
    if (rows.capacity() >= room && rows.capacity() <= room + n / 32) { // a little more room than asked: kept
        slots_ = std::move(rows);
    } else {
        Rowids kept;
        kept.reserve(room);
        kept.assign(rows.begin(), rows.end());
        slots_ = std::move(kept);
        rows = {};
    }
    tree_ = zeros<int>(n + 1, room + 1); // every slot alive
    alive_ = static_cast<int>(n);
    sorted_ = std::is_sorted(slots_.begin(), slots_.end());
    byRowid_.clear();
    byRowid_.shrink_to_fit();
    byRowidValid_ = false;
    ++generation;
}

void Keyset::append(qint64 rowid) {
    ensure();
    if (parts_)
        parts_->known.insert(rowid, slotCount());
    else if (sorted_ && !slots_.empty() && rowid <= rowidAt(slotCount() - 1)) {
        sorted_ = false;
        byRowidValid_ = false;
    }
    slots_.push_back(rowid);
    // The new node counts the deleted rows of its span: the slots just before it.
    const int k = slotCount();
    const int low = k & -k;
    tree_.push_back(deadBefore(k - 1) - deadBefore(k - low));
    ++alive_;
    if (byRowidValid_) { // a new row's rowid is mostly the highest: an insert at the end
        const auto at = std::upper_bound(byRowid_.begin(), byRowid_.end(), rowid,
                                         [this](qint64 r, int s) { return r < rowidAt(s); });
        byRowid_.insert(at, k - 1);
    }
    ++generation;
}

void Keyset::erase(int slot, CursorState* by) {
    ensure();
    if (!alive(slot))
        return;
    slots_[static_cast<size_t>(slot)] = ~slots_[static_cast<size_t>(slot)];
    markDead(slot);
    --alive_;
    ++generation;
    for (CursorState* c : cursors)
        if (c->where_ == CursorState::Where::Row && c->slot == slot) {
            c->where_ = CursorState::Where::Gone; // the next row is the one after the slot
            c->goneError = c == by ? err::NoCurrentRecord : err::RecordDeleted;
        }
}

void Keyset::replace(Rowids newRows) {
    ensure();
    readRest();
    // Where each cursor stands now, before the rows change.
    std::vector<int> positions;
    positions.reserve(cursors.size());
    for (CursorState* c : cursors)
        positions.push_back(c->where_ == CursorState::Where::Row || c->where_ == CursorState::Where::Gone
                                ? positionOf(c->slot)
                                : 0);
    assign(std::move(newRows));
    const int size = alive_;
    for (size_t i = 0; i < cursors.size(); ++i) {
        CursorState* c = cursors[i];
        const int pos = std::min(positions[i], size);
        const auto slotFor = [&](int p) { return p < size ? slotAt(p) : slotCount(); };
        if (c->where_ == CursorState::Where::Row) {
            const int s = slotOf(c->rowid);
            if (s >= 0) {
                c->slot = s;
            } else {
                c->where_ = CursorState::Where::Gone;
                c->goneError = err::RecordDeleted;
                c->slot = slotFor(pos);
            }
        } else if (c->where_ == CursorState::Where::Gone) {
            c->slot = slotFor(pos);
        }
    }
}

// ---------------------------------------------------------------- cursor

CursorState::~CursorState() { detach(); }

void CursorState::attach(std::shared_ptr<Keyset> k) {
    detach();
    seekHits.clear(); // slots of other rows
    seekHitsKeyset = nullptr;
    keyset = std::move(k);
    keyset->cursors.push_back(this);
}

void CursorState::detach() {
    if (!keyset)
        return;
    auto& v = keyset->cursors;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    keyset.reset();
}

} // namespace dao::detail
