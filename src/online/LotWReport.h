#pragma once

#include <QString>
#include <QtGlobal>

// The LoTW client's report download: the report address with the
// operator's credentials, the download into the report file, and the
// hand-over to the report's importer.
namespace LOTW {

// What a report download is for; also the importer's import mode.
namespace LotWAction {
inline constexpr qint16 SyncQSOs = 2;      // accepted QSOs: ADIF::ImportLotWQSOs
inline constexpr qint16 SyncQSLs = 3;      // confirmations: ADIF::ImportLotWQSLs
inline constexpr qint16 UpdateCurrent = 4; // Update from LoTW of the current QSO
inline constexpr qint16 UpdateEach = 5;    // ... of each QSO of the Log Page Display, one call per QSO
} // namespace LotWAction

// LoTWBaseURL + "/lotwuser/lotwreport.adi?login=" + the trimmed, escaped
// username + "&password=" + the trimmed, escaped password; "" when the
// address may not carry the credentials (a scheme other than https, but
// for a service on this computer).
QString GetLotWURL();
// Downloads the report the query asks for into reportFile and hands it to
// the action's importer with the Log Page Display's recordset; a query
// without its leading "&" gets one (and the caller sees it). Every failure
// is told and ends through ADIF::GetLotWReportFailed.
void GetLotWReport(QString& query, const QString& reportFile, const QString& resultsFile, qint16 lotwAction,
                   bool firstOfSeries);

} // namespace LOTW
