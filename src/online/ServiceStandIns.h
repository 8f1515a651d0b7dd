#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>

#include <functional>
#include <optional>

// What the stand-ins of the services whose clients are not built here share
// (online/clublog, online/qrz): the "not available" answers and the checks
// a QSO passes before it may go to an account.
namespace OnlineServices {

// "Synchronizing with <service> is not available in this version of
// Varnoke" in the message window, or during Sync All the run's results-file
// line of shortName; the command in progress cleared either way.
void TellSyncNotAvailable(const QString& service, const QString& shortName);
// Why the QSO may not go to the service's account ("" when it may): no
// account, another STATION_CALLSIGN, or a call beginning with "!" while such
// uploads are off.
QString UploadRefusal(const QSORecord& qso, const QString& account, const QString& service);
// The log grid's upload of one QSO to the account: a refusal, or no realtime
// uploader installed, is told in the message window titled title and gives
// no answer; else upload's (true when the service took the QSO).
std::optional<bool> SendLoggedQSO(const QSORecord& qso, const QString& account, const QString& service,
                                  const QString& title, bool uploaderInstalled, const std::function<bool()>& upload);

} // namespace OnlineServices
