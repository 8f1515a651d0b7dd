#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The module values of the QSO being edited in the main window and of the
// main window's caption, as start-up gives them their start values and the
// rest of the program reads and sets them. What they ask of the windows
// (the captions, the item panels, the store of the current QSO) goes through
// the log session (LogSession.h) and CurrentQSOLink.h, which the main
// window subscribes to and implements.
namespace CorvelModule {

// The BROKEN item of a row New added that no save has written yet: the row
// is the entry in progress, not a QSO of the log. Every save of the current
// QSO clears it (only the writes of the entry itself, by New and by the QSO
// initialisation, keep it), and the next opening of the log removes the row
// of an entry that a crash interrupted.
inline const QString kUnsavedEntryMark = QStringLiteral("~");

// The configuration window has finished loading.
void SetSetupLoaded(bool loaded);
bool GetSetupLoaded();

// The current QSO's unsaved-changes flag. Setting it enables or disables
// Log/Save and Undo, refreshes the caption when the flag changes, and
// clearing it clears the per-item marks and the change warnings.
void SetModified(bool modified, const QString& caller);
bool GetModified();
// A log is open and the current QSO has unsaved changes.
bool RecordModified();

// The program's name in captions: "Varnoke", or the product name the
// running program carries.
QString GetProgramName();
void SetProgramName(const QString& name);

// Rebuilds the main window's caption: the program's name and version (or
// "See <program> Errorlog.txt" once the error log has lines), the contest
// ID, the siblings' caption, then a status text or the open log's name,
// filtered mark, QSO count and QSL queue (" (no log open)" without a log),
// and the station callsign in braces; colours the QSO panel frames blue
// while the QSO is modified; refreshes the Capture caption. Nothing while
// the program is terminating.
void UpdateCaption(const QString& text);
// The error log received its first line of the run: the caption says so.
void ErrorLogExists();
// Where the caption reads the number of QSL queue entries; unset (or
// failing) the caption shows no queue.
void SetQSLQueueCounter(std::function<qint32()> counter);
const std::function<qint32()>& GetQSLQueueCounter();
// The Capture window's caption: "<program> Capture @ <current time> Z" in
// the configured date-time display form; nothing while the main window
// initialises.
void UpdateCaptureCaption();
// Whether the Capture window shows its notes box (Configuration// CaptureNotesVisible, True when missing or unreadable).
bool GetCaptureNotesVisible();
void UUpdateCaptureNotesVisible(bool visible);
// The Log Page Display is filtered (the caption says so).
void SetLogFiltered(bool filtered);
bool GetLogFiltered();
// The suffix naming the connected siblings: " [" + list + "]", or "" for
// an empty list.
void SetInteropCaption(const QString& list);
QString GetInteropCaption();

// The entity for which the entity-dependent items were last laid out (-1 none).
void SetLastFieldVisibilityDXCC(qint16 dxccId);
qint16 GetLastFieldVisibilityDXCC();

// The main module's current time (UTC), refreshed by the Capture window's clock.
void SetCurrentTime();
double GetCurrentTime();

// A new QSO is being entered in the main window, in the Capture window;
// setting the Capture flag True applies the transceiver's frequencies and
// mode at once. The transceiver band and mode last applied (cleared by
// ResetXcvrValues and by setting the Capture flag) tell a change apart.
// The updates themselves come with the main window (its transceiver updates).
void SetMainQSOActive(bool active);
bool GetMainQSOActive();
void SetCaptureQSOActive(bool active);
bool GetCaptureQSOActive();
QString GetLastXcvrBand();
void SetLastXcvrBand(const QString& band);
QString GetLastXcvrMode();
void SetLastXcvrMode(const QString& mode);
void ResetXcvrValues();

// The last callbook query failed because the callsign was not found.
bool LastQueryCallbookNotFound();
void SetLastQueryCallbookNotFound(bool notFound);

// Previous-QSO values were captured for the current callsign.
bool GetPrevQSOValid();
void SetPrevQSOValid(bool valid);

// ---- Writing the current QSO and the services around it.

// The begin time is empty, or fewer than 25 hour boundaries lie between it
// and now (a future begin is current); a text that is no date is not.
bool QSOisCurrent(const QString& begin);
// One beep when "Provide audible feedback" is checked.
void AudibleFeedback();
// Enables or disables the current QSO's item boxes, selectors and labels.
void SetFieldEnable(bool enabled);
// The per-item modified marks of the current QSO (cleared with the modified
// flag). Marking an item asks the main window for its change warnings (the
// QSOs already uploaded to the online services); ResetFieldModifiedMarks
// clears the marks alone.
void SetFieldModified(int item, bool modified, bool warn);
bool GetFieldModified(int item);
void ResetFieldModifiedMarks();
// The values carried into the next new QSO, per item ("" when none).
void SetPrevFieldValue(int item, const QString& text);
QString GetPrevFieldValue(int item);
// A value was recorded for the item (also an empty one).
bool PrevFieldHasValue(int item);
void ClearPrevFieldValues();
// The text recorded for the item whether it counts as present or not, and
// the presence alone (the carried-over values' persistence uses these).
QString RecordedPrevFieldValue(int item);
void SetPrevFieldPresent(int item, bool present);
// Fills the current QSO from its callsign, as far as its items are empty:
// the entity, continent and zones from the callsign's resolution, the begin
// time (now, UTC) and the station callsign; marks the QSO active and
// modified.
void InitializeQSO();
// Writes every item box of the current QSO, with its check, to the error log.
void LogFieldBoxes();
// A callsign the current QSO may carry: any text that is not empty, or with
// "Flag Invalid Callsigns" checked a text without the slashed zero that has
// the form of a callsign (letters and digits, at least one of each).
bool ValidCallsign(const QString& callsign);

// Every value above back to its start value (tests).
void ResetQSOEditState();

} // namespace CorvelModule
