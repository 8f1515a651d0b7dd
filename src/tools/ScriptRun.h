#pragma once

#include <QFile>
#include <QString>

#include <functional>

// The state of one script run, shared by the interpreter and its commands.
namespace CorvelModule {

// The script's log file: each script line as read, and the results of its
// command ("   " and the message, then an empty line). UTF-8, CR LF.
class ScriptLog {
public:
    bool create(const QString& pathname);
    void close() { file_.close(); }
    QString pathname() const { return file_.fileName(); }
    // A line as it stands.
    void write(const QString& text);
    // A result line and the empty line after it.
    void result(const QString& message);

private:
    QFile file_;
};

struct ScriptRun {
    bool ScriptFailed = false;         // a command failed or warned
    bool ScriptAborted = false;        // a command ended the run
    bool RecomputeRequired = false;    // a modify changed an item awards count by
    bool FilterEstablished = false;    // a filter of this run was accepted
    bool RetainFilter = false;         // "retain filter": the script's filter stays
    QString ScriptFilterExpression;    // what the last accepted filter applied
    QString SavedFilter;               // the display's filter at the start
    QString scriptPathname;
    double ReportDate = 0;             // local date-time, taken once for the tags
    ScriptLog log;

    // A result line that marks the run failed, and also ends it when abort.
    void fail(const QString& message, bool abort = false) {
        log.result(message);
        ScriptFailed = true;
        ScriptAborted = ScriptAborted || abort;
    }
};

// The folder test of export and the report commands: whether the folder of
// a pathname is there. A folder text that can name no folder gets "folder
// pathname is invalid: " and counts as not found; one not found gets
// "folder does not exist: ". Each line marks the run failed.
bool ScriptFolderFound(ScriptRun& run, const QString& folder);

// "modify" and "modifywithoutbackup": the rest of the line after the
// command word, the item and its value template.
void ScriptModifyCommand(const QString& rest, ScriptRun& run);

// "report" and "appendreport" (append): the rest of the line after the
// command word, the report's name and its file, which allowed must accept.
void ScriptReportCommand(const QString& argument, bool append, ScriptRun& run,
                         const std::function<bool(const QString&)>& allowed);

// The number of QSOs the Log Page Display shows, as the result lines count
// them: "Selected 1 QSO", "Selected 5 QSOs".
QString QSOCountText(qint64 count);

} // namespace CorvelModule
