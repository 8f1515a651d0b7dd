/*
 * Turns the QSL tab to its running look for a long walk over the log and back again, and tells the
 * walk when to end. The constructor keeps the log's pathname and the frame's caption, which next()
 * and the restoring methods use later. Each method asks QueueTab() anew and leaves the controls
 * alone when it gives no tab.
 */
#include "qsl/queue/QueuePassGuard.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/QSLTab.h"

namespace DXQSLModule {

namespace {

void showAddButtons(QSLTab& tab, bool show) {
    tab.GenerateNeededCmd.setVisible(show);
    tab.GenerateRequestedCmd.setVisible(show);
    tab.GenerateAllCmd.setVisible(show);
    tab.StopAddCmd.setVisible(!show);
    tab.QSLGrid.setVisible(show);
}

} // namespace

QueuePassGuard::QueuePassGuard() : logPathname_(CorvelModule::GetLogPathname()) {
    // A Stop left over from an earlier pass would otherwise end this one at its first next().
    ClearStopAddFlag();
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    if (QSLTab* tab = QueueTab()) {
        savedCaption_ = tab->PrintQueueFrame.caption();
        showAddButtons(*tab, false);
    }
}

QueuePassGuard::~QueuePassGuard() { restore(); }

void QueuePassGuard::endPasses() {
    if (QSLTab* tab = QueueTab()) {
        tab->StopAddCmd.setVisible(false);
        tab->QSLGrid.setVisible(true);
        tab->PrintQueueFrame.setCaption(savedCaption_);
    }
}

void QueuePassGuard::restore() {
    if (restored_)
        return;
    // Set before the work, so the destructor does not repeat a restore that failed halfway.
    restored_ = true;
    try {
        if (QSLTab* tab = QueueTab()) {
            showAddButtons(*tab, true);
            tab->PrintQueueFrame.setCaption(savedCaption_);
        }
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.QueuePassGuard"));
    }
}

bool QueuePassGuard::next(const std::function<QString()>& caption) {
    if (yield_.due()) {
        if (QSLTab* tab = QueueTab())
            tab->PrintQueueFrame.setCaption(caption());
        yield_.yieldNow();
    }
    // Asked after the yield, because a press of Stop is handled among the pending events.
    if (GetStopAddFlag())
        return false;
    // Events run by the yield may also have closed the log or opened another, hence the comparison
    // of pathnames.
    return CorvelModule::LogOpen() && CorvelModule::GetLogPathname() == logPathname_;
}

} // namespace DXQSLModule
