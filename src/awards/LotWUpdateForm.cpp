#include "awards/LotWUpdateForm.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

LotWUpdateForm::LotWUpdateForm() : Form(QStringLiteral("LotWUpdateForm")) {
    setCaption(QStringLiteral("Varnoke Update from LoTW"));
    setClientSize(6000, 1380);
    Info.move(120, 120, 5760, 255);
    Info.setAlignment(2);
    LotWUpdateProgress.move(120, 435, 5760, 255);
    AbortCmd.move(2580, 870, 855, 375);
    AbortCmd.setToolTipText(QStringLiteral("click to close this window"));
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    onLoad = [this] { Common::RestoreWindowPosition(*this); };
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

void LotWUpdateForm::AbortCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("LotWUpdateForm.AbortCmd"));
        AbortCmd.setEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotWUpdateForm.AbortCmd"));
    }
}

LotWUpdateForm& lotWUpdateForm() { return platform::forms::defaultInstance<LotWUpdateForm>(); }

bool LotWUpdateFormShown() {
    return platform::forms::hasDefaultInstance<LotWUpdateForm>() && lotWUpdateForm().isLoaded() &&
           lotWUpdateForm().visible();
}
