#pragma once

#include "online/QSOUploader.h"

#include <QString>

// The kit's base for a service that takes QSOs in an upload file: the caller
// writes the file of the QSOs it chose, the uploader hands the file to the
// service, and one answer covers every QSO in it. A service that answers
// the sending answers before UploadFile returns; an uploader that follows a
// program to its end (a signing program) answers when the program has
// ended. Either way a file handed over is answered once, and the caller
// marks the file's QSOs from that answer: the uploader never writes the log.
namespace Online {

// Told of the answer to an upload file.
class FileUploadObserver {
public:
    virtual ~FileUploadObserver() = default;
    virtual void FileAnswered(const QString& path, const UploadReply& reply) = 0;
};

class QSOFileUploader {
public:
    virtual ~QSOFileUploader() = default;
    // The service can be reached from this build (a program, an account).
    virtual bool Available() const = 0;
    // Hands the file at path to the service, its answer to the observer (when
    // one is given). false when the file was not handed over: no answer
    // follows, and the uploader has told why. A failure of the handing over
    // reaches the caller.
    bool UploadFile(const QString& path, FileUploadObserver* observer = nullptr);
    // A file was handed over and its answer is still to come.
    bool Pending() const { return pending_; }
    // Ends the upload at the next point where the uploader can stop.
    void Abort() { aborted_ = true; }
    bool Aborted() const { return aborted_; }

protected:
    // Hands the file to the service; false when it could not.
    virtual bool SendFile(const QString& path) = 0;
    // The answer to the file handed over, told to its observer; an answer
    // with no file pending is dropped.
    void Answer(const UploadReply& reply);

private:
    FileUploadObserver* observer_ = nullptr;
    QString path_;
    bool pending_ = false;
    bool aborted_ = false;
};

} // namespace Online
