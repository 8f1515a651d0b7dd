// The uploads of the main window's current QSO to Club Log and to the QRZ
// logbook as it is logged: the checks the program makes before it sends a
// QSO, and the uploaders that carry it.
#include "online/OnlineModules.h"
#include "online/clublog/ClubLogService.h"
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/qso/QSOEditState.h"

namespace {

// The realtime uploaders and what the last upload gave back.
struct RealtimeUploadState {
    // Both uploaders are owned here and stay null until one is installed.
    std::unique_ptr<Online::QSOUploader> clubLogUploader;
    std::unique_ptr<Online::QSOUploader> qrzUploader;
    // Written only when an upload is accepted, so a refused one leaves the earlier id in place.
    QString lastQRZLogId;
};

// The null test comes first, so a missing uploader and one that is not available look the same to
// the callers.
bool available(const std::unique_ptr<Online::QSOUploader>& uploader) { return uploader && uploader->Available(); }

RealtimeUploadState& uploads() {
    static RealtimeUploadState state;
    return state;
}

} // namespace

void ResetRealtimeUploadState() { uploads() = RealtimeUploadState(); }

namespace ClubLogModule {

void InstallRealtimeUploader(std::unique_ptr<Online::QSOUploader> uploader) {
    uploads().clubLogUploader = std::move(uploader);
}

// An empty function takes the uploader away and is not wrapped, because the lambda below would
// throw std::bad_function_call on calling it.
void SetRealtimeUploader(std::function<bool(const QSORecord& qso)> uploader) {
    if (!uploader) {
        uploads().clubLogUploader.reset();
        return;
    }
    // FunctionUploader's function also takes a QString for the log id; the Club Log function has
    // none to give, so the lambda leaves that argument untouched.
    InstallRealtimeUploader(std::make_unique<Online::FunctionUploader>(
        [send = std::move(uploader)](const QSORecord& qso, QString&) { return send(qso); }));
}

bool HasRealtimeUploader() { return available(uploads().clubLogUploader); }

bool UploadCurrentQSO() { return UploadLoggedQSO(QSOFromItemBoxes()); }

bool UploadLoggedQSO(const QSORecord& qso) {
    const Common::ProcedureScope scope("ClubLogModule", "UploadCurrentQSO");
    return scope.guard([&] { return UploadChecked(qso, Options::ClubLogCallsign().trimmed().toUpper(), true); }, false);
}

// Hands back the uploader's whole reply, where UploadQSO reduces it to a bool, and makes none of
// UploadQSO's checks on the call or the station callsign.
Online::UploadReply UploadRealtime(const QSORecord& qso) {
    if (!available(uploads().clubLogUploader))
        return {Online::UploadResult::Refused, QStringLiteral("no Club Log uploader is installed"), QString()};
    return uploads().clubLogUploader->UploadOne(qso);
}

// stationCallsign is only tested for being empty and is not passed to the uploader. A call that
// begins with "!" gives false without a log line, while a missing uploader is logged.
bool UploadQSO(const QSORecord& qso, const QString& stationCallsign) {
    const Common::ProcedureScope scope("ClubLogModule");
    return scope.guard(
        [&] {
            if (qso[Item::Call].startsWith(QLatin1Char('!')) || stationCallsign.isEmpty())
                return false;
            if (!available(uploads().clubLogUploader)) {
                Common::WriteErrorLog(QStringLiteral("ClubLogModule.UploadQSO: no realtime uploader available"));
                return false;
            }
            return uploads().clubLogUploader->UploadOne(qso).result == Online::UploadResult::Accepted;
        },
        false);
}

} // namespace ClubLogModule

namespace QRZModule {

void InstallRealtimeUploader(std::unique_ptr<Online::QSOUploader> uploader) { uploads().qrzUploader = std::move(uploader); }

void SetRealtimeUploader(std::function<bool(const QSORecord& qso, QString& logId)> uploader) {
    if (!uploader) {
        uploads().qrzUploader.reset();
        return;
    }
    InstallRealtimeUploader(std::make_unique<Online::FunctionUploader>(std::move(uploader)));
}

QString GetLastQRZLogID() { return uploads().lastQRZLogId; }
bool HasRealtimeUploader() { return available(uploads().qrzUploader); }

bool UploadCurrentQSO() { return UploadLoggedQSO(QSOFromItemBoxes()); }

bool UploadLoggedQSO(const QSORecord& qso) {
    const Common::ProcedureScope scope("QRZModule", "UploadCurrentQSO");
    return scope.guard(
        [&] {
            const QString logbook = Options::QRZLogbookStationCallsignCombo().trimmed().toUpper();
            // Empty text means the QSO may go; anything else is the reason shown to the operator,
            // and nothing is sent.
            const QString refusal = CurrentQSORefusal(qso, logbook);
            if (!refusal.isEmpty()) {
                MessageModule::DisplayMessageBox(refusal, 0, QStringLiteral("Varnoke QRZ Upload"), true);
                return false;
            }
            // This must stay a named local: it lives until the lambda returns and so spans the
            // upload, while an unnamed temporary would be gone before UploadQSO ran.
            const QRZModule::CurrentQSOUpload current;
            return !UploadQSO(qso, logbook).isEmpty();
        },
        false);
}

QString UploadQSO(const QSORecord& qso, const QString& stationCallsign) {
    const Common::ProcedureScope scope("QRZModule");
    return scope.guard(
        [&] {
            // A call that begins with "!" goes out only if the option allows it; an empty station
            // callsign stops the upload either way.
            if ((qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs()) ||
                stationCallsign.isEmpty())
                return QString();
            if (!available(uploads().qrzUploader)) {
                Common::WriteErrorLog(QStringLiteral("QRZModule.UploadQSO: no realtime uploader available"));
                return QString();
            }
            const Online::UploadReply reply = uploads().qrzUploader->UploadOne(qso);
            if (reply.result != Online::UploadResult::Accepted)
                return QString();
            // Kept as received: for an accepted reply without an id GetLastQRZLogID gives an empty
            // string, while the caller gets "inserted", since UploadLoggedQSO takes empty text for
            // failure.
            uploads().lastQRZLogId = reply.id;
            return reply.id.isEmpty() ? QStringLiteral("inserted") : reply.id;
        },
        QString());
}

} // namespace QRZModule
