#pragma once

#include "logdb/qso/QSORecord.h"
#include "online/ConfirmationDownloader.h"
#include "online/QSOUploader.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

// The eQSL client: uploads of QSOs, the inbox synchronisation (the inbox
// page, the inbox file and its import into the log), the card images, and
// the Authenticity Guaranteed value of the exports. Every request goes to
// eQSLBaseURL (OnlineServices.h) and names the service eQSLServiceName.
namespace eQSL {

// ---- Uploads
// One upload request; 1 accepted (or a duplicate), 0 rejected or failed, -1
// no reply within 60 seconds. reply is eQSL's page or the failure's text.
qint16 SendeQSL(const QString& uploadText, const QString& user, const QString& password, QString& reply);

// eQSL as a QSO uploader: each QSO goes as its card (its items and the
// card's message) to the account; the answer's message is eQSL's page or
// the failure's text.
class CardUploader final : public Online::QSOUploader {
public:
    using CardMessage = std::function<QString(const QSORecord& qso)>;
    CardUploader(QString user, QString password, CardMessage message)
        : user_(std::move(user)), password_(std::move(password)), message_(std::move(message)) {}
    bool Available() const override { return !user_.trimmed().isEmpty() && !password_.trimmed().isEmpty(); }

protected:
    Online::UploadReply Send(const QSORecord& qso) override;

private:
    QString user_, password_;
    CardMessage message_;
};

// ---- The inbox
// The stamp of the previous synchronisation.
QString GetPreviousQSLDateTimeStamp();
// Asks the service at the address and waits at most 60 seconds: "" when it
// answered, else why not.
QString CheckeQSLAccess(const QString& address);
// Sync eQSL QSLs: the checks, the inbox page that names the inbox file (or
// an inbox file saved by hand), and the start of the file's download. True
// while that download runs: its events then receive the file, hand it to
// the import and end the operation. False when the operation has ended.
bool DownloadInbox(bool wholeInbox);
// The eQSL transfer control's state changes.
void HandleInetStateChange(qint16 state);
// The 60-second limit of an upload ran out.
void AbortDownload();
// A status text of the inbox synchronisation: into the Sync All results
// file during Sync All, else the progress window's first line.
void ReportDownloadError(const QString& text);

// ---- Card images
// Shows the current QSO's eQSL card (a kept image unless forceDownload);
// true when an image was opened.
bool DisplayQSL(bool forceDownload);
// Downloads the card image of every eQSL-confirmed QSO of the Log Page
// Display (or only those not kept yet), one QSO per second.
void DownLoadLogPageeQSLImages(bool includeDownloaded);

// The waits' pace: each pass counts as 250 ms of its limit and lasts
// passMs; the upload's limit (60 s) and the images' pacing (1 s per QSO)
// in milliseconds (tests shorten them; 0 or less restores the default).
void SetWaitPassMs(int passMs);
void SetUploadLimitMs(int ms);
void SetImagePacingMs(int ms);
// The client's state back to its start (tests).
void ReseteQSLState();

} // namespace eQSL

namespace DXQSLModule {
// Uploads one logged QSO to eQSL (its QSL message expanded from the main
// window's current QSO, unless the caller expanded it over the QSO itself);
// true when eQSL accepted it or holds it already.
bool SendeQSLCard(const QSORecord& qso, const QString& qslMessage, bool showMessages, bool messageExpanded = false);
// Uploads the enabled entries of the QSL queue, writes and opens the
// upload report and completes the accepted entries.
void SendeQSLCards();
} // namespace DXQSLModule

namespace ADIF {
// Imports an eQSL inbox file into the log through the Log Page Display's
// recordset; timestamp becomes the stamp of the last synchronisation when
// the whole file was applied.
void ImporteQSLQSOs(const QString& inboxOwner, const QString& filename, dao::Recordset& displayRecordset,
                    const QString& timestamp, qint32 expectedRecords);
// One record of the inbox, as the reader handed it over: matched to a logged
// QSO and applied, or reported.
void ImporteQSLRecord(QSORecord& record, dao::Recordset& workingRecordset);
void eQSLImportError(const QSORecord& record, const QString& message);
void eQSLSWLReport(const QSORecord& record, const QString& message);
// Every line feed not after a carriage return made CR LF.
QString FormateQSLHeader(const QString& text);
} // namespace ADIF
