// The QSL configuration window's eQSL AG and LoTW membership updates of the
// Log Page Display's QSOs (the eQSL and LoTW pages' buttons). Each asks first
// and runs under the command lock.
#include "config/qslsetup/QSLSetup.h"

#include "common/ProcedureScope.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

// The membership updates' common course: no command running, a valid current
// QSO, Yes to the question, then the operation over the Log Page Display
// (its filter kept) under the command lock.
void RunMembershipUpdate(const QString& title, const QString& question, qint64 (*operation)(),
                         const Common::ProcedureScope& scope) {
    scope.guard([&] {
        if (logSession().lock().commandInProgress())
            return;
        if (!CorvelModule::CurrentQSOItemsValid(title, platform::vbYesNo))
            return;
        if (platform::Dialogs::current().msgBox(question, platform::vbYesNo, title) != platform::vbYes)
            return;
        // The hourglass shows over this window, not the main window; it and
        // the lock go back on every way out.
        CommandInProgressScope lock;
        struct BusyPointer {
            QWidget* window = qslSetup().window();
            BusyPointer() { window->setCursor(Qt::WaitCursor); }
            ~BusyPointer() { window->unsetCursor(); }
        } busy;
        operation();
    });
}
