#pragma once

#include "mainwindow/shared/MainLayout.h"
#include "mainwindow/frame/MainWindowBinding.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CheckProgressTab;
class ExportQSOsTab;
class ImportQSOsTab;
class LogPageDisplay;
class MyQTHsTab;
class QSLTab;
class QSLOnlineCommands;
class QSOCommands;
class QSOItemPanels;
namespace Common {
class ProcedureScope;
}

// The main window: the tab control with the tabs Log QSOs, QSL, Check
// Progress, my QTHs, Import QSOs and Export QSOs, the timers, the flags every
// other part of the program polls, start-up and shutdown, the window's layout,
// and the panels it is composed of.
//
// Each panel and tab page is a class of its own, declared in its header and
// reached through its accessor (qsoItemPanels(), qsoCommands(),
// logPageDisplay(), qslTab(), ...); the window makes them, in construction
// order (a control is made after the container it sits in), and owns them.
// The tab pages live in the areas that define them (qsl/QSLTab.h,
// reports/CheckProgressTab.h, reference/myqth/MyQTHsTab.h, adif/import/ImportQSOsTab.h and
// adif/export/ExportQSOsTab.h) and reach the window through the links of logdb
// (ShellLink, ItemBoxesLink, CurrentQSOLink, LogDisplayLink, ...), which the
// window implements (MainWindowBinding.cpp). Only code that needs the frame
// itself includes this header.
class CorvelMain : public platform::forms::Form {
public:
    CorvelMain();
    ~CorvelMain() override;

    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using TabControl = platform::forms::TabControl;
    using Timer = platform::forms::Timer;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The tab control and its pages: 0 "Log QSOs", 1 "QSL", 2 "Check Progress",
    // 3 "my QTHs", 4 "Import QSOs", 5 "Export QSOs".
    TabControl TabbedDialog{client()};
    // Each page is made as its tab is added, before the controls placed on it.
    QWidget* const LogQSOsPage = TabbedDialog.addTab(QStringLiteral("Log QSOs"));
    QWidget* const QSLPage = TabbedDialog.addTab(QStringLiteral("QSL"));
    QWidget* const CheckProgressPage = TabbedDialog.addTab(QStringLiteral("Check Progress"));
    QWidget* const MyQTHsPage = TabbedDialog.addTab(QStringLiteral("my QTHs"));
    QWidget* const ImportPage = TabbedDialog.addTab(QStringLiteral("Import QSOs"));
    QWidget* const ExportPage = TabbedDialog.addTab(QStringLiteral("Export QSOs"));

    // How long a command-in-progress lock taken by a sibling holds without
    // the sibling's "commandcomplete" before it is released.
    static constexpr int kSiblingCommandLockTimeoutMs = 300000;

    // The deferred start-up: armed for 250 ms by the end of start-up, runs once.
    Timer InitTimer{0, false};
    // Tell the entity-lookup and the spot-collecting sibling the open log one
    // second after their link comes up.
    Timer QuindleNewlogTimer{1000, false};
    Timer PelvatchNewlogTimer{1000, false};
    // Retries the sibling links that died (runs from the window's creation).
    Timer ServerRetryTimer{5000, true};
    // The starter sibling's shutdown command closes the program when it fires.
    Timer ShutdownTimer{5000, false};
    // Releases a command-in-progress lock that a sibling took and kept too long.
    Timer SiblingCommandLockTimer{kSiblingCommandLockTimeoutMs, false};

    // Start-up (the load handler), the close question and the closing
    // sequence (the unload handler).
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void InitTimer_Timer();
    void QuindleNewlogTimer_Timer();
    void PelvatchNewlogTimer_Timer();
    void ServerRetryTimer_Timer();
    void ShutdownTimer_Timer();
    void SiblingCommandLockTimer_Timer();

    // The program-wide flags.
    void HideIncompleteFeatures();
    void SetLogActionsEnabled(bool enabled, const QString& reason);
    bool GetLogActionsEnabled() const { return LogActionsEnabled; }
    QString GetLogActionsDisabledReason() const { return LogActionsDisabledReason; }
    // The command-in-progress lock (the log session's): one flag, not a
    // count. Setting it disables the frame "QSL via", clearing it enables
    // that frame.
    void SetCommandInProgress(bool value);
    void CommandLockChanged(bool value);
    bool MainCommandInProgress();
    bool MainRecomputeInProgress();
    // Set and cleared by the Recompute command together with the lock.
    void SetRecomputeInProgress(bool value);
    // The lock as a sibling takes ("commandinprogress") and gives back
    // ("commandcomplete") it. Taking it is refused (false) while it is set;
    // a sibling's lock that is not given back is released after
    // kSiblingCommandLockTimeoutMs. Giving back clears only a sibling's lock.
    bool SetSiblingCommandInProgress(bool value);
    bool SiblingHoldsCommandLock() const;
    void SiblingCommandLockTaken();
    void EnableSetupLogButtons(bool value);
    bool GetInitializing();
    void SetTerminating();
    bool Terminating();
    bool GetStartRefused() const { return StartRefused; }
    bool GetDeferredStartPending() const { return DeferredStartPending; }
    qint16 GetMainWindowState() const { return MainWindowState; }
    // The mouse pointer over the window: 0 default, 11 hourglass.
    void SetMousePointer(int pointer);
    int GetMousePointer() const;
    void MousePointerChanged(int pointer);

    // The entity database's dynaset, kept by start-up for the item boxes.
    dao::Recordset DXCCDynaset;

    // Observers of the start-up and closing sequences: called with each
    // state number as the sequence reaches it (diagnostics and tests; an
    // exception thrown by an observer counts as a failure of that state).
    std::function<void(int state)> onStartupState;
    std::function<void(int state)> onShutdownState;
    // Ends the program once the closing sequence is done (or has failed);
    // unset, the application's event loop is told to quit.
    std::function<void()> onProgramEnd;

private:
    void wireShell();
    // State changes of the two sequences, reported to their observers.
    void enterStartupState(Common::ProcedureScope& scope, int value);
    void enterShutdownState(Common::ProcedureScope& scope, int value);
    // Start-up, state 10: the configured log is opened, or the default log
    // offered for creation.
    void OpenStartupLog();
    // Start-up, state 26-28 etc.: the end of a refused or failed start.
    void RefuseStart();
    // The end of the program after the closing sequence.
    void EndProgram();
    void UnloadRemainingWindows();
    // Unloads the named window when it is loaded.
    void UnloadWindow(const QString& name);

    bool Initializing = false;
    bool TerminatingFlag = false;
    bool StartRefused = false;
    bool LogActionsEnabled = false;
    QString LogActionsDisabledReason;
    bool DeferredStartPending = false;
    bool ClosingSequenceStarted = false;
    qint16 MainWindowState = 0;
    // The tab shown when the report progress frame took the tab control's
    // place (-1 while the frame is hidden).
    int TabBeforeReportFrame = -1;
    // Hands the log code's requests to this window while it exists.
    CorvelMainLink Link{*this};

private:
    // The panels and tab pages, made in this order after the tab control and
    // before the Help and Config buttons of every tab.
    std::unique_ptr<QSOItemPanels> ItemPanels_;
    std::unique_ptr<QSOCommands> Commands_;
    std::unique_ptr<LogPageDisplay> LogPage_;
    std::unique_ptr<MyQTHsTab> MyQTHs_;
    std::unique_ptr<QSLTab> QSL_;
    std::unique_ptr<QSLOnlineCommands> QSLOnline_;
    std::unique_ptr<CheckProgressTab> CheckProgress_;
    std::unique_ptr<ExportQSOsTab> Export_;
    std::unique_ptr<ImportQSOsTab> Import_;

public:
    // The panels and tab pages (also reached through the free accessors of
    // their headers).
    QSOItemPanels& qsoItemPanels() const { return *ItemPanels_; }
    QSOCommands& qsoCommands() const { return *Commands_; }
    LogPageDisplay& logPageDisplay() const { return *LogPage_; }
    MyQTHsTab& myQTHsTab() const { return *MyQTHs_; }
    QSLTab& qslTab() const { return *QSL_; }
    QSLOnlineCommands& qslOnlineCommands() const { return *QSLOnline_; }
    CheckProgressTab& checkProgressTab() const { return *CheckProgress_; }
    ExportQSOsTab& exportQSOsTab() const { return *Export_; }
    ImportQSOsTab& importQSOsTab() const { return *Import_; }

    // "Credits" in the Check Progress tab's DXCC frame: shows the DXCC
    // Credits window (CorvelMainCredits.cpp), with no guard.
    std::unique_ptr<CommandButton> DXCCCreditUpdateCmd;
    void DXCCCreditUpdateCmd_Click();

    // ---- Tabs, layout, command row and function keys.
    // Each tab's Help and Config buttons, indexed by the tab ("QSL Config" on
    // the QSL tab); the Log QSOs tab's Capture button.
    ControlArray<CommandButton> HelpCmd;
    ControlArray<CommandButton> ConfigCmd;
    CommandButton CaptureCmd{LogQSOsPage, QStringLiteral("Capture")};
    // RAT: the award tracking window.
    CommandButton AwardProgressCmd{LogQSOsPage, QStringLiteral("RAT")};
    // The frame of the eight panel selectors (LogFrameSelect), beside the QSO panel.
    Frame PanelEnableFrame{LogQSOsPage};
    // Never shown: its height stands for the title bar and frame.
    CommandButton Titlebar{client(), QStringLiteral("TB")};

    // ---- Tabs.
    // Makes the tab current and prepares it: the Log QSOs controls shown or
    // hidden, the stored size of the Log QSOs, QSL and my QTHs tabs applied
    // and laid out, the default myQTH found, the Export tab's offer to
    // remove the Log Page Display filter.
    void SelectTab(int tab);
    // The report progress frame (QSOCommands::LogReportFrame) in the place of
    // the tab control: the tab control hidden and the frame shown over its
    // rectangle; hiding it shows the tab control again on the tab it showed.
    // Showing the frame while it is shown changes nothing.
    void ShowReportFrame();
    void HideReportFrame();
    // Shows or hides the Log Page Display with its frames and buttons.
    void SetLogTabVisibility(bool visible);
    // The QSL tab's controls follow the tab control alone: no effect.
    void SetQSLTabvisibility(bool visible);
    void SetReportFilterOnTabSelect(bool value) { ReportFilterOnTabSelect = value; }
    bool GetReportFilterOnTabSelect() const { return ReportFilterOnTabSelect; }
    void ShowCaptureWindow();
    // A refused start ends the program as soon as the window is painted.
    void Form_Paint();
    // The operator moved to another tab: refused while a command runs, else
    // the size of the tab left is stored, the tab entered selected and
    // prepared and the window laid out.
    void TabbedDialog_Click(int previousTab);
    // Help: the tab's local help page; Ctrl: its page of the online wiki.
    void HelpCmd_MouseDown(int index, int button, int shift, double x, double y);
    void HelpCmd_Click(int index);
    // Config: the configuration window on the tab's page; Ctrl (and the QSL
    // tab's button): the QSL configuration window.
    void ConfigCmd_MouseDown(int index, int button, int shift, double x, double y);
    void ConfigCmd_Click(int index);
    void CaptureCmd_Click();
    // Shows the award tracking window and remembers it shown for the next start.
    void AwardProgressCmd_Click();
    // The online wiki's pages are found under this address (a setting).
    static QString WikiBaseAddress();

    // Set while the window changes its own tab or size from code: the next
    // click of the tab control, the next resize event, do nothing but clear it.
    bool IgnoreTabClick = false;
    bool IgnoreResize = false;
    // True once start-up has read the window's placement: from then on
    // resize events lay the window out.
    bool MainWindowRestored = false;
    // Set once the QSL tab, the my QTHs tab, has had its stored size applied:
    // only then does leaving it store its size.
    bool QSLTabSizeRestored = false;
    bool MyQTHTabSizeRestored = false;
    // Selecting the Export QSOs tab offers to remove the Log Page Display filter.
    bool ReportFilterOnTabSelect = true;
    // Modifier mask (1 Shift, 2 Ctrl, 4 Alt) of the last mouse-down on a Help
    // button, a Config button.
    qint16 HelpShift = 0;
    qint16 ConfigShift = 0;

    // ---- Layout.
    // The layout pass: run by every resize and whenever what the window shows changes.
    void Form_Resize();
    qint16 GetBorderSize() const { return BorderSize; }
    qint16 GetMainLogTwoColumns() const { return MainLogTwoColumns; }
    qint16 GetMainLogNextCol() const { return MainLogNextCol; }
    qint16 GetMainLogLeftFrameIndex() const { return MainLogLeftFrameIndex; }
    float GetDefaultQSOFrameHeight() const { return DefaultQSOFrameHeight; }
    // Panel indexes outside 0-7 are reported as error 9 (0 is returned).
    float GetDefaultLogFrameHeight(int index);
    void SetDefaultLogFrameHeight(int index, float height);
    float GetPanelAreaHeight() const { return PanelAreaHeight; }
    void InitializeMainPanelHeights();
    void SetMainPanelHeight(int index, qint16 height);
    float GetMainPanelHeight(int index) const;
    // The design geometry the layouts start from (QSO and item panel
    // heights, filter button places, command row widths, BorderSize) and the
    // layout's state, as the window's load records and resets them.
    void RecordDesignGeometry();
    void ResetTabsAndLayoutState();
    // The window's height and width as the layouts reckon them (twips): the
    // tab page's height plus the title bar allowance, the window's width.
    float LayoutHeight() const;
    float LayoutWidth() const;
    // The tallest window the available screen holds with the title bar in
    // view, as the layouts reckon heights (0: no screen known).
    float MaxLayoutHeight() const;
    // Called with each state number as the layout pass reaches it
    // (diagnostics and tests; an exception thrown by it counts as a failure
    // of that state).
    std::function<void(int state)> onLayoutState;
    // The last Log QSOs layout (diagnostics and tests).
    const MainLayout::LogQSOsLayout& LastLogQSOsLayout() const { return LastLogQSOsLayout_; }

    // ---- Command row.
    // Sizes and places the row of command buttons for the tab control's width.
    void DisplayCommandButtons();
    // Shows or hides the row; recomputes the Edit lock and shows Edit or
    // Save to match (left alone while a panel selector click is handed on).
    void SetLogQSOButtonVisibility(bool visible);
    // The width of each command row control at the reference tab width
    // (the scaled ones) as recorded from the design.
    float CommandRowReferenceWidth(int control) const;

    // ---- Function keys routed to the siblings.
    // F5-F12 (Shift and Alt choosing the bank) start a macro of the digital
    // mode sibling or a sequence of the transceiver-control sibling; Esc
    // aborts the digital mode sibling's transmission. True when taken.
    bool HandleFunctionKeyDown(int keyCode, int shift);
    // F10's release types one more F10 for the focused control (true).
    bool HandleFunctionKeyUp(int keyCode);
    void HandleSendkeyTimer() { SendkeyPending = false; }
    bool GetSendkeyPending() const { return SendkeyPending; }

private:
    void buildTabs();
    // "Credits" in the Check Progress tab's DXCC frame.
    void buildCreditsCommand();
    void buildLayout();
    // The item boxes and selectors hand their keys to the function keys first.
    void wireFunctionKeys();
    void enterLayoutState(Common::ProcedureScope& scope, int value);
    // The tab control fills the window's client area.
    void FitTabControl();
    // The controls of the command row, in its order (nullptr: not built yet).
    std::array<platform::forms::Control*, MainLayout::kCommandRowCount> CommandRowControls();
    // Makes the window the given size (layout twips) without a layout pass.
    void ResizeWithoutLayout(std::optional<float> height, std::optional<float> width);
    // Moves a window the layout made larger back inside the available
    // screen, its title bar in view.
    void KeepOnScreen();
    // Makes a window taller than the screen holds shorter, without a layout.
    void KeepWithinScreenHeight();
    // The tab layouts; false when the pass is to stop (window maximized or
    // minimized).
    bool LayOutLogQSOsTab(Common::ProcedureScope& scope);
    bool LayOutQSLTab(Common::ProcedureScope& scope);
    bool LayOutMyQTHsTab(Common::ProcedureScope& scope);
    bool LayOutFixedTab(int tab, Common::ProcedureScope& scope);
    // The height of the tab control's strip and frame above and below a page.
    float TabPageChrome() const;
    // Stores the window's current size under the keys of a tab.
    void SaveTabSize(const QString& heightKey, const QString& widthKey, const QString& debugText);

    qint16 BorderSize = 120;
    qint16 MainLogTwoColumns = -1;
    qint16 MainLogNextCol = 0;
    qint16 MainLogLeftFrameIndex = -1;
    float PanelAreaHeight = 0;
    float DefaultQSOFrameHeight = MainLayout::kQSOPanelDesignHeight;
    std::array<float, MainLayout::kPanelCount> DefaultLogFrameHeight = MainLayout::kPanelDesignHeights;
    float MainQSOPanelHeight = MainLayout::kQSOPanelDesignHeight;
    std::array<float, MainLayout::kPanelCount> MainPanelHeight = MainLayout::kPanelDesignHeights;
    MainLayout::FilterButtonsDesign DesignFilterButtons;
    MainLayout::CommandRowWidths CommandRowReferenceWidths = MainLayout::CommandRowDesignWidths();
    MainLayout::LogQSOsLayout LastLogQSOsLayout_;
    // SendkeyPending: an F10 was typed here and its key events may still
    // come back; SyntheticF10Pending: its release has not come back yet.
    bool SendkeyPending = false;
    bool SyntheticF10Pending = false;
    // The tab control's width as the last layout set it (the command row
    // scales with it).
    float TabControlWidth = 13095;

private:
    void buildShell();
};

// The main window's one instance.
CorvelMain& corvelMain();
