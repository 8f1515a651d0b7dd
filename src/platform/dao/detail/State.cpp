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

int Keyset::indexOf(qint64 rowid) const {
    if (!posValid_) {
        pos_.clear();
        pos_.reserve(static_cast<qsizetype>(rows.size()));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            pos_.insert(rows[i], i);
        posValid_ = true;
    }
    return pos_.value(rowid, -1);
}

void Keyset::append(qint64 rowid) {
    rows.push_back(rowid);
    if (posValid_)
        pos_.insert(rowid, static_cast<int>(rows.size()) - 1);
}

void Keyset::erase(int index, CursorState* by) {
    rows.erase(rows.begin() + index);
    posValid_ = false;
    for (CursorState* c : cursors) {
        if (c->where_ == CursorState::Where::Row) {
            if (c->index == index) {
                c->where_ = CursorState::Where::Gone;
                c->goneError = c == by ? err::NoCurrentRecord : err::RecordDeleted;
            } else if (c->index > index) {
                --c->index;
            }
        } else if (c->where_ == CursorState::Where::Gone && c->index > index) {
            --c->index;
        }
    }
}

void Keyset::replace(std::vector<qint64> newRows) {
    rows = std::move(newRows);
    posValid_ = false;
    const int size = static_cast<int>(rows.size());
    for (CursorState* c : cursors) {
        if (c->where_ == CursorState::Where::Row) {
            const int i = indexOf(c->rowid);
            if (i >= 0) {
                c->index = i;
            } else {
                c->where_ = CursorState::Where::Gone;
                c->goneError = err::RecordDeleted;
                c->index = std::min(c->index, size);
            }
        } else if (c->where_ == CursorState::Where::Gone) {
            c->index = std::min(c->index, size);
        }
    }
}

// ---------------------------------------------------------------- cursor

CursorState::~CursorState() { detach(); }

void CursorState::attach(std::shared_ptr<Keyset> k) {
    detach();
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
