/*
 * Turns a logged QSO into an entry of the QSL queue. AddToQSL first tries to merge the QSO into a
 * matching entry. Failing that, BuildQueueEntry copies the QSO's items and works out the request
 * letter, the sort keys and a signature, from which AddToQSL derives the entry's incidence before
 * the field widths are checked and the row is inserted. The work runs within a QueuePass, which
 * supplies the writer and the lookups. A caller adding several QSOs holds its own pass, while a
 * lone QSO gets one here, followed by a refresh of the grid.
 */
#include "qsl/QSLQueueAdd.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/QSLStatusRank.h"
#include "logdb/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Errors.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLQueue.h"
#include "qsl/QSLTextHelpers.h"
#include "common/TextHelpers.h"

#include <optional>

namespace DXQSLModule {

namespace {

// A number item's text as the recordset gives it ("14.025"); 0 when it is none.
double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// A Long item's text without the "-1" that stands for no value.
QString longItem(const QString& text) { return text == QLatin1String("-1") ? QString() : text; }

// The frequency field's text: the formatted frequency cut to the field's
// width, empty unless it is above 0.
QString queueFrequency(const QString& item) {
    // A zero, negative or unreadable frequency gives an empty text rather than "0.". The cut keeps
    // a long text from failing the width check in AddToQSL, which would refuse the whole QSO.
    const double value = numberOf(item);
    return value > 0 ? QueueFrequencyText(value).left(QSLQueueField(QueueField::FREQ).FieldSize) : QString();
}

} // namespace

// The result contains the decimal separator in every case: a number formatted as "14" becomes
// "14." in a locale that uses a point.
QString QueueFrequencyText(double frequency) {
    QString text = PanelFormat::FormatNumber(frequency, QStringLiteral("#.######"));
    // A locale that reports no separator falls back to the point. An empty text would count as
    // contained in the number, and nothing would be appended.
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator().isEmpty()
                                  ? QStringLiteral(".")
                                  : LocaleInfo::GetLocaleDecimalSeparator();
    if (!text.contains(separator))
        text += separator;
    return text;
}

// Leaves INCIDENCE, UNIQUE and UNIQUE_ADDRESS for AddToQSL, which needs the finished entry and its
// signature to work them out. The signature is handed back through the last parameter and is
// overwritten, so the caller need not clear it.
QueueEntry BuildQueueEntry(const QSORecord& qso, bool needed, bool noConfirmationRequest, QueuePass& pass,
                           QString& signature) {
    namespace Q = QueueField;
    QueueEntry e;
    auto set = [&e](int field, const QString& value) { e[static_cast<size_t>(field)] = value; };
    const QString call = qso[Item::Call];
    set(Q::CALL, call.trimmed());
    set(Q::DXCC, qso[Item::DXCCPrefix]);
    set(Q::QSO_BEGIN, qso[Item::QSO_Begin]);
    set(Q::RST_SENT, qso[Item::RST_Sent]);
    set(Q::RST_RCVD, qso[Item::RST_Rcvd]);
    set(Q::MODE, qso[Item::Mode]);
    set(Q::FREQ, queueFrequency(qso[Item::Freq]));
    set(Q::BAND, qso[Item::Band]);
    set(Q::VIA, qso[Item::QSL_Via].trimmed());
    set(Q::OPERATOR, qso[Item::Operator]);
    set(Q::NEEDED, needed ? QStringLiteral("Y") : QString());
    set(Q::QSL_DATE, platform::ole::kNoDateText);
    set(Q::NOTES, qso[Item::QSLMsg]);
    set(Q::ENABLED, QStringLiteral("Y"));
    set(Q::ADDRESS, qso[Item::ADDRESS]);
    set(Q::BAND_RX, qso[Item::BAND_RX]);
    // FREQ_RX is worked out ahead of its set so that the trace below can show the text before the
    // cut beside the plain number.
    const QString rxFrequency = queueFrequency(qso[Item::FREQ_RX]);
    Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: FreqRXField value = ") +
                     QueueFrequencyText(numberOf(qso[Item::FREQ_RX])) + QStringLiteral(", theDoubleFreq = ") +
                     QString::number(numberOf(qso[Item::FREQ_RX])));
    set(Q::FREQ_RX, rxFrequency);
    set(Q::PROP_MODE, qso[Item::PROP_MODE]);
    set(Q::SAT_NAME, qso[Item::SAT_NAME]);
    set(Q::SAT_MODE, qso[Item::SAT_MODE]);
    set(Q::DXCCID, QString::number(LeadingNumber(qso[Item::DXCCID])));
    set(Q::NAME, qso[Item::Name]);
    // The power in the locale's form, as the item box shows it; none for a
    // QSO without a power (not the "0" of a missing number).
    set(Q::TX_POWER, numberOf(qso[Item::TX_Power]) > 0
                         ? QSLPower(LocaleInfo::ConvertLocaleNumericString(qso[Item::TX_Power]))
                         : QString());
    set(Q::QTH, qso[Item::QTH].left(QSLQueueField(Q::QTH).FieldSize));
    set(Q::CONTEST_ID, qso[Item::CONTEST_ID]);
    set(Q::ORIG_QSL_SENT, qso[Item::QSL_Sent]);
    set(Q::SRX, qso[Item::SRX]);
    set(Q::STX, qso[Item::STX]);
    set(Q::OWNER_CALLSIGN, qso[Item::OWNER_CALLSIGN]);
    set(Q::STATION_CALLSIGN, qso[Item::STATION_CALLSIGN]);
    set(Q::STX_STRING, qso[Item::STX_STRING]);
    set(Q::SRX_STRING, qso[Item::SRX_STRING]);
    // A QSO without solar figures leaves them empty (not the "-1" of a missing Long).
    set(Q::SFI, longItem(qso[Item::SFI]));
    set(Q::A_INDEX, longItem(qso[Item::A_INDEX]));
    set(Q::K_INDEX, longItem(qso[Item::K_INDEX]));
    set(Q::METEOR_SHOWER, qso[Item::MS_SHOWER]);
    set(Q::QSL_SENT_VIA, qso[Item::QSL_SENT_VIA]);
    set(Q::QSL_DX, qso[Item::DISTANCE]);
    // Relies on the eight user-defined items and the eight QSL_UDF fields being numbered
    // consecutively and in the same order; a number inserted between them would shift the values
    // silently.
    for (int n = 0; n < 8; ++n)
        set(Q::QSL_UDF0 + n, qso[Item::APP_Varnoke_USER_DEFINED_0 + n]);
    const QString lotwMember = qso[Item::APP_Varnoke_LotW_MEMBER];
    const QString eqslMember = qso[Item::APP_Varnoke_EQSL_MEMBER];
    set(Q::LOTW_MEMBER, lotwMember.isEmpty() ? QStringLiteral("N") : lotwMember);
    set(Q::EQSL_MEMBER, eqslMember.isEmpty() ? QStringLiteral("N") : eqslMember);
    set(Q::PRISUB, qso[Item::State]);
    set(Q::SECSUB, qso[Item::CNTY]);
    set(Q::REGION, qso[Item::APP_Varnoke_REGION]);
    set(Q::DOK, qso[Item::APP_Varnoke_DOK]);
    set(Q::QSOGRID, qso[Item::GRIDSQUARE]);
    set(Q::QSOIOTA, qso[Item::IOTA]);
    set(Q::RX_PWR, longItem(qso[Item::RX_PWR]));
    set(Q::SUBMODE, qso[Item::APP_Varnoke_SUBMODE]);
    set(Q::QSO_END, qso[Item::QSO_End]);
    set(Q::QSOSOTA, qso[Item::SOTA_REF]);

    // The request letter: "R" asks the other station for a confirmation.
    QString received = qso[Item::QSL_Rcvd];
    // The cleared letter also goes into ORIG_QSL_RCVD, so with requests suppressed neither
    // received field carries the "R".
    if (received == QLatin1String("R") && noConfirmationRequest)
        received.clear();
    set(Q::ORIG_QSL_RCVD, received);
    const QString lotw = qso[Item::APP_Varnoke_LotW_QSL_RCVD];
    const bool considerLotW = Options::ConsiderLotWConfirmationsCheck();
    QString letter = received;
    // The LoTW status can raise a request too: when it is considered and the stronger of the two
    // statuses is "R", the entry asks for a card even though the card's own item holds another
    // letter.
    if (considerLotW && !noConfirmationRequest &&
        CorvelModule::GetStrongerQSLStatus(received, lotw) == QLatin1String("R"))
        letter = QStringLiteral("R");
    // Asks for a confirmation that is still outstanding. With the option on and a card status of
    // "N", a LoTW status of "Y" prevents the request if LoTW confirmations count, but the entry
    // gets "R" if they do not.
    if (!noConfirmationRequest && Options::SayPleaseIfNotConfirmedCheck() && !LetterIn(received, "YSVEBM") &&
        (!LetterIn(lotw, "YSV") || !considerLotW))
        letter = QStringLiteral("R");
    set(Q::QSL_RCVD, letter);

    // The sort keys: the destination's entity and callsign.
    set(Q::DXCC_SORT, GetDXCCSort(qso[Item::DXCCPrefix], call));
    set(Q::DEST_SORT, call);
    // With a manager the card travels to the manager, so the sort keys follow that callsign. A
    // QSL_Via that is not a callsign, such as a remark, leaves the keys on the QSO's own call.
    const QString via = qso[Item::QSL_Via];
    if (via.isEmpty()) {
        const QString home = GetHomeCall(call);
        // Only a call that differs from its home call needs new keys. VE3/K1ABC has the home call
        // K1ABC; if its entity prefix is "K", DXCC_SORT becomes "K1" and DEST_SORT "K1ABC".
        if (home.toUpper() != call.toUpper() && Common::IsCallsign(home)) {
            const QString prefix = pass.entityPrefix(home);
            // When no entity is found, both keys keep the values set from the QSO's own call, so
            // the entry still has a place in the order.
            if (!prefix.isEmpty()) {
                set(Q::DXCC_SORT, GetDXCCSort(prefix, home));
                set(Q::DEST_SORT, home);
            }
        }
    } else if (Common::IsCallsign(via)) {
        // The manager's entity is looked up anew because it may differ from that of the station
        // worked.
        const QString prefix = pass.entityPrefix(via);
        if (!prefix.isEmpty()) {
            set(Q::DXCC_SORT, GetDXCCSort(prefix, via));
            set(Q::DEST_SORT, via);
        }
    }

    // The myQTH the QSO was made from.
    signature = qso[Item::QSL_Via].trimmed();
    const QString myQTHID = qso[Item::MYQTHID];
    // A blank ID skips the lookup. With a blank or unknown ID the station fields stay unset and
    // the signature consists of the QSL_Via text alone.
    if (const auto* myQTH = myQTHID.trimmed().isEmpty() ? nullptr : pass.myQTH(myQTHID)) {
        auto item = [myQTH](int i) { return (*myQTH)[static_cast<size_t>(i)]; };
        set(Q::MYQTHID, myQTHID);
        // Item 1 goes to CITY and item 10 to CITY + 9, so these ten queue fields must stay
        // consecutive and in the order of the myQTH items.
        for (int i = 1; i <= 10; ++i)
            set(Q::CITY + i - 1, item(i));
        set(Q::STREETADDRESS, item(11));
        set(Q::POSTALCODE, item(12));
        set(Q::OPNAME, item(13));
        set(Q::RIG, item(14));
        set(Q::OPEMAIL, item(15));
        set(Q::QTHSIG, item(16));
        set(Q::QTHSIGINFO, item(17));
        set(Q::ANT, item(22));
        // Item 12 is the one stored as POSTALCODE. The street address, item 11, is left out, so
        // two locations differing just in that item give the same signature.
        for (int i : {1, 2, 3, 4, 12})
            signature += item(i).trimmed();
    }
    return e;
}

// Reports its failures itself and returns Refused, so a caller looping over QSOs can go on with
// the next one.
QueueOutcome AddToQSL(const QSORecord& qso, bool needed, bool noConfirmationRequest) {
    // Marks how far the work has come; the number appears in the error report and has no effect on
    // the flow.
    int state = 0;
    const QString call = qso[Item::Call];
    QString criteria;
    QueueEntry entry;
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL, call = ") + call + QStringLiteral(", Needed = ") +
                         Common::TrueFalseText(needed));
        // The call is put between single quotes in the criteria below, where an apostrophe would
        // end the text early. Such a call is turned away before a pass is opened.
        if (call.contains(QLatin1Char('\''))) {
            PassMessage(QStringLiteral("can't add invalid callsign to QSL Queue: ") + call,
                        QStringLiteral("Varnoke Add to QSL Queue"));
            return QueueOutcome::Refused;
        }
        // The optional keeps a pass made here alive until the function is left, and tells the end
        // of the function whether the pass is its own. Creating it makes it the current one, which
        // the next line relies on.
        std::optional<QueuePass> single;
        if (!QueuePass::current())
            single.emplace(false);
        QueuePass& pass = *QueuePass::current();
        QueueWriter& writer = pass.writer();
        state = 1;
        criteria = QStringLiteral("CALL = '") + call + QLatin1Char('\'');
        double begin = 0;
        // A QSO whose begin cannot be read as a date is not compared with the queue and goes on as
        // a new entry.
        const bool hasBegin = platform::ole::parse(qso[Item::QSO_Begin], begin);
        state = 2;
        if (hasBegin && writer.mergeDuplicate(call, qso[Item::Band], qso[Item::Mode], begin, needed)) {
            Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: complete"));
            return QueueOutcome::Merged;
        }
        state = 6;
        Common::DebugLog(QStringLiteral("DXQSLModule.AddToQSL: inserting new QSL record"));
        QString signature;
        entry = BuildQueueEntry(qso, needed, noConfirmationRequest, pass, signature);
        // Incidence and address are both looked up before the insert, so the new entry is not
        // compared with itself. An incidence of 1 marks the entry as unique; 2 gives UNIQUE "N".
        const qint64 incidence = writer.incidenceFor(call, signature);
        entry[QueueField::INCIDENCE] = QString::number(incidence);
        entry[QueueField::UNIQUE] = incidence == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        criteria = QStringLiteral("ADDRESS = '") + entry[QueueField::ADDRESS] + QLatin1Char('\'');
        entry[QueueField::UNIQUE_ADDRESS] =
            writer.enabledAddress(entry[QueueField::ADDRESS]) ? QStringLiteral("N") : QStringLiteral("Y");
        state = 7;
        // Checked ahead of the insert so that the user learns which field is too long. A negative
        // result means that the fields fit; otherwise the outcome stays Refused.
        const int overlong = OverlongQueueField(entry);
        QueueOutcome outcome = QueueOutcome::Refused;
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
        // A pass that belongs to the caller is neither finished nor displayed here, which spares a
        // long run a new sort of the grid after each QSO.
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

// Takes the recordset's current row and does not move it, so the caller can step through its own
// loop.
QueueOutcome AddToQSL(const dao::Recordset& qsos, bool needed, bool noConfirmationRequest) {
    return AddToQSL(QSORecord::fromRow(qsos), needed, noConfirmationRequest);
}

void RefreshQueueDisplay(bool toLast) {
    try {
        // Sorting again by the order already in force builds a new display recordset, which brings
        // changed rows into the grid. The throwing variant is used so that a failure skips the
        // moves and is reported below.
        dao::Recordset base = GetQSLBaseRecordset();
        if (!base.isOpen())
            return;
        SortQueueOrThrow(base.sort());
        dao::Recordset display = GetQSLRecordset();
        // Moving within an empty DAO recordset is an error, so an empty queue keeps its position.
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
