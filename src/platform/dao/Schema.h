#pragma once

#include "platform/dao/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace dao {

namespace detail {
struct DatabaseState;
}

// Field attribute: the field can be updated (the only attribute the program sets).
inline constexpr int kUpdatableField = 32;

// A field as defined and as read back: type code, size ("the text length of a
// text field, the storage size of other types, 0 for a memo"), attributes and
// whether an empty text may be stored.
struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    int attributes = kUpdatableField;
    bool allowZeroLength = true;

    // A field of type t; size is only used for Text (0 means 50, as the engine defaults).
    static FieldInfo make(const QString& name, FieldType t, int size = 0);
    bool operator==(const FieldInfo&) const = default;
};

// Storage size the engine reports for a type (Text: 0, decided by the field).
int storageSize(FieldType t);

// What an index keys its one text field on, beside the whole value: the part
// after the value's last "/" (none without a "/"), or the part between its
// first and last "/" (none with fewer than two; "/" with three or more, which
// no part equals). They serve the filters Like "*/x" and Like "*/x/*" (a
// callsign's portable forms) without reading every row; rows cannot run in
// their order (setIndex refuses them with 3015).
enum class IndexKey { Value, AfterLastSlash, BetweenSlashes };

// An index: its name is the table's own (two tables may both have "PrimaryKey").
// Keys compare without regard to case; a unique index keeps the first spelling.
struct IndexInfo {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
    IndexKey key = IndexKey::Value;
    // An index of only the rows whose one text field holds this value (empty:
    // of every row). A filter "[field]='value'" finds them without reading
    // the table; rows cannot run in its order (setIndex refuses it with 3015).
    QString onlyValue{};
    bool operator==(const IndexInfo&) const = default;
};

// A table definition. One made by Database::createTableDef is built up in
// memory and created by Database::appendTableDef; one read by
// Database::tableDef is attached, and its changes (appendField, appendIndex,
// renameField, setAllowZeroLength) go to the file at once.
class TableDef {
public:
    explicit TableDef(const QString& name = {});

    QString name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<IndexInfo>& indexes() const { return indexes_; }
    // Case-insensitive; nullopt when absent.
    std::optional<FieldInfo> field(const QString& name) const;
    bool isAttached() const { return db_ != nullptr; }
    // The rows of the table (0 for a definition in memory), without reading
    // them: counted once on the file, then kept in step with the rows the
    // program adds and deletes. 3078 once the table is gone.
    int recordCount() const;

    // 3191 for a name already present; 3262 when the table is locked.
    void appendField(const FieldInfo& f);
    // 3284 for an index name already present; 3022 when existing rows break a unique index.
    void appendIndex(const IndexInfo& i);
    // Removes the index (by name, case-insensitive); 3265 for an unknown one.
    void deleteIndex(const QString& name);
    // Attached definitions only; 3265 for an unknown field.
    void renameField(const QString& from, const QString& to);
    void setAllowZeroLength(const QString& field, bool allow);

private:
    friend class Database;
    void reload(); // from the file, for an attached definition
    QString name_;
    std::vector<FieldInfo> fields_;
    std::vector<IndexInfo> indexes_;
    std::shared_ptr<detail::DatabaseState> db_;
};

} // namespace dao
