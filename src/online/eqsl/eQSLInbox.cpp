// Sync eQSL QSLs, first half: the checks, the inbox page that names the
// inbox file, and the start of the file's download (or an inbox file saved
// by hand).
#include "online/eqsl/eQSLClient.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/session/RowChangeWork.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "common/MessageWindows.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineModules.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/OnlineServices.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLState.h"
#include "online/SyncRun.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/net/InetControl.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

namespace eQSL {

using detail::eqslState;

namespace {

QString inboxFile(const char* name) { return platform::sys::joinPath(platform::sys::programFolder(), QLatin1String(name)); }

void releaseLock() { logSession().lock().SetCommandInProgress(false); }

// The end of a synchronisation that did not start the inbox file's download.
void endOperation() { detail::endInboxOperation(); }

void prepareWindow(const QString& caption, const QString& info1, bool abortVisible) {
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    window.Load();
    Online::syncWindowNotices().setProgressVisible(false);
    Online::syncWindowNotices().setInfo1(info1);
    Online::syncWindowNotices().setInfo1Visible(true);
    Online::syncWindowNotices().setInfo2Visible(false);
    Online::syncWindowNotices().setCaption(caption);
    Online::syncWindowNotices().setAbortEnabled(true);
    Online::syncWindowNotices().setAbortVisible(abortVisible);
    Online::syncWindowNotices().setOKVisible(false);
    window.BringUp();
}

// The text between from and to after start; false when either is missing.
bool between(const QString& page, qsizetype start, const QString& from, const QString& to, QString& text,
             qsizetype* end = nullptr) {
    const qsizetype a = page.indexOf(from, start);
    if (a < 0)
        return false;
    const qsizetype b = page.indexOf(to, a + from.size());
    if (b < 0)
        return false;
    text = page.mid(a + from.size(), b - a - from.size());
    if (end)
        *end = b;
    return true;
}

// "05-Mar-2024 17:42" as "2024-3-05 17:42"; false when it has another form.
bool isoStamp(const QString& raw, QString& iso) {
    const qsizetype dash1 = raw.indexOf(u'-');
    if (dash1 < 0)
        return false;
    const qsizetype dash2 = raw.indexOf(u'-', dash1 + 1);
    if (dash2 < 0)
        return false;
    const qsizetype blank = raw.indexOf(u' ', dash2 + 1);
    if (blank < 0)
        return false;
    const QString day = raw.left(dash1);
    const QString month = raw.mid(dash1 + 1, dash2 - dash1 - 1).toUpper();
    const QString year = raw.mid(dash2 + 1, blank - dash2 - 1);
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m) {
        if (month == QLatin1String(months[m])) {
            iso = year + u'-' + QString::number(m + 1) + u'-' + day + u' ' + raw.mid(blank + 1);
            return true;
        }
    }
    return false;
}

bool manualProcessing() {
    detail::eQSLState& s = eqslState();
    const QString name = eQSLServiceName();
    const QString title = QStringLiteral("Varnoke Sync ") + name + QStringLiteral(" QSLs");
    platform::FileRequest request;
    request.cancelError = true;
    request.title = QStringLiteral("Select the file containing the contents of the eQSL Inbox to be processed");
    request.initDir = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"),
                                               QStringLiteral("eQSLInboxDirectory"), platform::sys::programFolder());
    request.fileMustExist = true;
    request.defaultExt = QStringLiteral(".txt");
    request.filter = QStringLiteral("Text (*.txt)|*.txt");
    const QString file = platform::Dialogs::current().openFile(request);
    if (file.isEmpty()) {
        releaseLock();
        return false;
    }
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"), QStringLiteral("eQSLInboxDirectory"),
                        Common::ContainingDirectory(file));
    const QString answer = platform::Dialogs::current().inputBox(
        QStringLiteral("Specify the 'most recent synchronization date' in YYYY-MM-DD format"), title,
        platform::ole::isoDate(UTC::CurrentTime()));
    if (!Common::IsDate(answer)) {
        platform::Dialogs::current().msgBox(QStringLiteral("the date specified is invalid; operation aborted"),
                                            platform::vbOKOnly, title);
        releaseLock();
        return false;
    }
    SetPreviousSyncStamp(answer);
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    logSession().lock().SetCommandInProgress(true);
    prepareWindow(QStringLiteral("Varnoke: synchronizing with ") + name,
                  QStringLiteral("Inspecting eQSLs and setting eQSL Rcvd to 'Y'"), true);
    dao::Recordset display = logSession().display().displayRecordset();
    ADIF::ImporteQSLQSOs(QStringLiteral("manual download"), file, display, answer, -1);
    (void)s;
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    releaseLock();
    return false;
}

} // namespace

namespace {

// What the inbox page says, and where the synchronisation goes from there:
// the inbox file's download started (true), or the operation ended (false).
bool readInboxPage(const QString& page, const QString& shownAddress) {
    detail::eQSLState& s = eqslState();
    const QString name = eQSLServiceName();
    if (page.contains(QLatin1String("You have no log entries"))) {
        if (SyncAll::InProgress()) {
            Link<OnlineQSLSyncLink>::current().Unload();
            ADIF::WriteSyncResultsLine(name + QStringLiteral(" Sync QSLs: no new confirmations in the inbox"));
        } else {
            Online::syncWindowNotices().setInfo1(QStringLiteral("You have no new eQSL confirmations"));
        }
        return false;
    }
    const QString built = QStringLiteral("Your ADIF log file has been built");
    const qsizetype builtAt = page.indexOf(built);
    if (builtAt < 0) {
        Common::DebugLog(page);
        QString serviceError;
        if (between(page, 0, QStringLiteral("Error:"), QStringLiteral("<"), serviceError))
            ReportDownloadError(QStringLiteral("Error message from ") + name + QStringLiteral(": ") + serviceError);
        else
            ReportDownloadError(QStringLiteral("Unable to find eQSL Inbox URL or error message in ") + shownAddress +
                                QStringLiteral("; synchronization cannot be accomplished"));
        return false;
    }
    const qsizetype after = builtAt + built.size();
    s.eQSLExpectedRecords = -1;
    QString count;
    if (between(page, after, QStringLiteral("There were "), QStringLiteral(" record"), count)) {
        bool ok = false;
        const qint16 n = count.trimmed().toShort(&ok);
        if (ok)
            s.eQSLExpectedRecords = n;
    }
    s.eQSLSyncTimestamp.clear();
    QString newest;
    const qsizetype atAt = [&] {
        if (!between(page, after, QStringLiteral("The last one was uploaded on "), QStringLiteral("Z"), newest))
            return qsizetype(-1);
        return newest.indexOf(QLatin1String(" at "));
    }();
    if (atAt >= 0) {
        s.eQSLSyncTimestamp = newest.left(atAt) + u' ' + newest.mid(atAt + 4);
        Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: raw eQSLTimestamp = ") + s.eQSLSyncTimestamp);
    }
    QString iso;
    if (atAt < 0 || !isoStamp(s.eQSLSyncTimestamp, iso)) {
        ReportDownloadError(QStringLiteral("invalid or missing timestamp: ") + s.eQSLSyncTimestamp +
                            QStringLiteral("; synchronization cannot be accomplished"));
        return false;
    }
    s.eQSLSyncTimestamp = iso;
    Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: ISO eQSLTimestamp = ") + iso);
    const QString marker = QStringLiteral("HREF=\"");
    const qsizetype first = page.indexOf(marker, after);
    const qsizetype second = first < 0 ? -1 : page.indexOf(marker, first + marker.size());
    const qsizetype close = second < 0 ? -1 : page.indexOf(u'"', second + marker.size());
    if (close < 0) {
        ReportDownloadError(QStringLiteral("Unable to find eQSL Inbox URL in ") + shownAddress +
                            QStringLiteral("; synchronization cannot be accomplished"));
        Common::DebugLog(page);
        return false;
    }
    const QString link = page.mid(second + marker.size(), close - second - marker.size());

    // The inbox file's download; its events (HandleInetStateChange) receive
    // the file, check it and hand it to the import.
    s.eQSLInboxFile = inboxFile("eQSLInbox.txt");
    detail::inet().Cancel();
    s.eQSLInetOperation = detail::InetOperation::InboxDownload;
    s.inbox = std::make_unique<QFile>(s.eQSLInboxFile);
    if (!s.inbox->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        s.inbox.reset();
        throw platform::Error(75, QStringLiteral("the inbox file ") + s.eQSLInboxFile + QStringLiteral(" cannot be written"));
    }
    const QString& user = s.eQSLSyncUsername;
    if (s.eQSLExpectedRecords == -1)
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading ") + name + QStringLiteral(" inbox for ") + user);
    else if (s.eQSLExpectedRecords == 1)
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading 1 QSO from ") + name +
                                             QStringLiteral(" inbox for ") + user + u' ');
    else
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading ") + QString::number(s.eQSLExpectedRecords) +
                                             QStringLiteral(" QSOs from ") + name + QStringLiteral(" inbox for ") +
                                             user + u' ');
    s.eQSLInboxHeader.clear();
    s.eQSLInboxHeaderComplete = false;
    s.inboxRunning = true;
    // Abort stops the transfer, which then raises no further event: the
    // download ends here as the reception ends an aborted one.
    Online::syncWindowNotices().setCancelHandle([] { detail::abortInboxDownload(); });
    detail::inet().Execute(eQSLBaseURL() + QStringLiteral("/qslcard/") + link, QStringLiteral("GET"));
    return true;
}

} // namespace

bool DownloadInbox(bool wholeInbox) {
    detail::eQSLState& s = eqslState();
    const QString product = CorvelModule::GetProgramName();
    const QString name = eQSLServiceName();
    const Common::ProcedureScope scope("eQSL");
    std::unique_ptr<QFile> pageFile;
    try {
        dao::Recordset display = logSession().display().displayRecordset();
        if (!display.isOpen() || display.recordCount() == 0) {
            releaseLock();
            return false;
        }
        CurrentQSOLink& current = Link<CurrentQSOLink>::current();
        CorvelModule::FillEmptyQSOEnd();
        if (!current.ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(
                QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                               "performing a Sync eQSL QSLs operation"),
                platform::vbOKOnly, product);
            releaseLock();
            return false;
        }
        if (CorvelModule::RecordModified()) {
            if (display.editMode() == dao::EditMode::None)
                display.edit();
            display.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
            Link<CurrentQSOLink>::current().UpdateLogPositionRecordset(QStringLiteral("eQSL.DownloadInbox"), nullptr);
        } else if (display.editMode() != dao::EditMode::None) {
            display.cancelUpdate();
        }
        // The display's row-change work of its current row runs first: the
        // synchronisation starts from the current QSO as that work leaves it.
        while (RowChangeWork::pending()) {
            platform::forms::doEvents();
            if (RowChangeWork::pending())
                platform::forms::sleepMs(10);
        }
        if (Options::ManualeQSLDownloadCheck())
            return manualProcessing();

        s.eQSLSyncUsername = Options::eQSLName().trimmed();
        if (s.eQSLSyncUsername.isEmpty()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("please specify your eQSL Username on the QSL Configuration window's eQSL tab"),
                platform::vbOKOnly, product);
            releaseLock();
            return false;
        }
        const QString password = Options::eQSLPassword().trimmed();
        if (password.isEmpty()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("please specify your eQSL Password on the QSL Configuration window's eQSL tab"),
                platform::vbOKOnly, product);
            releaseLock();
            return false;
        }
        SetPreviousSyncStamp(CorvelModule::GetLogSetting(QStringLiteral("eQSLGetQSLDate")));
        double previous = 0;
        const QString stamp = GetPreviousSyncStamp();
        if (!stamp.isEmpty() && !platform::ole::parse(stamp, previous) && !Common::IsDate(stamp)) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the date-and-time of last eQSL QSL synchronization shown beneath the 'Sync eQSL QSLs' "
                               "button is invalid; double-click the date-and-time to correct it"),
                platform::vbOKOnly, product);
            releaseLock();
            return false;
        }
        const QString nickname = Options::eQSLNickname().trimmed();
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        logSession().lock().SetCommandInProgress(true);
        prepareWindow(QStringLiteral("Varnoke: checking for access to ") + name, QString(), false);

        // The inbox request.
        const QString base = eQSLBaseURL();
        QString address = base + QStringLiteral("/qslcard/DownloadInbox.cfm?Username=") +
                          Common::Complete_HTTP_Escape(s.eQSLSyncUsername) + QStringLiteral("&Password=") +
                          Common::Complete_HTTP_Escape(password);
        if (!nickname.isEmpty())
            address += QStringLiteral("&QTHNickname=") + Common::Complete_HTTP_Escape(nickname);
        if (!wholeInbox && !stamp.isEmpty()) {
            if (previous == 0)
                Common::LocaleTextToDate(stamp, previous);
            const platform::ole::DateParts p = platform::ole::toParts(previous);
            auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
            address += QStringLiteral("&RCVDSINCE=") + QString::number(p.year) + two(p.month) + two(p.day) +
                       two(p.hour) + two(p.minute);
        }
        const QString maskedAddress = detail::masked(address);
        const QString shownAddress = Common::DoubleApostrophe(maskedAddress);

        // Kept: the request carries the password, so it goes only where
        // credentials may be sent.
        if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke eQSL"))) {
            ReportDownloadError(QStringLiteral("eQSL is not accessible, synchronization cannot be accomplished: the "
                                               "address in the setting Services\\eQSLBaseURL must begin with https://"));
            endOperation();
            return false;
        }
        const QString reason = CheckeQSLAccess(base + QStringLiteral("/qslcard"));
        if (!reason.isEmpty()) {
            ReportDownloadError(QStringLiteral("eQSL is not accessible, synchronization cannot be accomplished: ") + reason);
            endOperation();
            return false;
        }
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: synchronizing with ") + name);
        const QString locationFile = inboxFile("eQSLInboxLocation.txt");
        QFile::remove(locationFile);
        platform::forms::doEvents();
        // The wait for the page ends at the window's Abort as well.
        const QString failure = Common::GetFileFromURL(address, locationFile, maskedAddress, [] {
            return !Link<OnlineQSLSyncLink>::current().AbortEnabled();
        });
        if (failure == u"aborted") {
            Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
            endOperation();
            return false;
        }
        if (!failure.isEmpty()) {
            Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: ") + failure + QStringLiteral(", URL = ") + maskedAddress);
            if (Common::DownloadErrorOccurred()) {
                // Kept: the service's own page is shown from its saved copy,
                // so that the browser is not handed the password.
                Common::ShowLastDownloadErrorPage(inboxFile("eQSLError.htm"));
                MessageModule::DisplayMessageBox(QStringLiteral("unable to obtain a URL for your ") + name +
                                                     QStringLiteral(" inbox file from ") + shownAddress +
                                                     QStringLiteral("; see the error message displayed in your web browser"),
                                                 0, QStringLiteral("Varnoke Sync ") + name + QStringLiteral(" QSLs"), true);
            }
            ReportDownloadError(QStringLiteral("unable to obtain a URL for your ") + name +
                                QStringLiteral(" inbox file from ") + shownAddress + QStringLiteral(" (download failed)"));
            endOperation();
            return false;
        }
        pageFile = std::make_unique<QFile>(locationFile);
        if (!pageFile->open(QIODevice::ReadOnly)) {
            ReportDownloadError(QStringLiteral("unable to obtain a URL for your ") + name +
                                QStringLiteral(" inbox file from ") + shownAddress + QStringLiteral(" (no file created)"));
            endOperation();
            return false;
        }
        const QString page = QString::fromLatin1(pageFile->readAll());
        pageFile->close();
        Online::syncWindowNotices().setAbortVisible(true);
        if (readInboxPage(page, shownAddress))
            return true;
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            scope.report(e);
    } catch (const std::exception& e) {
        scope.report(e);
    }
    if (pageFile)
        pageFile->close();
    s.inboxRunning = false;
    if (s.inbox) {
        s.inbox->close();
        s.inbox.reset();
    }
    endOperation();
    return false;
}

} // namespace eQSL
