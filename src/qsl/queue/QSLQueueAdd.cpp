/*
 * Turns one log QSO into a QSL queue entry and stores it through the writer of a queue pass.
 * AddToQSL first tries to merge the QSO into an entry queued already; failing that,
 * BuildQueueEntry makes the entry, which is then given its incidence, checked for length and
 * inserted. A pass already running is shared, otherwise AddToQSL makes one for the single QSO,
 * finishes it and has RefreshQueueDisplay reopen the display. Exceptions met on the way are
 * reported and returned as Refused.
 */
#include "qsl/queue/QSLQueueAdd.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/qso/QSLStatusRank.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Errors.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QTHSignature.h"
#include "qsl/queue/QueueEntryFromQSO.h"
#include "common/TextHelpers.h"

#include <optional>

namespace DXQSLModule {

QString QueueFrequencyText(double frequency) {
    QString text = PanelFormat::FormatNumber(frequency, QStringLiteral("#.######"));
    // An empty separator from the locale is replaced by ".": every string contains the empty
    // string, so the test below would otherwise never append anything.
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator().isEmpty()
                                  ? QStringLiteral(".")
                                  : LocaleInfo::GetLocaleDecimalSeparator();
    if (!text.contains(separator))
        text += separator;
    return text;
}

// Starts from the fields QueueEntryFromQSO fills and then overwrites or adds those below, so a
// value set here wins. Nothing is stored; AddToQSL inserts the result.
QueueEntry BuildQueueEntry(const QSORecord& qso, bool needed, bool noConfirmationRequest, QueuePass& pass,
                           QString& signature) {
    namespace Q = QueueField;
    QueueEntry e = QueueEntryFromQSO(qso, pass, 6);
    auto set = [&e](int field, const QString& value) { e[static_cast<size_t>(field)] = value; };
    // CALL gets the trimmed callsign, while the sort keys and the home callsign further down are
    // taken from the item as it stands.
    const QString call = qso[Item::Call];
    set(Q::CALL, call.trimmed());
    set(Q::VIA, qso[Item::QSL_Via].trimmed());
    set(Q::NEEDED, needed ? QStringLiteral("Y") : QString());
    set(Q::NOTES, qso[Item::QSLMsg]);
    set(Q::ADDRESS, qso[Item::ADDRESS]);
    // Read for the log line only; text that is not a number counts as 0.
    const double rxFrequency = qso[Item::FREQ_RX].toDouble();
    Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: FreqRXField value = ") + QueueFrequencyText(rxFrequency) +
                     QStringLiteral(", theDoubleFreq = ") + QString::number(rxFrequency));
    set(Q::QSL_DX, qso[Item::DISTANCE]);
    // Both runs of eight are addressed by offset, so their indexes must stay consecutive: n = 3
    // fills the field three places after QSL_UDF0.
    for (int n = 0; n < 8; ++n)
        set(Q::QSL_UDF0 + n, qso[Item::APP_Varnoke_USER_DEFINED_0 + n]);
    const QString lotwMember = qso[Item::APP_Varnoke_LotW_MEMBER];
    const QString eqslMember = qso[Item::APP_Varnoke_EQSL_MEMBER];
    set(Q::LOTW_MEMBER, lotwMember.isEmpty() ? QStringLiteral("N") : lotwMember);
    set(Q::EQSL_MEMBER, eqslMember.isEmpty() ? QStringLiteral("N") : eqslMember);

    // The request letter: "R" asks the other station for a confirmation.
    QString received = qso[Item::QSL_Rcvd];
    // Without a request an "R" is dropped here, ahead of both ORIG_QSL_RCVD and the starting
    // letter; other statuses pass unchanged.
    if (received == QLatin1String("R") && noConfirmationRequest)
        received.clear();
    set(Q::ORIG_QSL_RCVD, received);
    const QString lotw = qso[Item::APP_Varnoke_LotW_QSL_RCVD];
    const bool considerLotW = Options::ConsiderLotWConfirmationsCheck();
    QString letter = received;
    // Only a combined status of "R" changes the letter; with any other result the QSO's own status
    // stands.
    if (considerLotW && !noConfirmationRequest &&
        CorvelModule::GetStrongerQSLStatus(received, lotw) == QLatin1String("R"))
        letter = QStringLiteral("R");
    // The please option asks unless the QSO counts as confirmed. With received "N" and lotw "Y"
    // the letter becomes "R" while LotW is not considered; once it is, this step leaves the letter
    // alone.
    if (!noConfirmationRequest && Options::SayPleaseIfNotConfirmedCheck() && !LetterIn(received, "YSVEBM") &&
        (!LetterIn(lotw, "YSV") || !considerLotW))
        letter = QStringLiteral("R");
    set(Q::QSL_RCVD, letter);

    // The sort keys: the destination's entity and callsign.
    set(Q::DXCC_SORT, GetDXCCSort(qso[Item::DXCCPrefix], call));
    set(Q::DEST_SORT, call);
    const QString via = qso[Item::QSL_Via];
    // The keys set above are the fallback and are replaced only when the other callsign has an
    // entity prefix. With no QSL_Via, VE3/K1ABC has the home callsign K1ABC: if its prefix is "K",
    // the entry sorts under "K1" and K1ABC.
    if (via.isEmpty()) {
        const QString home = GetHomeCall(call);
        // Compared without letter case, so a callsign that differs from its home form in case
        // alone keeps its own keys.
        if (home.toUpper() != call.toUpper() && Common::IsCallsign(home)) {
            const QString prefix = pass.entityPrefix(home);
            if (!prefix.isEmpty()) {
                set(Q::DXCC_SORT, GetDXCCSort(prefix, home));
                set(Q::DEST_SORT, home);
            }
        }
    } else if (Common::IsCallsign(via)) {
        const QString prefix = pass.entityPrefix(via);
        if (!prefix.isEmpty()) {
            set(Q::DXCC_SORT, GetDXCCSort(prefix, via));
            set(Q::DEST_SORT, via);
        }
    }

    // The destination's signature: the QSL route and the myQTH's postal address.
    signature = DestinationSignature(qso[Item::QSL_Via], QTHSignatureOf(e));
    return e;
}

QueueOutcome AddToQSL(const QSORecord& qso, bool needed, bool noConfirmationRequest) {
    // state marks the step reached and criteria the latest lookup. Both serve only the failure
    // report, so each must be set before the call it describes; the numbers do not run in order (6
    // comes before 5).
    int state = 0;
    const QString call = qso[Item::Call];
    QString criteria;
    QueueEntry entry;
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL, call = ") + call + QStringLiteral(", Needed = ") +
                         Common::TrueFalseText(needed));
        // Tested before a pass is made or the queue searched, so a refusal here has nothing to
        // finish.
        if (call.contains(QLatin1Char('\''))) {
            PassMessage(QStringLiteral("can't add invalid callsign to QSL Queue: ") + call,
                        QStringLiteral("Varnoke Add to QSL Queue"));
            return QueueOutcome::Refused;
        }
        // A pass made here becomes the current one, which the next lines rely on. It is declared
        // at this level because pass and writer are references that must stay valid until the
        // entry is inserted.
        std::optional<QueuePass> single;
        if (!QueuePass::current())
            single.emplace(false);
        QueuePass& pass = *QueuePass::current();
        QueueWriter& writer = pass.writer();
        // An enabled entry with the same postal address, looked for first.
        criteria = QStringLiteral("ADDRESS = '") + qso[Item::ADDRESS] + QLatin1Char('\'');
        // Asked before the insert, so the new entry cannot count as its own duplicate; the answer
        // is kept for UNIQUE_ADDRESS.
        const bool addressQueued = writer.enabledAddress(qso[Item::ADDRESS]);
        state = 1;
        criteria = QStringLiteral("CALL = '") + call + QLatin1Char('\'');
        double begin = 0;
        const bool hasBegin = platform::ole::parse(qso[Item::QSO_Begin], begin);
        state = 2;
        // A begin that cannot be read as a date skips the duplicate test, and the QSO goes on as a
        // new entry.
        if (hasBegin && writer.mergeDuplicate(call, qso[Item::Band], qso[Item::Mode], begin, needed)) {
            Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: complete"));
            return QueueOutcome::Merged;
        }
        state = 6;
        Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: inserting new QSL record"));
        QString signature;
        entry = BuildQueueEntry(qso, needed, noConfirmationRequest, pass, signature);
        state = 5;
        // Needs the signature BuildQueueEntry has just filled in. Only incidence 1 is unique: 3
        // gives INCIDENCE "3" and UNIQUE "N".
        const qint64 incidence = writer.incidenceFor(call, signature);
        entry[QueueField::INCIDENCE] = QString::number(incidence);
        entry[QueueField::UNIQUE] = incidence == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        entry[QueueField::UNIQUE_ADDRESS] = addressQueued ? QStringLiteral("N") : QStringLiteral("Y");
        state = 7;
        // Run once the incidence and both unique flags are in, so the whole entry is examined; a
        // negative result means no field is too long.
        const int overlong = OverlongQueueField(entry);
        QueueOutcome outcome = QueueOutcome::Refused;
        state = 8;
        if (overlong >= 0) {
            // The begin as date-time text, however the QSO's item was written.
            PassMessage(QStringLiteral("The ") + QSLQueueField(overlong).FieldName +
                            QStringLiteral(" item in the QSO with ") + entry[QueueField::CALL] + QStringLiteral(" on ") +
                            (hasBegin ? platform::ole::isoDateTime(begin) : entry[QueueField::QSO_BEGIN]) +
                            QStringLiteral(" contains too many characters; this QSO cannot be added to the QSL Queue"),
                        CorvelModule::GetProgramName());
        } else {
            state = 9;
            writer.insert(entry, signature);
            Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: QSL record added"));
            outcome = QueueOutcome::Added;
        }
        state = 10;
        // Inside a pass that was already running neither step happens here, so a run over many
        // QSOs does not reopen the display for each one.
        if (single) {
            single->finish();
            RefreshQueueDisplay(true);
        }
        Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: complete"));
        return outcome;
    } catch (const std::exception& e) {
        // An action an associated object cancelled: the pending entry's
        // fields, for the error log (the entry itself is never stored).
        if (Common::ErrorNumber(e) == dao::err::CancelledByObject) {
            Common::WriteErrorLog(QStringLiteral("DXQSLModule.AddToQSL, state = ") + QString::number(state));
            for (int field = 0; field < kQSLQueueFieldCount; ++field)
                Common::WriteErrorLog(QStringLiteral("   ") + QSLQueueField(field).FieldName + QStringLiteral(" = ") +
                                      entry[static_cast<size_t>(field)]);
        }
        Common::ReportError(e, QStringLiteral("DXQSLModule.AddToQSL, state = ") + QString::number(state) +
                                   QStringLiteral(", theCriteria = ") + criteria);
        return QueueOutcome::Refused;
    }
}

// The current row is read before the other overload's try block is entered, so a failure in
// reading it goes to the caller.
QueueOutcome AddToQSL(const dao::Recordset& qsos, bool needed, bool noConfirmationRequest) {
    return AddToQSL(QSORecord::fromRow(qsos), needed, noConfirmationRequest);
}

void RefreshQueueDisplay(bool toLast) {
    try {
        dao::Recordset base = GetQSLBaseRecordset();
        if (!base.isOpen())
            return;
        // Sorting binds a new display recordset, so GetQSLRecordset must be called after it.
        SortQueueOrThrow(base.sort());
        dao::Recordset display = GetQSLRecordset();
        // An empty queue has no row to move to; the caption is still rebuilt.
        if (display.isOpen() && display.recordCount() > 0) {
            if (toLast)
                display.moveLast();
            else
                display.moveFirst();
        }
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.RefreshQueueDisplay"));
    }
}

} // namespace DXQSLModule
