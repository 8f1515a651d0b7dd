// The QSL configuration window's batch commands over the logged QSOs: "Clear
// Selected Requests" (the sent items that inbound OQRS requests set, chosen by
// the frame's three options, cleared in every logged QSO) and the eQSL AG and
// LoTW membership updates of the Log Page Display's QSOs. Each asks first and
// runs under the command lock.
#include "config/QSLSetup.h"

#include "common/ErrorLog.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogSession.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "tools/LogBatchSelection.h"
#include "tools/MembershipUpdates.h"

namespace {

// The items named in the question and its title, by the options checked.
struct ClearingTexts {
    // The first text lists the items in full for the question, the second is the short form for
    // the dialog's title. Both are filled together or left empty together.
    QString items, shortList;
};

// Maps the three checked options to one of seven fixed wordings. The wording only informs the
// operator; it does not steer what gets cleared, so it has to agree with what the clearing does
// for the same options.
ClearingTexts clearingTexts(bool qsl, bool eqsl, bool lotw) {
    // The tests run from the widest combination to the narrowest, and the order matters because
    // each relies on the earlier ones having returned. With QSL and LoTW checked, the first two
    // tests fail for want of a third option and of eQSL, and the third matches. If the test for
    // QSL alone came first, it would catch that case and leave LoTW out of the question.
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
    // With no option checked both texts are empty, which the click handler takes as nothing to do.
    return {};
}

} // namespace

void QSLSetup::wireOQRSRequests() {
    OQRSClearRequestsCmd.setToolTipText(
        QStringLiteral("with an option above checked, clears its sent item and date in all logged QSOs"));
    OQRSClearRequestsCmd.onClick = [this] { OQRSClearRequestsCmd_Click(); };
    // Runs after the general tool tip is set, because it replaces that tip only when an option is
    // already checked. In the reverse order the general text would overwrite the specific one.
    UpdateOQRSClearRequestsCmd();
    UpdateeQSLMembershipCmd.onClick = [this] { UpdateeQSLMembershipCmd_Click(); };
    UpdateLotWMembershipCmd.onClick = [this] { UpdateLotWMembershipCmd_Click(); };
    UpdateeQSLMembershipCmd.setToolTipText(
        QStringLiteral("click to set the eQSL Member item to 'A' for each QSO in the Log Page Display whose callsign "
                       "is found in the 'eQSL Authenticity Guaranteed' database"));
    UpdateLotWMembershipCmd.setToolTipText(
        QStringLiteral("click to set the LoTW Member item to 'Y' for each QSO in the Log Page Display whose callsign "
                       "is found in the 'known LoTW participants' database and has uploaded within the 'Maximum age' "
                       "specified above or has uploaded after the QSO"));
}

namespace {

// The membership updates' common course: no command running, a valid current
// QSO, Yes to the question, then the operation over the Log Page Display
// (its filter kept) under the command lock.
void runMembershipUpdate(const QString& title, const QString& question, qint64 (*operation)(),
                         const char* trace) {
    // The try block covers the checks, the question and the operation, so a standard exception
    // from any of them ends in the error log under the calling handler's name instead of leaving
    // the click.
    try {
        // While another command runs the click is dropped without a message.
        if (logSession().commandInProgress())
            return;
        // An invalid current QSO stops the update before the question is put. The tab is brought
        // up first, so the labels the message speaks of are in view.
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(QStringLiteral("Before proceeding, correct the items on the Main "
                                                               "window's 'Log QSOs' tab whose labels are flashing"),
                                                platform::vbYesNo, title);
            return;
        }
        // Any answer but Yes ends here, before the lock is taken.
        if (platform::Dialogs::current().msgBox(question, platform::vbYesNo, title) != platform::vbYes)
            return;
        // The lock is a local of the try block, so it is destroyed when the operation returns and
        // also when it throws, before the catch reports the error.
        CommandInProgressScope lock(true);
        operation();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

void QSLSetup::UpdateeQSLMembershipCmd_Click() {
    runMembershipUpdate(QStringLiteral("Varnoke: Confirm eQSL AG membership update"),
                        QStringLiteral("Set eQSL Member to 'A' for all QSOs in the Log Page Display whose callsign is "
                                       "found in the 'eQSL.cc Authenticity Guaranteed' database?"),
                        &CorvelModule::UpdateLogPageDisplayeQSLMembership, "QSLSetup.UpdateeQSLMembershipCmd_Click");
}

void QSLSetup::UpdateLotWMembershipCmd_Click() {
    // The number only chooses the wording; the operation gets no argument from here. Empty or
    // non-numeric text converts to 0 and leaves the age out of the question, while "12" adds "and
    // has uploaded within the past 12 months".
    const int months = MaxLotWUploadAge.text().trimmed().toInt();
    const QString database = QStringLiteral(
        "Set LotW Member to 'Y' for all QSOs in the Log Page Display whose callsign is found in the 'known LotW "
        "participants' database");
    runMembershipUpdate(QStringLiteral("Varnoke: Confirm LotW membership update"),
                        months != 0 ? database + QStringLiteral(" and has uploaded within the past ") +
                                          MaxLotWUploadAge.text() + QStringLiteral(" months")
                                    : database + u'?',
                        &CorvelModule::UpdateLogPageDisplayLotWMembership, "QSLSetup.UpdateLotWMembershipCmd_Click");
}

// Enabled while an option is checked, its tool tip naming what it clears;
// with none checked the tool tip stays as it was.
void QSLSetup::UpdateOQRSClearRequestsCmd() {
    // An empty list of items stands for no option checked and disables the button.
    const QString items = EnabledOQRSItems();
    OQRSClearRequestsCmd.setEnabled(!items.isEmpty());
    if (!items.isEmpty())
        OQRSClearRequestsCmd.setToolTipText(QStringLiteral("when clicked, clears the ") + items +
                                            QStringLiteral(" items in all logged QSOs"));
}

void QSLSetup::OQRSClearRequestsCmd_Click() {
    try {
        if (logSession().commandInProgress())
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
        // The options are read at the click, so the question shows their present state. Only the
        // value 1 counts as checked.
        const ClearingTexts texts = clearingTexts(OQRSSetQSLSentCheck.value() == 1, OQRSSeteQSLQSLSentCheck.value() == 1,
                                                  OQRSSetLoTWQSLSentCheck.value() == 1);
        // Repeats the condition that governs the button, so that a click arriving with no option
        // checked asks nothing and clears nothing.
        if (texts.items.isEmpty())
            return;
        if (platform::Dialogs::current().msgBox(QStringLiteral("Clear the ") + texts.items +
                                                    QStringLiteral(" items in all QSOs in the Log?"),
                                                platform::vbYesNo,
                                                QStringLiteral("Varnoke: Confirm ") + texts.shortList +
                                                    QStringLiteral(" Clearing")) != platform::vbYes)
            return;
        // Taken before the filter is cleared, so that the change of the display and the clearing
        // run under the same lock.
        CommandInProgressScope lock(true);
        // Every logged QSO is shown, and cleared.
        Link<LogDisplayFilterLink>::current().FilterClear(false);
        // No options are passed along, so this call does not depend on the texts built above. A
        // new option needs its wording in clearingTexts as well as its clearing.
        CorvelModule::ClearQSLeQSLLoTWRequests();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.OQRSClearRequestsCmd_Click"));
    }
}
