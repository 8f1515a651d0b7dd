#pragma once

#include <QString>

namespace OnlineServices {

// A service whose client is not in this build: the line "<service>: not
// available in this build" in the Sync All results file while Sync All runs,
// otherwise in the message window titled "Varnoke <service>". Then the "QSL
// via" frame enabled and the command lock released.
void ReportServiceNotAvailable(const QString& service);

} // namespace OnlineServices
