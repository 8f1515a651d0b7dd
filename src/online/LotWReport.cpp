// The LoTW report download as the synchronisation asks for it: this is the
// least of the LoTW client (no access check, countdown or retries), which
// the client's own code replaces.
#include "online/LotWReport.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/QSLTabLink.h"
#include "online/LoTWSync.h"
#include "online/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

#include <QUrl>

namespace LOTW {

namespace {

// The text is compared as a whole, so other names or addresses of this computer do not count. QUrl
// gives an IPv6 host without its brackets, hence the bare "::1".
bool loopbackHost(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

// Deletes a file before the download; false (after telling the operator)
// when it is there and stays.
bool clearFile(const QString& pathname) {
    if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return true;
    // The result of the removal is not used; the second existence check decides, so a file that
    // vanished by other means also counts as cleared.
    QFile::remove(pathname);
    if (!platform::sys::fileExists(pathname))
        return true;
    platform::Dialogs::current().msgBox(QStringLiteral("Varnoke cannot delete the file ") + pathname +
                                            QStringLiteral("; terminate any other application that has opened this "
                                                           "file and try again"),
                                        platform::vbOKOnly, QStringLiteral("Varnoke LotW Synchronization"));
    return false;
}

} // namespace

QString GetLotWURL() {
    try {
        const QString base = ADIF::LoTWWebSite();
        const QUrl url(base);
        // The login and password travel in the address itself, so a scheme other than https is
        // accepted only for a loopback host: http to localhost passes, http to another host gives
        // "".
        if (url.scheme() != QLatin1String("https") && !loopbackHost(url.host()))
            return QString();
        // Escaping keeps a character such as "&" or "#" in a password from ending the parameter
        // early. The text ends with the password's value, so whatever is appended must begin with
        // "&".
        return base + QStringLiteral("/lotwuser/lotwreport.adi?login=") + Common::HTTP_Escape(Options::LotWName().trimmed()) +
               QStringLiteral("&password=") + Common::HTTP_Escape(Options::LotWPassword().trimmed());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.GetLotWURL"));
        return QString();
    }
}

// Runs in one pass: address, old files, download, then the importer for the action. Each failure
// before the import tells the operator, calls GetLotWReportFailed to release the windows and
// returns; once an importer has been called, ending the operation normally is left to it.
void GetLotWReport(QString& query, const QString& reportFile, const QString& resultsFile, qint16 lotwAction,
                   bool firstOfSeries) {
    (void)firstOfSeries;
    // Marks the step reached, only for the error text in the catch below. The values are labels
    // and do not rise in order: 26 is set before 24 or 25.
    int state = 0;
    try {
        // Logged before the query is joined to the address that holds the credentials; the full
        // address is logged below only in masked form.
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport, Query = ") + query + QStringLiteral(", LotWAction = ") +
                         QString::number(lotwAction) + QStringLiteral(", Filename = ") + reportFile);
        OnlineQSLSyncLink& window = ADIF::syncWindow();
        window.SetCaption(lotwAction == LotWAction::SyncQSOs ? QStringLiteral("Varnoke Online QSO Synchronization")
                                                             : QStringLiteral("Varnoke Online QSL Synchronization"));
        window.SetInfo2(QStringLiteral("Attempting to access LotW"));
        // Without the "&" the query would be read as part of the password. The caller's string is
        // changed, so passing it in again adds no second one.
        if (!query.startsWith(QLatin1Char('&')))
            query.prepend(QLatin1Char('&'));
        const QString base = GetLotWURL();
        state = 1;
        if (base.isEmpty()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("Unable to download from LotW: the LoTW address ") + ADIF::LoTWWebSite() +
                    QStringLiteral(" is not a secure one"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            ADIF::GetLotWReportFailed();
            return;
        }
        state = 2;
        // UpdateEach comes here once per QSO; deleting the results file each time would lose the
        // lines of the QSOs before.
        if (lotwAction != LotWAction::UpdateEach) {
            // The results file is tried only after the report file is gone. During a Sync All run
            // it is left alone, since every service writes to that same file.
            if (!clearFile(reportFile) ||
                (!Link<QSLTabLink>::current().GetSyncAllInProgress() && !clearFile(resultsFile))) {
                ADIF::GetLotWReportFailed();
                return;
            }
        }
        state = 20;
        const QString url = base + query;
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: initiating download from ") + Common::MaskURLCredentials(url));
        window.SetInfo2(QStringLiteral("LotW is accessible; downloading QSO information"));
        // An empty text means success; otherwise it is the reason shown to the operator.
        const QString failure = Common::GetFileFromURL(url, reportFile, Common::MaskURLCredentials(url));
        state = 26;
        if (!failure.isEmpty()) {
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: download failed: ") + failure);
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to download from LotW: ") + failure,
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            ADIF::GetLotWReportFailed();
            return;
        }
        // A download that reports no failure may still leave no file, and the importers are not to
        // be given a missing one.
        if (!platform::sys::fileExists(reportFile)) {
            Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: no file downloaded"));
            platform::Dialogs::current().msgBox(QStringLiteral("No file downloaded from LotW"), platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            ADIF::GetLotWReportFailed();
            return;
        }
        // A named variable is needed because the importers take the recordset by non-const
        // reference.
        dao::Recordset shown = Link<LogDisplayLink>::current().LogPositionRecordset();
        // Action 2 goes to the importer of accepted QSOs; 3, 4 and 5 share the confirmation
        // importer, which gets the action as its mode to tell them apart.
        if (lotwAction == LotWAction::SyncQSOs) {
            state = 24;
            window.SetInfo2(QStringLiteral("Processing reported QSOs"));
            ADIF::ImportLotWQSOs(shown, reportFile);
        } else if (lotwAction >= LotWAction::SyncQSLs && lotwAction <= LotWAction::UpdateEach) {
            state = 25;
            window.SetInfo2(QStringLiteral("Processing reported QSLs"));
            ADIF::ImportLotWQSLs(shown, reportFile, resultsFile, lotwAction);
        }
        Common::DebugLog(QStringLiteral("LOTW.GetLotWReport: complete"));
    } catch (const std::exception& e) {
        // The importers run inside this try, so their exceptions end here too: state 25 points to
        // the confirmation import.
        Common::ReportError(e, QStringLiteral("LotW.GetLotWReport State = ") + QString::number(state));
        ADIF::GetLotWReportFailed();
    }
}

} // namespace LOTW
