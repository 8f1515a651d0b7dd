#pragma once

// The Club Log service as the QSL tab reaches it. Its client comes later;
// until then the batch upload says that it is not available.
namespace ClubLogModule {

// The batch upload of the print/upload button (destination Club Log) and of
// Sync All. Without the client: "Club Log: not available in this build" in
// the message window, or as a line of the Sync All results file while Sync
// All runs; nothing is marked. On every exit the "QSL via" frame is enabled
// and the command lock released.
void ClubLogUploadCmd();

} // namespace ClubLogModule
