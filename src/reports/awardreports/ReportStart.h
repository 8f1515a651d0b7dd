#pragma once

#include <QString>

// The first steps the minor award reports share: the empty Log Page Display
// and the report file that cannot be opened, each told the way the reports
// tell them.
namespace reportstart {

// True when the Log Page Display shows QSOs. Otherwise, with an empty
// pathname (the operator's button), "No QSOs match the current filter" is
// shown under the title "<reportName> Report Generator"; with a pathname (a
// script) nothing is shown.
bool DisplayHasQSOs(const QString& pathname, const QString& reportName);

// "Unable to open the file <pathname> for output; <what> cannot be
// generated", under the program's name.
void TellCannotOpen(const QString& pathname, const char* what);

} // namespace reportstart
