// The QRZ logbook's synchronisation: the log IDs since the stamp (or all),
// then the records of the log IDs the log does not know, in batches of 100,
// each reply downloaded into a file and applied; the run's summary, the
// display of what the logbook confirmed or accepted, and the stamp.
#include "online/ClubLogQRZSync.h"
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/ServiceAddresses.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogGridLink.h"
#include "logdb/LogSession.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ShellLink.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncRun.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString databasesFile(const char* name) {
    return platform::sys::joinPath(CorvelModule::DatabasesFolder(), QString::fromLatin1(name));
}

// The query's key masked for the debug log.
QString maskedQuery(const QString& query) {
    const qsizetype at = query.indexOf(QLatin1String("KEY="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return query;
    const qsizetype end = query.indexOf(QLatin1Char(';'), at);
    return query.left(at + 4) + QStringLiteral("********") + (end < 0 ? QString() : query.mid(end));
}

// A message of the run: during Sync All a line of its results file instead
// of a window.
void tell(const QString& text, const QString& title) {
    if (SyncAll::InProgress() && ADIF::SyncResultsFileOpen()) {
        ADIF::WriteSyncResultsLine(text);
        return;
    }
    MessageModule::DisplayMessageBox(text, 0, title, true);
}

QString plural(int n, const QString& one, const QString& many) { return QString::number(n) + (n == 1 ? one : many); }

// One run's state and its replies.
class QRZSync {
public:
    QRZSync(qint16 syncMode, const QString& key) : run_(syncMode), mode_(syncMode), key_(key) {}

    QString title() const { return QStringLiteral("Varnoke Sync QRZ ") + run_.KindWord() + QStringLiteral("s"); }
    QString fetch(const QString& options) const {
        return QStringLiteral("?KEY=") + Common::Complete_HTTP_Escape(key_) + QStringLiteral(";ACTION=FETCH;OPTION=") +
               options;
    }
    bool aborted() const { return !Link<OnlineQSLSyncLink>::current().AbortEnabled() && windowUp_; }

    // Downloads one reply into the file and applies it; false when the run
    // may not go on.
    bool report(qint16 phase, const QString& query, const QString& file);
    void showProgress(int count);
    void writeSummary(const QString& stampNote) const;

    ADIF::QRZSyncRun run_;
    qint16 mode_;
    QString key_;
    int errors_ = 0;
    bool windowUp_ = false;
    // Why the stamp stays ("" while it may advance): the first reason met.
    QString holdStamp_;
    void hold(const QString& why) {
        if (holdStamp_.isEmpty())
            holdStamp_ = why;
    }

private:
    bool apply(qint16 phase, const QString& file);
};

void QRZSync::showProgress(int count) {
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    window.SetProgressRange(0, count);
    window.SetProgressValue(0);
    window.SetProgressVisible(true);
    window.SetInfo1(QStringLiteral("Downloading ") + QString::number(count) + QLatin1Char(' ') + run_.KindWord() +
                    QStringLiteral("s from QRZ"));
    window.SetInfo1Visible(true);
    window.SetInfo2Visible(false);
    window.SetCaption(QStringLiteral("Varnoke: Downloading QRZ ") + run_.KindWord() + QLatin1Char('s'));
    window.SetAbortEnabled(true);
    window.SetAbortVisible(true);
    window.ShowInFront(true);
    windowUp_ = true;
}

bool QRZSync::report(qint16 phase, const QString& query, const QString& file) {
    Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport QSLReportFilename = ") + file);
    QFile::remove(file);
    const QString url = QRZModule::LogbookEndpoint() + query;
    Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: initiating download from ") + QRZModule::LogbookEndpoint() +
                     maskedQuery(query) + QStringLiteral(" (length = ") + QString::number(url.size()) +
                     QLatin1Char(')'));
    const QString failure = Common::GetFileFromURL(url, file, QString());
    if (!failure.isEmpty()) {
        Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: download failed: ") + failure);
        hold(QStringLiteral("the download failed: ") + failure);
        // The service's error page is shown as a local page: the request's
        // address carries the key.
        if (Common::DownloadErrorOccurred() && Common::ShowLastDownloadErrorPage(databasesFile("QRZ_Error.htm")))
            tell(QStringLiteral("Unable to download from QRZ; see the error message displayed in your web browser"),
                 title());
        else
            tell(QStringLiteral("Unable to download from QRZ: ") + failure, QStringLiteral("Varnoke QRZ Synchronization"));
        return false;
    }
    if (!QFile::exists(file)) {
        hold(QStringLiteral("no file was downloaded"));
        tell(QStringLiteral("No file downloaded from QRZ: check your QRZ Station Callsign and Logbook API Key settings"),
             QStringLiteral("Varnoke QRZ Synchronization"));
        return false;
    }
    Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: download succeeded"));
    return apply(phase, file);
}

bool QRZSync::apply(qint16 phase, const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw platform::Error(75, file);
    const ADIF::QRZReply reply = ADIF::ReadQRZReply(ADIF::QRZReplyText(in.readAll()));
    in.close();
    Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs QRZStatus = ") + reply.status + QStringLiteral(", QRZreason = ") +
                     reply.reason + QStringLiteral(", QRZCount = ") + reply.countText);
    if (reply.nothingNew) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs  no QSOs reported"));
        // Nothing new since the stamp is an answer; no records for the log
        // IDs asked for is not.
        if (phase == 1)
            hold(QStringLiteral("QRZ sent no records for the log IDs asked for"));
        return false;
    }
    auto failed = [&](const QString& message) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs  ErrorMessage = ") + message);
        if (!SyncAll::InProgress())
            MessageModule::DisplayMessageBox(message, 0, title(), true);
        ++errors_;
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + run_.KindWord() + QStringLiteral("s: ") + message);
        hold(message);
    };
    if (!reply.error.isEmpty()) {
        failed(reply.error);
        return false;
    }
    dao::Recordset qsos = logSession().displayRecordset().clone();
    dao::WriteBatch batch(CorvelModule::GetLogDatabase());
    const std::function<bool()> abortPoll = [this] { return aborted(); };
    if (phase == 0) {
        // The progress window from the log IDs on, so that its Abort is
        // there while they are applied.
        OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
        window.SetCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
        window.SetInfo1(QStringLiteral("updating ") + QString::number(reply.count) + QStringLiteral(" logged QSOs with QRZ ") +
                        run_.KindWord() + QStringLiteral(" information"));
        window.SetInfo1Visible(true);
        window.SetInfo2Visible(false);
        window.SetProgressRange(0, 1000);
        window.SetProgressValue(0);
        window.SetProgressVisible(true);
        window.SetAbortEnabled(true);
        window.SetAbortVisible(true);
        window.ShowInFront(true);
        windowUp_ = true;
        QString error;
        const bool passed = run_.ApplyLogIDs(qsos, reply.logIds, abortPoll, error);
        batch.commit();
        if (!passed) {
            failed(error);
            return false;
        }
        const QString mismatch = run_.CountCheck(reply.count, aborted());
        if (!mismatch.isEmpty()) {
            tell(mismatch, title());
            hold(mismatch);
        }
        return true;
    }
    for (const QString& why : reply.unreadable)
        failed(why);
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    int done = 0;
    for (const QString& record : reply.records) {
        if (aborted())
            break;
        const QString error = run_.ApplyRecord(qsos, record);
        window.SetProgressValue(++done);
        platform::forms::doEvents();
        if (!error.isEmpty()) {
            batch.commit();
            failed(error);
            return false;
        }
    }
    batch.commit();
    return true;
}

void QRZSync::writeSummary(const QString& stampNote) const {
    const QString kind = run_.KindWord();
    ADIF::WriteSyncResultsLine(QString());
    ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s: ") +
                               plural(run_.RecordCount(), QLatin1Char(' ') + kind, QLatin1Char(' ') + kind + u's') +
                               QStringLiteral(" processed, ") +
                               plural(run_.UpdateCount(), QStringLiteral(" log entry"), QStringLiteral(" log entries")) +
                               QStringLiteral(" updated, ") + plural(errors_, QStringLiteral(" error"), QStringLiteral(" errors")));
    if (run_.MissingCount() > 0) {
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s via ADIF: ") +
                                   plural(run_.MissingCount(), QStringLiteral(" QSO"), QStringLiteral(" QSOs")) +
                                   QStringLiteral(" not found in the currently open log") +
                                   (run_.MissingCount() == 1 ? QStringLiteral(" has ") : QStringLiteral(" have ")) +
                                   QStringLiteral("been saved to ") + QFileInfo(run_.UnmatchedFile()).fileName() +
                                   QStringLiteral(" in Varnoke's QRZADIF folder"));
    }
    if (!stampNote.isEmpty())
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s: stamp not advanced: ") + stampNote);
}

// The stamp's date for the query: the stored stamp, never before 1945-01-01.
QDate queryDate(double stamp) {
    const platform::ole::DateParts p = platform::ole::toParts(stamp);
    const QDate date(p.year, p.month, p.day);
    return std::max(date, QDate(1945, 1, 1));
}

} // namespace

namespace ADIF {

void CheckQRZQSOsOrQSLs(bool full, qint16 kind) {
    int state = 2;
    const bool syncAll = SyncAll::InProgress();
    ShellLink& shell = Link<ShellLink>::current();
    LogDisplayLink& display = Link<LogDisplayLink>::current();
    std::unique_ptr<QRZSync> sync;
    auto end = [&] {
        Link<OnlineQSLSyncLink>::current().Unload();
        logSession().ignoreDisplayReposition(false);
        logSession().setValidityChecking(true);
        logSession().SetMousePointer(LogSession::kDefaultPointer);
        logSession().SetCommandInProgress(false);
    };
    try {
        const QString kindWord = kind == 1 ? QStringLiteral("QSO") : QStringLiteral("QSL");
        const QString title = QStringLiteral("Varnoke Sync QRZ ") + kindWord + QLatin1Char('s');
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs SyncMode = ") + kindWord + QLatin1Char('s'));
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString station = Options::QRZLogbookStationCallsignCombo().trimmed().toUpper();
        if (station.isEmpty()) {
            dialogs.msgBox(QStringLiteral("select the Station Callsign for the QRZ Logbook in the QSL Configuration "
                                          "window's QRZ tab"),
                           platform::vbOKOnly, title);
            logSession().SetCommandInProgress(false);
            return;
        }
        state = 3;
        const QString setting = kind == 1 ? QStringLiteral("QRZGetQSODate") : QStringLiteral("QRZGetQSLDate");
        SetPreviousQRZQSODateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSODate")));
        SetPreviousQRZQSLDateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")));
        double stamp = 0;
        if (!full) {
            QString text = CorvelModule::GetQRZLogSetting(setting);
            if (text.isEmpty()) {
                // The prompt once; dismissed without a stamp, the run ends.
                QSLTabLink& tab = Link<QSLTabLink>::current();
                kind == 1 ? tab.GetQSODate_DblClick() : tab.GetQSLDate_DblClick();
                text = CorvelModule::GetQRZLogSetting(setting);
                if (text.isEmpty()) {
                    logSession().SetCommandInProgress(false);
                    return;
                }
            }
            if (!StampToDate(text, stamp)) {
                state = kind == 1 ? 5 : 4;
                dialogs.msgBox(QStringLiteral("the date-and-time of last QRZ ") + kindWord +
                                   QStringLiteral(" synchronization shown beneath the 'Sync QRZ ") + kindWord +
                                   QStringLiteral("s' button is invalid; double-click the date-and-time to correct it"),
                               platform::vbOKOnly, title);
                logSession().SetCommandInProgress(false);
                return;
            }
        }
        state = 6;
        const QString key = QRZModule::LogbookKey(station);
        if (key.isEmpty()) {
            // No key is sent in its place: the run ends with nothing asked.
            Common::ReportError(0, QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: no QRZ Key in ") + station);
            dialogs.msgBox(QStringLiteral("No Station Callsign selected"), platform::vbOKOnly, title);
            logSession().SetCommandInProgress(false);
            return;
        }
        if (!Common::ServiceMayCarryCredentials(QRZModule::LogbookEndpoint(), title)) {
            logSession().SetCommandInProgress(false);
            return;
        }
        // The current QSO's unsaved edits are stored first, so that the marks
        // written to its row are not overwritten by a later save.
        if (!LoTWReport::PrepareCurrentQSO(QStringLiteral("Sync QRZ QSLs"),
                                           QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: save current QSO"))) {
            logSession().SetCommandInProgress(false);
            return;
        }
        state = 7;
        sync = std::make_unique<QRZSync>(kind, key);
        QString options = kind == 1 ? QStringLiteral("TYPE:LOGIDS") : QStringLiteral("STATUS:CONFIRMED,TYPE:LOGIDS");
        if (!full) {
            const QDate from = queryDate(stamp);
            const QDate today = QDate::fromString(Common::ISODate(UTC::CurrentTime()), Qt::ISODate);
            options += kind == 1 ? QStringLiteral(",BETWEEN:") + from.toString(Qt::ISODate) + QLatin1Char('+') +
                                       today.addDays(1).toString(Qt::ISODate)
                                 : QStringLiteral(",MODSINCE:") + from.addDays(-1).toString(Qt::ISODate);
        }
        const QString logIdQuery = sync->fetch(options);
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: theLogIDQuery = ") + maskedQuery(logIdQuery));
        state = 8;
        if (!syncAll) {
            const QString results = databasesFile("QRZ_Results.txt");
            QFile::remove(results);
            QString failure;
            if (!OpenSyncResultsFile(results, false, &failure)) {
                dialogs.msgBox(QStringLiteral("Varnoke cannot delete the file ") + results +
                                   QStringLiteral("; terminate any other application that has opened this file and try "
                                                  "again"),
                               platform::vbOKOnly, title);
                logSession().SetCommandInProgress(false);
                return;
            }
            ResetSyncResultsCounts();
        }
        state = 9;
        logSession().SetMousePointer(LogSession::kHourglass);
        logSession().ignoreDisplayReposition(true);
        logSession().setValidityChecking(false);
        state = 10;
        bool ok = sync->report(0, logIdQuery, databasesFile("QRZ_LogIDs.txt"));
        state = 11;
        std::deque<QString>& pending = sync->run_.PendingLogIDs();
        if (ok && !pending.empty())
            sync->showProgress(static_cast<int>(pending.size()));
        state = 12;
        while (ok && !pending.empty()) {
            QStringList batch;
            while (!pending.empty() && batch.size() < 100) {
                const QString id = pending.front();
                pending.pop_front();
                // An ID goes into the query only as digits, so that a reply
                // cannot add parameters to the next request.
                if (std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
                    batch << id;
                    continue;
                }
                const QString why = QStringLiteral("log ID ") + id + QStringLiteral(" is not a number; skipped");
                ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kindWord + QStringLiteral("s: ") + why);
                ++sync->errors_;
                sync->hold(why);
            }
            if (batch.isEmpty())
                continue;
            const QString query = sync->fetch((kind == 1 ? QStringLiteral("TYPE:ADIF,LOGIDS:")
                                                         : QStringLiteral("STATUS:CONFIRMED,TYPE:ADIF,LOGIDS:")) +
                                              batch.join(QLatin1Char('+')));
            ok = sync->report(1, query, databasesFile("QRZ_ADIF.txt"));
            if (sync->aborted()) {
                Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: aborted"));
                tell(QStringLiteral("QRZ Sync ") + kindWord + QStringLiteral("s operation aborted"), title);
                sync->hold(QStringLiteral("aborted"));
                break;
            }
        }
        state = 13;
        sync->run_.CloseUnmatchedFile();
        if (sync->aborted())
            sync->hold(QStringLiteral("aborted"));
        sync->writeSummary(sync->holdStamp_);
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: processing complete"));
        state = 20;
        if (!syncAll) {
            const QString results = SyncResultsFilename();
            CloseSyncResultsFile();
            Common::RunShellExecute(QStringLiteral("Open"), results);
            dao::Recordset refreshed = logSession().displayRecordset();
            if (refreshed.isOpen())
                refreshed.requery();
            display.FormatLogGrid();
            state = 21;
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            const bool qsos = kind == 1;
            filters.FilterDisplay(qsos ? QStringLiteral("QRZcom_QSO_Upload_Status='Y'")
                                       : QStringLiteral("APP_Varnoke_QRZcom_QSL_Rcvd='Y'"),
                                  qsos ? QStringLiteral("Filter: accepted by QRZ")
                                       : QStringLiteral("Filter: confirmed via QRZ"),
                                  false);
            filters.SortDisplay(CorvelModule::QSOFieldName(qsos ? Item::QRZcom_QSO_Upload_Date
                                                                : Item::APP_Varnoke_QRZcom_QSLRDate) +
                                    (logSession().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                                false);
            display.SetSortCaption(qsos ? QStringLiteral("Sort: QRZ Date Sent") : QStringLiteral("Sort: QRZ Date Rcvd"));
            filters.SetLastFilter(qsos ? 34 : 33);
            state = 22;
            dao::Recordset shown = logSession().displayRecordset();
            try {
                if (shown.isOpen() && shown.recordCount() > 0)
                    filters.LogLastCmd_Click();
            } catch (const std::exception&) {
            }
            state = 23;
            shell.SetReportFilterOnTabSelect(false);
            shell.SetTab(0);
            state = 24;
            CorvelModule::ShowNewestDisplayedQSO();
            display.ClearSortButtons();
        }
        state = 25;
        // The stamp moves on only after a run that read everything it asked
        // for without an abort or an error.
        if (sync->holdStamp_.isEmpty()) {
            const QString now = StampText(UTC::CurrentTime());
            (kind == 1 ? SetPreviousQRZQSODateTimeStamp : SetPreviousQRZQSLDateTimeStamp)(now);
            CorvelModule::UpdateQRZLogSetting(setting, now);
            QSLTabLink& tab = Link<QSLTabLink>::current();
            if (tab.QSLModeIndex() == QSLTabLink::kQSLModeQRZ) {
                const QString shown = CorvelModule::SettingDateText(now, false);
                kind == 1 ? tab.SetQSODate(shown) : tab.SetQSLDates(shown, QString(), true);
            }
        }
        state = 26;
        shell.SetTab(1);
        platform::forms::doEvents();
        shell.SetReportFilterOnTabSelect(true);
        logSession().ignoreDisplayReposition(false);
        logSession().settleRowChanges();
        Link<LogDisplayFilterLink>::current().SelectFilterTextbox();
        end();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.CheckQRZQSOsOrQSLs, State = ") + QString::number(state) +
                                   QStringLiteral(", CorvelMain.GetSyncAllInProgress = ") +
                                   Common::TrueFalseText(syncAll));
        end();
    }
}

} // namespace ADIF
