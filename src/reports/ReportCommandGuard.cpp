/*
 * Runs a string of one-letter steps in the constructor and stops after the first one that refuses,
 * so a command only has to ask proceed afterwards. What H and S changed is undone by members
 * rather than by a destructor body, so it is also undone when a later step throws out of the
 * constructor. Members are destroyed in reverse order: the pointer comes back first, then the
 * command flag is released.
 */
#include "reports/ReportCommandGuard.h"

#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/ShellNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

ReportCommandGuard::PointerBack::~PointerBack() {
    // Below 0 means that H never ran, and the pointer is left alone.
    if (*pointer >= 0)
        logSession().lock().SetMousePointer(*pointer);
}

void ReportCommandGuard::pointerBusy() {
    // Only the first H saves the pointer; a second would save the hourglass and leave it showing
    // at the end.
    if (pointer_ < 0)
        pointer_ = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
}

ReportCommandGuard::ReportCommandGuard(const char* steps, const QString& questionTitle) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // With "BVSH" and another command in progress, the loop ends after B: no message appears, no
    // flag is set and the pointer does not change.
    for (const char* step = steps; *step && proceed_; ++step) {
        switch (*step) {
        case 'F':
            // A focus that cannot move stops no command.
            try {
                shellNotices().focusOnTrap();
            } catch (const std::exception&) {
            }
            break;
        case 'B':
            // B belongs before S in the steps, or the guard would meet its own flag and stop.
            if (logSession().lock().commandInProgress())
                proceed_ = false;
            break;
        case 'V':
        case 'v':
            if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
                shellNotices().showTab(0);
                if (*step == 'V')
                    dialogs.msgBox(QStringLiteral("the current QSO's invalid or missing essential items must be "
                                                  "corrected before another operation can be initiated"),
                                   platform::vbOKOnly, CorvelModule::GetProgramName());
                else
                    dialogs.msgBox(QStringLiteral("Before proceeding, correct the items on the Main window's 'Log "
                                                  "QSOs' tab whose labels are flashing"),
                                   platform::vbYesNo, questionTitle);
                proceed_ = false;
            }
            break;
        case 'S': command_.emplace(false); break;
        case 'H': pointerBusy(); break;
        case 'A': CorvelModule::SetReportAppendFlag(false); break;
        case 'Q': {
            LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
            // Answering No keeps the filter, and the command still goes on.
            if (!filter.GetLogFilter().isEmpty() &&
                dialogs.msgBox(QStringLiteral("the Log Page Display is currently filtered; do you wish this filter "
                                              "removed so that all QSOs are considered?"),
                               platform::vbYesNo, CorvelModule::GetProgramName()) == platform::vbYes) {
                filter.FilterClear(false);
                filterCleared_ = true;
            }
            break;
        }
        default: break;
        }
    }
}
