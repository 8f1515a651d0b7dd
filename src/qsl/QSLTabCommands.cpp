// The QSL tab's queue commands: the destination's choice and arrangement,
// the three Add commands with Stop, the print or save button, and the queue
// grid's row styles and tips.
#include "qsl/QSLTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueFiles.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLSelection.h"

#include <optional>

namespace {

// These colour values hold red in the low byte, so 255 (0x0000FF) is pure red and 16777215
// (0xFFFFFF) is all three colours at full strength. QSLGrid_FetchRowStyle hands them to the grid
// as they are.
constexpr long kRowTextBlack = 0;
constexpr long kRowTextRed = 255;
constexpr long kRowBackgroundWhite = 16777215;

} // namespace

// The handlers capture this, so they are valid only while this tab stays alive at the same
// address. Stop starts hidden because no Add is running yet.
void QSLTab::wireQueueCommands() {
    StopAddCmd.setVisible(false);
    GenerateNeededCmd.onClick = [this] { GenerateNeededCmd_Click(); };
    GenerateRequestedCmd.onClick = [this] { GenerateRequestedCmd_Click(); };
    GenerateAllCmd.onClick = [this] { GenerateAllCmd_Click(); };
    StopAddCmd.onClick = [this] { StopAddCmd_Click(); };
    // The click handler takes no arguments, so the press is the event here that carries the Ctrl
    // and Alt state in shift. Both handlers are needed for a modified click to be told from a
    // plain one.
    PrintQSLQueueCmd.onMouseDown = [this](int button, int shift, double x, double y) {
        PrintQSLQueueCmd_MouseDown(button, shift, x, y);
    };
    PrintQSLQueueCmd.onClick = [this] { PrintQSLQueueCmd_Click(); };
    ProcessPrintedCmd.onClick = [this] { ProcessPrintedCmd_Click(); };
    ClearQSLDatabaseCmd.onClick = [this] { ClearQSLDatabaseCmd_Click(); };
    QSLPrintPreviewCheck.onClick = [this] { QSLPrintPreviewCheck_Click(); };
    QSLTDFHeaderCheck.onClick = [this] { QSLTDFHeaderCheck_Click(); };
    // The two colours are references to the grid's own variables. When the handler returns early,
    // the row keeps the colours the grid passed in.
    QSLGrid.onFetchRowStyle = [this](int row, long& foreColor, long& backColor) {
        QSLGrid_FetchRowStyle(row, foreColor, backColor);
    };
}

namespace {

// The debug names of the destinations.
const char* destinationName(int destination) {
    // The position in this table is the destination code, so the order must follow the codes: 3 is
    // eQSL, 4 is LoTW, 9 is Club Log and 10 is QRZ. A code outside 0 to 10 gives an empty name
    // instead of reading past the array.
    static const char* const names[] = {"QSLCards", "narrow labels", "wide labels", "eQSL",      "LoTW", "ADIF",
                                        "tab delimited", "SingleLabels", "ReplyCards", "Club Log", "QRZ"};
    return destination >= 0 && destination <= 10 ? names[destination] : "";
}

} // namespace

// Works in two stages: first decide whether a frozen queue forbids the change, then commit it.
// Committing records the new destination, stores it with the log's settings and rearranges the tab
// through ApplyQSLModeLayout. A refusal returns before any of the three, so the old destination
// stays in force.
void QSLTab::Do_QSLMode_Click(int index) {
    try {
        const int current = DXQSLModule::GetCurrentQSLMode();
        Common::DebugLog(QStringLiteral("CorvelMain.Do_QSLMode_Click, Index = ") + QString::number(index) +
                         QStringLiteral(", CurrentQSLMode = ") + QString::number(current));
        bool forbidden = false;
        // A frozen queue ties the QSOs in it to the kind of destination they were queued for, so
        // the rule depends on the current destination. Without a freeze, forbidden stays false and
        // any choice is accepted.
        if (DXQSLModule::GetCurrentQSLModeFrozen()) {
            switch (current) {
            case 0: case 1: case 2: case 5: case 6: case 7: case 8:
                // Printed and file destinations may change among themselves.
                forbidden = QSLTabLink::IsOnlineDestination(index);
                break;
            case QSLTabLink::kQSLModeEQSL:
            case QSLTabLink::kQSLModeLotW:
                // An online queue cannot move to another destination. With 3 current, choosing 4
                // or 0 is forbidden, while choosing 3 again passes; that is what lets the restored
                // button's own click go through without a second message.
                forbidden = index != current && index >= 0 && index <= 10;
                break;
            case QSLTabLink::kQSLModeClubLog:
            case QSLTabLink::kQSLModeQRZ:
                // These two upload the log and not the queue, so a freeze is unexpected here. It
                // is reported, but forbidden stays false and the change goes ahead.
                Common::ReportError(0, QStringLiteral("CorvelMain.Do_QSLMode_Click: QSL Queue frozen with "
                                                      "CurrentQSLMode set to ClubLog or QRZ"));
                break;
            default: break;
            }
        }
        // While a log is opening the refusal is skipped, so the requested destination is applied
        // without a message box even if the queue is frozen.
        if (forbidden && !CorvelModule::LogOpening()) {
            Common::DebugLog(QStringLiteral("CorvelMain.Do_QSLMode_Click: QSL Mode is frozen, restoring previous setting"));
            // Selecting it again runs its click, which finds it current.
            if (QSLMode.exists(current))
                QSLMode[current].setValue(true);
            // Pending events are handled before the modal message, so the restored button can be
            // drawn while the message is on screen.
            platform::forms::doEvents();
            const QString requested = QSLMode.exists(index) ? QSLMode[index].caption() : QString();
            const QString held = QSLMode.exists(current) ? QSLMode[current].caption() : QString();
            platform::Dialogs::current().msgBox(
                QStringLiteral("Can't change QSL Via setting to '") + requested +
                    QStringLiteral("' when the QSL Queue contains QSOs; either complete the '") + held +
                    QStringLiteral("' QSLing operation, or clear the QSL Queue."),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        // Recorded before the layout runs, because the print command and the grid's row colours
        // ask DXQSLModule for the destination and must agree with what the tab shows.
        DXQSLModule::SetCurrentQSLMode(index);
        if (CorvelModule::LogOpen() || CorvelModule::LogOpening())
            CorvelModule::UpdateLogSetting(QStringLiteral("QSLMode"), QString::number(index));
        ApplyQSLModeLayout(index);
        Common::DebugLog(QStringLiteral("CorvelMain.Do_QSLMode_Click: QSLmode set to ") +
                         QString::fromLatin1(destinationName(index)));
        Common::DebugLog(QStringLiteral("CorvelMain.Do_QSLMode_Click complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DO_QSLMode_Click, Index = ") + QString::number(index));
    }
}

// The Add commands: nothing while a command runs; an invalid current QSO
// sends the operator to it; a filtered Log Page Display may be shown whole
// first; then the pass under the command lock.
void QSLTab::runFill(void (*operation)(), const Common::ProcedureScope& procedure) {
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // Tested before any dialog, so a click during a running command ends silently, with no
        // question asked and no tab changed.
        if (logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                               "operation can be initiated"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        const QString filter = display.GetLogFilter();
        if (!filter.isEmpty()) {
            // Keeps a long filter from making the message box unmanageable: 850 characters are
            // shown whole, while 851 are cut to the first 850 followed by " ...".
            const QString shown = filter.size() > 850 ? filter.left(850) + QStringLiteral(" ...") : filter;
            // Answering No does not cancel the command; the operation then runs with the filter
            // still in place. Only Yes clears it.
            if (platform::Dialogs::current().msgBox(
                    QStringLiteral("the Log Page Display is currently filtered: \r\n\r\n") + shown +
                        QStringLiteral("\r\n\r\nDo you wish this filter removed so that all QSOs are available for QSL "
                                       "operations?"),
                    platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes)
                display.FilterClear(false);
        }
        Common::DebugLog(procedure.name());
        // Taken after the last question, so the early returns above never hold the lock. The
        // optional releases it when the method ends, whether the operation returned or threw.
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        operation();
    } catch (const std::exception& e) {
        procedure.report(e);
    }
}

// The three Add clicks differ in the operation and the procedure name they pass; the guards, the
// lock and the error report are all in runFill.
void QSLTab::GenerateNeededCmd_Click() {
    runFill(&DXQSLModule::GenerateNeededQSLs, Common::ProcedureScope("corvelmain"));
}
void QSLTab::GenerateRequestedCmd_Click() {
    runFill(&DXQSLModule::GenerateRequestedQSLs, Common::ProcedureScope("corvelmain", "GeneratedRequestedCmd_Click"));
}
// "All" here means the QSOs in the Log Page Display, so runFill's question about removing the
// filter decides how many are considered.
void QSLTab::GenerateAllCmd_Click() {
    runFill(&DXQSLModule::GenerateLogPageDisplayQSLs, Common::ProcedureScope("CorvelMain"));
}

// Unlike the Add commands, this does not test the command lock: the Add it has to stop is holding
// that lock, and the test would make Stop do nothing.
void QSLTab::StopAddCmd_Click() {
    try {
        DXQSLModule::StopAdd();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.StopAddCmd_Click"));
    }
}

// Nothing while a command runs or the current QSO has items to correct; an
// empty queue is said so (Club Log and QRZ upload the log, not the queue).
void QSLTab::PrintQSLQueueCmd_Click() {
    try {
        if (!mayRunQueueCommand())
            return;
        const int destination = DXQSLModule::GetCurrentQSLMode();
        // The count matters only for destinations that read the queue. With Club Log or QRZ
        // chosen, a count of 0 still goes on to PrintQSLQueue.
        if (destination != QSLTabLink::kQSLModeClubLog && destination != QSLTabLink::kQSLModeQRZ &&
            DXQSLModule::QSLQueueCount() <= 0) {
            platform::Dialogs::current().msgBox(QStringLiteral("the QSL Queue is empty"), platform::vbOKOnly,
                                                CorvelModule::GetProgramName());
            return;
        }
        logSession().lock().SetCommandInProgress(true);
        // The destination buttons are disabled so that the choice cannot change under a running
        // job.
        QSLModeFrame.setEnabled(false);
        // The job releases the lock and the frame (an upload that goes on
        // after the click when it completes).
        DXQSLModule::PrintQSLQueue();
        if (!logSession().lock().commandInProgress())
            QSLModeFrame.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmain.PrintQSLQueueCmd_Click"));
        // A job that threw may not have reached its own release, so the lock and the frame are
        // both given back here. Otherwise the commands that test the lock would stay blocked.
        logSession().lock().SetCommandInProgress(false);
        QSLModeFrame.setEnabled(true);
    }
}

QString QSLTab::QSLGrid_FetchCellTips(int row, int colIndex) {
    try {
        if (!Options::TooltipsCheckbox())
            return QString();
        const QString entryTip = QStringLiteral(
            "QSL queue: double-click for QSL Editor, ALT-double-click to also invoke Quindle lookup; CTRL-double-click "
            "to display QSO");
        // Column -1 gets the entry tip before the queue count is looked at, so it shows even over
        // an empty queue.
        if (colIndex == -1)
            return entryTip;
        if (colIndex < 0 || DXQSLModule::QSLQueueCount() == 0)
            return QString();
        if (row >= 0)
            return entryTip;
        // Row -1 is the heading row. Row -1 with column 2 gives that field's heading tip, while
        // row -2, or a column at or beyond the field count, gives no tip.
        if (row < -1 || colIndex >= DXQSLModule::kQSLQueueFieldCount)
            return QString();
        return DXQSLModule::QueueHeadingTip(colIndex);
    } catch (const std::exception&) {
        return QString();
    }
}

void QSLTab::QSLGrid_FetchRowStyle(int row, long& foreColor, long& backColor) {
    try {
        platform::forms::RecordsetModel* model = QSLGrid.model();
        if (!model || model->rowCount() <= 0)
            return;
        // Looks a value up by field name and not by position, so the result does not depend on the
        // order of the model's columns.
        auto cell = [model, row](int field) {
            return model->storedText(row, model->columnOf(DXQSLModule::QSLQueueField(field).FieldName));
        };
        backColor = kRowBackgroundWhite;
        if (Options::DisplayLotWeQSLStatus())
            backColor = Link<LogDisplayLink>::current().MembershipBackgroundColor(
                cell(DXQSLModule::QueueField::LOTW_MEMBER).toUpper() == QLatin1String("Y"),
                cell(DXQSLModule::QueueField::EQSL_MEMBER).toUpper() == QLatin1String("A"));
        foreColor = kRowTextBlack;
        const int destination = DXQSLModule::GetCurrentQSLMode();
        // eQSL and LoTW need no postal address, so their rows stay black. The other destinations
        // go on to the address test.
        if (destination == QSLTabLink::kQSLModeEQSL || destination == QSLTabLink::kQSLModeLotW)
            return;
        if (cell(DXQSLModule::QueueField::QSL_SENT_VIA).toUpper() == QLatin1String("B"))
            return;
        const QString address = cell(DXQSLModule::QueueField::ADDRESS);
        // One character other than a line feed, carriage return or space counts as an address.
        // "\r\n  " is therefore treated as empty and the row turns red, while "\r\nK" leaves it
        // black.
        for (const QChar c : address)
            if (c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char(' '))
                return;
        // Not through the bureau and no address to send it to.
        foreColor = kRowTextRed;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLGrid_FetchRowStyle"));
    }
}
