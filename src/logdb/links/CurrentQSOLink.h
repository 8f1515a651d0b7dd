#pragma once

#include "common/Link.h"

#include <QString>

// What the log's code and the main window's tab pages ask of the main window
// about the QSO being edited:
// its item panels' carried-over values, its commands, and the window's side
// of the edit state of QSOEditState.h (storing the current QSO, its
// initialisation and check, the marks of its modified items). The item boxes
// themselves are reached through ItemBoxesLink.h; what the window is told to
// show (the boxes enabled, the modified flag, the focus), through
// logdb/CurrentQSONotices.h. The main window installs its own while it exists; until
// then the neutral bodies keep what the log's own state needs.
class CurrentQSOLink {
public:
    virtual ~CurrentQSOLink() = default;

    // The values carried into the next new QSO, loaded from and saved to
    // the registry.
    virtual void InitializePrevFieldValues() {}
    virtual void SavePrevFieldValues() {}
    virtual void ResetOriginalValues() {}
    // The "New" command: a new, empty current QSO.
    virtual void NewCmd_Click() {}
    // The "Edit" command: unlocks the current QSO for modification.
    virtual void EditCmd_Click() {}
    // The check of the current QSO's items (all, or only the serious
    // errors), marking the invalid ones; true while no window answers.
    virtual bool ValidFields(bool seriousErrorsOnly) {
        (void)seriousErrorsOnly;
        return true;
    }
    // "Log"/"Save" (element index of the Save buttons).
    virtual void SaveCmd_Click(int index) { (void)index; }
    // New's work for an operation that holds the command lock: the current
    // QSO settled, an empty, numbered QSO appended and made current, its Save
    // button captioned "Log" and the Edit lock lifted; false when no QSO was
    // added (no log, an invalid current QSO, a failed write).
    virtual bool CreateNewQSO() { return false; }
    // The Save button's click of that element: nothing while the command
    // lock is held, else the save under the lock it takes and gives up as it
    // ends; true only when the current QSO's row was written.
    virtual bool SaveClicked(int index) {
        (void)index;
        return false;
    }
    // Removes the current QSO from the log without asking (an entry an
    // operation began and could not finish), keeping the caller's command
    // lock; true when it was removed.
    virtual bool DeleteCurrentQSO() { return false; }

    // The item was marked modified: the change summary (given back for the
    // error report) and the uploaded QSO's service statuses and warnings.
    virtual void FieldModified(int item, bool warn, QString& summary) {
        (void)item;
        (void)warn;
        (void)summary;
    }
    // Clears the per-item marks (QSOEditState.h) and whatever the window
    // keeps with them.
    virtual void ClearFieldModifiedMarks();
    // Stores the current QSO, its item boxes normalised, on the Log Page
    // Display's row through the store path of QSOStorePath.h (the main
    // window's own store of its current QSO); false when nothing was written.
    // A failure is reported; without failure to receive it the operator is
    // told.
    virtual bool UpdateLogPositionRecordset(const QString& callerInfo, QString* failure) {
        (void)callerInfo;
        (void)failure;
        return false;
    }
    // Fills the current QSO from its callsign (CorvelModule::InitializeQSO).
    virtual void InitializeQSO() {}
    // Writes the item boxes of the current QSO, with their check, to the error log.
    virtual void LogFieldBoxes() {}
    // A lookup over many QSOs corrects the callbook's errors (a grid square
    // given for the wrong hemisphere is dropped).
    virtual bool CorrectCallbookErrors() { return false; }
    // The current QSO's QSO_End set to its QSO_Begin when that is valid
    // (asking first when the QSO is locked); the QSO is then modified. Set
    // to now, it is asked for through CurrentQSONotices::stampQSOEndTime.
    virtual void DefaultQSOEndTime() { ++endTimesDefaulted; }
    // A log report is being generated (its progress frame is shown).
    virtual bool LogReportInProgress() { return false; }

    int endTimesDefaulted = 0;
};
