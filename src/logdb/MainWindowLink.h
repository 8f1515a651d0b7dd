#pragma once

#include "platform/dao/Recordset.h"

// What the log's long schema and content operations ask of the main window
// while they work: its command-in-progress flag and mouse pointer, the
// recordsets bound to the Log Page Display and the myQTH display, the log
// grid's layout and row styling, and the saving of an edited QSO row. The
// main window installs its own link; until it does (and in headless runs)
// the default link keeps the values so that they can be read back.
namespace CorvelModule {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Mouse pointer values.
    static constexpr int vbDefault = 0;
    static constexpr int vbHourglass = 11;

    virtual void SetCommandInProgress(bool inProgress) { commandInProgress = inProgress; }
    virtual void SetMousePointer(int pointer) { mousePointer = pointer; }
    // While set, the Log Page Display's row-change processing skips its work.
    virtual void IgnoreLogReposition(bool ignore) { ignoreLogReposition = ignore; }
    // Binds the data control to the recordset; an unset recordset unbinds it
    // after closing the one it was bound to.
    virtual void SetLogPosition(const dao::Recordset& rs);
    virtual void SetQTHPosition(const dao::Recordset& rs);
    // Per-row styling of the log grid on or off.
    virtual void SetLogGridRowStyle(bool on) { logGridRowStyle = on; }
    virtual void InitializeLogLayout() {}
    virtual void FormatLogGrid() {}
    virtual void InitializePrevFieldValues() {}
    // Saves the current, edited row: the zone items ITUZ and CQZ as whole
    // numbers without leading zeros (0 or empty becomes empty), then the
    // update. A failure is reported and passed on.
    virtual void UpdateQSORecordset(dao::Recordset& qsoRecordset);

    bool commandInProgress = false;
    int mousePointer = vbDefault;
    bool ignoreLogReposition = false;
    bool logGridRowStyle = false;
    dao::Recordset logPosition;
    dao::Recordset qthPosition;

    static MainWindowLink& current();
    // Installs a link (nullptr restores the default); the caller keeps ownership.
    static void install(MainWindowLink* link);
};

} // namespace CorvelModule
