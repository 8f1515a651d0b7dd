/*
 * Builds and wires the advanced window's filter buttons, date boxes and Set Select frame, and
 * turns their clicks into requests to the main window. A mouse press on the UTC, band or mode
 * button stores its key state in window_.FilterShiftState; the click that follows reads it and
 * emits a signal of advancedFilterNotices() saying whether to refine. The click handlers do no
 * filtering themselves and run inside GuardedAdvancedHandler, so a std::exception is logged
 * instead of reaching the form code. The static key helpers hold no state, which lets
 * ModifierPanel share SelectAllOnCtrlA.
 */
#include "tools/advanced/filters/FiltersPanel.h"

#include "common/ErrorLog.h"
#include "tools/advanced/AdvancedHandlers.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "tools/AdvancedFilter.h"
#include "tools/DuplicateSearch.h"
#include "tools/AdvancedFilterNotices.h"
#include "platform/forms/Layouts.h"

#include <utility>

namespace {

// Appended to the tips of the three buttons that read FilterShiftState; the contest button has no
// refining form and goes without it.
const QString kRefine = QStringLiteral("; CTRL-click to refine the existing Log Page Display filter");


} // namespace

// The window's own frames and selectionCommands must exist before this runs, since the buttons are
// parented to those frames and the layout below places controls of selectionCommands. Within the
// panel SetSelectFrame comes first, because the two inner frames take its widget as parent, and
// they in turn come before their buttons.
FiltersPanel::FiltersPanel(AdvancedFilter& window)
    : AdvancedUTCFilterCmd(window.UTCFilterFrame.widget(), QStringLiteral("Filter")),
      BandFilterCmd(window.BandFilterFrame.widget(), QStringLiteral("Filter")),
      ModeFilterCmd(window.ModeFilterFrame.widget(), QStringLiteral("Filter")),
      ContestFilterCmd(window.ContestFilterFrame.widget(), QStringLiteral("Filter")),
      SetSelectFrame(window.client(), QStringLiteral("Set Select")),
      SelectLogFrame(SetSelectFrame.widget(), QStringLiteral("All QSOs in Log")),
      SelectDisplayFrame(SetSelectFrame.widget(), QStringLiteral("All QSOs in Log Page Display")),
      ClearSelectCmd(SelectLogFrame.widget(), QStringLiteral("Set Select to N")),
      SetSelectCmd(SelectDisplayFrame.widget(), QStringLiteral("Set Select to")),
      SetSelectValueSelector(SelectDisplayFrame.widget(), platform::forms::ComboBox::DropDownList), window_(window) {
    AdvancedUTCFilterCmd.setToolTipText(QStringLiteral("display only QSOs occurring within the UTC filter range") +
                                        kRefine);
    BandFilterCmd.setToolTipText(QStringLiteral("display only QSOs on the specified bands") + kRefine);
    ModeFilterCmd.setToolTipText(QStringLiteral("display only QSOs in the specified modes") + kRefine);
    ContestFilterCmd.setToolTipText(QStringLiteral("display only QSOs with the specified ContestID in the specified year"));
    SetSelectCmd.setToolTipText(
        QStringLiteral("click to set Select to the specified value in each QSO in the Log Page Display"));
    ClearSelectCmd.setToolTipText(QStringLiteral("click to set the Select item to N in all QSOs in the current log"));

    window.DateFilterKind[0].setToolTipText(
        QStringLiteral("when selected, UTC filter range is specified in minutes before or after the filter date and time"));
    window.DateFilterKind[1].setToolTipText(QStringLiteral("when selected, UTC filter range is specified as after the "
                                                           "filter date and time, and prior to this date and time"));
    window.DateFilterTolerance.setToolTipText(QStringLiteral(
        "specifies the UTC filter's range as a number of minutes before and after the center date-and-time"));
    window.DateFilterCenter.setToolTipText(QStringLiteral(
        "specifies the center of the UTC filter's range; double-click to set to the current date and time"));
    window.DateFilterLowerBound.setToolTipText(QStringLiteral(
        "specifies the beginning of the UTC filter's range; double-click to set to the current date and time"));
    window.DateFilterUpperBound.setToolTipText(
        QStringLiteral("specifies the end of the UTC filter's range; double-click to set to the current date and time"));
    window.ContestNameCombo.setToolTipText(QStringLiteral(
        "Contest Identifier with which to filter the Log Page Display; if not present, all QSOs in the specified "
        "year that specify a Contest Identifier will be present in the Log Page Display"));
    window.ContestYear.setToolTipText(
        QStringLiteral("Year with which to filter the Log Page Display; if not present, all QSOs with the specified "
                       "Contest ID will be present in the Log Page Display"));

    const std::pair<platform::forms::TextBox*, const char*> dateBoxes[] = {
        {&window.DateFilterCenter, "DateFilterCenter_DblClick"},
        {&window.DateFilterLowerBound, "DateFilterLowerBound_DblClick"},
        {&window.DateFilterUpperBound, "DateFilterUpperBound_DblClick"}};
    // The lambdas copy the box pointer and the trace text, not the loop's pair, so they stay valid
    // after the local array is gone. The boxes belong to the window.
    for (const auto& dateBox : dateBoxes) {
        platform::forms::TextBox* box = dateBox.first;
        const char* trace = dateBox.second;
        // The key arrives by reference, so setting it to 0 in the rule is how a character is
        // rejected.
        box->onKeyPress = [](int& keyAscii) { DateFilterKeyPress(keyAscii); };
        box->onDblClick = [box, trace] { GuardedAdvancedHandler(trace, [box] { SetToNow(*box); }); };
    }
    window.DateFilterTolerance.onKeyPress = [](int& keyAscii) { DateFilterToleranceKeyPress(keyAscii); };
    // The tolerance box shares the Ctrl+A rule with the date boxes, though its character rule is
    // stricter.
    for (platform::forms::TextBox* box : {&window.DateFilterCenter, &window.DateFilterLowerBound,
                                          &window.DateFilterUpperBound, &window.DateFilterTolerance})
        box->onKeyDown = [box](int& keyCode, int shift) { SelectAllOnCtrlA(*box, keyCode, shift); };

    // A press keeps its key state for the click, also for a later click
    // given from the keyboard.
    for (platform::forms::CommandButton* button : {&AdvancedUTCFilterCmd, &BandFilterCmd, &ModeFilterCmd}) {
        // One field in the window serves all three buttons, so it holds the state of the latest
        // press on whichever of them was pressed.
        button->onMouseDown = [this](int, int shift, double, double) { window_.FilterShiftState = shift; };
        // The 2 is the Ctrl state that the click handlers compare FilterShiftState with, so the
        // two must stay equal.
        button->setShiftMenu({{QStringLiteral("Refine the existing filter"), 2}});
    }
    AdvancedUTCFilterCmd.onClick = [this] { AdvancedUTCFilterCmd_Click(); };
    BandFilterCmd.onClick = [this] { BandFilterCmd_Click(); };
    ModeFilterCmd.onClick = [this] { ModeFilterCmd_Click(); };
    ContestFilterCmd.onClick = [this] { ContestFilterCmd_Click(); };
    SetSelectCmd.onClick = [this] { SetSelectCmd_Click(); };
    ClearSelectCmd.onClick = [this] { ClearSelectCmd_Click(); };

    using platform::forms::Rows;
    Rows(SelectLogFrame).line({&ClearSelectCmd});
    SelectionCommands& selection = window.selectionCommands;
    // The callsign-file controls are made by selectionCommands and the help button by the window;
    // this panel only gives them their rows.
    Rows(SelectDisplayFrame)
        .line({&SetSelectCmd})
        .field(Rows::caption(QStringLiteral("New value")), {&SetSelectValueSelector})
        .line({&selection.SelectFromCallsignFileCmd, &selection.SelectFromCallsignAbortCmd})
        .line({&selection.SetSelectCallsignLabel, &window.HelpCmd[5]});
    Rows(SetSelectFrame).line({&SelectLogFrame, &SelectDisplayFrame});
}

void FiltersPanel::DateFilterKeyPress(int& keyAscii) {
    const bool letter = (keyAscii >= 'a' && keyAscii <= 'z') || (keyAscii >= 'A' && keyAscii <= 'Z');
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // 8 is backspace and 22 is the character of Ctrl+V, so pasting still works. Letters pass
    // because a date may be written with a month name. For example "/" is kept, while a comma
    // becomes 0.
    if (!letter && !digit && keyAscii != 8 && keyAscii != 22 && !QStringLiteral("/: .-").contains(QChar(keyAscii)))
        keyAscii = 0;
}

void FiltersPanel::DateFilterToleranceKeyPress(int& keyAscii) {
    // Signs and decimal points are dropped too, so what is typed here is a whole number of
    // minutes, zero or more.
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

void FiltersPanel::SelectAllOnCtrlA(platform::forms::TextBox& box, int keyCode, int shift) {
    // 65 is the key code of the A key whatever the letter case, and 2 is Ctrl alone. With Shift
    // held as well the state is 3 and nothing is selected.
    if (keyCode == 65 && shift == 2) {
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.text().size()));
    }
}

void FiltersPanel::SetToNow(platform::forms::TextBox& box) {
    // Uses UTC, not local time, because the filter range is compared in UTC. It replaces whatever
    // the box held.
    box.setText(PanelFormat::FormatDate(UTC::CurrentTime(), PanelFormat::DateTimeFormat()));
}

void FiltersPanel::AdvancedUTCFilterCmd_Click() {
    GuardedAdvancedHandler("AdvancedUTCFilterCmd_Click", [this] {
        // The test is for equality, so Ctrl together with Shift or Alt gives a plain filter, not a
        // refining one.
        emit advancedFilterNotices().dateFilterRequested(window_.FilterShiftState == 2);
    });
}

void FiltersPanel::BandFilterCmd_Click() {
    GuardedAdvancedHandler("BandFilterCmd_Click",
            [this] { emit advancedFilterNotices().bandFilterRequested(window_.FilterShiftState == 2); });
}

void FiltersPanel::ModeFilterCmd_Click() {
    GuardedAdvancedHandler("ModeFilterCmd_Click",
            [this] { emit advancedFilterNotices().modeFilterRequested(window_.FilterShiftState == 2); });
}

void FiltersPanel::ContestFilterCmd_Click() {
    // Carries no arguments: the contest name and year stay in the window's own controls and are
    // not read here.
    GuardedAdvancedHandler("ContestFilterCmd_Click", [] { emit advancedFilterNotices().contestFilterRequested(); });
}

void FiltersPanel::SetSelectCmd_Click() {
    GuardedAdvancedHandler("SetSelectCmd_Click", [this] {
        // The value is read at the moment of the click, so a later change of the selector does not
        // affect a request already sent.
        emit advancedFilterNotices().selectSetRequested(SetSelectValueSelector.text());
    });
}

// Asks nothing before the request goes out, so a confirmation has to come from the receiver.
void FiltersPanel::ClearSelectCmd_Click() {
    GuardedAdvancedHandler("ClearSelectCmd_Click", [] { emit advancedFilterNotices().selectionResetRequested(0); });
}

