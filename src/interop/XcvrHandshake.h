#pragma once

// The handshake with the transceiver-control sibling before a new QSO is
// logged, so that the frequency and mode it last reported are in the QSO.
namespace DDEClientModule {

// Unless the sibling's SyncIcomFlag item reads "N", waits for it to read "I",
// sends "syncicom" and waits for "S", giving up silently after 5 seconds.
// Nothing is done when the sibling is not connected; without a transport
// that reads the sibling's items (none in this build) the handshake ends as
// on a time-out.
void SyncIcom();

} // namespace DDEClientModule
