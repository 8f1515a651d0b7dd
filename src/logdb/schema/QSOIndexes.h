#pragma once

#include "platform/dao/Schema.h"

#include <vector>

namespace dao {
class Database;
}

// The indexes of table QSOs: QSO_Begin (the display's time order), Call
// (a station's QSOs; with band, mode and begin, an import's duplicate check), DXCCID (an entity's QSOs, the need colour of a
// callsign; with the mode, the colour's mode question; with the columns of
// its progress rebuild, the entity's grouped count) and the QSO number (finding a QSO again by its number), the
// parts of Call after its last "/" and between its first and last "/" (the
// previous-QSO and callsign filters' portable forms, Like "*/x" and
// Like "*/x/*"), and the award items an award cell filters on (DXCCPrefix
// and CQZ with the items of their cells' filters and order, CQZ also with
// the items its zone rebuild reads, PFX, IOTA, State and the four grid
// items), the DXCC credit a QSO is linked to, an entity's QSOs by date, and
// the QSOs whose card or LoTW item holds the DXCC submission mark "S".
namespace CorvelModule {

const std::vector<dao::IndexInfo>& QSOTableIndexes();

// Creates on the log's QSOs table each of these indexes it lacks (a log made
// by an earlier release), and makes anew one it holds on other fields; true
// when it has them all afterwards.
bool AddMissingQSOIndexes(dao::Database& db);

// Gives each award progress table of the log that lacks one a unique index
// on its key (Progress CountryCode, WAZProgress ZONE, IOTAProgress GROUP,
// VUCCProgress GRID, WASProgress STATE, WPXProgress PREFIX; MarathonProgress
// has none), so that finding an entry reads one index entry; a table whose entries repeat a key keeps going without it
// (the error log says so).
void AddMissingAwardKeyIndexes(dao::Database& db);

// The indexes of the log's DXCCCredit table: ARRLQSONumber (a credit found
// by the ARRL's number) and Call, CountryCode, Date, Band and Mode (a credit
// found by its contents).
const std::vector<dao::IndexInfo>& DXCCCreditTableIndexes();

// Creates on the log's DXCCCredit table each of these indexes it lacks (a
// log made by an earlier release); a failure is logged, and the credits are
// then searched without it.
void AddMissingDXCCCreditIndexes(dao::Database& db);

} // namespace CorvelModule
