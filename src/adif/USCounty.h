#pragma once

#include <QString>

namespace ADIF {

// The county in the log's form: theState upper-cased, ",", and the county
// name (any state prefix of theCounty dropped, a trailing "County" cut,
// "St", "Saint" and "Mc" made "St. " and "Mc", the state's known variants
// replaced), cut to the CNTY item's width. theQSOState, the QSO's State in
// capitals or "", decides between some Maryland and District of Columbia
// counties.
QString CorrectUSCounty(const QString& theState, const QString& theCounty, const QString& theQSOState);
// The correct spelling when the county equals the misspelling (any case).
QString CorrectSpelling(const QString& county, const QString& misspelling, const QString& correct);
// The replacing county when the county begins with the city (any case).
QString CorrectIndepCitySpelling(const QString& county, const QString& city, const QString& replacement);

} // namespace ADIF
