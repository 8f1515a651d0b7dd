// The Capture window's contest items.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

// Lays out the row of contest items and passes clicks on its check box to contest option 0, which
// RST_sent_GotFocus reads.
void Capture::buildContest() {
    TestLabel.move(120, 960, 1000, 240);
    ContestCheck.move(1140, 960, 240, 240);
    ContestLabel.move(1500, 960, 300, 240);
    Contest.move(1800, 930, 1500, 285);
    TXNumberLabel.move(3420, 960, 360, 240);
    ContestTX.move(3780, 930, 900, 285);
    RXNumberLabel.move(4800, 960, 360, 240);
    ContestRX.move(5160, 930, 900, 285);
    ContestCheck.onClick = [this] { ContestCheck_Click(); };
}

void Capture::ContestCheck_Click() {
    try {
        const bool checked = ContestCheck.value() == 1;
        // The option is written only when it differs, so a click that merely mirrors its present
        // value does not set it again.
        if (Options::ContestOptionCheck(0) != checked)
            Options::SetContestOptionCheck(0, checked);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.ContestCheck_Click"));
    }
}
