/*
 * Decides from a QSO's sent and received letters whether the current destination still wants a QSL
 * for it, and builds the filter that finds requested QSOs. The destination is reduced to a group,
 * the group picks the two items to read, and the letter rules then judge their values. The stop
 * flag is separate from this: it is one shared state, reached through three small functions.
 */
#include "qsl/queue/QSLSelection.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLTextHelpers.h"

namespace DXQSLModule {

namespace {

struct SelectionState {
    bool stopAdd = false;
};

SelectionState& selection() {
    static SelectionState state;
    return state;
}

enum class Group { Card, EQSL, LoTW, Other };

// Destinations not listed, such as 9, 10 and -1, become Other, so a new destination needs no QSO
// until it is given a group here.
Group groupOf(int destination) {
    switch (destination) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8: return Group::Card;
    case QSLTabLink::kQSLModeEQSL: return Group::EQSL;
    case QSLTabLink::kQSLModeLotW: return Group::LoTW;
    default: return Group::Other;
    }
}

} // namespace

void StopAdd() { selection().stopAdd = true; }
bool GetStopAddFlag() { return selection().stopAdd; }
void ClearStopAddFlag() { selection().stopAdd = false; }

// The result -1 is no item, so callers must rule out Other before reading a field, as the two
// current-mode tests do.
int QSLSentItem(int destination) {
    switch (groupOf(destination)) {
    case Group::Card: return Item::QSL_Sent;
    case Group::EQSL: return Item::APP_Varnoke_EQSL_QSL_SENT;
    case Group::LoTW: return Item::APP_Varnoke_LotW_QSL_SENT;
    case Group::Other: break;
    }
    return -1;
}

int QSLReceivedItem(int destination) {
    switch (groupOf(destination)) {
    case Group::Card: return Item::QSL_Rcvd;
    case Group::EQSL: return Item::APP_Varnoke_EQSL_QSL_RCVD;
    case Group::LoTW: return Item::APP_Varnoke_LotW_QSL_RCVD;
    case Group::Other: break;
    }
    return -1;
}

bool QSLNeeded(int destination, const QString& sent, const QString& received) {
    const Group group = groupOf(destination);
    if (group == Group::Other || LetterIn(sent, "NI"))
        return false;
    // The received letter matters for cards alone: sent R with received X is refused for a card
    // but still needed for LoTW.
    return group != Group::Card || !LetterIn(received, "IX");
}

bool QSLUnrequestedUnconfirmed(int destination, const QString& sent, const QString& received) {
    const Group group = groupOf(destination);
    if (group == Group::Other)
        return false;
    // The pair needs its own test, since neither letter alone would exclude the QSO below.
    if (sent == QLatin1String("Y") && received == QLatin1String("R"))
        return false;
    if (LetterIn(sent, "NI"))
        return false;
    // A received S confirms for cards and LoTW but leaves an eQSL unconfirmed. An empty received
    // item is in none of the lists, so the QSO counts as unconfirmed.
    const char* const confirmed = group == Group::Card ? "XVMBESYI" : group == Group::EQSL ? "VYI" : "VSYI";
    return !LetterIn(received, confirmed);
}

bool QSLNeededInCurrentMode(const dao::Recordset& qsos) {
    try {
        const int destination = GetCurrentQSLMode();
        if (groupOf(destination) == Group::Other)
            return false;
        return QSLNeeded(destination, CorvelModule::GetQSOField(qsos, QSLSentItem(destination)),
                         CorvelModule::GetQSOField(qsos, QSLReceivedItem(destination)));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLNeededInCurrentMode"));
        // After an error the QSO counts as not needed, and the caller sees no exception.
        return false;
    }
}

bool QSLUnrequestedUnconfirmedInCurrentMode(const dao::Recordset& qsos) {
    try {
        const int destination = GetCurrentQSLMode();
        if (groupOf(destination) == Group::Other)
            return false;
        return QSLUnrequestedUnconfirmed(destination, CorvelModule::GetQSOField(qsos, QSLSentItem(destination)),
                                         CorvelModule::GetQSOField(qsos, QSLReceivedItem(destination)));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLUnrequestedUnconfirmedInCurrentMode"));
        return false;
    }
}

QString QSLRequestedInCurrentModeFilter() {
    try {
        using CorvelModule::QSOFieldName;
        const QString call = QSOFieldName(Item::Call);
        // These terms follow the status test for whichever group applies. For a card the whole
        // reads (sent = 'R')and (len(call) > 0) and not (mid(call,1,1)='!'), with the real field
        // names in place of sent and call.
        const QString callsignTerms = QStringLiteral("and (len(") + call + QStringLiteral(") > 0) and not (mid(") +
                                      call + QStringLiteral(",1,1)='!')");
        const int destination = GetCurrentQSLMode();
        switch (groupOf(destination)) {
        case Group::EQSL:
            return QLatin1Char('(') + QSOFieldName(Item::APP_Varnoke_EQSL_QSL_SENT) + QStringLiteral(" = 'R')") +
                   callsignTerms;
        case Group::LoTW: {
            QString station = Options::StationLocationCallsign();
            // Doubling keeps a quote in the callsign from ending the literal: A'B is written as
            // 'A''B'.
            station.replace(QLatin1Char('\''), QStringLiteral("''"));
            return QLatin1Char('(') + QSOFieldName(Item::APP_Varnoke_LotW_QSL_SENT) + QStringLiteral(" = 'R') and (") +
                   QSOFieldName(Item::STATION_CALLSIGN) + QStringLiteral(" = '") + station + QStringLiteral("')") +
                   callsignTerms;
        }
        case Group::Card:
        // Other shares the card filter here, although the tests above find no QSO needed for it.
        case Group::Other: break;
        }
        return QLatin1Char('(') + QSOFieldName(Item::QSL_Sent) + QStringLiteral(" = 'R')") + callsignTerms;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QSLRequestedInCurrentModeFilter"));
        return QString();
    }
}

// This is wider than Group::Card: 9, 10 and -1 give true here, while groupOf puts them under
// Other.
bool CardQSLMode(int destination) {
    return destination != QSLTabLink::kQSLModeEQSL && destination != QSLTabLink::kQSLModeLotW;
}

bool CardQSLMode() { return CardQSLMode(GetCurrentQSLMode()); }

} // namespace DXQSLModule
