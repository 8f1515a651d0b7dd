#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QHash>

// The checks and repairs the full recompute makes on each QSO before the
// awards see it, and its reconciliation of the DXCC credits' prefixes. Each
// finding is a line of the Recompute Actions report: "Action: ..." for what
// was changed (or should be), "Broken: ..." for why the QSO was flagged.
namespace CorvelModule {

class SubdivisionCodes;

struct RecomputeCheckOptions {
    // Every QSO's WPX prefix made again (else only missing ones filled).
    bool recomputeWPXPrefixes = false;
    // Inconsistent subdivisions, regions, DXCC prefixes and ARRL sections
    // corrected rather than reported.
    bool correctErrors = false;
    // The log has myQTHs: each QSO must name a defined one.
    bool hasMyQTHs = false;
    // The DXCC prefix of each entity code met so far in the run (the
    // Progress table's prefixes do not change while it runs).
    QHash<QString, QString>* dxccPrefixes = nullptr;
    // The subdivision codes of the entities met so far in the run (the
    // subdivision databases do not change while it runs); without them each
    // check reads the entity's tables.
    SubdivisionCodes* subdivisionCodes = nullptr;
    // The changes are left in the recordset's edit buffer (the QSO in Edit)
    // for the caller's one update of the QSO, rather than written here.
    bool leaveChangesPending = false;
};

// Runs the checks on the recordset's current QSO and writes its changes in
// one update (or leaves them pending, as the options say). A stale BROKEN
// flag goes first; the checks set it again.
// False for a QSO whose DXCCID is not a number: it is listed, marked broken
// and goes to no award. state follows the checks for the caller's error text.
bool CheckRecomputeQSO(dao::Recordset& qsos, const RecomputeCheckOptions& options, int& state);

// Every DXCC credit whose Prefix is not its entity's prefix in the
// entity database gets that prefix, with one report line each. A log
// without the credits table has nothing to do; other failures are thrown.
// Returns the number of credits the table holds.
int ReconcileDXCCCreditPrefixes(dao::Database& db);

// The log's QTHs table has rows.
bool LogHasMyQTHs(dao::Database& db);

} // namespace CorvelModule
