// The current QSO's item marks (red errors, blue warnings, flashing labels)
// and the item panels of the Log QSOs tab that bring a marked item into view.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/MainLayout.h"
#include "platform/core/Error.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/EventLoop.h"

#include <QApplication>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr long kErrorColor = 255;       // red
constexpr long kWarningColor = 16711680; // blue
constexpr long kNoMarkColor = 0;        // black

// A place in a panel's rows: an item's label with its box (or selector
// below it), or the entity selector with its caption (kEntitySelector), over
// as many columns as it needs; kRowEnd ends a row early. A place that does
// not fit in the rest of its row starts the next one. The permanently hidden
// items take no place.
constexpr int kEntitySelector = -2;
constexpr int kRowEnd = -3;
struct Cell {
    int item;
    int span = 1;
};
using Cells = std::vector<Cell>;

struct PanelDef {
    const char* frameCaption;
    const char* selectorCaption;
    Cells cells;
};

Cells cellsOf(std::initializer_list<int> items) {
    Cells out;
    for (int item : items)
        out.push_back({item, 1});
    return out;
}

Cells cellsOf(int first, int last) {
    Cells out;
    for (int item = first; item <= last; ++item)
        out.push_back({item, 1});
    return out;
}

// The four services of the Online QSL panel, each in a section of its own
// (OnlineQSLFrame 0-3) of three columns, two by two; eQSL and LoTW keep a
// row under their items for their CFM and VFY buttons.
struct Section {
    const char* caption;
    Cells cells;
    bool buttons;
};
const std::array<Section, 4>& onlineSections() {
    static const std::array<Section, 4> sections = {{
        {"eQSL",
         {{Item::APP_Varnoke_EQSL_QSL_SENT}, {Item::APP_Varnoke_EQSL_QSL_RCVD}, {Item::APP_Varnoke_EQSL_MEMBER},
          {Item::APP_Varnoke_EQSL_QSLSDATE}, {Item::APP_Varnoke_EQSL_QSLRDATE}},
         true},
        {"LoTW",
         {{Item::APP_Varnoke_LotW_QSL_SENT}, {Item::APP_Varnoke_LotW_QSL_RCVD}, {Item::APP_Varnoke_LotW_MEMBER},
          {Item::APP_Varnoke_LotW_QSLSDATE}, {Item::APP_Varnoke_LotW_QSLRDATE}, {Item::APP_Varnoke_LotWConfirmation}},
         true},
        {"Club Log",
         {{Item::APP_Varnoke_ClubLog}, {Item::APP_Varnoke_ClubLog_QSL_Rcvd}, {kRowEnd}, {Item::APP_Varnoke_ClubLogDate},
          {Item::APP_Varnoke_ClubLog_QSLRDate}},
         false},
        {"QRZ",
         {{Item::QRZcom_QSO_Upload_Status}, {Item::APP_Varnoke_QRZcom_QSL_Rcvd}, {Item::APP_Varnoke_QRZcom_LogID},
          {Item::QRZcom_QSO_Upload_Date}, {Item::APP_Varnoke_QRZcom_QSLRDate}},
         false},
    }};
    return sections;
}

const std::array<PanelDef, 8>& panelDefs() {
    static const std::array<PanelDef, 8> defs = [] {
        Cells online;
        for (const Section& section : onlineSections())
            for (const Cell& cell : section.cells)
                if (cell.item >= 0)
                    online.push_back(cell);
        Cells details = cellsOf({Item::DISTANCE});
        details.insert(details.begin(), Cell{Item::Comment, 2});
        for (const Cell& cell : cellsOf(Item::AGE, Item::APP_Varnoke_FILE))
            details.push_back(cell);
        details.push_back({Item::APP_Varnoke_AudioFile, 2});
        return std::array<PanelDef, 8>{{
            {"Auxiliary",
             "Auxiliary",
             cellsOf({Item::Operator, Item::BAND_RX, Item::STATION_CALLSIGN, Item::OWNER_CALLSIGN,
                      Item::APP_Varnoke_QSO_NUMBER})},
            {"QSL",
             "QSL",
             {{Item::QSL_Rcvd},           {Item::QSL_Sent},        {Item::QSLSDATE},        {Item::QSLRDATE},
              {Item::QSLMsg, 2},          {Item::MYQTHID},         {Item::ADDRESS, 2},      {Item::QSL_SENT_VIA},
              {Item::QSL_RCVD_VIA},       {Item::APP_Varnoke_QSL_NUMBER}, {Item::WAZVerified}, {Item::IOTAVerified},
              {Item::VUCCVerified},       {Item::WASVerified},     {Item::WPXVerified},     {Item::APP_Varnoke_QSL_Rcvd_Save},
              {Item::APP_Varnoke_CreditOnly}, {Item::APP_Varnoke_Needed}}},
            {"Online QSL", "Online QSL", online},
            {"Award",
             "Award",
             cellsOf({Item::State, Item::CONT, Item::ITUZ, Item::CQZ, Item::IOTA, Item::CNTY, Item::GRIDSQUARE,
                      Item::PROVINCE, Item::PFX, Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION,
                      Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4,
                      Item::MarathonZoneRisk, Item::MarathonCountryRisk, Item::SOTA_REF})},
            {"Contest", "Contest", cellsOf({Item::CONTEST_ID, Item::SRX, Item::STX, Item::SRX_STRING, Item::STX_STRING})},
            {"Propagation", "Propagation", [] {
                 Cells cells = cellsOf({Item::SAT_NAME, Item::SAT_MODE, Item::PROP_MODE, Item::QSO_COMPLETE,
                                        Item::QSO_RANDOM, Item::SFI, Item::A_INDEX, Item::K_INDEX});
                 for (const Cell& cell : cellsOf(Item::ANT_AZ, Item::ANT_PATH))
                     cells.push_back(cell);
                 return cells;
             }()},
            {"Details (QSO partner)", "Details", details},
            {"User-defined", "User-defined", cellsOf(Item::APP_Varnoke_USER_DEFINED_0, Item::APP_Varnoke_USER_DEFINED_7)},
        }};
    }();
    return defs;
}

// The QSO panel: the entity selector beside the DXCC prefix and entity code,
// the begin and end wide enough for a date with its time of day.
const Cells& qsoPanelCells() {
    static const Cells cells = {
        {Item::Band},      {Item::Call},          {Item::DXCCPrefix}, {Item::DXCCID},           {kEntitySelector, 2},
        {Item::QSO_Begin, 2}, {Item::QSO_End, 2}, {Item::Freq},       {Item::Mode},
        {Item::APP_Varnoke_SUBMODE}, {Item::FREQ_RX}, {Item::RST_Sent}, {Item::RST_Rcvd},       {Item::TX_Power},
        {Item::QSL_Via},   {Item::Name},          {Item::QTH},        {Item::APP_Varnoke_SELECT}, {Item::APP_Varnoke_TEMP},
        {Item::APP_Varnoke_DXCCCreditNumber},     {Item::BROKEN},     {Item::PrimaryInvalid},   {Item::SecondaryInvalid},
    };
    return cells;
}

// Items of a panel are laid out in rows of this many columns (twips), the
// panels as wide as the design's panels.
constexpr int kPanelColumns = 6;
constexpr double kPanelPad = 120;
constexpr double kCellWidth = (MainLayout::kPanelDesignWidth - 2 * kPanelPad) / kPanelColumns;
constexpr double kCellHeight = 540;
constexpr double kCellGap = 60;
constexpr double kLabelHeight = 240;
constexpr double kBoxHeight = 285;
constexpr double kFirstRowTop = 240;
constexpr double kPanelsLeft = 120;
constexpr double kQSOPanelTop = 4700;
constexpr double kSectionGap = 90;
constexpr int kSectionColumns = 3;
constexpr double kSectionWidth = (MainLayout::kPanelDesignWidth - 2 * kPanelPad - kSectionGap) / 2;
constexpr double kSectionCellWidth = (kSectionWidth - 2 * kPanelPad) / kSectionColumns;
constexpr double kSectionButtonsHeight = 375;

void checkFrameItem(int item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
}

} // namespace

void QSOItemPanels::buildQSOPanels(platform::forms::DataControl& logPosition) {
    ErrorTimer.onTimer = [this] { ErrorTimer_Timer(); };
    buildQSOFrames();
    ItemPanelsWiring::WireItemEditing(*this);

    // The item boxes show and edit the current row of the Log Page Display.
    if (CorvelModule::QSOFieldName(Item::Band).isEmpty())
        CorvelModule::InitializeQSOTableDefinitions();
    for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item)
        logPosition.bind(Fieldbox[item], CorvelModule::QSOFieldName(item));
}

// Each item's label and box (or selector) moves into its panel, in rows of
// places; returns the height of the rows (from the container's top).
double QSOItemPanels::PlaceCells(QWidget* panel, const std::vector<std::pair<int, int>>& cells, int columns,
                                 double cellWidth) {
    auto adopt = [panel](platform::forms::Control& control, double l, double t, double w, double h) {
        const bool shown = control.visible();
        control.widget()->setParent(panel);
        control.move(l, t, w, h);
        control.setVisible(shown);
    };
    int column = 0;
    int row = 0;
    for (const auto& [item, span] : cells) {
        if (item == kRowEnd) {
            if (column > 0) {
                column = 0;
                ++row;
            }
            continue;
        }
        if (item >= 0 && CorvelModule::HiddenField(item)) {
            // Never shown: kept out of the way in the panel.
            for (platform::forms::Control* c : {static_cast<platform::forms::Control*>(&fieldlabel[item]),
                                                static_cast<platform::forms::Control*>(&Fieldbox[item])})
                adopt(*c, kPanelPad, kFirstRowTop, cellWidth - kCellGap, kBoxHeight);
            if (Fieldcombo.exists(item))
                adopt(Fieldcombo[item], kPanelPad, kFirstRowTop, cellWidth - kCellGap, kBoxHeight);
            continue;
        }
        if (column + span > columns) {
            column = 0;
            ++row;
        }
        const double left = kPanelPad + column * cellWidth;
        const double top = kFirstRowTop + row * kCellHeight;
        const double width = span * cellWidth - kCellGap;
        if (item == kEntitySelector) {
            adopt(DXCCEntityComboLabel, left, top, width, kLabelHeight);
            adopt(DXCCEntityCombo, left, top + kLabelHeight, width, kBoxHeight);
        } else {
            adopt(fieldlabel[item], left, top, width, kLabelHeight);
            adopt(Fieldbox[item], left, top + kLabelHeight, width, kBoxHeight);
            if (Fieldcombo.exists(item))
                adopt(Fieldcombo[item], left, top + kLabelHeight, width, kBoxHeight);
        }
        column += span;
        if (column >= columns) {
            column = 0;
            ++row;
        }
    }
    const int rows = row + (column > 0 ? 1 : 0);
    return kFirstRowTop + rows * kCellHeight;
}

void QSOItemPanels::buildQSOFrames() {
    const auto pairs = [](const Cells& cells) {
        std::vector<std::pair<int, int>> out;
        for (const Cell& c : cells)
            out.emplace_back(c.item, c.span);
        return out;
    };
    // The panels stand in an area of their own, which scrolls when the
    // window cannot show them all.
    PanelView = new QScrollArea(LogQSOsPage);
    PanelView->setFrameShape(QFrame::NoFrame);
    PanelView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelView->setWidgetResizable(false);
    PanelArea = new QWidget;
    PanelView->setWidget(PanelArea);
    PanelView->viewport()->setAutoFillBackground(false);
    PanelArea->setAutoFillBackground(false);
    QObject::connect(qApp, &QApplication::focusChanged, PanelView, [this](QWidget*, QWidget* now) {
        if (now && PanelArea->isAncestorOf(now))
            PanelView->ensureWidgetVisible(now, 0, 0);
    });
    const double panelWidth = kPanelColumns * kCellWidth + 2 * kPanelPad;
    auto adoptFrame = [this](Frame& frame) {
        const bool shown = frame.visible();
        frame.widget()->setParent(PanelArea);
        frame.setVisible(shown);
    };
    adoptFrame(QSOFrame);
    adoptFrame(QSLKeyFrame);
    QSOFrame.move(kPanelsLeft, kQSOPanelTop, panelWidth,
                  PlaceCells(QSOFrame.widget(), pairs(qsoPanelCells()), kPanelColumns, kCellWidth) + kCellGap);
    const double selectorsTop = QSOFrame.top() + QSOFrame.height() + 60;
    for (int i = 0; i < 8; ++i) {
        const PanelDef& def = panelDefs()[static_cast<size_t>(i)];
        Frame& frame = LogFrame.add(i, PanelArea, QString::fromLatin1(def.frameCaption));
        double height = 0;
        if (i == 2) {
            // The online services' sections, two by two.
            double top = kFirstRowTop;
            for (int row = 0; row < 2; ++row) {
                double rowHeight = 0;
                for (int col = 0; col < 2; ++col) {
                    const int index = row * 2 + col;
                    const Section& section = onlineSections()[static_cast<size_t>(index)];
                    Frame& sectionFrame = OnlineQSLFrame.exists(index)
                                              ? OnlineQSLFrame[index]
                                              : OnlineQSLFrame.add(index, frame.widget(), QString::fromLatin1(section.caption));
                    sectionFrame.widget()->setParent(frame.widget());
                    double sectionHeight =
                        PlaceCells(sectionFrame.widget(), pairs(section.cells), kSectionColumns, kSectionCellWidth);
                    if (section.buttons)
                        sectionHeight += kSectionButtonsHeight;
                    sectionFrame.move(kPanelPad + col * (kSectionWidth + kSectionGap), top, kSectionWidth,
                                      sectionHeight + kCellGap);
                    sectionFrame.setVisible(true);
                    rowHeight = std::max(rowHeight, sectionHeight + kCellGap);
                }
                for (int col = 0; col < 2; ++col)
                    OnlineQSLFrame[row * 2 + col].setHeight(rowHeight);
                top += rowHeight + kCellGap;
            }
            height = top;
        } else {
            height = PlaceCells(frame.widget(), pairs(def.cells), kPanelColumns, kCellWidth) + kCellGap;
        }
        frame.move(kPanelsLeft, selectorsTop + 360, panelWidth, height);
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

// Tab goes through the items as they stand, the QSO panel first and then
// panels 0-7, row by row: each item's entry control (its numeric or date
// box, its selector, its box; the box and the selector where both take the
// operator's entry). A box that lies under its numeric or date box is
// reached by a click or from code, never by Tab.
void ItemPanelsWiring::SetTabOrder(QSOItemPanels& panels) {
    std::vector<QWidget*> order;
    const auto add = [&](int item) {
        if (item == kEntitySelector) {
            order.push_back(panels.DXCCEntityCombo.widget());
            return;
        }
        if (item < 0 || CorvelModule::HiddenField(item))
            return;
        if (panels.FormatBox.exists(item) || panels.DateBox.exists(item))
            panels.Fieldbox[item].widget()->setFocusPolicy(Qt::ClickFocus);
        else
            order.push_back(panels.Fieldbox[item].widget());
        if (panels.Fieldcombo.exists(item))
            order.push_back(panels.Fieldcombo[item].widget());
        if (panels.FormatBox.exists(item))
            order.push_back(panels.FormatBox[item].widget());
        if (panels.DateBox.exists(item))
            order.push_back(panels.DateBox[item].widget());
    };
    for (const Cell& cell : qsoPanelCells())
        add(cell.item);
    for (int panel = 0; panel < 8; ++panel) {
        if (panel == 2) {
            for (const Section& section : onlineSections())
                for (const Cell& cell : section.cells)
                    add(cell.item);
        } else {
            for (const Cell& cell : panelDefs()[static_cast<size_t>(panel)].cells)
                add(cell.item);
        }
    }
    for (size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

void QSOItemPanels::PlacePanelArea(double viewHeight, double width) {
    if (!PanelView)
        return;
    const int viewPixels = platform::forms::twipsToPixelsY(viewHeight);
    const int widthPixels = platform::forms::twipsToPixelsX(width);
    PanelView->setGeometry(0, 0, widthPixels, viewPixels);
    // The area holds whatever stands in it, with a margin below.
    int bottom = viewPixels;
    for (QObject* child : PanelArea->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w && !w->isHidden())
            bottom = std::max(bottom, w->geometry().bottom() + 1 + platform::forms::twipsToPixelsY(120));
    }
    const bool scrolls = bottom > viewPixels;
    const int bar = scrolls ? PanelView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, PanelView) : 0;
    PanelArea->resize(std::max(1, widthPixels - bar), scrolls ? bottom : viewPixels);
    PanelView->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// The layout pass places the shown panels.
void QSOItemPanels::ArrangeLogQSOsPanels() { MainFrame::LayOut(); }

void QSOItemPanels::SetFieldError(int item, bool error) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkFrameItem(item);
        FieldErrorMark[item] = error;
        NonCriticalFieldErrorMark[item] = false;
        if (fieldlabel.exists(item)) {
            fieldlabel[item].setEnabled(true);
            fieldlabel[item].setForeColor(error ? kErrorColor : kNoMarkColor);
        }
    });
}

bool QSOItemPanels::FieldError(int item) const { return item >= 0 && item < Item::Count && FieldErrorMark[item]; }

void QSOItemPanels::SetNonCriticalFieldError(int item, bool warning) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        checkFrameItem(item);
        FieldErrorMark[item] = warning;
        NonCriticalFieldErrorMark[item] = warning;
        if (fieldlabel.exists(item)) {
            fieldlabel[item].setEnabled(true);
            fieldlabel[item].setForeColor(warning ? kWarningColor : kNoMarkColor);
        }
    });
}

bool QSOItemPanels::NonCriticalFieldError(int item) const {
    return item >= 0 && item < Item::Count && NonCriticalFieldErrorMark[item];
}

void QSOItemPanels::ClearFieldErrors() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        for (int item = 0; item < Item::Count; ++item)
            SetFieldError(item, false);
    });
}

int QSOItemPanels::GetFieldPanelIndex(int item) const {
    if (item < 0 || item >= Item::Count)
        return -1;
    for (int i = 0; i < 8; ++i)
        for (const Cell& cell : panelDefs()[static_cast<size_t>(i)].cells)
            if (cell.item == item)
                return i;
    return -1;
}

void QSOItemPanels::HideAllLogQSOsPanels() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelMain.HideAllLogQSOsPanels"));
        for (int i = 0; i < 8; ++i)
            LogFrameSelect[i].setValue(0);
    });
}

bool QSOItemPanels::OpenFieldPanel(int item, const QString& debugLine) {
    const int panel = GetFieldPanelIndex(item);
    if (panel == -1 || MainFrame::Initializing() || MainFrame::Terminating() || qsoCommands().DeleteQSOInProgress)
        return false;
    LogFrameSelect[panel].setValue(1);
    Common::DebugLog(debugLine.arg(panel));
    if (LogFrameSelect[panel].value() == 1)
        return false;
    HideAllLogQSOsPanels();
    LogFrameSelect[panel].setValue(1);
    return true;
}

// Marked labels show for one tick and hide for the next; unmarked labels
// show when their item is shown. The timer stops once nothing is marked.
void QSOItemPanels::ErrorTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (MainFrame::Terminating())
            return;
        int records = 0;
        try {
            if (logPageDisplay().LogPosition.recordset().isOpen())
                records = logPageDisplay().LogPosition.recordset().recordCount();
        } catch (const std::exception&) {
            records = 0;
        }
        auto shownItem = [this](int item) { return GetFieldVisibility(item) && !CorvelModule::HiddenField(item); };
        // The log grid shows one column per item: every item takes part.
        const int last = Item::Count - 1;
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
                        CorvelModule::AudibleFeedback();
                    } else {
                        fieldlabel[item].setVisible(false);
                    }
                } else {
                    fieldlabel[item].setVisible(shownItem(item));
                }
            }
            ErrorFlashOn = !ErrorFlashOn;
            if (!anyMark)
                ErrorTimer.setEnabled(false);
        }
        fieldlabel[Item::PROVINCE].setVisible(false);
    });
}

void QSOItemPanels::LogFrameSelect_MouseDown(int index, int button, int shift, double x, double y) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(index);
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        corvelSetup().SetLogFrameVisibleShift(shift);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// The selector hands its value to the configuration window's panel box,
// which shows or hides the panel, stores the choice and lays the window out;
// that layout leaves Edit and Save alone while the click is in progress.
void QSOItemPanels::LogFrameSelect_Click(int index) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (FrameSelectIgnored) {
            FrameSelectIgnored = false;
            return;
        }
        Common::DebugLog(QStringLiteral("CorvelMain.LogFrameSelect_Click, Index = ") + QString::number(index));
        FrameSelectInProgress = true;
        Options::SetLogFrameVisible(index, LogFrameSelect[index].value() == 1);
        platform::forms::doEvents();
        FrameSelectInProgress = false;
    } catch (const std::exception& e) {
        // A failed hand-off does not leave later layouts without their Edit and Save.
        FrameSelectInProgress = false;
        scope.report(e);
    }
}
