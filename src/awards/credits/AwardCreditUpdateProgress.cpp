/*
 * Lays out and runs the counters window of a credit import. The constructor places the labels and
 * hooks the load and unload handlers, which restore and save the window's placement. The import
 * writes its progress straight into the public labels, and Reset puts them back to their starting
 * texts. The operator's close is turned into a hide, so the same form and its label texts are
 * there when it is shown again.
 */
#include "awards/credits/AwardCreditUpdateProgress.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/ValueControls.h"

namespace {

constexpr int kFormControlMenu = 0; // unload mode: the title bar's close box or system menu

} // namespace

AwardCreditUpdateProgress::AwardCreditUpdateProgress() : Form(QStringLiteral("AwardCreditUpdateProgress")) {
    setCaption(QStringLiteral("Varnoke Award Credit Update"));
    setClientSize(5640, 2820);
    Label1.move(120, 120, 720, 255);
    Phase.move(900, 120, 3480, 255);
    SheetCreditNumber.move(4440, 120, 1080, 255);
    SheetCreditNumber.setAlignment(1);
    // Pairs each counter with its caption so that one loop places both on the same row. The order
    // here is the order on screen.
    platform::forms::Label* rows[][2] = {{&CreditCountDisplay, &CreditCountDisplayLabel},
                                         {&NotFoundCountDisplay, &NotFoundCountDisplayLabel},
                                         {&PrefixCorrectedDisplay, &PrefixCorrectedDisplayLabel},
                                         {&IncorrectPrefixDisplay, &IncorrectPrefixDisplayLabel},
                                         {&ErrorCountDisplay, &ErrorCountDisplayLabel}};
    // Only the labels whose text changes during an import are marked; "Phase:" and the counter
    // captions stay ordinary labels.
    for (platform::forms::Label* value : {&Phase, &SheetCreditNumber, &CreditCountDisplay, &NotFoundCountDisplay,
                                          &PrefixCorrectedDisplay, &IncorrectPrefixDisplay, &ErrorCountDisplay})
        platform::forms::markAsValue(*value);
    // Rows start at 600 and step by 420, so the fifth sits at 2280 and ends at 2535, inside the
    // client height of 2820. A sixth row would start at 2700 and need a taller window.
    int top = 600;
    for (auto& [count, caption] : rows) {
        count->move(120, top, 1080, 255);
        count->setAlignment(1);
        caption->move(1320, top, 4200, 255);
        top += 420;
    }
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void AwardCreditUpdateProgress::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardCreditUpdateProgress.Form_Load"));
    }
}

// Leaves the window's own caption and its placement alone; only the seven value labels change.
void AwardCreditUpdateProgress::Reset() {
    Phase.setCaption(QString());
    SheetCreditNumber.setCaption(QString());
    for (platform::forms::Label* count : {&CreditCountDisplay, &NotFoundCountDisplay, &PrefixCorrectedDisplay,
                                          &IncorrectPrefixDisplay, &ErrorCountDisplay})
        count->setCaption(QStringLiteral("0"));
}

// Every close or unload saves the placement; the operator's close keeps the
// window (and its counters) for the next run, any other unload goes ahead.
void AwardCreditUpdateProgress::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::SaveWindowPosition(*this);
        if (unloadMode == kFormControlMenu) {
            // A nonzero cancel stops the unload, so the form survives and is merely hidden. The
            // placement is saved before this, while the window is still shown.
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardCreditUpdateProgress.Form_QueryUnload"));
    }
}

AwardCreditUpdateProgress& awardCreditUpdateProgress() {
    return platform::forms::defaultInstance<AwardCreditUpdateProgress>();
}
