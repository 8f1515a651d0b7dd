#pragma once

#include "logdb/schema/FieldDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <vector>

// The award progress tables of a log as the log itself knows them: each
// award's table, its current layout, the Sort of its display, the field
// naming an entry, its realtime option, and the open log's progress dynaset
// over it. The log's opening, closing and creation read them here; the award
// tracking adds what only it knows (a new table's seeded rows, the window's
// displays: awards/kit/AwardKit.h).
namespace AwardTables {

// The awards in the award tracking's order.
enum Award { DXCC = 0, WAZ, Marathon, IOTA, VUCC, WAS, WPX };
inline constexpr int kAwardCount = 7;

// Adds the rows a new progress table starts with.
using Seed = void (*)(dao::Database& db);

// A text field of a table's layout and its width (a memo takes none).
struct Field {
    QString name;
    int width;
    bool memo = false;
    // A 16-bit number (width unused) in place of a text.
    bool integer = false;
};

struct AwardTable {
    Award id;
    // The award's name in messages and traces ("WAS") and its module
    // ("WASModule", "CorvelModule").
    QString name;
    QString module;
    // The table in the log, the Sort text of its display and the field
    // naming an entry.
    QString table;
    QString sort;
    QString keyField;
    // The current layout (DXCC's: logdb/schema/ProgressTableDefinitions.h) and its
    // unique index on the key field ("" for none; "PrimaryKey" names it the
    // primary key).
    std::vector<Field> fields;
    QString indexName;
    // Its index of "Realtime Progress Display" (IOTA 0, VUCC 1, WAS 2,
    // WPX 3); -1 for the award's own box (WAZ, Marathon) or none (DXCC).
    int realtimeIndex;
    // The rows a new table starts with while the award's option is on (the
    // WAZ's 40 zones, the Marathon's entities and zones, the WAS's states);
    // null where rows are added as entries are worked or recomputed (the
    // IOTA's come from the IOTA database at a recompute).
    Seed seed;

    int fieldCount() const;
};

const AwardTable& awardTable(Award award);

// Whether the award's realtime display option is on (DXCC: always).
bool DisplayOptionOn(Award award);

// Replaces the award's table in the database by one of its current layout
// with the rows of its seed while the award's option is on (DXCC's:
// CorvelModule::CreateProgressTable). Errors are reported, not passed on.
void CreateProgressTable(Award award, dao::Database& db);

// The definition of the log's DXCCCredit table (14 fields).
const std::vector<CorvelModule::FieldDefinition>& DXCCCreditFields();

// The open log's progress dynaset of the award (DXCC's: the log's Progress
// recordset), closed while no log is open.
dao::Recordset ProgressRecordset(Award award);
void SetProgressRecordset(Award award, const dao::Recordset& rs);

} // namespace AwardTables
