/*
 * Builds the report without checking the strength's range: 7 gives "57" for phone and "579" for
 * other modes.
 */
#include "mainwindow/QSOEntryServices.h"

#include "common/Modes.h"

namespace CorvelModule {

QString ExpandSignalReport(int strength, const QString& mode) {
    const QString digit = QString::number(strength);
    if (Common::IsPhoneMode(mode.trimmed()))
        return QStringLiteral("5") + digit;
    return QStringLiteral("5") + digit + QStringLiteral("9");
}

} // namespace CorvelModule
