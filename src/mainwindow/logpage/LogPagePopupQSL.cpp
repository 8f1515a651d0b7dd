// The log grid's pop-up QSL commands on the current QSO: queueing it,
// confirming an SWL's report, Quick QSL (a card, LoTW, eQSL), its address
// and self-addressed prints, and its QSL text on the clipboard.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/sys/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/QSLPopupCommands.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/QSLTab.h"
#include "qsl/SWLWindow.h"

#include <optional>

namespace {

// The option of the group that is set first (0-3), -1 when none is.
int selectedMedium(const platform::forms::ControlArray<platform::forms::OptionButton>& options) {
    // A group need not have all four buttons, so exists() is asked before an index is used.
    for (int index = 0; index < 4; ++index)
        if (options.exists(index) && options[index].value())
            return index;
    return -1;
}

} // namespace

// Holds the lock only while pending edits are committed. It is set by hand and not by a scope
// object, because it has to be free again before the queueing starts.
void LogPageDisplay::popAddToQueue_Click() {
    const QString trace = QStringLiteral("CorvelMain.popAddToQueue_Click");
    try {
        if (logSession().lock().commandInProgress() || !CorvelModule::LogOpen())
            return;
        logSession().lock().SetCommandInProgress(true);
        CommitPendingEdits(trace);
        // The queueing takes the lock itself.
        logSession().lock().SetCommandInProgress(false);
        DXQSLModule::AddCurrentQSOToQueue();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        // An exception from the commit arrives with the lock still held; left so, it would block
        // every later command that checks it.
        logSession().lock().SetCommandInProgress(false);
    }
}

// On success this returns with the lock still held and the main window disabled, as the SWL window
// stays open after the call. Every other way out past the check must therefore release the lock
// itself.
void LogPageDisplay::popSWLAddToQueue_Click() {
    const QString trace = QStringLiteral("CorvelMain.popSWLAddToQueue_Click");
    try {
        if (!CorvelModule::LogOpen() || logSession().lock().commandInProgress())
            return;
        logSession().lock().SetCommandInProgress(true);
        CommitPendingEdits(trace);
        const QString call = CorvelModule::GetQSOField(LogPosition.recordset(), Item::Call);
        if (call.isEmpty()) {
            logSession().lock().SetCommandInProgress(false);
            return;
        }
        Common::DebugLog(trace + QStringLiteral(": ") + call);
        // The window gives the main window back, and the lock, when it is
        // left; until then the operator can start nothing else.
        SWL& window = swlWindow();
        // Set before Open so that the handler is in place whenever the window closes; without it
        // the main window would stay disabled.
        window.onClosed = [] { MainFrame::SetEnabled(true); };
        window.Open();
        MainFrame::SetEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        // Undoes both steps however far the command got, since the failure may have come before or
        // after the main window was disabled.
        MainFrame::SetEnabled(true);
        logSession().lock().SetCommandInProgress(false);
    }
}

namespace {

// Common path of the three Quick QSL commands: pending edits are settled first, then the QSL tab
// handles the current QSO. The destination is 0 for the card, 3 for eQSL and 4 for LoTW, and the
// trace names the command in the log and in error reports.
void quickQSL(LogPageDisplay& display, int destination, const char* trace) {
    try {
        if (!CorvelModule::LogOpen())
            return;
        display.CommitPendingEdits(QString::fromLatin1(trace));
        qslTab().QuickQSL(destination);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

void LogPageDisplay::popPrintQSLCard_Click() { quickQSL(*this, 0, "CorvelMain.popPrintQSLCard_Click"); }
void LogPageDisplay::popLotWUpload_Click() { quickQSL(*this, 4, "CorvelMain.popLotWUpload_Click"); }
void LogPageDisplay::popeQSLUpload_Click() { quickQSL(*this, 3, "CorvelMain.popeQSLUpload_Click"); }

// Prints the current QSO's address, or tells the operator that the QSO has none. A QSO without a
// call ends the command silently.
void LogPageDisplay::PopPrintMedia_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress() || !CorvelModule::LogOpen())
            return;
        // The lock is taken only after the check has passed. On an earlier return the optional is
        // still empty, so a refused click does not release the lock of the command that is
        // running.
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        CommitPendingEdits(scope.name());
        dao::Recordset& rs = LogPosition.recordset();
        const QString call = CorvelModule::GetQSOField(rs, Item::Call);
        if (call.isEmpty())
            return;
        Common::DebugLog(scope.name() + QStringLiteral(": ") + call);
        if (CorvelModule::GetQSOField(rs, Item::ADDRESS).isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("the selected QSO does not include an address"),
                                                platform::vbOKOnly, CorvelModule::GetProgramName());
        } else {
            // An entry of its own, printed alone and taken out again: the
            // entries queued before are neither printed nor touched.
            dao::Recordset clone = rs.clone();
            // The bookmark puts the clone on the display's current record, and the printing then
            // has a position of its own to work with.
            clone.setBookmark(rs.bookmark());
            // When no address option is set the medium passed on is -1.
            DXQSLModule::PrintQSOAddress(clone, selectedMedium(qslTab().AddressMode));
            clone.close();
        }
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Uses no QSO data, so nothing is committed first, although the log must still be open.
void LogPageDisplay::PopPrintSelfAddressedMedia_click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress() || !CorvelModule::LogOpen())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        qint16 count = 1;
        // Option 0 prints envelopes and option 3 prints labels; 1, 2 and -1 (none set) print
        // nothing.
        const int medium = selectedMedium(qslTab().SelfAddressedMediaCheck);
        if (medium == 0)
            DXQSLModule::PrintSelfAddressedEnvelopes(count);
        else if (medium == 3)
            DXQSLModule::PrintSelfAddressedLabels(3, count);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Empties the clipboard before anything else, so when there is no current QSO or its QSL text is
// empty, no earlier text stays behind to be pasted by mistake.
void LogPageDisplay::popQSLClipboard_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        platform::sys::clearClipboard();
        dao::Recordset& rs = LogPosition.recordset();
        // An open recordset with rows can still stand at BOF or EOF, where there is no current
        // record to read.
        if (!rs.isOpen() || rs.recordCount() == 0 || rs.eof() || rs.bof())
            return;
        const QString text = DXQSLModule::QSLClipboardText(rs);
        if (!text.isEmpty())
            platform::sys::setClipboardText(text);
    });
}
