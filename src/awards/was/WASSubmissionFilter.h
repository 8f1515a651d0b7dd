#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Which confirmations a WAS submission takes, as the award submission window
// chose them: QSL cards, LoTW confirmations (a LoTW confirmation counts for
// WAS only when LoTW confirmed the state), and the preference between the
// two for a QSO confirmed both ways (0 cards, 1 LoTW). A card is confirmed by
// any of Y, S, V, E, B and M, as the assembly counts it.
namespace WASModule {

struct WASSubmissionSources {
    bool cards = false;
    bool lotw = false;
    int preference = 0;
};

// The QSO on the recordset's row is one the submission takes: confirmed by
// a chosen source, and by the preferred one where it has both.
bool WASSubmissionConfirms(const dao::Recordset& qso, const WASSubmissionSources& sources);

// The Log Page Display filter of the QSOs submitted for WAS (WASVerified "S")
// that the sources take, which the submission window's Verify and Reset act
// on; "" when neither source is chosen.
QString WASSubmissionFilter(const WASSubmissionSources& sources);

} // namespace WASModule
