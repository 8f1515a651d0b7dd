// One QSO into the queue: its progress marks, the added-request rules and the
// log grid's pop-up command.
#include "qsl/queue/QSLQueueFill.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "common/TextHelpers.h"

#include <optional>

namespace DXQSLModule {

namespace {

struct FillState {
    bool indexes = true;
};

// The state lives in a function-local static, so it is created on first use and keeps the last
// value set for the rest of the program. Until SetQueuePassIndexes is called, indexes are on.
FillState& fill() {
    static FillState state;
    return state;
}

// An earlier QSO with the callsign, band and mode whose card was sent.
bool cardSentBefore(dao::Recordset& search, const QSORecord& qso) {
    using CorvelModule::CriteriaEquals;
    using CorvelModule::QSOFieldName;
    if (!search.isOpen() || search.recordCount() == 0)
        return false;
    // All four conditions must hold in one QSO, so a card sent for the same callsign on another
    // band or in another mode does not count. The search moves this recordset's cursor, which is
    // why callers should pass a clone and not the display itself.
    search.findFirst(CriteriaEquals(QSOFieldName(Item::Call), qso[Item::Call]) + QStringLiteral(" AND ") +
                     CriteriaEquals(QSOFieldName(Item::Band), qso[Item::Band]) + QStringLiteral(" AND ") +
                     CriteriaEquals(QSOFieldName(Item::Mode), qso[Item::Mode]) + QStringLiteral(" AND ") +
                     CriteriaEquals(QSOFieldName(Item::QSL_Sent), QStringLiteral("Y")));
    return !search.noMatch();
}

} // namespace

void SetQueuePassIndexes(bool enabled) { fill().indexes = enabled; }
bool QueuePassIndexes() { return fill().indexes; }

// The options are asked in a fixed order and the first one set wins: with both buro and direct set
// the result is B. With none set the text is empty.
QString AddNeededSentVia() {
    if (Options::AddNeededSetQSLSentViaBuroCheck())
        return QStringLiteral("B");
    if (Options::AddNeededSetQSLSentViaDirectCheck())
        return QStringLiteral("D");
    if (Options::AddNeededSetQSLSentViaElectronicCheck())
        return QStringLiteral("E");
    if (Options::AddNeededSetQSLSentViaReplyCardCheck())
        return QStringLiteral("R");
    return QString();
}

QString RequestedReceivedLetter(const QString& received) {
    // The test is made on capitals, but the text is returned as it came, so an accepted lower-case
    // letter stays lower case. Whatever fails the test becomes R.
    return LetterIn(received.toUpper(), "YSVEBM") ? received : QStringLiteral("R");
}

QueueOutcome AddQSOToQueue(const QSORecord& qso, dao::Recordset* search, ProgressCells* dxcc, ProgressCells* waz,
                           bool addRequestedOperation) {
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.AddQSOToQueue, AddRequestedOperation = ") +
                         Common::TrueFalseText(addRequestedOperation));
        std::optional<QueuePass> single;
        // If a pass is already open, its owner finishes it and refreshes the display after the
        // last QSO. Only a call made outside a pass opens its own and does both itself below.
        if (!QueuePass::current())
            single.emplace(false);
        QueueOutcome outcome = QueueOutcome::Refused;
        // Outside card mode the progress marks and the duplicate rule are skipped, and the QSO
        // goes to AddToQSL neither as needed nor as exempt from confirmation.
        if (!CardQSLMode()) {
            outcome = AddToQSL(qso, false, false);
        } else {
            const bool noConfirmation = Options::AddRequestedNoConfirmation();
            QueueMarks marks;
            // When a requested add needs no confirmation, no marks are planned and marks keeps its
            // initial state. A WAZ cell set handed in by the caller is ignored while the WAZ
            // display is switched off.
            if (!(addRequestedOperation && noConfirmation))
                marks = PlanQueueMarks(qso, dxcc, Options::WAZProgressDisplayCheck() ? waz : nullptr, false);
            // The rule applies only to requested adds with the option on, and a needed QSO is
            // exempt. It then looks for a card already sent in the log, if a search recordset was
            // given, and for an entry with the same callsign, band and mode held by the pass's
            // writer. A duplicate leaves the outcome at Refused.
            const bool duplicateBandMode =
                addRequestedOperation && Options::AddRequestedNoDupBandModes() && !marks.needed &&
                ((search && cardSentBefore(*search, qso)) ||
                 QueuePass::current()->writer().holdsBandMode(qso[Item::Call], qso[Item::Band], qso[Item::Mode]));
            if (!duplicateBandMode) {
                outcome = AddToQSL(qso, marks.needed, noConfirmation);
                // Cells are marked only for a QSO the queue holds.
                if (outcome != QueueOutcome::Refused)
                    ApplyQueueMarks(marks, dxcc, waz);
            }
        }
        if (single) {
            // The pass is finished before the refresh, so the display is rebuilt from the
            // completed queue.
            single->finish();
            RefreshQueueDisplay(true);
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.AddQSOToQueue complete"));
        return outcome;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.AddQSOToQueue"));
        // A failure is reported here and looks like a refusal to the caller, so a loop over many
        // QSOs can go on with the next one.
        return QueueOutcome::Refused;
    }
}

void AddCurrentQSOToQueue() {
    const Common::ProcedureScope scope("CorvelMain", "popAddToQueue_Click");
    // Given back before a refusal is told, or once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress() || !GetQSLQueueOpen())
            return;
        // A modified current QSO is saved before the display row is read.
        if (CorvelModule::GetModified())
            Link<CurrentQSOLink>::current().SaveCmd_Click(0);
        dao::Recordset display = CorvelModule::LogDisplayRecordset();
        if (!display.isOpen() || display.eof() || display.bof())
            return;
        const QSORecord qso = QSORecord::fromRow(display);
        if (qso[Item::Call].trimmed().isEmpty())
            return;
        Common::DebugLog(scope.name() + QStringLiteral(": ") + qso[Item::Call]);
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // Only LotW mode compares station callsigns. A lower-case callsign in the QSO still
        // matches a location written in capitals, but a location written in lower case never
        // matches, since only the QSO's side is converted.
        if (GetCurrentQSLMode() == QSLTabLink::kQSLModeLotW) {
            const QString station = Options::StationLocationCallsign();
            QString refusal;
            if (station.isEmpty())
                refusal = QStringLiteral("QSO was not added to the QSL Queue because no LotW Station Location has been "
                                         "selected on the QSL Configuration window's LotW tab");
            // The QSO's station callsign in capitals against the location's
            // as it is written.
            else if (qso[Item::STATION_CALLSIGN].toUpper() != station)
                refusal = QStringLiteral("QSO was not added to the QSL Queue because its station callsign is not ") +
                          station +
                          QStringLiteral(", as specified by the LotW Station Location selected on the QSL "
                                         "Configuration window's LotW tab");
            if (!refusal.isEmpty()) {
                lock.reset();
                PassMessage(refusal);
                return;
            }
        }
        {
            // This pass is the current one while AddQSOToQueue runs, so that call opens none of
            // its own and leaves the refresh to the line after this block. The block ends the pass
            // before that refresh.
            QueuePass pass(false);
            // Searching a clone keeps the log display on the row the user chose.
            dao::Recordset search = display.clone();
            ProgressCells dxcc(ProgressCells::DXCC, false);
            std::optional<ProgressCells> waz;
            if (Options::WAZProgressDisplayCheck())
                waz.emplace(ProgressCells::WAZ, false);
            // The last argument is false, so the duplicate rule is not applied, and in card mode
            // the progress marks are worked out whatever the no-confirmation option says.
            AddQSOToQueue(qso, &search, &dxcc, waz ? &*waz : nullptr, false);
            CorvelModule::CloseQuietly(search);
        }
        RefreshQueueDisplay(false);
        // The mode is frozen only once the queue holds something; a QSO refused by an empty queue
        // leaves it free to change.
        if (QSLQueueCount() > 0)
            FreezeQSLMode(true);
        logDisplayNotices().updatePopupLogMenu();
        CorvelModule::UpdateDetailGrid();
        if (Options::WAZProgressDisplayCheck())
            WAZModule::UpdateWAZDetailGrid();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

} // namespace DXQSLModule
