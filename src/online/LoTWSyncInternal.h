#pragma once

// What the files of the LoTW synchronisation share among themselves.
namespace ADIF {

// The report drivers' state (the last report's header, promised count and
// LoTW times) back to its start.
void ResetLoTWReportState();
// The valid-zone table empty and not loaded.
void ResetValidZones();
// The requests' and updates' state (the selection flag, the update filter
// and status) back to its start.
void ResetLoTWRequestState();

} // namespace ADIF
