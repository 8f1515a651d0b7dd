#pragma once

#include "platform/dao/Recordset.h"

// The Cabrillo writers as the export driver runs them for its Cabrillo
// style: each writes what it builds into the open export file and answers
// whether it got there (nothing of a refused part is written).
namespace Cabrillo {

// The header at opening.
bool WriteExportHeaderToFile();
// One QSO line.
bool ExportQSOToFile(const dao::Recordset& row);
bool WriteExportTrailerToFile();

} // namespace Cabrillo
