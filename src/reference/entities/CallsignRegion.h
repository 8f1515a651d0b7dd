#pragma once

#include <QString>
#include <QtGlobal>

// The region of a callsign by its prefix: Russian, another former-USSR
// country, anything else, or no amateur-radio callsign at all. It decides
// whether the RDA district of a callsign is looked up, and whether the QSO's
// date matters for that (only before the end of the USSR outside Russia).
namespace RDADatabaseModule {

inline constexpr qint16 NonRussianRegion = 0;
inline constexpr qint16 RussianRegion = 1;
inline constexpr qint16 USSRRegion = 2;
inline constexpr qint16 NotAmateurRadioCallsign = 4;

// The region of the callsign: a portable or operating suffix (/P, /MM,
// /QRP ...) leaves the base to decide; of a base and a foreign prefix around
// a slash the shorter decides; a call-area digit after the base leaves the
// base to decide. Prefixes beginning with R and most beginning with U are
// Russian; UJ-UK, UM-UZ, U5, U8 and 4J, 4K, 4L, EK, EM-EO, ER, ES, EU-EZ, LY
// and YL are former-USSR.
qint16 CallsignRegion(const QString& callsign);
// "NonRussianRegion", "RussianRegion", "USSRRegion", "NotAmateurRadioCallsign";
// "" for any other code.
QString RegionName(qint16 region);
// Suffixes that do not name a country (any letter case): a, m, p, b ...
bool IgnoreSingleCharSuffix(const QString& part);
// ... and ant, qrp, qrpp, mm, mm1-mm3, am, mobile, nd, lh, yl, ff, ag, aa,
// kt, fjl, p, n.
bool IgnoreMultiCharSuffix(const QString& part);

} // namespace RDADatabaseModule
