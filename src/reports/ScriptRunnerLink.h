#pragma once

#include "common/Link.h"

#include <QString>

// The two batch operations the Scripts and Select Calls commands run, which
// live with the script interpreter and the log batch operations (tools
// installs them, InstallToolsLinks). The neutral bodies count the calls and
// do nothing else.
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
    // Asks for a text file of callsigns and sets Select to "Y" in the Log
    // Page Display's QSOs whose callsign one of its lines begins with.
    virtual void SelectCallsign() { ++callsignSelections; }

    int scriptsRun = 0;
    int callsignSelections = 0;
};
