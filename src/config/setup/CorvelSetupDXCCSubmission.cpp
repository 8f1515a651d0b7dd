// The "DXCC Submission" frame of the Awards page: the confirmations DXCC
// submissions take (mirrored in the submission window's DXCC boxes), the
// preference between them, deleted entities and the record sheets' lines per
// page, all kept in section Award.
#include "config/setup/CorvelSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "config/options/OptionTable.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reports/submission/DXCCSubmission.h"
#include "platform/forms/Keys.h"

#include <utility>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kAward = QStringLiteral("Award");

} // namespace

// Creates the option buttons before anything addresses them by index, then attaches the handlers.
// The element numbers matter beyond the layout, since the date format is stored as the number of
// its button.
void CorvelSetup::buildDXCCSubmission() {
    SubmissionPriority.add(0, SubmissionPriorityFrame.widget(), QStringLiteral("QSL cards"));
    SubmissionPriority.add(1, SubmissionPriorityFrame.widget(), QStringLiteral("LotW credits"));
    SubmissionPriority[0].setToolTipText(
        QStringLiteral("optimize for the submission of QSL cards, submitting LotW credits only to confirm entities, "
                       "entity-modes, and band-modes not confirmed with QSL cards"));
    SubmissionPriority[1].setToolTipText(
        QStringLiteral("optimize for the submission of LotW credits, submitting QSL cards only to confirm entities, "
                       "entity-modes, and band-modes not confirmed with LotW credits"));
    DXCCSubmitCardsCheck.onClick = [this] { DXCCSubmitCardsCheck_Click(); };
    DXCCSubmitLotWCheck.onClick = [this] { DXCCSubmitLotWCheck_Click(); };
    DXCCSubmitDeletedCheck.onClick = [this] {
        if (OptionTable::ShowingRefused())
            return;
        try {
            // Anything but a ticked box is written as 0, so the setting holds just 0 or 1.
            Common::SaveSetting(kApp, kAward, QStringLiteral("DXCCSubmitDeleted"),
                                QString::number(DXCCSubmitDeletedCheck.value() == 1 ? 1 : 0));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.DXCCSubmitDeletedCheck_Click"));
        }
    };
    // Digits and backspace only.
    RecordSheetLPP.onKeyPress = platform::forms::keys::keepDigits;
    ReportDateFormatButton.add(0, ReportDateFormatFrame.widget(),
                               QStringLiteral("dd-mmm-yyyy (local month abbreviations)"));
    ReportDateFormatButton.add(1, ReportDateFormatFrame.widget(),
                               QStringLiteral("dd-mmm-yyyy (English month abbreviations)"));
    ReportDateFormatButton.add(2, ReportDateFormatFrame.widget(), QStringLiteral("yyyy-mm-dd (ISO 8601)"));
    // Selected before the click handler is bound, so this initial choice does not overwrite the
    // stored ReportDateFormat.
    ReportDateFormatButton[0].setValue(true);
    ReportDateFormatButton.bind(&platform::forms::OptionButton::onClick,
                                [this](int index) { ReportDateFormatButton_Click(index); });
    // The press and the click work as a pair: the first notes the value before the toggle, the
    // second compares it with the value after.
    EnableSubdivisionInvalidityCheck.onMouseDown = [this](int button, int shift, double x, double y) {
        EnableSubdivisionInvalidityCheck_MouseDown(button, shift, x, y);
    };
    EnableSubdivisionInvalidityCheck.onClick = [this] { EnableSubdivisionInvalidityCheck_Click(); };
}

void CorvelSetup::EnableSubdivisionInvalidityCheck_MouseDown(int, int, double, double) {
    // By the time the click arrives the box already shows its new value, so the old one has to be
    // kept here.
    subdivisionCheckAtPress_ = EnableSubdivisionInvalidityCheck.value();
}

void CorvelSetup::EnableSubdivisionInvalidityCheck_Click() {
    try {
        // Only turning it on with the mouse asks; the value is stored at unload.
        if (OptionTable::Loading() || Link<ShellLink>::current().GetInitializing() ||
            Link<ShutdownLink>::current().Terminating() || !CorvelModule::GetSetupLoaded())
            return;
        // A press at 0 followed by a click showing 1 goes on to the question; a press at 1
        // followed by a click showing 0 returns.
        if (subdivisionCheckAtPress_ != 0 || EnableSubdivisionInvalidityCheck.value() != 1)
            return;
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("Perform a Recompute operation to update each logged QSO to reflect whether or not its "
                               "Primary and Secondary Administrative Subsystems are valid?"),
                platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
            runRecomputeCommand();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.EnableSubdivisionInvalidityCheck_Click"));
    }
}

// The button's number is the stored value, for example 2 for yyyy-mm-dd, so renumbering the
// buttons would change the meaning of settings already kept.
void CorvelSetup::ReportDateFormatButton_Click(int index) {
    if (OptionTable::ShowingRefused())
        return;
    try {
        Common::SaveSetting(kApp, kAward, QStringLiteral("ReportDateFormat"), QString::number(index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ReportDateFormatButton_Click"));
    }
}

void CorvelSetup::DXCCSubmitCardsCheck_Click() {
    dxccSourceChanged(DXCCSubmitCardsCheck, QStringLiteral("DXCCSubmitCards"), dxccSubmission().SubmitCardsCheck,
                      QStringLiteral("CorvelSetup.DXCCSubmitCardsCheck_Click"));
}

void CorvelSetup::DXCCSubmitLotWCheck_Click() {
    dxccSourceChanged(DXCCSubmitLotWCheck, QStringLiteral("DXCCSubmitLotW"), dxccSubmission().SubmitLotWCheck,
                      QStringLiteral("CorvelSetup.DXCCSubmitLotWCheck_Click"));
}

// Common path of the cards and LotW boxes: refresh the preference between them, store the box
// under its key, then bring the submission window's matching box into line. The trace names the
// calling handler in the error report.
void CorvelSetup::dxccSourceChanged(CheckBox& box, const QString& key, ControlArray<CheckBox>& windowBoxes,
                                    const QString& trace) {
    try {
        // This catches its own standard exceptions, so trouble with the preference buttons does
        // not prevent the store below.
        UpdateSubmissionPriority();
        CheckBox& element = windowBoxes[DXCCSubmission::kDXCC];
        Common::SaveSetting(kApp, kAward, key, QString::number(box.value()));
        // Set only when the two differ. Should the other box's handler write back to this one, the
        // comparison ends the exchange once both agree.
        if (element.value() != box.value())
            element.setValue(box.value());
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// A preference has meaning only when both kinds of confirmation are submitted. With cards at 1 and
// LotW at 0 the buttons and their frame are disabled, but the chosen button keeps its selection
// for when both are ticked again.
void CorvelSetup::UpdateSubmissionPriority() {
    try {
        const bool both = DXCCSubmitCardsCheck.value() == 1 && DXCCSubmitLotWCheck.value() == 1;
        for (const int i : SubmissionPriority.indexes())
            SubmissionPriority[i].setEnabled(both);
        SubmissionPriorityFrame.setEnabled(both);
        // Asked on every call, whichever way the preference went, because the submission window's
        // record commands are refreshed from here too.
        dxccSubmission().EnableDXCCRecordCommands();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateSubmissionPriority"));
    }
}
