#pragma once

#include <QString>
#include <functional>

// Sync All: one click runs every online confirmation service ticked in the
// QSL configuration's frame "Sync All", in a fixed order (eQSL, LoTW QSOs
// and QSLs, the Club Log and QRZ uploads, Club Log QSLs, QRZ QSLs), each
// writing into the one results file "SyncAll.txt" of the Databases folder,
// which is opened at the end. The run is the QSL tab's
// (QSLTab::SyncAllCmd_Click); this is its state, which the online services
// read through the QSL tab's link.
namespace SyncAll {

// True while a run performs its steps.
bool InProgress();
// The eQSL inbox download the run waits for has ended (any outcome).
void SetOperationComplete();
bool OperationComplete();
// The last run's results file ("" before the first run).
QString ResultsFilename();

// The services' operations a run calls, one per step; the program's own by
// default (tests put in their own).
struct Services {
    std::function<bool()> downloadeQSLInbox; // true when a download was started
    std::function<void()> checkLotWQSOs;
    std::function<void()> checkLotWQSLs;
    std::function<void()> uploadToClubLog;
    std::function<void()> uploadToQRZ;
    std::function<void()> checkClubLogQSLs;
    std::function<void()> checkQRZQSLs;
};
Services DefaultServices();
void SetServices(const Services& services);

// How long the run waits for the eQSL inbox: the setting
// Configuration\SyncAlleQSLWaitMinutes (default 10); tests set it in
// milliseconds (0 or less: the setting again).
int eQSLWaitLimitMs();
void SeteQSLWaitLimitMs(int ms);

// Used by the run itself.
void SetInProgress(bool inProgress);
void ClearOperationComplete();
void SetResultsFilename(const QString& pathname);
// Waits for SetOperationComplete or the limit; false at the limit.
bool WaitForOperationComplete(int limitMs);

// The state back to its start (tests).
void ResetSyncAllState();

} // namespace SyncAll
