// A confirmed QSO's NPOTA parks, its US state and its ARRL section against
// what LoTW's record gives or lets deduce.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "awards/kit/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/qso/QSORecord.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "platform/ui/Dialogs.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF {

namespace {

// Brings the park, US state and ARRL section of a matched QSO into line with LoTW's record.
// ReconcileStateSectionAndPark takes the park first, then the state, and last, if the option is
// on, the section, which may have to be deduced from the state. What is decided goes into the log
// recordset and the LoTWRecord together, so writeSection sets the value, its valid flag, the
// post-sync data and the log field in one place. rec.State is a step mark, not the US state, which
// is the value under Item::State.
void writeSection(dao::Recordset& rs, LoTWRecord& rec) {
    QSORecord& r = rec.values();
    r[Item::ARRL_SECT] = rec.DeducedARRLSection;
    r.import().ImportedFieldValid[Item::ARRL_SECT] = true;
    rec.PostSyncData[Item::ARRL_SECT] = rec.DeducedARRLSection;
    SetItem(rs, Item::ARRL_SECT, rec.DeducedARRLSection);
}

void reconcileSection(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    rec.State = 115;
    // A section given by LoTW is taken as it is; only without one is it deduced from entity,
    // state, county and grid.
    rec.DeducedARRLSection =
        r.import().ImportedFieldValid[Item::ARRL_SECT]
            ? r[Item::ARRL_SECT]
            : CorvelModule::GetARRLSection(rec.LoTWDXCC, r[Item::State], r[Item::CNTY],
                                           r[Item::GRIDSQUARE], false);
    const QString logged = CorvelModule::GetQSOField(rs, Item::ARRL_SECT);
    if (rec.DeducedARRLSection.isEmpty() || rec.DeducedARRLSection == logged)
        return;
    // An empty field is filled in whatever the mismatch mode, without a question or a note,
    // because nothing logged is lost.
    if (logged.isEmpty()) {
        writeSection(rs, rec);
        return;
    }
    const QString updated = QStringLiteral("Log vs LotW mismatch: updated ARRL Section with ") + rec.DeducedARRLSection +
                            QStringLiteral(" deduced from LoTW location info; was previously logged as ") + logged;
    // With EMA logged and WMA deduced, mode 0 writes WMA and notes the change, mode 2 does so only
    // after a Yes, and mode 3 keeps EMA and notes that. In other modes the log stays as it is,
    // without a note.
    switch (GetLotWQSLMismatchMode()) {
    case 0:
        writeSection(rs, rec);
        RecordNote(rec.values(), updated, LoTWService());
        break;
    case 2:
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("Logged ARRL Section = ") + logged +
                    QStringLiteral(", ARRL Section deduced from LoTW location info = ") + rec.DeducedARRLSection +
                    QStringLiteral("\r\n\r\nOverwrite logged ARRL Section with Section deduced from LoTW?"),
                platform::vbYesNo,
                QStringLiteral("Resolve inconsistency between logged data and info deduced from LoTW")) ==
            platform::vbYes) {
            writeSection(rs, rec);
            RecordNote(rec.values(), updated, LoTWService());
        }
        break;
    case 3:
        RecordNote(rec.values(), QStringLiteral("log vs LotW mismatch: retained ARRL Section = ") + logged +
                       QStringLiteral(", ignored Section deduced from LotW location info =  ") + rec.DeducedARRLSection,
                   LoTWService());
        break;
    default: break;
    }
}

} // namespace

void ReconcileStateSectionAndPark(dao::Recordset& rs, LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    rec.State = 107;
    const qint16 npota = NPOTAField();
    // The order matters: SyncField can change the log, so it is called only when the park field
    // exists and LoTW has confirmed the QSO.
    if (npota >= 0 && rec.LotWConfirmed && SyncField(rs, npota, rec)) {
        rec.LoTWConfirmations += QLatin1Char('N');
        RecordConfirmation(rec.values(), QStringLiteral("NPOTA confirmation for ") + CorvelModule::GetQSOField(rs, npota).toUpper(),
                           QString());
    }
    rec.State = 110;
    if (!rec.WASEntity || rec.LoTWStateValid) {
        rec.State = 112;
        // Has to be read before SyncField, which may overwrite the logged state.
        rec.LoggedStateBeforeSync = CorvelModule::GetQSOField(rs, Item::State);
        if (SyncField(rs, Item::State, rec)) {
            if (rec.WASEntity)
                rec.LoTWConfirmations += QLatin1Char('S');
        } else if (rec.WASEntity && r.import().ImportedFieldValid[Item::State]) {
            rec.State = 113;
            rec.WASBand = WASProgressTableDefinitions::WASBandIndex(r[Item::Band]);
            rec.WASMode = WASProgressTableDefinitions::WASModeIndex(rec.LoggedMode);
            // The note is made only when the operator pursues WAS overall, on this band or in this
            // mode.
            if (rec.WASBand != 2 && rec.WASMode != 18 &&
                (Options::WASCheck() || Options::WASBandCheck(rec.WASBand) || Options::WASModeCheck(rec.WASMode)))
                RecordNote(rec.values(), QStringLiteral("WAS candidate specifies a US State ") + r[Item::State] +
                               QStringLiteral(" that doesn't match the logged QSO's US State ") +
                               CorvelModule::GetQSOField(rs, Item::State),
                           LoTWService());
        }
        if (Options::MaintainARRLSectionCheck())
            reconcileSection(rs, rec);
        return;
    }
    // Reached for a WAS entity without a valid state from LoTW: the logged state and section stand
    // as the result, in capitals, and the QSO is marked as selected.
    rec.State = 111;
    rec.PostSyncData[Item::State] = CorvelModule::GetQSOField(rs, Item::State).toUpper();
    rec.PostSyncData[Item::ARRL_SECT] = CorvelModule::GetQSOField(rs, Item::ARRL_SECT).toUpper();
    SetItem(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
}

} // namespace ADIF
