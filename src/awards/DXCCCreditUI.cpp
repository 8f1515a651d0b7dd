/*
 * Builds the window that lists DXCC credits between a panel for the current QSO and a row of
 * filter controls. Two static tables drive the QSO panel: one maps a QSO item to a box number, the
 * other gives that box its label and tip. The filter controls have the filter built again and
 * applied through CorvelModule, while the panel's texts come from DXCCCreditModule. That module
 * also holds the window-open flag, which OpenWindow sets and which hiding or unloading the window
 * clears.
 */
#include "awards/DXCCCreditUI.h"

#include "awards/AwardProgressDisplays.h"

#include "awards/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "platform/forms/DefaultInstance.h"

#include <utility>

namespace {

// The QSO items the Selected QSO panel shows, with their boxes.
struct SelectedQSOItem {
    int item;
    // Index into kSelectedQSOBoxes, SelectedQSOField and SelectedQSOLabel alike, so a renumbering
    // must cover all of them and kSelectedQSORow.
    int box;
};
constexpr SelectedQSOItem kSelectedQSOItems[] = {
    {Item::Band, 4},      {Item::Call, 8},      {Item::DXCCPrefix, 1},
    {Item::DXCCID, 2},    {Item::Freq, 5},      {Item::Mode, 6},
    {Item::QSL_Rcvd, 0},  {Item::QSO_Begin, 9}, {Item::PROP_MODE, 10},
    {Item::APP_Varnoke_LotW_QSL_RCVD, 3},       {Item::APP_Varnoke_DXCCCreditNumber, 7},
};

struct SelectedQSOBoxLook {
    const char* label;
    const char* tip;
};
// Boxes 0-10: label and explanation; an empty label marks a box kept hidden.
constexpr SelectedQSOBoxLook kSelectedQSOBoxes[] = {
    {"QSL rcvd", "selected QSO's \"QSL Rcvd\" item"},
    {"Prefix", "selected QSO's DXCC prefix"},
    {"", ""},
    {"LotW rcvd", "selected QSO's \"LotW QSL Rcvd\" tiem"},
    {"Band", "selected QSO's band"},
    {"Freq", "Selected QSO's frequency"},
    {"Mode", "selected QSO's mode"},
    {"", ""},
    {"Callsign", "selected QSO's callsign"},
    {"Begin time", "selected QSO's begin date and time"},
    {"", ""},
};
// The shown boxes from left to right, with their widths (twips).
constexpr std::pair<int, double> kSelectedQSORow[] = {{8, 1500}, {1, 900},  {9, 2100}, {4, 900},
                                                      {5, 1200}, {6, 1100}, {0, 900},  {3, 900}};

} // namespace

DXCCCreditUI::DXCCCreditUI() : Form(QStringLiteral("DXCCCreditUI")) {
    setCaption(QStringLiteral("DXCC Credits"));
    SelectedQSOFrame.move(120, 120, 12495, 1095);
    QWidget* panel = SelectedQSOFrame.widget();
    for (int box = 0; box <= 10; ++box) {
        const SelectedQSOBoxLook& look = kSelectedQSOBoxes[box];
        TextBox& field = SelectedQSOField.add(box, panel);
        Label& label = SelectedQSOLabel.add(box, panel, QString::fromUtf8(look.label));
        // Boxes 2, 7 and 10 have empty labels and stay hidden, yet they must exist, because
        // kSelectedQSOItems still sends DXCCID, APP_Varnoke_DXCCCreditNumber and PROP_MODE to
        // them.
        const bool shown = look.label[0] != '\0';
        field.setVisible(shown);
        label.setVisible(shown);
        field.setToolTipText(QString::fromUtf8(look.tip));
        label.setToolTipText(QString::fromUtf8(look.tip));
    }
    double left = 120;
    // Each box starts 60 twips after the end of the one before: the callsign at 120 is 1500 wide,
    // so the prefix starts at 1680 and, being 900 wide, puts the begin time at 2640.
    for (const auto& [box, width] : kSelectedQSORow) {
        SelectedQSOField[box].move(left, 300, width, 315);
        SelectedQSOLabel[box].move(left, 660, width, 240);
        left += width + 60;
    }
    // The panel shows the current QSO; it takes no typing.
    SelectedQSOField.bind(&TextBox::onKeyDown, [](int, int& keyCode, int) { keyCode = 0; });
    SelectedQSOField.bind(&TextBox::onKeyPress, [](int, int& keyAscii) { keyAscii = 0; });

    CreditFilterFrame.move(120, 6360, 12495, 1215);
    DXCCCreditBandLabel.move(120, 300, 1200, 240);
    DXCCCreditBandFilterCombo.move(120, 540, 1200, 315);
    DXCCCreditBandFilterCombo.setToolTipText(QStringLiteral("select a band by which to filter your DXCC Credits"));
    DXCCCreditModeLabel.move(1440, 300, 1200, 240);
    DXCCCreditModeFilterCombo.move(1440, 540, 1200, 315);
    DXCCCreditModeFilterCombo.setToolTipText(QStringLiteral("select a mode by which to filter your DXCC Credits"));
    DXCCCreditPrefixLabel.move(2760, 300, 1200, 240);
    DXCCCreditPrefixFilterCombo.move(2760, 540, 1200, 315);
    DXCCCreditCallsignFilter.move(4080, 540, 1500, 315);
    DXCCCreditLoggedCallsignFilter.move(5700, 540, 1500, 315);
    const char* dups[] = {"No", "Yes"};
    for (int i = 0; i < 2; ++i)
        DXCCCreditDupFilterCheck.add(i, CreditFilterFrame.widget(), QString::fromLatin1(dups[i]))
            .move(7320 + i * 720, 540, 700, 255);
    // The order matches DXCCCreditLinkStatus, so a check box's index is a status value: index 2,
    // Minor, is MinorDiscrepancy. The boxes sit 840 twips apart, at 8880, 9720, 10560 and 11400.
    const char* links[] = {"None", "Exact", "Minor", "Major"};
    for (int i = 0; i < 4; ++i)
        DXCCCreditLinkFilterCheck.add(i, CreditFilterFrame.widget(), QString::fromLatin1(links[i]))
            .move(8880 + i * 840, 540, 820, 255);
    DXCCCreditGrid.move(120, 1320, 12495, 4920);
    DXCCCreditGrid.setDataSource(DXCCCreditPosition);
    LastUpdate.move(120, 7680, 6000, 255);
    // Every change of a filter control filters the credits again.
    const auto refilter = [] { CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter()); };
    for (ComboBox* combo : {&DXCCCreditBandFilterCombo, &DXCCCreditModeFilterCombo, &DXCCCreditPrefixFilterCombo})
        combo->onClick = refilter;
    DXCCCreditDupFilterCheck.bind(&platform::forms::CheckBox::onClick, [refilter](int) { refilter(); });
    DXCCCreditLinkFilterCheck.bind(&platform::forms::CheckBox::onClick, [refilter](int) { refilter(); });
    for (TextBox* box : {&DXCCCreditCallsignFilter, &DXCCCreditLoggedCallsignFilter})
        box->onKeyPress = [refilter](int& keyAscii) {
            // 13 is the Enter key: a typed callsign filters once, when finished, instead of at
            // every letter.
            if (keyAscii == 13)
                refilter();
        };
    setWidth(12795);
    setHeight(8850);
    // The handlers are attached after the size is set, so sizing the window here does not run
    // Form_Resize.
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [](int&) { DXCCCreditModule::SetWindowOpen(false); };
    onResize = [this] { Form_Resize(); };
}

DXCCCreditUI::~DXCCCreditUI() = default;

void DXCCCreditUI::EnableCreditFilter(bool enabled) { CreditFilterFrame.setEnabled(enabled); }

int DXCCCreditUI::SelectedQSOBox(int item) {
    for (const SelectedQSOItem& entry : kSelectedQSOItems)
        if (entry.item == item)
            return entry.box;
    return -1;
}

void DXCCCreditUI::ShowSelectedQSOItem(int item, const QString& text) {
    try {
        // An item without a box gives -1 and is ignored. Text that is already shown is not written
        // again.
        const int box = SelectedQSOBox(item);
        if (box >= 0 && SelectedQSOField[box].text() != text)
            SelectedQSOField[box].setText(text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ShowSelectedQSOItem"));
    }
}

void DXCCCreditUI::UpdateSelectedQSO() {
    try {
        // Covers the hidden boxes too. ShowSelectedQSOItem reports its own errors, so one box that
        // fails does not stop the rest, but an error while fetching an item's text ends the loop.
        for (const SelectedQSOItem& entry : kSelectedQSOItems)
            ShowSelectedQSOItem(entry.item, DXCCCreditModule::CurrentQSOItemText(entry.item));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UpdateSelectedQSO"));
    }
}

void DXCCCreditUI::ClearSelectedQSO() {
    for (const SelectedQSOItem& entry : kSelectedQSOItems)
        SelectedQSOField[entry.box].setText(QString());
}

void DXCCCreditUI::OpenWindow() {
    try {
        // The flag goes up after show(), and Form_Resize does nothing while it is down, so the
        // explicit update below is what fills the panel on opening.
        show();
        setWindowState(0);
        DXCCCreditModule::SetWindowOpen(true);
        UpdateSelectedQSO();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.OpenWindow"));
    }
}

// The operator's close only hides the window; it is no longer open.
void DXCCCreditUI::Form_QueryUnload(int& cancel, int unloadMode) {
    // Mode 0 is the operator's close. Other modes let the unload go ahead, and onUnload then
    // clears the flag.
    if (unloadMode != 0)
        return;
    cancel = 1;
    hide();
    DXCCCreditModule::SetWindowOpen(false);
}

// Restored from its minimized state, the window catches up with the QSO.
void DXCCCreditUI::Form_Resize() {
    if (windowState() != 1 && DXCCCreditModule::WindowOpen())
        UpdateSelectedQSO();
}

void DXCCCreditUI::FitCreditColumnsToHeadings() {
    // Columns are only widened: with a heading 1100 wide, a column of 900 grows to 1100 and one of
    // 1500 keeps its width.
    for (int column = 0; column < DXCCCreditGrid.columnCount(); ++column) {
        const double heading = DXCCCreditGrid.headingWidth(DXCCCreditGrid.columnCaption(column));
        if (DXCCCreditGrid.columnWidth(column) < heading)
            DXCCCreditGrid.setColumnWidth(column, heading);
    }
}

DXCCCreditUI& dxccCreditUI() { return platform::forms::defaultInstance<DXCCCreditUI>(); }
