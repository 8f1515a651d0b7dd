#pragma once

#include "awards/kit/AwardKit.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "logdb/Items.h"

#include <array>
#include <vector>

class AwardProgressUI;
namespace platform::forms {
class DataGrid;
}

struct ProgressNotice;

// The IOTA vocabulary: groups named by a continent and a number (EU-005),
// the status letters of the IOTAProgress cells (" WRCV") and a QSO's status
// from its confirmation items.
namespace IOTAModule {

// A parsed group designator; continent and number mean something only when
// valid.
struct IOTADesignator {
    qint16 continent = 0;
    qint16 number = 0;
    bool valid = false;
    // "EU-005" ("" when not valid).
    QString normal() const;
};

// "AF", "AN", "AS", "EU", "NA", "OC", "SA" for 0-6; "" otherwise.
QString IotaContinent(int index);
// What operators, callbooks and files write: "EU-005", "eu-5", "EU005",
// "EU5", "EU 5", "Eu_7"; groups 1-999.
IOTADesignator GetIota(const QString& candidate);
// " WRCV"[value] (" " for 0); "" outside 0-4.
QString IOTAStatusCharacter(int value);
// "W" "X" "Q" 1, "R" 2, "C" "S" 3, "V" 4, anything else 0; exact, case
// included.
qint16 IOTAStatusValue(const QString& letter);

// The items a QSO's IOTA status is read from, in this order.
inline constexpr std::array<int, 5> kIOTAConfirmationItems = {Item::IOTAVerified, Item::QSL_Rcvd, Item::QSL_Sent,
                                                              Item::APP_Varnoke_LotW_QSL_RCVD,
                                                              Item::APP_Varnoke_ClubLog_QSL_Rcvd};
using IOTAConfirmationItems = std::array<QString, 5>;
// The status (0-4) a QSO accepted for IOTA earns: its own IOTAVerified
// first, then card, LoTW and Club Log (eQSL plays no part).
qint16 IOTAConfirmationStatus(const IOTAConfirmationItems& items);
qint16 IOTAConfirmationStatus(const dao::Recordset& qsos);
// Category 0 Mixed always; 1 HF below 50 MHz (an empty frequency is 0);
// 2 VHF from 50 MHz.
bool QSOInIOTACategory(double freqMHz, int category);
bool QSOInIOTACategory(const dao::Recordset& qsos, int category);

// --- the IOTA database ------------------------------------------------------

// One group of the IOTA database's Location table.
struct IOTAGroupInfo {
    QString tag;
    // " " for Null; "D" marks a deleted group.
    QString status;
    QString name;
};
// The groups of the IOTA database in the table's order, read once per run
// (again when the database's path changed, or after ForgetIOTAReference,
// which also lets the missing database be said again unless asked to keep
// that); empty when the file is missing or cannot be read.
const std::vector<IOTAGroupInfo>& IOTAReferenceGroups();
// The group of a tag (its normal form), null when the database has none.
const IOTAGroupInfo* IOTAReferenceGroup(const QString& tag);
// Whether the database could be read.
bool IOTAReferencePresent();
// "IOTA.mdb is missing: place it in <folder>".
QString IOTAMissingText();
// Says IOTAMissingText in a box, once per run; true when the database is
// missing (said now or before).
bool SayIOTADatabaseMissingOnce();
// The same while the award tracking window shows the IOTA tab of a log that
// tracks IOTA.
void SayIOTADatabaseMissingOnTab(AwardProgressUI& ui);
void ForgetIOTAReference(bool missingSaid = true);
// The IOTA database read from this file rather than from beside the entity
// database ("" for that again); forgets what was read.
void UseIOTADatabase(const QString& path);

// --- the table in the log ---------------------------------------------------

// (CreateIOTAProgressTable: awards/kit/AwardProgressTables.h.)
// IOTAProgress replaced in the database and seeded from the IOTA database
// (one row per group, its cells "", RSGB " " for a Null status), in one
// transaction; nothing is seeded while IOTA is not tracked.
// The table emptied and seeded again, the progress dynaset reopened on it.
void InitializeIOTAProgressTable(dao::Database& db);
// Every row deleted in one statement, while IOTA is tracked.
void ClearIOTAProgress();
// The tracking box's actions on the open log: the table made, seeded and
// bound to the tab; the table dropped ("" when dropped, else why not).
void CreateIOTAProgressTableInLog();
QString DestroyIOTAProgressTableInLog();

// --- progress by QSO ----------------------------------------------------------

// The kit's per-QSO raise: the QSO's IOTA item brought to its normal form,
// its group's MIXED and HF or VHF cell raised; broken marks under flagBroken.
AwardKit::Descriptor::Raised RaiseIOTAProgress(dao::Recordset& qsos, bool flagBroken);
// The group's row rebuilt from the log's QSOs of the group (no threshold).
void RebuildIOTAGroup(const QString& group);
// (NoticeIOTA and RecomputeIOTAProgress, which the callers name: awards/kit/AwardUpdates.h.)
// The row's level and a changed QSO's threshold as the recompute compares
// them (on the ProgressValue scale; 100 always rebuilds).
int IOTARowLevel(const QString& mixed, const QString& hf, const QString& vhf, int bandColumn, bool beforeStart);
int IOTAThreshold(const QString& qslRcvd, const QString& lotwRcvd, const QString& clubLogRcvd,
                  const QString& iotaVerified);
// 1945-11-15: earlier QSOs count for nothing.
double IOTAAwardStartDate();

// --- the card's advice ----------------------------------------------------------

// The current QSO's items the need reads, as their boxes hold them.
struct IOTANeedItems {
    QString begin, freq, myQTH, iota, call;
};
// The IOTA item as typed when verifying the card adds IOTA credit in a
// tracked category (Mixed, HF below 50 MHz, VHF from 50 MHz); "" otherwise.
// A group without a row is a line in the error log.
QString IOTAVerificationNeeded(const IOTANeedItems& items);
// Of the main window's item boxes.
QString IOTAVerificationNeeded();

} // namespace IOTAModule

// The IOTA award's side of its tab: the frame caption's filter description
// and the report. Columns are IOTAProgress field indexes (0 GROUP, 1 MIXED,
// 2 RSGB, 3 NAME, 4 HF, 5 VHF).
namespace IOTAModule {

// A double-click on a cell of the grid: the Log Page Display shows the
// QSOs of the entry for the cell's column.
void ShowIOTACellInLog(int column, const QString& group);

// The display filter of the panel: Mixed, HF or VHF for the ticked boxes,
// the continent's groups, without deleted groups unless included; sets the
// caption's filter description.
QString IOTAProgressFilter(AwardProgressUI& ui, QString& description);
// Without the IOTA database the caption says so (true); else the tab's.
bool IOTACaption(const QString& description);
// The report's head: continent, band category and, always last, the deleted
// groups' line.
QStringList IOTAReportHead(AwardProgressUI& ui);
// After the grid's layout: the GROUP column as wide as its 8 characters.
void WidenIOTAGroupColumn(AwardProgressUI& ui);
// A cell's tip: the group's RSGB status, the category's letter.
QString IOTACellTip(platform::forms::DataGrid& grid, int row, int column);
// The IOTA report of a kind (0 progress, 1 submission report, 2 submission
// assembly), written by the reports (awards/window/AwardReportsLink.h).
void GenerateIotaReport(int kind, const QString& pathname);

} // namespace IOTAModule
