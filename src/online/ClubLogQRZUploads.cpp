// The least of the Club Log and QRZ logbook uploads and deletions, which
// those services' clients replace: the operator is told that they are not
// available, and nothing is marked.
#include "online/ClubLogQRZUploads.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "online/OnlineModules.h"
#include "logdb/QSLTabLink.h"
#include "logdb/LogSession.h"
#include "online/LoTWSyncResults.h"

namespace OnlineServices {

// The text, such as "QRZ: not available in this build", goes to the debug log in either case, then
// to one place only: the results file or a message box.
void TellNotAvailable(const QString& service, const QString& title) {
    const QString text = service + QStringLiteral(": not available in this build");
    Common::DebugLog(text);
    // Both conditions are needed: a Sync All whose results file isn't open has nowhere to write
    // the line, so the message box is used and the title matters.
    if (Link<QSLTabLink>::current().GetSyncAllInProgress() && ADIF::SyncResultsFileOpen()) {
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(text);
        return;
    }
    MessageModule::DisplayMessageBox(text, 0, title, true);
}

} // namespace OnlineServices

namespace {

// The shared end of both batch commands. The result is false whatever happens, since no QSO is
// uploaded here.
bool endBatchUpload(const char* service, const char* trace) {
    try {
        OnlineServices::TellNotAvailable(QLatin1String(service), QStringLiteral("Varnoke ") + QLatin1String(service) +
                                                                     QStringLiteral(" Upload"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QLatin1String(trace));
    }
    // Placed after the try block so that the frame and the command lock are released even when
    // telling the operator failed. Otherwise the QSL tab would stay locked.
    Link<QSLTabLink>::current().SetQSLModeFrameEnabled(true);
    logSession().SetCommandInProgress(false);
    return false;
}

// Why the QSO may not go to the account ("" when it may).
QString uploadRefusal(const QSORecord& qso, const QString& account, const char* service) {
    // This has to come first: an empty account would equal an empty station callsign in the next
    // test, and the QSO would pass. The first reason found is the one returned.
    if (account.isEmpty())
        return QStringLiteral("can't upload QSO to ") + QLatin1String(service) +
               QStringLiteral(": no callsign specified on the QSL Configuration window's ") + QLatin1String(service) +
               QStringLiteral(" tab");
    // Case doesn't count, nor do blanks around the QSO's callsign: " w1aw " matches the account
    // W1AW. The message shows the callsign in this trimmed, capital form.
    const QString station = qso[Item::STATION_CALLSIGN].trimmed().toUpper();
    if (station != account.toUpper())
        return QStringLiteral("can't upload QSO to ") + QLatin1String(service) + QStringLiteral(": its station callsign ") +
               station + QStringLiteral(" is not ") + account;
    // With the option on, !W1AW passes here, and the mark is still in the QSO handed to the
    // uploader.
    if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs())
        return QStringLiteral("can't upload QSO to ") + QLatin1String(service) +
               QStringLiteral(": its callsign begins with !");
    return QString();
}

} // namespace

namespace ClubLogModule {

// The QSO and account are checked before the uploader is looked for, so a missing or different
// callsign is named even where no uploader is present. True comes back only when UploadQSO took
// the QSO; a refusal, a missing uploader, a failed upload and an exception all give false.
bool UploadLoggedQSO(const QSORecord& qso, const QString& clubLogCallsign) {
    const QString title = QStringLiteral("Varnoke Club Log Upload");
    try {
        const QString refusal = uploadRefusal(qso, clubLogCallsign, "Club Log");
        if (!refusal.isEmpty()) {
            MessageModule::DisplayMessageBox(refusal, 0, title, true);
            return false;
        }
        if (!HasRealtimeUploader()) {
            OnlineServices::TellNotAvailable(QStringLiteral("Club Log"), title);
            return false;
        }
        const bool taken = UploadQSO(qso, clubLogCallsign);
        // Success is shown as well as failure, unlike the QRZ upload below, which shows a box only
        // when something went wrong.
        MessageModule::DisplayMessageBox(taken ? QStringLiteral("Upload QSO to Club Log succeeded")
                                               : QStringLiteral("Upload QSO to Club Log failed"),
                                         0, title, true);
        return taken;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.UploadLoggedQSO"));
        return false;
    }
}

bool ClubLogUploadCmd() { return endBatchUpload("Club Log", "ClubLogModule.ClubLogUploadCmd"); }

// The QSO and callsign are not used. False tells the caller that nothing was deleted at Club Log.
bool DeleteQSO(const QSORecord&, const QString&) {
    try {
        OnlineServices::TellNotAvailable(QStringLiteral("Club Log"), QStringLiteral("Varnoke Club Log Delete QSO"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ClubLogModule.DeleteQSO"));
    }
    return false;
}

} // namespace ClubLogModule

namespace QRZModule {

// Follows the same order as the Club Log upload, but the result is a text: empty for a refusal, a
// missing uploader, a failure or an exception, so callers test for emptiness.
QString UploadLoggedQSO(const QSORecord& qso, const QString& stationCallsign) {
    const QString title = QStringLiteral("Varnoke QRZ Upload");
    try {
        const QString refusal = uploadRefusal(qso, stationCallsign, "QRZ");
        if (!refusal.isEmpty()) {
            MessageModule::DisplayMessageBox(refusal, 0, title, true);
            return QString();
        }
        if (!HasRealtimeUploader()) {
            OnlineServices::TellNotAvailable(QStringLiteral("QRZ"), title);
            return QString();
        }
        // UploadQSO signals failure with an empty text. What it returns on success is not passed
        // on; the caller gets the fixed words below instead.
        if (UploadQSO(qso, stationCallsign).isEmpty()) {
            MessageModule::DisplayMessageBox(QStringLiteral("Upload QSO to QRZ failed"), 0, title, true);
            return QString();
        }
        return QStringLiteral("QSO inserted");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZModule.UploadLoggedQSO"));
        return QString();
    }
}

bool QRZUploadCmd() { return endBatchUpload("QRZ", "QRZModule.QRZUploadCmd"); }

// An empty text stands for "not deleted", as it stands for "not uploaded" in UploadLoggedQSO. The
// arguments are ignored.
QString DeleteQRZQSO(const QSORecord&, const QString&, const QString&) {
    try {
        OnlineServices::TellNotAvailable(QStringLiteral("QRZ"), QStringLiteral("Varnoke QRZ QSO Deletion"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZModule.DeleteQRZQSO"));
    }
    return QString();
}

} // namespace QRZModule
