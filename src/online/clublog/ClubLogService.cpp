// Club Log as this build serves it: the confirmation synchronisation reads
// its stamp as the client will, the uploads and deletions tell the operator
// that they are not available (nothing is marked), and a QSO logged goes
// through the realtime uploader when one is installed.
#include "online/ClubLogQRZSync.h"
#include "online/ClubLogQRZUploads.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/MessageWindows.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineModules.h"
#include "online/ServiceStandIns.h"

namespace ADIF {

void CheckClubLogQSLs(bool full, QString& query) {
    const Common::ProcedureScope scope("ADIF");
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs, full = ") + QString::number(full) + query);
        SetPreviousClubLogQSLDateStamp(CorvelModule::GetLogSetting(QStringLiteral("ClubLogGetQSLDate")));
        OnlineServices::TellSyncNotAvailable(QStringLiteral("Club Log"), QStringLiteral("Club Log"));
    } catch (const std::exception& e) {
        scope.report(e);
        logSession().SetCommandInProgress(false);
    }
}

} // namespace ADIF

namespace ClubLogModule {

bool UploadLoggedQSO(const QSORecord& qso, const QString& clubLogCallsign) {
    const QString title = QStringLiteral("Varnoke Club Log Upload");
    const Common::ProcedureScope scope("ClubLogModule");
    return scope.guard(
        [&] {
            const std::optional<bool> taken =
                OnlineServices::SendLoggedQSO(qso, clubLogCallsign, QStringLiteral("Club Log"), title, HasRealtimeUploader(),
                                              [&] { return UploadQSO(qso, clubLogCallsign); });
            if (!taken)
                return false;
            MessageModule::DisplayMessageBox(*taken ? QStringLiteral("Upload QSO to Club Log succeeded")
                                                    : QStringLiteral("Upload QSO to Club Log failed"),
                                             0, title, true);
            return *taken;
        },
        false);
}

bool ClubLogUploadCmd() {
    return OnlineServices::EndBatchUploadNotAvailable(QStringLiteral("Club Log"),
                                                      QStringLiteral("ClubLogModule.ClubLogUploadCmd"));
}

bool DeleteQSO(const QSORecord&, const QString&) {
    Common::ProcedureScope("ClubLogModule").guard([] {
        OnlineServices::TellNotAvailable(QStringLiteral("Club Log"), QStringLiteral("Varnoke Club Log Delete QSO"));
    });
    return false;
}

} // namespace ClubLogModule
