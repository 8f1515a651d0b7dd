// The Check Progress tab's "Credits": the DXCC Credits window.
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "logdb/ShellNotices.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/DefaultInstance.h"
#include "reports/CheckProgressTab.h"

void CorvelMain::buildCreditsCommand() {
    DXCCCreditUpdateCmd = std::make_unique<CommandButton>(checkProgressTab().ProgressFrame[0].widget(), QStringLiteral("Credits"));
    DXCCCreditUpdateCmd->move(2340, 690, 1020, 288);
    DXCCCreditUpdateCmd->setToolTipText(
        QStringLiteral("Displays a window that enables the downloading and analysis of DXCC credits"));
    DXCCCreditUpdateCmd->onClick = [this] { DXCCCreditUpdateCmd_Click(); };
    // The credit grid's cells are bold as the entity selector is.
    DXCCCreditModule::SetEntitySelectorBoldSource([] {
        return platform::forms::hasDefaultInstance<CorvelMain>() && ::qsoItemPanels().DXCCEntityCombo.fontBold();
    });
}

// Opens while a command runs and with an invalid current QSO alike.
void CorvelMain::DXCCCreditUpdateCmd_Click() {
    try {
        shellNotices().focusOnTrap();
        dxccCreditUI().OpenWindow();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DXCCCreditUpdateCmd_Click"));
    }
}
