/*
 * Lays out the QSL tab and gives three of its buttons their actions. The confirm, verify and RR
 * handlers share setCardStatus, which writes item 8, and item 9 if asked, then marks the QSO
 * modified. It does nothing while a command is in progress or the edit button is visible.
 */
#include "mainwindow/CorvelMain.h"

#include "common/ErrorLog.h"
#include "mainwindow/QSOEditState.h"

void CorvelMain::buildQSLTab() {
    QSLModeFrame.move(120, 120, 3000, 3900);
    StopAddCmd.move(3240, 120, 900, 375);
    // The QSL panels' buttons, in a row beside the entity selector until the
    // panels place them.
    CommandButton* const buttons[] = {&ConfirmCmd,  &VerifyCmd,   &RRCmd,       &eQSL_CFMCmd,
                                      &eQSL_VFYCmd, &LoTW_CFMCmd, &LoTW_VFYCmd, &DisplayCreditCmd};
    double left = 120;
    for (CommandButton* button : buttons) {
        button->move(left, 420, 600, 315);
        button->setEnabled(false);
        // Each button is 600 wide with a gap of 60, so they start at 120, 780, 1440 and so on, the
        // eighth at 4740.
        left += 660;
    }
    ConfirmCmd.onClick = [this] { ConfirmCmd_Click(); };
    VerifyCmd.onClick = [this] { VerifyCmd_Click(); };
    RRCmd.onClick = [this] { RRCmd_Click(); };
}

void CorvelMain::setCardStatus(const QString& received, const QString& sent, const char* trace) {
    try {
        if (CommandInProgress || GetEditVisible())
            return;
        // Empty sent text means leave item 9 alone: confirm and verify change only item 8, while
        // RR sets both to "R".
        if (!sent.isEmpty())
            Fieldbox[9].setText(sent);
        Fieldbox[8].setText(received);
        CorvelModule::SetModified(true, QString::fromLatin1(trace));
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

void CorvelMain::ConfirmCmd_Click() { setCardStatus(QStringLiteral("Y"), QString(), "CorvelMain.ConfirmCmd_Click"); }
void CorvelMain::VerifyCmd_Click() { setCardStatus(QStringLiteral("V"), QString(), "CorvelMain.VerifyCmd_Click"); }
void CorvelMain::RRCmd_Click() { setCardStatus(QStringLiteral("R"), QStringLiteral("R"), "CorvelMain.RRCmd_Click"); }
