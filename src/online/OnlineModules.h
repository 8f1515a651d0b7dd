#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Start-up of the online confirmation services' modules.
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
// with a message when no Club Log callsign is configured or the QSO's
// STATION_CALLSIGN is another; a QSO whose call begins with "!" is not
// uploaded. True only when the service accepted the QSO. Until the Club Log
// service is built no uploader is installed and nothing is accepted.
bool UploadCurrentQSO();
// The realtime uploader (the QSO's items by item number); true when accepted.
void SetRealtimeUploader(std::function<bool(const QStringList& items)> uploader);
} // namespace ClubLogModule

namespace QRZModule {
// Sets the default earliest date for QRZ logbook operations.
void Initialize();
QString GetEarliestDate();
// Uploads the main window's current QSO to the selected QRZ logbook; refused
// (with a line in the error log) when no logbook is selected or the QSO's
// STATION_CALLSIGN is another; a QSO whose call begins with "!" is not
// uploaded. True only when the logbook accepted it; its log identifier is
// then GetLastQRZLogID. Until the QRZ service is built no uploader is
// installed and nothing is accepted.
bool UploadCurrentQSO();
QString GetLastQRZLogID();
// The realtime uploader: true when accepted, with the logbook's identifier.
void SetRealtimeUploader(std::function<bool(const QStringList& items, QString& logId)> uploader);
} // namespace QRZModule
