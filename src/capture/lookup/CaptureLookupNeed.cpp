// The end of the Capture lookup: the callsign coloured by its award need
// and its memberships, the QSL presets, the labels of missing items; the
// entity information of the callsign; and the Lookup button.
#include "capture/Capture.h"
#include "capture/lookup/CallsignLookup.h"
#include "capture/lookup/CaptureLookupPhases.h"

#include "awards/kit/RealtimeProgress.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/siblings/SiblingCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/NewQSODefaults.h"

namespace {


// Calls for which a missing entity is expected, so ShowNeed does not colour their DXCC label as
// invalid.
bool noEntityCall(const QString& call) {
    return CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call);
}

} // namespace

namespace CaptureLookup {

// Relies on the earlier phases: CaptureBand is set by ShowDefaults, and the remaining items are
// taken from the boxes as those phases left them.
void ShowNeed(Capture& c, Context& ctx) {
    ctx.State = 128;
    NeedInput in;
    in.specialTags = ddeClient().SpecialCallsignTags.text();
    in.callsign = c.Callsign.text();
    in.entity = c.EntityCode();
    in.band = c.CaptureBand;
    in.mode = c.Mode.text();
    in.cq = c.CQ.text();
    in.region = c.Region.text();
    in.iota = c.IOTA.text();
    in.grid = c.Grid.text();
    in.state = c.State.text();
    in.wpx = c.WPX.text();
    in.lookupTime = ctx.LookupTime;
    // True once ShowPrefixInfo has run during this lookup, which tells CallsignNeed that the
    // progress displays were already dealt with.
    in.progressShown = ctx.ProgressShown;
    ctx.State = 130;
    // CallsignNeed works on the collected values and returns colour, weight, state and debug text;
    // applying them to the window is left to this method.
    const NeedShown shown = CallsignNeed(in);
    ctx.State = shown.state;
    Common::DebugLog(QString::fromLatin1(shown.debug));
    // The returned colour names a Log Page Display colour and is translated into a display colour
    // before use.
    c.Callsign.setForeColor(DDEClientModule::LogPageColorDisplayColor(shown.colour));
    c.Callsign.setFontBold(shown.bold);
    ctx.State = 140;
    if (Common::GetDebug()) {
        const std::pair<const char*, QString> values[] = {
            {"   DXCCID = ", c.DXCCID.text()}, {"   Band   = ", c.CaptureBand}, {"   Mode   = ", c.Mode.text()},
            {"   CQ     = ", c.CQ.text()},     {"   Region = ", c.Region.text()}, {"   IOTA   = ", c.IOTA.text()},
            {"   Grid   = ", c.Grid.text()},   {"   State  = ", c.State.text()}, {"   WPX    = ", c.WPX.text()}};
        for (const auto& [label, value] : values)
            Common::WriteErrorLog(QString::fromLatin1(label) + value);
    }
    // Both presets are written in either direction, so a tick left from before is removed when its
    // option is off.
    c.QSLRequest.setValue(Options::SetCaptureQSLRequestCheck() ? 1 : 0);
    c.BuroCheck.setValue(Options::SetCaptureBuroCheck() ? 1 : 0);
    ctx.State = 141;
    // An empty band means the frequency could not be read or belongs to no band, so the
    // frequency's label is the one marked.
    c.FrequencyLabel.setForeColor(c.CaptureBand.isEmpty() ? Capture::kInvalidColour : 0);
    ctx.State = 142;
    c.ModeLabel.setForeColor(c.Mode.listIndex() >= 0 && !c.Mode.text().isEmpty() ? 0 : Capture::kInvalidColour);
    ctx.State = 143;
    // A selected entry with empty text, such as a blank first line, counts as missing just as no
    // selection does.
    if (c.DXCC.listIndex() >= 0 && !c.DXCC.text().isEmpty()) {
        c.DXCCLabel.setForeColor(0);
    } else {
        ctx.State = 144;
        c.DXCCLabel.setForeColor(noEntityCall(c.Callsign.text()) ? 0 : Capture::kInvalidColour);
    }
    ctx.State = 145;
}

// Fills the window from one LookUpPrefix result, called by either the callbook phase or the
// defaults phase. Most items are written only where the box is empty or its list has no real
// choice yet; notes, membership ticks and progress displays follow rules of their own.
void ShowPrefixInfo(Capture& c, const QString& theCall, const QString& theGrid, bool updateGrid,
                    const QString& theQSODate) {
    const Common::ProcedureScope scope("Capture", "UpdatePrefixInfo");
    scope.guard([&] {
        Common::DebugLog(scope.name() + QStringLiteral(", theCall = ") + theCall +
                         QStringLiteral(", theGrid = ") + theGrid);
        const PrefixInfo result = LookUpPrefix(theCall, c.DXCC.text(), theQSODate);
        // Indexes 0 and 1 do not yet count as a chosen entity here, so the looked-up prefix may
        // replace them.
        if (c.DXCC.listIndex() < 2)
            Common::SetCombo(c.DXCC, result.prefix);
        if (c.DXCCID.text().isEmpty())
            c.DXCCID.setText(result.entity);
        // Comes after the entity box is filled, since that entity decides whether the looked-up
        // zones may be used. If not, empty CQ and ITU boxes stay empty.
        const bool zones = ZonesFromLookup(c.DXCCID.text());
        if (c.CQ.text().isEmpty() && zones)
            c.CQ.setText(result.cq);
        if (c.ITU.text().isEmpty() && zones)
            c.ITU.setText(result.itu);
        if (c.IOTA.text().isEmpty())
            c.IOTA.setText(result.iota);
        // A grid that is only a guess is not written, so it cannot be mistaken for the station's
        // own.
        if (c.Grid.text().isEmpty() && !result.gridGuessed)
            c.Grid.setText(result.grid);
        // Membership is only ever ticked here; a negative result leaves an existing tick in place.
        if (result.lotwMember && LotWMemberConfirmed(c.Callsign.text())) {
            c.LotWMemberCheck.setValue(1);
            Common::DebugLog(scope.name() + QStringLiteral(", LotWMember checked"));
        }
        if (result.eqslMember) {
            c.eQSLMemberCheck.setValue(1);
            Common::DebugLog(scope.name() + QStringLiteral(", eQSLMember checked"));
        }
        if (c.ContCombo.listIndex() < 1)
            Common::SetCombo(c.ContCombo, result.continent);
        // Only the first entry is replaced. A list without any selection, index -1, is left alone,
        // as is a real choice.
        if (c.State.listIndex() == 0)
            Common::SetCombo(c.State, result.primary);
        if (c.County.listIndex() == 0)
            Common::SetCombo(c.County, result.secondary);
        if (c.Region.text().trimmed().isEmpty())
            c.Region.setText(result.region);
        c.Notes.setText(CorvelModule::AppendSpecialCallsignTags(c.Notes.text(), result.specialTags));
        // Runs after the fills above, so the displays get the zones, grid and state just found.
        // Without a chosen entity there is no progress to show.
        if (c.DXCC.listIndex() > 0)
            CorvelModule::UpdateProgressDisplays(c.Callsign.text(), c.DXCCID.text(), result.prefix, c.CQ.text(),
                                                 c.Region.text(), c.IOTA.text(), c.Grid.text(), c.State.text(),
                                                 c.WPX.text());
        // Sends the grid the caller passed in, not one this lookup may have just put in the box.
        if (updateGrid)
            DDEClientModule::UpdateGrid(theGrid);
    });
}

} // namespace CaptureLookup

void Capture::UpdateCaptureCallsignBackcolor() {
    // Both ticks are judged together to give one background, with white handed in as the plain
    // colour.
    Callsign.setBackColor(
        DDEClientModule::MembershipBackgroundColor(LotWMemberCheck.value() == 1, eQSLMemberCheck.value() == 1, kWhite));
}

void Capture::LookupCmd_Click() {
    const Common::ProcedureScope scope("Capture");
    try {
        // Leaves before the logging actions are disabled, so nothing has to be restored on this
        // path.
        if (logSession().lock().commandInProgress())
            return;
        Common::DebugLog(scope.name());
        // The modifiers come from the press that started this lookup, and
        // hold for it alone.
        const int shift = LookupShift;
        // Every way out below has to enable these again, or the operator could no longer log from
        // the window.
        DDEServerModule::EnableUserLoggingActions(false);
        try {
            if (shift == 4) {
                // Reset before the fields are cleared and the lookup starts. In the other branch
                // DoLookup still sees the modifiers, and they are reset afterwards.
                LookupShift = 0;
                ClearLocationCaptureFields();
                DoLookup(true, false, false, true);
            } else {
                DoLookup(true, false, false, false);
            }
        } catch (...) {
            // Catches everything, because the outer handler takes only standard exceptions; any
            // other kind would pass it with the actions still disabled.
            DDEServerModule::EnableUserLoggingActions(true);
            throw;
        }
        LookupShift = 0;
        DDEServerModule::EnableUserLoggingActions(true);
        // Asked for only after a lookup that did not throw, so the Frequency box already holds any
        // value the defaults phase supplied.
        if (Options::CapturePropagationCheck())
            DDEClientModule::RequestPropagationPrediction(Frequency.text());
    } catch (const std::exception& e) {
        DDEServerModule::EnableUserLoggingActions(true);
        scope.report(e);
    }
}
