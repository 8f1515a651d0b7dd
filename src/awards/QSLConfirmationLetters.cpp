/*
 * Reduces the received and sent items of the QSO at the recordset's current row to one status text
 * per confirmation service. Card and eQSL share one rule, which the AG answer reaches through
 * eQSLStatus after a membership test, while LoTW and Club Log read their items directly. Each
 * status function reports a standard exception and answers with an empty text, so a caller cannot
 * tell a failed read from a QSO without a status. LetterIndex stands apart and works on a plain
 * text.
 */
#include "awards/QSLConfirmationLetters.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"

namespace {

QString upperItem(const dao::Recordset& qsos, int item) { return CorvelModule::GetQSOField(qsos, item).toUpper(); }

// The card and eQSL rule: a request ("R") counts only once the QSL went out;
// with unanswered set, an empty answer to a QSL that went out is "R" too.
QString requestedOrReceived(const QString& received, const QString& sent, bool unanswered) {
    const bool wentOut = sent == QLatin1String("Y");
    // For eQSL an empty answer gives "R" with sent "Y" and empty with sent "N"; for a card the
    // empty answer falls through and is returned as it is.
    if (received == QLatin1String("R") || (unanswered && received.isEmpty()))
        return wentOut ? QStringLiteral("R") : QString();
    return received;
}

} // namespace

namespace CorvelModule {

QString QSLStatus(const dao::Recordset& qsos) {
    try {
        return requestedOrReceived(upperItem(qsos, Item::QSL_Rcvd), upperItem(qsos, Item::QSL_Sent), false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.QSLStatus"));
        return QString();
    }
}

QString eQSLStatus(const dao::Recordset& qsos) {
    try {
        return requestedOrReceived(upperItem(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                                   upperItem(qsos, Item::APP_Varnoke_EQSL_QSL_SENT), true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.eQSLStatus"));
        return QString();
    }
}

QString eQSLAGStatus(const dao::Recordset& qsos) {
    try {
        // Any member value but "A" ends here, before the eQSL items are read.
        if (upperItem(qsos, Item::APP_Varnoke_EQSL_MEMBER) != QLatin1String("A"))
            return QString();
        return eQSLStatus(qsos);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.eQSLAGStatus"));
        return QString();
    }
}

QString LotWStatus(const dao::Recordset& qsos) {
    try {
        const QString received = upperItem(qsos, Item::APP_Varnoke_LotW_QSL_RCVD);
        if (received.isEmpty() && upperItem(qsos, Item::APP_Varnoke_LotW_QSL_SENT) == QLatin1String("Y"))
            return QStringLiteral("R");
        return received;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.LotWStatus"));
        return QString();
    }
}

QString ClubLogStatus(const dao::Recordset& qsos) {
    try {
        return upperItem(qsos, Item::APP_Varnoke_ClubLog_QSL_Rcvd);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClubLogStatus"));
        return QString();
    }
}

qint16 LetterIndex(const QString& text) {
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0).toUpper();
    // The explicit range keeps out accented letters: "é" becomes "É" and gives 0, while "c"
    // becomes "C" and gives 67 - 65 + 1 = 3.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? static_cast<qint16>(c.unicode() - 'A' + 1) : 0;
}

} // namespace CorvelModule
