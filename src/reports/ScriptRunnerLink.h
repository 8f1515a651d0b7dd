#pragma once

#include "common/Link.h"

#include <QString>

// The script run the Scripts commands start, which lives with the script
// interpreter (tools installs it, InstallToolsLinks; the Select Calls
// command's operation is asked through ScriptCommandRequests.h). The neutral
// body counts the runs and does nothing else.
class ScriptRunnerLink {
public:
    virtual ~ScriptRunnerLink() = default;
    // Runs the script's commands over the log and remembers the script's
    // folder and the file dialog's type index (Configuration\ScriptDirectory
    // and ScriptFilter).
    virtual void RunScript(const QString& pathname, const QString& filterIndex) {
        (void)pathname;
        (void)filterIndex;
        ++scriptsRun;
    }

    int scriptsRun = 0;
};
