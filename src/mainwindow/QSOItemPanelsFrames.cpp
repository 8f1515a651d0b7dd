// The current QSO's item marks (red errors, blue warnings, flashing labels)
// and the item panels of the Log QSOs tab that bring a marked item into view.
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/CorvelSetup.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/ItemPanels.h"
#include "platform/core/Error.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/CorvelMain.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// These colours keep red in the lowest byte and blue in the third: 255 is 0x0000FF, red, and
// 16711680 is 0xFF0000, blue. Read as RGB, the two would be swapped.
constexpr long kErrorColor = 255;       // red
constexpr long kWarningColor = 16711680; // blue
constexpr long kNoMarkColor = 0;        // black

// One selectable panel. The order of the items is the order of their cells, filled from left to
// right and then downwards.
struct PanelDef {
    const char* frameCaption;
    const char* selectorCaption;
    std::vector<int> items;
};

// Both ends are included: range(3, 5) gives 3, 4 and 5. A last below first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A panel's position here is also its index in LogFrame, LogFrameSelect and the configuration
// window's LogFrameVisible, so reordering the entries means changing those too. Entries built with
// range follow the numbering of Item: a new item numbered inside such a span joins the panel by
// itself.
const std::array<PanelDef, 8>& panelDefs() {
    static const std::array<PanelDef, 8> defs = {{
        {"Auxiliary",
         "Auxiliary",
         {Item::Operator, Item::BAND_RX, Item::STATION_CALLSIGN, Item::OWNER_CALLSIGN, Item::APP_Varnoke_QSO_NUMBER}},
        {"QSL",
         "QSL",
         {Item::QSL_Rcvd, Item::QSL_Sent, Item::QSLSDATE, Item::QSLRDATE, Item::QSLMsg, Item::MYQTHID, Item::ADDRESS,
          Item::APP_Varnoke_Needed, Item::QSL_SENT_VIA, Item::QSL_RCVD_VIA, Item::APP_Varnoke_QSL_NUMBER,
          Item::WAZVerified, Item::IOTAVerified, Item::VUCCVerified, Item::APP_Varnoke_QSL_Rcvd_Save,
          Item::APP_Varnoke_CreditOnly, Item::WASVerified, Item::WPXVerified}},
        {"Online QSL", "Online QSL",
         join({range(Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_LotW_QSLRDATE),
               {Item::APP_Varnoke_LotW_MEMBER, Item::APP_Varnoke_EQSL_MEMBER, Item::APP_Varnoke_ClubLog,
                Item::APP_Varnoke_ClubLogDate, Item::APP_Varnoke_LotWConfirmation},
               range(Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::APP_Varnoke_QRZcom_LogID)})},
        {"Award",
         "Award       ",
         {Item::State, Item::CONT, Item::ITUZ, Item::CQZ, Item::IOTA, Item::CNTY, Item::GRIDSQUARE, Item::PROVINCE,
          Item::PFX, Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION, Item::APP_Varnoke_Grid2,
          Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::MarathonZoneRisk, Item::MarathonCountryRisk,
          Item::SOTA_REF}},
        {"Contest", "Contest", {Item::CONTEST_ID, Item::SRX, Item::STX, Item::SRX_STRING, Item::STX_STRING}},
        {"Propagation", "Propagation",
         join({{Item::SAT_NAME, Item::SAT_MODE, Item::PROP_MODE, Item::QSO_COMPLETE, Item::QSO_RANDOM, Item::SFI,
                Item::A_INDEX, Item::K_INDEX},
               range(Item::ANT_AZ, Item::ANT_PATH)})},
        {"Details (QSO partner)", "Details",
         join({{Item::Comment, Item::DISTANCE},
               range(Item::AGE, Item::APP_Varnoke_FILE),
               {Item::APP_Varnoke_AudioFile}})},
        {"User-defined", "User-defined", range(Item::APP_Varnoke_USER_DEFINED_0, Item::APP_Varnoke_USER_DEFINED_7)},
    }};
    return defs;
}

const std::vector<int>& qsoPanelItems() {
    static const std::vector<int> items =
        join({range(Item::Band, Item::Name),
              {Item::QSL_Via, Item::QTH, Item::RST_Rcvd, Item::RST_Sent, Item::TX_Power, Item::QSO_Begin, Item::QSO_End,
               Item::BROKEN, Item::FREQ_RX, Item::APP_Varnoke_SUBMODE, Item::APP_Varnoke_SELECT, Item::APP_Varnoke_TEMP,
               Item::PrimaryInvalid, Item::SecondaryInvalid, Item::APP_Varnoke_DXCCCreditNumber}});
    return items;
}

// Items of a panel are laid out in rows of this many columns (twips), the
// panels as wide as the design's panels.
constexpr int kPanelColumns = 6;
// The 240 twips taken off are the margins of 120 on each side. A design width of 12240, for
// instance, would give cells of 2000.
constexpr double kCellWidth = (MainLayout::kPanelDesignWidth - 240) / kPanelColumns;
constexpr double kCellHeight = 540;
constexpr double kPanelsLeft = 120;
constexpr double kQSOPanelTop = 4700;

// Rounds up to whole rows: 7 items give (7 + 5) / 6 = 2 rows, so 300 + 2 * 540 + 60 = 1440. The
// 300 matches the top offset at which the first row is placed.
double panelHeight(size_t items) {
    const size_t rows = (items + kPanelColumns - 1) / kPanelColumns;
    return 300 + rows * kCellHeight + 60;
}

// Keeps an index outside the table away from the mark arrays. The setters that call this catch the
// error and report it, so their callers do not see it.
void checkItem(int item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
}

} // namespace

// The order matters: the frames take in the item controls first, then item editing is set up, and
// the boxes are bound to the log's columns last.
void QSOItemPanels::buildQSOPanels(platform::forms::DataControl& logPosition) {
    ErrorTimer.onTimer = [this] { ErrorTimer_Timer(); };
    buildQSOFrames();
    buildItemEditing();

    // The item boxes show and edit the current row of the Log Page Display.
    if (CorvelModule::QSOFieldName(Item::Band).isEmpty())
        CorvelModule::InitializeQSOTableDefinitions();
    // The binding goes by column name, which is why the table definitions have to be filled in
    // before this loop.
    for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item)
        logPosition.bind(Fieldbox[item], CorvelModule::QSOFieldName(item));
}

// Each item's label and box (or selector) moves into its panel.
void QSOItemPanels::buildQSOFrames() {
    auto place = [this](QWidget* panel, const std::vector<int>& items) {
        int cell = 0;
        for (const int item : items) {
            // Cell 7, for example, is column 1 of row 1: one cell width to the right of the margin
            // and at a top of 300 + 540 = 840.
            const double left = 120 + (cell % kPanelColumns) * kCellWidth;
            const double top = 300 + (cell / kPanelColumns) * kCellHeight;
            auto adopt = [panel](platform::forms::Control& control, double l, double t, double w, double h) {
                // In Qt, giving a widget a new parent hides it, so its visibility is noted
                // beforehand and put back after the move.
                const bool shown = control.visible();
                control.widget()->setParent(panel);
                control.move(l, t, w, h);
                control.setVisible(shown);
            };
            if (fieldlabel.exists(item))
                adopt(fieldlabel[item], left, top, kCellWidth - 60, 240);
            if (Fieldbox.exists(item))
                adopt(Fieldbox[item], left, top + 240, kCellWidth - 60, 285);
            // The selector gets the same rectangle as the box, so an item that has both still
            // needs only one cell.
            if (Fieldcombo.exists(item))
                adopt(Fieldcombo[item], left, top + 240, kCellWidth - 60, 285);
            // A hidden item is placed but does not use up its cell, so the next item lands on the
            // same spot and no gap shows.
            if (!CorvelModule::HiddenField(item))
                ++cell;
        }
    };
    const auto& qsoItems = qsoPanelItems();
    QSOFrame.move(kPanelsLeft, kQSOPanelTop, kPanelColumns * kCellWidth + 240,
                  panelHeight(qsoItems.size() - 3));
    place(QSOFrame.widget(), qsoItems);
    // The row of selectors sits right below the QSO frame. The eight panels start 360 twips
    // further down, one on top of another, until the layout pass spreads out those that are shown.
    const double selectorsTop = QSOFrame.top() + QSOFrame.height() + 60;
    for (int i = 0; i < 8; ++i) {
        const PanelDef& def = panelDefs()[static_cast<size_t>(i)];
        Frame& frame = LogFrame.add(i, LogQSOsPage, QString::fromLatin1(def.frameCaption));
        // Counts only items that take up a cell, in step with how place advances, so hidden items
        // do not add empty rows to the frame.
        size_t shown = 0;
        for (int item : def.items)
            shown += CorvelModule::HiddenField(item) ? 0 : 1;
        frame.move(kPanelsLeft, selectorsTop + 360, kPanelColumns * kCellWidth + 240, panelHeight(shown));
        place(frame.widget(), def.items);
        frame.setVisible(false);
        CheckBox& selector = LogFrameSelect.add(i, LogQSOsPage, QString::fromLatin1(def.selectorCaption));
        selector.move(kPanelsLeft + i * kCellWidth, selectorsTop, kCellWidth - 60, 285);
    }
    PlaceSelectorButtons();
    LogFrameSelect.bind(&CheckBox::onClick, [this](int i) { LogFrameSelect_Click(i); });
    LogFrameSelect.bind(&CheckBox::onMouseDown, [this](int i, int button, int shift, double x, double y) {
        LogFrameSelect_MouseDown(i, button, shift, x, y);
    });
    // The panels open as they were left: the configuration window restores
    // its panel boxes (LogFrameVisible), which the selectors mirror.
}

// The layout pass places the shown panels.
void QSOItemPanels::ArrangeLogQSOsPanels() { corvelMain().Form_Resize(); }

// Sets or clears the red mark and drops a warning in either case, so an item turns from blue to
// red without a separate call. The mark is kept even for an item that has no label.
void QSOItemPanels::SetFieldError(int item, bool error) {
    try {
        checkItem(item);
        FieldErrorMark[item] = error;
        NonCriticalFieldErrorMark[item] = false;
        if (fieldlabel.exists(item)) {
            fieldlabel[item].setEnabled(true);
            fieldlabel[item].setForeColor(error ? kErrorColor : kNoMarkColor);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetFieldError"));
    }
}

// Also true for a warning, since SetNonCriticalFieldError sets both marks; ask
// NonCriticalFieldError to tell the two apart. An index out of range gives false here, whereas the
// setters report an error.
bool QSOItemPanels::FieldError(int item) const { return item >= 0 && item < Item::Count && FieldErrorMark[item]; }

// A warning is stored in both mark arrays, which makes its label flash just like an error's, only
// in blue. Passing false clears both marks, including one set by SetFieldError.
void QSOItemPanels::SetNonCriticalFieldError(int item, bool warning) {
    try {
        checkItem(item);
        FieldErrorMark[item] = warning;
        NonCriticalFieldErrorMark[item] = warning;
        if (fieldlabel.exists(item)) {
            fieldlabel[item].setEnabled(true);
            fieldlabel[item].setForeColor(warning ? kWarningColor : kNoMarkColor);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetNonCriticalFieldError"));
    }
}

bool QSOItemPanels::NonCriticalFieldError(int item) const {
    return item >= 0 && item < Item::Count && NonCriticalFieldErrorMark[item];
}

// Going through SetFieldError clears both kinds of mark and turns the labels black as well. A
// failure on one item is reported there and does not stop the rest.
void QSOItemPanels::ClearFieldErrors() {
    try {
        for (int item = 0; item < Item::Count; ++item)
            SetFieldError(item, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ClearFieldErrors"));
    }
}

// Gives the index of the first selectable panel that lists the item, or -1 when none does, as for
// an item found only in the fixed QSO frame.
int QSOItemPanels::GetFieldPanelIndex(int item) const {
    if (item < 0 || item >= Item::Count)
        return -1;
    for (int i = 0; i < 8; ++i) {
        const auto& items = panelDefs()[static_cast<size_t>(i)].items;
        if (std::find(items.begin(), items.end(), item) != items.end())
            return i;
    }
    return -1;
}

// Works on the selectors instead of the frames, because LogFrameSelect_Click is what passes a
// selector's value on to the configuration window.
void QSOItemPanels::HideAllLogQSOsPanels() {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.HideAllLogQSOsPanels"));
        for (int i = 0; i < 8; ++i)
            LogFrameSelect[i].setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.HideAllLogQSOsPanels"));
    }
}

// True means that the other panels had to be closed to open this one. False covers both a panel
// that opened at the first try and a request that was turned down, so it does not tell whether the
// panel is open. The debug line needs a place marker for the panel's index.
bool QSOItemPanels::OpenFieldPanel(int item, const QString& debugLine) {
    const int panel = GetFieldPanelIndex(item);
    if (panel == -1 || corvelMain().GetInitializing() || corvelMain().Terminating() || qsoCommands().DeleteQSOInProgress)
        return false;
    LogFrameSelect[panel].setValue(1);
    Common::DebugLog(debugLine.arg(panel));
    // The selector is read back because a value just set need not have held. If it did not, all
    // panels are closed and this one is tried again.
    if (LogFrameSelect[panel].value() == 1)
        return false;
    HideAllLogQSOsPanels();
    LogFrameSelect[panel].setValue(1);
    return true;
}

// Marked labels show for one tick and hide for the next; unmarked labels
// show when their item is shown. The timer stops once nothing is marked.
void QSOItemPanels::ErrorTimer_Timer() {
    try {
        if (corvelMain().Terminating())
            return;
        int records = 0;
        try {
            if (logPageDisplay().LogPosition.recordset().isOpen())
                records = logPageDisplay().LogPosition.recordset().recordCount();
        } catch (const std::exception&) {
            // A recordset that cannot be read counts as an empty log, so the labels are still set
            // below.
            records = 0;
        }
        auto shownItem = [this](int item) { return GetFieldVisibility(item) && !CorvelModule::HiddenField(item); };
        // The log grid shows one column per item: every item takes part.
        const int last = Item::Count - 1;
        // Without records the marks are ignored: labels simply follow the visibility of their
        // items, and the flash phase and the timer are left alone.
        if (records == 0) {
            for (int item = 0; item <= last; ++item)
                fieldlabel[item].setVisible(shownItem(item));
        } else {
            bool anyMark = false;
            for (int item = 0; item <= last; ++item) {
                if (FieldErrorMark[item]) {
                    anyMark = true;
                    if (ErrorFlashOn) {
                        fieldlabel[item].setVisible(shownItem(item));
                        // Sounds once per marked item on each showing tick: three marks call it
                        // three times, and the hiding tick stays silent.
                        CorvelModule::AudibleFeedback();
                    } else {
                        fieldlabel[item].setVisible(false);
                    }
                } else {
                    fieldlabel[item].setVisible(shownItem(item));
                }
            }
            ErrorFlashOn = !ErrorFlashOn;
            // The timer stops only after a full pass without marks. That pass has already shown
            // every label that the last hiding tick left invisible and whose item is visible, so
            // none stays hidden.
            if (!anyMark)
                ErrorTimer.setEnabled(false);
        }
        // Comes after both branches, since each of them may just have shown this label again.
        fieldlabel[Item::PROVINCE].setVisible(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ErrorTimer_Timer"));
    }
}

void QSOItemPanels::LogFrameSelect_MouseDown(int index, int button, int shift, double x, double y) {
    Q_UNUSED(index);
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        // The mouse button goes down before the click is raised, so the configuration window
        // already knows the Shift state when LogFrameSelect_Click hands it the new value.
        corvelSetup().SetLogFrameVisibleShift(shift);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.LogFrameSelect_MouseDown"));
    }
}

// The selector hands its value to the configuration window's panel box,
// which shows or hides the panel, stores the choice and lays the window out;
// that layout leaves Edit and Save alone while the click is in progress.
void QSOItemPanels::LogFrameSelect_Click(int index) {
    try {
        // Works for one click only: the flag swallows this event and is lowered at once, so the
        // next click counts again.
        if (FrameSelectIgnored) {
            FrameSelectIgnored = false;
            return;
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LogFrameSelect_Click, Index = ") + QString::number(index));
        FrameSelectInProgress = true;
        corvelSetup().LogFrameVisible[index].setValue(LogFrameSelect[index].value());
        // Handles waiting events while the in-progress flag is still up, so that a layout they
        // bring on belongs to this click as well.
        platform::forms::doEvents();
        FrameSelectInProgress = false;
    } catch (const std::exception& e) {
        // A failed hand-off does not leave later layouts without their Edit and Save.
        FrameSelectInProgress = false;
        Common::ReportError(e, QStringLiteral("CorvelMain.LogFrameSelect_Click"));
    }
}
