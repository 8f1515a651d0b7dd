#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"

#include <QString>

// Which DXCC slots a QSO can count for in a submission, and whether it may
// be submitted at all.
namespace CorvelModule {

// The QSO's band slot of the DXCC progress (-1 for none).
qint16 ARRLSubmissionBandIndex(const QSORecord& qso);
// The QSO's mode slot (-1 for none); CW counts only from its start date
// when `applyCWStartDate`.
qint16 ARRLSubmissionModeIndex(const QSORecord& qso, bool applyCWStartDate);
// True when the QSO may be part of a DXCC submission.
bool ValidForSubmission(const QSORecord& qso);
// The same for the current row of a recordset over QSOs.
qint16 ARRLSubmissionBandIndex(const dao::Recordset& qsos);
qint16 ARRLSubmissionModeIndex(const dao::Recordset& qsos, bool applyCWStartDate);
bool ValidForSubmission(const dao::Recordset& qsos);
// The filter of the QSOs of the pending DXCC submission.
QString DXCCSubmissionFilter();
// The same for the given sources (the configuration's "QSL cards" and "LotW
// confirmations" boxes).
QString DXCCSubmissionFilter(bool cards, bool lotw);

} // namespace CorvelModule
