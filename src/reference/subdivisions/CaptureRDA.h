#pragma once

// The Capture window's location items from the RDA district database.
namespace CorvelModule {

// For the callsign in the Capture window, the district the RDA database
// records at the main module's current time fills the entity, subdivision,
// continent, zone and IOTA items: only the empty ones when the entity and
// oblast shown agree with the district's, all of them otherwise. Nothing
// changes when the callsign has no single five-character district.
void SetCaptureFromRDA();

} // namespace CorvelModule
