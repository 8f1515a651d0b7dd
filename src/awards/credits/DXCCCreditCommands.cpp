// The DXCC Credits window's commands: the bracket every command runs in,
// the bottom row's buttons (which reach the credit operations through
// AwardReportsLink) and "Show Credit".
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>


namespace {


void tell(const QString& text, const QString& title = DXCCCreditTexts::kTitle) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// The current QSO must pass its check before an operation over the log.
bool currentQSOValid() {
    if (Link<CurrentQSOLink>::current().ValidFields(false))
        return true;
    // The main window's first tab is brought up before the message, so the operator has it in view
    // when told what to correct.
    shellNotices().showTab(0);
    tell(QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                        "operation can be initiated"));
    return false;
}

} // namespace

// Stops at the first missing item, so the operator is told of one at a time, the user name before
// the password. Blanks alone count as missing; whether the login is accepted is not tested here.
bool DXCCCreditUI::LotWLoginGiven() {
    if (Options::LotWName().trimmed().isEmpty()) {
        tell(QStringLiteral("specify your LotW Username in the QSL Configuration window's LotW tab"));
        return false;
    }
    if (Options::LotWPassword().trimmed().isEmpty()) {
        tell(QStringLiteral("specify your LotW Password in the QSL Configuration window's LotW tab"));
        return false;
    }
    return true;
}

// The click handlers take no key state, so each button with Ctrl and Alt variants stores it on
// mouse down for its click to read. The shift menus offer the same variants by name, with the same
// key values.
void DXCCCreditUI::wireCommands() {
    DownloadCmd.onClick = [this] { DownloadCmd_Click(); };
    UpdateCmd.bind(&CommandButton::onClick, [this](int index) { UpdateCmd_Click(index); });
    ReportCmd.onClick = [this] { ReportCmd_Click(); };
    RepairCmd.onMouseDown = [this](int, int shift, double, double) { RepairShift = shift; };
    RepairCmd.onClick = [this] { RepairCmd_Click(); };
    RepairCmd.setShiftMenu({{QStringLiteral("Repair"), 0},
                            {QStringLiteral("Unlink all DXCC Credits (Ctrl)"), DXCCCreditTexts::kCtrl},
                            {QStringLiteral("Unlink and delete all DXCC Credits (Alt)"), DXCCCreditTexts::kAlt}});
    ShowCreditCmd.onMouseDown = [this](int, int shift, double, double) { ShowCreditShift = shift; };
    ShowCreditCmd.onClick = [this] { ShowCreditCmd_Click(); };
    ShowCreditCmd.setShiftMenu({{QStringLiteral("Show Credit"), 0}, {QStringLiteral("Show the ARRL QSO# (Ctrl)"), DXCCCreditTexts::kCtrl}});
    CandidateQSOsCmd.onMouseDown = [this](int, int shift, double, double) { CandidateShift = shift; };
    CandidateQSOsCmd.onClick = [this] { CandidateQSOsCmd_Click(); };
    CandidateQSOsCmd.setShiftMenu({{QStringLiteral("Show the closest QSO"), 0},
                                   {QStringLiteral("Show QSOs with the credit's callsign (Ctrl)"), DXCCCreditTexts::kCtrl},
                                   {QStringLiteral("Show QSOs of the credit's entity (Alt)"), DXCCCreditTexts::kAlt}});
    SelectQSOCmd.onClick = [this] { SelectQSOCmd_Click(); };
    SelectCreditCmd.onClick = [this] { SelectCreditCmd_Click(); };
    LinkCmd.onClick = [this] { LinkCmd_Click(); };
    UnlinkCmd.onClick = [this] { UnlinkCmd_Click(); };
    CreateQSOCmd.onClick = [this] { CreateQSOCmd_Click(); };
    ClearDXCCCreditFilterCmd.onClick = [this] { ClearDXCCCreditFilterCmd_Click(); };
    wireFilterControls();
}

// ---- The filter controls (their handlers run also when code changes them)

void DXCCCreditUI::wireFilterControls() {
    DXCCCreditPrefixFilterCombo.onClick = [this] { DXCCCreditPrefixFilterCombo_Click(); };
    DXCCCreditBandFilterCombo.onClick = [this] { DXCCCreditBandFilterCombo_Click(); };
    DXCCCreditModeFilterCombo.onClick = [this] { DXCCCreditModeFilterCombo_Click(); };
    DXCCCreditDupFilterCheck.bind(&CheckBox::onClick, [this](int index) { DXCCCreditDupFilterCheck_Click(index); });
    DXCCCreditLinkFilterCheck.bind(&CheckBox::onClick, [this](int index) { DXCCCreditLinkFilterCheck_Click(index); });
    DXCCCreditCallsignFilter.onKeyPress = [this](int& keyAscii) { DXCCCreditCallsignFilter_KeyPress(keyAscii); };
    DXCCCreditLoggedCallsignFilter.onKeyPress = [this](int& keyAscii) {
        DXCCCreditLoggedCallsignFilter_KeyPress(keyAscii);
    };
}

// Rebuilds the whole filter from the controls' present state, so it does not matter which control
// changed or in what order.
void DXCCCreditUI::applyCreditFilter() { CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter()); }

namespace {

// Runs a filter control's handler, reporting a failure under its name.
template <class Body>
void filterHandler(const char* name, Body&& body) {
    // Stops exceptions at the handler, so a filter that cannot be built or applied is reported and
    // the window goes on working.
    try {
        body();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.") + QLatin1String(name));
    }
}

} // namespace

void DXCCCreditUI::DXCCCreditPrefixFilterCombo_Click() {
    // The function is passed by its bare name, which works only because applyCreditFilter is a
    // static member; made an ordinary member, it would need a lambda like the ones in the key
    // handlers.
    filterHandler("DXCCCreditPrefixFilterCombo_Click", applyCreditFilter);
}
void DXCCCreditUI::DXCCCreditBandFilterCombo_Click() {
    filterHandler("DXCCCreditBandFilterCombo_Click", applyCreditFilter);
}
void DXCCCreditUI::DXCCCreditModeFilterCombo_Click() {
    filterHandler("DXCCCreditModeFilterCombo_Click", applyCreditFilter);
}
// The filter is built from every box, whichever changed.
void DXCCCreditUI::DXCCCreditDupFilterCheck_Click(int) {
    filterHandler("DXCCCreditDupFilterCheck_Click", applyCreditFilter);
}
void DXCCCreditUI::DXCCCreditLinkFilterCheck_Click(int) {
    filterHandler("DXCCCreditLinkFilterCheck_Click", applyCreditFilter);
}
void DXCCCreditUI::DXCCCreditCallsignFilter_KeyPress(int& keyAscii) {
    filterHandler("DXCCCreditCallsignFilter_KeyPress", [&] { callsignFilterKeyPress(keyAscii); });
}
void DXCCCreditUI::DXCCCreditLoggedCallsignFilter_KeyPress(int& keyAscii) {
    filterHandler("DXCCCreditLoggedCallsignFilter_KeyPress", [&] { callsignFilterKeyPress(keyAscii); });
}

// Typing alone does not filter: the typed text takes effect on Enter or at
// the next change of any filter control.
void DXCCCreditUI::callsignFilterKeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        // Zero swallows the key, so Enter applies the filter without also reaching the text box.
        keyAscii = 0;
        applyCreditFilter();
    } else if (keyAscii > 0 && keyAscii <= 0xFFFF) {
        // Rewrites the key in place, so a typed "a" (97) arrives as "A" (65). Codes outside 1 to
        // 0xFFFF are left alone, because narrowing them to one UTF-16 unit would turn them into
        // other characters.
        keyAscii = QChar(char16_t(keyAscii)).toUpper().unicode();
    }
}

void DXCCCreditUI::DownloadCmd_Click() {
    try {
        // The tests run left to right and stop at the first failure, so a busy window shows no
        // messages. They also come before the command is taken, so their messages appear without
        // its lock and hourglass.
        if (Busy() || !currentQSOValid() || !LotWLoginGiven())
            return;
        {
            // The inner block ends the command before focusTrap runs, so the lock, busy flag and
            // cursor are already given back by then.
            DXCCCreditCommand command(*this);
            Link<AwardReportsLink>::current().DownloadDXCCCredit();
        }
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DownloadCmd_Click"));
    }
}

// One handler serves the array of update buttons, and the index tells the operation which kind of
// update was asked for. An index outside 0 to 2 is dropped before anything else is tested.
void DXCCCreditUI::UpdateCmd_Click(int index) {
    try {
        if (index < 0 || index > 2 || Busy() || !currentQSOValid())
            return;
        {
            DXCCCreditCommand command(*this);
            // Every logged QSO is a candidate.
            Link<LogDisplayFilterLink>::current().FilterClear(false);
            Link<AwardReportsLink>::current().UpdateDXCCCredit(index);
        }
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UpdateCmd_Click"));
    }
}

void DXCCCreditUI::ReportCmd_Click() {
    try {
        // Unlike the download and update, the report does not require the current QSO to be valid.
        if (Busy())
            return;
        {
            DXCCCreditCommand command(*this);
            Link<AwardReportsLink>::current().GenerateDXCCCreditReport();
        }
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ReportCmd_Click"));
    }
}

// Alt alone deletes, Ctrl alone unlinks; any other key state repairs.
void DXCCCreditUI::RepairCmd_Click() {
    try {
        // Busy must be tested before the command exists: the command sets that flag itself, and a
        // second one ending inside the first would clear it while the first still works.
        if (Busy() || !CorvelModule::CheckCurrentQSOBeforeCommand(QStringLiteral("an DXCC Credit Repair operation")))
            return;
        // Taken before the current QSO is settled, so settling and repair run under one hold of
        // the lock. If either throws, the command is destroyed before the catch below reports the
        // error.
        DXCCCreditCommand command(*this);
        CorvelModule::SettleCurrentQSO(QStringLiteral("DXCCCreditUI.RepairCmd_Click"));
        // Compares the whole key state, not single bits: 4 gives 2, 2 gives 1, and Ctrl with Alt
        // (6) equals neither, so it gives 0, the plain repair that deletes and unlinks nothing
        // wholesale.
        const int which = RepairShift == DXCCCreditTexts::kAlt ? 2 : RepairShift == DXCCCreditTexts::kCtrl ? 1 : 0;
        Link<AwardReportsLink>::current().RepairDXCCCredits(which);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.RepairCmd_Click"));
    }
}

void DXCCCreditUI::ShowCreditCmd_Click() {
    try {
        if (Busy())
            return;
        // The focus moves and pending events run before the credit is read, so the text comes from
        // the window as it stands after them.
        focusTrap();
        platform::forms::doEvents();
        const QString credit = creditShown() ? creditText(DXCCCreditModule::NumberField) : QString();
        if (credit.isEmpty())
            return;
        // The last character is the kind and the rest is the number, so "12345C" splits into
        // "12345" and "C". The empty test above keeps the length passed to left() from going
        // negative.
        const QString number = credit.left(credit.size() - 1);
        const QString kind = credit.right(1);
        // Taken only once there is a credit to show, so a click with none returns without touching
        // the lock or the cursor.
        DXCCCreditCommand command(*this);
        // Ctrl alone shows the number in a message; any other key state, Ctrl with Alt included,
        // goes to the web display, which needs the kind as well.
        if (ShowCreditShift == DXCCCreditTexts::kCtrl)
            tell(QStringLiteral("the ARRL QSO# for this credit is ") + number);
        else
            DisplayWebCredit(number, kind);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ShowCreditCmd_Click"));
    }
}
