// The "DXCC Submission" frame of the Awards page.
#include "config/CorvelSetup.h"

void CorvelSetup::DXCCSubmitCardsCheck_Click() {}
void CorvelSetup::DXCCSubmitLotWCheck_Click() {}
void CorvelSetup::UpdateSubmissionPriority() {}
