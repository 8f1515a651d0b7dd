// The QRZ logbook's synchronisation: the log IDs since the stamp (or all),
// then the records of the log IDs the log does not know, in batches of 100,
// each reply downloaded into a file and applied; the run's summary, the
// display of what the logbook confirmed or accepted, and the stamp.
#include "online/ClubLogQRZSync.h"
#include "logdb/LogDisplayNotices.h"
#include "online/SyncWindowNotices.h"
#include "online/qrz/QRZLogbook.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/ServiceAddresses.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncRun.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"
#include "online/ServiceNotices.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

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

// A failure of a FETCH the program did not foresee (the error log has it).
void programError(ADIF::QRZSyncRun& run) {
    run.HoldStamp(QStringLiteral("a program error"));
    tell(QStringLiteral("Unable to download from QRZ: Program Error (see Errorlog.txt)"),
         QStringLiteral("Varnoke QRZ Synchronization"));
}

QString plural(int n, const QString& one, const QString& many) { return QString::number(n) + (n == 1 ? one : many); }

QString fetchQuery(const QString& key, const QString& options) {
    return QStringLiteral("?KEY=") + Common::Complete_HTTP_Escape(key) + QStringLiteral(";ACTION=FETCH;OPTION=") + options;
}

// The progress window of the ADIF replies: the records of `count` log IDs
// to come.
void showFetchProgress(ADIF::QRZSyncRun& run, int count) {
    Online::syncWindowNotices().setProgressRange(0, count);
    Online::syncWindowNotices().setProgressValue(0);
    Online::syncWindowNotices().setProgressVisible(true);
    Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading ") + QString::number(count) + QLatin1Char(' ') + run.KindWord() +
                    QStringLiteral("s from QRZ"));
    Online::syncWindowNotices().setInfo1Visible(true);
    Online::syncWindowNotices().setInfo2Visible(false);
    Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: Downloading QRZ ") + run.KindWord() + QLatin1Char('s'));
    Online::syncWindowNotices().setAbortEnabled(true);
    Online::syncWindowNotices().setAbortVisible(true);
    Online::syncWindowNotices().showInFront(true);
    run.SetProgressShown();
}

// While a reply is read the importer runs, named for the QRZ logbook and in
// its import mode; the flag and the name clear at every exit.
class ImportRunning {
public:
    ImportRunning() {
        ADIF::ImportState& s = ADIF::importState();
        s.ImportInProgress = true;
        s.OperationName = QStringLiteral("Import QRZ QSOs & QSLs");
        s.ReportLimitReached = false;
        s.CurrentImportMode = 9;
    }
    ~ImportRunning() {
        ADIF::ImportState& s = ADIF::importState();
        s.ImportInProgress = false;
        s.OperationName.clear();
    }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;
};

void writeSummary(const ADIF::QRZSyncRun& run) {
    const QString kind = run.KindWord();
    ADIF::WriteSyncResultsLine(QString());
    ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s: ") +
                               plural(run.RecordCount(), QLatin1Char(' ') + kind, QLatin1Char(' ') + kind + u's') +
                               QStringLiteral(" processed, ") +
                               plural(run.UpdateCount(), QStringLiteral(" log entry"), QStringLiteral(" log entries")) +
                               QStringLiteral(" updated, ") +
                               plural(run.ErrorCount(), QStringLiteral(" error"), QStringLiteral(" errors")));
    if (run.MissingCount() > 0) {
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s via ADIF: ") +
                                   plural(run.MissingCount(), QStringLiteral(" QSO"), QStringLiteral(" QSOs")) +
                                   QStringLiteral(" not found in the currently open log") +
                                   (run.MissingCount() == 1 ? QStringLiteral(" has ") : QStringLiteral(" have ")) +
                                   QStringLiteral("been saved to ") + QFileInfo(run.UnmatchedFile()).fileName() +
                                   QStringLiteral(" in Varnoke's QRZADIF folder"));
    }
    if (!run.StampHeld().isEmpty())
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + kind + QStringLiteral("s: stamp not advanced: ") +
                                   run.StampHeld());
}

// The stamp's date for the query: the stored stamp, never before 1945-01-01.
QDate queryDate(double stamp) {
    const platform::ole::DateParts p = platform::ole::toParts(stamp);
    const QDate date(p.year, p.month, p.day);
    return std::max(date, QDate(1945, 1, 1));
}

} // namespace

namespace QRZModule {

Online::FetchResult FetchDownloader::FetchSince(const QString& query, const Online::AbortSignal& aborted) {
    // The fetch is the report's download and reports as it.
    Common::ProcedureScope scope("QRZModule", "GetQRZReport");
    scope.step(1);
    Online::FetchResult result;
    result.file = file_;
    auto failed = [&result](const QString& why) {
        result.failure = why;
        return result;
    };
    try {
        if (aborted && aborted())
            return failed(QStringLiteral("aborted"));
        Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport QSLReportFilename = ") + file_);
        if (QFileInfo::exists(file_) && !QFile::remove(file_)) {
            run_.HoldStamp(QStringLiteral("the reply file could not be deleted"));
            tell(QStringLiteral("Varnoke cannot delete the file ") + file_ +
                     QStringLiteral("; terminate any other application that has opened this file and try again"),
                 run_.Title());
            return failed(QStringLiteral("the reply file could not be deleted"));
        }
        scope.step(3);
        const QString url = LogbookEndpoint() + query;
        Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: initiating download from ") + LogbookEndpoint() +
                         maskedQuery(query) + QStringLiteral(" (length = ") + QString::number(url.size()) +
                         QLatin1Char(')'));
        const QString failure = Common::GetFileFromURL(url, file_, QString(), aborted);
        scope.step(4);
        if (failure == u"aborted") {
            Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: download aborted"));
            run_.HoldStamp(failure);
            return failed(failure);
        }
        if (!failure.isEmpty()) {
            scope.step(6);
            Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: download failed: ") + failure);
            run_.HoldStamp(QStringLiteral("the download failed: ") + failure);
            // The service's error page is shown as a local page: the request's
            // address carries the key.
            if (Common::DownloadErrorOccurred() && Common::ShowLastDownloadErrorPage(databasesFile("QRZ_Error.htm")))
                tell(QStringLiteral("Unable to download from QRZ; see the error message displayed in your web browser"),
                     run_.Title());
            else
                tell(QStringLiteral("Unable to download from QRZ: ") + failure,
                     QStringLiteral("Varnoke QRZ Synchronization"));
            return failed(failure);
        }
        scope.step(5);
        if (!QFile::exists(file_)) {
            Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: no file downloaded; "));
            run_.HoldStamp(QStringLiteral("no file was downloaded"));
            tell(QStringLiteral("No file downloaded from QRZ: check your QRZ Station Callsign and Logbook API Key "
                                "settings"),
                 QStringLiteral("Varnoke QRZ Synchronization"));
            return failed(QStringLiteral("no file was downloaded"));
        }
        return result;
    } catch (const std::exception& e) {
        scope.report(e);
        programError(run_);
        return failed(Common::ErrorDescription(e));
    }
}

bool GetQRZReport(ADIF::QRZSyncRun& run, qint16 reportKind, const QString& query, const QString& pathname) {
    Common::ProcedureScope scope("QRZModule");
    try {
        FetchDownloader downloader(run, pathname);
        const Online::FetchResult fetched = downloader.FetchSince(query, [&run] { return run.Aborted(); });
        if (!fetched.failure.isEmpty())
            return false;
        scope.step(5);
        Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: download succeeded"));
        dao::Recordset qsos = logSession().display().displayRecordset().clone();
        if (!ADIF::ImportQRZQSOsOrQSLs(run, reportKind, qsos, fetched.file))
            return false;
        scope.step(7);
        Common::DebugLog(QStringLiteral("QRZModule.GetQRZReport: complete"));
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        programError(run);
        return false;
    }
}

} // namespace QRZModule

namespace ADIF {

bool QRZSyncRun::Aborted() const { return progressShown_ && !syncWindow().AbortEnabled(); }

namespace {

// The run's counts so far, in the debug log, when a reply has been applied.
void logCounts(const QRZSyncRun& run) {
    const std::pair<const char*, int> counts[] = {
        {"ImportRecordCount    = ", run.RecordCount()}, {"MissingRecordCount    = ", run.MissingCount()},
        {"ImportUpdateCount    = ", run.UpdateCount()}, {"ImportIllegalCount   = ", 0},
        {"ImportTruncatedCount = ", 0},                 {"ImportDuplicateCount = ", 0},
        {"ImportAddedCount     = ", 0},                 {"ImportErrorCount     = ", run.ErrorCount()}};
    for (const auto& [name, count] : counts)
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: ") + QLatin1String(name) + QString::number(count));
}

} // namespace

namespace {

bool importQRZQSOsOrQSLs(QRZSyncRun& run, qint16 reportKind, dao::Recordset& qsos, const QString& pathname, int& state) {
    state = 1;
    Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs"));
    state = 3;
    // The display on its last QSO while the reply is applied.
    if (dao::Recordset shown = logSession().display().displayRecordset(); shown.isOpen() && shown.recordCount() > 0)
        shown.moveLast();
    const QString noReply = QStringLiteral("QRZ did not respond to the request for %1s (no file); check your QRZ "
                                           "Station Callsign and Logbook API Key settings");
    state = 4;
    if (!QFile::exists(pathname)) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: the specified filename does not exist, theFilename = ") +
                         pathname);
        run.HoldStamp(QStringLiteral("no file was downloaded"));
        tell(noReply.arg(QStringLiteral("QSL")), run.Title());
        return false;
    }
    state = 5;
    const ImportRunning importing;
    state = 6;
    QFile in(pathname);
    if (!in.open(QIODevice::ReadOnly)) {
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open file ") + pathname + QStringLiteral(" - ") +
                                                in.errorString(),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        run.HoldStamp(QStringLiteral("the reply file could not be opened"));
        logSession().display().requestRowChangeWork();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        state = 9;
        Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: Input error reading from ") + pathname);
        throw platform::Error(62, in.errorString());
    }
    in.close();
    if (bytes.isEmpty()) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: the specified filename exists but is empty, "
                                        "theFilename = ") +
                         pathname);
        run.HoldStamp(QStringLiteral("QRZ sent an empty reply"));
        tell(noReply.arg(run.KindWord()), run.Title());
        return false;
    }
    state = 7;
    Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: processing downloaded file, theFilename = ") + pathname);
    state = 8;
    if (reportKind == 0) {
        // The progress window from the log-ID reply on, so that its Abort
        // is there while the reply is applied.
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
        Online::syncWindowNotices().setInfo1(QStringLiteral("processing ") + run.KindWord() + QStringLiteral(" data reported by QRZ"));
        Online::syncWindowNotices().setInfo1Visible(true);
        Online::syncWindowNotices().setInfo2Visible(false);
        Online::syncWindowNotices().setProgressRange(0, 1000);
        Online::syncWindowNotices().setProgressValue(0);
        Online::syncWindowNotices().setProgressVisible(true);
        Online::syncWindowNotices().setAbortEnabled(true);
        Online::syncWindowNotices().setAbortVisible(true);
        Online::syncWindowNotices().showInFront(true);
        run.SetProgressShown();
        platform::forms::doEvents();
    }
    state = 10;
    auto failed = [&](const QString& message) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs  ErrorMessage = ") + message);
        if (!SyncAll::InProgress())
            MessageModule::DisplayMessageBox(message, 0, run.Title(), true);
        run.CountError();
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ Sync ") + run.KindWord() + QStringLiteral("s: ") + message);
        run.HoldStamp(message);
    };
    dao::WriteBatch batch(CorvelModule::GetLogDatabase());
    // Each record is applied as the reading reaches its end; the operator's
    // Abort is looked at inside an ADIF reply's value.
    const QRZReply reply = ReadQRZReply(
        QRZReplyText(bytes),
        [&](const QString& record) {
            const QString error = run.ApplyRecord(qsos, record);
            // The bar counts the records of the run's replies against the
            // log IDs fetched.
            Online::syncWindowNotices().setProgressValue(run.NextProgress());
            platform::forms::doEvents();
            return error;
        },
        [&] { return reportKind == 1 && run.Aborted(); });
    if (reportKind == 0)
        Online::syncWindowNotices().setProgressValue(1000); // the whole reply is read
    if (reply.scanError) {
        batch.commit();
        failed(reply.error);
        return false;
    }
    // An abort seen by the end of the reading skips the status: the reply
    // completes with what was applied (a log-ID reply with its pass, which
    // ends at once, and its count check).
    const bool aborted = reply.aborted || run.Aborted();
    if (aborted && reportKind == 1) {
        batch.commit();
        logCounts(run);
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: complete"));
        return true;
    }
    if (!aborted && reply.nothingNew) {
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs  no QSOs reported"));
        // Nothing new since the stamp is an answer; no records for the log
        // IDs asked for is not.
        if (reportKind == 1)
            run.HoldStamp(QStringLiteral("QRZ sent no records for the log IDs asked for"));
        batch.commit();
        return false;
    }
    if (!aborted && !reply.error.isEmpty()) {
        batch.commit();
        // A reply that is no logbook answer is told as what QRZ sent.
        failed(reply.status.isEmpty() ? QStringLiteral("QRZ answered with ") +
                                            Common::DescribeReply(Common::LastDownloadReply(), bytes) +
                                            QStringLiteral(", which is no logbook reply (no RESULT or STATUS); nothing "
                                                           "in the log was changed")
                                      : reply.error);
        return false;
    }
    state = 11;
    if (reportKind == 0) {
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
        Online::syncWindowNotices().setInfo1(QStringLiteral("updating ") + QString::number(reply.count) + QStringLiteral(" logged QSOs with QRZ ") +
                        run.KindWord() + QStringLiteral(" information"));
        Online::syncWindowNotices().setInfo2Visible(false);
        Online::syncWindowNotices().setProgressValue(0);
        QString error;
        const bool passed = run.ApplyLogIDs(
            qsos, reply.logIds, [&run] { return run.Aborted(); }, error,
            [&](int processed) {
                if (reply.count > 0)
                    Online::syncWindowNotices().setProgressValue(qRound(1000.0 * processed / reply.count));
            });
        batch.commit();
        if (!passed) {
            failed(error);
            return false;
        }
        const QString mismatch = run.CountCheck(reply.count, run.Aborted());
        if (!mismatch.isEmpty()) {
            tell(mismatch, run.Title());
            run.HoldStamp(mismatch);
        }
        logCounts(run);
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: complete"));
        return true;
    }
    batch.commit();
    logCounts(run);
    Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: complete"));
    return true;
}

} // namespace

bool ImportQRZQSOsOrQSLs(QRZSyncRun& run, qint16 reportKind, dao::Recordset& qsos, const QString& pathname) {
    int state = 0;
    try {
        return importQRZQSOsOrQSLs(run, reportKind, qsos, pathname, state);
    } catch (const std::exception& e) {
        // The run ends as after a reply it could not apply: its stamp stays.
        if (Common::ErrorNumber(e) != 32755)
            Common::ReportError(e, QStringLiteral("ADIF.ImportQRZQSOsOrQSLs theState = ") + QString::number(state));
        run.HoldStamp(QStringLiteral("a program error"));
        logSession().display().requestRowChangeWork();
        return false;
    }
}

void CheckQRZQSOsOrQSLs(bool full, qint16 kind) {
    Common::ProcedureScope scope("ADIF");
    scope.step(2);
    const bool syncAll = SyncAll::InProgress();
    std::unique_ptr<QRZSyncRun> sync;
    std::optional<QSLTabNotices::SyncButtonOff> buttonOff;
    auto end = [&] {
        Link<OnlineQSLSyncLink>::current().Unload();
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().setValidityChecking(true);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        logSession().lock().SetCommandInProgress(false);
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
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: station callsign selected"));
        scope.step(3);
        const QString setting = kind == 1 ? QStringLiteral("QRZGetQSODate") : QStringLiteral("QRZGetQSLDate");
        SetPreviousQRZQSODateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSODate")));
        SetPreviousQRZQSLDateTimeStamp(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")));
        double stamp = 0;
        if (!full) {
            QString text = CorvelModule::GetQRZLogSetting(setting);
            if (text.isEmpty()) {
                // The prompt once; dismissed without a stamp, the run ends.
                Online::serviceNotices().askStamp(kind == 1 ? Online::ServiceNotices::Stamp::AcceptedQSOs
                                                            : Online::ServiceNotices::Stamp::Confirmations);
                text = CorvelModule::GetQRZLogSetting(setting);
                if (text.isEmpty()) {
                    logSession().lock().SetCommandInProgress(false);
                    return;
                }
            }
            if (!StampToDate(text, stamp)) {
                scope.step(kind == 1 ? 5 : 4);
                dialogs.msgBox(QStringLiteral("the date-and-time of last QRZ ") + kindWord +
                                   QStringLiteral(" synchronization shown beneath the 'Sync QRZ ") + kindWord +
                                   QStringLiteral("s' button is invalid; double-click the date-and-time to correct it"),
                               platform::vbOKOnly, title);
                logSession().lock().SetCommandInProgress(false);
                return;
            }
        }
        scope.step(6);
        const QString key = QRZModule::LogbookKey(station);
        if (key.isEmpty()) {
            // No key is sent in its place: the run ends with nothing asked.
            Common::ReportError(0, QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: no QRZ Key in ") + station);
            dialogs.msgBox(QStringLiteral("No Station Callsign selected"), platform::vbOKOnly, title);
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        if (!Common::ServiceMayCarryCredentials(QRZModule::LogbookEndpoint(), title)) {
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        // The current QSO's unsaved edits are stored first, so that the marks
        // written to its row are not overwritten by a later save.
        if (!LoTWReport::PrepareCurrentQSO(QStringLiteral("Sync QRZ QSLs"),
                                           QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: save current QSO"))) {
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: current QSO cleaned"));
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: current QSO saved"));
        scope.step(7);
        sync = std::make_unique<QRZSyncRun>(kind);
        QString options = kind == 1 ? QStringLiteral("TYPE:LOGIDS") : QStringLiteral("STATUS:CONFIRMED,TYPE:LOGIDS");
        if (!full) {
            const QDate from = queryDate(stamp);
            const QDate today = QDate::fromString(Common::ISODate(UTC::CurrentTime()), Qt::ISODate);
            options += kind == 1 ? QStringLiteral(",BETWEEN:") + from.toString(Qt::ISODate) + QLatin1Char('+') +
                                       today.addDays(1).toString(Qt::ISODate)
                                 : QStringLiteral(",MODSINCE:") + from.addDays(-1).toString(Qt::ISODate);
        }
        const QString logIdQuery = fetchQuery(key, options);
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: theLogIDQuery = ") + maskedQuery(logIdQuery));
        scope.step(8);
        if (!syncAll) {
            const QString results = databasesFile("QRZ_Results.txt");
            QFile::remove(results);
            QString failure;
            if (!OpenSyncResultsFile(results, false, &failure)) {
                dialogs.msgBox(QStringLiteral("Varnoke cannot delete the file ") + results +
                                   QStringLiteral("; terminate any other application that has opened this file and try "
                                                  "again"),
                               platform::vbOKOnly, title);
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            ResetSyncResultsCounts();
        }
        scope.step(9);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        logSession().display().ignoreDisplayReposition(true);
        logSession().display().setValidityChecking(false);
        scope.step(10);
        // The progress window and its Abort from the first request on: a
        // logbook that does not answer holds the operator no longer than it
        // takes to press it.
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: Downloading QRZ ") + kindWord + QLatin1Char('s'));
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading the log IDs of QRZ ") + kindWord +
                                             QStringLiteral("s"));
        Online::syncWindowNotices().setInfo1Visible(true);
        Online::syncWindowNotices().setInfo2Visible(false);
        Online::syncWindowNotices().setProgressVisible(false);
        Online::syncWindowNotices().setAbortEnabled(true);
        Online::syncWindowNotices().setAbortVisible(true);
        Online::syncWindowNotices().showInFront(true);
        sync->SetProgressShown();
        // The command's button stays disabled until the run ends, whichever
        // way it ends.
        buttonOff.emplace(kind == 1 ? QSLTabNotices::SyncButton::QSOs : QSLTabNotices::SyncButton::QSLs);
        const QString logIdFile = databasesFile("QRZ_LogIDs.txt");
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: initiating QRZModule.GetQRZReport to download LogIDs to ") +
                         logIdFile);
        bool ok = QRZModule::GetQRZReport(*sync, 0, logIdQuery, logIdFile);
        if (!ok && sync->Aborted()) {
            Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: aborted"));
            tell(QStringLiteral("QRZ Sync ") + kindWord + QStringLiteral("s operation aborted"), title);
        }
        scope.step(11);
        std::deque<QString>& pending = sync->PendingLogIDs();
        if (ok && !pending.empty())
            showFetchProgress(*sync, static_cast<int>(pending.size()));
        scope.step(12);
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
                sync->CountError();
                sync->HoldStamp(why);
            }
            if (batch.isEmpty())
                continue;
            const QString query = fetchQuery(key, (kind == 1 ? QStringLiteral("TYPE:ADIF,LOGIDS:")
                                                         : QStringLiteral("STATUS:CONFIRMED,TYPE:ADIF,LOGIDS:")) +
                                              batch.join(QLatin1Char('+')));
            ok = QRZModule::GetQRZReport(*sync, 1, query, databasesFile("QRZ_ADIF.txt"));
            if (sync->Aborted()) {
                Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: aborted"));
                tell(QStringLiteral("QRZ Sync ") + kindWord + QStringLiteral("s operation aborted"), title);
                sync->HoldStamp(QStringLiteral("aborted"));
                break;
            }
        }
        scope.step(13);
        sync->CloseUnmatchedFile();
        buttonOff.reset();
        if (sync->Aborted())
            sync->HoldStamp(QStringLiteral("aborted"));
        writeSummary(*sync);
        Common::DebugLog(QStringLiteral("ADIF.CheckQRZQSOsOrQSLs: processing complete"));
        scope.step(20);
        if (!syncAll) {
            const QString results = SyncResultsFilename();
            CloseSyncResultsFile();
            Common::RunShellExecute(QStringLiteral("Open"), results);
            dao::Recordset refreshed = logSession().display().displayRecordset();
            if (refreshed.isOpen())
                refreshed.requery();
            logDisplayNotices().formatLogGrid();
            scope.step(21);
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            const bool qsos = kind == 1;
            filters.FilterDisplay(qsos ? QStringLiteral("QRZcom_QSO_Upload_Status='Y'")
                                       : QStringLiteral("APP_Varnoke_QRZcom_QSL_Rcvd='Y'"),
                                  qsos ? QStringLiteral("Filter: accepted by QRZ")
                                       : QStringLiteral("Filter: confirmed via QRZ"),
                                  false);
            filters.SortDisplay(CorvelModule::QSOFieldName(qsos ? Item::QRZcom_QSO_Upload_Date
                                                                : Item::APP_Varnoke_QRZcom_QSLRDate) +
                                    (logSession().display().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                                false);
            logDisplayNotices().setSortCaption(qsos ? QStringLiteral("Sort: QRZ Date Sent") : QStringLiteral("Sort: QRZ Date Rcvd"));
            logSession().display().setLastFilter(qsos ? 34 : 33);
            scope.step(22);
            dao::Recordset shown = logSession().display().displayRecordset();
            try {
                if (shown.isOpen() && shown.recordCount() > 0)
                    filters.LogLastCmd_Click();
            } catch (const std::exception&) {
            }
            scope.step(23);
            shellNotices().setReportFilterOnTabSelect(false);
            shellNotices().showTab(0);
            scope.step(24);
            CorvelModule::ShowNewestDisplayedQSO();
            logDisplayNotices().clearSortButtons();
        }
        scope.step(25);
        // The stamp moves on only after a run that read everything it asked
        // for without an abort or an error.
        if (sync->StampHeld().isEmpty()) {
            const QString now = StampText(UTC::CurrentTime());
            (kind == 1 ? SetPreviousQRZQSODateTimeStamp : SetPreviousQRZQSLDateTimeStamp)(now);
            CorvelModule::UpdateQRZLogSetting(setting, now);
            QSLTabLink& tab = Link<QSLTabLink>::current();
            if (tab.QSLModeIndex() == QSLTabLink::kQSLModeQRZ) {
                const QString shown = CorvelModule::SettingDateText(now, false);
                kind == 1 ? qslTabNotices().setQSODate(shown) : qslTabNotices().setQSLDates(shown, QString(), true);
            }
        }
        scope.step(26);
        shellNotices().showTab(1);
        platform::forms::doEvents();
        shellNotices().setReportFilterOnTabSelect(true);
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().settleRowChanges();
        logDisplayNotices().focusFilterBox();
        end();
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.reportText() + QStringLiteral(", CorvelMain.GetSyncAllInProgress = ") +
                                   Common::TrueFalseText(syncAll));
        end();
    }
}

} // namespace ADIF

