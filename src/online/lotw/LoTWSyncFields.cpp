// One item of the matched QSO reconciled with LoTW's value of it under the
// mismatch mode: filled when the log has none, kept when compatible,
// otherwise overwritten, asked about or kept, with the notes of the results
// file and the markers of the values replaced.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/WindowPlacement.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/SyncWindowNotices.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/locations/VectorRecords.h"

#include <QLocale>

namespace ADIF {

namespace {

const QString kQuestionTitle = QStringLiteral("Resolve inconsistency between logged data and LotW data");
const QString kGap = QStringLiteral("        ");

QString fieldName(int item) { return CorvelModule::FieldName(static_cast<qint16>(item)); }

// Writes to the row only. The callers keep rec.PostSyncData in step themselves, so a new call for
// a reconciled item needs that second write too.
void assign(dao::Recordset& rs, int item, const QString& value) {
    rs.setValue(CorvelModule::QSOFieldName(item), value);
}

// A code without an entity still gives readable text, since the result goes straight into
// questions and notes.
QString entityName(const QString& code) {
    const QString name = CorvelModule::GetDXCCEntity(code);
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

// Text that is no number gives 0, which filledNote treats like any entity below 1: no entity to
// name a subdivision for.
int loggedEntity(const dao::Recordset& rs) {
    bool ok = false;
    const int entity = CorvelModule::GetQSOField(rs, Item::DXCCID).trimmed().toInt(&ok);
    return ok ? entity : 0;
}

// The note of a value filled in.
QString filledNote(const dao::Recordset& rs, int item, const QString& value, bool& noted) {
    // True unless a subdivision is filled into a QSO without a usable entity. In that case the
    // value stays in the log, since SyncField has already written it, and only the note is
    // dropped.
    noted = true;
    if (item == NPOTAField())
        return QStringLiteral("Added NPOTA Park codes to QSO: ") + value + QStringLiteral("\r\r\n");
    if (item == Item::State || item == Item::CNTY) {
        const int entity = loggedEntity(rs);
        if (entity < 1) {
            noted = false;
            return QString();
        }
        const bool primary = item == Item::State;
        // An entity with its own subdivision list gets that list's term in the note; the others
        // get the general "primary" or "secondary administrative subdivision".
        const bool known = primary ? CorvelModule::HasPrimarySubdivisions(entity)
                                   : CorvelModule::HasSecondarySubdivisions(entity);
        if (known)
            return QStringLiteral("Added ") +
                   (primary ? CorvelModule::PrimarySubdivisionKind(entity)
                            : CorvelModule::SecondarySubdivisionKind(entity)) +
                   QStringLiteral(" to QSO: ") + value;
        return QStringLiteral("Added ") + (primary ? QStringLiteral("primary") : QStringLiteral("secondary")) +
               QStringLiteral(" administrative subdivision to QSO: ") + value;
    }
    return QStringLiteral("Added ") + fieldName(item) + QStringLiteral(" to QSO: ") + value;
}

// The log takes LoTW's value; what it held is kept for the recomputes.
void update(dao::Recordset& rs, int item, const QString& logged, const QString& value, LoTWRecord& rec) {
    // The old value is saved before the row is written. Only these items have an updated flag and
    // a previous value; the rest are just noted and overwritten.
    switch (item) {
    case Item::DXCCID:
        rec.DXCCIDUpdated = true;
        // Has to be read before the assignments below, which replace the prefix together with the
        // entity.
        rec.PreviousDXCCPrefix = CorvelModule::GetQSOField(rs, Item::DXCCPrefix);
        rec.PreviousDXCCID = logged;
        break;
    case Item::State: {
        // The entity tested is the one in LoTW's record, not the one in the log. For any other
        // code the state is still overwritten, but no previous state is kept.
        const QString entity = rec.values()[Item::DXCCID];
        if (entity == QLatin1String("291") || entity == QLatin1String("6") || entity == QLatin1String("110")) {
            rec.StateUpdated = true;
            rec.PreviousState = logged;
        }
        break;
    }
    case Item::CQZ:
        rec.CQZUpdated = true;
        rec.PreviousCQZ = logged;
        break;
    case Item::GRIDSQUARE:
        rec.GridUpdated = true;
        rec.PreviousGrid = logged;
        break;
    case Item::PFX:
        rec.PrefixUpdated = true;
        rec.PreviousPrefix = logged;
        break;
    default: break;
    }
    const QString what = item == Item::State ? QStringLiteral("primary subdivision") : fieldName(item);
    RecordNote(rec.values(), QStringLiteral("log vs LotW mismatch: updated ") + what + QStringLiteral(" with ") + value +
                   QStringLiteral(" from LoTW; was previously logged as ") + logged,
               LoTWService());
    assign(rs, item, value);
    // The prefix is derived from the entity code, so the two change together; writing the code
    // alone would leave the old entity's prefix in the row.
    if (item == Item::DXCCID)
        assign(rs, Item::DXCCPrefix, CorvelModule::GetDXCCPrefix(value));
    // A changed grid square makes the copies already uploaded to Club Log and QRZ out of date.
    if (item == Item::GRIDSQUARE)
        MarkUploadsModified(rs);
    // Replaces the logged value that SyncField stored at its start, so the record ends with what
    // the row now holds.
    rec.PostSyncData[static_cast<size_t>(item)] = value;
}

// LoTW's value as a question or a note shows it.
QString shownValue(const QSORecord& r, int item, const QString& value) {
    // CQZ, PFX and State are shown as imported, State in upper case, and not cut to the field's
    // width. Other items show the value that would be written.
    const QString& imported = r[item];
    if (item == Item::CQZ || item == Item::PFX)
        return imported;
    if (item == Item::State)
        return imported.toUpper();
    return value;
}

// Asks once for one item and changes nothing in the log; SyncField acts on the answer.
bool ask(dao::Recordset& rs, const QSORecord& r, int item, const QString& logged, const QString& value) {
    OnlineQSLSyncLink& window = syncWindow();
    // The progress window gives up its topmost place while the message box is open, so that it
    // can't cover the question, and takes it back after the answer.
    Online::syncWindowNotices().makeNormal();
    const QString f = fieldName(item);
    QString body;
    // Entities are shown by name, because the codes held in the log and the record would tell the
    // operator little.
    if (item == Item::DXCCID) {
        body = QStringLiteral("logged ") + f + QStringLiteral(": ") + entityName(logged) + kGap + QStringLiteral("LotW ") +
               f + QStringLiteral(": ") + entityName(r[Item::DXCCID]) + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
               QStringLiteral("overwrite logged ") + f + QStringLiteral(" with LotW ") + f + QLatin1Char('?');
    } else if (item == NPOTAField()) {
        body = QStringLiteral("logged NPOTA: ") + logged + kGap + QStringLiteral("LotW NPOTA: ") + value + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
               QStringLiteral("overwrite logged NPOTA with Lotw NPOTA?");
    } else {
        // Affects only the spelling of LoTW in the last line of the question, not which value is
        // shown or written.
        const bool lotwCase = item == Item::CQZ || item == Item::State || item == Item::PFX;
        body = QStringLiteral("logged ") + f + QStringLiteral(": ") + logged + kGap + QStringLiteral("LotW ") + f +
               QStringLiteral(": ") + shownValue(r, item, value) + QStringLiteral("\r\n") + QStringLiteral("\r\n") + QStringLiteral("overwrite logged ") + f +
               (lotwCase ? QStringLiteral(" with LotW ") : QStringLiteral(" with Lotw ")) + f + QLatin1Char('?');
    }
    const QString question = QStringLiteral("Call: ") + CorvelModule::GetQSOField(rs, Item::Call) +
                             QStringLiteral(", Begin: ") + QuestionBegin(rs) + QStringLiteral(", Band: ") +
                             CorvelModule::GetQSOField(rs, Item::Band) + QStringLiteral(", Mode: ") +
                             CorvelModule::GetQSOField(rs, Item::Mode) + QStringLiteral("\r\n") + QStringLiteral("\r\n") + body;
    const int answer = platform::Dialogs::current().msgBox(question, platform::vbYesNo, kQuestionTitle);
    Online::syncWindowNotices().makeTopMost();
    Common::KeepCaptureOnTop();
    // Only an explicit Yes overwrites; any other result keeps the logged value.
    return answer == platform::vbYes;
}

// Used in mismatch mode 3, which keeps the logged value without asking. The note gives both
// values, so the operator can still correct the log by hand.
QString retainedNote(const QSORecord& r, int item, const QString& logged, const QString& value) {
    const QString f = fieldName(item);
    const QString head = QStringLiteral("log vs LotW mismatch: retained ");
    if (item == Item::DXCCID)
        return head + f + QStringLiteral(" = ") + entityName(logged) + QStringLiteral(", LotW ") + f +
               QStringLiteral(" = ") + entityName(r[Item::DXCCID]);
    if (item == Item::State)
        return head + QStringLiteral("primary subdivision = ") + logged + QStringLiteral(", LotW ") + f +
               QStringLiteral(" = ") + shownValue(r, item, value);
    if (item == NPOTAField())
        return head + QStringLiteral("NPOTA = ") + logged + QStringLiteral(", LotW NPOTA = ") + value;
    return head + f + QStringLiteral(" = ") + logged + QStringLiteral(", LotW ") + f + QStringLiteral(" = ") +
           shownValue(r, item, value);
}

} // namespace

QString QuestionBegin(const dao::Recordset& rs) {
    // A QSO without a start gives an empty text, and the question is asked all the same.
    const dao::Value v = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    if (v.isNull())
        return QString();
    // The stored value is a date serial number that is split into its parts. With an English
    // locale, 7:08:09 on 5 March 2024 reads "05-Mar-2024 07:08:09": day and time are padded to two
    // digits.
    const platform::ole::DateParts p = platform::ole::toParts(v.toDouble());
    return QString::asprintf("%02d-", p.day) + QLocale().monthName(p.month, QLocale::ShortFormat) +
           QString::asprintf("-%04d %02d:%02d:%02d", p.year, p.hour, p.minute, p.second);
}

// Returns true when log and LoTW agree in the end: the value was filled in, was compatible, or was
// overwritten. False means either that LoTW gave nothing usable or that the logged value was kept
// against it; only the second flags the QSO. The row must already be in edit, since values are set
// here and not committed.
bool SyncField(dao::Recordset& rs, int item, LoTWRecord& rec) {
    bool result = false;
    QString value;
    const QString f = fieldName(item);
    try {
        QSORecord& r = rec.values();
        const QString logged = CorvelModule::GetQSOField(rs, item);
        // Stored before any test, so each early return leaves the record with the value the log
        // still holds.
        rec.PostSyncData[static_cast<size_t>(item)] = logged;
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("ADIF.SyncField, item = ") + f + QStringLiteral(", QSO item = ") + logged +
                                  QStringLiteral(", ImportedFieldValid = ") +
                                  Common::TrueFalseText(r.import().ImportedFieldValid[static_cast<size_t>(item)]) +
                                  QStringLiteral(", ImportedField = ") + r[static_cast<size_t>(item)]);
        // Without a valid imported item there is nothing to compare. This return, like the two
        // that follow, skips the selection flag at the end, because a missing value is no
        // mismatch.
        if (!r.import().ImportedFieldValid[static_cast<size_t>(item)])
            return false;
        if (r[static_cast<size_t>(item)].isEmpty()) {
            // An empty park item from LoTW leaves the logged parks as they are; the note tells the
            // operator that the confirmation doesn't cover them.
            if (item == NPOTAField() && !logged.trimmed().isEmpty())
                RecordNote(r, QStringLiteral("QSO confirmed, but Park(s) ") + logged + QStringLiteral(" not confirmed"),
                           LoTWService());
            return false;
        }
        if (!ImportedFieldReasonable(r, item))
            return false;
        value = r[static_cast<size_t>(item)];
        // The value is cut to what the field holds before it is written: with a width of 6, an
        // 8-character value keeps its first 6. A width of 0 or less means no limit.
        const int width = CorvelModule::FieldWidth(static_cast<qint16>(item));
        if (width > 0 && value.size() > width)
            value = value.left(width);
        // Done before the value is compared or stored, so a state that is filled in or overwritten
        // goes into the log in upper case.
        if (item == Item::State)
            value = value.toUpper();

        // Only a truly empty item is filled. One that holds just blanks goes on to the
        // compatibility test.
        if (logged.isEmpty()) {
            assign(rs, item, value);
            rec.PostSyncData[static_cast<size_t>(item)] = value;
            // Filling an empty grid changes the QSO as much as replacing one, so the upload
            // statuses are marked here too, as in update.
            if (item == Item::GRIDSQUARE)
                MarkUploadsModified(rs);
            bool noted = false;
            // Built after the row was written: for a state or county it reads the QSO's entity
            // from the row to choose its wording.
            const QString note = filledNote(rs, item, value, noted);
            if (noted)
                RecordNote(r, note, LoTWService());
            result = true;
        } else if (DataIsCompatible(rs, item, rec)) {
            result = true;
            // Parks that LoTW reports and the log lacks are added to the list, not put in its
            // place: logged "A" with unlogged "B,C" becomes "A,B,C". The blank test avoids a
            // leading comma when the logged item holds only spaces.
            if (item == NPOTAField() && !rec.UnloggedNPOTAParks.isEmpty()) {
                const QString parks = logged.trimmed().isEmpty() ? rec.UnloggedNPOTAParks
                                                                 : logged + QLatin1Char(',') + rec.UnloggedNPOTAParks;
                assign(rs, item, parks);
                rec.PostSyncData[static_cast<size_t>(item)] = parks;
                RecordNote(r, QStringLiteral("Added NPOTA Park codes to QSO: ") + rec.UnloggedNPOTAParks, LoTWService());
            }
        } else {
            // Two blanks from LoTW stand for no state, so an overwrite empties the item instead of
            // storing the blanks.
            if (item == Item::State && r[Item::State] == QLatin1String("  "))
                value.clear();
            // Mode 0 overwrites, 2 asks and 3 keeps the logged value with a note. Any other mode
            // keeps it without a note, and result stays false.
            switch (GetLotWQSLMismatchMode()) {
            case 0:
                update(rs, item, logged, value, rec);
                result = true;
                break;
            case 2:
                if (ask(rs, r, item, logged, value)) {
                    update(rs, item, logged, value, rec);
                    result = true;
                } else {
                    const QString what = item == Item::State ? QStringLiteral("primary subdivision") : f;
                    RecordNote(r, QStringLiteral("log vs LotW mismatch: retained ") + what + QLatin1Char(' ') + logged +
                                   QStringLiteral(" in log; reported by LoTW as ") + value,
                               LoTWService());
                }
                break;
            case 3:
                RecordNote(r, retainedNote(r, item, logged, value), LoTWService());
                break;
            default: break;
            }
        }
        // Compared with the value read at the start, so fields derived from the grid are worked
        // out again only when this call changed it, by filling or by overwriting.
        if (item == Item::GRIDSQUARE && CorvelModule::GetQSOField(rs, Item::GRIDSQUARE) != logged)
            CorvelModule::UpdateVectorRecordFieldsFromGrid(rs);
        // Marks the QSO whose logged value was kept against LoTW's. An overwritten value leaves
        // result true and isn't marked here.
        if (!result)
            assign(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
        return result;
    } catch (const std::exception& e) {
        // Reported with the item; the record that holds it is not applied in part.
        Common::ReportError(e, QStringLiteral("ADIF.SyncField, theField = ") + f + QStringLiteral(", TrimmedField = ") +
                                   value);
        throw;
    }
}

} // namespace ADIF
