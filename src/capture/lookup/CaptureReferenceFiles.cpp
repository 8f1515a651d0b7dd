// The reference files the Capture items read when they are missing.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/MessageWindows.h"
#include "logdb/qso/QSOEditState.h"

// Reports a missing reference once per key, for as long as MissingReferencesShown holds that key.
// The key is the path when there is one, so two items that need the same file share one message.
void Capture::NoteMissingReference(const QString& what, const QString& pathname) {
    Common::ProcedureScope("Capture").guard([&] {
        const QString key = pathname.isEmpty() ? what : pathname;
        if (MissingReferencesShown.contains(key))
            return;
        // Recorded before the log and the box, so a failure in either does not bring the message
        // back on the next call.
        MissingReferencesShown << key;
        const QString where = pathname.isEmpty() ? QString() : QStringLiteral(" (") + pathname + QLatin1Char(')');
        Common::WriteErrorLog(QStringLiteral("Capture: ") + what + QStringLiteral(" is not installed") + where);
        MessageModule::DisplayMessageBox(what + QStringLiteral(" is not installed") + where +
                                             QStringLiteral("; the item takes what you type."),
                                         0, CorvelModule::GetProgramName());
    });
}
