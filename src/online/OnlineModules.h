#pragma once

#include <QString>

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
} // namespace ClubLogModule

namespace QRZModule {
// Sets the default earliest date for QRZ logbook operations.
void Initialize();
QString GetEarliestDate();
} // namespace QRZModule
