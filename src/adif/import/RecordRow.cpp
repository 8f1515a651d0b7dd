// Writing what the record import's steps settle into the record and the new row.
#include "adif/import/ImportState.h"
#include "adif/import/RecordSteps.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <cmath>

namespace ADIF::RecordSteps {

// The schema's type for the item picks the conversion, and text that does not read becomes that
// type's own fallback: 0 for Double and Single, -1 for Long, kNoDateText for a date.
void WriteRowItem(dao::Recordset& rs, int item, const QString& value) {
    const QString name = CorvelModule::QSOFieldName(item);
    switch (CorvelModule::QSOFieldType(item)) {
    case CorvelModule::kDoubleType:
    case CorvelModule::kSingleType: {
        double d = 0;
        if (!ReadImportedNumber(value, d))
            d = 0;
        rs.setValue(name, d);
        break;
    }
    case CorvelModule::kLongType: {
        double d = 0;
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. nearbyint rounds halves to the even neighbour in the default rounding mode,
        // so 2.5 is stored as 2 and 3.5 as 4.
        if (ReadImportedNumber(value, d) && d >= -2147483648.0 && d <= 2147483647.0)
            rs.setValue(name, static_cast<int>(std::nearbyint(d)));
        else
            rs.setValue(name, -1);
        break;
    }
    case CorvelModule::kDateType: {
        double d = 0;
        rs.setValue(name, platform::ole::parse(value.trimmed(), d) ? platform::ole::isoDateTime(d)
                                                                    : platform::ole::kNoDateText);
        break;
    }
    default:
        rs.setValue(name, value);
        break;
    }
}

void SetRecordItem(QSORecord& rec, int item, const QString& value) {
    QSORecord& r = rec;
    r[item] = value;
    r.import().ImportedFieldValid[item] = true;
}

void SetItem(QSORecord& rec, dao::Recordset& rs, int item, const QString& value) {
    SetRecordItem(rec, item, value);
    WriteRowItem(rs, item, value);
}

void SetItemFlaggedWhenNotEmpty(QSORecord& rec, dao::Recordset& rs, int item, const QString& value) {
    QSORecord& r = rec;
    r[item] = value;
    r.import().ImportedFieldValid[item] = !value.isEmpty();
    WriteRowItem(rs, item, value);
}

// The null text still goes through WriteRowItem's type switch, so a number or date field gets its
// type's fallback where the empty text does not read.
void ClearItem(QSORecord& rec, dao::Recordset& rs, int item) {
    QSORecord& r = rec;
    r[item].clear();
    r.import().ImportedFieldValid[item] = false;
    WriteRowItem(rs, item, QString());
}

bool ItemGiven(QSORecord& rec, int item) { return rec.import().ImportedFieldValid[item]; }

bool ItemHasValue(QSORecord& rec, int item) { return !ImportedFieldMissing(rec, item); }

// The flag decides first: text left in an item that is not given does not count.
bool ItemBlank(QSORecord& rec, int item) {
    const QSORecord& r = rec;
    return !r.import().ImportedFieldValid[item] || r[item].trimmed().isEmpty();
}

qint16 LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    bool ok = false;
    // No digits, as in "" or "+", or a run too long for 64 bits makes toLongLong fail and gives 0.
    // 40000 reads but is out of range and also gives 0, while "  -12x" gives -12.
    const qlonglong n = text.mid(start, i - start).toLongLong(&ok);
    if (!ok || n < -32768 || n > 32767)
        return 0;
    return static_cast<qint16>(n);
}

} // namespace ADIF::RecordSteps
