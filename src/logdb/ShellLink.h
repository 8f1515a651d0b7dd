#pragma once

#include "common/Link.h"

#include <QString>

// What the log's code and the main window's tab pages ask of the main
// window's shell: its command-in-progress and recompute flags, its mouse
// pointer, the tab shown, whether its start-up runs, and the captions of the
// main and Capture windows. The main window installs its own while it exists;
// until then the neutral bodies keep the values so that they can be read back.
class ShellLink {
public:
    virtual ~ShellLink() = default;

    // Mouse pointer values.
    static constexpr int vbDefault = 0;
    static constexpr int vbHourglass = 11;

    virtual void SetCommandInProgress(bool inProgress) { commandInProgress = inProgress; }
    virtual bool MainCommandInProgress() { return commandInProgress; }
    // Set while the Check Progress tab's Recompute runs.
    virtual void SetRecomputeInProgress(bool running) { recomputeInProgress = running; }
    // Shows one of the main window's tabs (0 Log QSOs, 1 QSL, 2 Check
    // Progress, 3 my QTHs, 4 Import QSOs, 5 Export QSOs).
    virtual void SetTab(int tab) { shownTab = tab; }
    virtual void SetMousePointer(int pointer) { mousePointer = pointer; }
    // True while the main window's start-up sequence runs.
    virtual bool GetInitializing() { return initializing; }
    // The program-wide border size (twips, at least 120) and the title-bar
    // allowance windows lay themselves out with.
    virtual int GetBorderSize() { return 120; }
    virtual int TitlebarHeight() { return 375; }
    // Rebuilds the main window's caption (CorvelModule::UpdateCaption,
    // QSOEditState.h) with the status text, or the open log's state when
    // the text is empty.
    virtual void UpdateCaption(const QString& text) { caption = text; }
    // Rebuilds the Capture window's caption (CorvelModule::UpdateCaptureCaption).
    virtual void UpdateCaptureCaption() { ++captureCaptionUpdates; }
    // While false, showing a tab does not offer to clear the Log Page
    // Display's filter.
    virtual void SetReportFilterOnTabSelect(bool value) { reportFilterOnTabSelect = value; }

    bool commandInProgress = false;
    bool recomputeInProgress = false;
    int shownTab = 0;
    int mousePointer = vbDefault;
    bool initializing = false;
    QString caption;
    int captureCaptionUpdates = 0;
    bool reportFilterOnTabSelect = true;
};
