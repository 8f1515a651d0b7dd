// One record of a LoTW confirmation report: counted and checked, its QSO
// found, LoTW's verdict applied, and for a confirmation the location and
// award phases; then the duplicate check and the callsign's LoTW membership.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/lotw/LoTWSync.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "platform/core/OleDate.h"

#include <algorithm>
#include <utility>

namespace ADIF {

namespace {

const QString kTrace = QStringLiteral("ADIF.ImportLotWQSLRecord");

// The progress bar at the share of the promised records seen, at most full;
// with no count promised there is no share and the bar stays at its start.
// (Set straight to its value: a bar set back to its start first is painted
// twice for every record.)
void showProgress(qint32 seen) {
    try {
        OnlineQSLSyncLink& window = syncWindow();
        const int max = window.ProgressMax();
        const qint32 expected = GetExpectedRecordCount();
        const qint64 value = expected > 0 ? static_cast<qint64>(max) * seen / expected : 0;
        const int shown = static_cast<int>(std::min<qint64>(value, max));
        // (The bar moves once in a thousand records of a large report.)
        if (Online::syncWindowNotices().progressValue() != shown)
            Online::syncWindowNotices().setProgressValue(shown);
    } catch (const std::exception&) {
    }
}

// The first check the record fails, "" when it has all it needs.
QString missingItem(const QSORecord& r) {
    if (!r.import().ImportedQSODate.given)
        return QStringLiteral("missing QSO date");
    if (!r.import().ImportedTimeOn.given)
        return QStringLiteral("missing QSO time");
    if (!r.import().ImportedFieldValid[Item::Call])
        return QStringLiteral("missing Callsign");
    if (!r.import().ImportedFieldValid[Item::Band])
        return QStringLiteral("missing Band");
    if (!r.import().ImportedFieldValid[Item::Mode])
        return QStringLiteral("missing Mode");
    if (!r.import().ImportedFieldValid[Item::STATION_CALLSIGN])
        return QStringLiteral("missing Operator");
    return QString();
}

// The QSOs not yet marked LoTW members.
QString notYetMember() {
    const QString member = CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_MEMBER);
    return QLatin1Char('[') + member + QStringLiteral("] Is Null OR [") + member + QStringLiteral("] <> 'Y'");
}

} // namespace

void MarkLoTWMembers(const QString& call) {
    // Once per callsign and run: the run adds no QSOs.
    LoTWReport::Run& run = LoTWReport::current();
    const QString key = call.toUpper();
    if (run.markedMembers.contains(key))
        return;
    run.markedMembers.insert(key);
    const QString shown = Link<LogDisplayFilterLink>::current().GetLogFilter();
    if (run.deferMembers && shown.trimmed().isEmpty()) {
        run.pendingMembers << call;
        return;
    }
    QString filter = QLatin1Char('(') + CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), call) +
                     QStringLiteral(") AND (") + notYetMember() + QLatin1Char(')');
    if (!shown.trimmed().isEmpty())
        filter += QStringLiteral(" AND (") + shown + QLatin1Char(')');
    CorvelModule::GetLogDatabase().setFieldWhere(QStringLiteral("QSOs"), filter,
                                                 CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_MEMBER),
                                                 QStringLiteral("Y"));
}

bool MarkPendingLoTWMembers(const std::function<bool()>& between) {
    LoTWReport::Run& run = LoTWReport::current();
    const QStringList calls = std::exchange(run.pendingMembers, QStringList());
    run.deferMembers = false;
    if (calls.isEmpty())
        return true;
    const QString member = CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_MEMBER);
    bool completed = true;
    CorvelModule::GetLogDatabase().setFieldWhereKeyIn(QStringLiteral("QSOs"), CorvelModule::QSOFieldName(Item::Call),
                                                      calls, notYetMember(), member, QStringLiteral("Y"), [&] {
                              completed = between();
                              return completed;
                          });
    return completed;
}

void ImportLotWQSLRecord(QSORecord& record, dao::Recordset& rs) {
    LoTWRecord rec(record);
    ImportState& s = importState();
    try {
        rec.State = 0;
        ++s.ProcessedCount;
        if (Common::GetDebug())
            Common::DebugLog(kTrace + QStringLiteral(" ImportRecordCount = ") + QString::number(s.ProcessedCount));
        showProgress(s.ProcessedCount);
        SetLotWUpdateStatus(QString());
        const QString missing = missingItem(record);
        if (!missing.isEmpty()) {
            LotWImportError(record, missing);
            return;
        }
        rec.State = 1;
        if (!BuildQSOBegin(rec)) {
            LotWImportError(record, QStringLiteral("invalid start date"));
            return;
        }
        if (platform::ole::toParts(rec.QSOBeginDate).year < 1930) {
            LotWImportError(record, QStringLiteral("start date is earlier than ") + QString::number(1930));
            return;
        }
        if (Common::GetDebug())
            Common::WriteErrorLog(kTrace + QStringLiteral(" QSOBeginDate = ") +
                                  Common::GeneralDateTimeText(rec.QSOBeginDate));

        if (MatchRecord(rs, rec, false, kTrace) != MatchOutcome::Matched)
            return;

        ApplyConfirmationStatus(rs, rec);
        if (rec.LotWConfirmed) {
            CheckLocationValidity(rs, rec);
            CheckAwardCandidates(rs, rec);
            ReconcileGridSquares(rs, rec);
            CheckWAZDigitalMode(rs, rec);
            ReconcileStateSectionAndPark(rs, rec);
            CheckCountyAndSave(rs, rec);
            rec.State = 126;
            StartAwardNotification();
            WriteAwardCreditNotes(rs, rec);
            UpdateAwardProgress(rs, rec);
            rec.State = 202;
            Link<SiblingProgressLink>::current().CompletePelvatchProgressUpdate();
            rec.State = 204;
            NoteLogEntryUpdated();
        }

        rec.State = 207;
        const QString call = rec.values()[Item::Call];
        FindDuplicates(rs, rec, kTrace);
        if (rec.LotWConfirmed) {
            rec.State = 209;
            MarkLoTWMembers(call);
        }
        rec.State = 211;
        if (Common::GetDebug())
            Common::DebugLog(kTrace + QStringLiteral(": complete"));
    } catch (const std::exception& e) {
        // The record is not applied in part: its pending changes go, and the
        // results file names it.
        try {
            if (rs.isOpen() && rs.editMode() != dao::EditMode::None)
                rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        Common::ReportError(e, kTrace + QStringLiteral(", State = ") + QString::number(rec.State));
        NoteRecordProgramError();
        LotWImportError(record, QStringLiteral("not applied: program error ") + QString::number(Common::ErrorNumber(e)) +
                        QStringLiteral(" at step ") + QString::number(rec.State));
    }
}

} // namespace ADIF
