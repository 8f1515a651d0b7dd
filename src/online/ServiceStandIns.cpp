// The answers of the services whose clients are not built here: the
// operator is told that they are not available, and nothing is marked.
#include "online/ServiceStandIns.h"
#include "logdb/qso/QSOEditState.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "online/ClubLogQRZUploads.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncRun.h"
#include "platform/ui/Dialogs.h"
#include "online/ServiceNotices.h"

namespace OnlineServices {

// Tells it in one place only. During Sync All with the results file open, an empty line and the
// text go into that file and no message box opens, so nobody has to answer one for the run to go
// on. A run whose file is not open falls through to the message box.
void TellNotAvailable(const QString& service, const QString& title) {
    const QString text = service + QStringLiteral(": not available in this build");
    Common::DebugLog(text);
    if (SyncAll::InProgress() && ADIF::SyncResultsFileOpen()) {
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(text);
        return;
    }
    MessageModule::DisplayMessageBox(text, 0, title, true);
}

// The title passed on during Sync All is empty; it would be seen only if the results file is not
// open and the text ends in a message box. Each path ends by clearing the command in progress, so
// a caller needs no clearing of its own.
void TellSyncNotAvailable(const QString& service, const QString& shortName) {
    if (SyncAll::InProgress()) {
        TellNotAvailable(shortName, QString());
        logSession().lock().SetCommandInProgress(false);
        return;
    }
    platform::Dialogs::current().msgBox(QStringLiteral("Synchronizing with ") + service +
                                            QStringLiteral(" is not available in this version of Varnoke"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
    logSession().lock().SetCommandInProgress(false);
}

// The checks run in order and the first that fails gives the text. Only the station callsign is
// trimmed, and both sides are compared in capitals, so the account has to come without blanks
// around it.
QString UploadRefusal(const QSORecord& qso, const QString& account, const QString& service) {
    if (account.isEmpty())
        return QStringLiteral("can't upload QSO to ") + service +
               QStringLiteral(": no callsign specified on the QSL Configuration window's ") + service +
               QStringLiteral(" tab");
    const QString station = qso[Item::STATION_CALLSIGN].trimmed().toUpper();
    if (station != account.toUpper())
        return QStringLiteral("can't upload QSO to ") + service + QStringLiteral(": its station callsign ") + station +
               QStringLiteral(" is not ") + account;
    if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs())
        return QStringLiteral("can't upload QSO to ") + service + QStringLiteral(": its callsign begins with !");
    return QString();
}

// No value means that nothing was sent and the operator has been told why; false means that upload
// ran and the QSO was not taken. The refusal comes first, so a wrong account is told even where no
// uploader is installed. The upload function is called at most once, after both checks, and may be
// empty when uploaderInstalled is false.
std::optional<bool> SendLoggedQSO(const QSORecord& qso, const QString& account, const QString& service,
                                  const QString& title, bool uploaderInstalled, const std::function<bool()>& upload) {
    const QString refusal = UploadRefusal(qso, account, service);
    if (!refusal.isEmpty()) {
        MessageModule::DisplayMessageBox(refusal, 0, title, true);
        return std::nullopt;
    }
    if (!uploaderInstalled) {
        TellNotAvailable(service, title);
        return std::nullopt;
    }
    return upload();
}

} // namespace OnlineServices
