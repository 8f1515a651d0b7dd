#pragma once

#include <QString>
#include <QStringList>

// National Parks on the Air (the year 2016), on the award report frame:
// the park references of the user item bound to NPOTA, graded by LoTW
// alone; at its end the spot collector gets a filter of the parks not yet
// logged. Scripts only.
namespace CorvelModule {

void GenerateNPOTAReport(QString& pathname);

// The references of an NPOTA item: split on commas, each upper-cased and
// trimmed; a piece shorter than 2 characters before a comma, or an empty
// piece, ends the list there.
QStringList ParseNPOTAReferences(const QString& item);
// "len(NPOTA)>0" when no park is listed, else the filter leaving out the
// listed parks (each already quoted).
QString NPOTASpotFilter(const QStringList& quotedParks);

} // namespace CorvelModule
