#pragma once

#include "awards/AddUnconfirmed.h"

#include <QString>

namespace CorvelModule {

// The award reports of this area that Add Needed runs in add-unconfirmed
// mode (with an empty pathname). Those whose reports are still to come do
// nothing, queue nothing and report no additions.
void GenerateCQDXReport(const QString& pathname);
// The Maidenhead field report (MaidenheadReports.h).
void GenerateMaidenheadFieldReport(const QString& pathname);
void GenerateWACReport(const QString& pathname);
void GenerateCountiesReport(const QString& pathname);

} // namespace CorvelModule
