// The kit's QSO uploader: the loop over the QSOs and the function uploader.
#include "online/QSOUploader.h"

#include <exception>


namespace Online {

void QSOUploader::Upload(const std::vector<QSORecord>& qsos, UploadObserver& observer) {
    aborted_ = false;
    try {
        for (const QSORecord& qso : qsos) {
            // Checked before each send: an Abort made while the second of five QSOs is answered
            // leaves three unsent.
            if (aborted_)
                return;
            const UploadReply reply = Send(qso);
            observer.QSOAnswered(qso, reply);
            // The observer has already been told of the missing reply when the loop ends.
            if (reply.result == UploadResult::NoReply)
                return;
        }
    } catch (const std::exception& e) {
        observer.UploadFailed(QString::fromUtf8(e.what()));
    }
}

UploadReply QSOUploader::UploadOne(const QSORecord& qso) {
    aborted_ = false;
    return Send(qso);
}

UploadReply FunctionUploader::Send(const QSORecord& qso) {
    UploadReply reply;
    // Without a function the reply keeps its default NoReply, which ends an Upload after its first
    // QSO.
    if (!send_)
        return reply;
    reply.result = send_(qso, reply.id) ? UploadResult::Accepted : UploadResult::Refused;
    return reply;
}

} // namespace Online
