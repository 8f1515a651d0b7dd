#pragma once

#include "awards/kit/AwardKit.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class AwardProgressUI;
struct ProgressNotice;

namespace platform::forms {
class DataGrid;
}

// The CQ DX Marathon's side of its tab. Columns are MarathonProgress field
// indexes (0 CODE, 1 NAME, 2 SORTNAME, 3 MIXED, 4 NOBAND, 5-16 M160-M2,
// 17 NOMODE, 18 SSB, 19 CW, 20 DIGITAL).
namespace MarathonModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowMarathonCellInLog(int column, const QString& code);

// "(Band = '20M') and (QSO_BEGIN >=#2024-01-01#)" for 5-16; "".
QString GetMarathonBandFilter(int column);
// The mode condition and the start date for 18-20; "" when no mode counts
// (or for another column).
QString GetMarathonModeFilter(int column);
// The QSOs of a Marathon code: a zone ("Z5"), a region ("206-IT9") or an
// entity ("291").
QString GetMarathonCodeFilter(const QString& code);
// The name of a code: "CQ zone 5", the region's name or the entity's name.
QString GetMarathonCodeName(const QString& code);
// The display filter of the panel: Mixed, the band or the mode column (not
// both) for Unworked and Worked; sets the caption's filter description.
QString MarathonProgressFilter(AwardProgressUI& ui, QString& description);
// "2024 Marathon Award Progress: 12 low and nominal risk Countries and
// Zones" and the filter's description (the caption without a count when the
// display cannot say).
bool MarathonCaption(const QString& description);
// After the kit's layout: the Name column narrowed, the status columns
// right-aligned.
void AlignMarathonGridColumns(AwardProgressUI& ui);
// A cell's tip: worked or not worked for the column.
QString MarathonCellTip(platform::forms::DataGrid& grid, int row, int column);
// The year of the Marathon setup's submission ("" when none is set).
QString GetMarathonSetupYear();
// The number in that box, the year whose Marathon progress is tracked; 0 when
// its text is no number.
int MarathonSetupYearNumber();
// The Marathon report of a year (the submission with its XML entry), from
// the award window or not, with the click's key mask, to a pathname (""
// for the default one). False when no report is installed.
bool GenerateMarathonProgressReport(int year, bool submission, bool awardWindow, int verifyShift,
                                    const QString& pathname);

// --- progress by QSO ---------------------------------------------------------

// A cell's letter read back: "W", "V", "S", "C", "R", "X" and "Q" are worked
// (1); "", " ", "I" and anything else unworked (0).
qint16 MarathonStatusValue(const QString& letter);
// The QSO's propagation mode (any case, blanks around it) is one the
// Marathon counts: a terrestrial one, or none while "Include no prop" is
// checked.
bool MarathonPropagationPasses(const QString& propMode);
// 0 " ", 1 "W", 2 "R", 3 "C", 4 "V"; "" otherwise.
QString MarathonStatusCharacter(qint16 level);
// The per-QSO raise (the update loop's hook): a QSO of the tracked year that
// passes the Marathon's rules (myQTH, no satellite, a terrestrial
// propagation mode, a valid call that is not mobile at sea or in the air,
// the power limit) raises its country row (an entity, a counted CQ-WAE
// region, 522 for Kosovo) and its zone row to "W" unless its risk marks,
// its WAZ invalid mark or a QSL_Rcvd "I" keep it from that row. With
// flagBroken an invalid call is marked broken. Found and changed only when
// a cell rose.
AwardKit::Descriptor::Raised RaiseMarathonProgress(dao::Recordset& qsos, bool flagBroken);
// The spot collector's notice: the DXCC prefix, the entity (522 for
// Kosovo), the region counted apart ("" when none) and the CQZ item.
ProgressNotice NoticeMarathon(const dao::Recordset& qsos);
// The rebuild of one row ("291", "279-GM/S", "Z14") from the tracked year's
// QSOs, whatever the changed QSO's items.
void RebuildMarathonCode(const QString& code);

// --- the table ----------------------------------------------------------------

// The rows of a new table for the tracked year: the log's valid entities by
// prefix (and the deleted 85 and 255 up to 2010, 151 up to 2012), the CQ
// regions of the CQ-WAE table (not YU8), then zones Z1-Z40 ("Zone n",
// sorted as "ZZZZZZZZnn" after every country); 21 cells each.
// place, when given, follows the work: 1 the entities read, 5 a region
// (i its number), 7 a zone (i its number).
struct SeedPlace {
    int state = 0;
    int i = 0;
};
std::vector<QStringList> MarathonSeedRows(dao::Database& db, SeedPlace* place = nullptr);
// Adds those rows to the new table (errors reported with the place, the
// table's dynaset then closed).
void SeedMarathonProgress(dao::Database& db);
// Tracking switched on: the table made and seeded in the open log, shown
// unfiltered; switched off: the log closed, the table deleted and the log
// opened again ("" when dropped, else why not).
void CreateMarathonProgressTableInLog();
QString DestroyMarathonProgressTableInLog();

} // namespace MarathonModule
