#pragma once

#include "platform/dao/Schema.h"

#include <vector>

namespace dao {
class Database;
}

// The indexes of table QSOs: QSO_Begin (the display's time order), Call
// (a station's QSOs; with band, mode and begin, an import's duplicate check), DXCCID (an entity's QSOs, the need colour of a
// callsign; with the mode, the colour's mode question; with the columns of
// its progress rebuild, the entity's grouped count) and the QSO number (finding a QSO again by its number), and the
// parts of Call after its last "/" and between its first and last "/" (the
// previous-QSO and callsign filters' portable forms, Like "*/x" and
// Like "*/x/*").
namespace CorvelModule {

const std::vector<dao::IndexInfo>& QSOTableIndexes();

// Creates on the log's QSOs table each of these indexes it lacks (a log made
// by an earlier release); true when it has them all afterwards.
bool AddMissingQSOIndexes(dao::Database& db);

} // namespace CorvelModule
