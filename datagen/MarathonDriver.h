#pragma once

// The countries of the CQ DX Marathon report in report order
// (Databases/Marathon Driver.csv): one "code,prefix,name" line per entity,
// sorted by DXCC prefix, a name holding a comma in double quotes.

#include "datagen/EntityData.h"

#include <QString>

namespace datagen {

// The current entities of the entity data (the country file's entities; its
// "*" areas are no entities) and the deleted entities the Marathon still
// counted in earlier years.
QString marathonDriverText(const EntityData& entities);
void writeMarathonDriver(const EntityData& entities, const QString& path);

} // namespace datagen
