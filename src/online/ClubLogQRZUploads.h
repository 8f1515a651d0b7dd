#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>

// The Club Log and QRZ logbook commands of the QSL tab, the log grid and
// Sync All (batch uploads, single uploads, deletions), served by
// online/clublog and online/qrz.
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
// The batch upload to the selected QRZ logbook (the button's CTRL and ALT
// choose the QSOs, online/qrz/QRZLogbook.h): the current QSO checked and
// saved, the logbook's key found, the run made; clears the command in
// progress and enables "QSL via" on every way out. True when QSOs were
// uploaded.
bool QRZUploadCmd();
// Deletes the QSO with the log identifier from the logbook of the selected
// station callsign (the QSO's own): "Deleted", "Failed", "NoResponse",
// "TimeOut", "ConfigError" (no logbook, no key, an identifier that is not
// digits), "StationCallsignMismatch", why nothing was sent, or "" after a
// failure it has reported. Every refusal is told in the message window.
QString DeleteQRZQSO(const QSORecord& qso, const QString& stationCallsign, const QString& logId);
// The log grid's "Upload to QRZ" through the realtime uploader: refused in
// the message window when no logbook is selected or the call begins with
// "!" while such uploads are off; "QSO inserted" when the logbook took it
// (its identifier is then GetLastQRZLogID), else "".
QString UploadLoggedQSO(const QSORecord& qso, const QString& stationCallsign);
} // namespace QRZModule

namespace OnlineServices {
// "<service>: not available in this build": a line of the Sync All results
// file while Sync All runs (after an empty line), else the message window
// titled title.
void TellNotAvailable(const QString& service, const QString& title);
} // namespace OnlineServices
