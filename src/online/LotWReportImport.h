#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// What the LoTW report download hands its reports to: the importers of the
// LoTW synchronisation, and the end of a synchronisation whose download
// failed.
namespace ADIF {

// Imports a downloaded report of QSOs LoTW accepted through the recordset.
void ImportLotWQSOs(dao::Recordset& rs, const QString& reportFile);
// Imports a downloaded confirmation report, writing its result lines to the
// results file; mode is the LoTW action (3, 4 or 5).
void ImportLotWQSLs(dao::Recordset& rs, const QString& reportFile, const QString& resultsFile, qint16 mode);
// Ends a synchronisation whose LoTW report download failed: OnlineQSLSync
// unloaded, LotWUpdateForm's Abort disabled when that window shows, the
// default pointers back and the main window's command lock released.
void GetLotWReportFailed();

} // namespace ADIF
