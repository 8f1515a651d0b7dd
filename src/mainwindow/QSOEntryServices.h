#pragma once

#include <QString>

namespace CorvelModule {

// The signal report for a strength 1-9 typed with Ctrl: "5" and the digit
// for a phone mode, "5", the digit and "9" for any other mode.
QString ExpandSignalReport(int strength, const QString& mode);

} // namespace CorvelModule
