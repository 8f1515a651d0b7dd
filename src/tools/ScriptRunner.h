#pragma once

#include <QString>

namespace CorvelModule {

// The log-maintenance script interpreter. This build runs no script: it
// remembers the script's folder and the file dialog's type index (section
// Configuration, ScriptDirectory and ScriptFilter), says "Scripts is not
// available in this build", and leaves the report append flag clear however
// it ends.
void RunScript(const QString& pathname, const QString& filterIndex);

} // namespace CorvelModule

// Installs the Scripts and Select Calls commands' operations
// (reports/ScriptRunnerLink.h). InstallToolsLinks calls it.
void InstallScriptRunnerLink();
