// The Capture window's frequencies.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "logdb/QSOEditState.h"

void Capture::buildFrequency() {
}
