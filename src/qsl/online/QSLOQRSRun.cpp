// The QSL tab's OQRS commands: "Download OQRS" runs an OQRS run with the
// key mask of its press (CTRL every request, ALT a file of the operator's),
// "Abort OQRS" ends the run under way.
#include "qsl/QSLTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/clublog/ClubLogClient.h"
#include "online/clublog/ClubLogOQRS.h"
#include "online/RequestChannel.h"
#include "platform/ui/Dialogs.h"

#include <optional>

bool QSLTab::InboundOQRSEnabled() {
    return !Options::ClubLogCallsign().trimmed().isEmpty() &&
           (Options::OQRSSetQSLSentCheck() || Options::OQRSSeteQSLQSLSentCheck() || Options::OQRSSetLoTWQSLSentCheck());
}

void QSLTab::GenerateOQRSCmd_MouseDown(int index, int, int shift, double, double) {
    if (index == 0)
        OQRSShift = static_cast<qint16>(shift);
}

void QSLTab::GenerateOQRSCmd_Click(int index) {
    if (index == 1) {
        // Abort: the transfer ends and every loop of the run sees the
        // command gone.
        try {
            ClubLogModule::ClubLogChannel().Abort();
        } catch (const std::exception&) {
        }
        GenerateOQRSCmd[1].setVisible(false);
        GenerateOQRSCmd[0].setVisible(true);
        return;
    }
    const qint16 shift = OQRSShift;
    // Given back once the buttons are put back, on a failure too.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                               "operation can be initiated"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        GenerateOQRSCmd[0].setVisible(false);
        GenerateOQRSCmd[1].setVisible(true);
        // The run sees the whole log.
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        if (!filters.GetLogFilter().isEmpty())
            filters.FilterClear(false);
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // CTRL alone or ALT alone; any other state is a plain click.
        const int mask = shift == 4 || shift == 2 ? shift : 0;
        ClubLogModule::ProcessOQRSRequests(mask, [this] { return !GenerateOQRSCmd[1].visible(); });
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.GenerateOQRSCmd_Click"));
    }
    lock.reset();
    GenerateOQRSCmd[0].setVisible(true);
    GenerateOQRSCmd[1].setVisible(false);
}
