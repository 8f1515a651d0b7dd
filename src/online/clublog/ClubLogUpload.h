#pragma once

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
// file's name), 0 refused, with the message that belongs to it.
int ClassifyUploadReply(const QString& reply, const QString& fileName, QString& message);
// Posts one upload file and waits for the answer, the abort flag of long
// operations polled meanwhile: 1 accepted, 0 refused or failed, -1 timed
// out, not connected or aborted. message says why.
int SendUploadFile(const QByteArray& file, const QString& fileName, QString& message);

} // namespace ClubLogModule
