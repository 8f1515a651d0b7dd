#pragma once

#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <array>

namespace CorvelModule {

// The item's value on the recordset's current row (the edited value during an
// edit) as text. A Null or unreadable value gives "0" for items Freq,
// FREQ_RX and DISTANCE and Double or Single items, "-1" for Long items, ""
// otherwise; an item outside 0-125 gives "". Never reports.
QString GetQSOField(const dao::Recordset& qsoRecordset, int item);
// The value GetQSOField writes out as text (its text is always
// GetQSOField's): the field's own value, or the default text in its place.
dao::Value GetQSOValue(const dao::Recordset& qsoRecordset, int item);

// The field of each item in the recordset (-1 where it has none), found once
// for each layout of its fields, so that what reads or writes many rows goes
// by position. Raises as the recordset does when it is closed.
const std::array<int, Item::Count>& QSOFieldOrdinals(const dao::Recordset& qsoRecordset);

} // namespace CorvelModule

// One QSO: the texts of its 126 items, as the item boxes show them. The
// program hands QSOs from one part to another as this value (imports,
// exports, the command server, the online services, the award updates).
class QSORecord {
public:
    QSORecord() = default;

    QString& operator[](int item) { return items_.at(static_cast<size_t>(item)); }
    const QString& operator[](int item) const { return items_.at(static_cast<size_t>(item)); }
    const std::array<QString, Item::Count>& items() const { return items_; }

    // The QSO on the current row of a recordset over QSOs, each item as
    // GetQSOField reads it.
    static QSORecord fromRow(const dao::Recordset& qsoRecordset);
    // Writes every item into the current row, which must be in its edit or
    // add mode: an empty text becomes Null, any other is converted to the
    // field's type by the database layer (which refuses a text that does not
    // convert). Items the row's table lacks are passed over.
    void toRow(dao::Recordset& qsoRecordset) const;

    bool operator==(const QSORecord&) const = default;

    // Reads QSOs from the rows of one recordset, each item as GetQSOField
    // reads it, with the items' field positions found once (walks over many
    // rows).
    class RowReader {
    public:
        explicit RowReader(const dao::Recordset& qsoRecordset);
        QSORecord read(const dao::Recordset& qsoRecordset) const;

    private:
        std::array<int, Item::Count> ordinal_{};
        std::array<QString, Item::Count> missing_;
    };

private:
    std::array<QString, Item::Count> items_;
};
