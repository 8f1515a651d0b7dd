#pragma once

#include "adif/import/ImportState.h"
#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

// One record of a LoTW report as it is applied to the log: what the matching
// found and what the phases of a confirmation share (the flags of the
// location and award checks, the confirmation letters, the values each
// reconciled item holds afterwards and the keys a replaced item had). It
// lives for one record and carries the record's values (the record the
// reader handed over, values()) to the phases.
namespace ADIF {

struct LoTWRecord {
    explicit LoTWRecord(QSORecord& values) : record(&values) {}

    // The record's values as the import read them.
    QSORecord* record;
    QSORecord& values() const { return *record; }

    // The matching.
    QString TheMode;
    QString MatchCriteria;
    // QSOs the criteria met before the match whose mode did not pass.
    std::vector<dao::Bookmark> EarlierCandidates;
    bool ModeFamilyMatched = false;
    QString MatchedLoggedMode;
    QString QSOBeginText;
    double QSOBeginDate = 0;

    // Status and credit.
    QString LoggedMode;
    bool LotWConfirmed = false;
    bool VerifiedViaLoTW = false;
    qint16 LoTWDXCC = 0;

    // Location validity.
    bool WASEntity = false;
    bool CountyStateMismatch = false;
    QString PriorLoTWConfirmations;
    QString LoTWConfirmations;
    bool LoTWGridsValid = false;
    bool LoTWStateValid = false;
    bool LoTWCQZoneValid = false;
    qint16 RecordVUCCBandIndex = -1;

    // Award candidates.
    qint16 WASBand = 2;
    qint16 WASMode = 18;
    qint16 WAZBand = 2;
    qint16 WAZMode = 14;
    bool WAZCountable = false;
    bool MyQTHFound = false;
    bool MyQTHValidForVUCC = false;
    bool MyQTHValidForWAS = false;
    bool MyQTHValidForIOTA = false;
    bool CQZoneConfirmed = false;
    bool IOTAConfirmed = false;
    bool DigitalModeConfirmed = false;

    // The items replaced by LoTW's values, with what they held.
    bool DXCCIDUpdated = false;
    QString PreviousDXCCPrefix;
    QString PreviousDXCCID;
    bool CQZUpdated = false;
    QString PreviousCQZ;
    bool StateUpdated = false;
    QString PreviousState;
    bool GridUpdated = false;
    QString PreviousGrid;
    std::array<QString, 4> PreviousLoggedGrids;
    QString UpdatedGridSquares;
    bool PrefixUpdated = false;
    QString PreviousPrefix;

    // Per item, the logged value once it was reconciled.
    std::array<QString, Item::Count> PostSyncData;
    // The NPOTA parks LoTW reports beyond the logged ones.
    QString UnloggedNPOTAParks;
    QString LoggedStateBeforeSync;
    QString DeducedARRLSection;

    // The step reached, for the error report.
    int State = 0;
};

// ---- The record's QSO ---------------------------------------------------------

// The QSO start from the record's QSO_DATE and TIME_ON (seconds 0-59 when
// TIME_ON has six characters); false when it is no date.
bool BuildQSOBegin(LoTWRecord& rec);

enum class MatchOutcome { Matched, NoMatch, ModeMismatch };
// Finds the logged QSO among the rows of rs (the Log Page Display's): the
// first in its order that the criteria meet and whose mode passes the mode
// group's check becomes the current row. No match and a mode mismatch are
// reported when "Report unmatched" is set. accepted: the accepted-QSO
// importer's groups and window.
MatchOutcome MatchRecord(dao::Recordset& rs, LoTWRecord& rec, bool accepted, const QString& trace);
// The other QSOs the match's criteria meet (the current row moves past the
// match); "duplicate QSO in log" is reported when there are any.
std::vector<dao::Bookmark> FindDuplicates(dao::Recordset& rs, const LoTWRecord& rec, const QString& trace);
// Every QSO of the callsign among the rows the Log Page Display shows
// becomes a LoTW member, in one statement (once per callsign in a run).
// While a report's record loop runs with the display unfiltered, the
// callsign is kept for MarkPendingLoTWMembers instead.
void MarkLoTWMembers(const QString& call);
// The callsigns a report's record loop kept made LoTW members: their QSOs
// found through the call index, then marked in one pass in file order (each
// page written once, not once per callsign that has a QSO on it), with
// `between` called between the pass's slices (false stops it: the QSOs not
// reached stay as they were, for the next reading of the report). False
// when `between` stopped it.
bool MarkPendingLoTWMembers(const std::function<bool()>& between);

// ---- The record imports (the report's record loop hands them each record) ----

// A record of a confirmation report (import modes 3-5).
void ImportLotWQSLRecord(QSORecord& record, dao::Recordset& rs);
// A record of an accepted-QSO report (import mode 2).
void ImportLotWQSORecord(QSORecord& record, dao::Recordset& rs);

// ---- The phases of a confirmation, on the matched QSO's row ------------------

// LoTW's verdict: accepted, confirmed, or confirmed with DXCC credit. A
// confirmed record leaves the row in edit for the phases that follow (and
// rec.LotWConfirmed set); any other outcome is saved or left alone here.
void ApplyConfirmationStatus(dao::Recordset& rs, LoTWRecord& rec);
// The reported location corrected and judged; the VUCC candidate notes.
void CheckLocationValidity(dao::Recordset& rs, LoTWRecord& rec);
// The WAS and WAZ candidate notes, the myQTH, and the entity, continent,
// zones, IOTA and prefix reconciled.
void CheckAwardCandidates(dao::Recordset& rs, LoTWRecord& rec);
// The logged grid squares against LoTW's.
void ReconcileGridSquares(dao::Recordset& rs, LoTWRecord& rec);
// The digital mode both stations logged, and the letter "M".
void CheckWAZDigitalMode(dao::Recordset& rs, LoTWRecord& rec);
// The NPOTA parks, the state and the ARRL section.
void ReconcileStateSectionAndPark(dao::Recordset& rs, LoTWRecord& rec);
// The county against the state, the confirmation letters, the subdivision
// marks; the row saved; the callsign progress window refreshed.
void CheckCountyAndSave(dao::Recordset& rs, LoTWRecord& rec);
// The spot collector's notification opened (before the award notes).
void StartAwardNotification();
// One results line per award that the confirmation gives something new;
// WAZ progress applied between its readings.
void WriteAwardCreditNotes(dao::Recordset& rs, LoTWRecord& rec);
// The other awards' progress applied, and the rows the replaced entity,
// zone, grid squares, state or prefix left recomputed.
void UpdateAwardProgress(dao::Recordset& rs, LoTWRecord& rec);

// ---- Plausibility and compatibility of LoTW's values --------------------

// Reads "ValidZones.txt" of the Databases folder into the valid-zone table,
// once per run (until it has been read whole). A file that cannot be opened
// is reported and told to the operator at every call.
void LoadValidZoneArray();
bool ValidZonesLoaded();
// The number is one of the list's ("5" or "3, 4,5"); an empty list holds none.
bool CheckZone(const QString& zones, qint16 zone);
// The zone is valid for the entity of the record's DXCCID: always for an
// entity outside 1-1000 and while the table is not loaded.
bool ValidCQZone(const QSORecord& record, qint16 zone);
bool ValidITUZone(const QSORecord& record, qint16 zone);
// Whether the record's value of the item may be used; brings it into the
// log's form in place (capitals, the IOTA form EU-005, the grid square's
// case). False, and a report, on an unexpected error.
bool ImportedFieldReasonable(QSORecord& record, int item);
// Whether the record's value of the item means the logged one (a grid square
// inside the other, zones equal as numbers, a county with or without its
// state, a park list holding the other); may write a more precise grid
// square into the row, and sets rec.UnloggedNPOTAParks. False, and a report,
// on an unexpected error.
bool DataIsCompatible(dao::Recordset& rs, int item, LoTWRecord& rec);

// ---- Item reconciliation --------------------------------------------------

// Reconciles one item of the matched QSO (the row in edit) with the record
// under the mismatch mode: fills an empty item, accepts a compatible value,
// else overwrites, asks or keeps, with the notes of the results file. True
// when the logged value agrees with LoTW's afterwards.
bool SyncField(dao::Recordset& rs, int item, LoTWRecord& rec);

// ---- Grid squares -----------------------------------------------------------

bool GridsAreCompatible(const QString& logged, const QString& lotw);
QString AppendGrid(const QString& list, const QString& grid);
void UpdateLoggedGridsFromLoTW(dao::Recordset& rs, LoTWRecord& rec);

// The VUCC column of a record's band: 0 for 13 cm and up, 2-7 for 6 m to
// 23 cm, -1 for any other band.
qint16 RecordVUCCBandIndex(const QString& band);
// The user-defined item bound to NPOTA references (-1 when none).
qint16 NPOTAField();

} // namespace ADIF
