#pragma once

#include <QString>
#include <utility>

// The callbook and entity-database query of the current QSO: the
// update-or-replace status prepared before each lookup, the writers that
// apply looked-up values to the item boxes under it, the callbook query
// itself and the callbook lookup actions report.
namespace CorvelModule {

// Whether existing values have precedence over looked-up ones, and which
// items a QSL confirmation or an award verification vouches for.
struct CBAQSOStatusRecord {
    bool Populated = false;
    bool ExistingHasPrecedence = false;
    bool DXCCConfirmed = false;
    bool GridConfirmed = false;
    bool CQConfirmed = false;
    bool IOTAConfirmed = false;
    bool PrimaryConfirmed = false;
    bool SecondaryConfirmed = false;
};
const CBAQSOStatusRecord& CBAQSOStatus();
// Fills the status from the current QSO's item boxes.
void PopulateCBAQSOStatus(bool existingHasPrecedence);
void ClearCBAQSOStatus();

// The items the callbook query set or changed since the last clearing.
bool CallbookUpdateArray(int item);
void SetCallbookUpdateArray(int item, bool updated);
void ClearCallbookUpdateArray();

// Write a looked-up value into the current QSO's item box: nothing for a
// blank value or one equal to the item (both trimmed); with precedence only
// an empty item takes it; without, the callbook and district writers always
// replace while the entity writer leaves items the callbook query set. Each
// write is reported as a callbook lookup action and cut to the item's width.
void CallbookUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);
void RDAUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);
void DXCCUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);

// Writes an entity-database value quietly (no action line, no mark, no
// equality test): with precedence only into an empty item, without only into
// an item the callbook query has not set. True when it wrote.
bool DXCCUpdateOrReplaceFieldSucceeded(int item, const QString& value, bool existingHasPrecedence);

// The separator followed by the country, "" for an empty country (the last
// line a callbook source adds to an address).
QString IncludeCountry(const QString& country, const QString& separator);

// What the callbook query of the current QSO did: Found, a record was
// applied (for the callsign, or only the personal items of its base
// callsign's record); InvalidSubdivision, a province, state or county that
// matches no selector entry was stored as it came.
struct CallbookQueryResult {
    bool Found = false;
    bool InvalidSubdivision = false;
};

// Looks the current QSO's callsign up in the primary callbook and applies
// entity, state or province, county, name, address, QTH, e-mail, web, grid,
// position, IOTA, QSL route, zones, section and continent to its item boxes
// under the update-or-replace status, reporting each change as an action;
// then marks the subdivisions' validity. Does nothing (and says nothing)
// without a configured callbook. ShowLookupFailures: a failed or not-found
// lookup is told. RejectInvalidSubdivisions: a province, state or county
// that matches no entry is told and not stored; otherwise it is stored and
// InvalidSubdivision set.
CallbookQueryResult QueryCallbook(bool ShowLookupFailures, bool RejectInvalidSubdivisions);

// Set by the new-QSO initialisation around its callbook autofill: while set
// the actions report writes and shows nothing.
void SetCallbookAutoFillInProgress(bool inProgress);
bool GetCallbookAutoFillInProgress();
// The module states of the callbook's actions report and of the callbook
// rules (the QSO's status and the items the callbook query changed).
void ResetCallbookActionsState();
void ResetCallbookRulesState();

// The callbook lookup actions report of a CBA operation (while "CBA
// generates a Callbook Lookup Actions Report" is checked): created with its
// first action, one line per action describing the current QSO.
void ReportCallbookQueryAction(const QString& action);
void SetCallbookQueryActionsOccurred(bool value);
bool GetCallbookQueryActionsOccurred();
QString GetCallbookQueryActionReportFilename();
// Closes the report and opens it for the operator.
void ReportCallbookQueryActions();
// Closes the report without showing it.
void AbandonCallbookQueryActions();

} // namespace CorvelModule
