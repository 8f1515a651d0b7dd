#pragma once

#include "logdb/QSORecord.h"

#include <QString>

// The Club Log and QRZ logbook commands that need those services' own
// clients (batch uploads, deletions). Until a client is built here its
// command says "<service>: not available in this build", into the Sync All
// results file while Sync All runs, else in the message window, and reports
// failure; nothing is marked.
namespace ClubLogModule {
// The batch upload of the print/upload button and of Sync All (the button's
// CTRL and ALT choose the QSOs, online/clublog/ClubLogUpload.h); clears the
// command in progress and enables "QSL via" on every way out. True when
// QSOs were uploaded.
bool ClubLogUploadCmd();
// Deletes the QSO from the Club Log account of the callsign; true only when
// Club Log deleted it.
bool DeleteQSO(const QSORecord& qso, const QString& clubLogCallsign);
// The log grid's "Upload to Club Log": refused in the message window when
// the callsign is empty, the QSO's STATION_CALLSIGN is another, or its call
// begins with "!" and such uploads are off; else sent as it happens. True
// only when Club Log took it.
bool UploadLoggedQSO(const QSORecord& qso, const QString& clubLogCallsign);
} // namespace ClubLogModule

namespace QRZModule {
// The batch upload to the selected QRZ logbook; as ClubLogUploadCmd.
bool QRZUploadCmd();
// Deletes the logbook's QSO with the identifier: "Deleted", "Failed",
// "NoResponse", "TimeOut", "ConfigError", "StationCallsignMismatch", or ""
// after a failure it has told itself.
QString DeleteQRZQSO(const QSORecord& qso, const QString& stationCallsign, const QString& logId);
// The log grid's "Upload to QRZ", refused as UploadLoggedQSO of Club Log:
// "QSO inserted" when the logbook took it (its identifier is then
// GetLastQRZLogID), else "".
QString UploadLoggedQSO(const QSORecord& qso, const QString& stationCallsign);
} // namespace QRZModule

namespace OnlineServices {
// "<service>: not available in this build": a line of the Sync All results
// file while Sync All runs (after an empty line), else the message window
// titled title.
void TellNotAvailable(const QString& service, const QString& title);
} // namespace OnlineServices
