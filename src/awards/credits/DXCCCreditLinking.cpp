#include "awards/credits/DXCCCreditLinking.h"

namespace CorvelModule {

bool UpdateDXCCCredit(int, DXCCCreditRun&) { return false; }
int DetermineVerificationAction(const QString&, const QString&, const QString&) { return 0; }
QString GetCreditStatus(const QString&, const QString&, const QString&) { return {}; }

} // namespace CorvelModule
