// The award tracking window's frame: loading, the operator's close (a hide),
// unloading, the tab change, Help, Config, the caption and the "All" buttons
// of the awards besides DXCC.
#include "awards/AwardModules.h"
#include "awards/kit/AwardKit.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/was/WASModule.h"
#include "awards/waz/WAZModule.h"
#include "awards/wpx/WPXModule.h"
#include "awards/window/AwardWindowLayout.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/SetupWindowNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kConfiguration = QStringLiteral("Configuration");
// The configuration window's Awards tab, where award tracking is set.
constexpr int kSetupAwardsTab = 3;

} // namespace

void AwardProgressUI::layoutFrame() {
    // The status key: index 5 heads the column, then W, R, Q, C, V; 6-9
    // explain the IOTA group status.
    const struct {
        int index;
        const char* caption;
    } keys[] = {{5, "Key"},           {0, "W - worked"},    {1, "R  - requested"}, {3, "Q  - queued"},
                {2, "C  - confirmed"}, {4, "V  - verified"}, {6, "Status Key"},     {7, "D - deleted"},
                {8, "H - on hold"},   {9, "P - provisional"}};
    const int tops[] = {720, 960, 1200, 1440, 1680, 1920, 2880, 3120, 3360, 3600};
    int row = 0;
    for (const auto& k : keys) {
        Label& label = Key.add(k.index, client(), QString::fromLatin1(k.caption));
        const bool heading = k.index == 5 || k.index == 6;
        label.move(10380, tops[row++], heading ? 1125 : 1005, 255);
        if (heading) {
            label.setFontBold(true);
            label.setForeColor(0x800080);
        }
    }
    DXCCKeyFrame.move(10440, 2280, 1215, 375);
    DXCCKeyFrame.setVisible(false);
    // Their tops follow the tab control's height (Form_Resize); below the
    // key until then.
    ConfigProgressCmd.move(10680, 5800, 615, 288);
    ConfigProgressCmd.setToolTipText(QStringLiteral("Click to configure award tracking"));
    HelpCmd.move(10680, 5272, 615, 288);
    HelpCmd.setToolTipText(QStringLiteral("click to display online documentation"));
    FocusTrap.setText(QStringLiteral("Text1"));
    FocusTrap.move(12720, 1080, 375, 285);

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
        a.frame.move(120, 480, 10095, 3600);
        a.frame.setForeColor(0xFF0000);
        a.grid->move(120, 240, 9915, 1200);
        a.grid->setDataSource(a.position);
    }
    // Where each display is switched on: the award's frame of options on
    // the configuration window's Awards tab, which Config opens.
    const struct {
        int tab;
        Frame& frame;
        const char* award;
        const char* options;
    } offs[] = {{1, IOTAProgressFrame, "IOTA", "IOTA"},         {2, MarathonProgressFrame, "Marathon", "CQ DX Marathon"},
                {3, VUCCProgressFrame, "VUCC", "VUCC"},         {4, WASProgressFrame, "WAS", "WAS"},
                {5, WAZProgressFrame, "WAZ", "WAZ"},            {6, WPXProgressFrame, "WPX", "WPX"}};
    for (const auto& off : offs) {
        Label& label = DisplayOffLabel.add(
            off.tab, off.frame.widget(),
            QStringLiteral("To track ") + QLatin1String(off.award) +
                QStringLiteral(" progress in this log, check \"Realtime Award Progress\" in the ") +
                QLatin1String(off.options) +
                QStringLiteral(" frame of the Configuration window's Awards tab (Config, at the right)"));
        label.move(240, 360, 9615, 495);
        label.setWordWrap(true);
        label.setVisible(false);
    }
    WAZDetailFrame.move(240, 3000, 6735, 2055);
    WAZDetailGrid.move(120, 240, 6495, 1755);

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
        c.button.move(&c.button == &ClearMarathonProgressFilterCmd ? 6720 : 8880,
                      &c.button == &ClearMarathonProgressFilterCmd ? 480 : 240, 855, 288);
        c.button.setToolTipText(QString::fromLatin1(c.tip));
        const int award = c.award;
        c.button.onClick = [this, award] { ClearAwardFilterCmd_Click(award); };
    }

    AwardTab.move(0, 0);
    for (Frame* f : {&ProgressFilterFrame, &IOTAProgressFilterFrame, &MarathonProgressFilterFrame,
                     &VUCCProgressFilterFrame, &WASProgressFilterFrame, &WAZProgressFilterFrame,
                     &WPXProgressFilterFrame, &DetailFrame, &WAZDetailFrame})
        f->zOrder(0);
    AwardTab.onClick = [this](int) { AwardTab_Click(); };
    onResize = [this] { Form_Resize(); };
    HelpCmd.onClick = [this] { HelpCmd_Click(); };
    ConfigProgressCmd.onClick = [this] { ConfigProgressCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int&) { Form_Unload(); };
}

int AwardProgressUI::openingHeight() {
    int opening = static_cast<int>(height());
    for (int tab = 0; tab < AwardTab.tabs(); ++tab) {
        AwardWindowLayout::Input in;
        if (layoutInput(tab, in))
            opening = std::max(opening, AwardWindowLayout::HeightForRows(in, kOpeningRows));
    }
    // Within the free area of the screen the window opens on, title bar and all.
    const QList<QRect> areas = platform::forms::availableScreenAreas();
    if (!areas.isEmpty()) {
        const int room = static_cast<int>(platform::forms::pixelsToTwipsY(areas.first().height()) -
                                          Link<ShellLink>::current().TitlebarHeight());
        opening = std::min(opening, std::max(room, static_cast<int>(height())));
    }
    return opening;
}

void AwardProgressUI::Form_Load() {
    try {
        // A window opened for the first time takes the room its grids can
        // use; a placement the operator left is restored over it.
        ResizeGuard = true;
        setHeight(openingHeight());
        ResizeGuard = false;
        Common::RestoreWindowPosition(*this);
        ProgressGridNavigated = false;
        WAZProgressGridNavigated = false;
        WASHeadingClicked = false;
        MarathonSelectorGuard = false;
        MarathonReportShift = 0;
        MarathonSubmissionShift = 0;
        Margin = 180;
        int tab = Common::GetIntegerSetting(kProgram, kConfiguration, QStringLiteral("RATTab"), QStringLiteral("0"));
        if (tab < 0 || tab >= AwardTab.tabs())
            tab = 0;
        if (tab == AwardTab.tab())
            AwardTab_Click();
        else
            AwardTab.setTab(tab);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_Load"));
    }
}

void AwardProgressUI::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::SaveWindowPosition(*this);
        if (unloadMode != 0)
            return;
        cancel = 1;
        hide();
        Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATVisible"), QStringLiteral("False"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_QueryUnload"));
    }
}

void AwardProgressUI::Form_Unload() {
    try {
        Common::SaveSetting(kProgram, kConfiguration, QStringLiteral("RATTab"), QString::number(AwardTab.tab()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_Unload"));
    }
}

void AwardProgressUI::AwardTab_Click() {
    try {
        Form_Resize();
        IOTAModule::SayIOTADatabaseMissingOnTab(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.AwardTab_Click"));
    }
}

namespace {

// The controls of a tab the layout places.
struct TabControls {
    platform::forms::Frame& frame;
    platform::forms::DataGrid& grid;
    platform::forms::Frame& filter;
    platform::forms::Frame* detail;
    platform::forms::FlexGrid* detailGrid;
};

// The tabs' controls in tab order.
std::array<TabControls, 7> tabControls(AwardProgressUI& w) {
    return {{{w.ProgressFrame, w.ProgressGrid, w.ProgressFilterFrame, &w.DetailFrame, &w.DetailGrid},
             {w.IOTAProgressFrame, w.IOTAProgressGrid, w.IOTAProgressFilterFrame, nullptr, nullptr},
             {w.MarathonProgressFrame, w.MarathonProgressGrid, w.MarathonProgressFilterFrame, nullptr, nullptr},
             {w.VUCCProgressFrame, w.VUCCProgressGrid, w.VUCCProgressFilterFrame, nullptr, nullptr},
             {w.WASProgressFrame, w.WASProgressGrid, w.WASProgressFilterFrame, nullptr, nullptr},
             {w.WAZProgressFrame, w.WAZProgressGrid, w.WAZProgressFilterFrame, &w.WAZDetailFrame, &w.WAZDetailGrid},
             {w.WPXProgressFrame, w.WPXProgressGrid, w.WPXProgressFilterFrame, nullptr, nullptr}}};
}

} // namespace

bool AwardProgressUI::layoutInput(int tab, AwardWindowLayout::Input& in) {
    const std::array<TabControls, 7> tabs = tabControls(*this);
    in.tab = tab;
    in.border = std::max(120, Link<ShellLink>::current().GetBorderSize());
    in.margin = Margin;
    in.titlebar = Link<ShellLink>::current().TitlebarHeight();
    in.height = static_cast<int>(height());
    in.tabTop = static_cast<int>(AwardTab.top());
    in.buttonHeight = static_cast<int>(ConfigProgressCmd.height());
    // The design's left edges and widths, as the window's font spread
    // them; the frame's top is the design's, counted from the tab
    // control's top.
    in.keyFrameLeft = static_cast<int>(DXCCKeyFrame.left());
    in.keyFrameWidth = static_cast<int>(DXCCKeyFrame.width());
    in.scrollHeight = static_cast<int>(WASProgressGridHScroll.height());
    if (tab < 0 || tab > 6)
        return false;
    const TabControls& t = tabs[static_cast<size_t>(tab)];
    in.rowHeight = t.grid.rowHeight();
    in.frameLeft = static_cast<int>(t.frame.left());
    in.frameWidth = static_cast<int>(t.frame.width());
    in.gridTop = static_cast<int>(t.grid.top());
    in.filterWidth = static_cast<int>(t.filter.width());
    // A filter frame hidden (the award's display not enabled) leaves its
    // room to the grid (kept (c): counted, it left an empty band between
    // the grid and the frames under it that a new operator took for a fault).
    in.filterHeight = t.filter.visible() ? static_cast<int>(t.filter.height()) : 0;
    // A detail grid sized to its rows in the window's font keeps inside its
    // frame (kept (a): the design's font is not on Linux, and the grid's
    // rows in the font it has may need more than the design's height).
    if (t.detail && t.detail->height() < t.detailGrid->top() + t.detailGrid->height() + in.border)
        t.detail->setHeight(t.detailGrid->top() + t.detailGrid->height() + in.border);
    in.detailHeight = t.detail ? static_cast<int>(t.detail->height()) : 0;
    return true;
}

void AwardProgressUI::Form_Resize() {
    try {
        if (windowState() != 0 || ResizeGuard)
            return;
        // The key explains the IOTA group status on the IOTA tab alone.
        const int tab = AwardTab.tab();
        const bool iota = tab == 1;
        Key[5].setCaption(iota ? QStringLiteral("Progress Key") : QStringLiteral("Key"));
        for (int i = 6; i <= 9; ++i)
            Key[i].setVisible(iota);
        const std::array<TabControls, 7> tabs = tabControls(*this);
        AwardWindowLayout::Input in;
        layoutInput(tab, in);
        AwardWindowLayout::Result out;
        if (AwardWindowLayout::Compute(in, out)) {
            const TabControls& t = tabs[static_cast<size_t>(tab)];
            AwardTab.setWidth(out.tabWidth);
            setWidth(out.windowWidth);
            if (out.grow > 0) {
                // The resize this raises runs while the guard holds, and
                // returns at once.
                ResizeGuard = true;
                setHeight(in.height + out.grow);
                platform::forms::doEvents();
                ResizeGuard = false;
            }
            // The pages begin below the tab strip: tab control places less its height.
            const double pageTop = AwardTab.pageTop();
            t.frame.setTop(in.frameTop - pageTop);
            t.frame.setHeight(out.frameHeight);
            t.grid.setHeight(out.gridHeight);
            // The filter and detail frames lie in the award frame, the IOTA
            // filter frame on its tab.
            t.filter.setTop(tab == 1 ? out.filterTop - pageTop : out.filterTop);
            if (t.detail)
                t.detail->setTop(out.detailTop);
            if (out.summaryTop >= 0)
                SummaryCmd.setTop(out.summaryTop);
            if (out.scrollTop >= 0) {
                WASProgressGridHScroll.setTop(out.scrollTop);
                WASProgressGridHScroll.setWidth(out.scrollWidth);
            }
            AwardTab.setHeight(out.tabHeight);
        }
        ConfigProgressCmd.setTop(std::nearbyint(AwardTab.height() - 2.5 * ConfigProgressCmd.height()));
        HelpCmd.setTop(ConfigProgressCmd.top() - ConfigProgressCmd.height() - 240);
    } catch (const std::exception& e) {
        ResizeGuard = false;
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Form_Resize"));
    }
}

void AwardProgressUI::ShowDisplayEnabled(int tab, bool enabled) {
    if (!DisplayOffLabel.exists(tab))
        return;
    tabControls(*this)[static_cast<size_t>(tab)].grid.setVisible(enabled);
    if (tab == 5)
        WAZDetailFrame.setVisible(enabled);
    DisplayOffLabel[tab].setVisible(!enabled);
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
        if (logSession().lock().commandInProgress())
            return;
        setupWindowNotices().showTab(kSetupAwardsTab);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.ConfigProgressCmd_Click"));
    }
}

void AwardProgressUI::ClearAwardFilterCmd_Click(int award) {
    const auto a = static_cast<AwardDisplays::Award>(award);
    try {
        if (a != AwardDisplays::DXCC)
            awardTab(a).clearFilter();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.Clear") + AwardDisplays::Name(a) +
                                   QStringLiteral("ProgressFilterCmd_Click"));
    }
}

namespace CorvelModule {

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

void ClearAwardFilter(Award award, const std::array<int, 6>& boxesAfter) {
    if (!CorvelModule::LogOpen())
        return;
    const AwardKit::Descriptor& kit = AwardKit::descriptor(award);
    // Reported as the award's filter routine reports (CorvelModule.FilterProgress, ...).
    ApplyFilter(award, QString(), kit.module + QStringLiteral(".Filter") + kit.uiPrefix + QStringLiteral("Progress"));
    AwardProgressUI& ui = awardProgressUI();
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    try {
        auto& boxes = StatusBoxes(award);
        for (int i = 0; i < 6; ++i)
            if (boxesAfter[static_cast<size_t>(i)] >= 0 && boxes.exists(i))
                boxes[i].setValue(boxesAfter[static_cast<size_t>(i)]);
        const AwardKit::Descriptor& d = kit;
        if (d.clearPanel)
            d.clearPanel(ui);
        platform::forms::ComboBox* selectors[2] = {d.bandCombo ? &(ui.*d.bandCombo) : nullptr,
                                                   d.modeCombo ? &(ui.*d.modeCombo) : nullptr};
        for (platform::forms::ComboBox* combo : selectors)
            if (combo && combo->listCount() > 0)
                combo->setListIndex(0);
    } catch (...) {
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        throw;
    }
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    // Emptied after the selectors: their handlers described the filter they
    // built again.
    AwardFilterDescription(award).clear();
    UpdateCaption(award);
}

} // namespace AwardDisplays
