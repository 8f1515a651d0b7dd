#pragma once

#include "awards/credits/DXCCCreditRun.h"

#include <QString>

#include <functional>

// Repair, unlinking and deletion of DXCC credits.
namespace CorvelModule {

// Inspects every linked credit against its QSO again: the QSO is found by
// the credit's number (the index on the QSO's credit number), or else by the
// credit's snapshot of it; whichever side no longer agrees is repaired, a
// card or LoTW confirmation "Y" or "S" is promoted to "V" (DXCC progress
// raised, the spot collector told), and a credit whose QSO is missing,
// ambiguous, of another entity or linked to another credit is unlinked.
// Each action is one entry line handed to `run` (see
// DXCCCreditRepairEntry); an abort adds one entry with empty credit columns.
// True when it reached its end without an abort or a failure; a failure is
// reported to the error log, what was saved before it stays saved.
bool RepairDXCCCredits(DXCCCreditRun& run);
// Removes every credit-QSO link: every credit's snapshot emptied and its
// link status 0, every QSO's credit number cleared. Confirmations and
// progress stay as they are. False after a reported failure.
bool UnlinkDXCCCredits(DXCCCreditRun& run);
// Deletes every downloaded credit and clears every QSO's credit number.
// False after a reported failure.
bool DeleteDXCCCredits(DXCCCreditRun& run);

// One entry line of the repair report: the running number (6), the credit
// number without its kind letter (12), "card" or "LotW" (10), the callsign
// (16), the entity code (13), the date's first 10 characters (12), the band
// (9) and the mode (11), each right-aligned and cut to its width, then three
// blanks and the action.
QString DXCCCreditRepairEntry(int number, const QString& creditNumber, const QString& callsign,
                              const QString& entityCode, const QString& date, const QString& band,
                              const QString& mode, const QString& action);
// The report's heading line: the eight column headings in their columns,
// then "   Action".
QString DXCCCreditRepairHeading();

// The steps of a repair, unlink or delete as their trace names carry them:
// each state reached is handed to the hook, with the procedure's name
// ("RepairDXCCCredits", "UnlinkDXCCCredits", "DeleteDXCCCredits"), for the
// tests that follow a run. An empty hook (the default) costs nothing.
using DXCCCreditStateHook = std::function<void(const QString& procedure, int state)>;
void SetDXCCCreditStateHook(DXCCCreditStateHook hook);

// The state a procedure of these operations has reached, and the trace name
// its failure is reported with ("CorvelModule." + procedure + ", State = "
// + the state). The Repair button's driver keeps the steps before and
// after the operation (the question, the refresh, the report) in one too.
class DXCCCreditState {
public:
    explicit DXCCCreditState(const char* procedure) : procedure_(procedure) {}
    void set(int state);
    int value() const { return state_; }
    QString traceName() const;

private:
    const char* procedure_;
    int state_ = 0;
};

} // namespace CorvelModule
