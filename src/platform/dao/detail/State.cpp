#include "platform/dao/detail/State.h"

#include "platform/dao/Errors.h"

#include <algorithm>

namespace dao::detail {

// ---------------------------------------------------------------- database state

Connection& DatabaseState::live() const {
    if (!conn)
        err::raise(err::ObjectClosed);
    return *conn;
}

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

void Keyset::defer(const QString& table, qint64 lastRowid, std::function<std::vector<qint64>()> load) {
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
    std::vector<qint64> rows = deferred_(); // a failure leaves them to be read later
    if (!deleted_.empty()) {
        rows.insert(rows.end(), deleted_.begin(), deleted_.end());
        std::sort(rows.begin(), rows.end());
    }
    auto* self = const_cast<Keyset*>(this); // reading is not a change of the rows
    self->deleted_.clear();
    self->deleted_.shrink_to_fit();
    self->assign(std::move(rows));
}

int Keyset::prefix(int count) const {
    int sum = 0;
    for (int k = count; k > 0; k -= k & -k)
        sum += tree_[static_cast<size_t>(k)];
    return sum;
}

void Keyset::add(int slot, int delta) {
    const int n = slotCount();
    for (int k = slot + 1; k <= n; k += k & -k)
        tree_[static_cast<size_t>(k)] += delta;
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
        if (next <= n && tree_[static_cast<size_t>(next)] < rest) {
            at = next;
            rest -= tree_[static_cast<size_t>(next)];
        }
    }
    return at; // 0-based: the slot after the last one summed
}

int Keyset::positionOf(int slot) const {
    ensure();
    return prefix(slot);
}

void Keyset::buildByRowid() const {
    byRowid_.resize(slots_.size());
    for (size_t i = 0; i < byRowid_.size(); ++i)
        byRowid_[i] = static_cast<int>(i);
    std::sort(byRowid_.begin(), byRowid_.end(),
              [this](int a, int b) { return rowidAt(a) < rowidAt(b); });
    byRowidValid_ = true;
}

int Keyset::slotOf(qint64 rowid) const {
    ensure();
    int slot = -1;
    if (sorted_) {
        const auto it = std::lower_bound(slots_.begin(), slots_.end(), rowid,
                                         [](qint64 entry, qint64 r) { return rowidOf(entry) < r; });
        if (it != slots_.end() && rowidOf(*it) == rowid)
            slot = static_cast<int>(it - slots_.begin());
    } else {
        if (!byRowidValid_)
            buildByRowid();
        const auto it = std::lower_bound(byRowid_.begin(), byRowid_.end(), rowid,
                                         [this](int s, qint64 r) { return rowidAt(s) < r; });
        if (it != byRowid_.end() && rowidAt(*it) == rowid)
            slot = *it;
    }
    return slot >= 0 && alive(slot) ? slot : -1;
}

int Keyset::indexOf(qint64 rowid) const {
    const int slot = slotOf(rowid);
    return slot < 0 ? -1 : positionOf(slot);
}

void Keyset::assign(std::vector<qint64> rows) {
    deferred_ = nullptr;
    const size_t n = rows.size();
    const size_t room = withRoom(n);
    if (rows.capacity() >= room && rows.capacity() <= room + n / 32) { // a little more room than asked: kept
        slots_ = std::move(rows);
    } else {
        std::vector<qint64> kept;
        kept.reserve(room);
        kept.assign(rows.begin(), rows.end());
        slots_ = std::move(kept);
        rows = {};
    }
    tree_ = {};
    tree_.reserve(room + 1);
    tree_.assign(n + 1, 0);
    for (size_t k = 1; k <= n; ++k) // every slot alive: each node sums its own span
        tree_[k] = static_cast<int>(k & (~k + 1));
    alive_ = static_cast<int>(n);
    sorted_ = std::is_sorted(slots_.begin(), slots_.end());
    byRowid_.clear();
    byRowid_.shrink_to_fit();
    byRowidValid_ = false;
    ++generation;
}

void Keyset::append(qint64 rowid) {
    ensure();
    if (sorted_ && !slots_.empty() && rowid <= rowidAt(slotCount() - 1)) {
        sorted_ = false;
        byRowidValid_ = false;
    }
    slots_.push_back(rowid);
    // The new node sums its span: itself and the slots just before it.
    const int k = slotCount();
    const int low = k & -k;
    tree_.push_back(1 + prefix(k - 1) - prefix(k - low));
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
    add(slot, -1);
    --alive_;
    ++generation;
    for (CursorState* c : cursors)
        if (c->where_ == CursorState::Where::Row && c->slot == slot) {
            c->where_ = CursorState::Where::Gone; // the next row is the one after the slot
            c->goneError = c == by ? err::NoCurrentRecord : err::RecordDeleted;
        }
}

void Keyset::replace(std::vector<qint64> newRows) {
    ensure();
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
