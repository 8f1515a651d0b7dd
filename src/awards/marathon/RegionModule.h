#pragma once

#include <QString>
#include <QtGlobal>

// The CQ-WAE regions of the CQ DX Marathon, read once at start-up from
// CQWAE.txt in the Databases folder: one record per line, seven
// comma-separated items (region number 1-99, DXCC entity 1-999, code, name,
// "CQ" flag, "WAE" flag, continent).
namespace RegionModule {

struct RegionInfo {
    bool InUse = false;
    qint16 DXCCID = 0;
    QString Code;
    QString Name;
    bool CQ = false;
    bool WAE = false;
    QString Continent;
};

// Loads the table; a missing file, a record without a valid continent or a
// region number of 100 or more is told to the operator, and an entity above
// 999 or a short record goes to the error log; each ends the loading
// (regions read before stay).
// Loaded() when the whole file was read.
void Initialize();
// Forgets the table (tests).
void ResetRegionState();
bool Loaded();
RegionInfo GetRegionInfo(qint16 region);
qint16 GetRegionCount(qint16 dxccId);
qint16 GetRegionIDFromList(qint16 dxccId, qint16 position);
// A slot's code, name or continent; "" when it is not in use, and for a
// number outside 0-99 after reporting it.
QString GetRegionCode(qint16 region);
QString GetRegionName(qint16 region);
QString GetRegionContinent(qint16 region);
// The name of the region with the code (any case); "" when none.
QString GetRegionNameFromPrefix(const QString& code);

} // namespace RegionModule
