#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"

#include <bitset>

// The one set of rules that brings a QSO's item texts into the form the log
// stores, for a QSO read from a row and for one typed into the item boxes.
namespace CorvelModule {

// The QSL and service date items that hold "4000-01-01" when they have no date.
inline constexpr int kNormalizedDateItems[] = {
    Item::QSLSDATE, Item::QSLRDATE, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSLRDATE,
    Item::APP_Varnoke_LotW_QSLSDATE, Item::APP_Varnoke_LotW_QSLRDATE, Item::APP_Varnoke_ClubLogDate,
    Item::APP_Varnoke_ClubLog_QSLRDate, Item::QRZcom_QSO_Upload_Date, Item::APP_Varnoke_QRZcom_QSLRDate};

// The callsign items stored in capitals: Call, QSL_Rcvd, Operator,
// STATION_CALLSIGN, OWNER_CALLSIGN.
inline constexpr int kCapitalizedItems[] = {Item::Call, Item::QSL_Rcvd, Item::Operator, Item::STATION_CALLSIGN,
                                            Item::OWNER_CALLSIGN};

enum class NormalizeFor {
    // A QSO read from a row of QSOs (GetQSOField's texts): a dated item
    // without a date (empty or blank) takes "4000-01-01"; a zone is written
    // without leading zeros, and a zone of 0 or a text that is no zone
    // becomes empty (an empty zone stays). Nothing else changes. Only
    // kNormalizedDateItems, CQZ and ITUZ are read.
    Row,
    // A QSO typed into the item boxes: a dated item without a date the
    // locale reads takes "4000-01-01"; a date (also QSO_Begin and QSO_End)
    // the locale reads otherwise than the row does takes the row's form of
    // the date shown; the callsign items are capitalised; a Double or Single
    // that does not read becomes "0", a Long "-1"; a zone is written without
    // leading zeros (0 stays "0") and a text that is no zone becomes empty.
    Boxes
};

using ItemSet = std::bitset<Item::Count>;

// Normalises the QSO's items for their source; returns the items it changed.
ItemSet NormalizeQSO(QSORecord& qso, NormalizeFor form);
// Only the typed QSO's capitals (part of NormalizeFor::Boxes).
ItemSet CapitalizeQSO(QSORecord& qso);

} // namespace CorvelModule
