// The QSL configuration window's eQSL AG and LoTW membership updates of the
// Log Page Display's QSOs. Each asks first and runs under the command lock.
#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "logdb/ShellNotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "tools/MembershipUpdates.h"

namespace {

// The membership updates' common course: no command running, a valid current
// QSO, Yes to the question, then the operation over the Log Page Display
// (its filter kept) under the command lock.
void runMembershipUpdate(const QString& title, const QString& question, qint64 (*operation)(),
                         const char* trace) {
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            platform::Dialogs::current().msgBox(QStringLiteral("Before proceeding, correct the items on the Main "
                                                               "window's 'Log QSOs' tab whose labels are flashing"),
                                                platform::vbYesNo, title);
            return;
        }
        if (platform::Dialogs::current().msgBox(question, platform::vbYesNo, title) != platform::vbYes)
            return;
        CommandInProgressScope lock(true);
        operation();
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

void QSLSetup::wireMembershipUpdates() {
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

void QSLSetup::UpdateeQSLMembershipCmd_Click() {
    runMembershipUpdate(QStringLiteral("Varnoke: Confirm eQSL AG membership update"),
                        QStringLiteral("Set eQSL Member to 'A' for all QSOs in the Log Page Display whose callsign is "
                                       "found in the 'eQSL.cc Authenticity Guaranteed' database?"),
                        &CorvelModule::UpdateLogPageDisplayeQSLMembership, "QSLSetup.UpdateeQSLMembershipCmd_Click");
}

void QSLSetup::UpdateLotWMembershipCmd_Click() {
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
