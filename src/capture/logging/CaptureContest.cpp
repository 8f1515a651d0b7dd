// The Capture window's contest items.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

void Capture::buildContest() {
    ContestCheck.onClick = [this] { ContestCheck_Click(); };
}

void Capture::ContestCheck_Click() {
    try {
        const bool checked = ContestCheck.value() == 1;
        if (Options::ContestOptionCheck(0) != checked)
            Options::SetContestOptionCheck(0, checked);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.ContestCheck_Click"));
    }
}
