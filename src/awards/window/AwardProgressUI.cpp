/*
 * Builds the award tracking window's controls and answers its status boxes and Summary button. The
 * constructor places the controls in twips, has each tab wired, then moves the panels into their
 * award's frame and spreads the design for the font; that step works from the places already
 * given, so it has to follow them. A click on a status box saves its value to the registry and
 * then filters that award's display again, unless a shared flag holds the filter back. The DXCC
 * summary runs only while no other command does. Callers reach the window through one accessor,
 * which also loads it.
 */
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressFilterFlag.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "awards/dxcc/DXCCSummaryLink.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/ui/Dialogs.h"

AwardProgressUI::AwardProgressUI() : Form(QStringLiteral("AwardProgressUI")) {
    setCaption(QStringLiteral("Varnoke Realtime Award Tracking"));
    // Places and sizes here are in twips, 1440 to the inch, measured from the parent control.
    AwardTab.move(60, 60, 7200, 6600);

    // Each filter panel: a frame on its tab with a caption over each selector.
    struct Panel {
        // The rows refer to the window's own member controls, so the table can go when the
        // constructor ends.
        Frame& frame;
        Label& firstLabel;
        ComboBox& first;
        const char* firstTip;
        // Null, like the two fields below, for the VUCC panel, which has a band selector only; the
        // loop then leaves out the second selector.
        Label* secondLabel;
        ComboBox* second;
        const char* secondTip;
    } panels[] = {
        {ProgressFilterFrame, ProgressBandLabel, ProgressBandFilterCombo,
         "select a band by which to filter the Award Progress table", &ProgressModeLabel, &ProgressModeFilterCombo,
         "select a mode by which to filter the Award Progress table"},
        {IOTAProgressFilterFrame, IOTAProgressContLabel, IOTAProgressContFilterCombo,
         "select a continent by which to filter the IOTA Award Progress table", &IOTAProgressCategoryLabel,
         &IOTAProgressCategoryFilterCombo, "select the Band Category by which to filter the IOTA Award Progress table"},
        {MarathonProgressFilterFrame, MarathonProgressBandLabel, MarathonProgressBandFilterCombo,
         "select a band by which to filter the Marathon Award Progress table", &MarathonProgressModeLabel,
         &MarathonProgressModeFilterCombo, "select a mode by which to filter the Marathon Award Progress table"},
        {VUCCProgressFilterFrame, VUCCProgressBandLabel, VUCCProgressBandFilterCombo,
         "select a band by which to filter the VUCC Award Progress table", nullptr, nullptr, nullptr},
        {WASProgressFilterFrame, WASProgressBandLabel, WASProgressBandFilterCombo,
         "select a band by which to filter the WAS Award Progress table", &WASProgressModeLabel,
         &WASProgressModeFilterCombo, "select a mode by which to filter the WAS Award Progress table"},
        {WAZProgressFilterFrame, WAZProgressBandLabel, WAZProgressBandFilterCombo,
         "select a band by which to filter the WAZ Award Progress table", &WAZProgressModeLabel,
         &WAZProgressModeFilterCombo, "select a mode by which to filter the WAZ Award Progress table"},
        {WPXProgressFilterFrame, WPXProgressBandLabel, WPXProgressBandFilterCombo,
         "select a band by which to filter the WPX Award Progress table", &WPXProgressModeLabel,
         &WPXProgressModeFilterCombo, "select a mode by which to filter the WPX Award Progress table"},
    };
    for (Panel& p : panels) {
        // The Marathon panel has its two selectors side by side (left 720 and 2760, both at top
        // 480); the other panels with two stack them at tops 360 and 720.
        const bool marathon = &p.frame == &MarathonProgressFilterFrame;
        // The DXCC and WAZ filter frames, with a detail frame under them, are the lower ones.
        const bool low = &p.frame == &ProgressFilterFrame || &p.frame == &WAZProgressFilterFrame;
        // From top 1800 a height of 1095 ends at 2895, clear of the DXCC detail frame that starts
        // at 3000; 1215 would end at 3015 and overlap it.
        p.frame.move(240, 1800, 9855, low ? 1095 : 1215);
        p.frame.setForeColor(0x800080); // purple
        p.firstLabel.move(marathon ? 240 : 120, marathon ? 480 : 375, 495, 255);
        p.first.move(720, marathon ? 480 : 360, 1095, 315);
        p.first.setToolTipText(QString::fromLatin1(p.firstTip));
        if (p.second) {
            p.secondLabel->move(marathon ? 2280 : 120, marathon ? 495 : 735, 495, 255);
            p.second->move(marathon ? 2760 : 720, marathon ? 480 : 720, 1095, 315);
            p.second->setToolTipText(QString::fromLatin1(p.secondTip));
        }
    }
    // Also places the DXCC award frame, which fitToFont needs in position.
    layoutStatusFilters();
    ProgressGrid.setDataSource(ProgressPosition);
    // Alters only the text handed in for display. An "f" in column 5 is shown as "C", while the
    // same letter in column 2 or 18 stays as it is.
    ProgressGrid.onFormatText = [](int, int column, QString& text) {
        if (((column >= 3 && column <= 17) || column == 19) && text.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            text = QStringLiteral("C");
    };
    layoutFrame();
    wireDXCCTab();
    wireWAZTab();
    wireIOTATab();
    wireWASTab();
    wireWPXTab();
    wireVUCCTab();
    wireMarathonTab();
    // Comes after the placing and wiring because it works out each panel's new position from where
    // the panel and its frame stand at this moment.
    fitToFont();
    // The design's size, given without loading the window: its load, at its
    // first use, sizes it for its grids and then restores the operator's
    // placement over that.
    window()->resize(platform::forms::twipsToPixelsX(DXCCKeyFrame.left() + DXCCKeyFrame.width() + Margin),
                     platform::forms::twipsToPixelsY(7500));
}

// Puts panels that were created on the tab page inside their award's frame without moving them on
// screen, then spreads the whole design for the font. The parents must be right first, since a
// child's position is relative to its parent.
void AwardProgressUI::fitToFont() {
    // The filter and detail frames, the Summary button and the WAS scroll
    // bar lie inside their award's frame; only the IOTA filter frame lies on
    // its tab.
    const std::pair<platform::forms::Control*, Frame*> inside[] = {
        {&ProgressFilterFrame, &ProgressFrame},       {&DetailFrame, &ProgressFrame},
        {&SummaryCmd, &ProgressFrame},                {&MarathonProgressFilterFrame, &MarathonProgressFrame},
        {&VUCCProgressFilterFrame, &VUCCProgressFrame}, {&WASProgressFilterFrame, &WASProgressFrame},
        {&WAZProgressFilterFrame, &WAZProgressFrame}, {&WAZDetailFrame, &WAZProgressFrame},
        {&WPXProgressFilterFrame, &WPXProgressFrame}};
    // Control and frame are still siblings on one page here, so the difference of their positions
    // is the control's place inside the frame: left 240 in a frame at left 120 becomes 120. It has
    // to be taken before setParent.
    for (const auto& [control, frame] : inside) {
        QWidget* w = control->widget();
        // Qt hides a widget when its parent changes, so its visibility is read beforehand and put
        // back after the move.
        const bool shown = control->visible();
        const QPoint at = w->pos() - frame->widget()->pos();
        w->setParent(frame->widget());
        w->move(at);
        w->setVisible(shown);
    }
    // The key's labels may take the room up to the spacer's right edge, which
    // sets the window's width.
    for (int i : Key.indexes())
        Key[i].setWidth(DXCCKeyFrame.left() + DXCCKeyFrame.width() - Key[i].left());
    // The width ends one Margin (180 twips) past the spacer's right edge. The constructor uses the
    // same sum and the same 7500 height for the window, so a change here belongs there too.
    setClientSize(DXCCKeyFrame.left() + DXCCKeyFrame.width() + Margin, 7500);
    // The detail grid takes the width its columns need (FormatGrid).
    platform::forms::fitDesignToFont(client(), {{DetailGrid.widget(), StatusString::GridWidth(DetailGrid)}});
}

// Creates the status boxes of the seven tabs from one table, binds their clicks to
// StatusCheck_Click, and places the include-deleted boxes, the DXCC frames and the Summary button.
void AwardProgressUI::layoutStatusFilters() {
    // A box's index ties captions, selects, lefts and widths together and also ends its setting's
    // name, so a new order would make a stored value belong to another status.
    const char* captions[] = {"Unworked", "Worked", "Requested", "Confirmed", "Verified", "Unverified"};
    // Each box's tip: "click to show " + the tab's entries + what the box selects.
    const char* selects[] = {" that have not been worked", " that have been worked, but not requested or confirmed",
                             " that have been worked and requested, but not confirmed",
                             " that have been confirmed but not verified",
                             " that have been worked, confirmed, and verified", " that have not been verified"};
    struct Tab {
        ControlArray<CheckBox>& boxes;
        Frame& page;
        int award;
        // The stem of the setting's name. The box's index is appended, so the WAZ tab's Confirmed
        // box is saved as "WAZProgressStatus3".
        const char* key;
        // Six boxes, or two for the Marathon; the code below also takes a count of 2 as the sign
        // for the Marathon's layout and tip.
        int count;
        const char* entries;
    } tabs[] = {
        {ProgressStatusCheck, ProgressFilterFrame, AwardDisplays::DXCC, "ProgressStatus", 6, "entities"},
        {WAZProgressStatusCheck, WAZProgressFilterFrame, AwardDisplays::WAZ, "WAZProgressStatus", 6, "CQ zones"},
        {MarathonProgressStatusCheck, MarathonProgressFilterFrame, AwardDisplays::Marathon, "MarathonProgressStatus", 2,
         "Marathon countries and zones"},
        {IOTAProgressStatusCheck, IOTAProgressFilterFrame, AwardDisplays::IOTA, "IOTAProgressStatus", 6, "IOTA groups"},
        {VUCCProgressStatusCheck, VUCCProgressFilterFrame, AwardDisplays::VUCC, "VUCCProgressStatus", 6, "grid squares"},
        {WASProgressStatusCheck, WASProgressFilterFrame, AwardDisplays::WAS, "WASProgressStatus", 6, "US States"},
        {WPXProgressStatusCheck, WPXProgressFilterFrame, AwardDisplays::WPX, "WPXProgressStatus", 6, "WPX prefixes"},
    };
    for (Tab& t : tabs) {
        for (int i = 0; i < t.count; ++i) {
            CheckBox& box = t.boxes.add(i, t.page.widget(), QString::fromLatin1(captions[i]));
            // The Marathon's Worked box takes every worked entry.
            const char* what = t.count == 2 && i == 1 ? " that have been worked" : selects[i];
            box.setToolTipText(QStringLiteral("click to show ") + QLatin1String(t.entries) + QLatin1String(what));
            // Boxes 4 and 5 share left 6960: Verified is in the upper row at 360 and Unverified
            // beneath it at 720.
            static const int lefts[] = {2040, 3240, 4440, 5640, 6960, 6960};
            static const int widths[] = {1215, 1095, 1215, 1215, 855, 1095};
            // The Marathon's two boxes stand at lefts 4080 and 5520, to the right of its
            // side-by-side selectors.
            if (t.count == 2)
                box.move(4080 + i * 1440, 480, 1215, 255);
            else
                box.move(lefts[i], i == 5 ? 720 : 360, widths[i], 255);
        }
        // The click handler outlives the local table, so award, key and trace are copied into it.
        const int award = t.award;
        const QString key = QString::fromLatin1(t.key);
        // The DXCC, IOTA and VUCC boxes are kept by their modules' savers,
        // under the savers' names (the IOTA saver's has no full stop).
        const QString trace = t.award == AwardDisplays::DXCC
                                  ? QStringLiteral("CorvelModule.SaveProgressStatusCheckSettings")
                              : t.award == AwardDisplays::IOTA
                                  ? QStringLiteral("IOTAModuleSaveIOTAProgressStatusCheckSettings")
                              : t.award == AwardDisplays::VUCC
                                  ? QStringLiteral("VUCCModule.SaveVUCCProgressStatusCheckSettings")
                                  : QStringLiteral("AwardProgressUI.") + key + QStringLiteral("Check_Click");
        // Refers to the window's member array, not to the table's row, so the handler may keep it
        // by reference after this function returns.
        ControlArray<CheckBox>& boxes = t.boxes;
        // The value is read at the time of the click, so the handler passes the box's new state.
        t.boxes.bind(&CheckBox::onClick, [this, award, key, trace, &boxes](int i) {
            StatusCheck_Click(award, key + QString::number(i), boxes[i].value(), trace);
        });
    }
    // Uses the second row, under Unworked: it runs from 2040 to 4575 and so ends before Unverified
    // at 6960.
    IncludeDeletedCheck.move(2040, 720, 2535, 255);
    IncludeDeletedCheck.setToolTipText(QStringLiteral("when checked, include deleted DXCC entities"));
    ProgressFrame.move(120, 480, 10095, 3600);
    // Colours are in blue-green-red order, with blue in the high byte, so 0xFF0000 is not red
    // here.
    ProgressFrame.setForeColor(0xFF0000); // blue
    ProgressGrid.move(120, 240, 9915, 1200);
    DetailFrame.move(240, 3000, 8055, 1695);
    DetailGrid.move(120, 240, 7815, 1335);
    // Takes the same path as the DXCC status boxes, under a setting name without an index.
    IncludeDeletedCheck.onClick = [this] {
        StatusCheck_Click(AwardDisplays::DXCC, QStringLiteral("IncludeDeleted"), IncludeDeletedCheck.value(),
                          QStringLiteral("CorvelModule.SaveIncludeDeletedSetting"));
    };
    IOTAIncludeDeletedCheck.move(2040, 720, 2535, 255);
    IOTAIncludeDeletedCheck.onClick = [this] {
        StatusCheck_Click(AwardDisplays::IOTA, QStringLiteral("IncludeIOTADeleted"), IOTAIncludeDeletedCheck.value(),
                          QStringLiteral("CorvelModule.SaveIncludeIOTADeletedSetting"));
    };
    // With no second selector on the VUCC panel, the text box takes the place at 720, 720 where
    // the stacked panels have theirs.
    VUCCProgressGridSquare.move(720, 720, 855, 285);
    // 9000 twips into the award frame, which stands 120 into the tab.
    SummaryCmd.move(9120, 3240, 855, 288);
    SummaryCmd.setEnabled(false);
    SummaryCmd.onClick = [this] { SummaryCmd_Click(); };
}

// Saves first and filters second, so the value is stored even when the filter is held back. The
// trace serves only to name the source of a failed save.
void AwardProgressUI::StatusCheck_Click(int award, const QString& key, int value, const QString& trace) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, QString::number(value));
    } catch (const std::exception& e) {
        // A failed save does not end the handler: after the report it goes on to the filter, so
        // the list can still follow the box.
        Common::ReportError(e, trace);
    }
    if (CorvelModule::GetIgnoreProgressFilterFlag())
        return;
    // The window's header declares the award as a plain int and does not include the displays'
    // header, hence the cast; the callers here pass AwardDisplays values.
    AwardDisplays::FilterAgain(static_cast<AwardDisplays::Award>(award));
    // Only the DXCC tab needs this step, which shows or hides its detail frame by the rows left.
    // The detail is not painted while the main program is still initializing.
    if (award == AwardDisplays::DXCC)
        afterDXCCFilter(!Link<ShellLink>::current().GetInitializing());
}

void AwardProgressUI::SummaryCmd_Click() {
    // Declared outside the try block so that the handler below can still report through it.
    const Common::ProcedureScope scope("AwardProgressUI");
    try {
        // A click during another command is dropped without a message. This test comes before the
        // lock is taken, since the lock would itself count as a running command.
        if (logSession().lock().commandInProgress())
            return;
        // The operator is told why no summary comes.
        if (!CorvelModule::CurrentQSOItemsValid(QStringLiteral("Varnoke: DXCC Progress Summary"), platform::vbYesNo))
            return;
        // Given back before a failure is reported.
        const Common::CommandLockScope lock(logSession().lock(), Common::LockPointer::Untouched);
        Link<DXCCSummaryLink>::current().ComputeSummaryGrids();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

AwardProgressUI::~AwardProgressUI() = default;

// Construction and loading are separate steps: ensureLoaded is called on the finished window, and
// again on each later call of this function.
AwardProgressUI& awardProgressUI() {
    // Loaded on its first use, hidden until shown.
    AwardProgressUI& ui = platform::forms::defaultInstance<AwardProgressUI>();
    ui.ensureLoaded();
    return ui;
}
