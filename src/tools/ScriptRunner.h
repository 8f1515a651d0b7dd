#pragma once

#include <QString>

namespace CorvelModule {

// Runs a log maintenance script over the Log Page Display: each line's
// command in turn, each line and its outcome written to the script's log
// file beside it ("<script>_log_YYYY_MMM_DD.log", the UTC date, made anew),
// a backup offered first when a line modifies QSOs. The command-in-progress
// lock is held for the whole run (the callers refuse to start while another
// command holds it) and given back before the recompute offer. At the end
// the display's filter and current QSO are put back (unless the script said
// "retain filter"), a failure opens the log file with a message, and the
// report append flag is cleared. Remembers the script's folder and the file
// dialog's type index (Configuration\ScriptDirectory and ScriptFilter).
// True when the script ran (its commands may have failed); false when it
// could not be read, its log file could not be made, or the backup the
// operator asked for failed.
bool RunScript(const QString& pathname, const QString& filterIndex);

// The log file's pathname for a script run at the UTC date-time (an OLE date;
// the month as the locale abbreviates it).
QString ScriptLogPathname(const QString& scriptPathname, double utcNow);
// A script line without its comment: "//" to the next "//" taken out, or
// the whole line when no second "//" follows.
QString RemoveScriptComment(const QString& line);

} // namespace CorvelModule

// Installs the Scripts and Select Calls commands' operations
// (reports/ScriptRunnerLink.h). InstallToolsLinks calls it.
void InstallScriptRunnerLink();
