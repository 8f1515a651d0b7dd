#include "awards/credits/CreditOnlyQSO.h"

namespace CorvelModule {

bool CreateCreditOnlyQSO(const QString&, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, const QString&, dao::Recordset&) {
    return false;
}

} // namespace CorvelModule
