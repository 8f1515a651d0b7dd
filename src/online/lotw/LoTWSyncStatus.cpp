// LoTW's verdict on a matched QSO: accepted, confirmed, or confirmed with
// DXCC credit; the status line of an Update from LoTW.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/AwardModules.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationApply.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "platform/core/OleDate.h"

#include <cmath>

namespace ADIF {

namespace {


QString column(const QString& text, int width) {
    return Common::RightAlign(text, QString::number(width));
}

// The columns of the record, before its status words.
QString statusLine(const LoTWRecord& rec) {
    // The reported values come from the import record, not from the logged QSO. The recordset is
    // not consulted, so the line can be built before any field is changed.
    const QSORecord& r = rec.values();
    const QString& d = r.import().ImportedQSODate.text;
    const QString& t = r.import().ImportedTimeOn.text;
    QString mode;
    QString submode;
    // With a family match the logged mode is shown and the submode column stays blank. Otherwise
    // the reported mode and submode are folded into one mode name, and the raw pair is shown only
    // when that mapping gives nothing.
    if (rec.ModeFamilyMatched) {
        mode = rec.MatchedLoggedMode;
    } else {
        mode = ModeSubmodeToVarnokeMode(r[Item::Mode].toUpper(),
                                        r[Item::APP_Varnoke_SUBMODE].toUpper());
        if (mode.isEmpty()) {
            mode = r[Item::Mode];
            submode = r[Item::APP_Varnoke_SUBMODE];
        }
    }
    const int modeWidth = CorvelModule::FieldWidth(Item::Mode) + 2;
    // Date and time are cut by position from plain digits: "20240315" becomes "2024-03-15" and
    // "134502" becomes "13:45:02". A time without seconds, such as "1345", becomes "13:45:" and
    // two blanks, so the columns after it stay aligned.
    return QStringLiteral("  ") + d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) +
           QStringLiteral("  ") + t.mid(0, 2) + QLatin1Char(':') + t.mid(2, 2) +
           (t.size() >= 5 ? QLatin1Char(':') + t.mid(4, 2) : QStringLiteral(":  ")) +
           column(r[Item::Call], CorvelModule::FieldWidth(Item::Call) + 2) +
           column(r[Item::Band], CorvelModule::FieldWidth(Item::Band) + 2) +
           column(mode, modeWidth) + column(submode, modeWidth) +
           column(r[Item::STATION_CALLSIGN], CorvelModule::FieldWidth(Item::STATION_CALLSIGN) + 6) +
           QStringLiteral("    ");
}

void setText(dao::Recordset& rs, int item, const QString& value) {
    rs.setValue(CorvelModule::QSOFieldName(item), value);
}

// The item holds no date (4000-01-01, or nothing at all).
bool noDate(const dao::Recordset& rs, int item) {
    // An empty date can appear as null, as the number of the no-date day or as its text, so all
    // three are tested. Missing one would make a blank date look filled, and the callers would
    // then never replace it.
    const dao::Value v = rs.value(CorvelModule::QSOFieldName(item));
    return v.isNull() || v.toDouble() == platform::ole::kNoDate ||
           v.toString().trimmed() == platform::ole::kNoDateText;
}

void setDate(dao::Recordset& rs, int item, double date) {
    // The floor drops the time of day, so 45366.57 is stored as 45366.
    rs.setValue(CorvelModule::QSOFieldName(item), dao::Value::date(std::floor(date)));
}

// The QSO sent to LoTW, with today's date when it has none.
void markSent(dao::Recordset& rs) {
    // The sent flag is written every time, but an existing sent date is kept. The caller must have
    // opened the edit on the recordset before this runs.
    setText(rs, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
    if (noDate(rs, Item::APP_Varnoke_LotW_QSLSDATE))
        setDate(rs, Item::APP_Varnoke_LotW_QSLSDATE, UTC::CurrentTime());
}

void accepted(dao::Recordset& rs, LoTWRecord& rec) {
    // State records how far the record got. For import kind 3 it stays at 32, and the function
    // leaves before the status word, the edit and the store, so the log entry is untouched.
    rec.State = 32;
    if (GetLotWImportKind() == 3)
        return;
    rec.State = 33;
    SetLotWUpdateStatus(GetLotWUpdateStatus() + QStringLiteral("Accepted"));
    rs.edit();
    markSent(rs);
    // "R" is written only into an empty field, so a received status already logged is not lowered
    // by a mere acceptance.
    if (CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD).isEmpty())
        setText(rs, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("R"));
    Online::StoreConfirmedQSO(rs);
    NoteLogEntryUpdated();
}

void confirmed(dao::Recordset& rs, LoTWRecord& rec) {
    // Takes a QSO through confirmation in the order flags, status words, dates, Marathon risk,
    // received status and notes. Unlike accepted(), it has no StoreConfirmedQSO call of its own,
    // so code after it must not assume the new values are stored.
    const QSORecord& r = rec.values();
    rec.State = 34;
    rec.LotWConfirmed = true;
    // Credit needs a valid imported field and exactly a capital "V"; anything else counts as a
    // plain confirmation.
    const bool credit = r.import().ImportedFieldValid[Item::APP_Varnoke_LotW_QSL_RCVD] &&
                        r[Item::APP_Varnoke_LotW_QSL_RCVD] == QLatin1String("V");
    rec.VerifiedViaLoTW = credit;
    SetLotWUpdateStatus(GetLotWUpdateStatus() + (credit ? QStringLiteral("Accepted, confirmed, and DXCC credit granted")
                                                        : QStringLiteral("Accepted and confirmed")));
    rs.edit();
    markSent(rs);
    // The received date is filled only when the log has none and the report gave one. The digits
    // are rewritten as year-month-day for ValidDate, and a date that fails there or in the parse
    // leaves the field as it was.
    if (noDate(rs, Item::APP_Varnoke_LotW_QSLRDATE) && r.import().ImportedQSLRDate.given) {
        const QString& q = r.import().ImportedQSLRDate.text;
        const QString date = ValidDate(r, q.mid(0, 4) + QLatin1Char('-') + q.mid(4, 2) + QLatin1Char('-') + q.mid(6, 2),
                                       QString(), false);
        double value = 0;
        if (!date.isEmpty() && platform::ole::parse(date, value))
            setDate(rs, Item::APP_Varnoke_LotW_QSLRDATE, value);
    }
    // Both Marathon options must be on, and the Marathon's year must equal the year in which the
    // QSO began.
    if (Options::MarathonConfirmedLowRiskCheck() && Options::MarathonProgressDisplayCheck() &&
        MarathonModule::MarathonSetupYearNumber() ==
            Common::ValidYear(CorvelModule::GetQSOField(rs, Item::QSO_Begin))) {
        // Testing for a risk other than "L" first keeps the note and the debug line from being
        // repeated for a QSO already at low risk.
        if (CorvelModule::GetQSOField(rs, Item::MarathonCountryRisk) != QLatin1String("L") ||
            CorvelModule::GetQSOField(rs, Item::MarathonZoneRisk) != QLatin1String("L")) {
            setText(rs, Item::MarathonCountryRisk, QStringLiteral("L"));
            setText(rs, Item::MarathonZoneRisk, QStringLiteral("L"));
            RecordNote(rec.values(), QStringLiteral("Setting Marathon Country and Zone Risk to Low"), LoTWService());
            Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord Setting Marathon Country and Zone Risk to Low"));
        }
    }
    rec.State = 35;
    // The old status decides what may be written. "V" is final; credit turns any other status into
    // "V"; without credit "S" is kept and the rest become "Y". Uploads are marked modified only
    // when the value really changes, so "Y" over "Y" marks nothing.
    const QString old = CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD);
    if (old != QLatin1String("V")) {
        rec.State = 36;
        if (credit) {
            setText(rs, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("V"));
            MarkUploadsModified(rs);
        } else if (old != QLatin1String("S")) {
            setText(rs, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("Y"));
            if (old != QLatin1String("Y"))
                MarkUploadsModified(rs);
        }
    }
    rec.State = 37;
    // The status of the paper card is only read here: the operator gets a note, and the card's
    // field stays "S".
    if (CorvelModule::GetQSOField(rs, Item::QSL_Rcvd) == QLatin1String("S"))
        RecordNote(rec.values(), credit ? QStringLiteral("QSO whose QSL card is marked submitted has been granted DXCC credit via LotW")
                          : QStringLiteral("QSO whose QSL card is marked submitted has been confirmed via LotW"),
                   LoTWService());
    setText(rs, Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("Y"));
    bool ok = false;
    // The entity must be a valid whole number that fits 16 bits, because LoTWDXCC holds no more.
    // "291" gives 291, while blank text, an invalid field or 40000 gives 0.
    const int entity = r[Item::DXCCID].trimmed().toInt(&ok);
    rec.LoTWDXCC = ok && r.import().ImportedFieldValid[Item::DXCCID] && entity >= -32768 && entity <= 32767
                       ? static_cast<qint16>(entity)
                       : qint16(0);
}

} // namespace

void ApplyConfirmationStatus(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    rec.State = 30;
    // The logged mode and the cleared flags are set before any early return, so a record with no
    // usable verdict does not carry an earlier result.
    rec.LoggedMode = CorvelModule::GetQSOField(rs, Item::Mode);
    rec.LotWConfirmed = false;
    rec.VerifiedViaLoTW = false;
    // Built for every kind of import: an Update from LoTW shows it.
    SetLotWUpdateStatus(statusLine(rec));
    rec.State = 31;
    // Without a valid verdict the log entry is not edited, and State 206 marks that outcome.
    if (!r.import().ImportedFieldValid[Item::QSL_Rcvd]) {
        rec.State = 206;
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord: no QSL_RCVD report from LotW"));
        return;
    }
    const QString verdict = r[Item::QSL_Rcvd];
    // The verdict is compared in capitals, so "n" and "y" work as well.
    if (verdict.toUpper() == QLatin1String("N")) {
        accepted(rs, rec);
    } else if (verdict.toUpper() == QLatin1String("Y")) {
        confirmed(rs, rec);
    } else {
        // Any other verdict changes nothing in the log; State 205 and the note keep the value for
        // the operator to see.
        rec.State = 205;
        RecordNote(rec.values(), QStringLiteral("unexpected value for QSL_RCVD in report from LotW: ") + verdict, LoTWService());
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord: unexpected value for QSL_RCVD in report from LotW: ") +
                         verdict);
    }
}

} // namespace ADIF
