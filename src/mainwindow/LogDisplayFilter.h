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
// The QSOs whose PrimaryInvalid or SecondaryInvalid is "Y", captioned
// "Filter: Invalid Subdivisions".
void FilterInvalidSubidivisions();

} // namespace CorvelModule
