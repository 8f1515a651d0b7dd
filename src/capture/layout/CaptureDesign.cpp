// The Capture window's items at their design places, hidden items, tab order
// and tool tips.
#include "capture/Capture.h"
#include "capture/layout/CaptureDesign.h"
#include "capture/layout/CaptureSetup.h"

#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/forms/EventLoop.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Sizes and places are in twips, 1440 to the inch, so at 96 dots per inch 15 twips make a pixel
// and a box of 315 is 21 pixels high.
constexpr double kBoxHeight = 315;
constexpr double kLabelHeight = 240;
constexpr double kCheckSize = 252;
constexpr double kButtonHeight = 288;

// The top of the boxes of row k of the design.
constexpr double rowTop(int row) { return 120 + 360 * (row - 1); }

} // namespace

// buildDesign must come first: it adds the elements of the control arrays, which the tab order and
// the handler bindings then address. Tool tips and tab order need the items but no handlers, so
// they come before the remaining build steps.
Capture::Capture() : Form(QStringLiteral("Capture")) {
    setCaption(QStringLiteral("Varnoke Capture"));
    buildDesign();
    CaptureDesign::SetToolTips(*this);
    CaptureDesign::SetTabOrder(*this);
    buildEntry();
    buildSelectors();
    buildContest();
    buildKeys();
    buildCallsignLeave();
    buildMarks();
    buildClock();
    buildQSOItems();
    buildLabelFilters();
    buildEntity();
    buildUserItems();
    buildLocationItems();
    // The entry, lookup and logging take the items' handlers last.
    buildFrequency();
    buildCallsign();
    buildSubdivisions();
    buildTiming();
    buildClearing();
    buildCommandButtons();
    buildLogging();
    buildAudio();
}

Capture::~Capture() {
    // The focus leaves the items as they go: their handlers must not run
    // on a window half taken apart.
    for (platform::forms::Control* c : {static_cast<platform::forms::Control*>(&Callsign),
                                        static_cast<platform::forms::Control*>(&RST_sent),
                                        static_cast<platform::forms::Control*>(&RST_rcvd),
                                        static_cast<platform::forms::Control*>(&Frequency),
                                        static_cast<platform::forms::Control*>(&OpName),
                                        static_cast<platform::forms::Control*>(&TabTrap)}) {
        // The destructor's body runs before the members are destroyed, so the handlers are gone
        // before the first item is. An item that gains a focus handler touching other members
        // belongs in this list too.
        c->onGotFocus = nullptr;
        c->onLostFocus = nullptr;
    }
    // The form part outlives the items during destruction, and these two handlers would otherwise
    // reach items already destroyed.
    onDeactivate = nullptr;
    onResize = nullptr;
}

void Capture::buildDesign() {
    using platform::forms::Control;
    // Index 1 is the slash between the sent and received report labels of row 2; the others are
    // the dashes of rows 11, 8 and 7.
    for (int i = 0; i <= 3; ++i)
        SlashLabel.add(i, client(), i == 1 ? QStringLiteral("/") : QStringLiteral("--"));
    for (int i = 0; i <= 7; ++i) {
        // These captions are measured further down, so they take part in finding the spread
        // factor; a caption set later is not measured here.
        CaptureUDFLabel.add(i, client(), QStringLiteral("user-defined ") + QString::number(i));
        CaptureUDFBox.add(i, client());
        // Each user item gets both a box and a list, made for the same spot, so its style can
        // change without building controls.
        CaptureUDFCombo.add(i, client(), ComboBox::DropDownList, false);
    }
    // There is no index 3, so loops over the audio buttons must go through indexes() instead of
    // counting.
    for (int i : {0, 1, 2, 4})
        AudioCmd.add(i, client());

    // The design's columns are drawn for a narrower font than the window's:
    // every left edge and width is spread by the factor its tightest caption
    // needs (never narrowed). A label takes the room up to the next control
    // of its row (at most its design width); a "?" button ends where its box
    // begins.
    struct Place {
        // A reference, so the control must exist before its entry is made. Left and width are
        // design twips before spreading, and kind decides both what is measured and how the
        // control is placed.
        Control& control;
        int row;
        double left;
        double width;
        enum Kind { Box, Label, Check, Button } kind;
    };
    // The order matters only in that the results are read back by the same index. Several entries
    // share a place on purpose, such as State with Primary or Notes with QSLMsg, and visibility
    // decides which one is seen.
    std::vector<Place> places = {
        {CallsignLabel, 1, 120, 855, Place::Label},
        {CallsignQueryCmd, 1, 1176, 288, Place::Button},
        {Callsign, 1, 1440, 1575, Place::Box},
        {DXCCLabel, 1, 3180, 615, Place::Label},
        {DXCCQueryCmd, 1, 4050, 288, Place::Button},
        {DXCC, 1, 4320, 1040, Place::Box},
        {CaptureSetupCmd, 1, 5460, 405, Place::Button},
        {RSTLabel, 2, 120, 375, Place::Label},
        {RSTSentLabel, 2, 480, 375, Place::Label},
        {SlashLabel[1], 2, 800, 135, Place::Label},
        {RSTRcvdLabel, 2, 900, 375, Place::Label},
        {RST_sent, 2, 1440, 735, Place::Box},
        {RST_rcvd, 2, 2280, 735, Place::Box},
        {ModeLabel, 2, 3180, 855, Place::Label},
        {ModeQueryCmd, 2, 4050, 288, Place::Button},
        {Mode, 2, 4320, 1575, Place::Box},
        {OpNameLabel, 3, 120, 855, Place::Label},
        {OpName, 3, 1440, 1575, Place::Box},
        {FrequencyLabel, 3, 3180, 975, Place::Label},
        {FrequencyQueryCmd, 3, 4050, 288, Place::Button},
        {Frequency, 3, 4320, 1575, Place::Box},
        {QTHLabel, 4, 120, 855, Place::Label},
        {QTH, 4, 1440, 1575, Place::Box},
        {RX_FrequencyLabel, 4, 3180, 975, Place::Label},
        {RX_Frequency, 4, 4320, 1575, Place::Box},
        {StateLabel, 5, 120, 1005, Place::Label},
        {OpenStateCmd, 5, 1200, 288, Place::Button},
        {State, 5, 1440, 1575, Place::Box},
        {Primary, 5, 1440, 1335, Place::Box},
        {CountyLabel, 5, 3180, 855, Place::Label},
        {OpenCountyCmd, 5, 4050, 288, Place::Button},
        {County, 5, 4320, 1575, Place::Box},
        {Secondary, 5, 4320, 1335, Place::Box},
        {QSLRequestLabel, 6, 120, 1095, Place::Label},
        {QSLRequest, 6, 1260, kCheckSize, Place::Check},
        {QSLViaLabel, 6, 1560, 255, Place::Label},
        {QSLVia, 6, 1980, 1035, Place::Box},
        {ContLabel, 6, 3180, 315, Place::Label},
        {ContCombo, 6, 4320, 735, Place::Box},
        {AwardSlashLabel, 6, 3540, 135, Place::Label},
        {ARRLSectionLabel, 6, 3720, 495, Place::Label},
        {DOKLabel, 6, 3720, 495, Place::Label},
        {RegionLabel, 6, 3720, 495, Place::Label},
        {ArrlSectionCombo, 6, 5160, 735, Place::Box},
        {DOK, 6, 5160, 495, Place::Box},
        {Region, 6, 5160, 495, Place::Box},
        {OpenDOKCmd, 6, 5640, 220, Place::Button},
        {OpenCQWAECmd, 6, 5640, 220, Place::Button},
        {BuroLabel, 7, 120, 1095, Place::Label},
        {BuroCheck, 7, 1260, kCheckSize, Place::Check},
        {GridLabel, 7, 1560, 435, Place::Label},
        {Grid, 7, 1980, 1035, Place::Box},
        {CQLabel, 7, 3180, 255, Place::Label},
        {SlashLabel[3], 7, 3540, 135, Place::Label},
        {ITULabel, 7, 3720, 375, Place::Label},
        {CQ, 7, 4320, 735, Place::Box},
        {ITU, 7, 5160, 735, Place::Box},
        {LotWMemberLabel, 8, 120, 1095, Place::Label},
        {LotWMemberCheck, 8, 1260, kCheckSize, Place::Check},
        {IOTALabel, 8, 1560, 375, Place::Label},
        {IOTA, 8, 1980, 1035, Place::Box},
        {BearingLabel, 8, 3180, 180, Place::Label},
        {SlashLabel[2], 8, 3540, 90, Place::Label},
        {AntPathLabel, 8, 3720, 375, Place::Label},
        {Bearing, 8, 4320, 735, Place::Box},
        {AntPath, 8, 5160, 735, Place::Box},
        {eQSLMemberLabel, 9, 120, 975, Place::Label},
        {eQSLMemberCheck, 9, 1260, kCheckSize, Place::Check},
        {TXPowerLabel, 9, 1560, 375, Place::Label},
        {TXPower, 9, 1980, 1035, Place::Box},
        {myQTHIDLabel, 9, 3180, 750, Place::Label},
        {myQTHid, 9, 4320, 1575, Place::Box},
        {NotesLabel, 10, 120, 855, Place::Label},
        {QSLMsgLabel, 10, 120, 975, Place::Label},
        {NoteMsgToggle, 10, 1176, 288, Place::Button},
        {Notes, 10, 1440, 4455, Place::Box},
        {QSLMsg, 10, 1440, 4455, Place::Box},
        {TestLabel, 11, 120, 1095, Place::Label},
        {ContestCheck, 11, 1260, kCheckSize, Place::Check},
        {ContestLabel, 11, 1560, 255, Place::Label},
        {Contest, 11, 1980, 1035, Place::Box},
        {TXNumberLabel, 11, 3180, 375, Place::Label},
        {SlashLabel[0], 11, 3540, 135, Place::Label},
        {RXNumberLabel, 11, 3720, 375, Place::Label},
        {ContestTX, 11, 4320, 735, Place::Box},
        {ContestRX, 11, 5160, 735, Place::Box},
        {Grid2Label, 12, 120, 855, Place::Label},
        {Grid2, 12, 1440, 1575, Place::Box},
        {Grid3Label, 12, 3180, 855, Place::Label},
        {Grid3, 12, 4320, 1575, Place::Box},
        {Grid4Label, 13, 120, 855, Place::Label},
        {Grid4, 13, 1440, 1575, Place::Box},
        {SOTALabel, 13, 3180, 855, Place::Label},
        {SOTA, 13, 4320, 1575, Place::Box},
        {SatNameLabel, 18, 120, 855, Place::Label},
        {SatNameCombo, 18, 1440, 1575, Place::Box},
        {SatModeLabel, 18, 3180, 855, Place::Label},
        {SatModeCombo, 18, 4320, 1575, Place::Box},
    };
    // Items 0 to 3 go down the left column and 4 to 7 down the right, on rows 14 to 17. With i =
    // 2, items 2 and 6 share row 16, whose top is 120 + 360 * 15 = 5520.
    for (int i = 0; i <= 3; ++i) {
        places.push_back({CaptureUDFLabel[i], 14 + i, 120, 1215, Place::Label});
        places.push_back({CaptureUDFBox[i], 14 + i, 1440, 1575, Place::Box});
        places.push_back({CaptureUDFCombo[i], 14 + i, 1440, 1575, Place::Box});
        places.push_back({CaptureUDFLabel[i + 4], 14 + i, 3180, i == 0 ? 1155.0 : 1215.0, Place::Label});
        places.push_back({CaptureUDFBox[i + 4], 14 + i, 4320, 1575, Place::Box});
        places.push_back({CaptureUDFCombo[i + 4], 14 + i, 4320, 1575, Place::Box});
    }
    // The last-QSO line (row 19 here) and the button row (row 20), placed
    // from the window's height by the layout engine.
    places.push_back({LastQSOLabel, 19, 120, 735, Place::Label});
    places.push_back({LastQSOInfo, 19, 1440, 4455, Place::Box});
    // StartCmd and EndCmd have the same place; EndCmd is hidden below, so the window opens with
    // StartCmd showing.
    const std::pair<platform::forms::CommandButton*, std::pair<double, double>> buttonRow[] = {
        {&LookupCmd, {120, 735}}, {&SpotCmd, {1140, 495}}, {&StartCmd, {1920, 615}},
        {&EndCmd, {1920, 615}},   {&ClearCmd, {4320, 495}}, {&LogCmd, {5400, 495}}};
    for (const auto& [button, leftWidth] : buttonRow)
        places.push_back({*button, 20, leftWidth.first, leftWidth.second, Place::Button});
    // The audio buttons lie on top of one another at one place, so showing more than one at a time
    // would cover the rest.
    for (int i : AudioCmd.indexes())
        places.push_back({AudioCmd[i], 20, 4963, 288, Place::Button});

    // What each caption needs: its text and a pixel; a button's caption
    // also its bevel.
    constexpr double kPad = 15, kButtonBevel = 135;
    // Filled in step with places, one entry for each, so that index i means the same control in
    // both lists and in the result.
    std::vector<platform::forms::DesignPlace> design;
    for (const Place& p : places) {
        // "Cfg" may take the room up to the window's right margin.
        platform::forms::DesignPlace d{p.row, p.left, p.width, p.kind == Place::Label, 0,
                              &p.control == &CaptureSetupCmd ? 6255.0 - 120 : 0.0};
        // Labels need their text width plus the pad. Boxes and checks set no need of their own, so
        // they never force the spread.
        if (d.caption) {
            const auto& label = static_cast<const Label&>(p.control);
            d.needed = label.textWidth(label.caption()) + kPad;
        } else if (p.kind == Place::Button && p.width > 288) {
            const auto& button = static_cast<const platform::forms::CommandButton&>(p.control);
            d.needed = button.textWidth(button.caption()) + kButtonBevel;
        }
        design.push_back(d);
    }
    // All rows go in together because a single factor serves the whole window; working it out row
    // by row would put the columns out of line.
    const platform::forms::SpreadDesign spread = platform::forms::spreadDesignColumns(design);
    // Spreads a coordinate of anything that is not in places. With a factor of 1.25, x(1440) gives
    // 1800. Heights and tops are not spread.
    const auto x = [&spread](double twips) { return twips * spread.spread; };
    // A "?" button ends where the box it serves begins.
    auto boxOf = [&](const Place& button) -> const Place* {
        // Looks up to 600 twips to the right on the same row. DXCCQueryCmd at 4050 finds DXCC at
        // 4320, while OpenDOKCmd at 5640 and CaptureSetupCmd at 5460 have no box starting after
        // them and get nullptr.
        for (const Place& q : places)
            if (q.row == button.row && q.kind == Place::Box && q.left > button.left && q.left < button.left + 600)
                return &q;
        return nullptr;
    };
    // Row 18 starts at 120 + 360 * 17 = 6240, so bottom is 6720 and the button row begins at 7080.
    const double bottom = rowTop(18) + 480;
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        const auto [left, width] = spread.placed[i];
        // Rows 19 and 20 do not follow the 360 step: row 19 sits at bottom and row 20 is 360 below
        // it.
        const double top = p.row == 19 ? bottom : p.row == 20 ? bottom + 360 : rowTop(p.row);
        switch (p.kind) {
        case Place::Label:
            // Labels are lower than boxes, so they are shifted down to sit about level with the
            // box text. The last-QSO label starts right at the row's top.
            p.control.move(left, top + (p.row == 19 ? 0 : &p.control == &CallsignLabel ? 40 : 45), width,
                           kLabelHeight);
            break;
        // A check keeps its square size whatever the spread; the 30 roughly centres 252 twips in a
        // box height of 315.
        case Place::Check: p.control.move(left, top + 30, kCheckSize, kCheckSize); break;
        case Place::Box: p.control.move(left, top, width, kBoxHeight); break;
        case Place::Button:
            // Text buttons take the spread width. For a "?" button the box's edge is spread and
            // the fixed width subtracted: at 1.25, DXCC starts at 5400 and its button at 5112.
            // Spreading the button's own 4050 would put it at 5062.5 and leave a gap before the
            // box. Buttons without a box use their spread place.
            if (p.row == 20) // the audio buttons stay square pictures
                p.control.move(left, top, p.width > 288 ? width : p.width, kButtonHeight);
            else if (const Place* box = boxOf(p))
                p.control.move(x(box->left) - p.width, top, p.width, kBoxHeight);
            else
                p.control.move(left, top, width, kBoxHeight);
            break;
        }
    }
    // TabTrap and the question line are not in places, so their horizontal values go through x by
    // hand; unspread, they would drift from the row 1 items they are drawn against.
    TabTrap.move(x(4680), 180, 150, 180);
    // Ends at 75, above the row 1 boxes that start at 120, and begins at the left edge of the
    // Callsign box.
    QuestionLine.move(x(1440), 45, x(1560), 30);
    QuestionLine.setBackColor(0x0000FF);
    // The lists start hidden, so each user item first shows its box; the two share one place and
    // must not both be visible.
    for (int i = 0; i <= 7; ++i)
        CaptureUDFCombo[i].setVisible(false);

    // Lies 45 above the last-QSO row and is 15 twips high, so it shows as a thin rule between the
    // rows and the bottom lines.
    LastQSOSeparator.move(x(120), bottom - 45, x(5760), 15);
    LastQSOSeparator.setBackColor(0x808080);
    const double buttons = bottom + 360;
    // Both times occupy one place in the button row, and both are hidden below.
    QSOStartTime.move(x(2520), buttons, x(1815), kButtonHeight);
    QSOEndTime.move(x(2520), buttons, x(1815), kButtonHeight);
    QSOStartTime.setForeColor(0xFF0000);
    QSOEndTime.setForeColor(0xFF0000);

    // The hidden items, right of everything the window shows.
    HiddenFieldFrame.move(x(6360), 0, 4215, 7245);
    // Hiding the frame hides what lies in it. The boxes still hold their text, and other code
    // reads and writes them as the stores behind visible items.
    HiddenFieldFrame.setVisible(false);
    // Runs parallel to names: entry n of one labels entry n of the other. An item added here needs
    // its name at the same position there, because the loop counts by this array alone.
    TextBox* hidden[] = {&DXCCText,   &StateText, &CountyText, &ModeText,   &QSLAddress,          &DXCCID,
                         &Cont,       &QSLMsgText, &AntPathString, &LotWText, &eMail, &Web, &eQSLText,
                         &SpecialCallsignTags, &Latitude,  &Longitude,  &WPX};
    const QString names[] = {QStringLiteral("DXCCText"),   QStringLiteral("StateText"),
                             QStringLiteral("CountyText"), QStringLiteral("ModeText"),
                             QStringLiteral("QSLAddress"), QStringLiteral("DXCCID"),
                             QStringLiteral("Cont"),       QStringLiteral("QSLMsgText"),
                             QStringLiteral("AntPathString"), QStringLiteral("LotWText"),
                             QStringLiteral("eMail"),      QStringLiteral("web"),
                             QStringLiteral("eQSLText"),   QStringLiteral("SpecialCallsignTags"),
                             QStringLiteral("Latitude"),   QStringLiteral("Longitude"),
                             QStringLiteral("WPX")};
    // n is also the index in CaptureLabel. Lines are 405 apart, so the seventeenth box starts at
    // 200 + 405 * 16 = 6680 and ends at 6995, within the frame's height of 7245; one more would
    // run past it.
    for (int n = 0; n < int(std::size(hidden)); ++n) {
        Label& label = CaptureLabel.add(n, HiddenFieldFrame.widget(), names[n]);
        label.move(120, 240 + 405 * n, 1800, kLabelHeight);
        hidden[n]->move(2040, 200 + 405 * n, 2000, kBoxHeight);
    }

    // Before any entity is chosen the subdivisions are disabled and the
    // award items of row 6 hidden.
    for (Control* c : {static_cast<Control*>(&State), static_cast<Control*>(&County),
                       static_cast<Control*>(&OpenStateCmd), static_cast<Control*>(&OpenCountyCmd),
                       static_cast<Control*>(&StateLabel), static_cast<Control*>(&CountyLabel)})
        c->setEnabled(false);
    // The section, DOK and region items share row 6, with their labels at one place and their
    // fields at another, so at most one set may be shown at a time.
    for (Control* c : {static_cast<Control*>(&ARRLSectionLabel), static_cast<Control*>(&ArrlSectionCombo),
                       static_cast<Control*>(&DOKLabel), static_cast<Control*>(&DOK),
                       static_cast<Control*>(&RegionLabel), static_cast<Control*>(&Region),
                       static_cast<Control*>(&AwardSlashLabel), static_cast<Control*>(&OpenDOKCmd),
                       static_cast<Control*>(&OpenCQWAECmd)})
        c->setVisible(false);
    // Must start hidden, since it covers StartCmd.
    EndCmd.setVisible(false);
    QSOStartTime.setVisible(false);
    QSOEndTime.setVisible(false);
    QuestionLine.setVisible(false);

    // The design client area (set on the widget: the form's own size
    // setters would load the window before it is built).
    window()->resize(platform::forms::twipsToPixelsX(x(11655)), platform::forms::twipsToPixelsY(7455));
}

// The path goes down the left column to SatNameCombo, then down the right one from DXCC to
// SatModeCombo, and ends with the buttons. Row 5 is entered through Primary and Secondary; State
// comes near the end, and County and the "?" buttons are not in the chain.
void CaptureDesign::SetTabOrder(Capture& w) {
    std::vector<platform::forms::Control*> order = {&w.Callsign, &w.RST_sent, &w.RST_rcvd, &w.OpName, &w.QTH,
                                                    &w.Primary,  &w.QSLVia,   &w.Grid,     &w.IOTA,   &w.TXPower,
                                                    &w.QSLMsg,   &w.Notes,    &w.Contest,  &w.Grid2,  &w.Grid4};
    // Box and list of an item stand next to each other. Qt passes over hidden widgets when
    // tabbing, so whichever is shown takes the item's turn and the order holds for both styles.
    for (int i = 0; i <= 3; ++i) {
        order.push_back(&w.CaptureUDFBox[i]);
        order.push_back(&w.CaptureUDFCombo[i]);
    }
    for (platform::forms::Control* c : std::initializer_list<platform::forms::Control*>{
             &w.SatNameCombo, &w.DXCC, &w.Mode, &w.Frequency, &w.RX_Frequency, &w.Secondary, &w.ContCombo, &w.DOK,
             &w.ArrlSectionCombo, &w.Region, &w.CQ, &w.ITU, &w.Bearing, &w.AntPath, &w.myQTHid, &w.ContestTX,
             &w.ContestRX, &w.Grid3, &w.SOTA})
        order.push_back(c);
    // The right column's user items follow Grid3 and SOTA, as they do on the window, and lead on
    // to SatModeCombo.
    for (int i = 4; i <= 7; ++i) {
        order.push_back(&w.CaptureUDFBox[i]);
        order.push_back(&w.CaptureUDFCombo[i]);
    }
    for (platform::forms::Control* c : std::initializer_list<platform::forms::Control*>{
             &w.SatModeCombo, &w.LookupCmd, &w.SpotCmd, &w.EndCmd, &w.ClearCmd, &w.LogCmd, &w.CaptureSetupCmd, &w.State,
             &w.TabTrap, &w.StartCmd, &w.QSLRequest})
        order.push_back(c);
    // Qt's setTabOrder places the second widget right after the first, so the pairs must be linked
    // from front to back: a to b, then b to c. Linked in another order, later calls would break up
    // earlier pairs.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

// The one shared window that the slaving link, the layout window and the row lookup all reach
// through this function.
Capture& capture() { return platform::forms::defaultInstance<Capture>(); }
