#pragma once

#include <QString>
#include <QStringList>

// The command server's log of the transactions and refusals it notes for the
// operator: time-stamped lines, shown on request. Kept for the run.
namespace ServerLog {

// Adds the text as a line "yyyy-mm-dd hh:nn:ss text" (UTC).
void AppendEntry(const QString& text);
// Asks for the log to be shown.
void MakeVisible();
bool Visible();
QStringList Entries();
// Empty and not shown (tests).
void ResetServerLog();

} // namespace ServerLog
