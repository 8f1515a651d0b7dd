#pragma once

// The QRZ logbook service as the QSL tab reaches it. Its client comes later;
// until then the batch upload says that it is not available.
namespace QRZModule {

// The batch upload of the print/upload button (destination QRZ) and of Sync
// All; as ClubLogModule::ClubLogUploadCmd, with "QRZ: not available in this
// build".
void QRZUploadCmd();

} // namespace QRZModule
