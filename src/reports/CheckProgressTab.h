#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"

class QWidget;

// The main window's Check Progress tab: its progress label and the
// Recompute command.
class CheckProgressTab {
public:
    using Label = platform::forms::Label;
    using CommandButton = platform::forms::CommandButton;

    // The controls are made on the tab's page.
    explicit CheckProgressTab(QWidget* page);
    CheckProgressTab(const CheckProgressTab&) = delete;
    CheckProgressTab& operator=(const CheckProgressTab&) = delete;
    // Places and wires the controls (the main window's construction).
    void build();

    QWidget* const CheckProgressPage;
    Label ProgressLabel{CheckProgressPage, QStringLiteral("Progress")};
    CommandButton ReComputeCmd{CheckProgressPage, QStringLiteral("Recompute")};
    // The SOTA report: Alt for the activator's, Ctrl for the SOTA log file.
    CommandButton SOTACmd{CheckProgressPage, QStringLiteral("SOTA")};

    // The next Recompute runs without its question.
    void InhibitRecomputeQuery();
    // Forgets the Shift, Ctrl and Alt state remembered by the Recompute button.
    void ClearRecomputeShift();
    // Recomputes the progress of every award, with the command and recompute
    // flags set while it runs; asks first unless the question is inhibited.
    void ReComputeCmd_Click();
    void SOTACmd_Click();
    // Set by a recompute that starts; tests and the deferred start-up read it.
    int RecomputeCount() const { return RecomputesRun; }
    void ResetCheckProgressState();
    // Filters every shown award display again after a QSO changed.
    void UpdateProgressFilters();

private:
    bool RecomputeQueryInhibited = false;
    int RecomputeShift = 0;
    int SOTAShift = 0;
    int RecomputesRun = 0;
};

// The main window's Check Progress tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
CheckProgressTab& checkProgressTab();
