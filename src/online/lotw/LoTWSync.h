#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The LoTW synchronisation: the requests of LoTW's reports of accepted QSOs
// and of confirmations, the imports that apply a report to the log, and
// the QSL tab's command that starts the confirmation synchronisation of the
// current online destination.
namespace ADIF {

// ---- The report imports ---------------------------------------------------

// Applies LoTW's confirmation report in theFilename to the log through the
// Log Page Display's recordset: kind 3 Sync LoTW QSLs, 4 Update from LoTW
// of the current QSO, 5 Update from LoTW of one QSO of a run over the Log
// Page Display (its results appended). Writes the results file, advances
// the "LotWGetQSLDate" stamp when the report was applied whole, and leaves
// the display showing what the synchronisation did. Ends the command in
// progress (but at the normal end of kind 5). Reports everything itself.
void ImportLotWQSLs(dao::Recordset& logRecordset, const QString& theFilename, const QString& theResultsFilename,
                    qint16 lotwImportKind);
// Applies LoTW's report of accepted QSOs: each matched QSO marked as sent to
// LoTW; the "LotWGetQSODate" stamp advanced when the report was applied
// whole. Errors go to the report's "_error.txt" file, removed when none.
void ImportLotWQSOs(dao::Recordset& logRecordset, const QString& theFilename);
// The value of a header item ("<APP_LoTW_NUMREC:3>125" gives 125 for
// "APP_LotW_NUMREC", the name compared without regard to case); "" when the
// text has none.
QString Extract(const QString& text, const QString& name);

// The promised record count of the last report (its header's
// APP_LotW_NUMREC), which the record imports scale their progress with.
qint32 GetExpectedRecordCount();
void SetExpectedRecordCount(qint32 count);
// APP_LoTW_LASTQSORX of the last accepted-QSO report ("" when none).
QString GetLotWLastQSORx();

// ---- The requests -----------------------------------------------------------

// "Sync LoTW QSOs" (full: since 1900-01-01; select: the updated QSOs are
// selected) and "Sync LoTW QSLs" (query is filled with the query items it
// builds). The caller has set the command in progress; whoever ends the
// run clears it.
void CheckLotWQSOs(bool full, bool select);
void CheckLotWQSLs(bool full, QString& query);
// The end of a synchronisation whose download failed.
void GetLotWReportFailed();

// While set, the accepted-QSO import selects every QSO it updates.
void SetSelectOnLotWQSOSync(bool select);
bool GetSelectOnLotWQSOSync();

// ---- The QSL tab's online confirmation command ---------------------------------

// The command of the current online destination (eQSL, LoTW, Club Log, QRZ):
// shift is the key-state mask of its mouse-down (1 Shift, 2 Ctrl, 4 Alt).
void ProcessOnlineQSL(qint16 shift);
// The filter that selects the one QSO of an Update from LoTW, and that
// QSO's status line.
void SetLotWUpdateFilter(const QString& filter);
void SetLotWUpdateStatus(const QString& status);
QString GetLotWUpdateFilter();
QString GetLotWUpdateStatus();

} // namespace ADIF
