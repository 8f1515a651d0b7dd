#pragma once

#include <QString>

// LoTW's current processing delay, shown on the QSL tab.
namespace LOTW {

// LoTWBaseURL + "/logbook-queue-status".
QString LoTWQueueStatusURL();
// Downloads LoTW's queue-status page into "Databases/LoTW Queue.htm", shows
// the delay in the QSL tab's queue-delay label (the status time in its tip)
// and starts the countdown that clears it once the status is 65 minutes old.
// A wait of more than a moment offers the progress window's Abort, which
// ends the download and leaves "aborted" in the label.
void GetQueueDuration();
// The Check LoTW Queue command's work: GetQueueDuration with the QSL
// destinations unchangeable meanwhile; a failure goes to the error log and
// gives the command lock back.
void CheckLoTWQueue();
// The delay as the label shows it: "1h 5m 30s", "5m", "0s"; with days, the
// hours with at most two decimals ("51." for two days and three hours) and
// " hours".
QString FormatQueueDelay(int days, int hours, int minutes, int seconds);

} // namespace LOTW
