#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The recompute-in-progress flag and the Recompute Actions report: while a
// recompute runs, each repair ("Action: ...") and broken finding
// ("Broken: ...") of a QSO becomes one line of a dated text file in the
// report folder, "<MyCallsign> Recompute Actions yyyy-mm-dd.txt". Outside a
// recompute the writers do nothing. The file is created by the first line of
// a run; a run that reports nothing leaves no file.
namespace CorvelModule {

// The flag itself is CorvelModule::RecomputeInProgress (AwardModules.h).
void SetRecompute(bool value);

// A run begins: no file is open for it yet.
void StartRecomputeActionsReport();
// A run ends: closes its file. Gives the file's pathname, "" when the run
// reported nothing.
QString FinishRecomputeActionsReport();

// One QSO line (call, date, band, mode, DXCCID, entity, action) for the
// QSO at the recordset's current row; the first line of a run brings the
// title and the captions.
void ReportRecomputeAction(const QString& action, const dao::Recordset& qsos);
// One free line (DXCC credit reconciliation); the first of a run brings the
// title only.
void ReportRecomputeDXCCCreditAction(const QString& line);
// Creates the run's file with its title line and two empty lines.
void ReportRecomputeActionHeader();

// Back to no run and no file (a log close, tests).
void ResetRecomputeActionsState();

} // namespace CorvelModule
