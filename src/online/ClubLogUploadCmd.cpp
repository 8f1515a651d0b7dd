/*
 * Answers the Club Log upload command with a not-available report that names the service.
 */
#include "online/ClubLogModule.h"
#include "online/ServiceNotAvailable.h"

namespace ClubLogModule {

void ClubLogUploadCmd() { OnlineServices::ReportServiceNotAvailable(QStringLiteral("Club Log")); }

} // namespace ClubLogModule
