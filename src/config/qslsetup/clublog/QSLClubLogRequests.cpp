// The Club Log page's batch command over the logged QSOs: "Clear Selected
// Requests" (the sent items that inbound OQRS requests set, chosen by the
// frame's three options, cleared in every logged QSO). It asks first and runs
// under the command lock.
#include "config/qslsetup/clublog/QSLClubLogPage.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "tools/LogBatchSelection.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/ShellNotices.h"

namespace {

// The items named in the question and its title, by the options checked.
struct ClearingTexts {
    QString items, shortList;
};

ClearingTexts clearingTexts(bool qsl, bool eqsl, bool lotw) {
    if (qsl && eqsl && lotw)
        return {QStringLiteral("'QSL Sent', 'QSL Sent Date', 'eQSL QSL Sent', 'eQSL QSL Sent Date', 'LoTW QSL Sent', and "
                               "'LoTW QSL Sent Date'"),
                QStringLiteral("'QSL Sent', 'eQSL Sent', and 'LoTW Sent'")};
    if (qsl && eqsl)
        return {QStringLiteral("'QSL Sent', 'QSL Sent Date, 'eQSL QSL Sent', and 'eQSL QSL Sent Date''"),
                QStringLiteral("'QSL Sent' and 'eQSL Sent'")};
    if (qsl && lotw)
        return {QStringLiteral("'QSL Sent', 'QSL Sent Date', 'LoTW QSL Sent', and 'LoTW QSL Sent Date'"),
                QStringLiteral("'QSL Sent' and 'LoTW Sent'")};
    if (qsl)
        return {QStringLiteral("'QSL Sent' and 'QSL Sent Date'"), QStringLiteral("'QSL Sent'")};
    if (eqsl && lotw)
        return {QStringLiteral("'eQSL QSL Sent', 'eQSL QSL Sent Date', 'LoTW QSL Sent' and 'LoTW QSL Sent Date'"),
                QStringLiteral("'eQSL Sent' and 'LoTW Sent'")};
    if (eqsl)
        return {QStringLiteral("'eQSL QSL Sent' and 'eQSL QSL Sent Date'"), QStringLiteral("'eQSL Sent'")};
    if (lotw)
        return {QStringLiteral("'LoTW QSL Sent' and 'LoTW QSL Sent Date'"), QStringLiteral("'LoTW Sent'")};
    return {};
}

} // namespace

void QSLClubLogPage::wireOQRSRequests() {
    OQRSClearRequestsCmd.setToolTipText(
        QStringLiteral("with an option above checked, clears its sent item and date in all logged QSOs"));
    OQRSClearRequestsCmd.onClick = [this] { OQRSClearRequestsCmd_Click(); };
    UpdateOQRSClearRequestsCmd();
}

// Enabled while an option is checked, its tool tip naming what it clears;
// with none checked the tool tip stays as it was.
void QSLClubLogPage::UpdateOQRSClearRequestsCmd() {
    const QString items = EnabledOQRSItems();
    OQRSClearRequestsCmd.setEnabled(!items.isEmpty());
    if (!items.isEmpty())
        OQRSClearRequestsCmd.setToolTipText(QStringLiteral("when clicked, clears the ") + items +
                                            QStringLiteral(" items in all logged QSOs"));
}

void QSLClubLogPage::OQRSClearRequestsCmd_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        if (logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            logDisplayNotices().focusFilterBox();
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                               "operation can be initiated"),
                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        const ClearingTexts texts = clearingTexts(OQRSSetQSLSentCheck.value() == 1, OQRSSeteQSLQSLSentCheck.value() == 1,
                                                  OQRSSetLoTWQSLSentCheck.value() == 1);
        if (texts.items.isEmpty())
            return;
        if (platform::Dialogs::current().msgBox(QStringLiteral("Clear the ") + texts.items +
                                                    QStringLiteral(" items in all QSOs in the Log?"),
                                                platform::vbYesNo,
                                                QStringLiteral("Varnoke: Confirm ") + texts.shortList +
                                                    QStringLiteral(" Clearing")) != platform::vbYes)
            return;
        CommandInProgressScope lock(true);
        // Every logged QSO is shown, and cleared.
        Link<LogDisplayFilterLink>::current().FilterClear(false);
        CorvelModule::ClearQSLeQSLLoTWRequests();
    });
}
