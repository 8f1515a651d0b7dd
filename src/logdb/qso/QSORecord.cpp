/*
 * Turns rows of a QSO recordset into item texts and back, and handles the copying and clearing of
 * the record that holds them. A single read finds its field through cached positions, and whatever
 * cannot be read gives way to a default chosen by the item's type. Reading a whole row gives the
 * same texts, either item by item through that path or through a reader that keeps its own
 * positions and defaults. Writing goes by field name and leaves storing the row to the caller.
 */
#include "logdb/qso/QSORecord.h"

#include "logdb/schema/QSOTableDefinitions.h"

#include <memory>
#include <type_traits>

namespace CorvelModule {

namespace {

QString qsoFieldDefault(int item) {
    // These three give "0" whatever type the table definitions name for them.
    if (item == Item::Freq || item == Item::FREQ_RX || item == Item::DISTANCE)
        return QStringLiteral("0");
    const qint16 t = QSOFieldType(item);
    if (t == kDoubleType || t == kSingleType)
        return QStringLiteral("0");
    if (t == kLongType)
        return QStringLiteral("-1");
    return QString();
}

} // namespace

const std::array<int, Item::Count>& QSOFieldOrdinals(const dao::Recordset& qsoRecordset) {
    // The recordsets over one table of one database share their layout.
    thread_local std::shared_ptr<const void> layout;
    // Each thread keeps the positions of one layout, so no lock is needed; a reference returned
    // earlier shows other positions once the same thread asks about another layout.
    thread_local std::array<int, Item::Count> ordinals;
    // (The layout held here cannot be freed, so no other layout shares its address.)
    if (!qsoRecordset.hasFieldLayout(layout)) {
        std::shared_ptr<const void> now = qsoRecordset.fieldLayout();
        for (int item = 0; item < Item::Count; ++item)
            ordinals[static_cast<size_t>(item)] = qsoRecordset.fieldIndex(QSOFieldName(item));
        layout = std::move(now);
    }
    return ordinals;
}

namespace {

// The item's value where the recordset keeps it; null for an item outside
// 0-125, one without a field, a Null value and one that cannot be read.
const dao::Value* storedValue(const dao::Recordset& qsoRecordset, int item) {
    if (item < 0 || item >= kQSOFieldCount)
        return nullptr;
    try {
        const int ordinal = QSOFieldOrdinals(qsoRecordset)[static_cast<size_t>(item)];
        if (ordinal < 0)
            return nullptr;
        const dao::Value& v = qsoRecordset.valueInPlace(ordinal);
        // The pointer leads into the recordset's own value, so callers copy it or turn it into
        // text at once.
        return v.isNull() ? nullptr : &v;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

QString GetQSOField(const dao::Recordset& qsoRecordset, int item) {
    if (const dao::Value* v = storedValue(qsoRecordset, item))
        return v->toString();
    return item < 0 || item >= kQSOFieldCount ? QString() : qsoFieldDefault(item);
}

dao::Value GetQSOValue(const dao::Recordset& qsoRecordset, int item) {
    if (const dao::Value* v = storedValue(qsoRecordset, item))
        return *v;
    return dao::Value(item < 0 || item >= kQSOFieldCount ? QString() : qsoFieldDefault(item));
}

} // namespace CorvelModule

QSORecord::~QSORecord() = default;

// The import's part is copied as well, so that two records never share one.
QSORecord::QSORecord(const QSORecord& other)
    : items_(other.items_), import_(other.import_ ? std::make_unique<Import>(*other.import_) : nullptr) {}

QSORecord& QSORecord::operator=(const QSORecord& other) {
    if (this == &other)
        return *this;
    items_ = other.items_;
    if (!other.import_)
        import_.reset();
    else if (import_)
        *import_ = *other.import_;
    else
        import_ = std::make_unique<Import>(*other.import_);
    return *this;
}

// One empty part serves every const read of a record without an import, so that asking does not
// allocate.
const QSORecord::Import& QSORecord::noImport() {
    static const Import none;
    return none;
}

void QSORecord::clear() {
    // In place: a record read from a file is cleared after each of its
    // records, and most of its items were never given.
    for (QString& text : items_)
        if (!text.isNull())
            text = QString();
    if (import_) {
        // Rebuilding in place keeps the allocation for the next record. The construction must not
        // throw, or import_ would own a destroyed object and destroy it a second time.
        static_assert(std::is_nothrow_default_constructible_v<Import>);
        std::destroy_at(import_.get());
        std::construct_at(import_.get());
    }
}

QSORecord::Import& QSORecord::makeImport() {
    import_ = std::make_unique<Import>();
    return *import_;
}

QSORecord QSORecord::fromRow(const dao::Recordset& qsoRecordset) {
    QSORecord qso;
    for (int item = 0; item < Item::Count; ++item)
        qso.items_[static_cast<size_t>(item)] = CorvelModule::GetQSOField(qsoRecordset, item);
    return qso;
}

QSORecord::RowReader::RowReader(const dao::Recordset& qsoRecordset) {
    for (int item = 0; item < Item::Count; ++item) {
        ordinal_[static_cast<size_t>(item)] = qsoRecordset.fieldIndex(CorvelModule::QSOFieldName(item));
        // A recordset with nothing open yields no value, so GetQSOField hands back the item's
        // default, such as "-1" for a Long item.
        missing_[static_cast<size_t>(item)] = CorvelModule::GetQSOField(dao::Recordset(), item);
    }
}

// The positions are those of the constructor's recordset, so the one given here must have the same
// field layout.
QSORecord QSORecord::RowReader::read(const dao::Recordset& qsoRecordset) const {
    QSORecord qso;
    for (int item = 0; item < Item::Count; ++item) {
        const size_t i = static_cast<size_t>(item);
        QString& text = qso.items_[i];
        if (ordinal_[i] < 0) {
            text = missing_[i];
            continue;
        }
        // Caught per item, so that one unreadable field takes its default and the rest of the row
        // is still read.
        try {
            const dao::Value& v = qsoRecordset.valueInPlace(ordinal_[i]);
            text = v.isNull() ? missing_[i] : v.toString();
        } catch (const std::exception&) {
            text = missing_[i];
        }
    }
    return qso;
}

void QSORecord::toRow(dao::Recordset& qsoRecordset) const {
    for (int item = 0; item < Item::Count; ++item) {
        const QString name = CorvelModule::QSOFieldName(item);
        if (qsoRecordset.fieldIndex(name) < 0)
            continue;
        const QString& text = items_[static_cast<size_t>(item)];
        // Null does not read back as an empty text for every item: an empty Double item written
        // here comes back from GetQSOField as "0".
        qsoRecordset.setValue(name, text.isEmpty() ? dao::Value::null() : dao::Value(text));
    }
}
