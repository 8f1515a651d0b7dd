#pragma once

#include <QString>
#include <functional>

// Start and end of the common services' log state, and the header that the
// error log receives before the first line of each run: program version,
// paths, operating system, locale, code pages, separators, connected suite
// applications and monitors.
namespace Common {

// Resets the log state and prepares the common values; an empty pathname
// selects ErrorLog.txt in the program's folder.
void Initialize(const QString& logPathname = QString());

// Writes the shut-down line when the log was written in this run.
void Terminate();

// Writes the monitor count and each monitor's size and rectangle to the open
// log file (the run header calls it).
void LogMonitorInfo();

// The suite applications connected at this moment, as the sibling links
// describe them: empty, or "[" + nicknames joined by "," + "]". Set by the
// sibling-link code; unset means none.
void SetInteropCaptionHook(std::function<QString()> hook);

// Called once the run header has been written, so the main window can
// rebuild its caption (which points to the log once it has content).
void SetErrorLogExistsHook(std::function<void()> hook);

// Values recorded by Initialize for window placement: the primary screen's
// size in pixels and the Windows\DualMonitor setting.
int GetPrimaryScreenWidth();
int GetPrimaryScreenHeight();
bool GetDualMonitor();

} // namespace Common
