// The queue's completion commands on the QSL tab: Update Log, Clear, the
// print button's key state, and the saving of the print and file options.
#include "qsl/QSLTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueUploads.h"

#include <optional>

namespace {

void saveQSLSetting(const char* key, int value) {
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(key), QString::number(value));
}

} // namespace

bool QSLTab::mayRunQueueCommand() {
    if (logSession().lock().commandInProgress())
        return false;
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        shellNotices().showTab(0);
        platform::Dialogs::current().msgBox(
            QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                           "operation can be initiated"),
            platform::vbOKOnly, QStringLiteral("Varnoke"));
        return false;
    }
    return true;
}

void QSLTab::ProcessPrintedCmd_Click() {
    const Common::ProcedureScope scope("corvelmain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (!mayRunQueueCommand())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        DXQSLModule::ProcessPrintedQSLs();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSLTab::ClearQSLDatabaseCmd_Click() {
    const Common::ProcedureScope scope("corvelmain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (!mayRunQueueCommand())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        DXQSLModule::ClearQSLDatabase(false);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSLTab::PrintQSLQueueCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        PrintQSLQueueShift = static_cast<qint16>(shift);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmain.PrintQSLQueueCmd_MouseDown"));
    }
}

// The key state of the button's latest mouse-down, whoever started the job
// that reads it: a press from the keyboard, Sync All or Quick QSL upload as
// that press chose.
int QSLTab::GetPrintQSLQueueShift() {
    try {
        return PrintQSLQueueShift;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmain.GetPrintQSLQueueShift"));
        return 0;
    }
}

void QSLTab::QSLPrintPreviewCheck_Click() {
    try {
        if (!DXQSLModule::GetSuppressQSLInfoSave())
            saveQSLSetting("QSLPrintPreview", QSLPrintPreviewCheck.value());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLPrintPreviewCheck_Click"));
    }
}

void QSLTab::QSLTDFHeaderCheck_Click() {
    try {
        saveQSLSetting("QSLTDFHeader", QSLTDFHeaderCheck.value());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLTDFHeaderCheck_Click"));
    }
}
