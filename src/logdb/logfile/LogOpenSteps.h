#pragma once

#include <QString>
#include <QtGlobal>

// The stretches of CorvelModule::OpenLog, one procedure spread over several
// files: they share its arguments, its state number (reported when an
// unexpected error ends the opening) and its fields-added flag.
namespace CorvelModule::OpenLogSteps {

struct Context {
    QString pathname;
    bool createQSOWhenEmpty = false;
    bool notifySiblings = false;
    QString digiMode;
    qint16 state = 0;
    // Missing fields were added after the operator closed the siblings.
    bool fieldsAdded = false;
};

// What a stretch leaves for the opening.
enum class Outcome {
    Continue, // go on with the next stretch
    Stop,     // the opening ends here; no log is open
};

// File checks, missing tables and fields, field upgrades, the DXCC progress
// table (states 1-16).
Outcome CheckAndUpgrade(Context& c);
// The DXCC and award progress tables (states 18-26, 40-411) and the
// deleted-entity filter text.
Outcome CheckProgressTables(Context& c);
// The rows of entries a crash interrupted before they were saved (marked
// kUnsavedEntryMark) are removed, before anything shows the log's QSOs; the
// operator is told once of those that held a callsign.
void RemoveInterruptedEntries(Context& c);
// Settings, myQTHs, the QSO recordsets and the Log Page Display (probe,
// states 1000-1011); the log is open from state 1004.
void BindLogPageDisplay(Context& c);
// The myQTH options and the item name lists (states 1011-1015).
void ApplyMyQTHOptionsAndItemLists(Context& c);
// The award tabs of the award window (states 1016-1405).
void BindAwardDisplays(Context& c);
// Default callsigns, siblings, caption, migration, the current QSO and the
// rest of the start state (states 1500-2023); ends through the exclusive-use
// exit when the log cannot be positioned on its last QSO.
void ApplyStartState(Context& c);
// The award window's status filter boxes from the registry (state 2020).
void RestoreStatusFilters(Context& c);

// "Another application has exclusively opened <pathname>"; the log is
// abandoned and the opening flag cleared.
void ExclusiveUseExit(const Context& c);

} // namespace CorvelModule::OpenLogSteps
