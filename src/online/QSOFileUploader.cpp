// The kit's file uploader: one answer for each file handed over.
#include "online/QSOFileUploader.h"

namespace Online {

bool QSOFileUploader::UploadFile(const QString& path, FileUploadObserver* observer) {
    aborted_ = false;
    observer_ = observer;
    path_ = path;
    // Set before SendFile, because a service may call Answer from inside it and Answer drops
    // replies while nothing is pending.
    pending_ = true;
    bool handed = false;
    try {
        handed = SendFile(path);
    } catch (...) {
        pending_ = false;
        observer_ = nullptr;
        throw;
    }
    if (!handed) {
        pending_ = false;
        observer_ = nullptr;
    }
    return handed;
}

void QSOFileUploader::Answer(const UploadReply& reply) {
    if (!pending_)
        return;
    // Cleared before the observer is told, so a second Answer for the same file is dropped, even
    // one made during the call.
    pending_ = false;
    FileUploadObserver* observer = observer_;
    observer_ = nullptr;
    if (observer)
        observer->FileAnswered(path_, reply);
}

} // namespace Online
