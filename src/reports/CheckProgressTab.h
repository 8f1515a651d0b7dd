#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"

#include <memory>

class QWidget;

// The main window's Check Progress tab: the award frames with the buttons
// that show each award's realtime progress, the SOTA report, and the
// Recompute command with its progress bar and label.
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
    // The award frames, by their index on the tab: 0 "DXCC, Challenge, &&
    // TopList", 2 "DX Marathon", 4 "VUCC", 5 "CQ WAZ", 7 "Other progress
    // reports", 9 "CQ WPX", 11 "IOTA", 14 "WAS", 16 "QRZ".
    ControlArray<Frame> ProgressFrame;
    // "Realtime" in each award's frame, by award: 0 IOTA, 1 VUCC, 2 WAS,
    // 3 CQ WPX, 4 DXCC, 5 CQ WAZ, 6 DX Marathon.
    ControlArray<CommandButton> RealtimeProgressDisplayCmd;
    Label ProgressLabel{CheckProgressPage, QStringLiteral("Progress")};
    // The recompute's progress, 0-1000, shown while it runs.
    ProgressBar RecomputeProgress{CheckProgressPage};
    CommandButton ReComputeCmd{CheckProgressPage, QStringLiteral("Recompute")};
    // The award reports in the frames: 2 "Progress" and 26 "Summary" (in
    // "CQ WAZ"); 5 "Progress" and 16 "Summary" (in "CQ WPX"); 29 "SOTA" (in "Other progress
    // reports"): Alt for the activator's report, Ctrl for the SOTA log file;
    // 25 "WITU" and 32 "Helv 26" (in "Other progress reports"); 0 "Progress"
    // (in "WAS") and 34 "U. S." (in "QRZ"). WITU and the WAS reports take
    // the Log Page Display as it is.
    // In "VUCC": 28 "GC" (the Grid Chase report) and 31 "TRGA" (the 6 m
    // contiguous-US grid report).
    ControlArray<CommandButton> WorkedAllCmd;
    // "Progress" in "VUCC", the VUCC award report (its one element, 0).
    ControlArray<CommandButton> VUCCProgressCmd;
    // "Submission" in each award's frame, by the Submission menu's index of
    // its award: 0 DXCC, 1 IOTA, 2 CQ WPX, 3 CQ WAZ, 4 WAS and 5 VUCC; and 6
    // "Credits" in "CQ WAZ", the WAZ credits report.
    ControlArray<CommandButton> SubmissionCmd;
    // "Update" in an award's frame, the import of the award's granted
    // credits: 0 IOTA (its status file).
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

    // The next Recompute runs without its question.
    void InhibitRecomputeQuery();
    // Forgets the Shift, Ctrl and Alt state remembered by the Recompute button.
    void ClearRecomputeShift();
    // Recomputes the progress of every award, with the command and recompute
    // flags set while it runs; asks first unless the question is inhibited.
    void ReComputeCmd_Click();
    void SOTACmd_Click();
    // The VUCC award report, as an award report button runs it.
    void VUCCProgressCmd_Click();
    // An award report button: refused while a command runs; the current
    // QSO checked first; then, holding the command lock and the hourglass,
    // the append flag cleared, the offer to show every QSO when the Log Page
    // Display is filtered, and the button's report in the report folder.
    void WorkedAllCmd_Click(int index);
    // An award's credit import: refused while a command runs; the current
    // QSO checked first; the offer to show every QSO when the Log Page
    // Display is filtered (only the QSOs it shows can be matched).
    void UpdateAwardCreditCmd_Click(int index);
    // Shows the award submission window with the award of the index chosen
    // (0 DXCC, 1 IOTA, 2 WPX, 3 WAZ, 4 WAS, 5 VUCC); 6 writes the WAZ
    // credits report.
    void SubmissionCmd_Click(int index);
    // Shows the award tracking window on the tab of the button's award.
    void RealtimeProgressDisplayCmd_Click(int index);
    // Set by a recompute that starts; tests and the deferred start-up read it.
    int RecomputeCount() const { return RecomputesRun; }
    void ResetCheckProgressState();
    // Filters every shown award display again after a QSO changed.
    void UpdateProgressFilters();

    // ---- award commands ----
    // Gives the Marathon, Compare and Update buttons their tool tips, key
    // states and clicks (the window calls it once the tab is built).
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
    int SOTAShift = 0;
    int MarathonShift = 0;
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
