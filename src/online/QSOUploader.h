#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The kit's base for a service that takes QSOs: each QSO is sent on its own,
// and the service's answer goes to an observer. An uploader never writes the
// log: the caller marks what the service took from the answers it observed.
namespace Online {

// A service's answer to one QSO (1, 0 and -1 in the services' own terms).
enum class UploadResult { Accepted = 1, Refused = 0, NoReply = -1 };

struct UploadReply {
    UploadResult result = UploadResult::NoReply;
    // What the service said (its reply, or why there was none).
    QString message;
    // The identifier the service gave the QSO, when it gives one.
    QString id;
};

// Told of each QSO's answer, in the order sent, and of a failure that
// belongs to no QSO (the upload then stops).
class UploadObserver {
public:
    virtual ~UploadObserver() = default;
    virtual void QSOAnswered(const QSORecord& qso, const UploadReply& reply) = 0;
    virtual void UploadFailed(const QString& /*text*/) {}
};

class QSOUploader {
public:
    virtual ~QSOUploader() = default;
    // The service can be reached from this build (a client, an account).
    virtual bool Available() const = 0;
    // Sends the QSOs one by one, each answer to the observer, until the last
    // or an Abort; a QSO without a reply ends the upload (the service is
    // not answering). A failure of the sending is told as UploadFailed.
    void Upload(const std::vector<QSORecord>& qsos, UploadObserver& observer);
    // The one QSO sent, its answer returned (a failure of the sending
    // reaches the caller).
    UploadReply UploadOne(const QSORecord& qso);
    // Ends the upload after the QSO being sent.
    void Abort() { aborted_ = true; }
    bool Aborted() const { return aborted_; }

protected:
    // One QSO to the service and its answer.
    virtual UploadReply Send(const QSORecord& qso) = 0;

private:
    bool aborted_ = false;
};

// An uploader over a function (the realtime uploaders that tests and the
// services' clients install): true when the service took the QSO, with the
// identifier it gave.
class FunctionUploader final : public QSOUploader {
public:
    using SendFunction = std::function<bool(const QSORecord& qso, QString& id)>;
    explicit FunctionUploader(SendFunction send) : send_(std::move(send)) {}
    bool Available() const override { return static_cast<bool>(send_); }

protected:
    UploadReply Send(const QSORecord& qso) override;

private:
    SendFunction send_;
};

} // namespace Online
