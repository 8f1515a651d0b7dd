/*
 * Keeps the one state object that import code shares, and fills, empties and formats the record
 * being read. A tag's text enters through ImportField or ImportQTHField, which keep a validity
 * flag beside each value; ImportedFieldMissing judges an item by both. ClearRecord has to run
 * between records, because repeated comments and grids are handled by the flags already set. The
 * text helpers only cut strings by position and do not check that they are real dates or times.
 */
#include "adif/import/ImportState.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"

namespace ADIF {

ImportState& importState() {
    // Made at the first call and kept until the program ends, so references to it, such as the one
    // in ImportContext, stay valid.
    static ImportState state;
    return state;
}

// Binds to the shared state without resetting it: a new context starts with an empty record but
// with the counters as they were.
ImportContext::ImportContext() : state(importState()) {}

ImportContext::~ImportContext() = default;

void ResetImportCounters() {
    ImportState& s = importState();
    // The award progress counts and ReportLimitReached are not touched here.
    s.ProcessedCount = 0;
    s.DuplicateCount = 0;
    s.TruncatedCount = 0;
    s.IllegalCount = 0;
    s.ImportedCount = 0;
    s.ErrorCount = 0;
}

void CloseImportRecordset() {
    ImportState& s = importState();
    if (!s.ImportRecordsetOpen)
        return;
    // Cleared before closing, so a close that throws is not tried again by a later call.
    s.ImportRecordsetOpen = false;
    const Common::ProcedureScope scope("ADIF", "CloseImportRecordset");
    try {
        if (s.ImportRecordset.isOpen())
            s.ImportRecordset.close();
    } catch (const std::exception& e) {
        scope.report(e);
    }
    // Reached after a failed close too, so the old recordset is let go either way.
    s.ImportRecordset = dao::Recordset();
}

// "20240315" gives "2024-03-15". Short text does not fail, since mid() past the end yields
// nothing: "2024" gives "2024--".
QString ImportedDateText(const QString& d) { return d.mid(0, 4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2); }

QString ImportedTimeText(const QString& t, bool padded) {
    // The three blanks take the place of ":ss", so "1230" padded is eight characters wide like
    // "12:30:45".
    if (t.size() < 5)
        return t.mid(0, 2) + u':' + t.mid(2, 2) + (padded ? QStringLiteral("   ") : QString());
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
}

QString ImportedStartText(const QSORecord& r) {
    const QString time = r.import().ImportedTimeOn.text.trimmed();
    QString text = ImportedDateText(r.import().ImportedQSODate.text.trimmed()) + u' ' + time.mid(0, 2) + u':' + time.mid(2, 2);
    // Only a six-character time adds seconds: "123007" ends in ":07", "123075" is out of range and
    // ends in ":00", and "1230" gets none.
    if (time.size() == 6) {
        bool ok = false;
        int seconds = time.mid(4, 2).toInt(&ok);
        if (!ok || seconds < 0 || seconds > 59)
            seconds = 0;
        text += u':' + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
    }
    return text;
}

void ClearRecord(QSORecord& r) {
    QSORecord::Import& part = r.import();
    // Saved around clear() and put back through the reference, so they land in the record itself.
    const bool swl = part.ImportedeQSLSWLReportFlag;
    const bool ag = part.ImportedeQSLAGFlag;
    r.clear();
    part.ImportedeQSLSWLReportFlag = swl;
    part.ImportedeQSLAGFlag = ag;
}

namespace {

// Items listed here have their text checked as a date by ImportField; others store it as it comes.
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

void ImportField(QSORecord& r, int item, const QString& text) {
    const Common::ProcedureScope scope("ADIF", "ImportField");
    try {
        // Guards the indexing below. An empty text for an unknown item is passed over without a
        // report.
        if (item < 0 || item >= Item::Count) {
            if (!text.isEmpty())
                Common::ReportError(9, QStringLiteral("ADIF.ImportField"));
            return;
        }
        // The first comment falls through to the general store at the end; a second joins it, "GL"
        // and "73" becoming "GL, 73".
        if (item == Item::Comment && r.import().ImportedFieldValid[item]) {
            if (!text.isEmpty())
                r[item] += QStringLiteral(", ") + text;
            return;
        }
        if (item == Item::GRIDSQUARE) {
            // A blank grid does not set the flag, so a later tag can still supply the grid.
            if (r.import().ImportedFieldValid[item] || text.trimmed().isEmpty())
                return;
            r[item] = text;
            r.import().ImportedFieldValid[item] = true;
            r.import().ImportedGrids = {};
            r.import().ImportedGrids[0] = text;
            r.import().ImportedGridCount = 1;
            return;
        }
        if (isImportedDateItem(item)) {
            // "00000000" says there is no date; a text that is no date and
            // not eight characters leaves what the item had; YYYYMMDD is
            // stored dashed, or unflags the item when it is no date.
            if (text == QLatin1String("00000000")) {
                // Only the flag goes and the old text stays in the item, so a reader must test the
                // flag as well.
                r.import().ImportedFieldValid[item] = false;
                return;
            }
            // Tried before the length test, so a date that already has separators is stored
            // unchanged.
            if (Common::IsDate(text)) {
                r[item] = text;
                r.import().ImportedFieldValid[item] = true;
                return;
            }
            if (text.size() != 8)
                return;
            const QString dashed = text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
            if (Common::IsDate(dashed)) {
                r[item] = dashed;
                r.import().ImportedFieldValid[item] = true;
            } else {
                r.import().ImportedFieldValid[item] = false;
            }
            return;
        }
        // An empty tag neither erases an earlier value nor flags the item; a later non-empty one
        // replaces it.
        if (text.isEmpty())
            return;
        r[item] = text;
        r.import().ImportedFieldValid[item] = true;
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void ImportQTHField(QSORecord& r, int tag, const QString& text) {
    if (tag < 0 || tag >= kMyQTHTagCount) {
        Common::ReportError(9, QStringLiteral("ADIF.ImportQTHField"));
        return;
    }
    r.import().ImportedQTHFields[tag] = text;
    r.import().ImportedQTHFieldValid[tag] = true;
}

bool ImportedFieldMissing(const QSORecord& r, int item) {
    if (item < 0 || item >= Item::Count)
        return true;
    // Both tests are needed: an unflagged item may hold leftover text, and a flagged one may have
    // been emptied since.
    return !r.import().ImportedFieldValid[item] || r[item].isEmpty();
}

} // namespace ADIF
