/*
 * Builds a small fixed-size window with a progress bar and a button, and keeps its screen position
 * from one showing to the next. The click handler stops nothing itself: it only changes the
 * button's state, which the running update has to read.
 */
#include "awards/LotWUpdateForm.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

LotWUpdateForm::LotWUpdateForm() : Form(QStringLiteral("LotWUpdateForm")) {
    setCaption(QStringLiteral("Varnoke Update from LoTW"));
    setClientSize(4725, 1230);
    LotWUpdateProgress.move(240, 120, 4215, 255);
    AbortCmd.move(1920, 720, 855, 375);
    AbortCmd.setToolTipText(QStringLiteral("click to close this window"));
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    onLoad = [this] { Common::RestoreWindowPosition(*this); };
    onUnload = [this](int&) {
        try {
            Common::SaveWindowPosition(*this);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("LotWUpdateForm.Form_Unload"));
        }
    };
}

void LotWUpdateForm::AbortCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("LotWUpdateForm.AbortCmd_Click"));
        AbortCmd.setEnabled(false);
        AbortCmd.setCaption(QStringLiteral("Abort"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotWUpdateForm.AbortCmd_Click"));
    }
}

LotWUpdateForm& lotWUpdateForm() { return platform::forms::defaultInstance<LotWUpdateForm>(); }

bool LotWUpdateFormShown() {
    // The order matters: the instance is asked for only once one is known to exist, so a mere
    // query does not go through lotWUpdateForm() too early.
    return platform::forms::hasDefaultInstance<LotWUpdateForm>() && lotWUpdateForm().isLoaded() &&
           lotWUpdateForm().visible();
}
