#include "reports/submission/DXCCSubmission.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/ShellLink.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "reports/awardreports/WAZSubmission.h"

DXCCSubmission::DXCCSubmission() : Form(QStringLiteral("DXCCSubmission")) {
    setCaption(QStringLiteral("Varnoke DXCC Submission"));
    AwardLabel.move(120, 165, 700, 255);
    AwardSelector.move(840, 120, 1800, 315);
    AwardSelector.addItem(QStringLiteral("WAZ"));
    AwardSelector.setListIndex(0);
    SourcesFrame.move(120, 600, 3300, 1380);
    const struct {
        ControlArray<CheckBox>* boxes;
        const char* caption;
    } sources[] = {{&SubmitCardsCheck, "QSL Cards"}, {&SubmitLotWCheck, "LotW confirmations"},
                   {&SubmiteQSLCheck, "eQSL confirmations"}};
    int top = 300;
    for (const auto& s : sources) {
        CheckBox& box = s.boxes->add(kWAZ, SourcesFrame.widget(), QString::fromLatin1(s.caption));
        box.move(180, top, 2940, 285);
        top += 345;
    }
    SubmitCardsCheck[kWAZ].setValue(1);
    const struct {
        CommandButton* button;
        int top;
    } buttons[] = {{&AssembleSubmissionCmd, 600}, {&CreateCardRecordSheetCmd, 1020}, {&MakeVerifiedCmd, 1440},
                   {&ResetSubmissionCmd, 1860}};
    for (const auto& b : buttons)
        b.button->move(3600, b.top, 2700, 345);
    AssembleSubmissionCmd.onClick = [this] { AssembleSubmissionCmd_Click(); };
    CreateCardRecordSheetCmd.onClick = [this] { CreateCardRecordSheetCmd_Click(); };
    MakeVerifiedCmd.onClick = [this] { MakeVerifiedCmd_Click(); };
    ResetSubmissionCmd.onClick = [this] { ResetSubmissionCmd_Click(); };
    setClientSize(6420, 2340);
    onQueryUnload = [this](int& cancel, int unloadMode) {
        if (unloadMode == 0) {
            cancel = 1;
            hide();
        }
    };
}

int DXCCSubmission::SourceMask(int award) const {
    auto checked = [award](const ControlArray<CheckBox>& boxes) {
        return boxes.exists(award) && boxes[award].value() == 1;
    };
    return (checked(SubmitCardsCheck) ? 1 : 0) | (checked(SubmitLotWCheck) ? 2 : 0) | (checked(SubmiteQSLCheck) ? 4 : 0);
}

bool DXCCSubmission::commandAllowed(const QString& title) {
    if (logSession().commandInProgress() || !CorvelModule::LogOpen() || AwardSelector.text() != QLatin1String("WAZ"))
        return false;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (!display.isOpen() || display.recordCount() == 0) {
        dialogs.msgBox(QStringLiteral("the Log Page Display is empty"), platform::vbOKOnly, title);
        return false;
    }
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        Link<ShellLink>::current().SetTab(0);
        dialogs.msgBox(QStringLiteral("before proceding, correct the items on the Main window's 'Log QSOs' tab whose "
                                      "labels are flashing"),
                       platform::vbOKOnly, title);
        return false;
    }
    return true;
}

void DXCCSubmission::generate(qint16 kind) {
    try {
        const QString title = QStringLiteral("VarnokeWAZ Submission");
        if (!commandAllowed(title))
            return;
        CommandInProgressScope command(true);
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (kind == 2 && !filter.GetLogFilter().isEmpty() &&
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you "
                                                               "wish this filter removed so that all QSOs are "
                                                               "considered?"),
                                                platform::vbYesNo, title) == platform::vbYes)
            filter.FilterClear(false);
        QString path;
        WAZModule::GenerateWAZSubmission(kind, path, SourceMask(kWAZ));
    } catch (const std::exception& e) {
        Common::ReportError(e, kind == 2 ? QStringLiteral("DXCCSubmission.AssembleSubmissionCmd_Click")
                                         : QStringLiteral("DXCCSubmission.CreateCardRecordSheetCmd_Click"));
    }
}

void DXCCSubmission::AssembleSubmissionCmd_Click() { generate(2); }
void DXCCSubmission::CreateCardRecordSheetCmd_Click() { generate(1); }

void DXCCSubmission::changeSubmitted(bool verify) {
    using namespace CorvelModule;
    try {
        if (!commandAllowed(QStringLiteral("VarnokeWAZ Submission")))
            return;
        CommandInProgressScope command(true);
        dao::Recordset qsos = LogDisplayRecordset().clone();
        dao::WriteBatch batch(GetLogDatabase());
        const QString verified = QSOFieldName(Item::WAZVerified);
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            if (GetQSOField(qsos, Item::WAZVerified) != QLatin1String("S"))
                continue;
            qsos.edit();
            qsos.setValue(verified, verify ? QStringLiteral("V") : QString());
            if (!UpdateQSORecordset(qsos)) {
                qsos.cancelUpdate();
                continue;
            }
            if (verify)
                WAZModule::UpdateWAZProgress(qsos, false, true, false);
            else
                WAZModule::RecomputeWAZZoneProgress(
                    GetQSOField(qsos, Item::CQZ), GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                    GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD), GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                    GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::Mode), QStringLiteral("S"));
        }
        batch.end();
        if (Options::WAZProgressDisplayCheck())
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, verify ? QStringLiteral("DXCCSubmission.MakeVerifiedCmd_Click")
                                      : QStringLiteral("DXCCSubmission.ResetSubmissionCmd_Click"));
    }
}

void DXCCSubmission::MakeVerifiedCmd_Click() { changeSubmitted(true); }
void DXCCSubmission::ResetSubmissionCmd_Click() { changeSubmitted(false); }

DXCCSubmission& dxccSubmission() { return platform::forms::defaultInstance<DXCCSubmission>(); }
