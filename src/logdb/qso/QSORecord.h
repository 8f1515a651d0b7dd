#pragma once

#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <array>
#include <memory>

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
//
// A QSO read from a file or a service's download also carries what its
// reading alone needs (import()): which items a tag gave, the texts that
// belong to no item (the slots) and the reader's flags. The part exists only
// on a record an import reads into (made at its first use, then kept as the
// record is cleared for the next), so that a QSO on any other road pays
// nothing for it.
class QSORecord {
public:
    // The ADIF tags of a myQTH an import reads.
    static constexpr int kMyQTHTagCount = 29;

    // A text of an imported record that belongs to no QSO item, and whether
    // a tag gave it.
    struct Slot {
        QString text;
        bool given = false;
        void set(const QString& value) {
            text = value;
            given = true;
        }
    };

    // What an import reads beside the items.
    struct Import {
        // Per QSO item: whether a tag gave it.
        std::array<bool, Item::Count> ImportedFieldValid{};
        // Per myQTH tag: its value and whether a tag gave it.
        std::array<QString, kMyQTHTagCount> ImportedQTHFields;
        std::array<bool, kMyQTHTagCount> ImportedQTHFieldValid{};
        // The tags as read ("<" tag ">" value ...), ended by "<eor>"; ends
        // every rejection message.
        QString ImportedRecordText;

        Slot ImportedQSODate; // YYYYMMDD
        Slot ImportedTimeOn;  // HHMM or HHMMSS
        Slot ImportedTimeOff;
        Slot ImportedQSLSDate;
        Slot ImportedQSLRDate;
        Slot ImportedDXBasePrefix;
        Slot ImportedDXBaseValue;
        Slot ImportedDXBaseSpec1;
        Slot ImportedRecoveredState;
        Slot ImportedQSLVerified;
        Slot ImportedLotWVerified;
        Slot ImportedQSLExpired;
        Slot ImportedLotW2xQSL;
        Slot ImportedLotWQSLMode;
        // The QSO number this program exported the QSO with.
        Slot ImportedQSONumber;

        bool ImportedDXBaseAward = false;
        bool ImportedTurboLogQSLAccepted = false;
        bool ImportedDXCCSubmittedFlag = false;
        bool ImportedLotWEOF = false;
        // The record gave this program's own eQSL membership item, which
        // EQSL_AG does not change.
        bool ImportedOwnEQSLMember = false;
        // Set by eQSL inbox tags; cleared by the tokenizer after each
        // record's handler ran, not by ADIF::ClearRecord.
        bool ImportedeQSLSWLReportFlag = false;
        bool ImportedeQSLAGFlag = false;

        QString ImportedVUCC_Grids; // the VUCC_GRIDS value in capitals
        std::array<QString, 4> ImportedGrids;
        qint16 ImportedGridCount = 0;
        qint16 ImportedExchangeRank = 100;

        // Markers of Logger32's request tags, for later tags of the same record.
        bool Logger32QSLRequested = false;
        bool Logger32eQSLRequested = false;
        bool Logger32LoTWRequested = false;
    };

    QSORecord() = default;
    ~QSORecord();
    QSORecord(const QSORecord& other);
    QSORecord& operator=(const QSORecord& other);
    QSORecord(QSORecord&&) noexcept = default;
    QSORecord& operator=(QSORecord&&) noexcept = default;

    // The import's part, made at the first call.
    Import& import() { return import_ ? *import_ : makeImport(); }
    // The import's part; one with nothing given when the record has none.
    const Import& import() const { return import_ ? *import_ : noImport(); }
    // Whether a tag of the import gave the item.
    bool given(int item) const { return import().ImportedFieldValid.at(static_cast<size_t>(item)); }

    // Every item empty and the import's part (when there is one) as made.
    void clear();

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

    // The QSOs' items are equal (the import's part is how they were read,
    // not the QSO).
    bool operator==(const QSORecord& other) const { return items_ == other.items_; }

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
    static const Import& noImport();
    Import& makeImport();

    std::array<QString, Item::Count> items_;
    std::unique_ptr<Import> import_;
};
