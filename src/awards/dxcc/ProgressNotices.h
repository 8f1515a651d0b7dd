#pragma once

#include <QString>
#include <QVariant>

// What the siblings hear of and ask about DXCC progress.
namespace CorvelModule {

// The answer to a sibling's "getprogress": "?" for a prefix with no Progress
// row; else for the two fields (index texts 0-19, either order) "F" when
// both are "F" or "V", "W" when both are not empty, "U" otherwise; a field
// whose index is not a number in 0-19 counts as empty. The prefix is
// compared as a bound value. Moves the DXCC progress recordset to the row.
QVariant GetProgress(const QString& prefix, const QString& firstField, const QString& secondField);

// "updatestatus" to the entity-lookup sibling with an entity's DXCCID and
// band-mode string: for the progress recordset's current row; for the
// entity with that code (nothing when it has no row); for the entity the
// sibling itself shows (its setting General\CurrentDXCCID; nothing while it
// names none).
void UpdateQuindleCurrentEntityProgress();
void UpdateQuindleEntityProgress(const QString& countryCode);
void UpdateQuindleProgress();

} // namespace CorvelModule
