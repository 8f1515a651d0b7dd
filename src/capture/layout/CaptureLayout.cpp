// The Capture window's layout engine: the enabled rows packed below row 1,
// the last-QSO line and the button row at the bottom, rows switched on and
// off as the window's height changes.
#include "capture/Capture.h"
#include "capture/layout/CaptureLayoutMath.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ShutdownLink.h"
#include "common/WindowPlacement.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "reference/ItemAccess.h"
#include "common/TextHelpers.h"

#include <cmath>
#include <vector>

namespace CaptureModule {

// Turns the window's height into row switches and control positions, all in twips.
// CaptureLayoutFor does the arithmetic without touching a control; Form_Resize feeds it live
// control positions, limits the window's size, switches rows to suit the room and then places the
// controls from the resulting enable boxes. LastCaptureHeight, PrevLastEnabledRow and
// LastWindowState carry one pass's outcome to the next, which compares against them to tell
// growing from shrinking. AdjustCaptureHeight works the other way round: it changes the height by
// a number of rows and sets RowResizePending, so that the new height does not switch rows in its
// turn.
qint32 RoundTwips(double value) { return qint32(std::nearbyint(value)); }

// Works upwards from the bottom edge: button row, then last-QSO line, then whatever is left for
// rows. minHeight and maxHeight do not depend on the height passed in, so they stay valid after
// the caller has changed the window's height.
CaptureLayoutQuantities CaptureLayoutFor(double height, int nonClientHeight, bool lastQSOShown,
                                         const CaptureGeometry& g) {
    CaptureLayoutQuantities q;
    // Leaves room for the callsign box and two strips of button height, each with a gap above and
    // below. With the default geometry that is 120 + 315 + 2 * (288 + 90) = 1191 twips plus the
    // non-client height.
    q.minHeight = RoundTwips(nonClientHeight + g.callsignTop + g.callsignHeight + 2 * (g.lookupHeight + 2 * g.rowGap));
    q.maxHeight = RoundTwips(nonClientHeight + g.hiddenFrameTop + g.hiddenFrameHeight + 2 * g.rowGap);
    q.lookupTop = RoundTwips(height - nonClientHeight - g.lookupHeight - g.rowGap);
    q.lastQSOTop = RoundTwips(q.lookupTop - g.lookupHeight - g.rowGap);
    // The half gap beyond one keeps the rows clear of the separator, which Form_Resize draws at
    // this same offset above the last-QSO line. Without that line the rows may reach down to the
    // buttons.
    q.bottomSectionTop = lastQSOShown ? RoundTwips(q.lastQSOTop - 1.5 * g.rowGap) : q.lookupTop;
    // A row that fits only partly does not count. With the default geometry, the last-QSO line
    // shown and a client height of 5000, lookupTop is 4667, lastQSOTop 4334 and bottomSectionTop
    // 4266 (4266.5 goes to even); (4266 - 120) / 360 is 11.5, so 11 places. The clamp covers
    // windows too short for one row or taller than 18 need.
    const double places = std::floor((q.bottomSectionTop - g.callsignTop) / g.rowHeight);
    q.lastEnabledRow = int(std::clamp(places, 0.0, 18.0));
    return q;
}

} // namespace CaptureModule

namespace {

using platform::forms::Control;


// One item of a row as the engine places it: a label sits 45 twips below
// the row's top; `shown` adds a condition to the row being enabled.
struct RowItem {
    // Points at a control owned by the Capture window; the item lists are rebuilt for each row and
    // own nothing.
    Control* control;
    bool isLabel;
    bool shown = true;
};

} // namespace

void Capture::Form_Resize() {
    // state and theRow serve the error report, which names the last step reached. setup stays null
    // until state 7, which is why the catch block tests it before use.
    int state = 0;
    int theRow = 0;
    CaptureSetup* setup = nullptr;
    try {
        // The handler sets the window's width and height itself, so a call nested inside a running
        // pass has to return here at once.
        if (ResizeInProgress || Link<ShutdownLink>::current().Terminating())
            return;
        state = 1;
        Common::DebugLog(QStringLiteral("Capture.Form_Resize"));
        // The z-order is reapplied only on the change from window state 1 to 0, not on each
        // resize.
        if (LastWindowState == 1 && windowState() == 0) {
            if (Options::CaptureOnTopCheck())
                Common::MakeTopMostZOrder(*this);
            else
                Common::MakeNormalZOrder(*this);
        }
        state = 2;
        // Stored before the early return, so that the pass after a change back to state 0 can
        // still see which state came before.
        LastWindowState = windowState();
        if (windowState() != 0)
            return;
        state = 3;
        ResizeInProgress = true;
        // Must come before CaptureLayoutFor, which subtracts NonClientHeight to find the client
        // area.
        MeasureNonClientHeight();
        // The width is fixed by the right edge of LogCmd plus three margins, so a width the
        // operator drags to does not last.
        setWidth(LogCmd.left() + LogCmd.width() + 3 * CaptureLeftMargin);
        state = 4;
        const bool lastQSOShown = Options::LookupPrevQSOCheck();
        CaptureModule::CaptureGeometry geometry;
        geometry.callsignTop = Callsign.top();
        geometry.callsignHeight = Callsign.height();
        // The row pitch is read off the screen as the distance between rows 1 and 2. It holds from
        // pass to pass because row 2 is the first row placed below and gets a top exactly one
        // CaptureRowHeight under Callsign, whether it is enabled or not.
        geometry.rowHeight = RST_sent.top() - Callsign.top();
        geometry.lookupHeight = LookupCmd.height();
        geometry.rowGap = CaptureRowGap;
        geometry.hiddenFrameTop = HiddenFieldFrame.top();
        geometry.hiddenFrameHeight = HiddenFieldFrame.height();
        CaptureModule::CaptureLayoutQuantities q =
            CaptureModule::CaptureLayoutFor(height(), NonClientHeight, lastQSOShown, geometry);
        if (height() < q.minHeight)
            setHeight(q.minHeight);
        state = 6;
        CaptureRowHeight = CaptureModule::RoundTwips(geometry.rowHeight);
        Common::DebugLog(QStringLiteral("   MaxHeight = ") + QString::number(q.maxHeight) +
                         QStringLiteral(", CaptureRowHeight = ") + QString::number(CaptureRowHeight));

        state = 7;
        setup = &captureSetup();
        setup->ensureLoaded();
        // Row maps a place on screen to the row number shown there, with disabled rows closed up.
        // If only rows 2, 3 and 5 are enabled, Row[1] to Row[4] hold 1, 2, 3, 5,
        // bottomEnabledRowIndex is 4 and disabledRows is 14. Unused places stay 0.
        Row.fill(0);
        Row[1] = 1;
        int bottomEnabledRowIndex = 1;
        int disabledRows = 0;
        for (int row = 2; row <= 18; ++row) {
            if (setup->CaptureRowEnable[row].value() == 1)
                Row[++bottomEnabledRowIndex] = row;
            else
                ++disabledRows;
        }
        state = 8;
        const qint32 maxHeight = q.maxHeight;
        const bool lastIs18 = Row[bottomEnabledRowIndex] == 18;
        const qint32 currentHeight = qint32(height());
        qint32 currentMaxHeight = maxHeight;
        // Caps the height by the rows that are off. With a maximum of 7335, a pitch of 360, three
        // rows off and row 18 not last, a growing window may reach 7335 - 720 = 6615, which leaves
        // room for one more row, a shrinking one 6975 and an unchanged one 7335. When row 18 is
        // last, the enabling walk further down has no row left to add, so growing and shrinking
        // both give 7335 - 1080 = 6255.
        if (setup->GetCaptureEnableBoxesInitialized() && disabledRows != 0) {
            if (currentHeight > LastCaptureHeight)
                currentMaxHeight = maxHeight - (lastIs18 ? disabledRows : disabledRows - 1) * CaptureRowHeight;
            else if (currentHeight == LastCaptureHeight)
                currentMaxHeight = maxHeight;
            else
                currentMaxHeight = maxHeight - (lastIs18 ? disabledRows : disabledRows - 2) * CaptureRowHeight;
        }
        if (height() > currentMaxHeight)
            setHeight(currentMaxHeight);

        state = 9;
        // The height may just have been raised or lowered, so the positions and the place count
        // are worked out again from the final value.
        q = CaptureModule::CaptureLayoutFor(height(), NonClientHeight, lastQSOShown, geometry);
        const bool diagnostic = Common::GetDebug();
        if (diagnostic) {
            for (int row = 2; row <= 18; ++row)
                Common::DebugLog(QStringLiteral("   Enabled(%1) = %2")
                                     .arg(row)
                                     .arg(Common::TrueFalseText(setup->CaptureRowEnable[row].value() == 1)));
            for (int k = 1; k <= bottomEnabledRowIndex; ++k)
                Common::DebugLog(QStringLiteral("   Row(%1) = %2").arg(k).arg(Row[k]));
            const std::pair<const char*, qint64> values[] = {
                {"   BottomEnabledRowIndex = ", bottomEnabledRowIndex},
                {"   DisabledRows          = ", disabledRows},
                {"   MaxHeight             = ", maxHeight},
                {"   Capture.Height        = ", qint64(height())},
                {"   LastCaptureHeight     = ", LastCaptureHeight},
                {"   CaptureRowHeight      = ", CaptureRowHeight},
                {"   CurrentMaxHeight      = ", currentMaxHeight},
                {"   LookupTop             = ", q.lookupTop},
                {"   LastQSOTop            = ", q.lastQSOTop}};
            for (const auto& [label, value] : values)
                Common::DebugLog(QString::fromLatin1(label) + QString::number(value));
        }
        // Until the setup is loaded only the size limits are applied. The in-progress flag must be
        // cleared on this path too, or each later resize would return at the top.
        if (!CorvelModule::GetSetupLoaded()) {
            ResizeInProgress = false;
            return;
        }
        if (diagnostic)
            Common::DebugLog(QStringLiteral("   BottomSectionTop      = ") + QString::number(q.bottomSectionTop));

        state = 20;
        const int lastEnabledRow = q.lastEnabledRow;
        if (diagnostic) {
            Common::DebugLog(QStringLiteral("   LastEnabledRow        = ") + QString::number(lastEnabledRow));
            Common::DebugLog(QStringLiteral("   PrevLastEnabledRow    = ") + QString::number(PrevLastEnabledRow));
        }

        state = 21;
        // Stays on around the row switches below and is turned off at state 40; the catch block
        // turns it off as well, so that an exception does not leave it set.
        setup->NoResizeOnCaptureRowEnableClick(true);
        if (!setup->GetCaptureEnableBoxesInitialized()) {
            state = 22;
            // The first full pass takes the rows from the height: with lastEnabledRow at 12, rows
            // 2 to 12 go on and 13 to 18 go off.
            for (int i = 2; i <= lastEnabledRow; ++i) {
                if (diagnostic)
                    Common::DebugLog(QStringLiteral("   state 22 enabling Capture row ") + QString::number(i));
                setup->CaptureRowEnable[i].setValue(1);
            }
            state = 23;
            for (int i = lastEnabledRow + 1; i <= 18; ++i) {
                // lastEnabledRow can be 0, which starts this loop at row 1; that row is always
                // present and is not switched.
                if (i < 2)
                    continue;
                if (diagnostic)
                    Common::DebugLog(QStringLiteral("   state 23 disabling Capture row ") + QString::number(i));
                setup->CaptureRowEnable[i].setValue(0);
                setup->CaptureRowEnable_Click(i);
            }
            setup->SetCaptureEnableBoxesInitialized();
            if (diagnostic)
                Common::DebugLog(QStringLiteral("   first execution; Capture rows 1 to ") +
                                 QString::number(lastEnabledRow) + QStringLiteral(" enabled"));
        } else if (!RowResizePending && PrevLastEnabledRow != -1 && lastEnabledRow != PrevLastEnabledRow) {
            // Reached only when the number of places differs from the previous pass and the height
            // change did not come from AdjustCaptureHeight. A PrevLastEnabledRow of -1 means there
            // is no earlier count to compare with.
            state = 30;
            if (PrevLastEnabledRow < lastEnabledRow && lastEnabledRow > 1) {
                state = 31;
                if (bottomEnabledRowIndex < 18) {
                    state = 32;
                    // Growth adds the rows that follow the lowest enabled one and leaves gaps
                    // above it alone. With 1, 2, 3, 5 in places 1 to 4 and room for six, places 5
                    // and 6 receive rows 6 and 7 while row 4 stays off. Numbers past 18 are passed
                    // over.
                    int nextRow = Row[bottomEnabledRowIndex];
                    for (int place = bottomEnabledRowIndex + 1; place <= lastEnabledRow; ++place) {
                        ++nextRow;
                        if (diagnostic) {
                            Common::DebugLog(QStringLiteral("   state 32 enabling Capture row ") + QString::number(place));
                            Common::DebugLog(QStringLiteral("   enabling row ") + QString::number(nextRow));
                        }
                        if (nextRow <= 18)
                            setup->CaptureRowEnable[nextRow].setValue(1);
                    }
                }
            } else if (lastEnabledRow > 0) {
                state = 35;
                // Goes from the bottom place upwards and uses Row to find which row sits there:
                // with 1, 2, 3, 5 shown and room for three, place 4 switches off row 5. Places
                // beyond the packed list, and row 1, are skipped.
                for (int place = PrevLastEnabledRow; place >= lastEnabledRow + 1; --place) {
                    if (place > bottomEnabledRowIndex || place > 18 || Row[place] <= 1)
                        continue;
                    if (diagnostic) {
                        Common::DebugLog(QStringLiteral("   state 35 disabling Capture row ") + QString::number(place));
                        Common::DebugLog(QStringLiteral("   disabling row ") + QString::number(Row[place]));
                    }
                    setup->CaptureRowEnable[Row[place]].setValue(0);
                }
            }
        }

        state = 40;
        // The pending mark covers one completed pass; after it, a height change by the operator
        // switches rows again.
        RowResizePending = false;
        setup->NoResizeOnCaptureRowEnableClick(false);
        // Updated on pending passes too, so the next comparison starts from the room now
        // available.
        PrevLastEnabledRow = lastEnabledRow;

        state = 41;
        for (CommandButton* b : {&LookupCmd, &SpotCmd, &StartCmd, &EndCmd, &ClearCmd, &LogCmd})
            b->setTop(q.lookupTop);
        // Takes its top from LogCmd, so it has to follow the loop that moves the buttons.
        for (int i : AudioCmd.indexes())
            AudioCmd[i].setTop(LogCmd.top());
        QSOStartTime.setTop(q.lookupTop);
        QSOEndTime.setTop(q.lookupTop);
        state = 43;
        LastQSOInfo.setVisible(lastQSOShown);
        LastQSOLabel.setVisible(lastQSOShown);
        LastQSOSeparator.setVisible(lastQSOShown);
        if (lastQSOShown) {
            LastQSOInfo.setTop(q.lastQSOTop);
            LastQSOLabel.setTop(q.lastQSOTop);
            LastQSOSeparator.setTop(q.lastQSOTop - 1.5 * CaptureRowGap);
        } else {
            state = 44;
        }
        state = 45;
        // Recorded after the limits were applied; the next pass judges growing or shrinking
        // against this height.
        LastCaptureHeight = qint32(height());

        state = 50;
        CallsignLabel.setVisible(true);
        DXCCLabel.setVisible(true);
        // rowTop moves on only past enabled rows, so a disabled row leaves no gap. With Callsign
        // at 120 and a pitch of 360, row 2 goes to 480, and if row 3 is off, row 4 goes to 840.
        double rowTop = Callsign.top() + CaptureRowHeight;
        const bool initializing = Link<ShellLink>::current().GetInitializing();
        for (int row = 2; row <= 18; ++row) {
            theRow = row;
            // Skipping here also skips the advance of rowTop, so during initialization row 18 is
            // placed as though rows 14 to 17 took no space.
            if (row >= 14 && row <= 17 && initializing) {
                state = 51;
                continue;
            }
            state = row >= 14 && row <= 17 ? 52 : 50;
            // Read from the box rather than from Row, which was filled before the switches above
            // and may be out of date by now.
            const bool enabled = setup->CaptureRowEnable[row].value() == 1;
            std::vector<RowItem> items;
            switch (row) {
            case 2:
                items = {{&RSTLabel, true},  {&RSTSentLabel, true}, {&SlashLabel[1], true},
                         {&RSTRcvdLabel, true}, {&RST_sent, false}, {&RST_rcvd, false},
                         {&ModeLabel, true}, {&Mode, false},        {&ModeQueryCmd, false}};
                break;
            case 3:
                items = {{&OpNameLabel, true}, {&OpName, false}, {&FrequencyLabel, true}, {&Frequency, false},
                         {&FrequencyQueryCmd, false}};
                break;
            case 4:
                items = {{&QTHLabel, true}, {&QTH, false}, {&RX_FrequencyLabel, true}, {&RX_Frequency, false}};
                break;
            case 5:
                items = {{&StateLabel, true}, {&OpenStateCmd, false}, {&State, false},     {&Primary, false},
                         {&CountyLabel, true}, {&County, false},      {&Secondary, false}, {&OpenCountyCmd, false}};
                break;
            case 6: {
                // One slash label serves the section, DOK and region fields, so it shows when at
                // least one of them does.
                const bool award = ARRLSectionShown || DOKShown || RegionShown;
                items = {{&QSLRequestLabel, true},
                         {&QSLRequest, false},
                         {&QSLViaLabel, true},
                         {&QSLVia, false},
                         {&ContLabel, true},
                         {&ContCombo, false},
                         {&ARRLSectionLabel, true, ARRLSectionShown},
                         {&ArrlSectionCombo, false, ARRLSectionShown},
                         {&DOKLabel, true, DOKShown},
                         {&DOK, false, DOKShown},
                         {&RegionLabel, true, RegionShown},
                         {&Region, false, RegionShown},
                         {&AwardSlashLabel, true, award},
                         {&OpenDOKCmd, false, DOKShown},
                         {&OpenCQWAECmd, false, RegionShown && OpenCQWAECmd.enabled()}};
                break;
            }
            case 7:
                items = {{&BuroLabel, true}, {&BuroCheck, false},     {&GridLabel, true},
                         {&Grid, false},     {&CQLabel, true},        {&CQ, false},
                         {&SlashLabel[3], true}, {&ITULabel, true},   {&ITU, false}};
                break;
            case 8:
                items = {{&LotWMemberLabel, true}, {&LotWMemberCheck, false}, {&IOTALabel, true},
                         {&IOTA, false},           {&BearingLabel, true},     {&Bearing, false},
                         {&SlashLabel[2], true},   {&AntPathLabel, true},     {&AntPath, false}};
                break;
            case 9:
                items = {{&eQSLMemberLabel, true}, {&eQSLMemberCheck, false}, {&TXPowerLabel, true},
                         {&TXPower, false},        {&myQTHIDLabel, true},     {&myQTHid, false}};
                break;
            case 10:
                items = {{&NoteMsgToggle, false}};
                // Only the pair NotesVisible selects is listed, so enabling row 10 does not bring
                // up the other pair on top of it.
                if (NotesVisible)
                    items.insert(items.end(), {{&Notes, false}, {&NotesLabel, true}});
                else
                    items.insert(items.end(), {{&QSLMsg, false}, {&QSLMsgLabel, true}});
                break;
            case 11:
                items = {{&Contest, false},   {&ContestLabel, true},  {&ContestCheck, false},
                         {&TestLabel, true},  {&ContestTX, false},    {&ContestRX, false},
                         {&TXNumberLabel, true}, {&SlashLabel[0], true}, {&RXNumberLabel, true}};
                break;
            case 12:
                items = {{&Grid2, false}, {&Grid2Label, true}, {&Grid3, false}, {&Grid3Label, true}};
                break;
            case 13:
                items = {{&Grid4, false}, {&Grid4Label, true}, {&SOTA, false}, {&SOTALabel, true}};
                break;
            case 18:
                items = {{&SatNameCombo, false}, {&SatNameLabel, true}, {&SatModeCombo, false}, {&SatModeLabel, true}};
                break;
            default: {
                // Each of rows 14 to 17 holds two user fields, four apart: row 14 has 0 and 4, row
                // 17 has 3 and 7. Box and combo share a place, and the field's style decides which
                // one is shown.
                const int i = row - 14;
                for (int n : {i, i + 4}) {
                    const bool list = CorvelModule::UserItemStyle(n) == QLatin1String("List");
                    items.push_back({&CaptureUDFLabel[n], true});
                    items.push_back({&CaptureUDFBox[n], false, !list});
                    items.push_back({&CaptureUDFCombo[n], false, list});
                }
                break;
            }
            }
            // Disabled rows go through here as well, since this call is what hides their controls.
            for (const RowItem& item : items)
                UpdateControl(*item.control, enabled && item.shown, rowTop, item.isLabel);
            // NoteMsgToggle_Click swaps the pairs by visibility alone, so the hidden pair must
            // already stand at the right height.
            if (row == 10) {
                // The pair not shown follows the shown one.
                if (NotesVisible) {
                    QSLMsg.setTop(Notes.top());
                    QSLMsgLabel.setTop(NotesLabel.top());
                } else {
                    Notes.setTop(QSLMsg.top());
                    NotesLabel.setTop(QSLMsgLabel.top());
                }
                setup->ShowNotesMockup(NotesVisible, NoteMsgToggle.toolTipText());
            }
            if (enabled)
                rowTop += CaptureRowHeight;
        }
        if (diagnostic)
            Common::DebugLog(QStringLiteral("Capture.Form_Resize: complete"));
        ResizeInProgress = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.Form_Resize, State = ") + QString::number(state) +
                                   QStringLiteral(", theRow = ") + QString::number(theRow));
        // Without this reset a single failure would block all later resizing.
        ResizeInProgress = false;
        if (setup)
            setup->NoResizeOnCaptureRowEnableClick(false);
        RowResizePending = false;
    }
}

// rowCount may be negative to take rows away: -2 at a pitch of 360 lowers the height by 720. The
// pending mark is set before the height changes so that the resulting Form_Resize finds it, and
// window state 0 comes first because Form_Resize lays out in no other state. The size limits there
// still apply to the result.
void Capture::AdjustCaptureHeight(int rowCount) {
    try {
        Common::DebugLog(QStringLiteral("Capture.AdjustCaptureHeight RowCount = ") + QString::number(rowCount));
        RowResizePending = true;
        setWindowState(0);
        setHeight(height() + double(CaptureRowHeight) * rowCount);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.AdjustCaptureHeight"));
    }
}
