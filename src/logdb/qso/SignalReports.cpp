/*
 * Builds a signal report text, turning a standard exception into a log entry and an empty result.
 */
#include "logdb/qso/SignalReports.h"

#include "common/ErrorLog.h"
#include "common/Modes.h"

namespace CorvelModule {

QString ExpandSignalReport(qint16 strength, const QString& theMode) {
    try {
        // Strength 7 gives "57" in a phone mode, otherwise "579".
        return QStringLiteral("5") + QString::number(strength) +
               (Common::IsPhoneMode(theMode) ? QString() : QStringLiteral("9"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ExpandSignalReport"));
        return QString();
    }
}

} // namespace CorvelModule
