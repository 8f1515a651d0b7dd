// Sync eQSL QSLs, first half: the checks, the inbox page that names the
// inbox file, and the start of the file's download (or an inbox file saved
// by hand).
#include "online/eqsl/eQSLClient.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/FileNames.h"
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

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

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

Online::FetchResult InboxDownloader::FetchSince(const QString& stamp, const Online::AbortSignal& aborted) {
    detail::eQSLState& s = eqslState();
    const QString name = eQSLServiceName();
    Online::FetchResult result;
    auto failed = [&result](const QString& why) {
        result.failure = why;
        result.file.clear();
        return result;
    };
    // A failure told as the inbox synchronisation's status.
    auto told = [&failed](const QString& text) {
        ReportDownloadError(text);
        return failed(text);
    };
    // The fetch is the inbox download's network half and reports as it.
    const Common::ProcedureScope scope("eQSL", "DownloadInbox");
    try {
        s.eQSLSyncUsername = user_;
        const QString base = eQSLBaseURL();
        QString address = base + QStringLiteral("/qslcard/DownloadInbox.cfm?Username=") +
                          Common::Complete_HTTP_Escape(user_) + QStringLiteral("&Password=") +
                          Common::Complete_HTTP_Escape(password_);
        if (!nickname_.isEmpty())
            address += QStringLiteral("&QTHNickname=") + Common::Complete_HTTP_Escape(nickname_);
        if (!whole_ && !stamp.isEmpty()) {
            double previous = 0;
            platform::ole::parse(stamp, previous);
            if (previous == 0)
                Common::LocaleTextToDate(stamp, previous);
            const platform::ole::DateParts p = platform::ole::toParts(previous);
            auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
            address += QStringLiteral("&RCVDSINCE=") + QString::number(p.year) + two(p.month) + two(p.day) +
                       two(p.hour) + two(p.minute);
        }
        const QString maskedAddress = detail::masked(address);
        const QString shownAddress = Common::DoubleApostrophe(maskedAddress);

        if (!Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke eQSL")))
            return told(QStringLiteral("eQSL is not accessible, synchronization cannot be accomplished: the address "
                                       "in the setting Services\\eQSLBaseURL must begin with https://"));
        const QString reason = CheckeQSLAccess(base + QStringLiteral("/qslcard"));
        if (!reason.isEmpty())
            return told(QStringLiteral("eQSL is not accessible, synchronization cannot be accomplished: ") + reason);
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: synchronizing with ") + name);
        const QString locationFile = inboxFile("eQSLInboxLocation.txt");
        QFile::remove(locationFile);
        platform::forms::doEvents();
        // eQSL may be long over the page that locates the inbox: Abort ends the wait.
        const QString failure = Common::GetFileFromURL(address, locationFile, maskedAddress, aborted);
        if (failure == u"aborted") {
            Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
            return failed(failure);
        }
        if (!failure.isEmpty()) {
            Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: ") + failure + QStringLiteral(", URL = ") + maskedAddress);
            if (Common::DownloadErrorOccurred()) {
                // The service's own page, without the credentials of the request.
                Common::ShowLastDownloadErrorPage(inboxFile("eQSLError.htm"));
                MessageModule::DisplayMessageBox(QStringLiteral("unable to obtain a URL for your ") + name +
                                                     QStringLiteral(" inbox file from ") + shownAddress +
                                                     QStringLiteral("; see the error message displayed in your web browser"),
                                                 0, QStringLiteral("Varnoke Sync ") + name + QStringLiteral(" QSLs"), true);
            }
            return told(QStringLiteral("unable to obtain a URL for your ") + name + QStringLiteral(" inbox file from ") +
                        shownAddress + QStringLiteral(" (download failed)"));
        }
        QFile pageFile(locationFile);
        if (!pageFile.open(QIODevice::ReadOnly))
            return told(QStringLiteral("unable to obtain a URL for your ") + name + QStringLiteral(" inbox file from ") +
                        shownAddress + QStringLiteral(" (no file created)"));
        const QString page = QString::fromLatin1(pageFile.readAll());
        pageFile.close();
        Online::syncWindowNotices().setAbortVisible(true);

        if (page.contains(QLatin1String("You have no log entries"))) {
            if (SyncAll::InProgress()) {
                Link<OnlineQSLSyncLink>::current().Unload();
                ADIF::WriteSyncResultsLine(name + QStringLiteral(" Sync QSLs: no new confirmations in the inbox"));
            } else {
                Online::syncWindowNotices().setInfo1(QStringLiteral("You have no new eQSL confirmations"));
            }
            return result;
        }
        const QString built = QStringLiteral("Your ADIF log file has been built");
        const qsizetype builtAt = page.indexOf(built);
        if (builtAt < 0) {
            Common::DebugLog(page);
            QString serviceError;
            if (between(page, 0, QStringLiteral("Error:"), QStringLiteral("<"), serviceError))
                return told(QStringLiteral("Error message from ") + name + QStringLiteral(": ") + serviceError);
            return told(QStringLiteral("Unable to find eQSL Inbox URL or error message in ") + shownAddress +
                        QStringLiteral("; synchronization cannot be accomplished"));
        }
        const qsizetype after = builtAt + built.size();
        expected_ = -1;
        QString count;
        if (between(page, after, QStringLiteral("There were "), QStringLiteral(" record"), count)) {
            bool ok = false;
            const qint16 n = count.trimmed().toShort(&ok);
            if (ok)
                expected_ = n;
        }
        QString newest;
        const qsizetype atAt = [&] {
            if (!between(page, after, QStringLiteral("The last one was uploaded on "), QStringLiteral("Z"), newest))
                return qsizetype(-1);
            return newest.indexOf(QLatin1String(" at "));
        }();
        QString iso;
        if (atAt < 0)
            return told(QStringLiteral("invalid or missing timestamp: ; synchronization cannot be accomplished"));
        const QString raw = newest.left(atAt) + u' ' + newest.mid(atAt + 4);
        Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: raw eQSLTimestamp = ") + raw);
        if (!isoStamp(raw, iso))
            return told(QStringLiteral("invalid or missing timestamp: ") + raw +
                        QStringLiteral("; synchronization cannot be accomplished"));
        result.nextStamp = iso;
        Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: ISO eQSLTimestamp = ") + iso);
        const QString marker = QStringLiteral("HREF=\"");
        const qsizetype first = page.indexOf(marker, after);
        const qsizetype second = first < 0 ? -1 : page.indexOf(marker, first + marker.size());
        const qsizetype close = second < 0 ? -1 : page.indexOf(u'"', second + marker.size());
        if (close < 0) {
            ReportDownloadError(QStringLiteral("Unable to find eQSL Inbox URL in ") + shownAddress +
                                QStringLiteral("; synchronization cannot be accomplished"));
            Common::DebugLog(page);
            return failed(QStringLiteral("no inbox link"));
        }
        const QString link = page.mid(second + marker.size(), close - second - marker.size());
        // The link stays on the service: resolved against its address, it
        // keeps the service's scheme and host.
        const QUrl baseUrl(base + QStringLiteral("/qslcard/"));
        const QUrl fileUrl = baseUrl.resolved(QUrl(link));
        if (fileUrl.scheme() != baseUrl.scheme() || fileUrl.host() != baseUrl.host() ||
            fileUrl.port() != baseUrl.port()) {
            ReportDownloadError(QStringLiteral("Unable to find eQSL Inbox URL in ") + shownAddress +
                                QStringLiteral("; synchronization cannot be accomplished"));
            Common::DebugLog(QStringLiteral("eQSL.DownloadInbox: the inbox link leaves the service: ") + link);
            return failed(QStringLiteral("inbox link leaves the service"));
        }
        result.file = receiveInbox(fileUrl, aborted);
        if (result.file.isEmpty())
            return failed(QStringLiteral("inbox file not received"));
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            scope.report(e);
        return failed(e.description());
    } catch (const std::exception& e) {
        scope.report(e);
        return failed(Common::ErrorDescription(e));
    }
    return result;
}

QString InboxDownloader::receiveInbox(const QUrl& fileUrl, const Online::AbortSignal& aborted) {
    detail::eQSLState& s = eqslState();
    const QString name = eQSLServiceName();
    s.eQSLInboxFile = inboxFile("eQSLInbox.txt");
    detail::inet().Cancel();
    s.eQSLInetOperation = detail::InetOperation::InboxDownload;
    s.inbox = std::make_unique<QFile>(s.eQSLInboxFile);
    if (!s.inbox->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(75, QStringLiteral("the inbox file ") + s.eQSLInboxFile + QStringLiteral(" cannot be written"));
    if (expected_ == -1)
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading ") + name + QStringLiteral(" inbox for ") + user_);
    else if (expected_ == 1)
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading 1 QSO from ") + name + QStringLiteral(" inbox for ") +
                                user_ + u' ');
    else
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading ") + QString::number(expected_) +
                                QStringLiteral(" QSOs from ") + name + QStringLiteral(" inbox for ") + user_ + u' ');
    s.eQSLInboxHeader.clear();
    s.eQSLInboxHeaderComplete = false;
    s.inboxEnd = 0;
    // Abort stops the transfer at once; the wait below ends the fetch.
    Online::syncWindowNotices().setCancelHandle([] { detail::inet().Cancel(); });
    detail::inet().Execute(QString::fromLatin1(fileUrl.toEncoded()), QStringLiteral("GET"));
    while (s.inboxEnd == 0) {
        if (aborted && aborted()) {
            detail::inet().Cancel();
            Online::syncWindowNotices().setInfo1(QStringLiteral("eQSL inbox synchronization has been aborted"));
            s.inboxEnd = 2;
            break;
        }
        platform::forms::doEventsWait(s.passMs);
    }
    if (s.inbox) {
        s.inbox->close();
        s.inbox.reset();
    }
    Online::syncWindowNotices().clearCancelHandle();
    if (s.inboxEnd != 1)
        return QString();

    Online::syncWindowNotices().setInfo1(name + QStringLiteral(" inbox downloaded"));
    Common::DebugLog(QStringLiteral("eQSL.HandleInetStateChange: eQSL Inbox download complete"));
    const QString header = QString::fromLatin1(s.eQSLInboxHeader).toLower();
    const bool programID = header.contains(QStringLiteral("<programid:21>") + eQSLInboxProgramID().toLower());
    const bool owner = header.contains(QStringLiteral("received eqsls for ") + user_.toLower());
    if (programID && owner)
        return s.eQSLInboxFile;
    if (!s.eQSLInboxHeaderComplete) {
        ReportDownloadError(
            QStringLiteral("downloaded eQSL inbox did not contain a valid ADIF header; synchronization cannot be accomplished"));
    } else {
        Common::DebugLog(QStringLiteral("Downloaded ") + name + QStringLiteral(" header: ") +
                         QString::fromLatin1(s.eQSLInboxHeader));
        ReportDownloadError(programID ? QStringLiteral("downloaded eQSL inbox did not contain QSOs for ") + user_ +
                                            QStringLiteral("; synchronization cannot be accomplished")
                                      : QStringLiteral("downloaded eQSL inbox lacks correct PROGRAMID tag; "
                                                       "synchronization cannot be accomplished"));
    }
    return QString();
}

bool DownloadInbox(bool wholeInbox) {
    detail::eQSLState& s = eqslState();
    const QString product = CorvelModule::GetProgramName();
    const QString name = eQSLServiceName();
    const Common::ProcedureScope scope("eQSL");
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

        // The fetch stops at the window's Abort and, during Sync All, at the
        // run's limit for the inbox.
        QElapsedTimer waited;
        waited.start();
        bool overLimit = false;
        const Online::AbortSignal aborted = [&waited, &overLimit] {
            if (!Link<OnlineQSLSyncLink>::current().AbortEnabled())
                return true;
            overLimit = SyncAll::InProgress() && waited.elapsed() >= SyncAll::eQSLWaitLimitMs();
            return overLimit;
        };
        InboxDownloader downloader(s.eQSLSyncUsername, password, nickname, wholeInbox);
        const Online::FetchResult fetched = downloader.FetchSince(stamp, aborted);
        if (overLimit)
            ReportDownloadError(QStringLiteral("no answer from eQSL within ") +
                                QString::number(SyncAll::eQSLWaitLimitMs() / 1000) +
                                QStringLiteral(" seconds; the inbox was not processed"));
        if (!fetched.failure.isEmpty() || fetched.file.isEmpty()) {
            endOperation();
            return false;
        }
        ADIF::ImporteQSLQSOs(s.eQSLSyncUsername, fetched.file, display, fetched.nextStamp, downloader.ExpectedRecords());
        if (SyncAll::InProgress()) {
            SyncAll::SetOperationComplete();
            return false;
        }
        OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
        Online::syncWindowNotices().clearCancelHandle();
        if (window.Loaded())
            Online::syncWindowNotices().operationComplete();
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        logSession().lock().SetCommandInProgress(false);
        return false;
    } catch (const platform::Error& e) {
        if (e.number() != platform::kCancelError)
            scope.report(e);
    } catch (const std::exception& e) {
        scope.report(e);
    }
    endOperation();
    return false;
}

} // namespace eQSL
