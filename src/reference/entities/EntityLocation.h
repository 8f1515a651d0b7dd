#pragma once

#include "reference/CallbookRecord.h"

#include <QString>
#include <QtGlobal>

// Location questions about a whole DXCC entity, answered from the entity
// database (its DXCC row's PrimeLocation names the Location row that stands
// for the entity).
namespace CorvelModule {

// The continent of the entity: "AS" for 390 at once; otherwise through the
// prefix the open log's Progress table holds for the entity. "" when a search
// finds nothing (no log open, an entity the table lacks).
QString GetEntityContinent(qint16 entity);

// The continent (Continent), CQ zone (CQ) and ITU zone (ITU) of the prime
// location of the entity whose CountryCode is the decimal text; no other
// member is set. Every member is empty when the entity, its PrimeLocation or
// that location is missing; a text that is no decimal number is reported.
CallbookAccess::CallbookRecord GetPrimeLocationInfo(const QString& entityCode);

} // namespace CorvelModule

namespace DXCCDatabaseModule {

// The entity name of a callsign or prefix: "Canada" for entity 1, otherwise
// the resolved location's name without its codes; "" when unresolved.
QString GetDXCCCountry(const QString& callsign);

} // namespace DXCCDatabaseModule
