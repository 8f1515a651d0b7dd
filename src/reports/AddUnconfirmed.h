#pragma once

#include "awards/AddUnconfirmed.h"
#include "reports/awardreports/AwardListReports.h"

#include <QString>

namespace CorvelModule {

// The award reports of this area that Add Needed runs in add-unconfirmed
// mode (with an empty pathname) that this build does not have yet: each
// does nothing, queues nothing and reports no additions. The CQ countries,
// Worked All Continents and US counties reports (AwardListReports.h) are real ones.
void GenerateMaidenheadFieldReport(const QString& pathname);

} // namespace CorvelModule
