// Whether a confirmed QSO is a candidate for WAS, WAZ or IOTA credit, with
// the notes of what LoTW's record lacks or contradicts for the award; the
// QSO's myQTH; the entity, continent, zones, IOTA and prefix reconciled; and
// the digital mode both stations logged.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "platform/core/OleDate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHModule.h"

namespace ADIF {

namespace {


// Records a note for the results under the LoTW service and, with debugging on, repeats it in the
// debug log.
void candidateNote(const QSORecord& r, const QString& note) {
    RecordNote(r, note, LoTWService());
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("ADIF.ImportLotWQSLRecord, ") + note);
}

// Band index 2 and mode index 18 stand for no WAS column here, so they are ruled out before the
// options are asked about them. One sought item is enough: the award as a whole, the band or the
// mode.
bool wasTracked(const LoTWRecord& rec) {
    return rec.WASEntity && rec.WASBand != 2 && rec.WASMode != 18 &&
           (Options::WASCheck() || Options::WASBandCheck(rec.WASBand) || Options::WASModeCheck(rec.WASMode));
}

// Relies on WAZBand, WAZMode and WAZCountable, so it means something only after
// CheckAwardCandidates has set all three. Band 2 and mode 14 are the values without a column.
bool wazTracked(const LoTWRecord& rec) {
    return rec.WAZBand != 2 && rec.WAZMode != 14 && rec.WAZCountable &&
           (Options::WAZMixedCheck() || Options::WAZBandCheck(rec.WAZBand) || Options::WAZModeCheck(rec.WAZMode));
}

// Starts with its own colon so that it can be appended straight to a note, and is empty when LoTW
// reported no mode.
QString partnerModeSuffix(const QSORecord& r) {
    const RecordSlot& mode = r.import().ImportedLotWQSLMode;
    return mode.given ? QStringLiteral(": LoTW reports that your QSO partner logged the mode as ") + mode.text
                      : QString();
}

// The mode table's WAZ digital flag of a mode; false for one it lacks.
bool countsForWAZDigital(const QString& mode) {
    if (mode.isEmpty())
        return false;
    // Only entries above 0 count as found, which also keeps the table from being indexed with a
    // failed lookup.
    const qint16 entry = CorvelModule::FindModeTableEntry(mode);
    return entry > 0 && CorvelModule::ModeTable()[entry].WAZDigital;
}

} // namespace

// Needs LoggedMode, WASEntity and the LoTW validity flags filled in beforehand. It must run ahead
// of CheckWAZDigitalMode and CheckCountyAndSave, because it clears the confirmation letters they
// append and sets the WAZ indexes and flags they read.
void CheckAwardCandidates(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    // State gets a new number ahead of each stage, so its last value tells how far the record
    // came.
    rec.State = 67;
    if (rec.WASEntity) {
        rec.WASBand = WASProgressTableDefinitions::WASBandIndex(r[Item::Band]);
        rec.WASMode = WASProgressTableDefinitions::WASModeIndex(rec.LoggedMode);
        if (rec.WASBand != 2 && rec.WASMode != 18) {
            rec.State = 68;
            // The award must be sought and the subdivision check switched on; the note then
            // separates a wrong state from one that was not given.
            if (wasTracked(rec) && !rec.LoTWStateValid && Options::EnableSubdivisionInvalidityCheck())
                candidateNote(r, r.given(Item::State)
                                  ? QStringLiteral("WAS candidate specifies an invalid US State ") +
                                        r[Item::State]
                                  : QStringLiteral("WAS candidate doesn't specify a US State"));
            rec.State = 80;
            // Modes 21 and 22 are taken together: a QSO in mode 21 is noted even if only 22 is
            // sought. Without a two-way answer from LoTW there is no note, since only a given
            // value other than Y contradicts the mode.
            if ((rec.WASMode == 21 || rec.WASMode == 22) && (Options::WASModeCheck(22) || Options::WASModeCheck(21)) &&
                r.import().ImportedLotW2xQSL.given && r.import().ImportedLotW2xQSL.text != QLatin1String("Y"))
                candidateNote(r, QStringLiteral("WAS candidate's mode doesn't match the logged digital mode") +
                              partnerModeSuffix(r));
        }
    }

    rec.State = 810;
    double begin = 0;
    const dao::Value logged = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    // A missing start time becomes 0. The value goes into both WAZ index lookups below and is kept
    // in QSOBeginDate for wazNote, so that all of them use the same date.
    begin = logged.isNull() ? 0 : logged.toDouble();
    rec.QSOBeginDate = begin;
    rec.DigitalModeConfirmed = false;
    const QString call = r[Item::Call];
    // Maritime and aeronautical mobile calls do not count for WAZ. This has to be set before the
    // first wazTracked call.
    rec.WAZCountable = !CorvelModule::MaritimeQSO(call) && !CorvelModule::AeronauticalQSO(call);
    rec.WAZBand = WAZProgressTableDefinitions::WAZBandIndex(r[Item::Band], begin);
    rec.WAZMode = WAZProgressTableDefinitions::WAZModeIndex(rec.LoggedMode, begin);
    rec.State = 811;
    if (wazTracked(rec)) {
        if (!r.given(Item::CQZ))
            candidateNote(r, QStringLiteral("WAZ candidate doesn't specify a CQ zone"));
        else if (!rec.LoTWCQZoneValid)
            candidateNote(r, QStringLiteral("WAZ candidate specifies an invalid CQ zone ") + r[Item::CQZ]);
    }

    rec.State = 82;
    // The myQTH ID comes from the logged QSO, not from LoTW's record.
    const QString myQTH = CorvelModule::GetQSOField(rs, Item::MYQTHID);
    const MyQTHModule::MyQTHQueryResult qth = MyQTHModule::QueryCache(myQTH);
    rec.MyQTHFound = qth.Found;
    rec.MyQTHValidForVUCC = qth.VUCC;
    rec.MyQTHValidForWAS = qth.WAS;
    rec.MyQTHValidForIOTA = qth.IOTA;
    if (!myQTH.isEmpty() && !qth.Found)
        candidateNote(r, QStringLiteral("QSO specifies an undefined myQTHID: ") + myQTH);
    // With no more than one myQTH defined there is nothing to tell apart, so the three awards
    // accept the QSO whatever the lookup answered. MyQTHFound keeps the lookup's result.
    if (MyQTHModule::GetMyQTHRecordCount() < 2) {
        rec.MyQTHValidForVUCC = true;
        rec.MyQTHValidForWAS = true;
        rec.MyQTHValidForIOTA = true;
    }
    rec.DXCCIDUpdated = rec.CQZUpdated = rec.GridUpdated = rec.StateUpdated = rec.PrefixUpdated = false;
    // The letters start empty here; 'M', 'D', 'Z' and 'I' are added by the later steps.
    rec.LoTWConfirmations.clear();
    rec.CQZoneConfirmed = false;
    rec.IOTAConfirmed = false;

    SyncField(rs, Item::DXCCID, rec);
    SyncField(rs, Item::CONT, rec);
    if (rec.LoTWCQZoneValid) {
        // A true result from SyncField is what counts as a confirmed zone, and later yields the
        // letter 'Z'.
        if (SyncField(rs, Item::CQZ, rec)) {
            rec.CQZoneConfirmed = true;
        } else if (wazTracked(rec)) {
            const QString loggedZone = CorvelModule::GetQSOField(rs, Item::CQZ);
            // Text that yields no zone reads as 0 on either side. Reported 14 against logged 5
            // gives the mismatch note; two equal numbers that SyncField still did not accept give
            // the note about an invalid zone.
            if (CorvelModule::ParseZone(r[Item::CQZ], CorvelModule::ZoneReading::Digits).value_or(0) !=
                CorvelModule::ParseZone(loggedZone, CorvelModule::ZoneReading::Digits).value_or(0))
                candidateNote(r, QStringLiteral("WAZ candidate specifies a CQ zone ") + r[Item::CQZ] +
                              QStringLiteral(" that doesn't match the logged QSO's CQ zone ") + loggedZone);
            else
                candidateNote(r, QStringLiteral("WAZ candidate specifies an invalid CQ zone ") + r[Item::CQZ]);
        }
    } else {
        // LoTW's invalid zone is not synced, and the logged one stands as the value after the
        // sync.
        rec.PostSyncData[Item::CQZ] = CorvelModule::GetQSOField(rs, Item::CQZ).toUpper();
    }
    SyncField(rs, Item::ITUZ, rec);
    if (rec.MyQTHValidForIOTA) {
        if (SyncField(rs, Item::IOTA, rec)) {
            rec.IOTAConfirmed = true;
        } else if (Options::RealtimeProgressDisplayCheck(kIOTARealtime)) {
            const QString loggedIOTA = CorvelModule::GetQSOField(rs, Item::IOTA);
            const QString reported = r[Item::IOTA];
            // A QSO logged without an IOTA tag gets no note, as there is nothing to contradict.
            // With a logged tag, a missing tag and a different one are worded separately.
            if (!loggedIOTA.isEmpty() && reported != loggedIOTA)
                candidateNote(r, reported.isEmpty()
                                  ? QStringLiteral("IOTA candidate doesn't specify an IOTA tag")
                                  : QStringLiteral("IOTA candidate specifies a IOTA tag ") + reported +
                                        QStringLiteral(" that doesn't match the logged QSO's IOTA ") + loggedIOTA);
        }
    }
    SyncField(rs, Item::PFX, rec);
}

void CheckWAZDigitalMode(dao::Recordset& rs, LoTWRecord& rec) {
    (void)rs;
    const QSORecord& r = rec.values();
    rec.State = 106;
    if (r.import().ImportedLotW2xQSL.given && r.import().ImportedLotW2xQSL.text == QLatin1String("Y")) {
        // A two-way confirmation of the same mode settles the matter. The early return leaves
        // DigitalModeConfirmed false, so a record gets 'M' or 'D' but not both.
        rec.LoTWConfirmations += QLatin1Char('M');
        return;
    }
    // DATA passes without a table lookup; other modes need the table's WAZ digital flag.
    auto digital = [](const QString& mode) {
        const QString upper = mode.toUpper();
        return upper == QLatin1String("DATA") || countsForWAZDigital(upper);
    };
    // The two modes need not be equal: DATA from the partner and a logged mode with the digital
    // flag confirm each other as digital.
    if (r.given(Item::Mode) && r.import().ImportedLotWQSLMode.given && digital(r.import().ImportedLotWQSLMode.text) &&
        digital(r[Item::Mode]))
        rec.DigitalModeConfirmed = true;
    // Either the digital mode itself or its cell for this band must be sought. The band-mode
    // option is numbered from the band index, so band 5 asks for option 58.
    if (rec.WAZMode == 20 &&
        (Options::WAZModeCheck(20) || Options::WAZBandModeCheck(rec.WAZBand + 53)) && !rec.DigitalModeConfirmed &&
        rec.WAZCountable)
        candidateNote(r, QStringLiteral("WAZ candidate's mode doesn't match the logged digital mode") + partnerModeSuffix(r));
}

} // namespace ADIF
