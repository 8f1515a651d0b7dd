#pragma once

#include <QString>

// What the WPX award tells the submission window and the card advice.
namespace WPXModule {

// The filter of the QSOs of the WPX submission under way (WPXVerified "S")
// confirmed through the checked sources of the submission window: a card by
// any of Y, S, V, E, B and M, eQSL and LoTW by Y, S or V; empty when no
// source is checked.
QString WPXSubmissionFilter(bool cards, bool eqsl, bool lotw);

// The WPX credits a verified card of the QSO in the main window's item boxes
// would still add, each as the operator seeks it and not yet verified in
// its prefix's row: the prefix ("K1"), the prefix on its band ("K1-20M")
// and the prefix in its mode as typed ("K1-FT8"), joined by ", ". Empty for
// an ignored call, a band outside 160M-6M, a mode of no WPX column, a begin
// that is no date or before 1900, or a prefix without a row.
QString WPXVerificationNeeded();

} // namespace WPXModule
