/*
 * Answers whether a QSO's date reaches an award's start and whether its received items hold an
 * accepted letter. The confirmation tests go through oneOf, which turns a failed read into a plain
 * no.
 */
#include "awards/QSOCreditPredicates.h"

#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "logdb/qso/QSORecord.h"

namespace {

bool oneOf(const dao::Recordset& qsos, int item, const char* letters) {
    QString value;
    try {
        value = CorvelModule::GetQSOField(qsos, item).toUpper();
    } catch (const std::exception&) {
        return false;
    }
    // The size test runs first, so at(0) is not reached for an empty text, and a longer text such
    // as "YS" fails although both letters are listed.
    return value.size() == 1 && QByteArray(letters).contains(value.at(0).toLatin1());
}

} // namespace

namespace CorvelModule {

bool ValidCWQSO(double date) { return date >= platform::ole::fromDate(1975, 1, 1); }
bool ValidDXCCQSO(double date) { return date >= platform::ole::fromDate(1945, 11, 15); }

bool ConfirmedViaCard(const dao::Recordset& qsos) { return oneOf(qsos, Item::QSL_Rcvd, "YSVEBM"); }
bool ConfirmedViaLotW(const dao::Recordset& qsos) { return oneOf(qsos, Item::APP_Varnoke_LotW_QSL_RCVD, "YSV"); }
bool ConfirmedViaeQSLAG(const dao::Recordset& qsos) {
    return oneOf(qsos, Item::APP_Varnoke_EQSL_MEMBER, "A") && oneOf(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD, "YSV");
}

} // namespace CorvelModule
