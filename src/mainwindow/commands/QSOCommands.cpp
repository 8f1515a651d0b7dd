// The current QSO's commands, flags and edit snapshot.
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Where the commands of the current QSO stand on the Log QSOs tab, below
// the log grid (twips).
constexpr double kCommandsTop = 4260;
// Columns on the command row are kCommandWidth plus a gap of 60 apart, starting at 120. That puts
// New at 120, Save and Edit at 1180, Revert at 2240 and Delete at 3300, so a change of width
// shifts every button after the first.
constexpr double kCommandWidth = 1000;
constexpr double kCommandHeight = 375;

} // namespace

QSOCommands::QSOCommands(QWidget* logQSOsPage, QWidget* client) : LogQSOsPage(logQSOsPage), Client(client) {}

void QSOCommands::buildCommands() {
    NewCmd.move(120, kCommandsTop, kCommandWidth, kCommandHeight);
    NewCmd.setToolTipText(QStringLiteral("click to create a new QSO entry"));
    SaveCmd.add(0, LogQSOsPage, QStringLiteral("Save"))
        .setToolTipText(QStringLiteral(
            "click to save modifications to the current QSO; CTRL-click to save modifications and create a new QSO "
            "entry; ALT-click to save modifications and reset the Log Page Display filter"));
    SaveCmd[0].move(120 + kCommandWidth + 60, kCommandsTop, kCommandWidth, kCommandHeight);
    SaveCmd[0].setEnabled(false);
    // The programmatic save lies outside the tabs and is never shown.
    SaveCmd.add(1, Client, QStringLiteral("Log 1"))
        .setToolTipText(QStringLiteral("click to save modifications to the current QSO; CTRL-click to save "
                                       "modifications and create a new QSO entry"));
    SaveCmd[1].setVisible(false);
    // Edit takes exactly the place of SaveCmd[0]. The two must be shown in turn, which is why Edit
    // starts hidden; ShowEditLock swaps them.
    EditCmd.move(120 + kCommandWidth + 60, kCommandsTop, kCommandWidth, kCommandHeight);
    EditCmd.setToolTipText(QStringLiteral("click to enable modification of the current QSO"));
    EditCmd.setVisible(false);
    RevertCmd.move(120 + 2 * (kCommandWidth + 60), kCommandsTop, kCommandWidth, kCommandHeight);
    RevertCmd.setToolTipText(QStringLiteral("click to undo the modifications to the current QSO"));
    RevertCmd.setEnabled(false);
    DeleteCmd.move(120 + 3 * (kCommandWidth + 60), kCommandsTop, kCommandWidth, kCommandHeight);
    DeleteCmd.setToolTipText(QStringLiteral(
        "click to delete the current QSO; CTRL-click to delete all QSOs in the Log Page Display"));

    // The click callbacks carry no shift state, so the CTRL and ALT variants named in the tooltips
    // depend on what the mouse-down handlers receive. Save and Delete therefore need both events
    // bound.
    SaveCmd.bind(&CommandButton::onMouseDown,
                 [this](int i, int button, int shift, double x, double y) { SaveCmd_MouseDown(i, button, shift, x, y); });
    SaveCmd.bind(&CommandButton::onClick, [this](int i) { SaveCmd_Click(i); });
    NewCmd.onClick = [this] { NewCmd_Click(); };
    RevertCmd.onClick = [this] { RevertCmd_Click(); };
    EditCmd.onClick = [this] { EditCmd_Click(); };
    DeleteCmd.onMouseDown = [this](int button, int shift, double x, double y) { DeleteCmd_MouseDown(button, shift, x, y); };
    DeleteCmd.onClick = [this] { DeleteCmd_Click(); };
}

// Marks each tracked item as not yet captured. The mark is "~" and not an empty string because
// empty is a legitimate old value, for example a QSO that had no state before the edit.
void QSOCommands::ResetOriginalValues() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        for (const int item : kTrackedItems)
            OriginalValues[item] = QStringLiteral("~");
    });
}

// An index outside the item range gives an empty string. A tracked item the edit has not touched
// gives the "~" mark, so a caller has to tell that apart from a real value.
QString QSOCommands::OriginalValue(int item) const {
    return item >= 0 && item < Item::Count ? OriginalValues[item] : QString();
}

// Only the first capture after ResetOriginalValues counts. If the band goes from 20M to 40M to
// 15M, the snapshot takes 20M and the later calls change nothing, so the analysis after the save
// compares with the value before the edit.
void QSOCommands::CaptureOriginalValue(int item, const QString& value) {
    if (item >= 0 && item < Item::Count && OriginalValues[item] == QStringLiteral("~"))
        OriginalValues[item] = value;
}

void QSOCommands::SetValidityCheckingEnabled(bool enabled) { ValidityCheckingEnabled = enabled; }

void QSOCommands::ClearDeleteQSOLists() {
    for (QString& prefix : DeletedEntityPrefixes)
        prefix.clear();
    for (bool& zone : DeletedCQZones)
        zone = false;
    for (bool& state : DeletedStates)
        state = false;
    DeletedIOTAList.clear();
    DeletedGridList.clear();
    DeletedWPXList.clear();
}

// Puts the per-QSO flags and snapshot back to their starting state. The original values become
// empty here, not "~", so CaptureOriginalValue ignores captures until ResetOriginalValues has run.
void QSOCommands::ResetQSORecordState() {
    SetValidityCheckingEnabled(true);
    for (QString& value : OriginalValues)
        value.clear();
    ClearDeleteQSOLists();
    CreatingNewQSO = false;
    SaveViaCapture = false;
    SkipAfterLogGridUpdateProcessing = false;
    LogGridAfterUpdateFired = false;
    CBAEntityUnchanged = false;
    RestoreSortPending = false;
    SaveRefused = false;
    InitializeBeforeSave = false;
    SaveCmdShift = 0;
    DeleteCmdShift = 0;
    DeleteQSOInProgress = false;
    GridPostEventValidation = false;
}

void QSOCommands::EditCmd_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        ShowEditLock(false);
    });
}

// With locked true the Edit button replaces Save; with false, as from EditCmd_Click, Save comes
// back. The current tab is not looked at here, unlike in ShowCommandsForNextEdit.
void QSOCommands::ShowEditLock(bool locked) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        qsoItemPanels().SetEditVisible(locked);
        EditCmd.setVisible(locked);
        SaveCmd[0].setVisible(!locked);
    });
}
