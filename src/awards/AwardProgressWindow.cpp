// The award tracking window's frame: loading, the operator's close (a hide),
// unloading, the tab change, Help, Config, the caption and the "All" buttons
// of the awards besides DXCC.
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "awards/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/LogFile.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/ShellLink.h"

namespace {

// StatusCheck_Click writes its settings under the same two names, spelled out there. A change here
// must be made there as well.
const QString kProgram = QStringLiteral("Varnoke");
const QString kConfiguration = QStringLiteral("Configuration");

} // namespace

// Runs once, from the constructor. Besides placing controls it sets the form's load and unload
// handlers, so it has to run before the window is first loaded.
void AwardProgressUI::layoutFrame() {
    // The status key: index 5 heads the column, then W, R, Q, C, V; 6-9
    // explain the IOTA group status.
    const struct {
        // The order of the rows is the order on screen, while index is the label's number in the
        // Key array. Rows can be moved freely, but AwardTab_Click relies on 5 being the heading
        // and 6 to 9 being the IOTA entries.
        int index;
        const char* caption;
    } keys[] = {{5, "Key"},           {0, "W - worked"},    {1, "R  - requested"}, {3, "Q  - queued"},
                {2, "C  - confirmed"}, {4, "V  - verified"}, {6, "Status Key"},     {7, "D - deleted"},
                {8, "H - on hold"},   {9, "P - provisional"}};
    int top = 360;
    for (const auto& k : keys) {
        Label& label = Key.add(k.index, client(), QString::fromLatin1(k.caption));
        label.move(7320, top, 1500, 240);
        top += 255;
    }
    DXCCKeyFrame.move(8880, 60, 60, 120);
    // Ten labels, 255 apart from 360 on, leave top at 2910. The Config button is thus at 3030 and
    // Help at 3420, and both move down if a key entry is added.
    ConfigProgressCmd.move(7320, top + 120, 1200, 330);
    ConfigProgressCmd.setToolTipText(QStringLiteral("Click to configure award tracking"));
    HelpCmd.move(7320, top + 510, 1200, 330);
    HelpCmd.setToolTipText(QStringLiteral("click to display online documentation"));
    FocusTrap.setText(QStringLiteral("Text1"));
    // At 20000 the box lies far to the right of the window's width of 9000: out of sight, yet not
    // hidden, so it can still take the focus.
    FocusTrap.move(20000, 0, 100, 100);

    // DXCC is not in this list, since its frame and grid are placed in layoutStatusFilters. The
    // sizes are the same there and should be changed together.
    struct Award {
        Frame& frame;
        platform::forms::DataGrid* grid;
        DataControl& position;
    } awards[] = {{IOTAProgressFrame, &IOTAProgressGrid, IOTAProgressPosition},
                  {MarathonProgressFrame, &MarathonProgressGrid, MarathonProgressPosition},
                  {VUCCProgressFrame, &VUCCProgressGrid, VUCCProgressPosition},
                  {WASProgressFrame, &WASProgressGrid, WASProgressPosition},
                  {WAZProgressFrame, &WAZProgressGrid, WAZProgressPosition},
                  {WPXProgressFrame, &WPXProgressGrid, WPXProgressPosition}};
    for (Award& a : awards) {
        a.frame.move(120, 1560, 6900, 3600);
        a.grid->move(60, 240, 6780, 3300);
        a.grid->setDataSource(a.position);
    }
    WAZDetailFrame.move(120, 5220, 6900, 1080);
    WAZDetailGrid.move(60, 240, 6780, 780);

    struct Clear {
        CommandButton& button;
        int award;
        const char* tip;
    } clears[] = {
        {ClearIOTAProgressFilterCmd, AwardDisplays::IOTA, "click to set all Progress Filter checkboxes"},
        {ClearMarathonProgressFilterCmd, AwardDisplays::Marathon,
         "click to check the Unworked box, set the Band to ANY, and set the Mode to Mixed"},
        {ClearVUCCProgressFilterCmd, AwardDisplays::VUCC, "click to set all Progress Filter checkboxes"},
        {ClearWASProgressFilterCmd, AwardDisplays::WAS, "click to set all Progress Filter checkboxes"},
        {ClearWAZProgressFilterCmd, AwardDisplays::WAZ, "click to set all WAZ Progress Filter checkboxes"},
        {ClearWPXProgressFilterCmd, AwardDisplays::WPX, "click to set all Progress Filter checkboxes"},
    };
    for (Clear& c : clears) {
        c.button.move(2520, 120, 420, 300);
        c.button.setToolTipText(QString::fromLatin1(c.tip));
        // Copied because c refers to an array that is gone by the time the button is clicked.
        const int award = c.award;
        c.button.onClick = [this, award] { ClearAwardFilterCmd_Click(award); };
    }

    AwardTab.onClick = [this](int) { AwardTab_Click(); };
    HelpCmd.onClick = [this] { HelpCmd_Click(); };
    ConfigProgressCmd.onClick = [this] { ConfigProgressCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int&) { Form_Unload(); };
}

void AwardProgressUI::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        ProgressGridNavigated = false;
        Margin = 180;
        int tab = Common::GetIntegerSetting(kProgram, kConfiguration, QStringLiteral("RATTab"), QStringLiteral("0"));
        // A stored tab number that the control does not have, such as -1, falls back to the first
        // tab.
        if (tab < 0 || tab >= AwardTab.tabs())
            tab = 0;
        // The key labels must match the starting tab in both cases. If the tab is already selected
        // there is no change to raise a click, so the handler is called directly; otherwise setTab
        // brings it about.
        if (tab == AwardTab.tab())
            AwardTab_Click();
        else
            AwardTab.setTab(tab);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_Load"));
    }
}

// Saves the window position for every kind of close, then separates the operator's close, mode 0,
// from the rest. Other modes leave cancel as it is, and the unload goes on to Form_Unload.
void AwardProgressUI::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::SaveWindowPosition(*this);
        if (unloadMode != 0)
            return;
        // Stops the unload and hides the window instead, which keeps its controls, filters and
        // chosen tab alive for the next time it is shown.
        cancel = 1;
        hide();
        // Written only when the operator closes the window. Any other unload leaves the stored
        // value as it was.
        Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATVisible"), QStringLiteral("False"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_QueryUnload"));
    }
}

// Reached only by a real unload. After a mere hide the tab is still held by the living window and
// need not be stored.
void AwardProgressUI::Form_Unload() {
    try {
        Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATTab"), QString::number(AwardTab.tab()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_Unload"));
    }
}

void AwardProgressUI::AwardTab_Click() {
    try {
        // The key explains the IOTA group status on the IOTA tab alone.
        const bool iota = AwardTab.tab() == 1;
        Key[5].setCaption(iota ? QStringLiteral("Progress Key") : QStringLiteral("Key"));
        for (int i = 6; i <= 9; ++i)
            Key[i].setVisible(iota);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.AwardTab_Click"));
    }
}

void AwardProgressUI::HelpCmd_Click() {
    try {
        Common::InvokeHelp(QStringLiteral("Progress.htm"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.HelpCmd_Click"));
    }
}

void AwardProgressUI::ConfigProgressCmd_Click() {
    try {
        // While a main command is running the click is ignored and the setup window stays as it
        // is.
        if (Link<ShellLink>::current().MainCommandInProgress())
            return;
        Link<SetupWindowLink>::current().ShowSetupTab(2);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.ConfigProgressCmd_Click"));
    }
}

void AwardProgressUI::ClearAwardFilterCmd_Click(int award) {
    // Declared outside the try block because the handler needs it to name the button in the error
    // trace.
    const auto a = static_cast<AwardDisplays::Award>(award);
    try {
        switch (a) {
        case AwardDisplays::IOTA: IOTAModule::ClearIOTAProgressFilter(); break;
        case AwardDisplays::Marathon: MarathonModule::ClearMarathonProgressFilter(); break;
        case AwardDisplays::VUCC: VUCCModule::ClearVUCCProgressFilter(); break;
        case AwardDisplays::WAS: WASModule::ClearWASProgressFilter(); break;
        case AwardDisplays::WAZ: WAZModule::ClearWAZProgressFilter(); break;
        case AwardDisplays::WPX: WPXModule::ClearWPXProgressFilter(); break;
        // DXCC has no case here, so a call for it would do nothing.
        default: break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Clear") + AwardDisplays::Name(a) +
                                   QStringLiteral("ProgressFilterCmd_Click"));
    }
}

namespace CorvelModule {

// Goes through awardProgressUI(), so it also loads the window if that has not happened yet. An
// empty text gives the plain title without the colon.
void UpdateAwardProgressWindowCaption(const QString& text) {
    try {
        const QString plain = QStringLiteral("Varnoke Realtime Award Tracking");
        awardProgressUI().setCaption(text.isEmpty() ? plain : plain + QStringLiteral(": ") + text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateAwardProgressWindowCaption"));
    }
}

} // namespace CorvelModule

namespace AwardDisplays {

// Clears the filter first and then brings the controls into line with it. boxesAfter is indexed by
// status box, Unworked at 0 to Unverified at 5, with 1 to check a box and 0 to uncheck it. Without
// an open log nothing changes, not even the boxes.
void ClearAwardFilter(Award award, const std::array<int, 6>& boxesAfter) {
    if (!CorvelModule::LogOpen())
        return;
    ApplyFilter(award, QString(), QStringLiteral("AwardDisplays.ClearAwardFilter"));
    AwardProgressUI& ui = awardProgressUI();
    CheckProgressLink& checkProgress = Link<CheckProgressLink>::current();
    // Setting boxes and selectors can run their handlers, which would filter once per control and
    // with a half-changed set of boxes. The flag holds that back until all of them are set.
    checkProgress.SetIgnoreProgressFilterFlag(true);
    try {
        auto& boxes = StatusBoxes(award);
        // Marathon has boxes 0 and 1 only, so each index is checked for existence before use.
        for (int i = 0; i < 6; ++i)
            if (boxesAfter[static_cast<size_t>(i)] >= 0 && boxes.exists(i))
                boxes[i].setValue(boxesAfter[static_cast<size_t>(i)]);
        // Unused places stay null and are skipped below. VUCC fills one place and empties its grid
        // square text instead of setting a second selector.
        platform::forms::ComboBox* selectors[2] = {};
        switch (award) {
        case IOTA: selectors[0] = &ui.IOTAProgressContFilterCombo; selectors[1] = &ui.IOTAProgressCategoryFilterCombo; break;
        case Marathon: selectors[0] = &ui.MarathonProgressBandFilterCombo; selectors[1] = &ui.MarathonProgressModeFilterCombo; break;
        case VUCC: selectors[0] = &ui.VUCCProgressBandFilterCombo; ui.VUCCProgressGridSquare.setText(QString()); break;
        case WAS: selectors[0] = &ui.WASProgressBandFilterCombo; selectors[1] = &ui.WASProgressModeFilterCombo; break;
        case WAZ: selectors[0] = &ui.WAZProgressBandFilterCombo; selectors[1] = &ui.WAZProgressModeFilterCombo; break;
        case WPX: selectors[0] = &ui.WPXProgressBandFilterCombo; selectors[1] = &ui.WPXProgressModeFilterCombo; break;
        default: break;
        }
        // Entry 0 has to be the widest choice of each list; for Marathon the button's tip calls
        // these ANY and Mixed. A list that has not been filled has no entry to select and is left
        // alone.
        for (platform::forms::ComboBox* combo : selectors)
            if (combo && combo->listCount() > 0)
                combo->setListIndex(0);
    } catch (...) {
        // If the flag stayed up, later clicks on status boxes would be saved but would no longer
        // filter. The error itself is passed on and reported by ClearAwardFilterCmd_Click.
        checkProgress.SetIgnoreProgressFilterFlag(false);
        throw;
    }
    // Lowered before the caption is updated, so an error there cannot leave it up.
    checkProgress.SetIgnoreProgressFilterFlag(false);
    UpdateCaption(award);
}

} // namespace AwardDisplays

// -1 leaves a box as it is.
void IOTAModule::ClearIOTAProgressFilter() { AwardDisplays::ClearAwardFilter(AwardDisplays::IOTA, {1, 1, 1, 1, 1, 0}); }
// The four places without a box are written out as -1, since entries left off the list would
// become 0, the value that unchecks.
void MarathonModule::ClearMarathonProgressFilter() {
    AwardDisplays::ClearAwardFilter(AwardDisplays::Marathon, {1, 1, -1, -1, -1, -1});
}
void VUCCModule::ClearVUCCProgressFilter() { AwardDisplays::ClearAwardFilter(AwardDisplays::VUCC, {1, 1, 1, 1, 1, 0}); }
void WASModule::ClearWASProgressFilter() { AwardDisplays::ClearAwardFilter(AwardDisplays::WAS, {1, 1, 1, 1, 1, 0}); }
// Leaves the Unverified box as the operator set it, where IOTA, VUCC, WAS and WPX uncheck it.
void WAZModule::ClearWAZProgressFilter() { AwardDisplays::ClearAwardFilter(AwardDisplays::WAZ, {1, 1, 1, 1, 1, -1}); }
// The one award here whose Unworked box is unchecked by the clear.
void WPXModule::ClearWPXProgressFilter() { AwardDisplays::ClearAwardFilter(AwardDisplays::WPX, {0, 1, 1, 1, 1, 0}); }
