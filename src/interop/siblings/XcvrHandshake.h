#pragma once

// The handshake with the transceiver-control sibling before a frequency is
// taken, so that the frequency and mode it last reported are in the QSO.
namespace DDEClientModule {

// Unless the sibling's SyncIcomFlag item reads "N": waits for it to read
// "I" (giving up without sending after about 5 seconds), sends "syncicom",
// waits for "S" and then for "I" again, each wait at most about 5 seconds,
// letting pending events run meanwhile so that the flag's link delivers.
void SyncIcom();

} // namespace DDEClientModule
