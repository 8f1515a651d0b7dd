#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// Credit-only QSOs: a QSO made for a credit that matches no logged QSO.
namespace CorvelModule {

// Makes one credit-only QSO through the main window's New and Save and
// links `credits` (positioned on the credit) to it. True when the QSO was
// saved and the credit linked.
bool CreateCreditOnlyQSO(const QString& countryCode, const QString& prefix, const QString& band,
                         const QString& freq, const QString& mode, const QString& call, const QString& date,
                         const QString& arrlQSONumber, dao::Recordset& credits);

// (Whether one is being made: CreatingCreditOnlyQSO, awards/AwardModules.h.)

} // namespace CorvelModule
