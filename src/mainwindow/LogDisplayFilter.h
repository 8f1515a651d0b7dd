#pragma once

#include <QString>

// Filtering the Log Page Display by an expression, as the commands that
// narrow it to the QSOs they concern use it.
namespace CorvelModule {

// Applies the filter expression (with combine, in addition to the current
// filter) and shows its caption ("Filter: ...") in the filter frame. A
// current QSO with unsaved changes is validated and stored first: with an
// invalid item the operator is told, nothing changes and the result is
// false. The current QSO stays current when the new display holds it, else
// the display is positioned by its sort. The reopening of the display
// writes no QSO through the after-save processing.
bool FilterDisplay(const QString& filter, const QString& caption, bool unused, bool combine);
// Shows the QSOs of the filter expression together with the current QSO,
// which stays current with its unsaved edits: nothing is stored, so that
// whoever edits the QSO decides whether it is written (a QSO whose callsign
// was just typed matches the filter only once it is stored). Without a
// stored current QSO (none, or a row still being added) the display keeps
// its rows and the result is false.
bool FilterDisplayKeepingCurrent(const QString& filter, const QString& caption);
// The QSOs whose PrimaryInvalid or SecondaryInvalid is "Y", captioned
// "Filter: Invalid Subdivisions".
void FilterInvalidSubidivisions();

} // namespace CorvelModule
