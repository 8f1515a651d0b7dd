#pragma once

// The eQSL client's state, shared by its files (not for other areas).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace eQSL::detail {

// Which operation owns the eQSL transfer control's events.
namespace InetOperation {
inline constexpr qint16 UploadReply = 0;
inline constexpr qint16 InboxDownload = 2;
inline constexpr qint16 AccessCheck = 3;
} // namespace InetOperation

struct eQSLState {
    qint16 eQSLInetOperation = -1;
    // The inbox.
    QString eQSLSyncUsername;
    QString eQSLInboxFile;
    std::unique_ptr<QFile> inbox;
    QByteArray eQSLInboxHeader;
    bool eQSLInboxHeaderComplete = false;
    QString eQSLSyncTimestamp;
    qint32 eQSLExpectedRecords = -1;
    // From the start of the inbox file's download to its end, whichever.
    bool inboxRunning = false;
    qint16 eQSLAccessState = 0;
    // The image download's errors file.
    QString errorsFile;
    std::unique_ptr<QFile> errors;

    int passMs = 250;
    int uploadLimitMs = 60000;
    int imagePacingMs = 1000;
};

eQSLState& eqslState();

} // namespace eQSL::detail

namespace platform::net {
class InetControl;
}

namespace Online {
class RequestChannel;
}

namespace eQSL::detail {
// The channel of the uploads (the upload reply's events go to it).
Online::RequestChannel& uploadChannel();
// The eQSL transfer control with the client's handler wired.
platform::net::InetControl& inet();
// Replaces the value of a query parameter or form field named password
// ("password", "Password", "EQSL_PSWD") by asterisks.
QString masked(const QString& text);
// The end of an inbox synchronisation: the progress window's operation
// complete, the Sync All step told, the main window released.
void endInboxOperation();
// The operator's abort of the running inbox download: the transfer stopped
// and the download ended as a failure.
void abortInboxDownload();
} // namespace eQSL::detail
