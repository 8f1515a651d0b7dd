// One record of LoTW's report of accepted QSOs: the logged QSO found and
// marked as sent to and accepted by LoTW; the copies of a QSO logged more
// than once selected.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationApply.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <cmath>

namespace ADIF {

namespace {

const QString kQSOTrace = QStringLiteral("ADIF.ImportLotWQSORecord");

// An item counts as empty both when it is null and when it holds kNoDate, the stored value for no
// date.
bool holdsNoDate(const dao::Recordset& rs, int item) {
    const dao::Value v = rs.value(CorvelModule::QSOFieldName(item));
    return v.isNull() || v.toDouble() == platform::ole::kNoDate;
}

// Moves the current row of rs to the bookmark and leaves it there; the select mark is the one item
// changed.
void selectRow(dao::Recordset& rs, const dao::Bookmark& row) {
    rs.setBookmark(row);
    rs.edit();
    SetItem(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
    Online::StoreConfirmedQSO(rs);
}

} // namespace

// The record is checked, matched, marked and stored before the duplicates are looked for.
// Exceptions end here, so one bad record doesn't stop the report's record loop.
void ImportLotWQSORecord(QSORecord& record, dao::Recordset& rs) {
    LoTWRecord rec(record);
    ImportState& s = importState();
    try {
        // Counted before the checks, so that rejected records move the progress too.
        ++s.ProcessedCount;
        // Guarded on its own: a failure to show progress must not keep the QSO from being marked.
        try {
            // Straight to the share seen (see the confirmation records).
            OnlineQSLSyncLink& window = syncWindow();
            const int max = window.ProgressMax();
            const qint32 expected = GetExpectedRecordCount();
            // The product is taken in 64 bits because max times the count could overflow an int.
            // With max 100 and 400 records expected, the 100th gives 25; without a positive
            // expected count, or beyond it, the bar stays full.
            Online::syncWindowNotices().setProgressValue(s.ProcessedCount > expected || expected <= 0
                                        ? max
                                        : static_cast<int>(static_cast<qint64>(max) * s.ProcessedCount / expected));
        } catch (const std::exception&) {
        }
        const QSORecord& r = rec.values();
        // The first item missing in this order is the one reported: a record without time and band
        // gives "missing QSO time".
        const QString missing = !r.import().ImportedQSODate.given                   ? QStringLiteral("missing QSO date")
                                : !r.import().ImportedTimeOn.given                  ? QStringLiteral("missing QSO time")
                                : !r.import().ImportedFieldValid[Item::Call]        ? QStringLiteral("missing Callsign")
                                : !r.import().ImportedFieldValid[Item::Band]        ? QStringLiteral("missing Band")
                                : !r.import().ImportedFieldValid[Item::Mode]        ? QStringLiteral("missing Mode")
                                : !r.import().ImportedFieldValid[Item::STATION_CALLSIGN] ? QStringLiteral("missing Operator")
                                                                                : QString();
        if (!missing.isEmpty()) {
            LotWImportError(record, missing);
            return;
        }
        // Must come before the year check, which reads the QSOBeginDate set here.
        if (!BuildQSOBegin(rec)) {
            WriteSyncResultsLine(QStringLiteral("invalid start date: ") + r.import().ImportedRecordText);
            ++s.ErrorCount;
            return;
        }
        // 1930 itself passes; 1929 is rejected.
        if (platform::ole::toParts(rec.QSOBeginDate).year < 1930) {
            LotWImportError(record, QStringLiteral("start date is earlier than ") + QString::number(1930));
            return;
        }
        // On a match rs stands on the logged QSO, the row edited below.
        if (MatchRecord(rs, rec, true, kQSOTrace) != MatchOutcome::Matched)
            return;

        rs.edit();
        SetItem(rs, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
        double received = 0;
        // A sent date already logged is kept. The stamp belongs to the whole report, not to this
        // record, and floor drops its time of day: 45000.75 becomes 45000.
        if (holdsNoDate(rs, Item::APP_Varnoke_LotW_QSLSDATE) && StampToDate(GetLotWLastQSORx(), received))
            rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_QSLSDATE),
                        dao::Value::date(std::floor(received)));
        // Only an empty status becomes "R"; one already there stays.
        if (CorvelModule::GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD).isEmpty())
            SetItem(rs, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("R"));
        if (GetSelectOnLotWQSOSync())
            SetItem(rs, Item::APP_Varnoke_SELECT, QStringLiteral("Y"));
        // Stored before FindDuplicates moves the current row off the match.
        Online::StoreConfirmedQSO(rs);
        NoteLogEntryUpdated();

        const std::vector<dao::Bookmark> duplicates = FindDuplicates(rs, rec, kQSOTrace);
        platform::forms::TimeSlicedYield yield;
        // The copies are selected whatever GetSelectOnLotWQSOSync says, but not marked as sent,
        // and they don't add to the update count.
        for (const dao::Bookmark& row : duplicates) {
            selectRow(rs, row);
            yield.yield();
        }
    } catch (const std::exception& e) {
        // Drops a half-made edit so that it can't carry over to the next record; rows already
        // stored stay. Guarded, so that a failing cancel doesn't keep the error from being
        // reported.
        try {
            if (rs.isOpen() && rs.editMode() != dao::EditMode::None)
                rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        Common::ReportError(e, kQSOTrace);
        NoteRecordProgramError();
        LotWImportError(record, QStringLiteral("not applied: program error ") + QString::number(Common::ErrorNumber(e)));
    }
}

} // namespace ADIF
