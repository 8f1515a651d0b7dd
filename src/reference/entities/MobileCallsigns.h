#pragma once

#include <QString>

// Maritime and aeronautical mobile stations, which count for no DXCC entity.
namespace CorvelModule {

// The callsign, trimmed, is longer than 5 characters and ends in "/mm"
// (any case), or in "/mm" and one digit.
bool MaritimeQSO(const QString& callsign);
// The same with "/am".
bool AeronauticalQSO(const QString& callsign);

} // namespace CorvelModule
