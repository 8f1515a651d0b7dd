#pragma once

#include "online/QSOFileUploader.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Club Log's batch upload: the QSOs chosen go in upload files of at most
// 5000 QSOs (250 on a slow network), each file posted to the service's file
// upload interface; the QSOs of every file Club Log accepted are marked.
namespace ClubLogModule {

// The multipart boundary for a file: "01014032", or the first number above
// it (decimal) that the file does not contain.
QByteArray UploadBoundary(const QByteArray& file);
// The multipart/form-data body of one upload file with the account's
// fields: file, email (trimmed), password (as typed), callsign (trimmed,
// upper case), submit and api.
QByteArray PutLogsBody(const QByteArray& file, const QString& fileName, const QByteArray& boundary);
// Club Log's answer to an upload file: 1 accepted (the reply begins with the
// file's name), 0 refused, with the message that belongs to it; recognised
// tells a reply of a known form from any other.
int ClassifyUploadReply(const QString& reply, const QString& fileName, QString& message, bool* recognised = nullptr);
// Posts one upload file and waits for the answer, the abort flag of long
// operations polled meanwhile: 1 accepted (a whole answer of a success
// status), 0 refused or failed, -1 timed out, not connected or aborted.
// message says why.
int SendUploadFile(const QByteArray& file, const QString& fileName, QString& message);

// Club Log's file upload interface as the kit's file uploader: the upload
// file at the path, which the caller wrote, is posted under its name
// (SendUploadFile) and answered before UploadFile returns: Accepted,
// Refused or NoReply (timed out, not connected or aborted), with why. A
// file that cannot be read is not handed over (NotSent says why).
class PutLogsUploader final : public Online::QSOFileUploader {
public:
    // The account the uploads go to is complete (email address, password, callsign).
    bool Available() const override;
    const QString& NotSent() const { return notSent_; }

protected:
    bool SendFile(const QString& path) override;

private:
    QString notSent_;
};

// The log's QSOs a batch upload takes for the Club Log callsign: a plain
// click those not yet sent (neither "Y" nor "N"), CTRL (shift 2) all but
// those excluded ("N"), ALT (shift 4) all the Log Page Display shows;
// never a call beginning with "!" while such uploads are off.
QString UploadSelection(int shift, const QString& callsign);
// The batch upload's work: the QSOs chosen, written and posted in files of
// at most 5000 (250 with "Slow net") QSOs, at most 10 files, each handed to
// a PutLogsUploader, and the QSOs of each accepted file marked. 1 when every file was accepted (message "N QSOs
// uploaded"), 0 refused or failed, -1 timed out, not connected or aborted.
int UploadFile(int shift, QString& message);

} // namespace ClubLogModule
