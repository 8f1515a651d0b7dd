#pragma once

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "reports/awardreports/AwardListReports.h"

#include <QString>

namespace CorvelModule {

// The award reports of this area that Add Needed runs in add-unconfirmed
// mode (with an empty pathname): the CQ countries, Worked All Continents and
// US counties reports (AwardListReports.h) and the Maidenhead field report
// (MaidenheadReports.h).
void GenerateMaidenheadFieldReport(const QString& pathname);

} // namespace CorvelModule
