// The Club Log confirmation synchronisation.
#include "online/ClubLogQRZSync.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "online/LoTWSyncStamps.h"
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
