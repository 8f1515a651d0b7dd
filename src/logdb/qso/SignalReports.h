#pragma once

#include <QString>

namespace CorvelModule {

// "5", the strength, and "9" unless the mode is a phone mode.
QString ExpandSignalReport(qint16 strength, const QString& theMode);

} // namespace CorvelModule
