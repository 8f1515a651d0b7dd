#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

#include <functional>

class AdvancedFilter;

// The advanced filter window's long selection commands and their boxes: the
// selection of the displayed QSOs by a callsign file (with its running count
// and Abort), the duplicate search (range, Merge, Filter, and the progress
// frame with its Abort), and the contest year's clear button. Both long
// commands check the current QSO and the display, ask first, and hold the
// command lock while they run.
class SelectionCommands {
public:
    explicit SelectionCommands(AdvancedFilter& window);

    // In the Set Select frame's "All QSOs in Log Page Display" (FiltersPanel
    // places them).
    platform::forms::CommandButton SelectFromCallsignFileCmd;
    platform::forms::CommandButton SelectFromCallsignAbortCmd;
    platform::forms::Label SetSelectCallsignLabel;
    // Frame "Duplicates".
    platform::forms::Frame DuplicatesFrame;
    platform::forms::TextBox DupRange;
    platform::forms::CheckBox DuplicateMergeCheck;
    platform::forms::CommandButton DupFilterCmd;
    // Shown in the Modify and Script frames' place while the search runs.
    platform::forms::Frame DupProgressFrame;
    platform::forms::ProgressBar DupProgress;
    platform::forms::CommandButton AbortDupCheck;
    // Element 3 clears the contest year box.
    platform::forms::ControlArray<platform::forms::CommandButton> YearClearCmd;

    // Lays the frames out; the year's clear button goes beside the year box.
    void buildLayout();
    // At the window's load and unload: the range and Merge kept under
    // Configuration\DupFilterRange and DupMerge.
    void Form_Load();
    void Form_Unload();

    void SelectFromCallsignFileCmd_Click();
    void SelectFromCallsignAbortCmd_Click();
    void DupFilterCmd_Click();
    void AbortDupCheck_Click();
    void YearClearCmd_Click(int index);
    void DupRange_KeyPress(int& keyAscii);
    void ContestYear_KeyPress(int& keyAscii);

private:
    // The shared sequence of the two long commands: the guard, the check of
    // the current QSO and of the display, the question, then the command lock
    // and the hourglass around prepare, operation and restore (restore on
    // every way out).
    struct LongCommand {
        QString title;
        QString question;
        QString trace;
        std::function<void()> prepare;
        std::function<void()> operation;
        std::function<void()> restore;
    };
    void runLongCommand(const LongCommand& command);
    void selectFromCallsignFile();
    AdvancedFilter& window_;
};

