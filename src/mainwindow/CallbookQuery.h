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
void ClearCallbookUpdateArray();

// Write a looked-up value into the current QSO's item box: nothing for a
// blank value or one equal to the item (both trimmed); with precedence only
// an empty item takes it; without, the callbook and district writers always
// replace while the entity writer leaves items the callbook query set. Each
// write is reported as a callbook lookup action and cut to the item's width.
void CallbookUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);
void RDAUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);
void DXCCUpdateOrReplaceField(int item, const QString& value, bool existingHasPrecedence);

// Looks the current QSO's callsign up in the primary callbook and applies
// name, QTH, address, state, county, grid, zones, IOTA and e-mail under the
// status. Nothing without a primary callbook. notify: a failed or
// not-found lookup is shown. interactive: a state or county that is not
// valid for the entity is shown and not stored; otherwise it is stored and
// the second member of the result is true. The first member: an entry was
// found.
std::pair<bool, bool> QueryCallbook(bool notifyLookupFailure, bool interactive);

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
