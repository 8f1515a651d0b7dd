#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

class AdvancedFilter;

// The advanced window's filter and Select tools: the Filter buttons of the
// UTC, band, mode and contest frames (the first three refine the filter in
// force on a Ctrl-click), the key rules and double-click of the date boxes,
// the Set Select frame (whose "All QSOs in Log Page Display" also holds the
// callsign-file selection of SelectionCommands). The filters run as
// the main window's commands (AdvancedFilterNotices).
class FiltersPanel {
public:
    // The buttons go into the window's frames; the panel's own frames are
    // placed by the window.
    explicit FiltersPanel(AdvancedFilter& window);

    platform::forms::CommandButton AdvancedUTCFilterCmd;
    platform::forms::CommandButton BandFilterCmd;
    platform::forms::CommandButton ModeFilterCmd;
    platform::forms::CommandButton ContestFilterCmd;

    platform::forms::Frame SetSelectFrame;     // "Set Select"
    platform::forms::Frame SelectLogFrame;     // "All QSOs in Log"
    platform::forms::Frame SelectDisplayFrame; // "All QSOs in Log Page Display"
    platform::forms::CommandButton ClearSelectCmd;
    platform::forms::CommandButton SetSelectCmd;
    platform::forms::ComboBox SetSelectValueSelector;


    // Typed characters a date box takes (digits, letters, "/", ":", " ",
    // ".", "-", backspace, Ctrl+V) and the tolerance box takes (digits and
    // backspace); anything else becomes 0.
    static void DateFilterKeyPress(int& keyAscii);
    static void DateFilterToleranceKeyPress(int& keyAscii);
    // Ctrl+A (and no other key state) selects the whole text of the box.
    static void SelectAllOnCtrlA(platform::forms::TextBox& box, int keyCode, int shift);

    void AdvancedUTCFilterCmd_Click();
    void BandFilterCmd_Click();
    void ModeFilterCmd_Click();
    void ContestFilterCmd_Click();
    void SetSelectCmd_Click();
    void ClearSelectCmd_Click();

private:
    // The box double-clicked shows the current UTC date and time in the QSO
    // date-time display format.
    static void SetToNow(platform::forms::TextBox& box);
    AdvancedFilter& window_;
};
