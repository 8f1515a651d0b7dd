#pragma once

#include "platform/dao/RecordsetListener.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dao {

namespace detail {
struct CursorState;
struct RecordsetAccess;
}

enum class RecordsetType { Table = 1, Dynaset = 2 };
enum class EditMode { None = 0, Edit = 1, Add = 2 };

// An opaque row marker. Valid for the recordset that gave it, its clones and
// the same recordset after Requery, as long as the row is one of its rows.
struct Bookmark {
    quint64 lineage = 0;
    qint64 rowid = 0;
    bool isValid() const { return lineage != 0; }
    auto operator<=>(const Bookmark&) const = default;
};

// A recordset over one table. A Recordset is a handle: copies share one
// cursor; clone() makes a second cursor over the same rows. Every call on a
// closed recordset, or one whose database was closed, raises 3420.
//
// Rows are a keyset fixed when opened (until Requery): field values are read
// live, a row added here goes at the end, a row changed so that it no longer
// meets the filter stays, a row deleted elsewhere stays and raises 2167 when
// read or edited. Table-type recordsets also take in rows added elsewhere.
class Recordset {
public:
    Recordset(); // not set: every call raises 3420

    bool isOpen() const;
    QString name() const; // the table's name
    RecordsetType type() const;

    int fieldCount() const;
    FieldInfo field(int ordinal) const;          // 3265 when out of range
    FieldInfo field(const QString& name) const;  // case-insensitive; 3265 when unknown
    int fieldIndex(const QString& name) const;   // -1 when unknown
    // The recordset's fields as they stand: the same object for as long as
    // every field keeps its ordinal, another one once the fields change (a
    // caller that writes many rows finds its ordinals once per layout).
    std::shared_ptr<const void> fieldLayout() const;
    // Whether the fields stand as they did when fieldLayout() gave `layout`
    // (the caller holds it), without taking a share of it.
    bool hasFieldLayout(const std::shared_ptr<const void>& layout) const;

    bool bof() const;
    bool eof() const;
    int recordCount() const; // exact; falls after Delete
    bool isEmpty() const;    // recordCount() == 0, without reading a whole table's rows first
    void moveFirst();        // 3021 on an empty set
    void moveLast();
    void moveNext();         // 3021 at EOF
    void movePrevious();     // 3021 at BOF
    int absolutePosition() const; // 0-based, -1 without a current row
    void setAbsolutePosition(int position); // 3001 out of range

    Bookmark bookmark() const; // 3021 without a current row
    void setBookmark(const Bookmark& b); // 3159 for a bookmark of other rows
    Bookmark lastModified() const; // the last row added or updated here; invalid when none

    // First/next row (from the current one) meeting a criteria expression;
    // without a match noMatch() is true and the current row stays.
    void findFirst(const QString& criteria);
    void findNext(const QString& criteria);
    bool noMatch() const;

    // Table-type only (3251 otherwise): rows run in the index's order.
    void setIndex(const QString& indexName); // 3015 for an unknown index
    QString index() const;
    // Only "=" (3001 otherwise); keys compare without regard to case; a hit
    // becomes current, a miss sets noMatch() and keeps the current row.
    void seek(const QString& op, const std::vector<Value>& keys) { seek(op, keys.data(), keys.size()); }
    void seek(const QString& op, const Value& key) { seek(op, &key, 1); }

    EditMode editMode() const;
    void edit();         // 3021 without a current row; 2167 for a row deleted elsewhere
    void addNew();
    void update();       // 3020 without Edit/AddNew; on failure edit mode and buffer stay
    void cancelUpdate(); // 3020 without Edit/AddNew
    void deleteRow();    // no current row afterwards until a move
    // Reloads the edit buffer from the stored row (Add: all Null); edit mode stays.
    void resetEditBuffer();
    // The edit buffer of a row being added (3020 without AddNew), each value
    // as setValue left it, and the same values given to another new row
    // with every field marked set, as setValue of each would leave it: for
    // a caller that starts many new rows alike. setNewRowValues changes
    // nothing and gives false when the count is not the fields'.
    std::vector<Value> newRowValues() const;
    bool setNewRowValues(const std::vector<Value>& values);

    // The current row, or the edit buffer while editing. 3021 without a current row.
    Value value(int ordinal) const;
    Value value(const QString& name) const;
    // value(ordinal) where it is kept: valid until the next call on this
    // recordset or a write to its table (a scan that reads many values
    // copies only what it keeps).
    const Value& valueInPlace(int ordinal) const;
    // Into the edit buffer (3020 without Edit/AddNew), converted to the field's
    // type: 3421 when it does not convert, 3163 when text is too long.
    void setValue(int ordinal, const Value& v);
    void setValue(int ordinal, Value&& v);
    void setValue(const QString& name, const Value& v);
    void setValue(const QString& name, Value&& v);

    // The fields a scan reads (empty, the default: every field). While set,
    // value() of a listed field reads only the listed fields of the current
    // row (one kept statement, the values kept until the row or the table's
    // data changes); value() of an unlisted field, AddNew and everything
    // else read the whole row as they always do. Edit starts its buffer from
    // the listed fields and reads the rest of the row when one of the others
    // is first read; Update writes the fields set, as ever. Names match
    // without regard to case; an unknown name is left out (reading it raises
    // 3265 as ever). Copies share the setting (one cursor); clone() and
    // openRecordset() start without it.
    //
    // A walk forward over the rows (moveNext from the row read last) reads
    // the listed fields of the rows ahead of it too, up to a few dozen in
    // one statement, on a file no other program changes; any write to the
    // table but this recordset's own Update of its current row, a Requery
    // or a move elsewhere reads them again, so the values are always those
    // of the stored rows.
    void setReadFields(const QStringList& names);
    QStringList readFields() const;
    // Whether the current row is still stored: false for a row deleted
    // elsewhere (reading it raises 2167), true while editing. 3021 without a
    // current row. A scan skips such rows.
    bool rowStored() const;

    // Filter and Sort apply to the recordsets opened from this one.
    QString filter() const;
    void setFilter(const QString& f);
    QString sort() const;
    void setSort(const QString& s);
    // A dynaset of this one's rows meeting Filter, in Sort's order (or this one's).
    Recordset openRecordset() const;
    Recordset clone() const;
    void requery(); // rebuilt from its own source; the first row becomes current
    void close();   // the listener may veto (3426)

    void setListener(RecordsetListener* l); // one at most; null removes it
    RecordsetListener* listener() const;

    bool operator==(const Recordset& o) const { return s_ == o.s_; }

private:
    friend class Database;
    friend struct detail::RecordsetAccess;
    explicit Recordset(std::shared_ptr<detail::CursorState> s) : s_(std::move(s)) {}
    void seek(const QString& op, const Value* keys, size_t count);
    detail::CursorState& st() const; // 3420 when closed

    std::shared_ptr<detail::CursorState> s_;
};

} // namespace dao
