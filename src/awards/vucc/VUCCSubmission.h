#pragma once

#include "awards/SubmissionMark.h"
#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>

// What a VUCC submission relies on: which QSOs it takes (by card, by LoTW
// with the grid square confirmed, and the preference between the two for a
// QSO confirmed both ways), the Log Page Display filter of the submission
// under way, and the grid squares of the current QSO whose card the VUCC
// desk still has to see.
namespace VUCCModule {

// A QSO's grid items in order, each with the letter that LoTW's
// confirmation letters (APP_Varnoke_LotWConfirmation) give it.
struct GridItem {
    int item;
    char letter;
};
inline constexpr GridItem kGridItems[] = {{Item::GRIDSQUARE, 'G'},
                                          {Item::APP_Varnoke_Grid2, '2'},
                                          {Item::APP_Varnoke_Grid3, '3'},
                                          {Item::APP_Varnoke_Grid4, '4'}};

// The submission window's VUCC choices: its "QSL Cards" and "LotW
// confirmations" boxes and the preference (0 "Cards", any other "LoTW").
using VUCCSubmissionSources = SubmissionMark::PreferredSources;

// LoTW confirmed a grid square of the QSO at the row: its
// APP_Varnoke_LotWConfirmation holds G, 2, 3 or 4 (any case).
bool GridConfirmedViaLoTW(const dao::Recordset& qso);

// The QSO at the row is one a VUCC submission considers: not from a myQTH
// whose VUCC box is clear (in a log of two or more myQTHs); already
// submitted or verified ("S" or "V"); else confirmed by a chosen source, by
// the preferred one where it has both (LoTW only when a grid square was
// confirmed).
bool ConsiderForSubmission(const dao::Recordset& qso, const VUCCSubmissionSources& sources);

// The filter of the QSOs of the VUCC submission under way (VUCCVerified "S")
// confirmed as the sources take them; "" when neither box is ticked.
QString VUCCSubmissionFilter(const VUCCSubmissionSources& sources);

// The grid squares of the QSO in the main window's item boxes not yet
// verified in its band's column of VUCCProgress, each as "FN42-6m" ("-Sat"
// for a satellite QSO), joined by ", "; a grid square LoTW confirmed, or
// without a row, is left out. Empty for an ignored call, a begin before
// 1983 or no date, a band VUCC does not track or whose box is clear, or a
// myQTH not valid for VUCC.
QString VUCCVerificationNeeded();

} // namespace VUCCModule
