#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>
#include <optional>

// The main window's side of the QSO edit state (logdb/qso/QSOEditState.h): the
// work the procedures there hand to the window through its links
// (MainWindowBinding.h), and the procedures of the current QSO that only the
// main window calls.
namespace CorvelModule {

// The main window's and the Capture window's captions (ShellLink.h).
void BuildMainCaption(const QString& text);
void BuildCaptureCaption();

// Log/Save and Undo follow the modified flag.
void ShowModifiedCommands(bool modified);
// Enables or disables the item boxes, selectors and labels (SetFieldEnable).
void EnableItemBoxes(bool enabled);
// The change summary and the online services' statuses and warnings of a
// modified item (SetFieldModified); the summary is given back first.
void NoteFieldModified(int item, bool warn, QString& summary);
// Stores the current QSO on the Log Page Display's row through the store
// path (logdb/qso/QSOStorePath.h): the item boxes are normalised as a typed QSO
// (logdb/qso/QSONormalize.h) and show the normalised texts, the row is put into
// edit mode when it is not, and stored; a row that was an entry in progress
// (kUnsavedEntryMark) is one no longer. True when the row was written. A
// failure is reported with the caller's text ("CorvelModule.
// UpdateLogPositionRecordset: CallerInfo = ...") and the item boxes are
// logged; the row stays current with its edits, and failure (when given)
// receives the failure's description, else the operator is told.
bool StoreCurrentQSO(const QString& callerInfo, QString* failure = nullptr);
// The same, giving back the QSO as stored (none when nothing was written).
// Without checkpoint the caller checkpoints the log (CheckpointLog) once its
// work after the store is done.
std::optional<QSORecord> StoreCurrentQSORecord(const QString& callerInfo, QString* failure = nullptr,
                                               bool checkpoint = true);
// Stores the current QSO as an entry still in progress (New's empty row, the
// QSO initialisation's write): a row that carries the mark keeps it.
bool StoreEntryInProgress(const QString& callerInfo, QString* failure = nullptr);
// Fills the current QSO from its callsign (InitializeQSO).
void InitializeCurrentQSO();
// The item boxes and their check in the error log (LogFieldBoxes), and the
// texts of the last logged-QSO error message (the next one is always shown
// after a reset).
void LogCurrentFieldBoxes();
void ResetLogFieldBoxesMessage();
// Forgets the change warnings given for the QSO's uploaded services.
void ResetItemModificationState();
// Forgets the last check of the item boxes written to the error log.
void ResetQSOItemCheckState();
// The Capture window's QSO follows the transceiver (SetCaptureQSOActive).
void CaptureQSOFollowsTransceiver();

// QSO_Begin, QSO_End become the current UTC time ("ddddd hh:nn:ss"), and
// QSO_End the text of a valid QSO_Begin; each marks the QSO modified. On a
// locked QSO they ask first and unlock it on Yes, or do nothing.
void SetQSOStartTime();
void SetQSOEndTime();
void DefaultQSOEndTime();

} // namespace CorvelModule
