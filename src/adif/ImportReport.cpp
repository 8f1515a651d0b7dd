/*
 * Counts and logs the problems found in imported records. IllegalRecord reports through
 * ImportReport, so a rejected record from a file raises both IllegalCount and ErrorCount, while
 * one that is not from a file raises neither.
 */
#include "adif/ImportReport.h"

#include "adif/ImportState.h"
#include "common/ErrorLog.h"

namespace ADIF {

void ImportReport(const QString& text, bool fromFile) {
    try {
        if (!fromFile) {
            Common::DebugLog(QStringLiteral("ADIF.ImportReport: ") + text);
            return;
        }
        ++importState().ErrorCount;
        Common::DebugLog(QStringLiteral("ADIF.ImportReport: ") + text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ImportReport"));
    }
}

void IllegalRecord(const QString& reason, bool fromFile) {
    try {
        // Set for either source, so the reason can be read back even where nothing is counted.
        importState().LastIllegalReason = reason;
        if (fromFile)
            ++importState().IllegalCount;
        ImportReport(QStringLiteral("Illegal - ") + reason + QStringLiteral(": ") + importedRecord().RecordText,
                     fromFile);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.IllegalRecord"));
    }
}

} // namespace ADIF
