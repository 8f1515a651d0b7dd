#pragma once

#include "platform/dao/Database.h"

// The award progress tables of a log in their current layouts
// (logdb/schema/AwardTables.h): each create operation replaces an existing table of
// the award and, where the award starts from a fixed list (its table's
// seed), adds its rows while the award's realtime progress is on. Status
// cells are one-letter texts, empty until progress is recomputed. Errors are
// reported, not passed on.

namespace WAZModule {

// WAZProgress: 24 fields (ZONE, MIXED, NOBAND, M160-M2, NOMODE, SSB, CW,
// RTTY, AM, SSTV, DIGITAL, SAT, EME, BandModes), unique index ZONE, one row
// per CQ zone 1-40.
void CreateWAZProgressTable(dao::Database& db);

} // namespace WAZModule

namespace MarathonModule {

// MarathonProgress: 21 fields (CODE, NAME, SORTNAME, MIXED, NOBAND,
// M160-M2, NOMODE, SSB, CW, DIGITAL), one row per valid DXCC entity of the
// DXCC progress recordset (CODE its country code, NAME its prefix) and one
// per CQ zone (CODE "Z" and the zone number).
void CreateMarathonProgressTable(dao::Database& db);

} // namespace MarathonModule

namespace IOTAModule {
// IOTAProgress: 6 fields (GROUP, MIXED, RSGB, NAME memo, HF, VHF), unique
// index GROUP, one row per group of the IOTA database (awards/iota), added
// in one transaction.
void CreateIOTAProgressTable(dao::Database& db);
} // namespace IOTAModule

namespace VUCCModule {
// VUCCProgress: 9 fields (GRID, MIXED, M6, M2, CM125, CM70, CM33, CM23, SAT),
// index PrimaryKey on GRID; rows are added as grid squares are worked.
void CreateVUCCProgressTable(dao::Database& db);
} // namespace VUCCModule

namespace WASModule {
// WASProgress: 26 fields (STATE, MIXED, NOBAND, M160-M2, CM125, CM70, SAT,
// EME, NOMODE, PHONE, CW, RTTY, DIGITAL, SSTV, FT8, FT4), index PrimaryKey on
// STATE, one row per US state.
void CreateWASProgressTable(dao::Database& db);
} // namespace WASModule

namespace WPXModule {
// WPXProgress: 18 fields (PREFIX, MIXED, NOBAND, M160, M80, M60, M40, M30,
// M20, M17, M15, M12, M10, M6, NOMODE, SSB, CW, DIGITAL), index PrimaryKey on
// PREFIX; rows are added as prefixes are worked.
void CreateWPXProgressTable(dao::Database& db);
} // namespace WPXModule
