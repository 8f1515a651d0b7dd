#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>

// The program's error and debug log, "ErrorLog.txt" in the program's folder.
// Every procedure hands its failures to ReportError; debug lines are written
// only while debug logging is on. Lines are stamped with the UTC time in
// milliseconds, and the first line of each run is preceded by the run header
// (see RunHeader.h). Each text is one line: its control characters (line
// breaks included) are written out as escapes ("\r", "\n", "\x00"...).
// Nothing here ever fails to its caller or shows anything.
namespace Common {

// Once the file has grown past this many bytes nothing more is written in the
// run and debug logging is switched off.
inline constexpr qint64 kErrorLogSizeLimit = 100000000;

void SetDebug(bool on);
bool GetDebug();

// The log has received a line in this run (or diagnostic mode was on at
// start-up); the main window's caption points to the log when it is set.
void SetErrorLogExists(bool exists);
bool GetErrorLogExists();

// Writes the text when debug logging is on.
void DebugLog(const QString& text);

// Appends one line whatever the debug flag says (and, first in a run, the header).
void WriteErrorLog(const QString& text);

// Appends "program error <number> in module <traceName>: <description>".
void ReportError(qint32 number, const QString& traceName);

// Reports a caught exception: a platform::Error under its own number,
// std::bad_alloc as 7 (out of memory), anything else as 51 (internal error).
void ReportError(const std::exception& e, const QString& traceName);
qint32 ErrorNumber(const std::exception& e);

// The standard description of a failure number (a generic text for numbers
// that have none).
QString ErrorDescription(qint32 number);
// The description a caught exception carries: a platform::Error's own text
// (the engine's words, as messages quote them), else the standard one.
QString ErrorDescription(const std::exception& e);

// The file written (set by Initialize; the default before that).
QString ErrorLogPathname();

} // namespace Common
