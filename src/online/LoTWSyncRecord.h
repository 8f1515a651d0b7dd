#pragma once

#include "logdb/Items.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <array>

// One record of a LoTW report as it is applied to the log: what the matching
// found and what the phases of a confirmation share (the flags of the
// location and award checks, the confirmation letters, the values each
// reconciled item holds afterwards and the keys a replaced item had). It
// lives for one record; the record's values themselves are
// ADIF::importedRecord().
namespace ADIF {

struct LoTWRecord {
    // The matching.
    QString TheMode;
    QString MatchCriteria;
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
bool ValidCQZone(qint16 zone);
bool ValidITUZone(qint16 zone);
// Whether the record's value of the item may be used; brings it into the
// log's form in place (capitals, the IOTA form EU-005, the grid square's
// case). False, and a report, on an unexpected error.
bool ImportedFieldReasonable(int item);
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

// The user-defined item bound to NPOTA references (-1 when none).
qint16 NPOTAField();

} // namespace ADIF
