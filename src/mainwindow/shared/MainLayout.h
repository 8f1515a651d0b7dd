#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

// The main window's geometry, worked out without touching a widget: every
// function here takes sizes and flags and answers positions and sizes in
// twips, as single-precision numbers the way the window keeps them. The
// window (CorvelMainLayout*.cpp) feeds them the sizes of its controls and
// applies the answers, so that the numbers can be checked offscreen and the
// item panels, filter buttons and grids plug in as they are built.
namespace MainLayout {

using Twips = float;

// Nearest whole number, halves to the even neighbour.
Twips Rounded(double v);
// The same as a 16-bit integer, held within its range (0 for no number).
qint16 RoundedInt16(double v);

// The program-wide layout margin when nothing larger is designed.
inline constexpr Twips kMinimumBorder = 120;
// The height that stands for the title bar and frame (the "TB" measure).
inline constexpr Twips kTitlebarHeight = 375;
// The tab control width at which the command row has its reference widths.
inline constexpr Twips kReferenceTabWidth = 9915;

// ---- Item panels: the QSO panel and the eight item panels 0-7.
inline constexpr int kPanelCount = 8;
inline constexpr Twips kPanelDesignLeft = 120;
inline constexpr Twips kQSOPanelDesignTop = 360;
inline constexpr Twips kPanelDesignWidth = 9375;
inline constexpr Twips kQSOPanelDesignHeight = 1740;
inline constexpr std::array<Twips, kPanelCount> kPanelDesignHeights{1215, 2055, 2760, 1440, 990, 1695, 2895, 1695};

// ---- Command row of the Log QSOs tab, left to right.
enum CommandRowControl : int {
    NewCmd,
    EditCmd,
    SaveCmd,
    RevertCmd,
    CallbookCmd,
    DeleteCmd,
    ReportLogCmd,
    PlotLogCmd,
    LogFirstCmd,
    LogPrevCmd,
    AbsoluteNumberLabel,
    LogNextCmd,
    LogLastCmd,
    AdvancedFilterCmd,
    AwardProgressCmd,
    CaptureCmd,
    ConfigCmd,
    HelpCmd,
    kCommandRowCount
};
using CommandRowWidths = std::array<Twips, kCommandRowCount>;

// The design widths: for the eleven scaled controls their reference widths
// (at a tab control 9915 wide), for the others the widths they keep. Edit
// has none of its own: it takes New's width.
const CommandRowWidths& CommandRowDesignWidths();
// New, Undo, CBA, Delete, Report, Plot, Adv, RAT, Capture, Config and Help.
bool IsScaled(CommandRowControl control);
// The command buttons' design height.
inline constexpr Twips kCommandRowHeight = 288;

struct CommandRowPlaces {
    CommandRowWidths left{};
    CommandRowWidths width{};
    Twips total = 0; // the widths of New to Config, each counted once
    Twips gap = 0;   // may be negative: neighbours then overlap
    Twips tabBarrierLeft = 0;
};
// Sizes and places the row for the tab control's width. `widths` holds the
// reference widths of the scaled controls and the current widths of the
// kept ones (Save, the navigation buttons and the number label).
CommandRowPlaces DisplayCommandButtons(Twips tabWidth, qint16 border, const CommandRowWidths& widths);

// ---- Log QSOs tab (panels, filter buttons, command row, grid, width).
struct FilterButtonsDesign {
    Twips scriptsLeft = 6000;
    std::array<Twips, 4> sqlLeft{1920, 2880, 3840, 4800};
    Twips switchLeft = 6840;
    Twips scriptsWidth = 720;
    std::array<Twips, 16> sqlWidth = [] {
        std::array<Twips, 16> w{};
        w.fill(855);
        return w;
    }();
    Twips switchWidth = 288;
    Twips brokeLeft = 6185;
    Twips brokeWidth = 540;
};

struct LogQSOsInput {
    // The window's size as the layout reckons it.
    Twips windowHeight = 0;
    Twips windowWidth = 0;
    qint16 border = 120;
    // "Display panels in two columns" checked.
    bool twoColumnsChecked = false;
    // Shown panels: in two columns the configuration's panel boxes, in one
    // column the frames' own visibility.
    std::array<bool, kPanelCount> panelChecked{};
    std::array<bool, kPanelCount> panelVisible{};
    // The QSO panel's place (its height comes from the stored heights).
    Twips qsoLeft = kPanelDesignLeft;
    Twips qsoTop = kQSOPanelDesignTop;
    Twips qsoWidth = kPanelDesignWidth;
    // The width of the panel selectors' frame (0: not taken into account).
    Twips panelEnableFrameWidth = 0;
    std::array<Twips, kPanelCount> panelWidth = [] {
        std::array<Twips, kPanelCount> w{};
        w.fill(kPanelDesignWidth);
        return w;
    }();
    // Heights applied at the start of every layout, and those applied in two columns.
    Twips defaultQSOHeight = kQSOPanelDesignHeight;
    std::array<Twips, kPanelCount> defaultHeights = kPanelDesignHeights;
    Twips mainQSOHeight = kQSOPanelDesignHeight;
    std::array<Twips, kPanelCount> mainHeights = kPanelDesignHeights;
    // The layout state as the previous Log QSOs layout left it.
    qint16 previousTwoColumns = -1;
    qint16 previousNextCol = 0;
    qint16 previousLeftFrameIndex = -1;
    Twips previousPanelAreaHeight = 0;

    FilterButtonsDesign filters;
    Twips commandRowHeight = kCommandRowHeight;
    Twips gridRowHeight = 255;
    Twips sortFrameHeight = 612;
    Twips sortFrameWidth = 2235;
    // The tallest window (as the layout reckons heights) the available
    // screen holds; 0: no limit. The width of a vertical scroll bar.
    Twips maxWindowHeight = 0;
    Twips scrollBarWidth = 0;
};

struct Place {
    bool placed = false; // false: left and top stay as they were
    Twips left = 0;
    Twips top = 0;
    Twips height = 0;
};

struct LogQSOsLayout {
    // Panels.
    Place qso;
    std::array<Place, kPanelCount> panels{};
    Twips panelEnableFrameLeft = 0;
    qint16 twoColumns = 0; // MainLogTwoColumns
    qint16 nextCol = 0;
    qint16 leftFrameIndex = -1;
    Twips panelAreaHeight = 0;
    // Filter buttons: lefts of Scripts, the sixteen SQL buttons and "~";
    // the bank to redisplay when the arrangement changed.
    Twips scriptsLeft = 0;
    std::array<Twips, 16> sqlLeft{};
    Twips switchLeft = 0;
    std::optional<qint16> filterBankToDisplay;
    // The panels stand in an area as high as they need (panelContentHeight,
    // from the tab's top to the command row); a window that would outgrow
    // the screen shows the area in a view of panelViewHeight, which scrolls
    // (panelsScroll), and the command row and grid move up by the difference.
    Twips panelContentHeight = 0;
    Twips panelViewHeight = 0;
    bool panelsScroll = false;
    // Command row and grid.
    Twips commandRowTop = 0;
    Twips gridTop = 0;
    Twips gridHeight = 0;
    bool insufficientHeight = false; // not even one grid row fits
    qint16 logGridRows = 0;
    Twips sortTop = 0;
    // The window made taller (or, beyond the screen, shorter), without a layout.
    std::optional<Twips> grownHeight;
    Twips tabHeight = 0;
    // Width.
    Twips minimumWidth = 0;
    std::optional<Twips> widenedWidth; // the window made wider, without a layout
    Twips tabWidth = 0;
    Twips gridWidth = 0;
    Twips sortLeft = 0;
    Twips filterLeft = 0;
    Twips filterWidth = 0;
    Twips syncAllLeft = 0;
    Twips syncAllTop = 0;
    // The window's size once the layout is done.
    Twips windowHeight = 0;
    Twips windowWidth = 0;
};

LogQSOsLayout LayOutLogQSOsTab(const LogQSOsInput& in);

// The minimum width of the Log QSOs tab.
Twips LogQSOsMinimumWidth(bool twoColumnsChecked, Twips qsoLeft, Twips qsoWidth, Twips panelEnableFrameLeft,
                          qint16 border);

// ---- Grid tabs: QSL (1) and my QTHs (3).
struct QSLTabInput {
    Twips windowHeight = 0;
    Twips windowWidth = 0;
    Twips tabTop = 0;
    qint16 border = 120;
    Twips titlebar = kTitlebarHeight;
    Twips queueFrameTop = 1440;
    Twips queueFrameLeft = 120;
    Twips processFrameHeight = 2295;
    Twips gridTop = 240;
    Twips gridLeft = 120;
    Twips gridRowHeight = 255;
    // The two button rows inside the queue frame ("Add Needed" and "Enable All").
    Twips addNeededTop = 3720;
    Twips addNeededHeight = 300;
    Twips enableAllTop = 4380;
    Twips enableAllHeight = 300;
    Twips disableAllHeight = 300;
    Twips addressFrameLeft = 7800;
    Twips addressFrameWidth = 3015;
    std::array<Twips, 4> navWidth{288, 288, 288, 288};
};

struct QSLTabLayout {
    std::optional<Twips> grownHeight;  // saved as "MainQSLHeight"
    std::optional<Twips> widenedWidth; // saved as "MainQSLWidth"
    Twips gridHeight = 0;
    Twips gridWidth = 0;
    Twips addNeededTop = 0; // the first button row and the navigation buttons
    Twips enableAllTop = 0; // the second button row
    Twips queueFrameHeight = 0;
    Twips queueFrameWidth = 0;
    Twips processTop = 0;
    Twips tabHeight = 0;
    Twips tabWidth = 0;
    Twips helpTop = 0;
    Twips configTop = 0;
    Twips syncAllTop = 0;
    Twips minimumWidth = 0;
    std::array<Twips, 4> navLeft{};
    Twips windowHeight = 0;
    Twips windowWidth = 0;
};
QSLTabLayout LayOutQSLTab(const QSLTabInput& in);

struct MyQTHsTabInput {
    Twips windowHeight = 0;
    Twips windowWidth = 0;
    Twips tabTop = 0;
    qint16 border = 120;
    Twips titlebar = kTitlebarHeight;
    Twips gridTop = 4320;
    Twips gridLeft = 120;
    Twips gridRowHeight = 255;
    // The myQTH's ITU zone box, the right-most of the editor.
    Twips ituBoxLeft = 8355;
    Twips ituBoxWidth = 1200;
};

struct MyQTHsTabLayout {
    std::optional<Twips> grownHeight;  // saved as "MainQTHHeight"
    std::optional<Twips> widenedWidth; // saved as "MainQTHWidth"
    Twips gridHeight = 0;
    Twips gridWidth = 0;
    Twips tabHeight = 0;
    Twips tabWidth = 0;
    Twips minimumWidth = 0;
    Twips windowHeight = 0;
    Twips windowWidth = 0;
};
MyQTHsTabLayout LayOutMyQTHsTab(const MyQTHsTabInput& in);

// ---- Fixed tabs: Check Progress (2), Import QSOs (4), Export QSOs (5).
struct FixedTabInput {
    Twips tabTop = 0;
    Twips titlebar = kTitlebarHeight;
    Twips bottomTop = 0;    // the bottom control
    Twips bottomHeight = 0;
    Twips margin = 0;       // BorderSize, or twice it
    Twips referenceLeft = 0; // the frame whose right edge sets the width
    Twips referenceWidth = 0;
    Twips marginFrameLeft = 0; // 2.5 times its left is added to the width
};
struct FixedTabLayout {
    Twips tabHeight = 0;
    Twips windowHeight = 0;
    Twips windowWidth = 0;
    Twips tabWidth = 0;
};
FixedTabLayout LayOutFixedTab(const FixedTabInput& in);
// The standard design members of the three fixed tabs (tab index 2, 4 or 5).
FixedTabInput FixedTabDesign(int tab, qint16 border);

} // namespace MainLayout
