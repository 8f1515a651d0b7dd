/*
 * Builds the DXCC credits window and keeps its boxes, grid and check marks in step with the
 * current credit and the selected QSO. The constructor creates the control arrays from the tables
 * below, places them and wires the events; loading then resets the state and builds the mode
 * lists. The grid and the credit boxes share one data source, so moving to another credit fills
 * the boxes, whose change events refresh the frequency and Dup controls, while the reposition
 * event selects the linked QSO or updates the link buttons. Events are skipped while the window is
 * hidden or minimised, and opening or restoring it catches up.
 */
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditUI.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/VbColor.h"
#include "reference/ModeTable.h"

#include <QGroupBox>
#include <QWidget>

#include <utility>
#include <vector>

using namespace DXCCCreditModule;

namespace {

// The QSO items the Selected QSO panel shows, with their boxes.
struct SelectedQSOItem {
    // Item number as the log knows it; the box beside it is the index into SelectedQSOField and
    // kSelectedQSOBoxes, so both tables have to agree on it.
    int item;
    int box;
};
// Boxes 2, 7 and 10 have no label below and stay hidden, yet DXCCID, the credit number and
// PROP_MODE are still written into them, so their texts can be read from the panel. Each box
// number occurs once; a second item on the same box would overwrite the first.
constexpr SelectedQSOItem kSelectedQSOItems[] = {
    {Item::Band, 4},      {Item::Call, 8},      {Item::DXCCPrefix, 1},
    {Item::DXCCID, 2},    {Item::Freq, 5},      {Item::Mode, 6},
    {Item::QSL_Rcvd, 0},  {Item::QSO_Begin, 9}, {Item::PROP_MODE, 10},
    {Item::APP_Varnoke_LotW_QSL_RCVD, 3},       {Item::APP_Varnoke_DXCCCreditNumber, 7},
};

// Both texts are decoded with fromUtf8 when the boxes are created. An empty label is tested by its
// first character, so a null pointer is not allowed here.
struct BoxLook {
    const char* label;
    const char* tip;
};
// Selected QSO boxes 0-10: label and explanation; an empty label marks a box
// kept hidden.
constexpr BoxLook kSelectedQSOBoxes[] = {
    {"QSL rcvd", "selected QSO's \"QSL Rcvd\" item"},
    {"Prefix", "selected QSO's DXCC prefix"},
    {"", ""},
    {"LotW rcvd", "selected QSO's \"LotW QSL Rcvd\" item"},
    {"Band", "selected QSO's band"},
    {"Freq", "Selected QSO's frequency"},
    {"Mode", "selected QSO's mode"},
    {"", ""},
    {"Callsign", "selected QSO's callsign"},
    {"Begin time", "selected QSO's begin date and time"},
    {"", ""},
};
// Credit boxes 0-13 in field order: label and explanation; hidden ones have
// no label.
constexpr BoxLook kCreditBoxes[] = {
    {"Callsign", "selected DXCC Credit's callsign"},
    {"Prefix", "selected DXCC Credit's DXCC prefix"},
    {"", ""},
    {"Begin time", "selected DXCC Credit's begin date or begin date and time"},
    {"Band", "selected DXCC Credit's band"},
    {"Freq", "selected DXCC Credit's frequency"},
    {"Mode", "selected DXCC Credit's mode"},
    {"", ""},
    {"QSO callsign", "selected DXCC Credit's linked QSO's callsign"},
    {"QSO begin time", "selected DXCC Credit's linked QSO's begin date and time"},
    {"Dup", "if checked, this DXCC Credit is a duplicate"},
    {"QSO band", "selected DXCC Credit's linked QSO's band"},
    {"QSO mode", "selected DXCC Credit's linked QSO's mode"},
    {"", ""},
};

constexpr long kBlue = 0xFF0000;   // red + 256 green + 65536 blue
// Equal parts of blue and red: 128 * 65536 + 128. The byte order is the reverse of the usual
// RRGGBB, which matters for any colour that is not symmetrical like this one.
constexpr long kPurple = 0x800080;

// A frame's caption bold and coloured; what the frame holds keeps the plain
// font and black text.
void emphasizeCaption(platform::forms::Frame& frame, long colour) {
    // Bold and colour set on the frame pass down to the widgets inside it, which is why the loop
    // below has to set them back one by one.
    frame.setFontBold(true);
    frame.setForeColor(colour);
    // The search goes through all levels, so controls within a nested frame are reset as well.
    // Widgets added after this call are not covered, hence the call comes after the control arrays
    // are filled.
    const QList<QWidget*> inside = frame.widget()->findChildren<QWidget*>();
    for (QWidget* w : inside) {
        // A nested frame is left out so that its own caption keeps the look given to it; resetting
        // it here would make the result depend on the order in which the frames are treated.
        if (qobject_cast<QGroupBox*>(w))
            continue;
        // Starts from the widget's present font and palette, so only the weight and the three text
        // roles change, while family, size and background stay.
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
        QPalette p = w->palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, platform::forms::toQColor(DXCCCreditTexts::kBlack));
        w->setPalette(p);
    }
}

// The panel boxes take no typing.
template <class Array>
void refuseTyping(Array& boxes) {
    // The key arrives by reference and is set to 0, which leaves nothing to be typed. Text set by
    // code or by the data source does not pass through these handlers and still reaches the boxes.
    boxes.bind(&platform::forms::TextBox::onKeyDown, [](int, int& keyCode, int) { keyCode = 0; });
    boxes.bind(&platform::forms::TextBox::onKeyPress, [](int, int& keyAscii) { keyAscii = 0; });
}

} // namespace

// The order matters: the control arrays are filled first, because placeControls indexes them;
// LayOutPanels then moves the panel boxes that placeControls left at one spot; only after that are
// captions coloured and the data source, events and window size set.
DXCCCreditUI::DXCCCreditUI() : Form(QStringLiteral("DXCCCreditUI")) {
    setCaption(QStringLiteral("DXCC Credits Granted: 0"));
    QWidget* qsoPanel = SelectedQSOFrame.widget();
    // The bound 10 is the last index of kSelectedQSOBoxes and is repeated in placeControls; a
    // further box needs a table row and both loops changed.
    for (int box = 0; box <= 10; ++box) {
        const BoxLook& look = kSelectedQSOBoxes[box];
        TextBox& field = SelectedQSOField.add(box, qsoPanel);
        Label& label = SelectedQSOLabel.add(box, qsoPanel, QString::fromUtf8(look.label));
        // A hidden box is created all the same, so that the index stays equal to the box number
        // and code can address it without asking whether it is shown.
        const bool shown = look.label[0] != '\0';
        field.setVisible(shown);
        label.setVisible(shown);
        field.setLocked(true);
        field.setToolTipText(QString::fromUtf8(look.tip));
        label.setToolTipText(QString::fromUtf8(look.tip));
    }
    refuseTyping(SelectedQSOField);

    QWidget* creditPanel = CreditFrame.widget();
    // kCreditBoxes needs a row for each of the kDXCCCreditFieldCount fields, in the same order,
    // since the field number indexes the table directly.
    for (int box = 0; box < kDXCCCreditFieldCount; ++box) {
        const BoxLook& look = kCreditBoxes[box];
        TextBox& field = DXCCCreditField.add(box, creditPanel);
        Label& label = DXCCCreditFieldLabel.add(box, creditPanel, QString::fromUtf8(look.label));
        // The frequency and Dup show through their own controls.
        const bool shown = look.label[0] != '\0' && box != FreqField && box != DupField;
        field.setVisible(shown);
        // Unlike the box, the label of the frequency and of Dup stays visible: it serves the
        // formatted field and the check box that stand in for the raw ones.
        label.setVisible(look.label[0] != '\0');
        field.setLocked(true);
        field.setToolTipText(QString::fromUtf8(look.tip));
        label.setToolTipText(QString::fromUtf8(look.tip));
        // Ties the box to the credit column of that field, so the box follows the current record.
        // Hidden boxes are bound too, which lets creditText read the link status from one of them.
        DXCCCreditPosition.bind(field, CreditFieldName(box));
    }
    refuseTyping(DXCCCreditField);
    // Bound after the boxes are set up; from here on a new text in the raw frequency or Dup box is
    // carried over to the control that shows it.
    DXCCCreditField.bind(&TextBox::onChange, [this](int index) { DXCCCreditField_Change(index); });
    DXCCCreditFormatField.setToolTipText(QStringLiteral("selected DXCC Credit's frequency"));
    DXCCCreditDupCheck.setToolTipText(QStringLiteral("if checked, this DXCC Credit is a duplicate"));
    // Storing hangs on the mouse release, not on the value: DXCCCreditField_Change sets the same
    // check box when another credit is shown, and that must not be written back to the credit.
    DXCCCreditDupCheck.onMouseUp = [this](int, int, double, double) { DXCCCreditDupCheck_MouseUp(); };

    DXCCCreditPrefixFilterCombo.setToolTipText(QStringLiteral("select an entity prefix by which to filter your DXCC Credits"));
    DXCCCreditBandFilterCombo.setToolTipText(QStringLiteral("select a band by which to filter your DXCC Credits"));
    DXCCCreditModeFilterCombo.setToolTipText(QStringLiteral("select a mode by which to filter your DXCC Credits"));
    DXCCCreditCallsignFilter.setToolTipText(QStringLiteral(
        "select an credit callsign by which to filter your DXCC Credits; strike the Enter key to filter your DXCC Credits"));
    DXCCCreditLoggedCallsignFilter.setToolTipText(QStringLiteral(
        "select a QSO callsign by which to filter your DXCC Credits; strike the Enter key to filter your DXCC Credits"));
    const char* dups[][2] = {{"No", "check to show unique DXCC credits"}, {"Yes", "check to show duplicate DXCC credits"}};
    // Index 0 is "No" and index 1 is "Yes"; placeControls and EnableCreditFilter use the same two
    // indexes.
    for (int i = 0; i < 2; ++i)
        DXCCCreditDupFilterCheck.add(i, DupFilterFrame.widget(), QString::fromLatin1(dups[i][0]))
            .setToolTipText(QString::fromLatin1(dups[i][1]));
    const char* links[][2] = {
        {"None", "check to show DXCC credits that are not linked to QSOs"},
        {"Exact", "check to show DXCC credits that are linked to QSOs they match exactly"},
        {"Minor", "check to show DXCC credits that are linked to QSOs they match with minor discrepancies"},
        {"Major", "check to show DXCC credits that are linked to QSOs they match with major discrepancies"}};
    // Index 0 to 3 stands for no link, exact, minor and major, in that order; the layout in
    // placeControls relies on it.
    for (int i = 0; i < 4; ++i)
        DXCCCreditLinkFilterCheck.add(i, LinkFilterFrame.widget(), QString::fromLatin1(links[i][0]))
            .setToolTipText(QString::fromLatin1(links[i][1]));
    ClearDXCCCreditFilterCmd.setToolTipText(QStringLiteral("click to remove all DXCC Credit filtering"));

    const char* updates[][2] = {
        {"Analyze", "Analyze un-linkeded DXCC Credits, indicating which exactly match an un-linked QSO in the current "
                    "log, which don't exactly match any un-linked QSO in the current log, and which are duplicates"},
        {"AutoLink", "Link each un-linked DXCC Credit to an unlinked logged QSO that exactly matches its DXCC entity, "
                     "band, mode, callsign, and QSO date and update the logged QSO's 'QSL Rcvd' or 'LotW QSL Rcvd' "
                     "item to 'V'"},
        {"Create QSOs", "For each unlinked DXCC Credit, create a \"credit-only QSO\" in the current log, and link that "
                        "QSO to the DXCC Credit from which it was created"}};
    // The index decides the command: 0 analyzes, 1 links, 2 creates QSOs.
    // SetModificationInProgress addresses the first two by these numbers.
    for (int i = 0; i < 3; ++i)
        UpdateCmd.add(i, client(), QString::fromLatin1(updates[i][0])).setToolTipText(QString::fromLatin1(updates[i][1]));
    DownloadCmd.setToolTipText(QStringLiteral(
        "Download DXCC Credits from the ARRL's LotW web site and identify DXCC Credits that have been created or "
        "modified since the last time DXCC Credits were downloaded"));
    ReportCmd.setToolTipText(QStringLiteral("Generate a printable file from the \"DXCC Credit Display\""));
    RepairCmd.setToolTipText(QStringLiteral(
        "Click to review linked DXCC Credits and QSOs, repair damaged links, and report unrepairable errors; "
        "ctrl-click to unlink all linked DXCC Credits and QSOs; alt-click to unlink all linked DXCC Credits and QSOs, "
        "and remove all downloaded DXCC Credits"));
    AutoQSOSelectCheck.setToolTipText(QStringLiteral(
        "when checked, selecting a linked DXCC credit will automatically select the QSO to which it is linked"));
    ResolveAmbiguousCheck.setToolTipText(QStringLiteral(
        "when checked, the Autolink function will assume that a QSO confirmed via both QSL card and LoTW received "
        "DXCC credit for a QSL card submission"));
    ShowCreditCmd.setToolTipText(QStringLiteral(
        "click to download the credit from the ARRL web site and display it; CTRL-click to display the credit's ARRL "
        "QSO#"));
    LinkCmd.setToolTipText(QStringLiteral("click to link the selected QSO to the selected DXCC credit"));
    UnlinkCmd.setToolTipText(QStringLiteral("click to remove the link between the selected QSO and the selected DXCC credit"));
    SelectCreditCmd.setToolTipText(QStringLiteral("click to select the DXCC credit linked to the selected QSO"));
    SelectQSOCmd.setToolTipText(QStringLiteral("click to select the QSO linked to the selected DXCC credit"));
    CandidateQSOsCmd.setToolTipText(QStringLiteral(
        "click to filter the Log Page Display to show the QSO that most closely matches this DXCC credit; CTRL-click "
        "to filter the Log Page Display to show all QSOs with this DXCC Credit's callsign, ALT-click to filter the Log "
        "Page Display to show all QSOs with this DXCC Credit's entity"));
    CreateQSOCmd.setToolTipText(QStringLiteral(
        "click to create a \"credit-only QSO\" in the current log from the selected DXCC Credit, and link that QSO to "
        "the selected DXCC Credit"));

    placeControls();
    // The design's columns until the grid is formatted on a log's credits.
    LayOutPanels({1400, 720, 0, 1700, 700, 800, 1000, 0, 1400, 1700, 500, 900, 1000, 0});
    // The outer frames get blue captions, the two filter frames purple ones. All of them exist
    // with their contents by now, as emphasizeCaption only reaches widgets already there.
    for (Frame* frame : {&SelectedQSOFrame, &CreditFrame, &CreditFilterFrame})
        emphasizeCaption(*frame, kBlue);
    for (Frame* frame : {&DupFilterFrame, &LinkFilterFrame})
        emphasizeCaption(*frame, kPurple);
    // The grid and the credit boxes work on the same data source, so selecting a row in the grid
    // is what moves the boxes to that credit.
    DXCCCreditGrid.setDataSource(DXCCCreditPosition);
    DXCCCreditGrid.onFetchCellTips = [this](int row, int column) { return DXCCCreditGrid_FetchCellTips(row, column); };
    DXCCCreditPosition.onReposition = [this] { DXCCCreditPosition_Reposition(); };
    wireCommands();
    setClientSize(kClientWidth, kClientHeight);
    setFixedDialogBorder();
    // Each click stores the box's value as it stands.
    AutoQSOSelectCheck.onClick = [this] { SetAutoSelect(AutoQSOSelectCheck.value()); };
    ResolveAmbiguousCheck.onClick = [this] { SetResolveAmbiguous(ResolveAmbiguousCheck.value()); };
    VerificationAction = CorvelModule::DetermineVerificationAction;
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    // Reached when an unload really goes through; the operator's close is turned into a hide by
    // Form_QueryUnload and does not save the position.
    onUnload = [this](int&) {
        Common::SaveWindowPosition(*this);
        SetWindowOpen(false);
    };
    onResize = [this] { Form_Resize(); };
    onPaint = [this] { Form_Paint(); };
}

DXCCCreditUI::~DXCCCreditUI() = default;

// Switches the three selectors, both callsign fields and the six check boxes together. The button
// that clears the filter is not among them and keeps its state.
void DXCCCreditUI::EnableCreditFilter(bool enabled) {
    for (Control* c : std::initializer_list<Control*>{&DXCCCreditPrefixFilterCombo, &DXCCCreditBandFilterCombo,
                                                      &DXCCCreditModeFilterCombo, &DXCCCreditCallsignFilter,
                                                      &DXCCCreditLoggedCallsignFilter})
        c->setEnabled(enabled);
    for (int i = 0; i < 2; ++i)
        DXCCCreditDupFilterCheck[i].setEnabled(enabled);
    for (int i = 0; i < 4; ++i)
        DXCCCreditLinkFilterCheck[i].setEnabled(enabled);
}

// With the grid disabled as well, the operator cannot click his way to another credit while the
// current one is being changed. Form_Load calls this with false, so a freshly loaded window starts
// with these controls enabled.
void DXCCCreditUI::SetModificationInProgress(bool inProgress) {
    for (Control* c : std::initializer_list<Control*>{&DXCCCreditGrid, &DownloadCmd, &UpdateCmd[0], &UpdateCmd[1]})
        c->setEnabled(!inProgress);
}

// Two sources count: this window's own flag and a command running in the log session. Handlers
// that write to a credit ask here first, as DXCCCreditDupCheck_MouseUp does.
bool DXCCCreditUI::Busy() const { return busy_ || logSession().lock().commandInProgress(); }

// Looks the item up in kSelectedQSOItems, for example Item::Mode gives 6. An item the panel does
// not show gives -1, which the caller has to test before indexing.
int DXCCCreditUI::SelectedQSOBox(int item) {
    for (const SelectedQSOItem& entry : kSelectedQSOItems)
        if (entry.item == item)
            return entry.box;
    return -1;
}

void DXCCCreditUI::ShowSelectedQSOItem(int item, const QString& text) {
    try {
        const int box = SelectedQSOBox(item);
        // Items without a box are passed over silently, so a caller may hand in any item that
        // changed. Comparing first spares the box a change when the text is the same.
        if (box >= 0 && SelectedQSOField[box].text() != text)
            SelectedQSOField[box].setText(text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ShowSelectedQSOItem"));
    }
}

void DXCCCreditUI::UpdateSelectedQSO() {
    try {
        // Reads the items afresh from the current QSO, hidden boxes included. ShowSelectedQSOItem
        // catches its own failures, so one bad box does not keep the others from being filled.
        for (const SelectedQSOItem& entry : kSelectedQSOItems)
            ShowSelectedQSOItem(entry.item, CurrentQSOItemText(entry.item));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UpdateSelectedQSO"));
    }
}

void DXCCCreditUI::ClearSelectedQSO() {
    // Empties the hidden boxes too; a credit number left in box 7 would otherwise belong to a QSO
    // that is no longer shown.
    for (const SelectedQSOItem& entry : kSelectedQSOItems)
        SelectedQSOField[entry.box].setText(QString());
}

void DXCCCreditUI::OpenWindow() {
    try {
        show();
        // State 0 is the normal window; without it a window minimised earlier would stay so, and
        // Form_Resize skips its updates in that state.
        setWindowState(0);
        window()->raise();
        SetWindowOpen(true);
        // The QSO's boxes are filled before the linkage is judged, so that the link status is not
        // worked out beside the texts of an earlier QSO.
        UpdateSelectedQSO();
        UpdateLinkageStatus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.OpenWindow"));
    }
}

void DXCCCreditUI::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        // Sends the focus trap to the back. It covers 2760 to 2910 across, inside the Download
        // button's 2700 to 3660, and is therefore hidden by the button while still able to take
        // the focus.
        FocusTrap.zOrder(1);
        LinkOperationInProgress = false;
        SetModificationInProgress(false);
        buildModeLists();
        // The date of the last download is a setting of the log, so without an open log the
        // caption is left as it is.
        if (CorvelModule::LogOpen())
            LastUpdate.setCaption(CorvelModule::GetLogSetting(QStringLiteral("LastDXCCCreditDownload")));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.Form_Load"));
    }
}

// The three mode lists, once: each mode in the first of CW, phone and
// digital it counts for.
void DXCCCreditUI::buildModeLists() {
    // Emptied first, since a second load of the window would otherwise append every mode again.
    CWModeList.clear();
    PhoneModeList.clear();
    DataModeList.clear();
    const CorvelModule::ModeTableData& modes = CorvelModule::ModeTable();
    // The mode table counts from 1. The loop ends at the table's count or at kMaxModes, whichever
    // comes first.
    for (int i = 1; i <= modes.count() && i <= CorvelModule::kMaxModes; ++i) {
        const CorvelModule::ModeTableEntry& mode = modes[i];
        // The first match wins: a mode flagged for both CW and digital goes to the CW list only. A
        // mode flagged for none of the three gets a null pointer and is left out.
        QString* list = mode.DXCCCW ? &CWModeList
                        : mode.DXCCPhone ? &PhoneModeList
                        : mode.DXCCDigital ? &DataModeList
                                           : nullptr;
        if (!list)
            continue;
        QString name = mode.Name;
        // The lists are text of quoted names, and a quote within a name is doubled as SQL wants
        // it: the names A and B'C give 'A','B''C'. Without the doubling the name would end at its
        // own quote.
        name.replace(QLatin1Char('\''), QStringLiteral("''"));
        if (!list->isEmpty())
            *list += QLatin1Char(',');
        *list += QLatin1Char('\'') + name + QLatin1Char('\'');
    }
}

// The operator's close only hides the window; it is no longer open.
void DXCCCreditUI::Form_QueryUnload(int& cancel, int unloadMode) {
    // Mode 0 is the close from the window's own menu or button. With any other mode cancel is left
    // alone, and onUnload saves the position.
    if (unloadMode != 0)
        return;
    cancel = 1;
    hide();
    SetWindowOpen(false);
}

// Shown or restored, the window catches up with the QSO.
void DXCCCreditUI::Form_Resize() {
    // State 1 is minimised: nothing is visible to refresh, and the restore raises another resize
    // that does the work.
    if (windowState() == 1)
        return;
    UpdateSelectedQSO();
    UpdateLinkageStatus();
}

void DXCCCreditUI::Form_Paint() {
    // Guards against re-entry: a paint raised while the grid is being formatted returns at once
    // instead of starting the formatting again. The flag is static and so shared by all instances
    // of the window.
    static bool painting = false;
    if (painting)
        return;
    painting = true;
    CorvelModule::FormatDXCCCreditGrid();
    painting = false;
}

// Each entry gives left, top, width and height, counted from the control's parent, which is why
// boxes of both panels have top 300. kExtraWidth widens the full-width frames and shifts the
// controls at their right edge by the same amount, so both have to carry it.
void DXCCCreditUI::placeControls() {
    using platform::forms::fixedBox;
    std::vector<platform::forms::Anchor> layout = {
        fixedBox(SelectedQSOFrame, 120, 120, 12495 + kExtraWidth, 1095),
        fixedBox(CreditFrame, 120, 1320, 12495 + kExtraWidth, 1335),
        fixedBox(DXCCCreditGrid, 120, 2760, 12495 + kExtraWidth, 3375),
        fixedBox(CreditFilterFrame, 120, 6360, 12495 + kExtraWidth, 1215),
        // The selected QSO's buttons share one place at the right.
        fixedBox(LinkCmd, 10995 + kExtraWidth, 300, 1380, 315),
        fixedBox(UnlinkCmd, 10995 + kExtraWidth, 300, 1380, 315),
        fixedBox(SelectCreditCmd, 10995 + kExtraWidth, 300, 1380, 315),
        // The credit's buttons under its boxes and labels.
        fixedBox(CreateQSOCmd, 420, 930, 1380, 315),
        fixedBox(SelectQSOCmd, 1920, 930, 1380, 315),
        fixedBox(CandidateQSOsCmd, 1920, 930, 1380, 315),
        fixedBox(ShowCreditCmd, 3420, 930, 1380, 315),
        // The filter: selectors, callsigns, Dup and link boxes, All.
        fixedBox(DXCCCreditPrefixLabel, 120, 300, 1100, 240),
        fixedBox(DXCCCreditPrefixFilterCombo, 120, 540, 1100, 315),
        fixedBox(DXCCCreditBandLabel, 1320, 300, 1000, 240),
        fixedBox(DXCCCreditBandFilterCombo, 1320, 540, 1000, 315),
        fixedBox(DXCCCreditModeLabel, 2420, 300, 1300, 240),
        fixedBox(DXCCCreditModeFilterCombo, 2420, 540, 1300, 315),
        fixedBox(DXCCCreditCallsignLabel, 3840, 300, 1560, 240),
        fixedBox(DXCCCreditCallsignFilter, 3840, 540, 1560, 315),
        fixedBox(DXCCCreditLoggedCallsignLabel, 5520, 300, 1560, 240),
        fixedBox(DXCCCreditLoggedCallsignFilter, 5520, 540, 1560, 315),
        fixedBox(DupFilterFrame, 7200, 270, 1560, 840),
        fixedBox(LinkFilterFrame, 8880, 270, 2520, 840),
        fixedBox(ClearDXCCCreditFilterCmd, 11580 + kExtraWidth, 540, 780, 315),
        // The bottom row; the focus trap lies behind Download.
        fixedBox(FocusTrap, 2760, 7980, 150, 195),
        fixedBox(LastDownloadLabel, 120, 7950, 1440, 255),
        fixedBox(LastUpdate, 1560, 7950, 1080, 255),
        fixedBox(DownloadCmd, 2700, 7920, 960, 315),
        fixedBox(UpdateCmd[0], 3720, 7920, 960, 315),
        fixedBox(UpdateCmd[1], 4740, 7920, 960, 315),
        fixedBox(ReportCmd, 5760, 7920, 960, 315),
        fixedBox(UpdateCmd[2], 6780, 7920, 1230, 315),
        fixedBox(AutoQSOSelectCheck, 8070, 7800, 3390, 255),
        fixedBox(ResolveAmbiguousCheck, 8070, 8100, 3390, 255),
        fixedBox(RepairCmd, 11520 + kExtraWidth, 7920, 1080, 315),
    };
    for (int i = 0; i < 2; ++i)
        layout.push_back(fixedBox(DXCCCreditDupFilterCheck[i], 120 + i * 720, 360, 700, 255));
    // Two columns and two rows: index 3 stands at left 120 + 1 * 1200 = 1320 and top 270 + 1 * 270
    // = 540. No link and exact are in the upper row, minor and major in the lower.
    for (int i = 0; i < 4; ++i)
        layout.push_back(fixedBox(DXCCCreditLinkFilterCheck[i], 120 + (i % 2) * 1200, 270 + (i / 2) * 270, 1140, 255));
    // The panels' boxes and labels stand in two rows; their lefts and widths
    // follow the grid's columns (FormatDXCCCreditGrid).
    double left = 420;
    // All boxes start at the same left, one on top of the other, and are spread out only by the
    // LayOutPanels call that follows in the constructor.
    for (int box = 0; box <= 10; ++box) {
        layout.push_back(fixedBox(SelectedQSOField[box], left, 300, 900, 315));
        layout.push_back(fixedBox(SelectedQSOLabel[box], left, 660, 900, 240));
    }
    for (int box = 0; box < kDXCCCreditFieldCount; ++box) {
        layout.push_back(fixedBox(DXCCCreditField[box], left, 300, 900, 315));
        layout.push_back(fixedBox(DXCCCreditFieldLabel[box], left, 660, 900, 240));
    }
    // The formatted frequency and the Dup check box get the same top and height as the raw boxes
    // they stand in for, so that they line up with the row.
    layout.push_back(fixedBox(DXCCCreditFormatField, left, 300, 900, 315));
    layout.push_back(fixedBox(DXCCCreditDupCheck, left, 300, 900, 315));
    platform::forms::ApplyAnchors(layout, 0, 0);
    // The first three of these share one place, as do SelectQSOCmd and CandidateQSOsCmd. They
    // start hidden, and whoever shows them must show no more than one of each group, or one covers
    // the other.
    for (CommandButton* b : {&LinkCmd, &UnlinkCmd, &SelectCreditCmd, &CreateQSOCmd, &SelectQSOCmd, &CandidateQSOsCmd,
                             &ShowCreditCmd})
        b->setVisible(false);
    DXCCCreditDupCheck.setEnabled(false);
}

void DXCCCreditUI::focusTrap() {
    try {
        if (visible() && windowState() != 1)
            FocusTrap.setFocus();
    } catch (const std::exception&) {
        // A hidden or minimised window keeps its focus where it is.
    }
}

// Reads the bound box, not the record set, so it gives what the window holds for the current
// credit. The const is cast away merely to index the control array; nothing is changed.
QString DXCCCreditUI::creditText(int field) const {
    return const_cast<DXCCCreditUI*>(this)->DXCCCreditField[field].text();
}

bool DXCCCreditUI::creditShown() const {
    dao::Recordset& rs = const_cast<DXCCCreditUI*>(this)->DXCCCreditPosition.recordset();
    try {
        // The order counts: a closed record set is not asked for its count, nor an empty one for
        // its position. Standing before the first or after the last record also means that no
        // credit is shown.
        return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
    } catch (const std::exception&) {
        // A record set that cannot be read is treated as showing no credit, so callers need no
        // error handling of their own.
        return false;
    }
}

void DXCCCreditUI::DXCCCreditField_Change(int index) {
    try {
        if (windowState() == 1)
            return;
        if (index == FreqField) {
            const QString text = DXCCCreditField[FreqField].text();
            bool ok = false;
            const double freq = text.toDouble(&ok);
            // A number gets three decimals, "14.02" becoming "14.020". Text that is no number, the
            // empty one included, is passed on unchanged instead of appearing as 0.000.
            DXCCCreditFormatField.setText(ok ? QString::number(freq, 'f', 3) : text);
        } else if (index == DupField) {
            // Only an exact "Y" sets the mark; "N", an empty text or a small "y" clears it.
            DXCCCreditDupCheck.setValue(DXCCCreditField[DupField].text() == u"Y" ? 1 : 0);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DXCCCreditField_Change"));
    }
}

void DXCCCreditUI::DXCCCreditDupCheck_MouseUp() {
    try {
        // Nothing is stored while a command runs or when no credit is current, as there would be
        // no record to write to.
        if (Busy() || !creditShown())
            return;
        // When the credit could not be stored, the filter is not applied again.
        if (!storeCredit({{"Dup", DXCCCreditDupCheck.value() == 1 ? QStringLiteral("Y") : QStringLiteral("N")}}))
            return;
        const QString filter = CorvelModule::GetDXCCCreditFilter();
        const QString upper = filter.toUpper();
        // Only a filter on Dup can gain or lose this credit through the change, so other filters
        // are left alone. Both forms are tested because neither contains the other. The upper-case
        // copy serves the search, which expects no blanks around the operator; the filter is
        // applied in its original spelling.
        if (upper.contains(QLatin1String("DUP='Y'")) || upper.contains(QLatin1String("DUP<>'Y'")))
            CorvelModule::FilterDXCCCredit(filter);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DXCCCreditDupCheck_MouseUp"));
    }
}

QString DXCCCreditUI::DXCCCreditGrid_FetchCellTips(int row, int column) {
    // Names the step in the error trace: 1 while the display and the options are read, 2 while the
    // tip is chosen.
    int state = 0;
    try {
        state = 1;
        dao::Recordset& rs = DXCCCreditPosition.recordset();
        // A display whose count cannot be read has no tips either.
        bool none = true;
        try {
            none = !rs.isOpen() || rs.recordCount() == 0;
        } catch (const std::exception&) {
        }
        if (none || !Options::TooltipsCheckbox())
            return QString();
        state = 2;
        // Column -1 gets the tip whatever the row; other columns need a valid row too, so row -1
        // with column 3 gives none.
        if (column == -1 || (column >= 0 && row >= 0))
            return QStringLiteral("DXCC Award Credit table: click to select an entry");
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DXCCCreditGrid_FetchCellTips, State = ") +
                                   QString::number(state));
        return QString();
    }
}

void DXCCCreditUI::DXCCCreditPosition_Reposition() {
    try {
        // A hidden window does not follow the credits; OpenWindow brings the linkage up to date
        // when it is shown again.
        if (!visible())
            return;
        // The QSO is selected only for a linked credit. Link status 0 means unlinked, and an empty
        // or unreadable text also converts to 0, so such a credit just has its linkage updated.
        if (AutoQSOSelectCheck.value() == 1 && creditShown() && creditText(LinkStatusField).toInt() > 0)
            SelectQSOCmd_Click();
        else
            UpdateLinkageStatus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.DXCCCreditPosition_Reposition"));
    }
}

DXCCCreditUI& dxccCreditUI() { return platform::forms::defaultInstance<DXCCCreditUI>(); }
