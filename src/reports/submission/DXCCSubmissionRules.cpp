/*
 * Decides which DXCC band slot and mode slot a QSO fills, whether it may be submitted, and which
 * filter finds the QSOs already marked "S". The private helpers hold the rules and work on a
 * QSORecord. The public functions wrap them in a ProcedureScope, and the dao::Recordset overloads
 * first read the current row into a record, so both forms follow the same rules. Slots and
 * validity are separate answers: a valid QSO can still have mode slot -1, so a caller needs to
 * check both.
 */
#include "reports/submission/DXCCSubmissionRules.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "reference/ModeTable.h"
#include "reports/submission/DXCCSubmissionSelection.h"

namespace CorvelModule {

namespace {

// The leading whole number of a text ("291abc" -> 291, "" or "x" -> 0).
int leadingNumber(const QString& text) {
    int value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        // Stops a long run of digits before it can overflow: value is at most 100000 when
        // multiplied, so it never passes 1000009.
        if (value > 100000)
            break;
    }
    return value;
}

qint16 bandIndex(const QSORecord& qso) { return BandProgressField(qso[Item::Band].toUpper()); }

qint16 modeIndex(const QSORecord& qso, bool applyCWStartDate) {
    const QString mode = qso[Item::Mode].toUpper();
    if (mode == QLatin1String("SSB") || mode == QLatin1String("USB") || mode == QLatin1String("LSB") ||
        mode == QLatin1String("FM") || mode == QLatin1String("DIGVOICE") || mode == QLatin1String("AM"))
        return 14;
    // CW that fails its start date ends here with -1 and does not reach the mode table below; with
    // applyCWStartDate false the date is not looked at.
    if (mode == QLatin1String("CW"))
        return !applyCWStartDate || ValidCWQSOString(qso[Item::QSO_Begin]) ? 15 : -1;
    if (mode == QLatin1String("RTTY"))
        return 16;
    if (CountsForDXCCPhone(mode))
        return 14;
    if (CountsForDXCCCW(mode))
        return 15;
    if (CountsForDXCCDIGI(mode))
        return 16;
    return -1;
}

bool validForSubmission(const QSORecord& qso) {
    if (leadingNumber(qso[Item::DXCCID]) == 0)
        return false;
    if (BandProgressField(qso[Item::Band]) <= 0)
        return false;
    // An "I" in either item rules the QSO out, even when the other item holds a confirmation.
    if (qso[Item::QSL_Rcvd] == QLatin1String("I") || qso[Item::APP_Varnoke_LotW_QSL_RCVD] == QLatin1String("I"))
        return false;
    if (IgnoreQSO(qso[Item::Call]))
        return false;
    if (!ValidDXCCQSOString(qso[Item::QSO_Begin]))
        return false;
    bool ok = false;
    double power = qso[Item::TX_Power].trimmed().toDouble(&ok);
    if (!ok)
        power = -1;
    if (IgnoreDXCCNonQRP(power))
        return false;
    return qso[Item::PROP_MODE].toUpper() != QLatin1String("SAT");
}


} // namespace

qint16 ARRLSubmissionBandIndex(const QSORecord& qso) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return bandIndex(qso); }, qint16(-1));
}

qint16 ARRLSubmissionModeIndex(const QSORecord& qso, bool applyCWStartDate) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return modeIndex(qso, applyCWStartDate); }, qint16(-1));
}

bool ValidForSubmission(const QSORecord& qso) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return validForSubmission(qso); }, false);
}

qint16 ARRLSubmissionBandIndex(const dao::Recordset& qsos) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return bandIndex(QSORecord::fromRow(qsos)); }, qint16(-1));
}

qint16 ARRLSubmissionModeIndex(const dao::Recordset& qsos, bool applyCWStartDate) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return modeIndex(QSORecord::fromRow(qsos), applyCWStartDate); }, qint16(-1));
}

bool ValidForSubmission(const dao::Recordset& qsos) {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard([&] { return validForSubmission(QSORecord::fromRow(qsos)); }, false);
}

QString DXCCSubmissionFilter(bool cards, bool lotw) {
    if (cards && lotw)
        return QStringLiteral("(QSL_RCVD='S') or (APP_Varnoke_LOTW_QSL_RCVD='S')");
    if (cards)
        return QStringLiteral("QSL_RCVD='S'");
    if (lotw)
        return QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD='S'");
    // With neither source chosen the condition matches no row, so the result is an empty set and
    // not the whole log.
    return QStringLiteral("FALSE");
}

QString DXCCSubmissionFilter() {
    Common::ProcedureScope scope("CorvelModule");
    return scope.guard(
        [&] {
            const DXCCSelectionOptions options = CurrentDXCCSelectionOptions();
            return DXCCSubmissionFilter(options.cards, options.lotw);
        },
        QString());
}

} // namespace CorvelModule
