#include "awards/credits/DXCCCreditUI.h"

#include "awards/AwardProgressDisplays.h"

#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/DefaultInstance.h"

#include <utility>
#include <vector>

namespace {

// The QSO items the Selected QSO panel shows, with their boxes.
struct SelectedQSOItem {
    int item;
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
    QWidget* panel = SelectedQSOFrame.widget();
    for (int box = 0; box <= 10; ++box) {
        const SelectedQSOBoxLook& look = kSelectedQSOBoxes[box];
        TextBox& field = SelectedQSOField.add(box, panel);
        Label& label = SelectedQSOLabel.add(box, panel, QString::fromUtf8(look.label));
        const bool shown = look.label[0] != '\0';
        field.setVisible(shown);
        label.setVisible(shown);
        field.setToolTipText(QString::fromUtf8(look.tip));
        label.setToolTipText(QString::fromUtf8(look.tip));
    }
    // The panel shows the current QSO; it takes no typing.
    SelectedQSOField.bind(&TextBox::onKeyDown, [](int, int& keyCode, int) { keyCode = 0; });
    SelectedQSOField.bind(&TextBox::onKeyPress, [](int, int& keyAscii) { keyAscii = 0; });

    DXCCCreditBandFilterCombo.setToolTipText(QStringLiteral("select a band by which to filter your DXCC Credits"));
    DXCCCreditModeFilterCombo.setToolTipText(QStringLiteral("select a mode by which to filter your DXCC Credits"));
    const char* dups[] = {"No", "Yes"};
    for (int i = 0; i < 2; ++i)
        DXCCCreditDupFilterCheck.add(i, CreditFilterFrame.widget(), QString::fromLatin1(dups[i]));
    const char* links[] = {"None", "Exact", "Minor", "Major"};
    for (int i = 0; i < 4; ++i)
        DXCCCreditLinkFilterCheck.add(i, CreditFilterFrame.widget(), QString::fromLatin1(links[i]));
    placeControls();
    DXCCCreditGrid.setDataSource(DXCCCreditPosition);
    // Every change of a filter control filters the credits again.
    const auto refilter = [] { CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter()); };
    for (ComboBox* combo : {&DXCCCreditBandFilterCombo, &DXCCCreditModeFilterCombo, &DXCCCreditPrefixFilterCombo})
        combo->onClick = refilter;
    DXCCCreditDupFilterCheck.bind(&platform::forms::CheckBox::onClick, [refilter](int) { refilter(); });
    DXCCCreditLinkFilterCheck.bind(&platform::forms::CheckBox::onClick, [refilter](int) { refilter(); });
    for (TextBox* box : {&DXCCCreditCallsignFilter, &DXCCCreditLoggedCallsignFilter})
        box->onKeyPress = [refilter](int& keyAscii) {
            if (keyAscii == 13)
                refilter();
        };
    setWidth(12795);
    setHeight(8850);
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
        const int box = SelectedQSOBox(item);
        if (box >= 0 && SelectedQSOField[box].text() != text)
            SelectedQSOField[box].setText(text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ShowSelectedQSOItem"));
    }
}

void DXCCCreditUI::UpdateSelectedQSO() {
    try {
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
    if (unloadMode != 0)
        return;
    cancel = 1;
    hide();
    DXCCCreditModule::SetWindowOpen(false);
}

void DXCCCreditUI::placeControls() {
    using platform::forms::fixedBox;
    // The window, top to bottom: the selected QSO, the credits, their
    // filter, the last update; inside the two panels their rows of boxes.
    std::vector<platform::forms::Anchor> layout = {
        fixedBox(SelectedQSOFrame, 120, 120, 12495, 1095),
        fixedBox(DXCCCreditGrid, 120, 1320, 12495, 4920),
        fixedBox(CreditFilterFrame, 120, 6360, 12495, 1215),
        fixedBox(LastUpdate, 120, 7680, 6000, 255),
        fixedBox(DXCCCreditBandLabel, 120, 300, 1200, 240),
        fixedBox(DXCCCreditBandFilterCombo, 120, 540, 1200, 315),
        fixedBox(DXCCCreditModeLabel, 1440, 300, 1200, 240),
        fixedBox(DXCCCreditModeFilterCombo, 1440, 540, 1200, 315),
        fixedBox(DXCCCreditPrefixLabel, 2760, 300, 1200, 240),
        fixedBox(DXCCCreditPrefixFilterCombo, 2760, 540, 1200, 315),
        fixedBox(DXCCCreditCallsignFilter, 4080, 540, 1500, 315),
        fixedBox(DXCCCreditLoggedCallsignFilter, 5700, 540, 1500, 315),
    };
    for (int i = 0; i < 2; ++i)
        layout.push_back(fixedBox(DXCCCreditDupFilterCheck[i], 7320 + i * 720, 540, 700, 255));
    for (int i = 0; i < 4; ++i)
        layout.push_back(fixedBox(DXCCCreditLinkFilterCheck[i], 8880 + i * 840, 540, 820, 255));
    // The selected QSO's boxes from left to right, each label under its box.
    double left = 120;
    for (const auto& [box, width] : kSelectedQSORow) {
        layout.push_back(fixedBox(SelectedQSOField[box], left, 300, width, 315));
        layout.push_back(fixedBox(SelectedQSOLabel[box], left, 660, width, 240));
        left += width + 60;
    }
    platform::forms::ApplyAnchors(layout, 0, 0);
}

// Restored from its minimized state, the window catches up with the QSO.
void DXCCCreditUI::Form_Resize() {
    if (windowState() != 1 && DXCCCreditModule::WindowOpen())
        UpdateSelectedQSO();
}

void DXCCCreditUI::FitCreditColumnsToHeadings() {
    for (int column = 0; column < DXCCCreditGrid.columnCount(); ++column) {
        const double heading = DXCCCreditGrid.headingWidth(DXCCCreditGrid.columnCaption(column));
        if (DXCCCreditGrid.columnWidth(column) < heading)
            DXCCCreditGrid.setColumnWidth(column, heading);
    }
}

DXCCCreditUI& dxccCreditUI() { return platform::forms::defaultInstance<DXCCCreditUI>(); }
