#pragma once

#include <QString>

// The harvest of the values of the earlier QSOs with a callsign.
namespace CorvelModule {

// Clears the previous-QSO values and flags. For a callsign that no callsign
// override places elsewhere now (ADIF::FindOverride), walks the log's QSOs
// with the callsign's base callsign (portable forms included), most recent
// begin first, leaving out the current QSO, and takes for each harvested
// item the first value that is not empty (a Double, Single or Long item's
// unset value counts as empty): Name, QSL_Via, ADDRESS, EMAIL and WEB from
// any of them; the entity, location, zone, subdivision, membership and
// region items, and the user-defined items whose harvesting is checked,
// only from QSOs with the very same callsign. The first value taken sets the
// valid flag and stores the callsign as the Call value; the grid square
// taken from a QSO whose card (QSL_Rcvd V, S, Y, E, B or M) or LoTW
// confirmation with "G" confirms it sets the grid-confirmed flag. Failures
// are reported and leave what was taken.
void FilterPrevQSOs(const QString& callsign);

// The criteria of the QSOs with a base callsign in its portable forms: the
// callsign itself, behind a prefix, before a suffix, and with both. The
// callsign is a quoted literal (apostrophes doubled); one holding a pattern
// character of its own is compared exactly.
QString PrevQSOCriteria(const QString& baseCallsign);

} // namespace CorvelModule
