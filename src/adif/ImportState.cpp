/*
 * Holds the importer's running state and the record being read, each in one static object that the
 * functions here share through importState() and importedRecord(). Tag values arrive one at a time
 * through ImportField or ImportQTHField, which decide whether a value is stored, joined or ignored
 * and mark it valid. ClearRecord empties the record for the next one, while the counters and the
 * open recordset outlast it.
 */
#include "adif/ImportState.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"

namespace ADIF {

ImportState& importState() {
    static ImportState state;
    return state;
}

ImportedRecord& importedRecord() {
    static ImportedRecord record;
    return record;
}

void ResetImportCounters() {
    ImportState& s = importState();
    s.ProcessedCount = 0;
    s.DuplicateCount = 0;
    s.TruncatedCount = 0;
    s.IllegalCount = 0;
    s.ImportedCount = 0;
    s.ErrorCount = 0;
}

// Can be called repeatedly: the flag is cleared before the close, so a close that throws is
// reported once and not tried again. The handle is dropped in either case.
void CloseImportRecordset() {
    ImportState& s = importState();
    if (!s.ImportRecordsetOpen)
        return;
    s.ImportRecordsetOpen = false;
    try {
        if (s.ImportRecordset.isOpen())
            s.ImportRecordset.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.CloseImportRecordset"));
    }
    s.ImportRecordset = dao::Recordset();
}

// The two eQSL flags are carried over the reset; everything else in the record returns to its
// defaults, so nothing leaks into the next one.
void ClearRecord() {
    ImportedRecord& r = importedRecord();
    const bool swl = r.ImportedeQSLSWLReportFlag;
    const bool ag = r.ImportedeQSLAGFlag;
    r = ImportedRecord();
    r.ImportedeQSLSWLReportFlag = swl;
    r.ImportedeQSLAGFlag = ag;
}

namespace {

bool isImportedDateItem(int item) {
    switch (item) {
    case Item::APP_Varnoke_EQSL_QSLSDATE:
    case Item::APP_Varnoke_EQSL_QSLRDATE:
    case Item::APP_Varnoke_LotW_QSLSDATE:
    case Item::APP_Varnoke_LotW_QSLRDATE:
    case Item::APP_Varnoke_ClubLogDate:
    case Item::APP_Varnoke_ClubLog_QSLRDate:
    case Item::QRZcom_QSO_Upload_Date:
    case Item::APP_Varnoke_QRZcom_QSLRDate:
        return true;
    default:
        return false;
    }
}

} // namespace

void ImportField(int item, const QString& text) {
    try {
        if (item < 0 || item >= Item::Count)
            return;
        ImportedRecord& r = importedRecord();
        // A repeated comment is joined: "A" and then "B" give "A, B".
        if (item == Item::Comment && r.fieldValid[item]) {
            r.field[item] += QStringLiteral(", ") + text;
            return;
        }
        // The first grid that isn't blank wins. It also restarts the grid list with itself as the
        // only entry.
        if (item == Item::GRIDSQUARE) {
            if (r.fieldValid[item] || text.trimmed().isEmpty())
                return;
            r.field[item] = text;
            r.fieldValid[item] = true;
            r.ImportedGrids = {};
            r.ImportedGrids[0] = text;
            r.ImportedGridCount = 1;
            return;
        }
        if (isImportedDateItem(item)) {
            QString value;
            if (text != QLatin1String("00000000")) {
                if (Common::IsDate(text))
                    value = text;
                else if (text.size() == 8) {
                    // Eight characters are tried again with dashes: "20240131" becomes
                    // "2024-01-31".
                    const QString dashed = text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
                    if (Common::IsDate(dashed))
                        value = dashed;
                }
            }
            // An unreadable date or "00000000" clears an earlier value and marks the item missing.
            r.field[item] = value;
            r.fieldValid[item] = !value.isEmpty();
            return;
        }
        // Empty text leaves an earlier value standing; otherwise the last value given wins.
        if (text.isEmpty())
            return;
        r.field[item] = text;
        r.fieldValid[item] = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ImportField"));
    }
}

// Unlike ImportField, this stores empty text and marks it valid.
void ImportQTHField(int tag, const QString& text) {
    if (tag < 0 || tag >= kMyQTHTagCount)
        return;
    ImportedRecord& r = importedRecord();
    r.qthField[tag] = text;
    r.qthFieldValid[tag] = true;
}

bool ImportedFieldMissing(int item) {
    if (item < 0 || item >= Item::Count)
        return true;
    const ImportedRecord& r = importedRecord();
    return !r.fieldValid[item] || r.field[item].isEmpty();
}

} // namespace ADIF
