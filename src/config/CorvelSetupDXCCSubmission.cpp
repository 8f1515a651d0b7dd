// The "DXCC Submission" frame of the Awards page.
#include "config/CorvelSetup.h"

void CorvelSetup::buildDXCCSubmission() {
    SubmissionPriority.add(0, SubmissionPriorityFrame.widget(), QStringLiteral("QSL cards"));
    SubmissionPriority.add(1, SubmissionPriorityFrame.widget(), QStringLiteral("LotW credits"));
}

void CorvelSetup::DXCCSubmitCardsCheck_Click() {}
void CorvelSetup::DXCCSubmitLotWCheck_Click() {}
void CorvelSetup::UpdateSubmissionPriority() {}
