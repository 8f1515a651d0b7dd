// The least of the Club Log and QRZ logbook confirmation synchronisations,
// which their services' own code replaces: the stamps are read as the
// synchronisations read them, and the operator is told that they are not
// available here.
#include "online/ClubLogQRZSync.h"

#include "common/ErrorLog.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "online/ClubLogQRZUploads.h"
#include "online/LoTWSyncStamps.h"
#include "platform/ui/Dialogs.h"

namespace ADIF {

namespace {

// During Sync All the run's results file says so, as the step's line.
void notAvailable(const char* service, const char* shortName) {
    if (Link<QSLTabLink>::current().GetSyncAllInProgress()) {
        OnlineServices::TellNotAvailable(QLatin1String(shortName), QString());
        logSession().SetCommandInProgress(false);
        return;
    }
    platform::Dialogs::current().msgBox(QStringLiteral("Synchronizing with ") + QLatin1String(service) +
                                            QStringLiteral(" is not available in this version of Varnoke"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
    logSession().SetCommandInProgress(false);
}

} // namespace

void CheckClubLogQSLs(bool full, QString& query) {
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs, full = ") + QString::number(full) + query);
        SetPreviousClubLogQSLDateStamp(CorvelModule::GetLogSetting(QStringLiteral("ClubLogGetQSLDate")));
        notAvailable("Club Log", "Club Log");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.CheckClubLogQSLs"));
        logSession().SetCommandInProgress(false);
    }
}

void CheckQRZQSOsOrQSLs(bool full, qint16 kind) {
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs, full = ") + QString::number(full) +
                         QStringLiteral(", kind = ") + QString::number(kind));
        SetPreviousQRZQSODateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSODate")));
        notAvailable("the QRZ logbook", "QRZ");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.CheckQRZQSOsOrQSLs"));
        logSession().SetCommandInProgress(false);
    }
}

} // namespace ADIF
