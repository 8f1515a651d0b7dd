// What a QRZ logbook synchronisation applies to the log: records and log IDs
// matched to logged QSOs, the QSOs' QRZ items, the unmatched records' file
// and the check of the logbook's count.
#include "online/qrz/QRZLogbook.h"

#include "adif/export/ExportWriters.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/AwardModules.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "online/ConfirmationApply.h"
#include "online/ConfirmationAwards.h"
#include "online/LoTWSyncResults.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace ADIF {

// Matches what the QRZ logbook reports to logged QSOs and writes the outcome into their rows. Log
// IDs come through ApplyLogIDs, whole ADIF records through ApplyRecord; both find a row with
// findFirst, let mark change its items and call store when something changed. An ID with no logged
// QSO is queued in pending_, while a record with none goes to a file opened at the first such
// record. Both add to records_, which CountCheck compares with the logbook's own count. Both work
// on the recordset's current row, so mark and store must follow a successful findFirst directly.
struct QRZSyncRun::Unmatched {
    QFile file;
};

QRZSyncRun::QRZSyncRun(qint16 syncMode) : syncMode_(syncMode) {}
// Defined here, where Unmatched is complete, because the unique_ptr member cannot delete a type
// that is only declared in the header.
QRZSyncRun::~QRZSyncRun() { CloseUnmatchedFile(); }

QString QRZSyncRun::KindWord() const { return syncMode_ == 1 ? QStringLiteral("QSO") : QStringLiteral("QSL"); }

// May be called repeatedly, since a run without an open file is left as it is. unmatchedName_ is
// kept so the file can still be named to the operator; a later unmatched record would open a new
// file under a new time.
void QRZSyncRun::CloseUnmatchedFile() {
    if (unmatched_)
        unmatched_->file.close();
    unmatched_.reset();
}

namespace {

QString fieldOf(int item) { return CorvelModule::QSOFieldName(item); }

// Writes the item when its text differs; true when it changed. The row goes
// into its edit mode at the first change.
bool setItem(dao::Recordset& qsos, int item, const QString& value) {
    // An equal text leaves the row out of edit mode, so a QSO that already has every mark is
    // neither stored again nor told to the awards.
    if (CorvelModule::GetQSOField(qsos, item) == value)
        return false;
    if (qsos.editMode() == dao::EditMode::None)
        qsos.edit();
    qsos.setValue(fieldOf(item), dao::Value(value));
    return true;
}

} // namespace

// Gathers all changes in one edit of the current row and leaves the storing to the caller. A null
// logId leaves the logged ID alone. The |= form runs setItem whatever changed already holds, where
// || would skip later items.
bool QRZSyncRun::mark(dao::Recordset& qsos, bool recordStep, const QString* logId) {
    bool changed = false;
    if (logId)
        changed |= setItem(qsos, Item::APP_Varnoke_QRZcom_LogID, *logId);
    // "Y" and "M" are kept; any other status, the empty one included, becomes "Y", as the logbook
    // evidently holds the QSO.
    const QString sent = CorvelModule::GetQSOField(qsos, Item::QRZcom_QSO_Upload_Status);
    if (sent != u"Y" && sent != u"M")
        changed |= setItem(qsos, Item::QRZcom_QSO_Upload_Status, QStringLiteral("Y"));
    // Holding a QSO is no confirmation, so a run of the logbook's QSOs stops before the risk and
    // received marks.
    if (syncMode_ != 0)
        return changed;
    // Both Marathon options must be on. The QSO's year is compared with the Marathon's setup year
    // in the log ID step only; with recordStep set the comparison is not reached.
    if (Options::MarathonConfirmedLowRiskCheck() && Options::MarathonProgressDisplayCheck() &&
        (recordStep || Common::ValidYear(CorvelModule::GetQSOField(qsos, Item::QSO_Begin)) ==
                           MarathonModule::MarathonSetupYearNumber())) {
        // Two separate locals make both calls run; joined by || a changed country would leave the
        // zone's risk unset.
        const bool country = setItem(qsos, Item::MarathonCountryRisk, QStringLiteral("L"));
        const bool zone = setItem(qsos, Item::MarathonZoneRisk, QStringLiteral("L"));
        if (country || zone) {
            NoteMarathonLowRisk(qsos, QStringLiteral("QRZ"), QStringLiteral("Setting Marathon Country and Zone Risk to low"));
            Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs Setting Marathon Country and Zone Risk to low"));
            changed = true;
        }
    }
    // The received date is looked at only when the status turns to "Y" here, and a real date
    // already logged is kept, so repeating a synchronisation doesn't move it.
    if (setItem(qsos, Item::APP_Varnoke_QRZcom_QSL_Rcvd, QStringLiteral("Y"))) {
        changed = true;
        const QString date = CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_QRZcom_QSLRDate);
        if (date.isEmpty() || date.startsWith(platform::ole::kNoDateText))
            setItem(qsos, Item::APP_Varnoke_QRZcom_QSLRDate, Common::ISODate(UTC::CurrentTime()));
    }
    return changed;
}

// Called only after mark answered true, so the row is in edit mode. The QSO is stored before the
// awards are told of it.
void QRZSyncRun::store(dao::Recordset& qsos) {
    Online::StoreConfirmedQSO(qsos);
    // A confirmation reaches the awards tracked in real time.
    if (syncMode_ == 0)
        Online::TellAwardsOfConfirmation(qsos);
}

void QRZSyncRun::writeUnmatched(const QString& record) {
    // Folder, messages and header are dealt with once; later records of the run are appended to
    // the same open file.
    if (!unmatched_) {
        const QString trail = QStringLiteral(", Varnoke Sync QRZ ") + KindWord() + QLatin1Char('s');
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: QRZADIFFileOpen is false") + trail);
        // One reading of the clock serves the file's name and its header, so the two agree.
        const double now = UTC::CurrentTime();
        const platform::ole::DateParts p = platform::ole::toParts(now);
        // Gives for example "QRZADIF_2024-03-05_07-08-09.adi"; the time is written with dashes
        // because Windows allows no colon in a file name.
        const QString name =
            QStringLiteral("QRZADIF_") +
            QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::UTC).toString(u"yyyy-MM-dd_HH-mm-ss") +
            QStringLiteral(".adi");
        const QString title = QStringLiteral("Varnoke Sync QRZ ") + KindWord() + QLatin1Char('s');
        QString folder = platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("QRZADIF"));
        if (!QDir(folder).exists()) {
            Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: creating ") + folder + trail);
            QDir().mkpath(folder);
        }
        // The folder's existence is tested again instead of mkpath's result. If it is still
        // absent, the records go to the program's folder, and the operator is told so whatever the
        // report option says.
        if (!QDir(folder).exists()) {
            Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: Unable create ") + folder + trail);
            MessageModule::DisplayMessageBox(
                QStringLiteral("unable to create folder ") + folder +
                    QStringLiteral("; ADIF records for unmatched QSOs will be saved in folder\r\n\r\n") +
                    platform::sys::programFolder() + QStringLiteral("\r\n\r\nin file \r\n\r\n") + name,
                0, title, true);
            // Keeps the general message below from following this one, which already named the
            // folder and file.
            alertShown_ = true;
            folder = platform::sys::programFolder();
        }
        if (Options::ReportUnmatchedQRZQSLs() && !alertShown_) {
            MessageModule::DisplayMessageBox(QStringLiteral("ADIF records for unmatched QSOs will be saved in folder\r\n\r\n") +
                                                 folder + QStringLiteral("\r\n\r\nin file \r\n\r\n") + name,
                                             0, title, true);
            alertShown_ = true;
        }
        unmatched_ = std::make_unique<Unmatched>();
        unmatchedName_ = platform::sys::joinPath(folder, name);
        unmatched_->file.setFileName(unmatchedName_);
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: opening ") + unmatchedName_ + trail);
        if (!unmatched_->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::Error(75, unmatchedName_);
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: opened ") + unmatchedName_ + trail);
        WriteQRZExportHeader(unmatched_->file, now, 0);
    }
    // The file is open without text translation, so each "\r\n" is written exactly so; the second
    // one leaves a blank line between records.
    unmatched_->file.write((record + QStringLiteral("\r\n\r\n")).toUtf8());
}

// Searches with an upper-case copy, since field tags are found in upper case, but reports and
// files the record as it was received.
QString QRZSyncRun::ApplyRecord(dao::Recordset& qsos, const QString& record) {
    const QString upper = record.toUpper();
    const QString criteria = GenerateADIFQuery(upper);
    // Without call, band, mode or begin no QSO can be looked for, so the error ends the reply. The
    // file is closed first, which puts the records written so far on disk.
    if (criteria.isEmpty()) {
        CloseUnmatchedFile();
        return QStringLiteral("can't generate ADIF Query from \r\n") + record;
    }
    qsos.findFirst(criteria);
    // Not an error: the empty answer lets the reading go on to the next record. Such a record
    // counts in missing_ only.
    if (qsos.noMatch()) {
        writeUnmatched(record);
        ++missing_;
        return QString();
    }
    const QString logId = ExtractFieldValue(upper, QStringLiteral("APP_QRZLOG_LOGID"));
    if (Common::GetDebug())
        Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: found QSO with ADIF query: ") + criteria +
                              QStringLiteral(", QRZ LogID = ") + logId + QStringLiteral(", Logged LogID = ") +
                              CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_QRZcom_LogID));
    if (mark(qsos, true, &logId))
        store(qsos);
    // Counts each matched record, even one whose QSO already had all marks, whereas ApplyLogIDs
    // counts an update only when an item changed.
    ++updates_;
    ++records_;
    return QString();
}

bool QRZSyncRun::ApplyLogIDs(dao::Recordset& qsos, const QStringList& ids, const std::function<bool()>& aborted,
                             QString& error, const std::function<void(int processed)>& progress) {
    platform::forms::TimeSlicedYield yield;
    for (const QString& id : ids) {
        // Yielding before the abort test lets a click on Abort handled here stop the pass at this
        // ID.
        yield.yield();
        // The callback is optional, and calling an empty std::function would throw. An abort
        // answers true: IDs already handled stay applied, the rest are neither marked nor queued.
        if (aborted && aborted()) {
            Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: aborted"));
            return true;
        }
        if (progress)
            progress(records_);
        // With the IDs "12", "" and "15", the first is applied, the empty one ends the pass with
        // the error, and "15" is never looked at.
        if (id.isEmpty()) {
            error = QStringLiteral("QRZ Sync ") + KindWord() + QStringLiteral("s reported no LogIDs");
            return false;
        }
        qsos.findFirst(CorvelModule::CriteriaEquals(fieldOf(Item::APP_Varnoke_QRZcom_LogID), id));
        Common::DebugLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs LogIDString = ") + id);
        if (qsos.noMatch()) {
            // No logged QSO carries this ID yet, so it waits at the queue's end for its full
            // record, which can be matched by call, band, mode and time.
            pending_.push_back(id);
        } else {
            if (Common::GetDebug())
                Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs: LogID = ") + id + QStringLiteral(", Call = ") +
                                      CorvelModule::GetQSOField(qsos, Item::Call) + QStringLiteral(", QSOBegin = ") +
                                      CorvelModule::GetQSOField(qsos, Item::QSO_Begin) + QStringLiteral(", Band = ") +
                                      CorvelModule::GetQSOField(qsos, Item::Band) + QStringLiteral(", Mode = ") +
                                      CorvelModule::GetQSOField(qsos, Item::Mode));
            // No log ID is passed, as the row was found by that very ID.
            if (mark(qsos, false, nullptr)) {
                if (Common::GetDebug())
                    Common::WriteErrorLog(QStringLiteral("ADIF.ImportQRZQSOsOrQSLs QRZRcvdField set to ") +
                                          CorvelModule::GetQSOField(qsos, Item::APP_Varnoke_QRZcom_QSL_Rcvd));
                store(qsos);
                ++updates_;
            }
        }
        // Queued IDs count as well: of three IDs, one found and two queued, records_ grows by 3
        // and can equal the logbook's count.
        ++records_;
    }
    return true;
}

// Equal counts pass even after an abort. The unit's plural follows the reported number and the
// verb the processed one: 5 reported and 1 processed in an aborted QSL run reads "QRZ reported 5
// QSLs; 1 was processed before the operation was aborted".
QString QRZSyncRun::CountCheck(qint32 reported, bool aborted) const {
    if (reported == records_)
        return QString();
    const QString unit = QLatin1Char(' ') + KindWord() + (reported == 1 ? QString() : QStringLiteral("s"));
    const QString verb = records_ == 1 ? QStringLiteral(" was") : QStringLiteral(" were");
    if (aborted)
        return QStringLiteral("QRZ reported ") + QString::number(reported) + unit + QStringLiteral("; ") +
               QString::number(records_) + verb + QStringLiteral(" processed before the operation was aborted");
    return QStringLiteral("QRZ indicated it would report ") + QString::number(reported) + unit + QStringLiteral(", but ") +
           QString::number(records_) + verb + QStringLiteral(" received");
}

} // namespace ADIF
