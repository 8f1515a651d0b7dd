#pragma once

#include "online/SyncRun.h"

#include <QString>
#include <functional>

// Sync All: one click runs every online confirmation service ticked in the
// QSL configuration's frame "Sync All", in a fixed order (eQSL, LoTW QSOs
// and QSLs, the Club Log and QRZ uploads, Club Log QSLs, QRZ QSLs), each
// writing into the one results file "SyncAll.txt" of the Databases folder,
// which is opened at the end. The run is the QSL tab's
// (QSLTab::SyncAllCmd_Click); the state the online services read is
// online/SyncRun's.
namespace SyncAll {

// What a run calls, one operation per step, and the results file it writes;
// the program's own by default (tests put in their own).
struct Services {
    std::function<bool()> downloadeQSLInbox; // true when a download was started
    std::function<void()> checkLotWQSOs;
    std::function<void()> checkLotWQSLs;
    std::function<void()> uploadToClubLog;
    std::function<void()> uploadToQRZ;
    std::function<void()> checkClubLogQSLs;
    std::function<void()> checkQRZQSLs;
    std::function<QString()> resultsFilename;
};
Services DefaultServices();
void SetServices(const Services& services);

// The state back to its start (tests).
void ResetSyncAllState();

} // namespace SyncAll
