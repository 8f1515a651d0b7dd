#pragma once

#include <QString>

// The export of the Log Page Display (ExportQSOs): every style of the Export
// QSOs tab, run by its Start button or by a script.
namespace ADIF {

// Exports the QSOs of the Log Page Display, in its filter and order, in the
// style the Export QSOs tab selects. An empty pathname runs interactively
// (a save dialog picks the file, which is written back into pathname, an
// existing file is cleared or extended as the operator says, Abort works);
// a pathname runs unattended (the file is replaced, nothing asked but the
// Cabrillo question). The result is empty after a complete export; an
// unattended export returns why for every refusal, cancellation and error.
// Only QSOs whose record was written are counted and, for the upload
// styles, marked as uploaded.
QString ExportQSOs(QString& pathname);

// The Export QSOs tab's Abort: the running export stops after its row.
void RequestExportAbort();

} // namespace ADIF
