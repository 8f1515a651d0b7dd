#pragma once

#include <QString>
#include <QtGlobal>

// The module values of the QSO being edited in the main window and of the
// main window's caption, as start-up gives them their start values and the
// rest of the program reads and sets them.
namespace CorvelModule {

// The configuration window has finished loading.
void SetSetupLoaded(bool loaded);
bool GetSetupLoaded();

// The current QSO's unsaved-changes flag. Setting it writes a debug line
// and refreshes the caption when the flag changes.
void SetModified(bool modified, const QString& caller);
bool GetModified();
// A log is open and the current QSO has unsaved changes.
bool RecordModified();

// The program's name in captions: "Varnoke", or the product name the
// running program carries.
QString GetProgramName();
void SetProgramName(const QString& name);

// Rebuilds the main window's caption: the program's name and version, the
// open log's name and QSO count (" (no log open)" without a log), the
// filtered mark and the siblings' caption. Nothing while the program is
// terminating.
void UpdateCaption(const QString& text);
// The Log Page Display is filtered (the caption says so).
void SetLogFiltered(bool filtered);
bool GetLogFiltered();
// The suffix naming the connected siblings.
void SetInteropCaption(const QString& caption);
QString GetInteropCaption();

// The entity for which the entity-dependent items were last laid out (-1 none).
void SetLastFieldVisibilityDXCC(qint16 dxccId);
qint16 GetLastFieldVisibilityDXCC();

// The main module's current time (UTC), refreshed by the Capture window's clock.
void SetCurrentTime();
double GetCurrentTime();

// A new QSO is being entered in the main window, in the Capture window.
void SetMainQSOActive(bool active);
bool GetMainQSOActive();
void SetCaptureQSOActive(bool active);
bool GetCaptureQSOActive();

// The transceiver frequency and mode last applied to the active QSO.
QString GetLastXcvrFreq();
QString GetLastXcvrMode();
void ResetXcvrValues();

// The last callbook query failed because the callsign was not found.
bool LastQueryCallbookNotFound();
void SetLastQueryCallbookNotFound(bool notFound);

// Previous-QSO values were captured for the current callsign.
bool GetPrevQSOValid();
void SetPrevQSOValid(bool valid);

// The texts of the last logged-QSO error message (the next one is always
// shown after a reset).
void ResetLogFieldBoxesMessage();

} // namespace CorvelModule
