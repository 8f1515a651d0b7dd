#pragma once

#include <QString>

// The RAC Canadaward report: the thirteen Canadian provinces and territories
// tallied in memory over the Log Page Display's Canadian QSOs (entity "1")
// in the display's own order, each listed, credited or not, with the QSO
// that stands for it. The pathname: empty for the report's own name in the
// report folder (the pathname used is written back), else the script's.
namespace CanadaModule {

void GenerateCanadianProvincesReport(QString& pathname);

} // namespace CanadaModule
