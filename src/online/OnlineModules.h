#pragma once

#include "logdb/qso/QSORecord.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLClient.h"
#include "online/QSOUploader.h"

#include <QString>
#include <functional>

// Start-up of the online confirmation services' modules.

// The start-up values of the eQSL, Club Log and QRZ modules back to before
// start-up (tests).
void ResetOnlineModuleState();
// No realtime uploaders installed and no QRZ log identifier kept (tests).
void ResetRealtimeUploadState();

namespace eQSL {
// Clears the stored previous-synchronisation stamp.
void Initialize();
QString GetPreviousSyncStamp();
void SetPreviousSyncStamp(const QString& stamp);
} // namespace eQSL

namespace ClubLogModule {
// Sets the default pathname of the inbound OQRS file.
void Initialize();
QString GetOQRSInboundPathname();
// Uploads the main window's current QSO to Club Log as it happens. Refused
// in the message window when no Club Log callsign is configured, the QSO's
// STATION_CALLSIGN is another, or its call begins with "!" while such
// uploads are off. True only when the service accepted the QSO; the
// service's answer other than a plain acceptance is told.
bool UploadCurrentQSO();
// The same for a QSO logged elsewhere (the Capture window's Log), as stored.
bool UploadLoggedQSO(const QSORecord& qso);
// The realtime uploader (the QSO as its item boxes show it); none when empty.
void InstallRealtimeUploader(std::unique_ptr<Online::QSOUploader> uploader);
// The same over a function: true when accepted.
void SetRealtimeUploader(std::function<bool(const QSORecord& qso)> uploader);
// Uploads one logged QSO to the Club Log account of the station callsign
// through the realtime uploader; a QSO whose call begins with "!" is not
// uploaded. True only when the service accepted it.
bool UploadQSO(const QSORecord& qso, const QString& stationCallsign);
// A realtime uploader is installed.
bool HasRealtimeUploader();
// The QSO through the realtime uploader, no checks made; refused when none
// is installed.
Online::UploadReply UploadRealtime(const QSORecord& qso);
// Installs Club Log's own realtime uploader (the real-time request).
void InstallClubLogUploader();
} // namespace ClubLogModule

namespace QRZModule {
// Sets the default earliest date for QRZ logbook operations.
void Initialize();
QString GetEarliestDate();
// Uploads the main window's current QSO to the selected QRZ logbook; refused
// in the message window when no logbook is selected, the QSO's
// STATION_CALLSIGN is another, or its call begins with "!" while such
// uploads are off. True only when the logbook accepted it; its log
// identifier is then GetLastQRZLogID.
bool UploadCurrentQSO();
// The same for a QSO logged elsewhere (the Capture window's Log), as stored.
bool UploadLoggedQSO(const QSORecord& qso);
QString GetLastQRZLogID();
// The realtime uploader (the QSO as its item boxes show it), its reply's
// identifier the logbook's; none when empty.
void InstallRealtimeUploader(std::unique_ptr<Online::QSOUploader> uploader);
// The same over a function: true when accepted, with the logbook's identifier.
void SetRealtimeUploader(std::function<bool(const QSORecord& qso, QString& logId)> uploader);
// Uploads one logged QSO to the QRZ logbook of the station callsign through
// the realtime uploader: a non-empty text when the logbook took it (its log
// identifier is then GetLastQRZLogID), "" otherwise.
QString UploadQSO(const QSORecord& qso, const QString& stationCallsign);
bool HasRealtimeUploader();
} // namespace QRZModule


