#pragma once

#include "awards/window/AwardWindowLayout.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

// The realtime award tracking window: one tab per award, each with its
// award's grid, a filter panel and its buttons, and the status key beside
// the tabs. The operator's close hides it; the program's shutdown unloads it.
class AwardProgressUI : public platform::forms::Form {
public:
    AwardProgressUI();
    ~AwardProgressUI() override;

    using ComboBox = platform::forms::ComboBox;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;

    // Tabs 0 "DXCC", 1 "IOTA", 2 "Marathon", 3 "VUCC", 4 "WAS", 5 "WAZ", 6 "WPX".
    platform::forms::TabControl AwardTab{client()};
    QWidget* const DXCCPage = AwardTab.addTab(QStringLiteral("DXCC"));
    QWidget* const IOTAPage = AwardTab.addTab(QStringLiteral("IOTA"));
    QWidget* const MarathonPage = AwardTab.addTab(QStringLiteral("Marathon"));
    QWidget* const VUCCPage = AwardTab.addTab(QStringLiteral("VUCC"));
    QWidget* const WASPage = AwardTab.addTab(QStringLiteral("WAS"));
    QWidget* const WAZPage = AwardTab.addTab(QStringLiteral("WAZ"));
    QWidget* const WPXPage = AwardTab.addTab(QStringLiteral("WPX"));

    // Filter panels. Band and mode entries carry the award progress table's
    // column index as item data; the IOTA and DXCC credit texts are read as texts.
    Frame ProgressFilterFrame{DXCCPage, QStringLiteral("Award Progress Filter")};
    Label ProgressBandLabel{ProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox ProgressBandFilterCombo{ProgressFilterFrame.widget()};
    Label ProgressModeLabel{ProgressFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox ProgressModeFilterCombo{ProgressFilterFrame.widget()};

    Frame IOTAProgressFilterFrame{IOTAPage, QStringLiteral("IOTA Award Progress Filter")};
    Label IOTAProgressContLabel{IOTAProgressFilterFrame.widget(), QStringLiteral("Cont")};
    ComboBox IOTAProgressContFilterCombo{IOTAProgressFilterFrame.widget()};
    Label IOTAProgressCategoryLabel{IOTAProgressFilterFrame.widget(), QStringLiteral("Bands")};
    ComboBox IOTAProgressCategoryFilterCombo{IOTAProgressFilterFrame.widget()};

    Frame MarathonProgressFilterFrame{MarathonPage, QStringLiteral("Marathon Award Progress Filter")};
    Label MarathonProgressBandLabel{MarathonProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox MarathonProgressBandFilterCombo{MarathonProgressFilterFrame.widget()};
    Label MarathonProgressModeLabel{MarathonProgressFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox MarathonProgressModeFilterCombo{MarathonProgressFilterFrame.widget()};

    Frame VUCCProgressFilterFrame{VUCCPage, QStringLiteral("VUCC Award Progress Filter")};
    Label VUCCProgressBandLabel{VUCCProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox VUCCProgressBandFilterCombo{VUCCProgressFilterFrame.widget()};

    Frame WASProgressFilterFrame{WASPage, QStringLiteral("WAS Award Progress Filter")};
    Label WASProgressBandLabel{WASProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox WASProgressBandFilterCombo{WASProgressFilterFrame.widget()};
    Label WASProgressModeLabel{WASProgressFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox WASProgressModeFilterCombo{WASProgressFilterFrame.widget()};

    Frame WAZProgressFilterFrame{WAZPage, QStringLiteral("WAZ Award Progress Filter")};
    Label WAZProgressBandLabel{WAZProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox WAZProgressBandFilterCombo{WAZProgressFilterFrame.widget()};
    Label WAZProgressModeLabel{WAZProgressFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox WAZProgressModeFilterCombo{WAZProgressFilterFrame.widget()};

    Frame WPXProgressFilterFrame{WPXPage, QStringLiteral("WPX Award Progress Filter")};
    Label WPXProgressBandLabel{WPXProgressFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox WPXProgressBandFilterCombo{WPXProgressFilterFrame.widget()};
    Label WPXProgressModeLabel{WPXProgressFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox WPXProgressModeFilterCombo{WPXProgressFilterFrame.widget()};

    using CheckBox = platform::forms::CheckBox;
    using DataControl = platform::forms::DataControl;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The data controls of the tabs, bound to the display copies of the
    // award progress recordsets of the open log.
    DataControl ProgressPosition;
    DataControl WAZProgressPosition;
    DataControl MarathonProgressPosition;
    DataControl IOTAProgressPosition;
    DataControl VUCCProgressPosition;
    DataControl WASProgressPosition;
    DataControl WPXProgressPosition;

    // Status filter boxes: 0 "Unworked", 1 "Worked", 2 "Requested",
    // 3 "Confirmed", 4 "Verified", 5 "Unverified" (the Marathon: the first two).
    ControlArray<CheckBox> ProgressStatusCheck;
    ControlArray<CheckBox> WAZProgressStatusCheck;
    ControlArray<CheckBox> MarathonProgressStatusCheck;
    ControlArray<CheckBox> IOTAProgressStatusCheck;
    ControlArray<CheckBox> VUCCProgressStatusCheck;
    ControlArray<CheckBox> WASProgressStatusCheck;
    ControlArray<CheckBox> WPXProgressStatusCheck;
    CheckBox IncludeDeletedCheck{ProgressFilterFrame.widget(), QStringLiteral("Include deleted DXCC entities")};
    CheckBox IOTAIncludeDeletedCheck{IOTAProgressFilterFrame.widget(), QStringLiteral("Include deleted IOTA Groups")};
    // The VUCC tab's grid-square filter.
    platform::forms::TextBox VUCCProgressGridSquare{VUCCProgressFilterFrame.widget()};
    platform::forms::CommandButton SummaryCmd{DXCCPage, QStringLiteral("Summary")};
    // The DXCC progress, one row per entity, bound to ProgressPosition; its
    // band and mode columns show a stored "F" (any case) as "C".
    Frame ProgressFrame{DXCCPage, QStringLiteral("DXCC/TOP Award Progress")};
    platform::forms::DataGrid ProgressGrid{ProgressFrame.widget()};
    // The DXCC band-by-mode detail of the shown entity.
    Frame DetailFrame{DXCCPage, QStringLiteral("Award Progress Details")};
    platform::forms::FlexGrid DetailGrid{DetailFrame.widget()};

    // Each other award's frame and grid, bound to its data control.
    Frame IOTAProgressFrame{IOTAPage, QStringLiteral("IOTA Award Progress")};
    platform::forms::DataGrid IOTAProgressGrid{IOTAProgressFrame.widget()};
    Frame MarathonProgressFrame{MarathonPage, QStringLiteral("Marathon Award Progress")};
    platform::forms::DataGrid MarathonProgressGrid{MarathonProgressFrame.widget()};
    Frame VUCCProgressFrame{VUCCPage, QStringLiteral("VUCC Award Progress")};
    platform::forms::DataGrid VUCCProgressGrid{VUCCProgressFrame.widget()};
    Frame WASProgressFrame{WASPage, QStringLiteral("WAS Award Progress")};
    platform::forms::DataGrid WASProgressGrid{WASProgressFrame.widget()};
    Frame WAZProgressFrame{WAZPage, QStringLiteral("WAZ Award Progress")};
    platform::forms::DataGrid WAZProgressGrid{WAZProgressFrame.widget()};
    Frame WAZDetailFrame{WAZPage, QStringLiteral("WAZ Award Progress Details")};
    platform::forms::FlexGrid WAZDetailGrid{WAZDetailFrame.widget()};
    Frame WPXProgressFrame{WPXPage, QStringLiteral("WPX Award Progress")};
    platform::forms::DataGrid WPXProgressGrid{WPXProgressFrame.widget()};

    // In the place of a tab's grid while its award's display is off (the
    // caption "... Progress Display not currently enabled"): where the
    // display is switched on. Elements by tab: 1 IOTA, 2 Marathon, 3 VUCC,
    // 4 WAS, 5 WAZ, 6 WPX.
    platform::forms::ControlArray<Label> DisplayOffLabel;
    // The tab's grid (and WAZ's detail frame) shown while its award's
    // display is on, the label above while it is off.
    void ShowDisplayEnabled(int tab, bool enabled);

    using CommandButton = platform::forms::CommandButton;
    // The filter panels' "All" and "Report" buttons.
    CommandButton ClearProgressFilterCmd{ProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ProgressReportCmd{ProgressFilterFrame.widget(), QStringLiteral("Report")};
    CommandButton ClearIOTAProgressFilterCmd{IOTAProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ClearMarathonProgressFilterCmd{MarathonProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ClearVUCCProgressFilterCmd{VUCCProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ClearWASProgressFilterCmd{WASProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ClearWAZProgressFilterCmd{WAZProgressFilterFrame.widget(), QStringLiteral("All")};
    CommandButton ClearWPXProgressFilterCmd{WPXProgressFilterFrame.widget(), QStringLiteral("All")};

    // The status key beside the tabs (indexes 0-9), the frame marking the
    // key column's right edge, Config and Help, and the out-of-sight box
    // that takes the focus from the buttons.
    ControlArray<Label> Key;
    Frame DXCCKeyFrame{client(), QStringLiteral("spacer")};
    CommandButton ConfigProgressCmd{client(), QStringLiteral("Config")};
    CommandButton HelpCmd{client(), QStringLiteral("Help")};
    platform::forms::TextBox FocusTrap{client()};

    // Set by a click or an Up/Down key in the DXCC grid: the next row change
    // paints the detail grid. The Shift state of the last press on Report.
    bool ProgressGridNavigated = false;
    int ProgressReportShift = 0;
    // The window's margin, twips; set while the layout itself resizes the window.
    int Margin = 180;
    bool ResizeGuard = false;

    void Form_Load();
    // Lays the selected tab out for the window's height (see AwardWindowLayout).
    void Form_Resize();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload();
    void AwardTab_Click();
    void HelpCmd_Click();
    void ConfigProgressCmd_Click();
    // The six other "All" buttons.
    void ClearAwardFilterCmd_Click(int award);

    // The DXCC tab.
    void ProgressFilterCombo_Click();
    void ClearProgressFilterCmd_Click();
    void ProgressGrid_Click();
    void ProgressGrid_KeyDown(int keyCode);
    void ProgressGrid_KeyPress(int keyAscii);
    void ProgressGrid_RowColChange();
    void ProgressGrid_DblClick();
    QString ProgressGrid_FetchCellTips(int row, int column);
    void DetailGrid_DblClick();
    void ProgressReportCmd_Click();

    // Counts the DXCC summary while no command runs and the current QSO's
    // items are valid, holding the command lock meanwhile.
    void SummaryCmd_Click();

    // The WAZ tab.
    bool WAZProgressGridNavigated = false;
    void WAZProgressGrid_Click();
    void WAZProgressGrid_KeyDown(int keyCode);
    void WAZProgressGrid_KeyPress(int keyAscii);
    void WAZProgressGrid_RowColChange();
    void WAZProgressGrid_DblClick();
    QString WAZProgressGrid_FetchCellTips(int row, int column);
    void WAZDetailGrid_DblClick();
    void WAZProgressFilterCombo_Click();
    void WAZProgressReportCmd_Click();
    CommandButton WAZProgressReportCmd{WAZProgressFilterFrame.widget(), QStringLiteral("Report")};

    // The IOTA tab.
    void IOTAProgressGrid_Click();
    void IOTAProgressGrid_KeyPress(int keyAscii);
    void IOTAProgressGrid_DblClick();
    QString IOTAProgressGrid_FetchCellTips(int row, int column);
    void IOTAProgressContFilterCombo_Click();
    void IOTAProgressCategoryFilterCombo_Click();
    void IOTAProgressReportCmd_Click();
    CommandButton IOTAProgressReportCmd{IOTAProgressFilterFrame.widget(), QStringLiteral("Report")};

    // The WAS tab: the grid's first split keeps the State column, the scroll
    // bar (2 or 3) moves the second split between the modes and the bands.
    platform::forms::ScrollBar WASProgressGridHScroll{WASProgressFrame.widget(), Qt::Horizontal};
    CommandButton WASProgressReportCmd{WASProgressFilterFrame.widget(), QStringLiteral("Report")};
    bool WASHeadingClicked = false;
    void WASProgressGrid_Click();
    void WASProgressGrid_HeadClick();
    void WASProgressGrid_KeyPress(int keyAscii);
    void WASProgressGrid_DblClick();
    QString WASProgressGrid_FetchCellTips(int row, int column);
    void WASProgressGrid_LeftColChange();
    void WASProgressGridHScroll_Change();
    void WASProgressBandFilterCombo_Click();
    void WASProgressModeFilterCombo_Click();
    void WASProgressReportCmd_Click();

    // The WPX tab.
    CommandButton WPXProgressReportCmd{WPXProgressFilterFrame.widget(), QStringLiteral("Report")};
    void WPXProgressGrid_Click();
    void WPXProgressGrid_KeyPress(int keyAscii);
    void WPXProgressGrid_DblClick();
    QString WPXProgressGrid_FetchCellTips(int row, int column);
    void WPXProgressBandFilterCombo_Click();
    void WPXProgressModeFilterCombo_Click();
    void WPXProgressReportCmd_Click();

    // The VUCC tab.
    CommandButton VUCCProgressReportCmd{VUCCProgressFilterFrame.widget(), QStringLiteral("Report")};
    Label VUCCProgressGridLabel{VUCCProgressFilterFrame.widget(), QStringLiteral("Grid")};
    void VUCCProgressBandFilterCombo_Click();
    void VUCCProgressGridSquare_KeyPress(int& keyAscii);
    void VUCCProgressGrid_Click();
    void VUCCProgressGrid_KeyPress(int keyAscii);
    void VUCCProgressGrid_DblClick();
    QString VUCCProgressGrid_FetchCellTips(int row, int column);
    void VUCCProgressReportCmd_Click();

    // The Marathon tab. The modifier keys (1 Shift, 2 Ctrl, 4 Alt) of the
    // last mouse press on Report and on Submission; the guard is set while
    // one selector puts the other back.
    CommandButton MarathonProgressReportCmd{MarathonProgressFilterFrame.widget(), QStringLiteral("Report")};
    CommandButton MarathonProgressSubmissionCmd{MarathonProgressFilterFrame.widget(), QStringLiteral("Submission")};
    int MarathonReportShift = 0;
    int MarathonSubmissionShift = 0;
    bool MarathonSelectorGuard = false;
    void MarathonProgressBandFilterCombo_Click();
    void MarathonProgressModeFilterCombo_Click();
    void MarathonProgressGrid_Click();
    void MarathonProgressGrid_KeyPress(int keyAscii);
    void MarathonProgressGrid_DblClick();
    QString MarathonProgressGrid_FetchCellTips(int row, int column);
    void MarathonProgressReportCmd_Click();
    void MarathonProgressSubmissionCmd_Click();

private:
    // The layout's numbers for a tab as the window stands (its detail frame
    // first fitted to its grid); false for an index that is no tab.
    bool layoutInput(int tab, AwardWindowLayout::Input& in);
    // The outer height the window opens with when no placement is stored:
    // each tab's grid kOpeningRows rows high, within the screen's free area.
    int openingHeight();
    static constexpr double kOpeningRows = 20;
    void layoutFrame();
    // The design spread for the window's font (platform/forms/DesignSpread.h).
    void fitToFont();
    void wireMarathonTab();
    void wireVUCCTab();
    void wireWPXTab();
    void wireWASTab();
    void wireIOTATab();
    void wireDXCCTab();
    void wireWAZTab();
    // The DXCC tab's list after a change of its panel: the detail shown
    // when rows are left (painted unless told not to), hidden otherwise.
    void afterDXCCFilter(bool paintDetail);
    // A status or include-deleted box changed: its registry value, then the
    // award's display filtered again (unless the main window says not to);
    // a failure is reported under the box's handler name (`trace`).
    void StatusCheck_Click(int award, const QString& key, int value, const QString& trace);
    void layoutStatusFilters();
};

// The award tracking window's one instance.
AwardProgressUI& awardProgressUI();
