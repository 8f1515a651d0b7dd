#pragma once

#include "online/ConfirmationDownloader.h"

#include <QString>
#include <QtGlobal>

// The LoTW client's report download: the report address with the
// operator's credentials, the access check that LoTW answers (at most 60
// seconds, with an Abort button), the download into the report file, LoTW's
// refusals, and the hand-over to the report's importer.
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
// address may not carry the credentials (a scheme other than https, or
// plain http the operator did not set).
QString GetLotWURL();
// Downloads the report the query asks for into reportFile and hands it to
// the action's importer with the Log Page Display's recordset; a query
// without its leading "&" gets one (and the caller sees it). Every failure
// is told (except the operator's abort) and ends through
// ADIF::GetLotWReportFailed. Callers of actions 2-4 have shown
// OnlineQSLSync; the caller of action 5 LotWUpdateForm. firstOfSeries marks
// the first QSO of an action-5 series: only it checks access and writes the
// results file's head.
void GetLotWReport(QString& query, const QString& reportFile, const QString& resultsFile, qint16 lotwAction,
                   bool firstOfSeries);
// A LoTW report as a confirmation download: LoTW asks its reports by query
// items, the "since" of the last synchronisation among them, so the stamp
// FetchSince takes is the report's query (with its leading "&"). The fetch
// checks access (unless the action-5 series is past its first QSO), clears
// the files, downloads the report into reportFile and returns; each failure
// is told as it happens (except the operator's abort) and named in the
// result. No record is read: the report's importer applies the file.
class ReportDownloader final : public Online::ConfirmationDownloader {
public:
    ReportDownloader(QString reportFile, QString resultsFile, qint16 lotwAction, bool firstOfSeries)
        : reportFile_(std::move(reportFile)), resultsFile_(std::move(resultsFile)), action_(lotwAction),
          firstOfSeries_(firstOfSeries) {}
    Online::FetchResult FetchSince(const QString& query, const Online::AbortSignal& aborted) override;

private:
    QString reportFile_, resultsFile_;
    qint16 action_;
    bool firstOfSeries_;
};

// Starts a HEAD request of the URL and reads the response code at once: ""
// when nothing failed yet, else "Unable to connect to LotW" (12029) or
// "Unable to connect to LotW: " + the response information + " (" + code +
// ")"; "Program Error" when the check itself fails. A later failure of the
// request reaches the state handler, which tells it.
QString CheckLoTWAccess(const QString& url);
// The LoTW transfer control's state changes.
void HandleInetStateChange(qint16 state);
void HandleInetDownloadStateChange(qint16 state);
// Ends a download whose access check failed: tells the prompt, then
// ADIF::GetLotWReportFailed.
void LotWDownloadReportFailed(const QString& prompt);

// The waits' pace: each pass of a wait counts as 250 ms of its 60 seconds
// and lasts passMs (tests shorten it); 0 or less restores 250.
void SetWaitPassMs(int passMs);
// The download state back to its start (tests).
void ResetLotWReportState();

} // namespace LOTW
