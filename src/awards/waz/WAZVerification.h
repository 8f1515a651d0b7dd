#pragma once

#include <QString>

// What the WAZ award tells others about a QSO and a submission: the credits
// a card verification of the current QSO would still bring, the Log Page
// Display filter of an assembled WAZ submission, and the zone check.
namespace WAZModule {

// The WAZ credits of the QSO in the main window's item boxes that its
// zone's row does not hold verified, each as the operator's boxes seek it:
// the zone ("5"), zone-band ("5-20m"), zone-mode ("5-SSB") and
// zone-band-mode ("5-20m-SSB"), in that order, joined by ", ", with the
// zone, band and mode texts as typed. Empty for an ignored, maritime or
// aeronautical call, a satellite QSO, a begin that is no date or before
// 1945-11-14, a zone outside 1-40 or one without a row.
QString WAZVerificationNeeded();

// The filter of the QSOs of an assembled WAZ submission ("S" in
// WAZVerified) confirmed through the checked sources: the card (six
// letters), eQSL and LoTW (three each) conditions joined by " OR " inside
// one pair of brackets; empty when no source is checked.
QString WAZSubmissionFilter(bool cards, bool eqsl, bool lotw);

// A whole number 1-40 (leading blanks and a sign allowed, nothing after
// the digits).
bool ValidWAZZone(const QString& text);

} // namespace WAZModule
