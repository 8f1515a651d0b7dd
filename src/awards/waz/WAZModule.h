#pragma once

#include "logdb/Items.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <utility>

class AwardProgressUI;

// The WAZ award's vocabulary: the columns of the log's table WAZProgress,
// their fields and start dates, and the status letters its cells hold.
namespace WAZProgressTableDefinitions {

// The column numbers: the zone, the zone as a whole, the bands (2 none,
// 3 160m ... 12 6m, 13 2m, never credited), the modes (14 none, 15 SSB ...
// 20 digital, 21 satellite, 22 EME; the last two are never credited by a
// QSO's mode) and the band-mode status string.
enum Column : qint16 {
    ZoneColumn = 0,
    MixedColumn = 1,
    NoBandColumn = 2,
    FirstBandColumn = 3,
    LastBandColumn = 12,
    M2Column = 13,
    NoModeColumn = 14,
    FirstModeColumn = 15,
    LastModeColumn = 20,
    SatColumn = 21,
    EMEColumn = 22,
    BandModesColumn = 23,
};
inline constexpr int kColumnCount = 24;
inline constexpr int kBandModesLength = 88;
inline constexpr int kZoneCount = 40;

// The field of a column ("ZONE", "MIXED", ..., "BandModes"); "" outside 0-23.
QString WAZFieldName(int column);
// Its width in characters: 1 for a status cell, 88 for BandModes, 0 for
// ZONE and outside 0-23.
int WAZFieldSize(int column);

// The 5-band option (any non-zero value sets it): the 80, 40, 20, 15 and
// 10 m columns count from 1979 instead of 1973. Stored cells are not
// touched.
void Update5BandWAZDates(int fiveBand);
bool FiveBandWAZ();

// "160M" ... "6M", "2M" for the band columns 3-13; "" otherwise.
QString WAZBandFieldName(int column);

} // namespace WAZProgressTableDefinitions

// The WAZ award's side of its tab: the Log Page Display conditions of its
// band and mode columns, the frame captions, the detail grid and the report.
// Columns are WAZProgress field indexes (3-13 M160-M2, 14 NOMODE, 15-20
// SSB, CW, RTTY, AM, SSTV, DIGITAL).
namespace WAZModule {

// As WAZBandFieldName; and the mode column's name with "Sat" (21) and "EME"
// (22), the texts registry keys and report captions are made from.
QString WAZBandName(int column);
QString WAZModeName(int column);

// Whether the mode table marks the mode (compared without regard to case)
// as counting as RTTY, or as digital, for WAZ; false for an empty mode.
bool CountsForWAZRTTY(const QString& mode);
bool CountsForWAZDigital(const QString& mode);

// The status letters of the cells: "" or " " 0, "W" "Q" "X" 1, "R" 2, "C"
// "S" 3, "V" 5, anything else (lower case included) 0.
qint16 WAZStatusValue(const QString& status);
// " WRCSV"[value]: " " for 0 ... "V" for 5; "" above 5 and (reported) below 0.
QString WAZStatusCharacter(qint16 value);
// The status a logged QSO earns for WAZ (0, 1, 2, 3 or 5) from its card,
// eQSL, LoTW and verification items at the recordset's row, or from those
// items' texts in the order of kWAZConfirmationItems.
qint16 WAZConfirmationStatus(const dao::Recordset& qsos);
inline constexpr std::array<int, 7> kWAZConfirmationItems = {
    Item::WAZVerified, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_EQSL_QSL_RCVD,
    Item::APP_Varnoke_EQSL_MEMBER, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotWConfirmation};
using WAZConfirmationItems = std::array<QString, 7>;
qint16 WAZConfirmationStatus(const WAZConfirmationItems& items);
// "Y" for a QSO whose card was received (QSL_Rcvd V, S, Y, E, B or M), " "
// otherwise.
QString WAZCardStatus(const dao::Recordset& qsos);
// Raises a band-mode position of the zone row in edit (the caller saves it)
// to the status on the queue's scale (1 W, 2 R, 3 C, 7 V); nothing for band
// column 2 or mode column 14, or a status not above the position's.
void UpdateWAZProgressBandModes(dao::Recordset& zoneRow, qint16 status, int bandColumn, int modeColumn);

// Whether the operator seeks the WAZ award of a column (14 and above: its
// mode box, "ModeNone" for 14; below: its band box, "BandNone" for 2), or of
// a band-mode slot (the box at the slot's band-mode position); false, with
// the error reported, for a column without a box.
bool WAZAwardSought(int column);
bool WAZBMAwardSought(int bandColumn, int modeColumn);

// The zone a CQZ item names (1-40; "05" is 5), 0 for anything else.
int WAZZoneOf(const QString& cqz);

// The table in the open log (a log tracks WAZ exactly when it has it).
// Creates it with its 40 empty zone rows, opens its progress dynaset sorted
// by zone and binds the tab's display; nothing while no log is open or
// opening.
void CreateWAZProgressTableInLog();
// Drops it: the log is closed, the table deleted and the log opened again;
// "" when dropped, else why not (the log is open again with its table).
QString DestroyWAZProgressTableInLog();
// Every row of the progress dynaset deleted, one at a time with the
// window's events run between them, while WAZ is tracked.
void ClearWAZProgress();
// The table refilled with its 40 empty zone rows, the progress dynaset
// reopened on it (nothing while WAZ is not tracked).
void InitializeWAZProgressTable(dao::Database& db);
// The tab's display opened again from the progress dynaset, keeping its
// filter (nothing while WAZ is not tracked).
void RefreshWAZProgress();

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowWAZCellInLog(int column, const QString& zone);

// "(Band = '20M') and (QSO_BEGIN >=#1973-01-01#)".
QString GetWAZBandFilter(int bandColumn);
// The mode condition of a mode column ("" when no mode of the mode table
// counts for RTTY or digital; "" for NOMODE) and the date it counts from.
std::pair<QString, double> GetWAZModeFilterInfo(int modeColumn);
// The mode condition and " and (QSO_BEGIN >=#date#)".
QString GetWAZModeFilter(int modeColumn);
// The band condition (none for NOBAND), the mode condition (none when
// empty) and the later start date, joined by " and ".
QString GetWAZBandModeFilter(int bandColumn, int modeColumn);

// The display filter of the panel: Mixed, the band or the mode column, or
// both through the band-mode status string; sets the caption's filter
// description.
QString WAZProgressFilter(AwardProgressUI& ui, QString& description);
// After the display is filtered again: the detail shown while rows are
// left.
void ShowWAZDetail(AwardProgressUI& ui);

} // namespace WAZModule
