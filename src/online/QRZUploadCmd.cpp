/*
 * Answers QRZ's batch upload by reporting the service as not available.
 */
#include "online/QRZModule.h"
#include "online/ServiceNotAvailable.h"

namespace QRZModule {

void QRZUploadCmd() { OnlineServices::ReportServiceNotAvailable(QStringLiteral("QRZ")); }

} // namespace QRZModule
