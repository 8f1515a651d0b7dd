#pragma once

#include <QString>
#include <QtGlobal>

// Filtering the Log Page Display by an expression, as the commands that
// narrow it to the QSOs they concern use it.
namespace CorvelModule {

// Applies the filter expression ("" all QSOs) to the Log Page Display under
// its caption ("Filter: ..."); refine joins it to the active filter
// ("(active) and (filter)", the captions alike) unless there is none or it
// is the same. A current QSO with unsaved changes is validated and stored
// first: with an invalid item the operator is told, the display is not
// rebuilt and the result is false. The current QSO (its Call and QSO_Begin)
// stays current when the new display holds it, else the display goes to its
// last row under "QSO_Begin" and its first under any other sort. A filter
// the database rejects is reported when reportBadFilter, and the whole log
// is shown under "Filter: None" (GetFilterDisplayBadFilter tells); the
// result is then true, and a caller's caption variable reads "None". False
// after an unexpected failure too.
bool FilterDisplay(const QString& filter, QString& caption, bool reportBadFilter, bool refine = false);
// The same for a caption the caller keeps no variable of.
inline bool FilterDisplay(const QString& filter, const QString& caption, bool reportBadFilter, bool refine = false) {
    QString shown = caption;
    return FilterDisplay(filter, shown, reportBadFilter, refine);
}
// Applies a filter and a sort together (clearing the display to a saved
// sort): the captions of the filter and sort frames, then the first row when
// selectFirstRow, else the last. A rejected filter or sort shows the whole
// log in the time order under "Filter: None", and a caller's filter caption
// variable reads "None".
void FilterSortDisplay(const QString& filter, QString& filterCaption, const QString& sort,
                       const QString& sortCaption, bool selectFirstRow, bool reportBadFilter);
inline void FilterSortDisplay(const QString& filter, const QString& filterCaption, const QString& sort,
                              const QString& sortCaption, bool selectFirstRow, bool reportBadFilter) {
    QString shown = filterCaption;
    FilterSortDisplay(filter, shown, sort, sortCaption, selectFirstRow, reportBadFilter);
}
// Shows the QSOs of the filter expression together with the current QSO,
// which stays current with its unsaved edits: nothing is stored, so that
// whoever edits the QSO decides whether it is written (a QSO whose callsign
// was just typed matches the filter only once it is stored). Without a
// stored current QSO (none, or a row still being added) the display keeps
// its rows and the result is false.
bool FilterDisplayKeepingCurrent(const QString& filter, const QString& caption);
// Makes the QSO stored in the row (its bookmark's rowid, taken from any
// recordset over the log's QSOs) the current row of the Log Page Display;
// false when the display does not hold that row. A QSO is found again by its
// row, never by its QSO number, which an older log may hold twice.
bool MoveLogDisplayToRow(qint64 rowid);
// The QSOs whose PrimaryInvalid or SecondaryInvalid is "Y", captioned
// "Filter: Invalid Subdivisions".
void FilterInvalidSubidivisions();

} // namespace CorvelModule
