// The DXCC award options: the band and mode boxes (each stored, the siblings
// told, the detail grid refreshed), the HF and VHF presets, QRP and hiding
// unworked entities in the progress report.
#include "config/setup/CorvelSetup.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/recompute/RecomputeProgress.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/options/AwardOptionRows.h"
#include "config/options/OptionTable.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

namespace {

// Section Award also holds the keys written by the DXCC submission code under the same application
// name, so a key added here must differ from the ones used there.
const QString kDXCCOptionsApp = QStringLiteral("Varnoke");
const QString kDXCCOptionsSection = QStringLiteral("Award");

} // namespace

void CorvelSetup::buildDXCCOptions() {
    HFDXCCCmd.setToolTipText(QStringLiteral("check every DXCC band from 160M to 10M"));
    VHFDXCCCmd.setToolTipText(QStringLiteral("check the 6M and 2M DXCC bands"));
    // Elements 3 to 13 are the bands and 14 to 17 the modes. The lambda copies index, so each box
    // goes on reporting its own number after the loop has ended.
    for (int index = 3; index <= 17; ++index)
        AwardCheck[index].onClick = [this, index] { AwardCheck_Click(index); };
    HFDXCCCmd.onClick = [this] { HFDXCCCmd_Click(); };
    VHFDXCCCmd.onClick = [this] { VHFDXCCCmd_Click(); };
    DXCCQRPCheck.onClick = [this] { DXCCQRPCheck_Click(); };
    AutoProgressRecomputeCheck.onClick = [this] { AutoProgressRecomputeCheck_Click(); };
    HideUnworkedDXCCEntitiesCheck.onClick = [this] { HideUnworkedDXCCEntitiesCheck_Click(); };
}

// Stores the box at the click itself, with no notice and no rebuild. While ShowingRefused() holds,
// the earlier stored value stays as it is.
void CorvelSetup::HideUnworkedDXCCEntitiesCheck_Click() {
    if (OptionTable::ShowingRefused())
        return;
    try {
        Common::SaveSetting(kDXCCOptionsApp, kDXCCOptionsSection, QStringLiteral("HideUnworkedDXCCEntities"),
                            QString::number(HideUnworkedDXCCEntitiesCheck.value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.HideUnworkedDXCCEntitiesCheck_Click"));
    }
}

void CorvelSetup::AwardCheck_Click(int index) {
    try {
        // Index 13 is the last band, so 13 asks for a band name and 14 for a mode name. The name
        // completes the key after "Award"; an empty one skips the store, but the notices below
        // still go out.
        const QString name = index <= 13 ? AwardOptionRows::DXCCBandName(index) : AwardOptionRows::DXCCModeName(index);
        if (!name.isEmpty() && !OptionTable::ShowingRefused())
            Common::SaveSetting(kDXCCOptionsApp, kDXCCOptionsSection, QStringLiteral("Award") + name, QString::number(AwardCheck[index].value()));
        // For every box, the start-up load's changes included (a sibling not
        // connected is not told, a grid without a log is left alone).
        platform::forms::doEvents();
        // The setting is written before the siblings and the grid hear of it. One try covers the
        // whole run, so a throw from the store or an earlier notice skips the later ones and ends
        // in a single report.
        DDEClientModule::SendPLNewAwards();
        DDEClientModule::SendQuindleNewAwards();
        CorvelModule::UpdateDetailGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.AwardCheck_Click"));
    }
}

// Both ends of the range are included. Each box that changes runs its own AwardCheck_Click, with
// its own store and notices: with 3 and 4 already ticked, a range of 3 to 11 runs it seven times,
// for 5 to 11. The handler name serves only the error trace.
void CorvelSetup::tickBoxes(ControlArray<CheckBox>& boxes, int first, int last, const QString& handler) {
    try {
        // Ticks only: a box already ticked runs nothing.
        for (int index = first; index <= last; ++index)
            boxes[index].setValue(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.") + handler);
    }
}

void CorvelSetup::HFDXCCCmd_Click() { tickBoxes(AwardCheck, 3, 11, QStringLiteral("HFDXCCCmd_Click")); }

void CorvelSetup::VHFDXCCCmd_Click() { tickBoxes(AwardCheck, 12, 13, QStringLiteral("VHFDXCCCmd_Click")); }

// The setting is stored before the question, so answering No keeps the new QRP choice and leaves
// the progress as last computed.
void CorvelSetup::DXCCQRPCheck_Click() {
    try {
        if (OptionTable::ShowingRefused())
            return;
        Common::SaveSetting(kDXCCOptionsApp, kDXCCOptionsSection, QStringLiteral("DXCCQRP"), QString::number(DXCCQRPCheck.value()));
        // The value may also change while the program starts; that must not bring up a question or
        // a rebuild.
        if (Link<ShellLink>::current().GetInitializing())
            return;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (dialogs.msgBox(QStringLiteral("Recompute your DXCC progress with QRP ") +
                               (DXCCQRPCheck.value() == 1 ? QStringLiteral("enabled") : QStringLiteral("disabled")) +
                               QStringLiteral("?"),
                           platform::vbYesNo, QStringLiteral("Varnoke")) != platform::vbYes)
            return;
        runRecomputeCommand();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DXCCQRPCheck_Click"));
    }
}

void CorvelSetup::AutoProgressRecomputeCheck_Click() {
    // Stored at unload; turning it on in the shown window offers the rebuild.
    try {
        // A value set before the window is visible passes silently, and so does turning the option
        // off.
        if (!visible() || AutoProgressRecomputeCheck.value() != 1)
            return;
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("If changes affecting award progress were made while automatic recomputation was "
                               "disabled, then the Recompute Progress function should be used to rebuild the log's "
                               "Progress Table; execute this function now?"),
                platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
            runRecomputeCommand();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.AutoProgressRecomputeCheck_Click"));
    }
}

// Shared state is changed in a fixed order and put back on both ways out: the pointer in use is
// remembered before the hourglass replaces it, so an outer caller's pointer returns rather than a
// default one.
void CorvelSetup::recomputeFromOption() {
    // The Check Progress tab shows the run; no option changes meanwhile.
    shellNotices().showTab(2);
    SetupTab.setEnabled(false);
    const int pointer = logSession().lock().mousePointer();
    logSession().lock().SetMousePointer(CommandLock::kHourglass);
    CorvelModule::RecomputeResult result = CorvelModule::RecomputeResult::Failed;
    try {
        result = CorvelModule::RecomputeProgress(false, false);
    } catch (...) {
        // The exception goes on to the caller, but the pointer and the tabs are restored first;
        // otherwise the configuration window would stay disabled under an hourglass.
        logSession().lock().SetMousePointer(pointer);
        SetupTab.setEnabled(true);
        throw;
    }
    logSession().lock().SetMousePointer(pointer);
    SetupTab.setEnabled(true);
    // The message comes after the restore, so it is not shown under an hourglass. Only Busy is
    // told here; a Failed result ends without a message.
    if (result == CorvelModule::RecomputeResult::Busy)
        platform::Dialogs::current().msgBox(QStringLiteral("a command is in progress; try again when it ends"),
                                            platform::vbOKOnly, QStringLiteral("Varnoke"));
}
