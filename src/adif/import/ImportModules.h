#pragma once

#include <QString>
#include <QtGlobal>

// The start-up and the state that other parts ask of the ADIF importer.
namespace ADIF {

// Module start-up: no import or export runs.
void Initialize();
// Back to the state before start-up: no operation, no Writelog prefix table
// (tests).
void ResetImportModuleState();

// True while an import operation runs, and its name ("Import QSOs",
// "Import Received QSO", "Import eQSL QSLs", "Process OQRS QSOs",
// "Import LoTW QSOs", "Import LoTW QSLs", "Import Club Log QSLs",
// "Import QRZ QSOs & QSLs"); empty when none runs.
bool ImportInProgressFlag();
QString GetOperationInProgress();
// Set by an import operation as it starts (its name) and ends (empty).
void SetOperationInProgress(const QString& operation);

// Loads the Writelog prefix translation table from WritelogCrossref.txt in
// the Databases folder: "Writelog prefix,DXCC prefix" lines in ascending
// order of the Writelog prefix. A missing or unsorted file is told to the
// operator and deselects the Writelog import style.
void InitializeWritelogPrefixArrays();
// The DXCC prefix for a Writelog prefix; the prefix itself when the table
// has no entry for it.
QString TranslateWritelogPrefix(const QString& prefix);
// Entries loaded.
int WritelogPrefixCount();

// True for the entities whose secondary subdivision codes are written in
// capitals: 15, 54, 61, 126, 137, 151 and 288.
bool CapitalizeSecondarySubdivision(qint16 entityCode);

} // namespace ADIF
