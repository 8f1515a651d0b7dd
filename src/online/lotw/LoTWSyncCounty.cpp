// The last reconciliation of a confirmation: the US county against the
// state, the letters of what LoTW confirmed, the subdivision validity marks;
// then the QSO is saved and the callsign progress window refreshed.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "awards/window/CallsignProgressUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationApply.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF {

// Works on the state as it stands after the sync, so PostSyncData must already hold it. The
// letters, marks and county are all set on the QSO before the single save at the end.
void CheckCountyAndSave(dao::Recordset& rs, LoTWRecord& rec) {
    QSORecord& r = rec.values();
    rec.State = 120;
    const QString county = r[Item::CNTY];
    // The first two characters of the county are read as its state: "MA,Middlesex" conflicts with
    // a synced state of NH. Invalid or empty values and entities outside WAS are not compared.
    const bool conflict = r.import().ImportedFieldValid[Item::State] && r.import().ImportedFieldValid[Item::CNTY] && rec.WASEntity &&
                          !county.trimmed().isEmpty() &&
                          county.trimmed().left(2).toUpper() != rec.PostSyncData[Item::State].toUpper();
    if (conflict) {
        // The logged county stays, and the subdivision check below then judges that one.
        rec.PostSyncData[Item::CNTY] = CorvelModule::GetQSOField(rs, Item::CNTY);
        // A mismatch already flagged on the record gets no second note and no second selection
        // mark.
        if (!rec.CountyStateMismatch) {
            RecordNote(rec.values(), QStringLiteral("ignoring US County ") + county +
                           QStringLiteral(" specified by LotW that doesn't match US State ") +
                           rec.PostSyncData[Item::State],
                       LoTWService());
            SetItem(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
        }
    } else {
        SyncField(rs, Item::CNTY, rec);
    }

    rec.State = 121;
    if (rec.DigitalModeConfirmed)
        rec.LoTWConfirmations += QLatin1Char('D');
    if (rec.CQZoneConfirmed)
        rec.LoTWConfirmations += QLatin1Char('Z');
    if (rec.IOTAConfirmed)
        rec.LoTWConfirmations += QLatin1Char('I');
    // Written only once the letters are complete, for example "MZI" when mode, zone and IOTA were
    // confirmed.
    SetItem(rs, Item::APP_Varnoke_LotWConfirmation, rec.LoTWConfirmations);

    if (Options::EnableSubdivisionInvalidityCheck()) {
        rec.State = 122;
        // Clears the imported values LoTW gave wrongly; the check that follows reads PostSyncData
        // and is not affected.
        if (!r.import().ImportedFieldValid[Item::State])
            r[Item::State].clear();
        if (!r.import().ImportedFieldValid[Item::CNTY])
            r[Item::CNTY].clear();
        const QString marks = CorvelModule::CheckSubdivisionInvalidity(rec.LoTWDXCC, rec.PostSyncData[Item::State],
                                                                        rec.PostSyncData[Item::CNTY]);
        rec.State = 123;
        // Takes no arguments, so it belongs directly behind the check whose county it spells. An
        // empty result leaves the county alone.
        const QString spelled = CorvelModule::GetCorrectlyCapitalizedSecondary();
        if (!spelled.isEmpty()) {
            r[Item::CNTY] = spelled;
            SetItem(rs, Item::CNTY, spelled);
        }
        // The first mark belongs to the state, the second to the county. A shorter result gives
        // empty text, which clears the item.
        SetItem(rs, Item::PrimaryInvalid, marks.mid(0, 1));
        SetItem(rs, Item::SecondaryInvalid, marks.mid(1, 1));
    }

    rec.State = 124;
    // The save comes after the last SetItem, and the window is refreshed only after the save.
    Online::StoreConfirmedQSO(rs);
    RefreshCallsignProgressFor(r[Item::Call]);
}

} // namespace ADIF
