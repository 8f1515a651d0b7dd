// The end of the Capture lookup: the callsign coloured by its award need
// and its memberships, the QSL presets, the labels of missing items; the
// entity information of the callsign; and the Lookup button.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"

#include "awards/RealtimeProgress.h"
#include "awards/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "interop/DDEClient.h"
#include "interop/DDEClientLinks.h"
#include "interop/DDEServerModule.h"
#include "interop/LogPageColors.h"
#include "interop/QuindleCommands.h"
#include "interop/SiblingCommands.h"
#include "interop/SiblingNotices.h"
#include "logdb/QSOEditState.h"
#include "logdb/LogSession.h"
#include "awards/DXCCProgressUpdate.h"
#include "reference/MobileCallsigns.h"

namespace CaptureModule {
bool LotWMemberConfirmed(const QString& callsign);
}

namespace {


bool noEntityCall(const QString& call) {
    return CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call);
}

// The entity code as the zone rule reads it: its integer part, 0 when none.
int entityNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? int(value) : 0;
}

} // namespace

void Capture::ShowLookupNeed(CaptureLookupContext& ctx) {
    ctx.State = 128;
    const QString tags = ddeClient().SpecialCallsignTags.text().trimmed().toUpper();
    struct NeedClass {
        const char* debug;
        int colour;
        bool bold;
    };
    NeedClass shown{"Capture.DoLookup: not needed", DDEClientModule::LogPageDisplayFontColorConfirmed, false};
    if (!tags.isEmpty() && tags != QLatin1String("<BADSOURCE>") && tags != QLatin1String("<NOPRUNE>")) {
        ctx.State = 129;
        shown = {"Capture.DoLookup: special", DDEClientModule::LogPageDisplayFontColorSpecial, true};
    } else {
        ctx.State = 130;
        const qint16 need = CorvelModule::GetRealtimeProgress(
            Callsign.text(), EntityCode(), CaptureBand, Mode.text(), CQ.text(), Region.text(), IOTA.text(), Grid.text(),
            State.text(), WPX.text(), ctx.LookupTime, ctx.ProgressShown);
        switch (need) {
        case CorvelModule::NeedNew:
            ctx.State = 131;
            shown = {"Capture.DoLookup: unworked", DDEClientModule::LogPageDisplayFontColorUnworked, true};
            break;
        case CorvelModule::NeedNewBandOrMode:
            ctx.State = 132;
            shown = {"Capture.DoLookup: BandMode unworked", DDEClientModule::LogPageDisplayFontColorBandModeUnworked, true};
            break;
        case CorvelModule::NeedWorkedUnconfirmed:
            ctx.State = 133;
            shown = {"Capture.DoLookup: worked", DDEClientModule::LogPageDisplayFontColorUnconfirmed, true};
            break;
        case CorvelModule::NeedAllVerified:
            ctx.State = 134;
            shown = {"Capture.DoLookup: verified", DDEClientModule::LogPageDisplayFontColorVerified, true};
            break;
        default: ctx.State = 135; break;
        }
    }
    Common::DebugLog(QString::fromLatin1(shown.debug));
    Callsign.setForeColor(DDEClientModule::LogPageColorDisplayColor(shown.colour));
    Callsign.setFontBold(shown.bold);
    ctx.State = 140;
    if (Common::GetDebug()) {
        const std::pair<const char*, QString> values[] = {
            {"   DXCCID = ", DXCCID.text()}, {"   Band   = ", CaptureBand}, {"   Mode   = ", Mode.text()},
            {"   CQ     = ", CQ.text()},     {"   Region = ", Region.text()}, {"   IOTA   = ", IOTA.text()},
            {"   Grid   = ", Grid.text()},   {"   State  = ", State.text()}, {"   WPX    = ", WPX.text()}};
        for (const auto& [label, value] : values)
            Common::WriteErrorLog(QString::fromLatin1(label) + value);
    }
    QSLRequest.setValue(Options::SetCaptureQSLRequestCheck() ? 1 : 0);
    BuroCheck.setValue(Options::SetCaptureBuroCheck() ? 1 : 0);
    ctx.State = 141;
    FrequencyLabel.setForeColor(CaptureBand.isEmpty() ? kInvalidColour : 0);
    ctx.State = 142;
    ModeLabel.setForeColor(Mode.listIndex() >= 0 && !Mode.text().isEmpty() ? 0 : kInvalidColour);
    ctx.State = 143;
    if (DXCC.listIndex() >= 0 && !DXCC.text().isEmpty()) {
        DXCCLabel.setForeColor(0);
    } else {
        ctx.State = 144;
        DXCCLabel.setForeColor(noEntityCall(Callsign.text()) ? 0 : kInvalidColour);
    }
    ctx.State = 145;
    UpdateCaptureCallsignBackcolor();
    if (!DDEServerModule::GetDeclineFocus())
        FocusCallsign();
}

void Capture::UpdateCaptureCallsignBackcolor() {
    const bool lotw = LotWMemberCheck.value() == 1;
    const bool eqsl = eQSLMemberCheck.value() == 1;
    Callsign.setBackColor(lotw && eqsl ? DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColorLotWeQSL)
                          : lotw       ? DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColorLotW)
                          : eqsl       ? DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColoreQSL)
                                       : kWhite);
}

void Capture::UpdatePrefixInfo(const QString& theCall, const QString& theGrid, bool updateGrid,
                               const QString& theQSODate) {
    try {
        Common::DebugLog(QStringLiteral("Capture.UpdatePrefixInfo, theCall = ") + theCall +
                         QStringLiteral(", theGrid = ") + theGrid);
        const QString chosen = DXCC.text();
        if (theCall.isEmpty())
            DDEClientModule::PrefixLookup(QString(), chosen, true, false, QString());
        else if (!chosen.isEmpty())
            DDEClientModule::PrefixLookup(theCall, chosen, true, false, theQSODate);
        else
            DDEClientModule::Lookup(theCall, theQSODate);
        DDEClient& result = ddeClient();
        const QString prefix = result.DXCCPrefix.text();
        Common::DebugLog(QStringLiteral("Capture.UpdatePrefixInfo, thePrefix = ") + prefix + QStringLiteral(", LotW = ") +
                         result.LotW.text() + QStringLiteral(", eQSL = ") + result.eQSL.text());
        if (DXCC.listIndex() < 2)
            Common::SetCombo(DXCC, prefix);
        if (DXCCID.text().isEmpty())
            DXCCID.setText(result.DXCCID.text());
        const bool zones = Options::UseUSCallAreasCheck() || entityNumber(DXCCID.text()) != 291;
        if (CQ.text().isEmpty() && zones)
            CQ.setText(result.CQ.text());
        if (ITU.text().isEmpty() && zones)
            ITU.setText(result.ITU.text());
        if (IOTA.text().isEmpty())
            IOTA.setText(result.IOTA.text());
        if (Grid.text().isEmpty() && result.GridSource.text() != QLatin1String("USAP"))
            Grid.setText(result.Grid.text());
        if (result.LotW.text() == QLatin1String("Y") && CaptureModule::LotWMemberConfirmed(Callsign.text())) {
            LotWMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.UpdatePrefixInfo, LotWMember checked"));
        }
        if (result.eQSL.text() == QLatin1String("A")) {
            eQSLMemberCheck.setValue(1);
            Common::DebugLog(QStringLiteral("Capture.UpdatePrefixInfo, eQSLMember checked"));
        }
        if (ContCombo.listIndex() < 1)
            Common::SetCombo(ContCombo, result.Cont.text());
        if (State.listIndex() == 0)
            Common::SetCombo(State, result.Primary.text());
        if (County.listIndex() == 0)
            Common::SetCombo(County, result.Secondary.text());
        if (Region.text().trimmed().isEmpty())
            Region.setText(result.Region.text());
        Notes.setText(Link<CaptureMainLink>::current().AppendSpecialCallsignTags(Notes.text(),
                                                                                result.SpecialCallsignTags.text()));
        if (DXCC.listIndex() > 0)
            CorvelModule::UpdateProgressDisplays(Callsign.text(), DXCCID.text(), prefix, CQ.text(), Region.text(),
                                                 IOTA.text(), Grid.text(), State.text(), WPX.text());
        if (updateGrid)
            DDEClientModule::UpdateGrid(theGrid);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.UpdatePrefixInfo"));
    }
}

void Capture::LookupCmd_Click() {
    try {
        if (logSession().commandInProgress())
            return;
        Common::DebugLog(QStringLiteral("Capture.LookupCmd_Click"));
        // The modifiers come from the press that started this lookup, and
        // hold for it alone.
        const int shift = LookupShift;
        DDEServerModule::EnableUserLoggingActions(false);
        try {
            if (shift == 4) {
                LookupShift = 0;
                ClearLocationCaptureFields();
                DoLookup(true, false, false, true);
            } else {
                DoLookup(true, false, false, false);
            }
        } catch (...) {
            DDEServerModule::EnableUserLoggingActions(true);
            throw;
        }
        LookupShift = 0;
        DDEServerModule::EnableUserLoggingActions(true);
        if (Options::CapturePropagationCheck())
            DDEClientModule::RequestPropagationPrediction(Frequency.text());
    } catch (const std::exception& e) {
        DDEServerModule::EnableUserLoggingActions(true);
        Common::ReportError(e, QStringLiteral("Capture.LookupCmd_Click"));
    }
}
