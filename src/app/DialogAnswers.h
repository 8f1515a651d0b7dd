#pragma once

#include <QString>

namespace app {

// Headless runs (tests of the built program): when VARNOKE_DIALOG_ANSWERS
// names a file, the program's boxes are answered from it instead of being
// shown. One answer per line, in the order the boxes come:
//   msgbox <number>   a message box's button (1 OK, 6 Yes, 7 No, ...)
//   input <text>      an input box's text (nothing after "input": Cancel)
// A box with no answer left is answered with its default (OK, Cancel) and
// reported on standard error. Returns false when the file cannot be read.
bool InstallDialogAnswers(const QString& pathname);

} // namespace app
