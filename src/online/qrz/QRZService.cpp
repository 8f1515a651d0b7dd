// The QRZ logbook as this build serves it: the synchronisation reads the
// selected logbook's stamp as the client will, the uploads and deletions
// tell the operator that they are not available (nothing is marked), and a
// QSO logged goes through the realtime uploader when one is installed.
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

void CheckQRZQSOsOrQSLs(bool full, qint16 kind) {
    const Common::ProcedureScope scope("ADIF");
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs, full = ") + QString::number(full) +
                         QStringLiteral(", kind = ") + QString::number(kind));
        SetPreviousQRZQSODateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSODate")));
        OnlineServices::TellSyncNotAvailable(QStringLiteral("the QRZ logbook"), QStringLiteral("QRZ"));
    } catch (const std::exception& e) {
        scope.report(e);
        logSession().SetCommandInProgress(false);
    }
}

} // namespace ADIF

namespace QRZModule {

QString UploadLoggedQSO(const QSORecord& qso, const QString& stationCallsign) {
    const QString title = QStringLiteral("Varnoke QRZ Upload");
    const Common::ProcedureScope scope("QRZModule");
    return scope.guard(
        [&] {
            const std::optional<bool> taken =
                OnlineServices::SendLoggedQSO(qso, stationCallsign, QStringLiteral("QRZ"), title, HasRealtimeUploader(),
                                              [&] { return !UploadQSO(qso, stationCallsign).isEmpty(); });
            if (!taken)
                return QString();
            if (!*taken) {
                MessageModule::DisplayMessageBox(QStringLiteral("Upload QSO to QRZ failed"), 0, title, true);
                return QString();
            }
            return QStringLiteral("QSO inserted");
        },
        QString());
}

bool QRZUploadCmd() {
    return OnlineServices::EndBatchUploadNotAvailable(QStringLiteral("QRZ"), QStringLiteral("QRZModule.QRZUploadCmd"));
}

QString DeleteQRZQSO(const QSORecord&, const QString&, const QString&) {
    Common::ProcedureScope("QRZModule").guard([] {
        OnlineServices::TellNotAvailable(QStringLiteral("QRZ"), QStringLiteral("Varnoke QRZ QSO Deletion"));
    });
    return QString();
}

} // namespace QRZModule
