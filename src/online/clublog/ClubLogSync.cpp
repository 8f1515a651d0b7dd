// The Club Log confirmation synchronisation: the checks, the download of the
// matches, their import, the stamp and the display of what Club Log confirmed.
#include "online/ClubLogQRZSync.h"

#include "awards/dxcc/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "adif/import/ImportEnd.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/ShellNotices.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncRun.h"
#include "online/SyncWindowNotices.h"
#include "online/clublog/ClubLogClient.h"
#include "online/clublog/ClubLogConfirmations.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"
#include "online/ServiceNotices.h"

#include <QFile>

namespace ADIF {

namespace {

const QString kTitle = QStringLiteral("Varnoke Sync Club Log QSLs");

// For the stops that come before the progress window is shown: only the command flag has to be
// given back, as no pointer, window or import mark has been set yet.
void refuse(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kTitle);
    logSession().lock().SetCommandInProgress(false);
}

// The end of a run that downloaded nothing to import.
void downloadFailed(const QString& text, const QString& title) {
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    // During Sync All the reason goes into the shared results file in place of a message box. If
    // that file is not open, the box is used after all, so the reason is not lost.
    if (SyncAll::InProgress() && SyncResultsFileOpen()) {
        WriteSyncResultsLine(QString());
        WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: ") + text);
    } else {
        MessageModule::DisplayMessageBox(text, 0, title, true);
    }
    Common::DebugLog(QStringLiteral("ADIF. GetClubLogReportFailed"));
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
    window.Unload();
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

// The Log Page Display on the QSOs Club Log confirmed, newest received
// first in the operator's order, its newest shown on the Log QSOs tab.
void showConfirmed() {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    // The query is run again first, so that the rows the import has just written are seen before
    // the filter and the sort are applied.
    dao::Recordset refreshed = logSession().display().displayRecordset();
    if (refreshed.isOpen())
        refreshed.requery();
    logDisplayNotices().formatLogGrid();
    filters.FilterDisplay(QStringLiteral("(APP_Varnoke_ClubLog_QSL_Rcvd='Y') "),
                          QStringLiteral("Filter: confirmed via Club Log"), false);
    filters.SortDisplay(CorvelModule::QSOFieldName(Item::APP_Varnoke_ClubLog_QSLRDate) +
                            (logSession().display().chronOrderDescending() ? QStringLiteral(" Desc") : QString()),
                        true);
    logDisplayNotices().setSortCaption(QStringLiteral("Sort: Club Date Rcvd"));
    logSession().display().setLastFilter(32);
    // Asked for anew, since the recordset taken above dates from before the filter and the sort.
    const dao::Recordset shown = logSession().display().displayRecordset();
    // A failed move to the last row is swallowed: by now the matches are applied and the stamp is
    // stored, and an exception from here would make ImportClubLogQSLs report the whole run as
    // failed.
    try {
        if (shown.isOpen() && shown.recordCount() > 0)
            filters.LogLastCmd_Click();
    } catch (const std::exception&) {
    }
    CorvelModule::ShowNewestOnLogQSOsTab();
    logDisplayNotices().clearSortButtons();
}

// "1 confirmation", "12 confirmations": the records of a reply's line.
QString sent(const QString& line) {
    // Drops the outer brackets and counts the closing ones left, one for each record:
    // [["a","b"],["c","d"]] becomes ["a","b"],["c","d"], which gives 2. This relies on a line that
    // holds matches and on values without a "]" of their own.
    const qsizetype records = line.mid(1, line.size() - 2).count(u']');
    return QString::number(records) + (records == 1 ? QStringLiteral(" confirmation") : QStringLiteral(" confirmations"));
}

// Each count picks its own singular or plural: 12 records, 1 update and 0 errors give "12 QSLs
// processed, 1 log entry updated, 0 errors".
QString summary(const ClubLogModule::MatchesRun& run) {
    return QStringLiteral("Club Log Sync QSLs: ") + QString::number(run.records) +
           (run.records == 1 ? QStringLiteral(" QSL") : QStringLiteral(" QSLs")) + QStringLiteral(" processed, ") +
           QString::number(run.updated) + (run.updated == 1 ? QStringLiteral(" log entry") : QStringLiteral(" log entries")) +
           QStringLiteral(" updated, ") + QString::number(run.errors) +
           (run.errors == 1 ? QStringLiteral(" error") : QStringLiteral(" errors"));
}

// The run ends before its matches are applied, or after a refusal: the
// command over, the progress window gone, the display and validation back.
void endUnapplied(bool importMarked) {
    // importMarked must tell whether MarkImportInProgress has already run: the ends before it pass
    // false, the ones after it pass true, so that a mark this run did not set is left alone.
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    if (importMarked)
        ClearImportInProgress();
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
    window.Unload();
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
}

// Callers run endUnapplied first, so the progress window is gone and the command is over before
// this dialog waits for the operator.
void noReply() {
    platform::Dialogs::current().msgBox(QStringLiteral("Club Log did not respond to the request for QSLs (no file); check "
                                                       "your Club Log callsign, username, and password settings"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
}

// The end of a run that failed: the command over, the progress window
// gone, the display, validation and the filter offer back, the results file
// closed (during Sync All the shared one); the stamp stays.
void endFailed() {
    // The failure may have come at any step, so everything is put back without asking how far the
    // run got, including things it may not have changed yet.
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
    Link<OnlineQSLSyncLink>::current().Unload();
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetCommandInProgress(false);
    ClearImportInProgress();
    logSession().display().ignoreDisplayReposition(false);
    logSession().display().requestRowChangeWork();
    CloseSyncResultsFile();
    shellNotices().setReportFilterOnTabSelect(true);
    logSession().display().setValidityChecking(true);
}

// Applies the downloaded matches to the QSOs of the Log Page Display and
// ends the command: the results file written (outside Sync All shown), the
// synchronisation date stored unless the run was aborted, the confirmed
// QSOs shown. state follows the run for the report of a failure.
void importClubLogQSLs(const QString& matches, const QString& results, const QString& stamp, int& state) {
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    const bool syncAll = SyncAll::InProgress();
    // state is raised before each step and has no effect on the flow; ImportClubLogQSLs puts it in
    // the error report to show where a run stopped. Keep the numbers distinct and in step with the
    // code when steps are added.
    state = 1;
    Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs '15.8.9"));
    // What Club Log answered, and what a run that applies nothing keeps, for
    // the operator when the reply is no list of matches.
    QString line;
    // A read error is only noted here. It is thrown further down, once the run is under way, so
    // that it ends through endFailed like other failures.
    QString readError;
    {
        // Only the first line is taken as the list of matches, so the whole reply is expected on
        // one line. A file that is missing or can't be opened leaves the line empty and is dealt
        // with by the later checks.
        QFile file(matches);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray first = file.readLine();
            if (file.error() != QFileDevice::NoError)
                readError = file.errorString();
            // Trimming takes off the line ending, without which the test for the closing brackets
            // would fail.
            line = ClubLogModule::DecodeReply(first).trimmed();
        }
    }
    // Five characters is the least that can hold anything between the double brackets: "[[]]" has
    // four and so does not count as a list of matches.
    const bool holdsMatches = line.size() >= 5 && line.startsWith(u"[[") && line.endsWith(u"]]");
    // Added to the messages of a run that applies nothing. With a stamp of "2020-01-31" it ends in
    // "asks again from 2020-01-31"; with a blank stamp, as before a first synchronisation, that
    // half is left out.
    const QString kept =
        QStringLiteral("nothing in the log was changed") +
        (stamp.trimmed().isEmpty() ? QString()
                                   : QStringLiteral(", and the next synchronisation asks again from ") + stamp.trimmed());
    QString answered;
    // The file is read again from its start because an answer that is no list, such as an error
    // page, may run over several lines. At most 4096 bytes are taken for the description.
    if (!holdsMatches && QFile::exists(matches)) {
        QFile file(matches);
        const QByteArray body = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
        answered = QStringLiteral("Club Log answered with ") + Common::DescribeReply(Common::LastDownloadReply(), body) +
                   QStringLiteral("; ") + kept;
    }
    dao::Recordset display = logSession().display().displayRecordset();
    // Tested before the import is marked or a results file opened, so there is little to undo. The
    // text depends on the line: a list of matches tells how many could not be applied, one to four
    // characters such as "[]" mean nothing new, an empty line means no answer, and anything else
    // is called malformed with a description of the reply.
    if (!display.isOpen() || display.recordCount() == 0) {
        // Only the QSOs the display holds can be confirmed; a reply that
        // holds none is told as it is.
        const QString text =
            holdsMatches ? QStringLiteral("the Log Page Display contains no QSOs to apply Club Log's ") + sent(line) +
                               QStringLiteral(" to; ") + kept
            : !line.isEmpty() && line.size() < 5 ? QStringLiteral("No new Club Log QSLs downloaded")
            : line.isEmpty()     ? QStringLiteral("Club Log did not respond to the request for QSLs (no file); check your "
                                                  "Club Log callsign, username, and password settings")
                                 : QStringLiteral("Information downloaded from Club Log is malformed (missing starting or "
                                                  "ending brackets): ") +
                                       answered;
        if (syncAll) {
            WriteSyncResultsLine(QString());
            WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: ") + text);
        } else {
            MessageModule::DisplayMessageBox(text, 0, kTitle, true);
        }
        return endUnapplied(false);
    }
    state = 2;
    // The check can turn the command down; nothing has been applied by then, and the stamp is left
    // as it was.
    if (!CorvelModule::CheckCurrentQSOBeforeCommand(QStringLiteral("a Sync Club Log QSLs operation")))
        return endUnapplied(false);
    Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: current QSO cleaned"));
    state = 3;
    // The current QSO is settled before the import starts writing to the log, so edits still in
    // the item boxes are dealt with first.
    CorvelModule::SettleCurrentQSO(QStringLiteral("ADIF.ImportClubLogQSLs: save current QSO"));
    // Tested again because settling the QSO comes between this and the first test. In DAO a
    // recordset's count is sure only once its last record has been visited, which this move brings
    // about.
    if (display.isOpen() && display.recordCount() > 0)
        display.moveLast();
    Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: current QSO saved"));
    // The zone table the confirmations are checked against; its loader warns
    // when the file is missing.
    state = 4;
    LoadValidZoneArray();

    state = 5;
    // A missing file is told as no answer from Club Log, whereas a file that exists but can't be
    // opened gets the system's reason further down.
    if (!QFile::exists(matches)) {
        Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: the specified filename does not exist, theFilename = ") +
                         matches);
        endUnapplied(false);
        return noReply();
    }
    state = 6;
    // On its own the run has its own results file, so one left open is closed first. During Sync
    // All the shared file is already in use by the run as a whole and must be neither closed nor
    // replaced here.
    if (!syncAll) {
        CloseSyncResultsFile();
        QString why;
        if (!OpenSyncResultsFile(results, false, &why)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open file ") + results + QStringLiteral(" - ") + why,
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
            return endUnapplied(false);
        }
    }
    state = 7;
    // From here on the import mark is set, and each way out has to clear it: endUnapplied when
    // given true, endFailed, or the ends of this function itself.
    MarkImportInProgress(QStringLiteral("Import Club Log QSLs"));
    // Closes the file only when this run opened it; the shared file of Sync All must stay open for
    // the lines still to come.
    auto closeResults = [syncAll] {
        if (!syncAll)
            CloseSyncResultsFile();
    };
    state = 8;
    QFile file(matches);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open file ") + matches + QStringLiteral(" - ") +
                                                file.errorString(),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        closeResults();
        logSession().display().requestRowChangeWork();
        return endUnapplied(true);
    }
    // An empty file is treated like a missing one. The file and the results are closed before the
    // message, so neither is held while the dialog is up.
    if (file.size() == 0) {
        Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: the specified filename exists but is empty, theFilename = ") +
                         matches);
        file.close();
        closeResults();
        endUnapplied(true);
        return noReply();
    }
    state = 9;
    Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: processing downloaded file, theFilename = ") + matches);
    // The display moves, and the items are checked, only once the run has ended.
    logSession().display().ignoreDisplayReposition(true);
    // Validation and repositioning stay off until the run ends, so an exit added below must turn
    // both back on. The early return for an unusable reply, the normal end and endFailed do so;
    // endUnapplied does not and can't be used from here on.
    logSession().display().setValidityChecking(false);
    // The UTC day is fixed before the first match is applied and stored as the stamp afterwards. A
    // run that passes midnight therefore stores the day it began, and the next request does not
    // skip the time in between.
    const QString day = Common::ISODate(UTC::CurrentTime());
    Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
    Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading Club Log QSLs"));
    Online::syncWindowNotices().setInfo2Visible(false);
    // The range is only a scale, not a number of QSLs; the processed callback below converts its
    // counts to it.
    Online::syncWindowNotices().setProgressRange(0, 1000);
    Online::syncWindowNotices().setProgressValue(0);
    Online::syncWindowNotices().setProgressVisible(true);
    // The button's enabled state doubles as the abort signal: the callback below takes a disabled
    // button for an abort. It must be enabled before ImportMatches, or a button left disabled
    // would stop the run at once.
    Online::syncWindowNotices().setAbortEnabled(true);
    Online::syncWindowNotices().setAbortVisible(true);
    // In front and topmost, the Capture window above it when it is kept on
    // top, for the one yield; then in front only, the Capture window on top.
    Online::syncWindowNotices().makeTopMost();
    Common::KeepCaptureOnTop();
    Online::syncWindowNotices().showInFront(true);

    // A line that could not be read whole is no reply to go by.
    if (!readError.isEmpty()) {
        state = 170;
        Common::WriteErrorLog(QStringLiteral("ADIF.ImportClubLogQSLs: Input error reading from ") + matches +
                              QStringLiteral(", JsonData = ") + line);
        // Thrown rather than returned, so that ImportClubLogQSLs reports it together with the
        // state and endFailed puts the display and validation back.
        throw platform::Error(62, readError);
    }
    state = 10;
    // The matches are already in memory as line; this handle served only to show that the file can
    // be opened and is not empty.
    file.close();
    ClubLogModule::MatchesProgress progress;
    // Empty when the line holds matches, since the description is made only for a reply that is no
    // such list.
    progress.unreadable = answered;
    // Pressing Abort is seen here as a disabled button. The callbacks hold window by reference and
    // are used only within this call, while it is still valid.
    progress.aborted = [&window] { return !window.AbortEnabled(); };
    progress.started = [&window](int expected) {
        Online::syncWindowNotices().setInfo1(QStringLiteral("Inspecting ") + QString::number(expected) +
                        QStringLiteral(" Club Log QSLs, and setting 'Club Log Rcvd' to 'Y'"));
    };
    progress.processed = [&window](int records, int expected) {
        // Scales the count to the progress bar: with a maximum of 1000, record 30 of 120 gives
        // 250. The test avoids a division by zero, and the 64-bit product keeps a large count from
        // overflowing before the division.
        if (expected > 0)
            Online::syncWindowNotices().setProgressValue(static_cast<int>(qint64(window.ProgressMax()) * records / expected));
    };
    const ClubLogModule::MatchesRun run = ClubLogModule::ImportMatches(line, progress);
    // The award displays follow the confirmations once, after the last
    // (a reply cut short by a bad record may have confirmed some before it).
    if (run.updated > 0)
        Link<CheckProgressLink>::current().UpdateProgressFilters();

    state = 11;
    using ClubLogModule::MatchesRead;
    // These three outcomes return before the stamp is stored, so the next synchronisation asks for
    // the same period again. This branch undoes the run's settings itself, as endUnapplied would
    // leave repositioning and validation off.
    if (run.read == MatchesRead::NoNew || run.read == MatchesRead::Malformed || run.read == MatchesRead::TooManyFields) {
        Online::syncWindowNotices().setInfo1(run.read == MatchesRead::NoNew ? QStringLiteral("No new Club Log QSLs downloaded")
                        : run.read == MatchesRead::Malformed
                            ? QStringLiteral("Information downloaded from Club Log is malformed (missing starting or "
                                             "ending brackets)")
                            : QStringLiteral("the information downloaded from Club Log is malformed (too many fields per "
                                             "record: ") +
                                  run.partialCall + u')');
        logSession().lock().SetCommandInProgress(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
        Online::syncWindowNotices().hide();
        ClearImportInProgress();
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().setValidityChecking(true);
        if (!syncAll) {
            // The results say why nothing was applied, a record with too many
            // values among them.
            const QString shown = SyncResultsFilename();
            // The name was taken before the close, while the file is still the current one, and
            // the close comes before the shell opens it, so that the operator sees all that was
            // written.
            CloseSyncResultsFile();
            Common::RunShellExecute(QStringLiteral("Open"), shown);
        }
        return;
    }

    state = 12;
    // An aborted run keeps its old stamp. Matches applied before the abort stay in the log, and
    // the next request covers the whole period again, so the ones not reached are not lost.
    if (!run.aborted) {
        QSLTabLink& tab = Link<QSLTabLink>::current();
        // The dates on the QSL tab belong to the service chosen there, so they are refreshed only
        // while that is Club Log; the stored setting and the remembered stamp are updated in
        // either case.
        if (tab.QSLModeIndex() == QSLTabLink::kQSLModeClubLog)
            qslTabNotices().setQSLDates(CorvelModule::SettingDateText(day, false), QString(), true);
        CorvelModule::UpdateLogSetting(QStringLiteral("ClubLogGetQSLDate"), day);
        SetPreviousClubLogQSLDateStamp(day);
    }
    state = 13;
    // Only the records, updates and errors are counted by this import; the other lines are written
    // with a fixed 0.
    const std::pair<const char*, int> counts[] = {
        {"ImportRecordCount    = ", run.records}, {"ImportUpdateCount    = ", run.updated},
        {"ImportIllegalCount   = ", 0},           {"ImportTruncatedCount = ", 0},
        {"ImportDuplicateCount = ", 0},           {"ImportAddedCount     = ", 0},
        {"ImportErrorCount     = ", run.errors}};
    for (const auto& [name, count] : counts)
        Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: ") + QLatin1String(name) + QString::number(count));
    Online::serviceNotices().setOperationCaption(summary(run));
    WriteSyncResultsLine(QString());
    WriteSyncResultsLine(summary(run));
    // Looks at the confirmations, a count kept apart from the updated entries in the summary
    // above, so the two need not agree.
    if (run.confirmations == 0) {
        WriteSyncResultsLine(QString());
        WriteSyncResultsLine(QStringLiteral("Club Log Sync QSLs: no new confirmations of anything needed and "
                                            "previously unconfirmed"));
    }
    if (!syncAll) {
        const QString shown = SyncResultsFilename();
        CloseSyncResultsFile();
        Common::RunShellExecute(QStringLiteral("Open"), shown);
    }
    state = 14;
    ClearImportInProgress();
    // Filtering and sorting the display on the confirmed QSOs is left out during Sync All, where
    // this is one service among several.
    if (!syncAll)
        showConfirmed();
    state = 15;
    // The entity-lookup sibling hears of the current QSO's entity.
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    // The item may be absent from the boxes, so it is looked for before its text is read.
    if (boxes.exists(Item::DXCCID))
        CorvelModule::UpdateQuindleEntityProgress(boxes[Item::DXCCID].text());
    Online::syncWindowNotices().setMousePointer(CommandLock::kDefaultPointer);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    // During Sync All the command flag stays set, as the command is not over when this one service
    // is done.
    if (!syncAll)
        logSession().lock().SetCommandInProgress(false);
    window.Unload();
    logSession().display().ignoreDisplayReposition(false);
    logSession().display().requestRowChangeWork();
    logDisplayNotices().focusFilterBox();
    logSession().display().setValidityChecking(true);
    Common::DebugLog(QStringLiteral("ADIF.ImportClubLogQSLs: complete"));
}

// Holds state outside the call so that its last value survives the exception. A failed import is
// reported and ended here and does not reach the caller, which goes on to its closing log lines as
// after a good run.
void ImportClubLogQSLs(const QString& matches, const QString& results, const QString& stamp) {
    int state = 0;
    try {
        importClubLogQSLs(matches, results, stamp, state);
    } catch (const std::exception& e) {
        // A cancelled dialog (32755) is no fault to report.
        if (Common::ErrorNumber(e) != 32755)
            Common::ReportError(e, QStringLiteral("ADIF.ImportClubLogQSLs theState = ") + QString::number(state));
        // The clean-up touches windows, display and files that may be part of the trouble, so it
        // can fail too. The second error is reported in its turn and does not escape into
        // CheckClubLogQSLs.
        try {
            endFailed();
        } catch (const std::exception& again) {
            Common::ReportError(again, QStringLiteral("ADIF.ImportClubLogQSLs"));
        }
    }
}

} // namespace

// Runs from the settings through the stamp and the query to the download and the import, and each
// refusal on the way gives back the command flag. A query passed in is used as it stands; an empty
// one is built here and handed back through the parameter. With full set, no stamp is needed.
void CheckClubLogQSLs(bool full, QString& query) {
    const Common::ProcedureScope scope("ADIF");
    OnlineQSLSyncLink& window = Link<OnlineQSLSyncLink>::current();
    try {
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: begin"));
        // The order of the table decides what is asked for first when several settings are blank:
        // the email address, then the password, then the callsign.
        const struct {
            QString value;
            const char* what;
        } account[] = {{Options::ClubLogEmailAddress(), "Email Address"},
                       {Options::ClubLogPassword(), "Password"},
                       {Options::ClubLogCallsign(), "Callsign"}};
        for (const auto& a : account)
            if (a.value.trimmed().isEmpty())
                return refuse(QStringLiteral("specify your ClubLog ") + QLatin1String(a.what) +
                              QStringLiteral(" in the QSL Configuration window's ClubLog tab"));
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: email address, password, and callsign are present"));
        // Asked before the window is shown or a request made. The reason goes through
        // downloadFailed and not refuse, so that during Sync All it lands in the results file.
        const QString refusal = ClubLogModule::RequestRefusal(kTitle);
        if (!refusal.isEmpty())
            return downloadFailed(refusal, kTitle);
        // Read for a full run as well, although it sets no limit there: the import quotes this
        // text when it tells from where the next synchronisation will ask.
        const QString stampText = CorvelModule::GetLogSetting(QStringLiteral("ClubLogGetQSLDate"));
        SetPreviousClubLogQSLDateStamp(stampText);
        double stamp = 0;
        if (!full) {
            // Without a stamp there is no period to ask for. The operator is asked for one and the
            // command ends here, so the synchronisation has to be started again afterwards.
            if (stampText.trimmed().isEmpty()) {
                Online::serviceNotices().askStamp(Online::ServiceNotices::Stamp::Confirmations);
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            if (!platform::ole::parse(stampText.trimmed(), stamp))
                return refuse(QStringLiteral("the date-and-time of last ClubLog QSL synchronization shown beneath the "
                                             "'Sync ClubLog QSLs' button is invalid; double-click the date-and-time to "
                                             "correct it"));
        }
        // Two forms of the query are kept: logForm is what the debug log and the downloader's
        // constructor get, while query is what FetchSince sends. Keep them apart when changing
        // either call.
        QString logForm = query;
        if (query.isEmpty())
            query = ClubLogModule::MatchesQuery(full, stamp, &logForm);
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: theQuery = ") + logForm);
        const bool syncAll = SyncAll::InProgress();
        const QString matches = platform::sys::joinPath(CorvelModule::DatabasesFolder(), QStringLiteral("ClubLog_QSLs_JSON.txt"));
        // The part after the last dot is replaced, so "ClubLog_QSLs_JSON.txt" gives
        // "ClubLog_QSLs_JSON_results.txt" in the same folder. During Sync All the shared file's
        // name is used instead.
        const QString results = syncAll ? SyncAll::ResultsFilename()
                                        : matches.left(matches.lastIndexOf(u'.')) + QStringLiteral("_results.txt");
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: theFilename = ") + matches);

        Online::syncWindowNotices().setProgressVisible(false);
        Online::syncWindowNotices().setInfo1(QStringLiteral("Downloading QSL data from ClubLog"));
        Online::syncWindowNotices().setInfo1Visible(true);
        Online::syncWindowNotices().setInfo2Visible(false);
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke: Downloading ClubLog matches"));
        // Abort is offered while Club Log is waited for: a service that does
        // not answer holds the operator no longer than it takes to press it.
        Online::syncWindowNotices().setAbortEnabled(true);
        Online::syncWindowNotices().setAbortVisible(true);
        Online::syncWindowNotices().showInFront(true);
        if (!syncAll) {
            logSession().lock().SetMousePointer(CommandLock::kHourglass);
            Online::syncWindowNotices().setMousePointer(CommandLock::kHourglass);
        }
        // Lets the window be drawn and the pointer change before the download begins.
        platform::forms::doEvents();

        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: initiating ClubLog.GetClubLogReport"));
        // The synchronisation button stays disabled while the matches are
        // downloaded and imported, whichever way that ends.
        const QSLTabNotices::SyncButtonOff buttonOff(QSLTabNotices::SyncButton::QSLs);
        // Results of an earlier run are removed first, so that after a failed download they can't
        // be taken for this run's. The shared file of Sync All is left alone, since it may already
        // hold lines of other services.
        if (!syncAll)
            QFile::remove(results);
        Online::syncWindowNotices().setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
        ClubLogModule::MatchesDownloader downloader(matches, logForm);
        // As in the import, a disabled Abort button is the signal to stop, which is why the button
        // is enabled before the download starts.
        const Online::FetchResult fetched = downloader.FetchSince(query, [&window] { return !window.AbortEnabled(); });
        // "aborted" is a marker and not a text for the operator, so it is turned into a full
        // message before other failures are shown as they are.
        if (fetched.failure == u"aborted")
            return downloadFailed(QStringLiteral("The download of Club Log's confirmations was aborted; nothing in the log "
                                                 "was changed, and the next synchronisation asks for the same period again"),
                                  kTitle);
        if (!fetched.failure.isEmpty())
            return downloadFailed(fetched.failure, downloader.FailureTitle());

        // The synchronisation button is still off during the import, since buttonOff lives until
        // the end of the try block.
        ImportClubLogQSLs(fetched.file, results, stampText);
        Common::DebugLog(QStringLiteral("ClubLog.GetClubLogReport: complete"));
        Common::DebugLog(QStringLiteral("ADIF.CheckClubLogQSLs: download and processing complete"));
    } catch (const std::exception& e) {
        // Covers failures before and during the download; those of the import are handled in
        // ImportClubLogQSLs. Everything a run may have changed is put back whether it got that far
        // or not, and the results file is closed only when it is not the shared one of Sync All.
        scope.report(e);
        window.Unload();
        ClearImportInProgress();
        logSession().display().ignoreDisplayReposition(false);
        logSession().display().setValidityChecking(true);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        logSession().lock().SetCommandInProgress(false);
        if (!SyncAll::InProgress())
            CloseSyncResultsFile();
    }
}

} // namespace ADIF

namespace Online {

// Any service other than "QRZ" is captioned as Club Log. A callsign of blanks counts as none and
// gives the hint where to set it; otherwise the callsign is shown just as passed, untrimmed.
QString OperationsCaption(const QString& service, const QString& callsign) {
    const bool qrz = service == u"QRZ";
    if (!callsign.trimmed().isEmpty())
        return (qrz ? QStringLiteral("QRZ operations for ") : QStringLiteral("Club Log operations for ")) + callsign;
    return qrz ? QStringLiteral("QRZ operations: no logbook selected (QSL Configuration, QRZ tab)")
               : QStringLiteral("Club Log operations: no callsign set (QSL Configuration, Club Log tab)");
}

} // namespace Online
