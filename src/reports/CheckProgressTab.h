#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"

#include <memory>

class QWidget;

// The main window's Check Progress tab: the award frames with their
// report, submission, realtime and credit buttons, the statistics buttons
// and the Recompute command with its progress bar and label.
class CheckProgressTab {
public:
    using Label = platform::forms::Label;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using ProgressBar = platform::forms::ProgressBar;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made on the tab's page.
    explicit CheckProgressTab(QWidget* page);
    CheckProgressTab(const CheckProgressTab&) = delete;
    CheckProgressTab& operator=(const CheckProgressTab&) = delete;
    // Places and wires the controls (the main window's construction).
    void build();

    QWidget* const CheckProgressPage;
    // The frames, by their index on the tab: 0 "DXCC, Challenge, &&
    // TopList", 1 "CQ DX", 2 "DX Marathon", 3 "Maidenhead reports", 4 "VUCC",
    // 5 "CQ WAZ", 6 "JARL progress reports", 7 "Other progress reports",
    // 8 "RDA Russian District reports", 9 "CQ WPX", 10 "North American
    // progress reports", 11 "IOTA", 12 "WAC reports", 13 "SRR Russian
    // Oblast reports", 14 "WAS", 15 "QRZ".
    ControlArray<Frame> ProgressFrame;
    // "Realtime" in each award's frame, by award: 0 IOTA, 1 VUCC, 2 WAS,
    // 3 CQ WPX, 4 DXCC, 5 CQ WAZ, 6 DX Marathon.
    ControlArray<CommandButton> RealtimeProgressDisplayCmd;
    Label ProgressLabel{CheckProgressPage, QStringLiteral("Progress")};
    // The recompute's progress, 0-1000, shown while it runs.
    ProgressBar RecomputeProgress{CheckProgressPage};
    // The statistics buttons under the frames: 0 "Card Aging", 1 "QSL
    // Stats", 2 "Uniques", 3 "First QSOs", 4 "Reports", 5 "Recompute",
    // 6 "Select Calls".
    ControlArray<CommandButton> StatsCmd;
    // "Recompute" (StatsCmd 5).
    CommandButton& ReComputeCmd{StatsCmd.add(5, CheckProgressPage, QStringLiteral("Recompute"))};
    // "Scripts" (index 1; index 0 stands on the Log QSOs tab).
    ControlArray<CommandButton> ScriptCmd;
    // The award reports in the frames, 0-34 (see WorkedAllCmd_Click).
    ControlArray<CommandButton> WorkedAllCmd;
    // The DXCC progress report's forms: 0 "Progress" (DXCC), 1 "WIA"
    // (Other progress reports), 2 "DX World" (QRZ).
    ControlArray<CommandButton> DXCCProgressReportCmd;
    // "Progress" in "VUCC", the VUCC award report (its one element, 0).
    ControlArray<CommandButton> VUCCProgressCmd;
    // "CQ Fields" and "Grids" in "Maidenhead reports"; "QSL Kind" in DXCC.
    std::unique_ptr<CommandButton> MaidenFieldCmd;
    std::unique_ptr<CommandButton> MaidenGridCmd;
    std::unique_ptr<CommandButton> DXCCbyQSLModeReportCmd;
    // "Submission" in each award's frame, by the Submission menu's index of
    // its award: 0 DXCC, 1 IOTA, 2 CQ WPX, 3 CQ WAZ, 4 WAS and 5 VUCC; and 6
    // "Credits" in "CQ WAZ", the WAZ credits report.
    ControlArray<CommandButton> SubmissionCmd;
    // "Update" in an award's frame, the import of the award's granted
    // credits: 0 IOTA (its status file), 1 CQ WPX (its credit spreadsheet).
    ControlArray<CommandButton> UpdateAwardCreditCmd;
    // "Progress" and "Submission" in "DX Marathon": the Marathon report and
    // submission of the Marathon window's year (Ctrl-click: asked for; a
    // Shift- or Alt-click on Progress verifies the callsigns with the
    // callbook). Enabled once the CQ-WAE regions have been read whole.
    std::unique_ptr<CommandButton> MarathonProgressCmd;
    // "Compare" in "DXCC, Challenge, && TopList": the log's DXCC progress
    // against the LoTW award account's status page (Ctrl+Alt-click, or its
    // context menu: also the template of the page's table).
    std::unique_ptr<CommandButton> DXCCVerificationCmd;
    void DXCCVerificationCmd_Click();
    std::unique_ptr<CommandButton> MarathonSubmissionCmd;
    void EnableMarathonCommands();
    void MarathonReportCmd_Click(bool submission);

    // The next Recompute runs without its question, and runs even while a
    // command holds the lock (the caller's own: a script, the bulk modifier).
    void InhibitRecomputeQuery();
    // Forgets the Shift, Ctrl and Alt state remembered by the Recompute button.
    void ClearRecomputeShift();
    // Recomputes the progress of every award, with the command and recompute
    // flags set while it runs; asks first unless the question is inhibited.
    void ReComputeCmd_Click();
    // A recompute that code asks for once the operator has agreed: no
    // question, in the variant of the last mouse press on the Recompute
    // button (the scripts, the bulk modifier, the myQTH award boxes).
    void RecomputeInLastVariant();
    // The key state (1 Shift, 2 Ctrl, 4 Alt) of the last mouse press on
    // any award report button, and on Uniques; never cleared by a click.
    void WorkedAllCmd_MouseDown(int index, int button, int shift, double x, double y);
    void StatsCmd_MouseDown(int index, int button, int shift, double x, double y);
    int WorkedAllKeyState() const { return WorkedAllShift; }
    int UniquesKeyState() const { return UniquesShift; }
    // The award report buttons, 0-34; each runs the report command guard
    // (focus trap, busy, current QSO, command lock, hourglass, append flag,
    // filter question where its report asks it) around its report.
    void WorkedAllCmd_Click(int index);
    // The DXCC progress report: 0 the DXCC form, 1 WIA, 2 QRZ DX World.
    void DXCCProgressReportCmd_Click(int index);
    void MaidenFieldCmd_Click();
    void MaidenGridCmd_Click();
    void VUCCProgressCmd_Click();
    void DXCCbyQSLModeReportCmd_Click();
    // The statistics buttons, 0-6: each calls its command, which guards itself.
    void StatsCmd_Click(int index);
    void QSLAgingCmd_Click();
    void QSLStatsCmd_Click();
    // Uniques sorted as the key state of the last press on it says: Alt
    // alone by total bands worked, Ctrl alone by QSO count, else by callsign.
    void UniqueCmd_Click();
    // Marks the first QSO of every callsign Select "Y" (every other "N") and
    // shows those, on the Log QSOs tab.
    void FirstQSOsCmd_Click();
    // Opens the report folder (nothing while a command runs).
    void ReportsCmd_Click();
    // An award's credit import: refused while a command runs; the current
    // QSO checked first; the offer to show every QSO when the Log Page
    // Display is filtered (only the QSOs it shows can be matched).
    void UpdateAwardCreditCmd_Click(int index);
    // Shows the award submission window with the award of the index chosen
    // (0 DXCC, 1 IOTA, 2 WPX, 3 WAZ, 4 WAS, 5 VUCC); 6 writes the WAZ
    // credits report.
    void SubmissionCmd_Click(int index);
    // Shows the award tracking window, in its normal state, on the tab of
    // the button's award, and remembers it shown for the next start.
    void RealtimeProgressDisplayCmd_Click(int index);
    // Set by a recompute that starts; tests and the deferred start-up read it.
    int RecomputeCount() const { return RecomputesRun; }
    void ResetCheckProgressState();
    // Filters the DXCC display and every award display switched on again
    // after the log changed (the detail grids repainted unless the main
    // window starts up; the DXCC details hidden when no entity is shown).
    void UpdateProgressFilters();

    // ---- award commands ----
    // Gives the Marathon, Compare and Update buttons their tool tips, key
    // states and clicks (the tab's build ends with it; Recompute is StatsCmd
    // 5, wired with the row).
    void BindAwardCommands();
    void MarathonProgressCmd_Click();
    void MarathonSubmissionCmd_Click();
    // A recompute asked for by code, in the variant the caller names (a key
    // state: 2 Ctrl recomputes the WPX prefixes, 4 Alt corrects the errors
    // it finds), with or without the question; the Recompute button's key
    // state is not read. Refused while a command runs, unless the caller
    // says the command is its own (a script, the bulk modifier).
    void Recompute(int variantShift, bool ask, bool insideCallersCommand = false);
    // ---- end of award commands ----

private:
    bool RecomputeQueryInhibited = false;
    int RecomputeShift = 0;
    int WorkedAllShift = 0;
    int UniquesShift = 0;
    int DXCCVerificationShift = 0;
    int RecomputesRun = 0;
    // ---- award commands ----
    // The Marathon buttons' tool tips, key states and clicks.
    void BindMarathonCommands();
    int MarathonProgressShift = 0;
    int MarathonSubmissionShift = 0;
    // ---- end of award commands ----
};

// The main window's Check Progress tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
CheckProgressTab& checkProgressTab();
