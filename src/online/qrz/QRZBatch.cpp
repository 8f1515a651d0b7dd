// The QRZ logbook's batch upload: the command of the QSL tab's upload button
// and of Sync All, the QSOs it chooses, one insert request per QSO, the marks
// of each QSO the logbook took, and the run's report.
#include "online/ClubLogQRZUploads.h"
#include "logdb/LogDisplayNotices.h"
#include "online/qrz/QRZLogbook.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/BatchUploadCommand.h"
#include "online/LoTWSyncResults.h"
#include "online/ReportFrameProgress.h"
#include "online/SyncRun.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/net/InetControl.h"
#include "platform/sys/Paths.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportProgressNotices.h"

#include <QElapsedTimer>
#include <QFile>

#include <vector>

namespace QRZModule {

namespace {

const QString kBatchTitle = QStringLiteral("Varnoke QRZ Upload");
// Sends of one QSO that got no answer before the run gives up: the first and
// eight more.
constexpr int kSendsPerQSO = 9;

QString bracketed(int item) { return QLatin1Char('[') + CorvelModule::QSOFieldName(item) + QLatin1Char(']'); }

// The outcome of a run into the Sync All results file, or the message window
// (the command's own messages are titled with the program's name).
void tellOutcome(const QString& text, const QString& title = kBatchTitle) {
    if (SyncAll::InProgress() && ADIF::SyncResultsFileOpen()) {
        ADIF::WriteSyncResultsLine(QString());
        ADIF::WriteSyncResultsLine(QStringLiteral("QRZ upload: ") + text);
        return;
    }
    MessageModule::DisplayMessageBox(text, 0, title, true);
}

// A reason the logbook gave, with the key masked should the reply echo it.
QString masked(QString text, const QString& key) {
    if (!key.isEmpty())
        text.replace(key, Common::MaskCredential(key), Qt::CaseInsensitive);
    return text;
}

bool writeResultsFile(const QString& description, const QString& summary) {
    const QString path = UploadResultsPathname();
    QFile::remove(path);
    QFile file(path);
    const QByteArray text = (QStringLiteral("Filter: ") + description + QStringLiteral("\r\n\r\n\r\nReport: ") + summary +
                             QStringLiteral("\r\n\r\n\r\n"))
                                .toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        Common::ReportError(0, QStringLiteral("QRZModule.UploadQSOs: the results file ") + path +
                                   QStringLiteral(" could not be written"));
        return false;
    }
    return true;
}

// The marks of the QSOs a run's answers took, written a group at a time.
class MarkGroups {
public:
    MarkGroups(dao::Database db, dao::Recordset rows) : db_(std::move(db)), rows_(std::move(rows)) { since_.start(); }
    ~MarkGroups() {
        try {
            flush();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("QRZModule.UploadQSOs: marks"));
        }
    }
    MarkGroups(const MarkGroups&) = delete;
    MarkGroups& operator=(const MarkGroups&) = delete;

    // Taken: status "Y", the date, the log ID, "R" received unless "Y".
    void add(const dao::Bookmark& row, double when, const QString& logId) { pending_.push_back({row, when, logId, true}); }
    // A duplicate: status "Y" only.
    void addDuplicate(const dao::Bookmark& row) { pending_.push_back({row, 0, QString(), false}); }
    void flushWhenDue() {
        if (pending_.size() >= 200 || since_.elapsed() >= 1000)
            flush();
    }
    void flush() {
        since_.restart();
        if (pending_.empty())
            return;
        const QString status = CorvelModule::QSOFieldName(Item::QRZcom_QSO_Upload_Status);
        const QString received = CorvelModule::QSOFieldName(Item::APP_Varnoke_QRZcom_QSL_Rcvd);
        dao::WriteBatch batch(db_);
        for (const Mark& m : pending_) {
            rows_.setBookmark(m.row);
            if (!m.taken && rows_.value(status).toString() == u"Y")
                continue;
            rows_.edit();
            rows_.setValue(status, dao::Value(QStringLiteral("Y")));
            if (m.taken) {
                rows_.setValue(CorvelModule::QSOFieldName(Item::QRZcom_QSO_Upload_Date), dao::Value::date(m.when));
                rows_.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QRZcom_LogID), dao::Value(m.logId));
                if (rows_.value(received).toString() != u"Y")
                    rows_.setValue(received, dao::Value(QStringLiteral("R")));
            }
            rows_.update();
        }
        pending_.clear();
        batch.commit();
    }

private:
    struct Mark {
        dao::Bookmark row;
        double when;
        QString logId;
        bool taken;
    };
    dao::Database db_;
    dao::Recordset rows_;
    std::vector<Mark> pending_;
    QElapsedTimer since_;
};

} // namespace

QString UploadResultsPathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("QRZLogBookUploadResults.txt"));
}

QString UploadSelection(int shift, const QString& station, QString& description) {
    const QString status = bracketed(Item::QRZcom_QSO_Upload_Status);
    const QString ofStation = QStringLiteral("(") +
                              CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::STATION_CALLSIGN), station) +
                              QStringLiteral(")");
    QString filter;
    if (shift == 2) {
        filter = QStringLiteral("(") + status + QStringLiteral(" Is Null OR ") + status + QStringLiteral(" <> 'N') AND ") +
                 ofStation;
        description = station + QStringLiteral(" QSOs with 'QRZ Sent' items not set to 'N'");
    } else if (shift == 4) {
        const QString shown = CorvelModule::LogRecordset().isOpen() ? CorvelModule::LogRecordset().filter() : QString();
        if (shown.trimmed().isEmpty()) {
            filter = ofStation;
            description = station + QStringLiteral(" QSOs");
        } else {
            filter = QStringLiteral("(") + shown + QStringLiteral(") AND ") + ofStation;
            description = station + QStringLiteral(" QSOs with ") + shown;
        }
    } else {
        // Empty and Null items are not yet sent, as any other letter is.
        filter = QStringLiteral("(") + status + QStringLiteral(" Is Null OR (") + status + QStringLiteral(" <> 'Y' AND ") +
                 status + QStringLiteral(" <> 'N')) AND ") + ofStation;
        description = station + QStringLiteral(" QSOs with 'QRZ Sent' items not set to 'N' or 'Y'");
    }
    if (!Options::UploadCallsignExclamationQSOs()) {
        filter += QStringLiteral(" AND NOT (") + bracketed(Item::Call) + QStringLiteral(" Like '!*')");
        description += QStringLiteral(" excluding callsigns beginning with !");
    }
    return filter;
}

QString UploadSummary(const BatchCounts& counts) {
    if (counts.uploaded == 0 && counts.rejected == 0)
        return QStringLiteral("No QSOs required uploaded");
    QString text = QStringLiteral("QSOs to upload: ") + QString::number(counts.toUpload);
    auto part = [&text](const char* name, int count, bool always = false) {
        if (always || count > 0)
            text += QLatin1String(name) + QString::number(count);
    };
    part(", ignored ", counts.ignored);
    part(", uploaded ", counts.uploaded, true);
    part(", inserted ", counts.inserted);
    part(", replaced ", counts.replaced);
    part(", duplicates ", counts.duplicates);
    part(", rejected ", counts.rejected);
    // Nothing taken, and not for want of QSOs: the run failed.
    if (counts.uploaded == 0)
        text += QStringLiteral("; upload failed: every QSO sent was refused; the first reason: ") + counts.firstRejection;
    return text;
}

namespace {

BatchCounts runUpload(int shift, const QString& station, const QString& key) {
    BatchCounts counts;
    Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs, theShift = ") + QString::number(shift) +
                     QStringLiteral(", Station Callsign = ") + station);
    auto earlyEnd = [&counts](const QString& outcome) {
        counts.outcome = outcome;
        tellOutcome(outcome);
        Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs error: ") + outcome);
        return counts;
    };
    if (!CorvelModule::LogRecordset().isOpen() || CorvelModule::LogRecordset().isEmpty())
        return earlyEnd(QStringLiteral("the currently open log contains no QSOs"));
    Online::ReportFrameProgress progress;
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    QString description;
    const QString filter = UploadSelection(shift, station, description);
    dao::Database db = CorvelModule::GetLogDatabase();
    dao::Recordset set = db.openRecordset(QStringLiteral("QSOs"), filter, CorvelModule::LogRecordset().sort());
    if (set.isEmpty())
        return earlyEnd(QStringLiteral("no QSOs required uploading"));
    set.moveLast();
    counts.toUpload = set.recordCount();
    Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs: Filter = ") + filter + QStringLiteral("; QSOsToUpload = ") +
                     QString::number(counts.toUpload));
    set.moveFirst();
    logSession().display().cancelRowChangeWork();
    CorvelModule::ClearAbortLogReport();
    progress.show(QStringLiteral("Considering ") + QString::number(counts.toUpload) +
                      QStringLiteral(" QSOs for upload to your ") + station + QStringLiteral(" QRZ Logbook"),
                  QStringLiteral("Progress of uploading QSOs to your ") + station + QStringLiteral(" QRZ Logbook"));

    const QSORecord::RowReader reader(set);
    double lastUpload = 0;
    platform::forms::TimeSlicedYield yield;
    // The marks of the QSOs answered are written in groups, a second or 200
    // QSOs apart and at every way out, each group in one transaction between
    // two requests: a request's wait is a pause at which a pending write
    // would be committed on its own. A QSO whose mark a crash lost is sent
    // again next time, and the logbook replaces it.
    MarkGroups marks(db, set.clone());
    for (; !set.eof(); set.moveNext()) {
        const QSORecord qso = reader.read(set);
        if (qso[Item::Call].startsWith(QLatin1Char('!')) && !Options::UploadCallsignExclamationQSOs()) {
            ++counts.ignored;
            continue;
        }
        // A record that could not be built (its begin is no date, as the
        // error log says) is sent as it is, empty: the logbook's refusal
        // counts it as rejected.
        const QString adif = QRZADIF(qso);
        QString result;
        for (int sends = 1;; ++sends) {
            result = SendQSO(station, key, adif);
            if (result != u"TimeOut" && result != u"NoResponse")
                break;
            if (sends == kSendsPerQSO) {
                marks.flush();
                return earlyEnd(result == u"TimeOut" ? QStringLiteral("attempt to upload QSO timed out")
                                                     : QStringLiteral("attempt to upload QSO received no response"));
            }
        }
        if (result == u"Aborted") {
            marks.flush();
            return earlyEnd(QStringLiteral("attempt to upload QSO was aborted"));
        }
        if (result == u"Inserted" || result == u"Replaced") {
            ++counts.uploaded;
            ++(result == u"Inserted" ? counts.inserted : counts.replaced);
            lastUpload = UTC::CurrentTime();
            marks.add(set.bookmark(), lastUpload, LastInsertLogID());
        } else {
            Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs: QSO rejected: ") + masked(result, key));
            if (result.toUpper() == u"UNABLE TO ADD QSO TO DATABASE: DUPLICATE") {
                ++counts.duplicates;
                marks.addDuplicate(set.bookmark());
            } else if (counts.rejected++ == 0) {
                counts.firstRejection = masked(result, key);
            }
        }
        marks.flushWhenDue();
        // The bar counts the QSOs uploaded and rejected.
        if (yield.due())
            reportProgressNotices().setProgress(
                static_cast<int>(1000LL * (counts.uploaded + counts.rejected) / counts.toUpload));
        yield.yield();
        // An Abort pressed while no request was pending ends the run here.
        if (CorvelModule::GetAbortLogReport()) {
            marks.flush();
            return earlyEnd(QStringLiteral("attempt to upload QSO was aborted"));
        }
    }
    marks.flush();
    set.close();
    // The tab shown before the run comes back; the uploaded QSOs are then
    // shown on the Log QSOs tab.
    progress.end();

    const QString summary = UploadSummary(counts);
    if (counts.uploaded > 0)
        StoreUploadStamp(lastUpload);
    if (SyncAll::InProgress()) {
        if (ADIF::SyncResultsFileOpen()) {
            ADIF::WriteSyncResultsLine(QString());
            ADIF::WriteSyncResultsLine(QStringLiteral("QRZ upload: ") + summary);
        }
    } else {
        if (counts.uploaded > 0) {
            Link<LogDisplayFilterLink>::current().FilterDisplay(QStringLiteral("QRZcom_QSO_Upload_Status='Y'"),
                                                                QStringLiteral("QRZ Log Upload"), false);
            shellNotices().showTab(0);
        }
        if (writeResultsFile(description, summary))
            Common::RunShellExecute(QStringLiteral("Open"), UploadResultsPathname());
        if (counts.uploaded == 0 && counts.rejected > 0)
            MessageModule::DisplayMessageBox(QStringLiteral("Upload to QRZ failed: ") + QString::number(counts.rejected) +
                                                 QStringLiteral(" QSOs were rejected; the first reason: ") +
                                                 counts.firstRejection,
                                             0, kBatchTitle, true);
    }
    // The Log Page Display laid out again, on its last QSO.
    logDisplayNotices().formatLogGrid();
    dao::Recordset display = logSession().display().displayRecordset();
    if (display.isOpen() && display.recordCount() > 0)
        display.moveLast();
    Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs: all processing complete"));
    Common::DebugLog(QStringLiteral("QRZModule.UploadQSOs: complete"));
    counts.outcome = summary;
    return counts;
}

} // namespace

BatchCounts UploadQSOs(int shift, const QString& station, const QString& key) {
    try {
        return runUpload(shift, station, key);
    } catch (const std::exception& e) {
        // The run ends here; the QSOs marked before it keep their marks, and
        // the display and pointer come back as the run's frame goes.
        Common::WriteErrorLog(QStringLiteral("Program Error in QRZModule.UploadQSOs, err.number = ") +
                              QString::number(Common::ErrorNumber(e)) + QStringLiteral(", err.description = ") +
                              Common::ErrorDescription(e));
        platform::net::InetControl& control = ChannelControl();
        Common::WriteErrorLog(QStringLiteral("QRZModule.UploadQSOs error hander, response code = ") +
                              QString::number(control.ResponseCode()) + QStringLiteral(", response info = ") +
                              control.ResponseInfo());
        control.Cancel();
        BatchCounts counts;
        counts.outcome = Common::ErrorDescription(e);
        return counts;
    }
}

bool QRZUploadCmd() {
    Common::DebugLog(QStringLiteral("QRZModule.QRZUploadCmd"));
    return Online::RunBatchUploadCommand(
        QStringLiteral("QRZ"), QStringLiteral("QRZUploadCmd_Click: saving modified record"),
        QStringLiteral("QRZModule.QRZUploadCmd"), [] {
            const QString station = Options::QRZLogbookStationCallsignCombo();
            if (station.trimmed().isEmpty()) {
                tellOutcome(QStringLiteral(
                    "on the QSL Configuration window's QRZ tab, specify a Station Callsign and QRZ Logbook API Key"),
                            CorvelModule::GetProgramName());
                shellNotices().showTab(0);
                return false;
            }
            Common::DebugLog(QStringLiteral("QRZModule.QRZUploadCmd start"));
            bool found = false;
            const QString key = LogbookKey(station.trimmed(), &found);
            bool uploaded = false;
            if (!found)
                tellOutcome(QStringLiteral(
                    "on the QSL Configuration window's QRZ tab, the QRZ Logbook API Key not correctly specified"),
                            CorvelModule::GetProgramName());
            else
                uploaded = UploadQSOs(Link<QSLTabLink>::current().GetPrintQSLQueueShift(), station, key).uploaded > 0;
            Common::DebugLog(QStringLiteral("QRZModule.QRZUploadCmd complete"));
            return uploaded;
        });
}

} // namespace QRZModule
