#pragma once

#include "awards/AddUnconfirmed.h"

#include <QString>

namespace CorvelModule {

// The award reports of this area that Add Needed runs in add-unconfirmed
// mode (with an empty pathname). They come with their reports; until then
// each does nothing, queues nothing and reports no additions.
void GenerateCQDXReport(const QString& pathname);
void GenerateMaidenheadFieldReport(const QString& pathname);
void GenerateWACReport(const QString& pathname);
void GenerateCountiesReport(const QString& pathname);

} // namespace CorvelModule
