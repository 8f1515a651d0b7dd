/*
 * Writes the QSOs of the log display to a file in the chosen export style and, for the upload
 * styles, marks each QSO in the log once its record is written. ExportQSOs settles style, contest
 * and file first, then walks a clone of the display's recordset and hands each row to that style's
 * writer. A path passed in makes the run unattended, and the reason for a stop is then returned as
 * text. The marks gather in a write batch that is committed at intervals, with the file flushed
 * ahead of those commits. The finish lambda undoes the run's temporary state on the ways out.
 */
#include "adif/export/ExportDriver.h"

#include "adif/cabrillo/Cabrillo.h"
#include "adif/cabrillo/CabrilloExport.h"
#include "adif/export/ExportRecords.h"
#include "adif/export/ExportServicesLink.h"
#include "adif/export/ExportNotices.h"
#include "adif/export/ExportTabLink.h"
#include "adif/import/ImportEnd.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Memory.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFile>

#include <limits>
#include <optional>

namespace ADIF {

namespace {

// One flag for the whole process, set by RequestExportAbort and read in the export loop. The
// finish lambda clears it, so that a request ends one run and not the next as well.
bool& exportAbortFlag() {
    static bool flag = false;
    return flag;
}

QString exportStamp() {
    return PanelFormat::FormatDate(UTC::CurrentTime(), QStringLiteral("ddddd hh:nn:ss")) + QStringLiteral(" Z");
}

// The pointers refer to string literals, which live as long as the program, so the struct can be
// returned by value and owns nothing.
struct StyleText {
    const char* title;
    const char* extension;
    const char* filter;
};

// Every style but the tab-delimited and Cabrillo ones shares the ADIF texts, the upload styles
// included.
StyleText styleText(int style) {
    if (style == ExportStyleNo::TabDelimited)
        return {"Export Tab-delimited", ".txt", "Text (*.txt)|*.txt"};
    if (style == ExportStyleNo::Cabrillo)
        return {"Export Cabrillo", ".log", "Cabrillo (*.log)|*.log"};
    return {"ADIF Export", ".adi", "ADIF (*.adi)|*.adi"};
}

// The upload marks of the styles that mark what they exported.
void markUploaded(dao::Recordset& row, int style) {
    // The row must stand on the QSO just exported. The changes between edit and StoreQSORecordset
    // belong to one edit of that row; without the store at the end they would not be saved.
    row.edit();
    const auto set = [&row](int item, const QString& value) {
        row.setValue(CorvelModule::QSOFieldName(item), dao::Value(value));
    };
    const QString today = platform::ole::isoDate(UTC::CurrentTime());
    if (style == ExportStyleNo::LotW) {
        // The received status is read before anything is set, because the choice below depends on
        // what the log held.
        const QString rcvd = CorvelModule::GetQSOField(row, Item::APP_Varnoke_LotW_QSL_RCVD);
        set(Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("U"));
        set(Item::APP_Varnoke_LotW_QSLSDATE, today);
        // A status of Y, S or V is left as it is, so exporting a QSO again does not take it back
        // to R. Any other value, empty included, becomes R.
        if (rcvd != QLatin1String("Y") && rcvd != QLatin1String("S") && rcvd != QLatin1String("V"))
            set(Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("R"));
    } else if (style == ExportStyleNo::EQSL) {
        const QString rcvd = CorvelModule::GetQSOField(row, Item::APP_Varnoke_EQSL_QSL_RCVD);
        set(Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("U"));
        set(Item::APP_Varnoke_EQSL_QSLSDATE, today);
        // Only Y and V are kept here; an S, which the LotW branch keeps, becomes R.
        if (rcvd != QLatin1String("Y") && rcvd != QLatin1String("V"))
            set(Item::APP_Varnoke_EQSL_QSL_RCVD, QStringLiteral("R"));
    } else if (style == ExportStyleNo::ClubLog) {
        set(Item::APP_Varnoke_ClubLog, QStringLiteral("Y"));
    } else if (style == ExportStyleNo::QRZ) {
        set(Item::QRZcom_QSO_Upload_Status, QStringLiteral("Y"));
    }
    CorvelModule::StoreQSORecordset(row);
}

// Must name the same styles as the branches of markUploaded. It decides both whether a write batch
// is opened and whether a row is marked, so a style added in one place only would be stored
// unchanged or not marked at all.
bool marksUploads(int style) {
    return style == ExportStyleNo::LotW || style == ExportStyleNo::EQSL || style == ExportStyleNo::ClubLog ||
           style == ExportStyleNo::QRZ;
}

// The upload marks are committed every few seconds (at every yield where the
// default slice is 0: tests), with a page cache large enough for the index
// pages they change meanwhile. A LoTW or eQSL mark changes the received
// status, a key of two wide indexes of the log (EntityProgress, DXCCPrefix):
// in a large log the entries of the rows marked lie on pages all over them,
// so that a commit at every yield wrote most of those pages again each time
// and a page cache smaller than the two indexes read them back between
// commits. Held longer, a page takes the marks of many rows and is written
// once per commit.
int markCommitSpacingMs() { return platform::forms::TimeSlicedYield::defaultSliceMs() == 0 ? 0 : 5000; }
// (192 MiB: at a million QSOs the two indexes are 94 MB, and the table's pages
// marked in five seconds stay there too until the commit.)
constexpr int kMarkPageCacheKiB = 196608;
// The commits fold into the main file every 20 seconds rather than at each:
// five seconds of marks change most pages of the two indexes, so that a fold
// per commit copied nearly the whole of them every time; folded less often,
// a page that several commits changed is copied once.
constexpr int kMarkCheckpointSpacingMs = 20000;

} // namespace

// Only raises the flag. The loop looks at it after its next yield, so the row in hand is finished
// first, and the records written so far stay in the file together with their marks.
void RequestExportAbort() { exportAbortFlag() = true; }

// An empty pathname means the operator picks the file, and the choice is handed back through the
// reference. The result is then always empty, as the operator is told by message. With a path
// given, a non-empty result says why the run stopped or which QSOs were left out.
QString ExportQSOs(QString& pathname) {
    ExportTabLink& tab = Link<ExportTabLink>::current();
    ExportNotices& progress = exportNotices();
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString program = CorvelModule::GetProgramName();
    // Number of the step reached. It has no effect on the flow and is there for the error report
    // in the catch block.
    int state = 0;
    QString result;
    // Taken before the file dialog fills pathname; tested later, an attended run would look
    // unattended.
    bool unattended = !pathname.isEmpty();
    dao::Recordset working;
    // Stays empty for styles without upload marks, and the loop tests it to know whether there is
    // anything to commit. It is declared outside the try block so that finish can still end it
    // after an exception.
    std::optional<dao::WriteBatch> batch;
    // Every way out: pointer, Abort, working copy, file.
    const auto finish = [&](bool closeFileQuietly) {
        // The hourglass is set for attended runs only, so only they put the pointer back.
        if (!unattended)
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        progress.setAbortEnabled(false);
        exportAbortFlag() = false;
        // Still holds a batch when the run ends early; the normal path has ended and reset it by
        // now.
        if (batch) {
            // finish also runs inside the catch block, so a failed commit is reported here and not
            // thrown on: the recordset, the cache and the file still have to be dealt with. An
            // earlier reason in result is kept.
            try {
                batch->end();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("ADIF.ExportQSOs, commit"));
                if (unattended && result.isEmpty())
                    result = QStringLiteral("upload marks not saved - ") + Common::ErrorDescription(e);
            }
            batch.reset();
        }
        try {
            if (working.isOpen())
                working.close();
        } catch (...) {
        }
        // The pages the export read (every row shown) go from the log's
        // cache, their memory with them: the program holds after an export
        // what it held before.
        try {
            if (const dao::Database log = CorvelModule::GetLogDatabase(); log.isOpen())
                dao::releaseCache(log);
        } catch (...) {
        }
        // True on the ways out where the file may be open, with errors of the close ignored. False
        // where it was never opened or has been closed already.
        if (closeFileQuietly) {
            try {
                CloseExportFile();
            } catch (...) {
            }
        }
    };
    // An unattended export tells its caller why it stopped.
    const auto refuse = [&](const QString& why) {
        // The first reason wins, and an attended run gets none, which keeps its result empty.
        if (unattended && result.isEmpty())
            result = why;
    };

    try {
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: start, ExportPathname = ") + pathname);
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // Returns without finish because neither pointer, batch nor file has been touched yet.
        if (!display.isOpen() || display.recordCount() == 0) {
            dialogs.msgBox(QStringLiteral("no records to export"), platform::vbOKOnly, program);
            return unattended ? QStringLiteral("no records to export") : QString();
        }
        state = 1;
        if (!unattended)
            logSession().lock().SetMousePointer(CommandLock::kHourglass);
        const int style = tab.ExportOptionValues().style;
        if (style < 0 || style > 8) {
            finish(false);
            return unattended ? QStringLiteral("no export style selected") : QString();
        }
        const bool cabrilloPath = style == ExportStyleNo::Cabrillo;
        const bool tdfPath = style == ExportStyleNo::TabDelimited;
        const bool clubLogPath = style == ExportStyleNo::ClubLog;
        const bool qrzPath = style == ExportStyleNo::QRZ;
        // Relies on the numbering of the styles: those up to DXBase go through the plain ADIF
        // header and record writers. A new style's number decides whether it lands here.
        const bool adifPath = style <= ExportStyleNo::DXBase;
        QString eQSLNickname;

        if (cabrilloPath) {
            const QString title = QStringLiteral("Varnoke Cabrillo Export");
            const QString selected = Options::ContestNameCombo();
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Cabrillo export for ") + selected);
            // Must come before the next two questions, which ask about the current contest and its
            // layout.
            Cabrillo::SetContest(selected);
            const QString contest = Cabrillo::GetCurrentContest();
            // -1 stands for a contest without a layout. It is refused before a file is chosen, so
            // no existing file is touched.
            if (Cabrillo::GetCurrentCabrilloTemplate().toInt() == -1) {
                const QString why =
                    QStringLiteral("Cabrillo export for the ") + contest + QStringLiteral(" contest is not supported");
                dialogs.msgBox(why, platform::vbOKOnly, title);
                refuse(why);
                finish(false);
                return result;
            }
            if (dialogs.msgBox(QStringLiteral("Export a Cabrillo log for the ") + contest + QStringLiteral(" contest?"),
                               platform::vbYesNo, title) == platform::vbNo) {
                const QString why = QStringLiteral("Cabrillo export operation canceled");
                dialogs.msgBox(why, platform::vbOKOnly, title);
                refuse(why);
                finish(false);
                return result;
            }
        } else if (tdfPath) {
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Tab-delimited Export"));
        } else if (clubLogPath || qrzPath) {
            Common::DebugLog(clubLogPath ? QStringLiteral("ADIF.ExportQSOs: Export ADIF for Club Log")
                                         : QStringLiteral("ADIF.ExportQSOs: Export ADIF for QRZ"));
            // Asked before the file dialog, so that an export which cannot run leaves no file
            // behind.
            if (!Link<ExportServicesLink>::current().ServiceExportAvailable(clubLogPath)) {
                const QString why = clubLogPath ? QStringLiteral("Export ADIF for Club Log is not available")
                                                : QStringLiteral("Export ADIF for QRZ is not available");
                dialogs.msgBox(why, platform::vbOKOnly, program);
                refuse(why);
                finish(false);
                return result;
            }
        } else if (style == ExportStyleNo::LotW) {
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Export ADIF for LotW"));
        } else if (style == ExportStyleNo::EQSL) {
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Export ADIF for eQSL"));
            // In this case eQSLNickname stays empty, and ExportQSO is called with the empty text.
            if (Options::UseMyQTHeQSLNicknameCheck()) {
                Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: each QSO's myQTH ID is its QTH Nickname"));
            } else {
                eQSLNickname = Options::eQSLNickname().trimmed();
                // An unattended run takes the nickname from the options without asking. In an
                // attended one, No goes on with an empty nickname, while Cancel ends the export
                // before a file is chosen.
                if (!unattended && !eQSLNickname.isEmpty()) {
                    const QString title = program + QStringLiteral(" Export for eQSL.cc");
                    const int answer = dialogs.msgBox(QStringLiteral("Export each QSO with QTH Nickname set to ") +
                                                          eQSLNickname + QStringLiteral("?"),
                                                      platform::vbYesNoCancel, title);
                    if (answer == platform::vbNo) {
                        dialogs.msgBox(QStringLiteral("QSOs will be exported with no QTH Nickname"), platform::vbOKOnly,
                                       title);
                        eQSLNickname.clear();
                    } else if (answer == platform::vbCancel) {
                        dialogs.msgBox(QStringLiteral("Export operation canceled"), platform::vbOKOnly, title);
                        finish(false);
                        return result;
                    }
                }
                Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: QTH Nickname = ") + eQSLNickname);
            }
        } else if (style == ExportStyleNo::ADIF1) {
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Export ADIF 1.0"));
        } else {
            Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: Export standard ADIF"));
        }

        state = 2;
        if (!unattended) {
            const StyleText text = styleText(style);
            platform::FileRequest request;
            request.title = QString::fromLatin1(text.title);
            request.defaultExt = QString::fromLatin1(text.extension);
            request.filter = QString::fromLatin1(text.filter);
            request.initDir = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"),
                                                       QStringLiteral("ExportDirectory"), platform::sys::programFolder());
            // The dialog's own overwrite question is switched off because the export asks one
            // itself further down, with a third answer: append.
            request.overwritePrompt = false;
            const QString chosen = dialogs.saveFile(request);
            if (chosen.isEmpty()) {
                finish(true); // cancelled: nothing is said
                return result;
            }
            // Written to the caller's variable, so the caller knows the file chosen. Its directory
            // is remembered and becomes the dialog's starting place next time.
            pathname = chosen;
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("ADIF"), QStringLiteral("ExportDirectory"),
                                Common::ContainingDirectory(chosen));
        }
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: ExportPathname = ") + pathname);
        const QString startStamp = exportStamp();
        progress.startProgress(QStringLiteral("Exporting to ") + pathname, startStamp);
        // Holds "0" from the start, so that the log lines at the end are right even when no QSO
        // was written.
        QString counts = QStringLiteral("0"); // both count labels
        // Has to happen before the loop, which takes a disabled Abort button as a request to stop
        // and would otherwise end at the first row.
        if (!unattended)
            progress.setAbortEnabled(true);

        state = 3;
        qint32 lines = 0;
        // The clone has a position of its own: walking it does not move the current row of the
        // display.
        working = display.clone();
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: initial theRecordset.Recordcount = ") +
                         QString::number(working.recordCount()));

        state = 4;
        // Yes to the question below gives a cleared file with a header, No gives an appended run
        // without one, since the file is taken to have its header already.
        bool writeHeader = true;
        bool append = false;
        if (!unattended && QFile::exists(pathname)) {
            state = 5;
            const int answer = dialogs.msgBox(
                pathname + QStringLiteral(" already exists; should its current contents be cleared before exporting?"),
                platform::vbYesNoCancel, program);
            if (answer == platform::vbCancel) {
                finish(true);
                return result;
            }
            if (answer == platform::vbNo) {
                state = 7;
                append = true;
                writeHeader = false;
            } else {
                state = 6;
            }
        } else {
            // An unattended run is not asked: it opens the path without append and writes a
            // header. An attended one gets here only when the file does not exist yet, so append
            // has nothing to add to and the header is still due.
            state = unattended ? 9 : 8;
            append = !unattended;
        }
        QString openError;
        if (!OpenExportFile(pathname, append, &openError)) {
            const QString why = QStringLiteral("unable to open ADIF file ") + pathname + QStringLiteral(" - ") + openError;
            if (unattended)
                result = why;
            else
                dialogs.msgBox(why, platform::vbOKOnly, program);
            finish(true);
            return result;
        }
        // A tab-delimited run appended to a file whose last line has no line
        // end starts on a line of its own.
        bool tdfSeparateFirst = tdfPath && append && !ExportFileEndedWithLineEnd();
        // Read again after the dialogs for the notes and header choices; the style remains the one
        // taken at the start, which the checks above were made for.
        const ExportTabLink::Options options = tab.ExportOptionValues();
        LoadExportSettings(style, options.qsoNotes, options.myQTHDetails);
        if (writeHeader) {
            if (adifPath)
                WriteExportHeader(style == ExportStyleNo::ADIF1, options.headerNotes);
            else if (clubLogPath || qrzPath)
                Link<ExportServicesLink>::current().WriteServiceExportHeader(clubLogPath);
            else if (cabrilloPath)
                Cabrillo::WriteExportHeaderToFile();
        } else if (cabrilloPath) {
            // The QSO lines take the sent call from the Cabrillo state. An appended run writes no
            // header, so the call is captured separately here.
            Cabrillo::CaptureCabrilloCallsign();
        }
        if (cabrilloPath) {
            state = 10;
            Cabrillo::VerifyContestSettings();
        }

        // When true, the loop does not ask IgnoreQSO and exports those QSOs too. The four upload
        // styles and Cabrillo leave them out whatever the option says.
        const bool exportBang = options.asteriskedCallsigns && style != ExportStyleNo::LotW &&
                                style != ExportStyleNo::EQSL && style != ExportStyleNo::Cabrillo &&
                                style != ExportStyleNo::ClubLog && style != ExportStyleNo::QRZ;
        const bool tdfHeader = options.tdfHeader;
        // Opened only after the file is open and its header written, so a run refused earlier
        // never starts a batch.
        if (marksUploads(style))
            batch.emplace(CorvelModule::GetLogDatabase(), markCommitSpacingMs(), kMarkCheckpointSpacingMs, kMarkPageCacheKiB);

        state = 11;
        // Counts the QSOs whose writer returned false. Rows left out by IgnoreQSO are not failures
        // and are not counted.
        qint32 notWritten = 0;
        // Events and Abort on the slice of a batch; marks are committed at the
        // first yield after markCommitSpacingMs().
        platform::forms::TimeSlicedYield yield(batch ? BatchYieldSliceMs() : -1);
        const QSORecord::RowReader reader(working);
        // The walk needs a defined first row; with an empty clone there is none to move to, and
        // the loop is not entered.
        if (working.recordCount() > 0)
            working.moveFirst();
        while (!working.eof()) {
            state = 12;
            // The records written so far reach the file before their marks
            // are committed: a process that dies in between leaves QSOs in
            // the file unmarked (exported again next time), never marked and
            // missing from it.
            if (batch && yield.due() && batch->commitDue())
                FlushExportFile();
            // Events run in here, so the operator may press Abort or the log may be closed
            // meanwhile. That is why both are checked again before the row is read.
            yield.yield();
            if (!unattended && (exportAbortFlag() || !progress.abortEnabled()))
                break;
            // Leaves the loop rather than failing, so the records written so far still get a
            // regular end of file.
            if (!working.isOpen() || !CorvelModule::GetLogDatabase().isOpen())
                break;
            const QSORecord qso = reader.read(working);
            const QString call = qso[Item::Call].trimmed();
            // The move to the next row is needed before continue; without it the loop would stay
            // on this QSO forever. The same holds for a row that was not written.
            if (!exportBang && CorvelModule::IgnoreQSO(call)) {
                working.moveNext();
                continue;
            }
            state = 13;
            bool written = false;
            if (adifPath) {
                written = ExportQSO(qso, eQSLNickname);
            } else if (clubLogPath || qrzPath) {
                written = Link<ExportServicesLink>::current().ExportServiceRecord(clubLogPath, qso);
            } else if (tdfPath) {
                // Line ends stand between the lines of a run, none after its last.
                if (lines == 0 && tdfHeader && ExportTDFHeader(tdfSeparateFirst)) {
                    // The header counts as a line, so the first QSO after it gets a line end in
                    // front. The separator for an appended file is used up by the header and must
                    // not be added twice.
                    ++lines;
                    tdfSeparateFirst = false;
                }
                written = ExportTDF(qso, lines > 0 || tdfSeparateFirst);
                if (written)
                    tdfSeparateFirst = false;
            } else if (cabrilloPath) {
                written = Cabrillo::ExportQSOToFile(working);
            }
            // One failed QSO does not stop the run. It stays unmarked, so the log does not claim
            // an upload for a record that is not in the file.
            if (!written) {
                ++notWritten;
                working.moveNext();
                continue;
            }
            // Comes after the write, so the file shows the upload status from before this run, and
            // a mark is never set for a record whose writer failed.
            if (marksUploads(style)) {
                state = 14;
                markUploaded(working, style);
            }
            // Checked before the increment, because overflowing a signed integer is undefined
            // behaviour in C++.
            if (lines == std::numeric_limits<qint32>::max())
                throw platform::Error(6, QStringLiteral("Overflow"));
            ++lines;
            state = 36;
            counts = QString::number(lines);
            progress.setCounts(counts);
            state = 37;
            working.moveNext();
        }

        state = 38;
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: final theRecordset.Recordcount = ") +
                         QString::number(working.isOpen() ? working.recordCount() : 0));
        working.close();
        // The last records reach the file before the last marks are committed, as in the loop. A
        // failed commit goes to the catch block here and makes the run a failed one. After the
        // reset, finish finds no batch to end.
        if (batch) {
            FlushExportFile();
            batch->end();
            batch.reset();
        }
        // The trailer has to follow the last QSO line and precede the close. An aborted run gets
        // here too, so its shorter log is still ended by a trailer.
        if (cabrilloPath) {
            state = 43;
            Cabrillo::WriteExportTrailerToFile();
        }
        CloseExportFile();
        // Opened for viewing only after the close, when the whole file including the trailer has
        // been written.
        if (cabrilloPath)
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
        // An unattended caller gets this text although the other QSOs were exported, so a
        // non-empty result does not mean an empty file. One QSO reads "1 QSO was", three read "3
        // QSOs were".
        if (notWritten > 0) {
            const QString why = QString::number(notWritten) +
                                (notWritten == 1 ? QStringLiteral(" QSO was") : QStringLiteral(" QSOs were")) +
                                QStringLiteral(" not written to ") + pathname + QStringLiteral("; see the error log");
            if (unattended)
                result = why;
            else
                dialogs.msgBox(why, platform::vbOKOnly, program);
        }

        state = 44;
        // After an attended run of these three styles the display goes back to its standard sort
        // with no filter. QRZ marks its QSOs as well but leaves the display's filter alone.
        if (!unattended && (style == ExportStyleNo::LotW || style == ExportStyleNo::EQSL ||
                            style == ExportStyleNo::ClubLog)) {
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            logDisplayNotices().formatLogGrid();
            filters.RestoreSort(false);
            logSession().display().setLastFilter(0);
            filters.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
            // Pending events are handled before the message box below holds up the program.
            platform::forms::doEvents();
            logSession().lifeCycle().setStatusText(QString());
            dialogs.msgBox(QStringLiteral("the Log Page Display Filter has been cleared"), platform::vbOKOnly,
                           program + QStringLiteral(" Export for ADIF"));
        }

        state = 55;
        // Aborted runs pass here as well and get a complete time; only an exception leaves
        // "program error" in its place.
        const QString completeStamp = exportStamp();
        progress.setCompleteTime(completeStamp);
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: CorvelMain.ExportStartTime.Caption         = ") +
                         startStamp);
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: CorvelMain.ExportCompleteTime.Caption      = ") +
                         completeStamp);
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: CorvelMain.ExportRecordsProcessed.Caption  = ") + counts);
        Common::DebugLog(QStringLiteral("ADIF.ExportQSOs: CorvelMain.ExportRecordsExported.Caption   = ") + counts);
        // False because the file was closed above, with errors of that close going to the catch
        // block instead of being ignored.
        finish(false);
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ExportQSOs, state = ") + QString::number(state));
        if (!unattended)
            progress.setCompleteTime(QStringLiteral("program error"));
        // Before finish, which fills only an empty result: if the commit fails too, the caller
        // still gets the first cause.
        refuse(QStringLiteral("export failed - ") + Common::ErrorDescription(e));
        // The exception may have come before or after the file was opened, so the quiet close is
        // used, which ignores a failure in either case.
        finish(true);
        return result;
    }
}

} // namespace ADIF
