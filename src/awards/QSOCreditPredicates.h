#pragma once

#include "platform/dao/Recordset.h"

// Whether a logged QSO can count and how it is confirmed.
namespace CorvelModule {

// The QSO's date and time is on or after 1975-01-01 (CW DXCC) / 1945-11-15 (DXCC).
bool ValidCWQSO(double date);
bool ValidDXCCQSO(double date);

// The QSO on the recordset's row is confirmed by card (QSL_Rcvd Y, S, V, E,
// B or M, any case), by LoTW (Y, S or V), or by eQSL from an Authenticity
// Guaranteed member (membership "A" and eQSL Y, S or V). An item that cannot
// be read counts as empty.
bool ConfirmedViaCard(const dao::Recordset& qsos);
bool ConfirmedViaLotW(const dao::Recordset& qsos);
bool ConfirmedViaeQSLAG(const dao::Recordset& qsos);

} // namespace CorvelModule
