#pragma once

#include <QString>
#include <functional>

// Ending the program at once, without its shutdown sequence: what the program
// does when a database it cannot run without is missing or unreadable.
namespace Common {

// Shows the message (OK button, the program's name as title) through the
// dialog seam, then ends the program. Returns only when a test has installed
// a handler that does not end the process.
void TerminateProgram(const QString& message);

// Ends the program now: the installed handler, or by default the process ends
// with exit status 1 without running any window's unload handling.
void EndProgram();

// Installs the handler EndProgram calls (tests record the call instead of
// ending the process); an empty function restores the default.
void SetEndProgramHandler(std::function<void()> handler);

} // namespace Common
