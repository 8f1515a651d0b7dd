// The cell tips of the QSL, online-service, award and LoTW confirmation
// items, and the LoTW confirmation sentence.
#include "mainwindow/logpage/LogPageCellTips.h"

#include "awards/marathon/MarathonProgressTableDefinitions.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/Items.h"
#include "mainwindow/shared/LogGridRules.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "reference/entities/EntityDatabase.h"
#include "platform/core/OleDate.h"

#include <QHash>

namespace {

// Wording of a date item's tip, split around the place where QSLCellTipExplanation inserts the
// callsign text. Either part may be empty: the two card dates have nothing after it.
struct DateTip {
    const char* before;
    const char* after;
    // True where a stored no-date value is to be shown as "not recorded". The two card dates leave
    // it false, so their value is displayed unchanged.
    bool sentinel;
};

// Built on the first call and kept for the life of the program. The entries point at string
// literals, so nothing has to be freed. A new date item needs only a row here, provided it has no
// case in the switch, which the table would bypass.
const QHash<int, DateTip>& dateTips() {
    static const QHash<int, DateTip> tips = {
        {Item::QSLSDATE, {"Date QSL card was sent to ", "", false}},
        {Item::QSLRDATE, {"Date QSL card was received from ", "", false}},
        {Item::APP_Varnoke_EQSL_QSLSDATE, {"Date this QSO with ", " was accepted by eQSL", true}},
        {Item::APP_Varnoke_EQSL_QSLRDATE, {"Date this QSO with ", " was confirmed via eQSL", true}},
        {Item::APP_Varnoke_LotW_QSLSDATE, {"Date this QSO with ", " was accepted by LoTW", true}},
        {Item::APP_Varnoke_LotW_QSLRDATE, {"Date this QSO with ", " was confirmed via LoTW", true}},
        {Item::APP_Varnoke_ClubLogDate, {"the Date on which this QSO with ", " was uploaded to Club Log", true}},
        {Item::APP_Varnoke_ClubLog_QSLRDate, {"the Date on which this QSO with ", " was confirmed via Club Log", true}},
        {Item::QRZcom_QSO_Upload_Date, {"the Date on which this QSO with ", " was uploaded to QRZ", true}},
        {Item::APP_Varnoke_QRZcom_QSLRDate, {"the Date on which this QSO with ", " was confirmed via QRZ", true}},
    };
    return tips;
}

// One line of a status table: the letters it covers and the text.
struct StatusLine {
    const char* letters; // "" covers the empty value; several letters each cover one value
    QString text;
};

// Returns the text of the first line that covers U, or an empty string when none does. With a line
// "IN", the values "I" and "N" both match, but the two-letter value "IN" does not.
QString byStatus(const QString& U, const std::initializer_list<StatusLine>& lines) {
    for (const StatusLine& line : lines) {
        const QString letters = QString::fromLatin1(line.letters);
        // Both length tests matter. QString::contains answers true for an empty string, so without
        // them a blank status would match the first lettered line, and a longer value such as "IN"
        // would match as a substring.
        if (letters.isEmpty() ? U.isEmpty() : (U.size() == 1 && letters.contains(U)))
            return line.text;
    }
    return QString();
}

// An online confirmation received item: P + the ending by status.
QString onlineConfirmationTip(const QString& U, const QString& P, const QString& T, bool submission,
                              const QString& granted, const QString& invalid) {
    // "\x01" stands in where a service has no use for a letter: it keeps the line in the table but
    // stops it from matching that letter. With submission false, an "S" therefore finds no line
    // and the tip is empty; the same holds for "V" when granted is empty. The "I" line starts from
    // T, the QSO, because it is the QSO that is invalid and not the confirmation.
    return byStatus(U, {{"", P + QStringLiteral(" has not been received")},
                        {"R", P + QStringLiteral(" has not been received, and is requested")},
                        {"Y", P + QStringLiteral(" has been received")},
                        {submission ? "S" : "\x01",
                         P + QStringLiteral(" has been received and included in your QSL card DXCC submission")},
                        {granted.isEmpty() ? "\x01" : "V", P + granted},
                        {"I", T + invalid},
                        {"X", P + QStringLiteral(" is not expected")}});
}

// Unlike byStatus this has a fallback: a blank or unlisted status reads as not submitted, so the
// result is never empty. The "S" and "V" tests come first and win even if a caller listed those
// letters as invalid.
QString verificationTip(const QString& U, const QString& T, const QString& award, const char* invalidLetters) {
    if (U == QLatin1String("S"))
        return T + QStringLiteral(" is included in your ") + award + QStringLiteral(" award submission");
    if (U == QLatin1String("V"))
        return T + QStringLiteral(" has been granted ") + award + QStringLiteral(" award credit");
    // The length test keeps a blank status out of this branch, since a search for an empty string
    // succeeds, and lets each letter of "IN" count separately.
    if (U.size() == 1 && QString::fromLatin1(invalidLetters).contains(U))
        return T + QStringLiteral(" is not valid for ") + award + QStringLiteral(" award credit");
    return T + QStringLiteral(" has not been submitted for ") + award + QStringLiteral(" award credit");
}

// Joins QSO, place and risk in that order. With U "L" and place " in CQ zone 14" the tip ends "in
// CQ zone 14 is low risk for the CQ DX Marathon award". The place must bring its own leading
// space, as must invalidEnding. A blank or unknown letter is described as unspecified risk.
QString marathonRiskTip(const QString& U, const QString& T, const QString& place, const char* invalidEnding) {
    QString ending;
    if (U == QLatin1String("L"))
        ending = QStringLiteral(" is low risk for the CQ DX Marathon award");
    else if (U == QLatin1String("H"))
        ending = QStringLiteral(" is high risk for the CQ DX Marathon award");
    else if (U == QLatin1String("I"))
        ending = QString::fromLatin1(invalidEnding);
    else
        ending = QStringLiteral(" is of unspecified risk for the CQ DX Marathon award");
    return T + place + ending;
}

// A cell read without letting a failure through.
QString safeCell(const LogGridTipCell& cell, int item) {
    // A failed read comes back as an empty string, so callers cannot tell it from an empty cell
    // and treat both alike. One unreadable cell then does not cost the whole tip.
    try {
        return cell.cell(item);
    } catch (const std::exception&) {
        return QString();
    }
}

// Asks the log module which awards still lack this confirmation and words one of three answers:
// undetermined, not needed, or needed for the listed awards. Failures are handled on two levels, a
// single cell becoming blank in safeCell and a failed lookup being caught here.
QString neededTip(const LogGridTipCell& cell) {
    CorvelModule::NeededAnswer need;
    try {
        auto c = [&cell](int item) { return safeCell(cell, item); };
        // The arguments are positional strings, so a swapped pair would compile unnoticed. The
        // four grid values are cut to their first four characters: "FN31pr" is looked up as
        // "FN31".
        need = CorvelModule::FindNeededButUnconfirmed(
            c(Item::Call), c(Item::DXCCID), c(Item::Band), c(Item::Mode), c(Item::CQZ), c(Item::APP_Varnoke_REGION),
            c(Item::IOTA), c(Item::GRIDSQUARE).left(4), c(Item::APP_Varnoke_Grid2).left(4),
            c(Item::APP_Varnoke_Grid3).left(4), c(Item::APP_Varnoke_Grid4).left(4), c(Item::State), c(Item::PFX),
            c(Item::QSO_Begin));
    } catch (const std::exception&) {
        need = {};
    }
    // Tested before the labels, because an unanswered lookup may also have none. Without this test
    // a failure could be shown as "not needed", which is a different statement.
    if (!need.answered)
        return QStringLiteral("whether confirmation of this QSO is needed for the awards being pursued could not be "
                              "determined (see the error log)");
    const QString& needed = need.labels;
    return needed.isEmpty() ? QStringLiteral("confirmation of this QSO is not needed for the awards being pursued")
                            : QStringLiteral("confirmation of this QSO is needed for ") + needed;
}

} // namespace

// Returns true when the item belongs to this function, with the text in E; false leaves E alone.
// True does not promise a text, since a status no line covers gives an empty E. The cell is not
// const because a date tip may replace the value that goes with it.
bool QSLCellTipExplanation(int item, LogGridTipCell& cell, QString& E) {
    const QString& C = cell.C;
    const QString U = cell.U();
    const QString T = QStringLiteral("this QSO with ") + C;
    // Date items are settled by the table before the switch, as they differ only in wording.
    if (const auto date = dateTips().constFind(item); date != dateTips().constEnd()) {
        E = QString::fromLatin1(date->before) + C + QString::fromLatin1(date->after);
        // Changes the value in the cell, not the explanation: E still says which date is meant,
        // while the no-date text gives way to "not recorded".
        if (date->sentinel && cell.V == platform::ole::kNoDateText)
            cell.V = QStringLiteral("not recorded");
        return true;
    }
    switch (item) {
    case Item::QSLMsg:
        E = QStringLiteral("Message printed on QSL card for ") + C;
        return true;
    // "I" and "N" share a line, both meaning that no card should go out.
    case Item::QSL_Sent: {
        const QString P = QStringLiteral("an outgoing QSL card for ") + C;
        E = byStatus(U, {{"", P + QStringLiteral(" has not been requested or sent")},
                         {"R", P + QStringLiteral(" should be sent")},
                         {"Y", P + QStringLiteral(" has been sent")},
                         {"IN", P + QStringLiteral(" should not be sent")}});
        return true;
    }
    // Has its own table because card confirmations know partial DXCC credit, "E", "B" and "M",
    // which onlineConfirmationTip does not cover.
    case Item::QSL_Rcvd: {
        const QString P = QStringLiteral("a QSL card confirmation from ") + C;
        const QString granted = P + QStringLiteral(" has been received and granted ");
        E = byStatus(U, {{"", P + QStringLiteral(" has not been requested or received")},
                         {"R", P + QStringLiteral(" has not been received, and has been requested")},
                         {"Y", P + QStringLiteral(" has been received")},
                         {"S", P + QStringLiteral(" has been received and included in your QSL card DXCC submission")},
                         {"V", granted + QStringLiteral("DXCC award credit")},
                         {"E", granted + QStringLiteral("entity-only DXCC award credit")},
                         {"B", granted + QStringLiteral("entity-band-only DXCC award credit")},
                         {"M", granted + QStringLiteral("entity-mode-only DXCC award credit")},
                         {"I", T + QStringLiteral(" is invalid for DXCC award credit")},
                         {"X", P + QStringLiteral(" is not expected")}});
        return true;
    }
    // The one online service here whose "S" has a text, hence the true for submission.
    case Item::APP_Varnoke_LotW_QSL_RCVD:
        E = onlineConfirmationTip(U, QStringLiteral("an LoTW confirmation from ") + C, T, true,
                                  QStringLiteral(" has been received and granted DXCC award credit"),
                                  QStringLiteral(" is invalid for DXCC award credit"));
        return true;
    case Item::APP_Varnoke_EQSL_QSL_RCVD:
        E = onlineConfirmationTip(U, QStringLiteral("an eQSL AG confirmation from ") + C, T, false,
                                  QStringLiteral(" has been received and granted award credit"),
                                  QStringLiteral(" is invalid for award credit"));
        return true;
    // The empty granted text switches the "V" line off and false does the same for "S", so for QRZ
    // both letters produce an empty tip.
    case Item::APP_Varnoke_QRZcom_QSL_Rcvd:
        E = onlineConfirmationTip(U, QStringLiteral("a QRZ confirmation from ") + C, T, false, QString(),
                                  QStringLiteral(" is invalid for confirmation via QRZ"));
        return true;
    case Item::APP_Varnoke_ClubLog_QSL_Rcvd:
        E = byStatus(U, {{"", QStringLiteral("a Club Log confirmation from ") + C + QStringLiteral(" has not been received")},
                         {"R", QStringLiteral("a Club Log  confirmation from ") + C +
                                   QStringLiteral(" has not been received, and is requested")},
                         {"Y", QStringLiteral("a Club Log  confirmation from ") + C + QStringLiteral(" has been received")},
                         {"I", T + QStringLiteral(" is invalid for confirmation via Club Log")},
                         {"X", QStringLiteral("a Club Log confirmation from ") + C + QStringLiteral(" is not expected")}});
        return true;
    // LoTW and eQSL distinguish "U", uploaded, from "Y", accepted by the service.
    case Item::APP_Varnoke_LotW_QSL_SENT:
    case Item::APP_Varnoke_EQSL_QSL_SENT: {
        const QString service =
            item == Item::APP_Varnoke_LotW_QSL_SENT ? QStringLiteral("LoTW") : QStringLiteral("eQSL");
        E = byStatus(U, {{"", T + QStringLiteral(" has not been uploaded to ") + service},
                         {"R", T + QStringLiteral(" should be uploaded to ") + service},
                         {"U", T + QStringLiteral(" has been uploaded to ") + service},
                         {"Y", T + QStringLiteral(" has been accepted by ") + service},
                         {"IN", T + QStringLiteral(" will not be uploaded to ") + service}});
        return true;
    }
    // "M" marks a QSO changed after its upload. Anything except "Y" and "M" reads as not uploaded,
    // including the empty status that a deletion from either service leaves behind.
    case Item::APP_Varnoke_ClubLog:
    case Item::QRZcom_QSO_Upload_Status: {
        const QString service = item == Item::APP_Varnoke_ClubLog ? QStringLiteral("ClubLog") : QStringLiteral("QRZ");
        if (U == QLatin1String("Y"))
            E = T + QStringLiteral(" has been uploaded to ") + service;
        else if (U == QLatin1String("M"))
            E = T + QStringLiteral(" has been uploaded to ") + service + QStringLiteral(" and then subsequently modified");
        else
            E = T + QStringLiteral(" has not been uploaded to ") + service;
        return true;
    }
    case Item::APP_Varnoke_QRZcom_LogID:
        E = cell.V.isEmpty() ? QStringLiteral("this QSO has not been assigned a QRZ LogID")
                             : QStringLiteral("this QSO's QRZ LogID is ") + cell.V;
        return true;
    // A blank and "N" give the same sentence, so a callsign not yet looked up is not presented
    // differently from a known non-member.
    case Item::APP_Varnoke_EQSL_MEMBER: {
        const QString known = C + QStringLiteral(" is known to participate in eQSL");
        E = byStatus(U, {{"", C + QStringLiteral(" is not known to participate in eQSL")},
                         {"N", C + QStringLiteral(" is not known to participate in eQSL")},
                         {"Y", known + QStringLiteral(", but is not Authenticity Guaranteed")},
                         {"A", known + QStringLiteral(", and is Authenticity Guaranteed")}});
        return true;
    }
    // The number of months is inserted from the option as text, so the sentence follows the
    // setting. The "Y" or "N" comes from the cell and is not worked out again here.
    case Item::APP_Varnoke_LotW_MEMBER: {
        const QString months = Options::MaxLotWUploadAge() + QStringLiteral(" months");
        E = byStatus(U, {{"", C + QStringLiteral(" has not submitted a QSO to LoTW in the last ") + months},
                         {"N", C + QStringLiteral(" has not submitted a QSO to LoTW in the last ") + months},
                         {"Y", C + QStringLiteral(" has submitted a QSO to LoTW in the last ") + months}});
        return true;
    }
    case Item::QSL_SENT_VIA: {
        // The tense depends on a second cell. For routing "B", a QSL_Sent of "Y" gives "was
        // conveyed via the QSL Bureau"; any other value, or a failed read, gives "should be
        // conveyed via the QSL Bureau".
        const bool sent = safeCell(cell, Item::QSL_Sent) == QLatin1String("Y");
        const QString routed = QStringLiteral("the outgoing confirmation of this QSO with ") + C;
        const QString verb = sent ? QStringLiteral(" was conveyed via ") : QStringLiteral(" should be conveyed via ");
        E = byStatus(U, {{"B", routed + verb + QStringLiteral("the QSL Bureau")},
                         {"D", routed + verb + QStringLiteral("Direct postal mail")},
                         {"E", routed + verb + QStringLiteral("Electronic means")},
                         {"", QStringLiteral("no routing for the outgoing confirmation of this QSO with ") + C +
                                  (sent ? QStringLiteral(" was recorded") : QStringLiteral(" has been specified"))}});
        return true;
    }
    // A received confirmation is always in the past, so no second cell is consulted as for the
    // outgoing route.
    case Item::QSL_RCVD_VIA: {
        const QString via = QStringLiteral("the confirmation of this QSO with ") + C + QStringLiteral(" was received via ");
        E = byStatus(U, {{"B", via + QStringLiteral("the QSL Bureau")},
                         {"D", via + QStringLiteral("Direct postal mail")},
                         {"E", via + QStringLiteral("Electronic means")},
                         {"", QStringLiteral("no routing for the confirmation of this QSO with ") + C +
                                  QStringLiteral(" was recorded")}});
        return true;
    }
    case Item::WAZVerified:
        E = verificationTip(U, T, QStringLiteral("WAZ"), "I");
        return true;
    // IOTA has two letters for not valid, "I" and "N"; the other verified items pass just "I", so
    // an "N" there falls through to not submitted.
    case Item::IOTAVerified:
        E = verificationTip(U, T, QStringLiteral("IOTA"), "IN");
        return true;
    case Item::VUCCVerified:
        E = verificationTip(U, T, QStringLiteral("VUCC"), "I");
        return true;
    case Item::WASVerified:
        E = verificationTip(U, T, QStringLiteral("WAS"), "I");
        return true;
    case Item::WPXVerified:
        E = verificationTip(U, T, QStringLiteral("WPX"), "I");
        return true;
    case Item::MarathonZoneRisk:
        E = marathonRiskTip(U, T, QStringLiteral(" in CQ zone ") + safeCell(cell, Item::CQZ),
                            " is not valid for the CQ DX Marathon award");
        return true;
    case Item::MarathonCountryRisk: {
        // Declared outside the try so that a lookup that throws leaves it empty and the risk is
        // still reported.
        QString country;
        try {
            const QString region = safeCell(cell, Item::APP_Varnoke_REGION);
            // A region takes precedence, since the Marathon list can name it as a country of its
            // own; with no region the DXCC entity of the QSO is used.
            country = !region.isEmpty() ? MarathonProgressTableDefinitions::GetMarathonCountryName(region)
                                        : CorvelModule::GetDXCCEntity(safeCell(cell, Item::DXCCID));
        } catch (const std::exception&) {
        }
        E = marathonRiskTip(U, T, QStringLiteral(" in ") + country, " is not valid for the CQ DX Marathon award");
        return true;
    }
    case Item::APP_Varnoke_Needed:
        E = neededTip(cell);
        return true;
    case Item::APP_Varnoke_LotWConfirmation:
        // The confirmation sentence draws on several items of the row, so it gets a reader instead
        // of one value. The row number is copied into the lambda, whose own item parameter hides
        // the outer one; cells come from the grid's model.
        E = LogGridRules::LoTWConfirmationText(
            [row = cell.row](int item) { return LogGridRules::CellText(*logPageDisplay().LogGrid.model(), row, item); });
        return true;
    // E is still untouched here, and the caller learns that the item has to be explained
    // elsewhere.
    default:
        return false;
    }
}
