#include "tools/ScriptRunner.h"

#include "adif/export/ExportDriver.h"
#include "adif/export/ExportNotices.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Files.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/siblings/SiblingNotices.h"
#include "reports/LogReport.h"
#include "reports/ReportFile.h"
#include "reports/ScriptCommandRequests.h"
#include "reports/ScriptRunnerLink.h"
#include "tools/DisplayRestore.h"
#include "tools/LogBatchSelection.h"
#include "tools/ScriptDisplayLink.h"
#include "tools/ScriptPaths.h"
#include "tools/ScriptProgress.h"
#include "tools/ScriptRun.h"
#include "tools/SelectCallsign.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace CorvelModule {

bool ScriptLog::create(const QString& pathname) {
    file_.close();
    file_.setFileName(pathname);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ScriptLog::write(const QString& text) {
    if (file_.isOpen()) {
        file_.write((text + QStringLiteral("\r\n")).toUtf8());
        file_.flush();
    }
}

void ScriptLog::result(const QString& message) {
    write(QStringLiteral("   ") + message);
    write(QString());
}

QString ScriptLogPathname(const QString& scriptPathname, double utcNow) {
    const QDate date = platform::ole::toQDateTime(utcNow).date();
    return Common::StripExtension(scriptPathname) + QStringLiteral("_log_") + QString::number(date.year()) +
           QLatin1Char('_') + QLocale().toString(date, QStringLiteral("MMM")) + QLatin1Char('_') +
           date.toString(QStringLiteral("dd")) + QStringLiteral(".log");
}

bool ScriptFolderFound(ScriptRun& run, const QString& folder) {
    bool found = false;
    try {
        found = !folder.isEmpty() && platform::sys::lookUpFolder(folder);
    } catch (const platform::Error&) {
        run.fail(QStringLiteral("folder pathname is invalid: ") + folder);
    }
    if (!found)
        run.fail(QStringLiteral("folder does not exist: ") + folder);
    return found;
}

QString RemoveScriptComment(const QString& line) {
    const qsizetype p = line.indexOf(QLatin1String("//"));
    if (p < 0)
        return line;
    const qsizetype q = line.indexOf(QLatin1String("//"), p + 2);
    if (q < 0)
        return QString();
    return line.left(p) + line.mid(q + 2);
}

namespace {

const QString kExecutionTitle = QStringLiteral("Varnoke Script Execution");

// The longest script line a command can use, with room to spare. The
// longest arguments are a filter's expression, which becomes the WHERE clause
// of the display's query in the SQL of the log's format (whose statements
// are held to 64,000 characters where that format was made), and a modify
// template for a Memo item (whose values that format holds to 65,535
// characters); the other commands take a pathname (at most 4,096 characters)
// and a name or a line of text. A longer line is no command but a damaged or
// foreign file, and is refused before it is shown, dispatched or logged
// whole.
constexpr qsizetype kMaxScriptLine = 131072;

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// Whether a line of the script, trimmed, is a modify command (the backup offer).
bool scriptHasModifyLine(const QString& pathname) {
    platform::sys::LineReader reader;
    reader.open(pathname);
    QString line;
    while (reader.readLine(line)) {
        const QString trimmed = trimBlanks(line);
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        if (blank >= 0 && trimmed.left(blank).toLower() == QLatin1String("modify"))
            return true;
    }
    return false;
}

// One run's commands over the lines of its script.
class Interpreter {
public:
    explicit Interpreter(ScriptRun& run) : run_(run) {}

    void dispatch(const QString& line) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0) {
            const QString word = line.toLower();
            if (word == QLatin1String("plot"))
                DDEClientModule::PlotLog(0);
            else if (word == QLatin1String("setneeded") || word == QLatin1String("clearneeded"))
                CorvelModule::SetNeededInNeededQSOs(word == QLatin1String("clearneeded"));
            return;
        }
        const QString word = line.left(blank).toLower();
        const QString argument = line.mid(blank + 1);
        const QString rest = trimBlanks(argument);
        // Kept (a): the pathnames of logreport, delete, display and
        // loadlayout keep their case; lower-casing them works only on a file
        // system that ignores case, and here it would name another file.
        if (word == QLatin1String("filter") || word == QLatin1String("refinefilter"))
            filter(rest, word == QLatin1String("refinefilter"));
        else if (word == QLatin1String("sort"))
            sort(rest.toLower());
        else if (word == QLatin1String("modify") || word == QLatin1String("modifywithoutbackup"))
            ScriptModifyCommand(argument, run_);
        else if (word == QLatin1String("export"))
            exportQSOs(argument);
        else if (word == QLatin1String("appendtext"))
            appendText(argument);
        else if (word == QLatin1String("delete"))
            deleteFiles(path(rest));
        else if (word == QLatin1String("display"))
            display(path(rest));
        else if (word == QLatin1String("logreport"))
            logReport(path(rest));
        else if (word == QLatin1String("retain")) {
            if (rest.toLower() == QLatin1String("filter")) {
                run_.RetainFilter = true;
                run_.log.result(QStringLiteral("succeeded"));
            }
        } else if (word == QLatin1String("report") || word == QLatin1String("appendreport")) {
            ScriptReportCommand(argument, word == QLatin1String("appendreport"), run_,
                                [this](const QString& pathname) { return allowed(pathname); });
        } else if (word == QLatin1String("loadlayout")) {
            // The pathname is taken as written (no tags; "\\" reads as "/").
            QString pathname = rest;
            Link<ScriptDisplayLink>::current().LoadLayoutFile(pathname.replace(QLatin1Char('\\'), QLatin1Char('/')));
        } else {
            run_.fail(QStringLiteral("unrecognized command: ") + word, true);
        }
    }

private:
    QString path(const QString& text) const { return ScriptSubstitution(text, run_.ReportDate); }

    QStringList ownFiles() const { return {run_.scriptPathname, run_.log.pathname()}; }

    // A target the script may not touch gets its line; false then.
    bool allowed(const QString& pathname) {
        QString reason;
        if (ScriptTargetAllowed(pathname, ownFiles(), &reason))
            return true;
        run_.fail(QStringLiteral("refused: ") + reason);
        return false;
    }

    // The folder of a pathname exists (export); else its line.
    bool folderFound(const QString& pathname) { return ScriptFolderFound(run_, Common::ContainingDirectory(pathname)); }

    void filter(const QString& expression, bool refine) {
        QString applied = expression;
        if (refine && !run_.SavedFilter.isEmpty())
            applied = QLatin1Char('(') + run_.SavedFilter + QStringLiteral(") and (") + expression + QLatin1Char(')');
        run_.ScriptFilterExpression = applied;
        if (applied.isEmpty())
            return;
        if (Link<ScriptDisplayLink>::current().FilterSQLExpression(applied)) {
            run_.FilterEstablished = true;
            const dao::Recordset& shown = LogDisplayRecordset();
            run_.log.result(QStringLiteral("Selected ") + QSOCountText(shown.isOpen() ? shown.recordCount() : 0));
        } else {
            run_.FilterEstablished = false;
            run_.fail(QStringLiteral("Invalid filter expression"), true);
        }
    }

    void sort(const QString& expression) {
        if (expression.isEmpty()) {
            run_.log.result(QStringLiteral("sort expression is missing"));
            return;
        }
        if (Link<ScriptDisplayLink>::current().SortDisplay(expression))
            run_.log.result(QStringLiteral("succeeded"));
        else
            run_.fail(QStringLiteral("erroneous sort expression"));
    }

    void exportQSOs(const QString& argument) {
        const qsizetype second = argument.indexOf(QLatin1Char(' '));
        if (second < 0)
            return;
        const QString kind = trimBlanks(argument.left(second)).toUpper();
        const QString written = trimBlanks(argument.mid(second + 1));
        if (written.isEmpty()) {
            run_.fail(QStringLiteral("Export filename is missing"));
            return;
        }
        // The folder is tested once the tags have given the whole pathname.
        // Kept (b): tested as written, a pathname led by a tag such as
        // <ReportsFolder> would never find its folder.
        QString pathname = path(written);
        if (!folderFound(pathname))
            return;
        static const QHash<QString, int> styles = {
            {QStringLiteral("ADIF"), 0}, {QStringLiteral("TDF"), 5}, {QStringLiteral("CABRILLO"), 6}};
        if (!styles.contains(kind)) {
            run_.fail(kind + QStringLiteral(" is not a valid Export Kind"));
            return;
        }
        if (!allowed(pathname))
            return;
        exportNotices().selectStyle(styles.value(kind));
        const QString outcome = ADIF::ExportQSOs(pathname);
        if (outcome.isEmpty())
            run_.log.result(QStringLiteral("succeeded"));
        else
            run_.fail(outcome);
    }

    void appendText(const QString& argument) {
        const qsizetype open = argument.indexOf(QLatin1Char('"'));
        if (open < 0) {
            run_.fail(QStringLiteral("no text enclosed by double-quotes was specified"));
            return;
        }
        const qsizetype close = argument.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0) {
            run_.fail(QStringLiteral("no terminating double-quote enclosing text was specified"));
            return;
        }
        const QString text = trimBlanks(argument.mid(open + 1, close - open - 1));
        const QString pathname = path(trimBlanks(argument.mid(close + 1)));
        if (!allowed(pathname))
            return;
        QFile file(pathname);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
            file.write((text + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.flush())
            // An unexpected end of the run.
            throw platform::Error(file.error() == QFileDevice::PermissionsError ? platform::err::PermissionDenied
                                                                                 : platform::err::PathFileAccessError,
                                  QStringLiteral("cannot append to ") + pathname + QStringLiteral(": ") +
                                      file.errorString());
    }

    // The folder part that delete and display require, else the line that
    // ends the run.
    bool hasFolder(const QString& pathname) {
        if (!Common::ContainingDirectory(pathname).isEmpty())
            return true;
        run_.fail(QStringLiteral("filename does not specify a containing folder: ") + pathname, true);
        return false;
    }

    void deleteFiles(const QString& pathname) {
        if (!hasFolder(pathname))
            return;
        // A file named as such must be one the script may delete, and a
        // regular file: never a folder nor a symbolic link.
        if (!pathname.contains(QLatin1Char('*')) && !pathname.contains(QLatin1Char('?'))) {
            if (!allowed(pathname))
                return;
            const QFileInfo named(pathname);
            if (named.isSymLink() || (named.exists() && !named.isFile())) {
                run_.fail(QStringLiteral("refused: ") + pathname + QStringLiteral(" is not a regular file"));
                return;
            }
        }
        const QStringList files =
            ScriptPatternFiles(Common::ContainingDirectory(pathname), Common::SimpleName(pathname));
        for (const QString& file : files)
            if (allowed(file))
                QFile::remove(file);
    }

    void display(const QString& pathname) {
        if (!hasFolder(pathname))
            return;
        // Kept (c): a document that no viewer opened is said in the log,
        // not passed over in silence.
        if (!platform::sys::openDocument(pathname))
            run_.fail(pathname + QStringLiteral(" was not opened: it is missing, a folder or a program"));
    }

    void logReport(const QString& pathname) {
        if (pathname.isEmpty()) {
            run_.fail(QStringLiteral("Report filename is missing"));
            return;
        }
        if (!allowed(pathname))
            return;
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        GenerateLogReport(pathname, run_.ReportDate);
        const QFileInfo written(pathname);
        if (written.isFile() && written.lastModified() >= started)
            run_.log.result(QStringLiteral("succeeded"));
        else
            run_.fail(QStringLiteral("failed"));
    }

    ScriptRun& run_;
};

} // namespace

bool RunScript(const QString& pathname, const QString& filterIndex) {
    // The append flag keeps the value of the run's last report command: a
    // later report appends too, until an award report button clears it.
    platform::Dialogs& dialogs = platform::Dialogs::current();
    ScriptRun run;
    run.scriptPathname = pathname;
    SavedDisplay saved;
    bool ran = false;
    bool unexpected = false;
    bool recompute = false;
    {
        // The lock is held for the whole run and given back before the
        // recompute, which takes it itself.
        const CommandInProgressScope command(true);
        try {
            Common::DebugLog(QStringLiteral("CorvelModule.RunScript: ") + pathname);
            saved.take();
            run.SavedFilter = saved.filter;
            const QString logPathname = ScriptLogPathname(pathname, UTC::CurrentTime());
            Common::SaveSettings(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                 {{QStringLiteral("ScriptDirectory"), Common::ContainingDirectory(pathname)},
                                  {QStringLiteral("ScriptFilter"), filterIndex}});
            platform::sys::LineReader script;
            auto scriptNotOpened = [&] {
                dialogs.msgBox(QStringLiteral("Cannot execute the script because the script filename is invalid: "
                                              "\r\n\r\n") +
                                   pathname,
                               platform::vbOKOnly, kExecutionTitle);
                return false;
            };
            bool modifies = false;
            try {
                modifies = scriptHasModifyLine(pathname);
            } catch (const std::exception&) {
                return scriptNotOpened();
            }
            if (modifies &&
                dialogs.msgBox(QStringLiteral("This script contains one or more Modify commands; would you like to "
                                              "backup your log before running it (recommended)?"),
                               platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes &&
                !BackupLog(true, true)) {
                dialogs.msgBox(QStringLiteral("the Backup failed; the script will not be run"), platform::vbOKOnly,
                               QStringLiteral("Varnoke"));
                return false;
            }
            run.ReportDate = ReportLocalNow();
            // Opened again for the run, after the backup the operator asked for.
            try {
                script.open(pathname);
            } catch (const std::exception&) {
                return scriptNotOpened();
            }
            if (!run.log.create(logPathname)) {
                dialogs.msgBox(QStringLiteral("Cannot execute the script because the script's log filename is "
                                              "invalid: \r\n\r\n") +
                                   logPathname,
                               platform::vbOKOnly, kExecutionTitle);
                return false;
            }
            ScriptProgressWindow progress;
            Interpreter interpreter(run);
            QString line;
            while (!run.ScriptAborted) {
                try {
                    if (!script.readLine(line))
                        break;
                    if (line.size() > kMaxScriptLine) {
                        run.log.write(line.left(ScriptProgress::kMaxShownLine) + QStringLiteral("..."));
                        progress.append(line);
                        run.fail(QStringLiteral("line refused: it holds %1 characters, and a script line may hold at "
                                                "most %2")
                                     .arg(line.size())
                                     .arg(kMaxScriptLine),
                                 true);
                    } else {
                        run.log.write(line);
                        const QString command = trimBlanks(RemoveScriptComment(line));
                        if (!command.isEmpty())
                            progress.append(command);
                        interpreter.dispatch(command);
                    }
                } catch (const std::exception& e) {
                    // What went wrong ends the run at once: the display stays
                    // as the script left it and no recompute is offered, but
                    // the log and the summary still say why (kept (c): the
                    // run does not end without a word).
                    Common::ReportError(e, QStringLiteral("CorvelModule.RunScript"));
                    run.fail(QStringLiteral("the script stopped: ") + QString::fromUtf8(e.what()), true);
                    unexpected = true;
                }
                if (run.ScriptAborted)
                    run.log.write(QStringLiteral("   script terminated"));
                if (!LogOpen())
                    break;
            }
            ran = !unexpected;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.RunScript"));
            unexpected = true;
        }
        run.log.close();
        if (!run.RetainFilter && !unexpected && LogOpen()) {
            try {
                saved.restore();
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("CorvelModule.RunScript: restoring the display"));
            }
        }
        if (run.ScriptFailed) {
            // The log, or where it is when it does not open.
            Common::OpenDocument(run.log.pathname());
            dialogs.msgBox(QStringLiteral("One or more script commands failed or generated warnings"),
                           platform::vbOKOnly, QStringLiteral("Varnoke"));
        }
        recompute = run.RecomputeRequired && !unexpected && Options::AutoProgressRecomputeCheck() && LogOpen();
    }
    if (recompute)
        OfferRecompute(QStringLiteral("The script's actions"));
    return ran;
}

} // namespace CorvelModule

namespace {

class ToolsScriptRunner final : public ScriptRunnerLink {
public:
    void RunScript(const QString& pathname, const QString& filterIndex) override {
        CorvelModule::RunScript(pathname, filterIndex);
    }
};

} // namespace

void InstallScriptRunnerLink() {
    static ToolsScriptRunner runner;
    Link<ScriptRunnerLink>::install(&runner);
    // The Select Calls command's selection, while this runner is the one installed.
    static const QMetaObject::Connection selection =
        QObject::connect(&scriptCommandRequests(), &ScriptCommandRequests::callsignSelectionRequested, [] {
            if (Link<ScriptRunnerLink>::installed() == &runner)
                CorvelModule::SelectCallsign();
        });
    (void)selection;
}
