#pragma once

#include <QString>

// The fixed filters of the Log Page Display, each applied with its caption
// ("Filter: ...") through FilterDisplay; a rejected expression is shown to
// the operator.
namespace CorvelModule {

// The bands (modes) checked in the advanced filter window, each one term
// joined by " OR " ("TRUE" for all, "FALSE" for none; a mode family such as
// JT65 by Like "JT65*"); layered joins the active filter.
void FilterBand(bool layeredFilter = false);
void FilterMode(bool layeredFilter = false);
// The QSOs of a DXCC prefix (a Like pattern) and of a myQTH ID.
void FilterDXCCPrefix(const QString& prefix);
void FilterQTH(const QString& myQTHID);
// The QSOs that lack what every QSO needs, or whose satellite items
// disagree, or (checking on) with an invalid subdivision, or (with myQTHs)
// without a myQTH ID.
void FilterBroken();
// The QSOs whose Select item is "Y".
void FilterSelect();
// The QSOs begun within the moment the filter box holds: its second, minute,
// hour or day, whichever is the finest it names.
void FilterQSOBegin();
// The QSOs begun since the filter box's moment (useStored: since the stored
// moment; nothing without one); the stored moment becomes now (UTC).
void FilterSince(bool useStored);
// The QSOs within the advanced filter window's UTC range: a tolerance around
// a centre, or from a lower to an upper bound (blank: now).
void FilterDateRange(bool layeredFilter = false);
// The QSOs of the advanced filter window's contest (blank: any contest) and year.
void FilterContest();

} // namespace CorvelModule
