#pragma once

#include <QString>
#include <QtGlobal>

// SQL filters: filter expressions over the QSO items with comments and
// macro tokens, expanded and then applied to the Log Page Display.
namespace CorvelModule {

// The text without its comments ("//" to the next "//", or else to the
// next "\\"; an opener with neither closer stays with what follows it) and
// with its tokens replaced, in any case of letters: <FILTERTEXTBOX> (the
// filter box as typed), <XCVRTXBAND>, <XCVRRXBAND>, the mode lists
// <PHONEMODES>, <DXCCDIGIMODES>, <PSKMODES>, <USERDIGIMODES1>,
// <WAZDIGIMODES>, <WPXDIGIMODES>, <WASDIGIMODES> ("('A','B')", "()" for
// none), <FILTERTEXTBOXDXCCID> (the entity of the filter box's callsign, "0"
// for none), Deleted_Entity (the log's deleted entities, "DXCCID in (...)")
// and "USER_" + a user-defined item's caption (its field name; the longest
// caption first). Values go in as they are; the result is still only a
// filter for the translator. A failure is reported and gives "".
QString ExpandQuery(const QString& query);
// SQL filter index (0-15) of the advanced filter window, the filter box's
// text, or an expression, expanded and applied under "Filter: " and the
// expanded text (joined to the active filter when layered). The first two
// tell the operator about a rejected expression; FilterSQLExpression says
// nothing and answers false for it.
void FilterSQL(qint16 index, bool layeredFilter = false);
void FilterPanelSQL(bool layeredFilter = false);
bool FilterSQLExpression(const QString& expression, bool layeredFilter = false);

} // namespace CorvelModule
