#pragma once

// The WAE country list of the WAE report (Databases/WAE Report Driver.csv):
// one line per country, "<entity>, <region>, <PREFIX> <name>", from the
// list datagen/WAECountries.csv keeps.

#include <QString>

namespace datagen {

// The driver's text from the country list's text. Every region code must be
// a WAE region of the same entity in the CQ-WAE region list's text
// (cqWaeRegionText), and the list may hold at most 200 countries; otherwise
// Error names the line.
QString waeDriverText(const QString& countryList, const QString& cqWaeRegions);
void writeWAEDriver(const QString& countryListPath, const QString& cqWaeRegions, const QString& path);

} // namespace datagen
