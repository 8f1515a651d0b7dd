// The Log QSOs tab's command row: its width-scaled placing and which of its
// buttons show (Edit or Save).
#include "mainwindow/frame/CorvelMain.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

// Places and shows the Log QSOs tab's row of buttons, whose controls belong partly to the QSO
// commands, partly to the log page display and partly to this window. CommandRowControls gathers
// them into one array indexed by MainLayout's row positions, so the placing can run as a plain
// loop. DisplayCommandButtons hands the widths to MainLayout's calculation and writes the
// resulting places back. Visibility is set separately and plays no part in the placing, so a
// hidden button still keeps its place in the row.
std::array<platform::forms::Control*, MainLayout::kCommandRowCount> CorvelMain::CommandRowControls() {
    namespace ML = MainLayout;
    std::array<platform::forms::Control*, ML::kCommandRowCount> row{};
    row[ML::NewCmd] = &qsoCommands().NewCmd;
    row[ML::EditCmd] = &qsoCommands().EditCmd;
    // A control array without element 0 leaves a null slot, so whoever walks the row must test
    // each pointer first.
    row[ML::SaveCmd] = qsoCommands().SaveCmd.exists(0) ? &qsoCommands().SaveCmd[0] : nullptr;
    row[ML::RevertCmd] = &qsoCommands().RevertCmd;
    row[ML::DeleteCmd] = &qsoCommands().DeleteCmd;
    row[ML::CallbookCmd] = &qsoCommands().CallbookCmd;
    row[ML::ReportLogCmd] = &logPageDisplay().ReportLogCmd;
    row[ML::PlotLogCmd] = &logPageDisplay().PlotLogCmd;
    row[ML::LogFirstCmd] = &logPageDisplay().LogFirstCmd;
    row[ML::LogPrevCmd] = &logPageDisplay().LogPrevCmd;
    row[ML::AbsoluteNumberLabel] = &logPageDisplay().AbsoluteNumberLabel;
    row[ML::LogNextCmd] = &logPageDisplay().LogNextCmd;
    row[ML::LogLastCmd] = &logPageDisplay().LogLastCmd;
    row[ML::AdvancedFilterCmd] =
        logPageDisplay().AdvancedFilterCmd.exists(0) ? &logPageDisplay().AdvancedFilterCmd[0] : nullptr;
    row[ML::AwardProgressCmd] = &AwardProgressCmd;
    row[ML::CaptureCmd] = &CaptureCmd;
    // Element 0 of Config and Help is this tab's pair; the higher elements stand on the other
    // tabs.
    row[ML::ConfigCmd] = ConfigCmd.exists(0) ? &ConfigCmd[0] : nullptr;
    row[ML::HelpCmd] = HelpCmd.exists(0) ? &HelpCmd[0] : nullptr;
    return row;
}

// An index outside the row gives 0 instead of reading past the array.
float CorvelMain::CommandRowReferenceWidth(int control) const {
    return control >= 0 && control < MainLayout::kCommandRowCount ? CommandRowReferenceWidths[control] : 0;
}

void CorvelMain::DisplayCommandButtons() {
    namespace ML = MainLayout;
    Common::ProcedureScope("CorvelMain").guard([&] {
        const auto row = CommandRowControls();
        // A copy, so the live widths filled in below never alter the reference widths.
        ML::CommandRowWidths widths = CommandRowReferenceWidths;
        // Edit counts as scaled whatever IsScaled says of it. Scaled buttons enter the calculation
        // at their reference width, since feeding back the width set by the previous pass would
        // compound the scaling.
        auto scaled = [](int i) { return ML::IsScaled(static_cast<ML::CommandRowControl>(i)) || i == ML::EditCmd; };
        // Unscaled controls enter at their present width; a missing one keeps its reference width
        // in the calculation.
        for (int i = 0; i < ML::kCommandRowCount; ++i)
            if (!scaled(i) && row[i])
                widths[i] = static_cast<float>(row[i]->width());
        const ML::CommandRowPlaces places = ML::DisplayCommandButtons(TabControlWidth, BorderSize, widths);
        for (int i = 0; i < ML::kCommandRowCount; ++i) {
            if (!row[i])
                continue;
            if (scaled(i))
                row[i]->setWidth(places.width[i]);
            row[i]->setLeft(places.left[i]);
        }
        qsoItemPanels().TabBarrier.setLeft(places.tabBarrierLeft);
    });
}

void CorvelMain::SetLogQSOButtonVisibility(bool visible) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        qsoCommands().NewCmd.setVisible(visible);
        // While a frame selection is in progress, Edit, Save and the items' edit state stay as
        // they are; the other buttons still follow the argument.
        if (!qsoItemPanels().GetFrameSelectInProgress()) {
            // An unmodified QSO with the edit check required shows Edit and hides Save; once the
            // record is modified, or with the option off, it is the reverse.
            const bool locked = !CorvelModule::RecordModified() && Options::RequireEditCheck();
            qsoItemPanels().SetEditVisible(locked);
            if (visible) {
                qsoCommands().EditCmd.setVisible(locked);
                // Taken from Edit's state just set, so this must follow the line above.
                qsoCommands().SaveCmd[0].setVisible(!qsoCommands().EditCmd.visible());
            } else {
                qsoCommands().EditCmd.setVisible(false);
                qsoCommands().SaveCmd[0].setVisible(false);
            }
        }
        qsoCommands().RevertCmd.setVisible(visible);
        qsoCommands().DeleteCmd.setVisible(visible);
        qsoCommands().CallbookCmd.setVisible(visible);
        logPageDisplay().PlotLogCmd.setVisible(visible);
        logPageDisplay().ReportLogCmd.setVisible(visible);
        CaptureCmd.setVisible(visible);
        logPageDisplay().AdvancedFilterCmd[0].setVisible(visible);
        AwardProgressCmd.setVisible(visible);
        ConfigCmd[0].setVisible(visible);
        HelpCmd[0].setVisible(visible);
        logPageDisplay().AbsoluteNumberLabel.setVisible(visible);
        qsoItemPanels().TabBarrier.setVisible(visible);
    });
}
