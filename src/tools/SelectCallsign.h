#pragma once

#include <QString>
#include <QStringList>

namespace CorvelModule {

// The callsigns of a callsign file's text: each line without its leading
// and trailing blanks (a tab stays), cut before its first comma, in
// capitals, each once; empty lines give none.
QStringList CallsignFileCallsigns(const QString& text);

// Asks for a text file of callsigns and sets Select to "Y" in the QSOs of
// the Log Page Display (its filter applies) whose callsign the file lists,
// without regard to case, in one statement set and one transaction. An
// unsaved edit of the current QSO is saved first, and the display and the
// current QSO's boxes read their rows again after. Cancel changes nothing.
// The number of QSOs marked (-1 when nothing was done).
qint64 SelectCallsign();

} // namespace CorvelModule
