#include "awards/credits/DXCCCreditDetail.h"

namespace CorvelModule {

bool ReadDXCCCreditValues(const QString&, QChar, const QString&, DXCCCreditValues&, DXCCCreditRun&) { return false; }

void MatchDXCCCredit(const QString&, QChar, const DXCCCreditValues&, DXCCCreditDownloadTally&, bool&,
                     QSet<QString>&, DXCCCreditRun&) {}

bool CreditChange(int, const QString&, const QString&, DXCCCreditRun&) { return false; }

} // namespace CorvelModule
