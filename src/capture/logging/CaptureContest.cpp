// The Capture window's contest items.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "platform/forms/EventLoop.h"

// Copies a change of the contest check box into contest option 0, which LogCmd_Click reads when it
// decides whether to log the contest items.
void Capture::buildContest() {
    ContestCheck.onClick = [this] { ContestCheck_Click(); };
}

void Capture::ContestCheck_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        const bool checked = ContestCheck.value() == 1;
        // Equal values end here, so a repeated click event writes nothing.
        if (Options::ContestOptionCheck(0) == checked)
            return;
        Options::SetContestOptionCheck(0, checked);
        platform::forms::doEvents();
    });
}
