#pragma once

// The CQ-WAE region list (Databases/CQWAE.txt): the areas that the CQ awards
// and the WAE award count apart from the DXCC entity that contains them.
// The country file lists them as its "*" lines.

#include "datagen/CtyCsv.h"

#include <QString>
#include <map>

namespace datagen {

// One record per line, items unquoted: number, entity number, code, name, "CQ", "WAE" or
// "-", continent. Regions are numbered from 1 in the country file's order.
QString cqWaeRegionText(const CtyFile& cty);
void writeCQWAERegions(const CtyFile& cty, const QString& path);

// The region pick lists of the entities whose regions count apart
// (Databases/Award<entity>.txt): one "code,name" line per region of the
// entity, in the region list's order, made from the same regions.
std::map<int, QString> regionListTexts(const CtyFile& cty);
// Writes Award<entity>.txt in the folder for every entity with regions.
void writeRegionLists(const CtyFile& cty, const QString& folder);

} // namespace datagen
