#pragma once

#include <QString>

// The callsign filter and the previous QSOs with a callsign.
namespace CorvelModule {

// Shows every QSO with the callsign (a leading "!" is taken off the
// caller's text) in its portable forms and marked ignored ("!"), or, for a
// callsign holding "*", the pattern and the pattern marked ignored, under
// "Filter: Call=" and the callsign. With fewer than two QSOs left, for a
// callsign without wildcards and lookups not suppressed, the callsign is
// looked up and its QSL route asked for; with QSOs shown, the award
// displays follow the current QSO.
void FilterCall(QString& callsign);

// Filters the Log Page Display to the QSOs with the filter callsign (the
// base callsign of the QSO callsign) in its portable forms, in contest mode
// (unless ignoreContestMode) only those of the configured contest in the
// current UTC year, and walks them once, newest first: unless a callsign
// override is valid for the QSO callsign now, it harvests the first
// non-empty value of each item (Name, QSL_Via, ADDRESS, EMAIL and WEB from
// any of them; the entity, location, zone, subdivision, membership and
// region items and the user-defined items whose harvest is ticked only from
// QSOs with the very QSO callsign; a number item's unset value counts as
// empty) and gathers their comments for the QSO Comments window (newest
// that fit in 65,000 characters, shown oldest first); it builds the last-QSO
// summary, counts the QSOs that repeat the Capture window's callsign, band
// and mode, fills the sibling's last-QSO items on a sibling's request, and
// raises the callsign's band and mode progress for the Callsign Progress
// window. A filter the database rejects shows every QSO and takes nothing
// from them. Failures are reported and logged.
void FilterPrevQSOs(const QString& filterCallsign, const QString& qsoCallsign, bool ddeRequest,
                    bool ignoreContestMode);

// The summary of the newest previous QSO of the last pass ("" without one):
// its date, " at " hhnn "Z on " its frequency (its band for 0), " in " its
// mode, and ", QSL requested" or ", QSL card rcvd" after its card status.
QString GetLastQSOInfo();
// The number of QSOs the last pass's filter selected (-1 when the database
// rejected it). The display can show one row more: a current QSO kept while
// row changes are ignored.
int GetPrevQSOMatches();

// The portable forms of a callsign: itself, behind a prefix, before a
// suffix, and with both ("(Call = 'C') or (Call LIKE '*/C') or ..."), the
// callsign a quoted literal (apostrophes doubled). One holding a character
// other than a letter, a digit or "/" is compared exactly.
QString PrevQSOCriteria(const QString& callsign);

// The text with each apostrophe replaced by the Like wildcard "?".
QString ReplaceApostrophes(const QString& text);

} // namespace CorvelModule
