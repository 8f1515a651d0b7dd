#pragma once

#include <QString>

// The CQ DX Marathon's countries as its progress table names them.
namespace MarathonProgressTableDefinitions {

// The name of the CQ country of a region code: "ITU Vienna", "Shetland
// Islands", "African Italy", "Sicily", "Bear Island", "European Turkey" or
// "Kosovo" for the codes as written ("GM/S" or "GM-S", ...); else the entity
// the text resolves to as a callsign; "" for an empty code.
QString GetMarathonCountryName(const QString& regionCode);
// The pseudo-entity of the six CQ countries that are CQ-WAE regions of an
// entity, 901 (4U1V) to 906 (TA1), for the code in any case, with '/' or
// '-'; 0 for any other code.
int MarathonRegionPseudoEntity(const QString& regionCode);
// "160M" ... "2M" for band columns 5-16; "" otherwise.
QString MarathonBandFieldName(int column);
// The Challenge's bands: 80 m and 40 m to 10 m (columns 6 and 8-14).
bool MarathonChallengeBand(int column);

} // namespace MarathonProgressTableDefinitions
