#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>
#include <vector>

// The displayed QSOs submitted by card, each given its card group mark, in
// the card record sheet's order (cards that confirm several QSOs last).
namespace CorvelModule {

// Marks every displayed QSO whose QSL_Rcvd is "S": APP_Varnoke_TEMP "Y" when
// its QSL number is 1 or more and another such QSO has the same number, "N"
// otherwise. Returns the "N" QSOs band by band (160M to 2M, other bands left
// out), each band by Mode and DXCCPrefix, then every "Y" QSO by Call, QSL
// number and Freq. An error is reported under the trace name and sets
// failed; the marks already written stay.
std::vector<QSORecord> CardSubmissionSet(bool& failed,
                                         const QString& traceName = QStringLiteral("CorvelModule.CardSubmissionSet"));

} // namespace CorvelModule
