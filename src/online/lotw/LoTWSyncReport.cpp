// What the two LoTW report imports share: the current QSO made safe, the
// header's items, the record loop, and the report's state that the record
// imports read.
#include "online/lotw/LoTWSync.h"

#include "adif/AdifParse.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/SyncWindowNotices.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/OnlineQSLSyncLink.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/ui/Dialogs.h"
#include "common/WindowPlacement.h"

#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace ADIF {

namespace {

struct ReportState {
    LoTWReport::Run run;
    qint32 expectedRecordCount = 0;
};

ReportState& report() {
    static ReportState state;
    return state;
}

} // namespace

void ResetLoTWReportState() { report() = ReportState(); }

qint32 GetExpectedRecordCount() { return report().expectedRecordCount; }
void SetExpectedRecordCount(qint32 count) { report().expectedRecordCount = count; }
QString GetLotWLastQSORx() { return report().run.lastQSORx; }

void SetItem(dao::Recordset& rs, int item, const QString& value) {
    rs.setValue(CorvelModule::QSOFieldName(item), value);
}

void MarkUploadsModified(dao::Recordset& rs) {
    for (int item : {Item::APP_Varnoke_ClubLog, Item::QRZcom_QSO_Upload_Status})
        if (CorvelModule::GetQSOField(rs, item) == QLatin1String("Y"))
            SetItem(rs, item, QStringLiteral("M"));
}

void NoteLogEntryUpdated() { ++report().run.updates; }
void NoteRecordProgramError() { ++report().run.programErrors; }
void NoteUnmatchedRecord() { ++report().run.unmatched; }

OnlineQSLSyncLink& syncWindow() { return Link<OnlineQSLSyncLink>::current(); }

QString LoTWWebSite() {
    return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("LoTWBaseURL"),
                                    QStringLiteral("https://lotw.arrl.org"));
}

int AskToRemoveLogFilter() {
    return platform::Dialogs::current().msgBox(
        QStringLiteral("the log is currently filtered; do you wish this filter removed so that all QSOs are "
                       "available for synchronization?"),
        platform::vbYesNoCancel, CorvelModule::GetProgramName());
}

QString Extract(const QString& text, const QString& name) {
    try {
        const qsizetype at = text.indexOf(QLatin1Char('<') + name, 0, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        const qsizetype colon = text.indexOf(QLatin1Char(':'), at + 1 + name.size());
        if (colon < 0)
            return QString();
        qsizetype digits = colon + 1;
        while (digits < text.size() && text[digits].isDigit())
            ++digits;
        bool ok = false;
        const int length = text.mid(colon + 1, digits - colon - 1).toInt(&ok);
        if (!ok || length <= 0 || length > 32767)
            return QString();
        const qsizetype gt = text.indexOf(QLatin1Char('>'), digits);
        if (gt < 0)
            return QString();
        return text.mid(gt + 1, length);
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
        return QString();
    }
}

namespace LoTWReport {

Run& current() { return report().run; }

bool PrepareCurrentQSO(const QString& operationName, const QString& callerText, const QString& debugLine) {
    // With no QSO shown there is no end to set: the question "set its end
    // time?" would be about no QSO.
    const dao::Recordset shownQSOs = logSession().display().displayRecordset();
    if (!shownQSOs.isOpen() || shownQSOs.recordCount() == 0)
        return true;
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    CurrentQSOLink& qso = Link<CurrentQSOLink>::current();
    if (boxes.exists(Item::QSO_End) && boxes[Item::QSO_End].text().isEmpty()) {
        if (Options::AutoSetDateTimeCheck())
            currentQSONotices().stampQSOEndTime();
        else
            qso.DefaultQSOEndTime();
    }
    if (!qso.ValidFields(false)) {
        shellNotices().showTab(0);
        platform::Dialogs::current().msgBox(
            QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                           "performing a ") +
                operationName + QStringLiteral(" operation"),
            platform::vbOKOnly, CorvelModule::GetProgramName());
        return false;
    }
    if (CorvelModule::RecordModified()) {
        if (boxes.exists(Item::BROKEN))
            boxes[Item::BROKEN].setText(QString());
        if (!debugLine.isEmpty())
            Common::DebugLog(debugLine);
        qso.UpdateLogPositionRecordset(callerText, nullptr);
    } else {
        dao::Recordset shown = logSession().display().displayRecordset();
        if (shown.isOpen() && shown.editMode() != dao::EditMode::None)
            shown.cancelUpdate();
    }
    return true;
}

qint32 PromisedCount(const QString& header, bool& countGiven) {
    const QString text = Extract(header, QStringLiteral("APP_LotW_NUMREC")).trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text[end].isDigit() || (end == 0 && (text[0] == QLatin1Char('-') ||
                                                                        text[0] == QLatin1Char('+'))) ||
                                 text[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    countGiven = ok;
    if (!ok || value > 2147483647.0 || value < -2147483648.0)
        return 0;
    return static_cast<qint32>(std::nearbyint(value));
}

namespace {

// The record loop's batch (see RecordLoop).
constexpr int kLoopCommitSpacingMs = 15000;
constexpr int kLoopCheckpointSpacingMs = 60000;
constexpr int kLoopPageCacheKiB = 524288;

// The records of a report land all over the log: while they are applied the
// log is read through a map of its file (as much of it as the database layer
// maps), so that a log larger than the page cache is not copied page by page
// into it. The map ends with the loop.
class MappedLogReads {
public:
    explicit MappedLogReads(dao::Database db) : db_(std::move(db)) {
        try {
            db_.setReadMapping(kWholeLog);
        } catch (const std::exception& e) {
            Common::DebugLog(QStringLiteral("ADIF.RecordLoop: log read without a map: ") + QString::fromUtf8(e.what()));
        }
    }
    ~MappedLogReads() {
        try {
            if (db_.isOpen())
                db_.setReadMapping(0);
        } catch (const std::exception&) {
        }
    }
    MappedLogReads(const MappedLogReads&) = delete;
    MappedLogReads& operator=(const MappedLogReads&) = delete;

private:
    static constexpr qint64 kWholeLog = qint64(2047) << 20;
    dao::Database db_;
};

} // namespace

void RecordLoop(dao::Recordset& search, qint16 importMode, bool checkAbort, LogWritingOperation writing) {
    // The report's records are read into the loop's own context's record,
    // and each goes to the import of its kind.
    ImportContext context;
    ImportState& s = context.state;
    const auto importRecord = [importMode](QSORecord& record, dao::Recordset& rows) {
        if (importMode == ImportMode::LotWQSO)
            ImportLotWQSORecord(record, rows);
        else if (importMode >= ImportMode::LotWQSL && importMode <= 5)
            ImportLotWQSLRecord(record, rows);
    };
    const MappedLogReads mapped(CorvelModule::GetLogDatabase());
    Run& run = current();
    // Events, Abort and the results file's flush on the file import's slice;
    // its commits at most every fifteen seconds, with a page cache that holds
    // what they change (a large log's confirmations land on pages all over
    // its QSOs and wide indexes: each commit wrote nearly every leaf of those
    // indexes again, a commit a second each page again and again, and a
    // commit every five seconds three or four times in a report's run at a
    // million QSOs; the cache grows only as far as the pages changed need,
    // some 400 MiB there); and the log folded into its main file only after a minute
    // (the membership pass changes nearly every page of a large log's QSOs,
    // and each fold waits for the disk twice): a report's run usually ends
    // first, and the fold of its commits then waits until the program is
    // idle (armed on every way out, after the batch's end). Without slices
    // (tests) every yield commits, as in the file import.
    const auto foldWhenIdle = qScopeGuard([] { CorvelModule::CheckpointLog(); });
    const bool sliced = ImportCommitSpacingMs() > 0;
    std::optional<dao::WriteBatch> batch;
    batch.emplace(CorvelModule::GetLogDatabase(), sliced ? kLoopCommitSpacingMs : ImportCommitSpacingMs(),
                  sliced ? kLoopCheckpointSpacingMs : FileImportCheckpointSpacingMs(), kLoopPageCacheKiB);
    batch->leaveFinalFoldToCaller();
    CountCommittedUpdates(writing, *batch, run.updates, run.lostWrite);
    // A lost write ends the loop; the confirmed callsigns wait for the
    // report's next reading.
    const auto stopped = [&] {
        if (!StopOnFailedWrites(batch, context.record, writing))
            return false;
        run.deferMembers = false;
        run.pendingMembers.clear();
        return true;
    };
    platform::forms::TimeSlicedYield yield(BatchYieldSliceMs());
    // The callsigns confirmed are made LoTW members once the records are
    // applied (also after an Abort or a failure), each QSO once.
    const auto markMembers = [&](bool abortable) {
        if (!CorvelModule::LogOpen()) {
            run.deferMembers = false;
            run.pendingMembers.clear();
            return;
        }
        MarkPendingLoTWMembers([&] {
            if (yield.yield())
                FlushSyncResultsFile();
            if (!CorvelModule::LogOpen() || batch->failed())
                return false;
            if (abortable && !syncWindow().AbortEnabled()) {
                Common::DebugLog(run.trace + QStringLiteral("abort while marking LoTW members"));
                run.aborted = true;
                run.membersAborted = true;
                return false;
            }
            return true;
        });
    };
    run.deferMembers = true;
    try {
        for (;;) {
            if (yield.yield())
                FlushSyncResultsFile();
            if (stopped())
                return;
            if (checkAbort && !syncWindow().AbortEnabled()) {
                Common::DebugLog(run.trace + QStringLiteral("abort"));
                run.aborted = true;
                break;
            }
            if (s.InputBuffer.isEmpty()) {
                if (!s.InputFile || !s.InputFile->isOpen())
                    break;
                QString line;
                try {
                    if (!s.InputFile->readLine(line)) {
                        Common::DebugLog(run.trace + QStringLiteral("end of file"));
                        break;
                    }
                } catch (const std::exception&) {
                    Common::WriteErrorLog(QStringLiteral("Input error reading ") + s.InputBuffer);
                    throw;
                }
                s.InputBuffer = line;
            }
            Parse(context, s.InputBuffer, search, true, true, importMode, false, importRecord);
        }
    } catch (...) {
        if (stopped())
            return;
        try {
            markMembers(false);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("ADIF.RecordLoop, marking LoTW members"));
        }
        run.deferMembers = false;
        throw;
    }
    try {
        markMembers(checkAbort && !run.aborted);
    } catch (const std::exception&) {
        if (!batch->failed())
            throw;
    }
    CommitBatch(*batch);
    if (stopped())
        return;
    batch->end();
}

void RestorePointers() {
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
}

QString Plural(qint32 count, const char* one, const char* many) {
    return QString::fromLatin1(count == 1 ? one : many);
}

} // namespace LoTWReport

} // namespace ADIF
