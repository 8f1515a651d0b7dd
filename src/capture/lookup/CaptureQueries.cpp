// The Capture window's "?" buttons: the previous QSOs of the callsign, its
// entity, and the transceiver's (or the last QSO's) frequency and mode.
#include "capture/Capture.h"
#include "capture/lookup/CallsignLookup.h"
#include "capture/lookup/CaptureLookupPhases.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"

#include "logdb/logfile/LogFile.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/QuindleCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "reference/BandTable.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/NewQSODefaults.h"
#include "platform/forms/EventLoop.h"


namespace {

// A transceiver frequency (kHz) as the frequency item shows it; a text that
// is no number fails the query.
QString transceiverMHz(const QString& kHz) {
    // The exception leaves the click handler's body, so the steps after the failed conversion do
    // not run and no unreadable frequency reaches the box.
    QString mhz;
    if (!CaptureLookup::TransceiverFrequency(kHz, mhz))
        throw std::runtime_error(("the transceiver's frequency is no number: " + kHz).toStdString());
    return mhz;
}

} // namespace

// Filters the log for the callsign and shows the number of previous QSOs with the newest one's
// summary. For a new entry that asked for the entity kind, it filters by entity instead and shows
// neither.
void Capture::CallsignQueryCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        if (logSession().lock().commandInProgress())
            return;
        const QString call = Callsign.text();
        if (call.isEmpty()) {
            CaptureLookup::EndWithEmptyCallsign(*this);
            return;
        }
        CallsignLabel.setForeColor(0);
        CaptureMainLink& main = Link<CaptureMainLink>::current();
        if (DDEServerModule::GetNewEntryLogFilterKind() == QLatin1String("entity")) {
            captureNotices().setFilterBox(call);
            main.FilterDXCC();
            platform::forms::doEvents();
            // The log now shows the QSOs of a whole entity, so the previous QSOs of the callsign
            // are marked as not valid, and the count and summary that belonged to them are
            // removed.
            main.ClearPrevQSOValid();
            CallsignLabel.setCaption(QStringLiteral("call"));
            LastQSOInfo.setCaption(QString());
            return;
        }
        // The filter box gets the base callsign, while the search for previous QSOs receives the
        // callsign as typed.
        captureNotices().setFilterBox(Common::BaseCallsign(call));
        // The search moves through the log display. Its row changes are ignored until the pending
        // events have run, and the count and summary are read only after that.
        main.IgnoreRowColChange(true);
        captureNotices().showPrevQSOs(call, false, 0, false);
        platform::forms::doEvents();
        main.IgnoreRowColChange(false);
        CaptureLookup::ShowPreviousQSOCount(*this);
        CaptureLookup::ShowLastQSOInfo(*this);
    });
}

// Looks the callsign up again and shows its entity data. Entity code, continent and zones are
// replaced, while IOTA, POTA, SOTA and grid are filled only if empty, so what the operator entered
// there is kept.
void Capture::DXCCQueryCmd_Click() {
    const Common::ProcedureScope scope("Capture");
    scope.guard([&] {
        Common::DebugLog(scope.name());
        if (logSession().lock().commandInProgress())
            return;
        const QString call = Callsign.text();
        if (call.isEmpty()) {
            CaptureLookup::EndWithEmptyCallsign(*this);
            return;
        }
        CallsignLabel.setForeColor(0);
        DXCC.setListIndex(-1);
        // The lookup leaves its answer in the text boxes of ddeClient(), which the rest of the
        // method reads. Another lookup in between would replace them.
        DDEClientModule::Lookup(call, QString());
        platform::forms::doEvents();
        DDEClientModule::UpdateGrid(Grid.text());
        DDEClient& result = ddeClient();
        if (DXCC.listCount() > 0) {
            // The first entry is the fallback, so a prefix missing from the list does not leave
            // the list without a selection.
            DXCC.setListIndex(0);
            for (int i = 0; i < DXCC.listCount(); ++i)
                if (DXCC.list(i) == result.DXCCPrefix.text()) {
                    DXCC.setListIndex(i);
                    break;
                }
        }
        if (IOTA.text().isEmpty())
            IOTA.setText(result.IOTA.text());
        const int pota = CorvelModule::GetPOTAField();
        if (pota >= Item::FirstUserDefined && pota <= Item::FirstUserDefined + 7 &&
            CaptureUDFBox[pota - Item::FirstUserDefined].text().isEmpty())
            CaptureUDFBox[pota - Item::FirstUserDefined].setText(result.POTA.text());
        if (SOTA.text().isEmpty())
            SOTA.setText(result.SOTA.text());
        // The answer's Y is not enough: the membership must also be confirmed for this callsign.
        // Neither member box is cleared here when the answer is negative.
        if (result.LotW.text() == QLatin1String("Y") && CaptureLookup::LotWMemberConfirmed(call)) {
            LotWMemberCheck.setValue(1);
            Common::DebugLog(scope.name() + QStringLiteral(", LotWMember checked"));
        }
        if (result.eQSL.text() == QLatin1String("A")) {
            eQSLMemberCheck.setValue(1);
            Common::DebugLog(scope.name() + QStringLiteral(", eQSLMember checked"));
        }
        DXCCID.setText(result.DXCCID.text());
        Common::SetCombo(ContCombo, result.Cont.text());
        CQ.setText(result.CQ.text());
        ITU.setText(result.ITU.text());
        Notes.setText(
            CorvelModule::AppendSpecialCallsignTags(Notes.text(), result.SpecialCallsignTags.text()));
        // A grid whose source is USAP is not taken over, and the box then stays empty.
        if (Grid.text().isEmpty() && result.GridSource.text() != QLatin1String("USAP"))
            Grid.setText(result.Grid.text());
        // The label turns to the invalid colour when no entity is shown, except for aeronautical,
        // maritime and ignored callsigns, which have none to show.
        const bool entityShown = DXCC.listIndex() >= 0 && !DXCC.text().isEmpty();
        const bool noEntity =
            CorvelModule::AeronauticalQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::IgnoreQSO(call);
        DXCCLabel.setForeColor(entityShown || noEntity ? 0 : kInvalidColour);
        if (DXCC.visible())
            DXCC.setFocus();
    });
}

// Reads the frequencies from the connected transceiver sibling, or else fills an empty box with
// the previous QSO's frequency. Band, label colour and log highlighting are then derived from
// whatever the box holds.
void Capture::FrequencyQueryCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        if (DDEClientModule::ServerConnected(DDEClientModule::kHaldrick)) {
            DDEClient& xcvr = ddeClient();
            const QString split = xcvr.RadioSplit.text();
            // An empty split leaves the receive frequency blank, 0 makes it equal to the transmit
            // frequency, and 1 takes the two separately. Any other text changes neither box.
            if (split.isEmpty()) {
                Frequency.setText(transceiverMHz(xcvr.Freq.text()));
                RX_Frequency.setText(QString());
            } else if (split == QLatin1String("0")) {
                Frequency.setText(transceiverMHz(xcvr.Freq.text()));
                RX_Frequency.setText(Frequency.text());
            } else if (split == QLatin1String("1")) {
                // In split operation without a transmit frequency, the receive frequency serves
                // for both boxes.
                Frequency.setText(transceiverMHz(!xcvr.TXFreq.text().isEmpty() ? xcvr.TXFreq.text() : xcvr.RXFreq.text()));
                RX_Frequency.setText(transceiverMHz(xcvr.RXFreq.text()));
            }
        } else if (Frequency.text().isEmpty()) {
            Frequency.setText(PanelFormat::FormatNumberText(CorvelModule::GetPrevFieldValue(Item::Freq), kFrequencyItemFormat));
        }
        // The band is emptied first, so an unreadable frequency or a failed band search leaves it
        // empty and colours the label as invalid.
        CaptureBand.clear();
        try {
            double mhz = 0;
            if (PanelFormat::ReadNumber(Frequency.text(), mhz))
                CaptureBand = CorvelModule::GetBandNameForFreq(mhz);
        } catch (const std::exception&) {
        }
        FrequencyLabel.setForeColor(CaptureBand.isEmpty() ? kInvalidColour : 0);
        if (Options::HighlightCaptureMatchCheck())
            logSession().display().announceQSOsChanged();
        if (Frequency.visible())
            Frequency.setFocus();
    });
}

// Selects the transceiver's mode when its sibling is connected. Otherwise the previous QSO's mode
// is used, but only if nothing is selected yet.
void Capture::ModeQueryCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        const QString mode = DDECommon::StripTrailingCRLF(ddeClient().Mode.text());
        // Starts from the first entry and moves to the matching one. A mode that is not in the
        // list therefore ends on entry 0, and of several equal entries the last is chosen.
        const auto selectEach = [this](const QString& wanted) {
            if (Mode.listCount() == 0)
                return;
            Mode.setListIndex(0);
            for (int i = 0; i < Mode.listCount(); ++i)
                if (Mode.list(i) == wanted)
                    Mode.setListIndex(i);
        };
        if (DDEClientModule::ServerConnected(DDEClientModule::kHaldrick))
            selectEach(mode);
        else if (Mode.listIndex() == -1)
            selectEach(CorvelModule::GetPrevFieldValue(Item::Mode));
        // A blank entry counts as no mode, so the label shows the invalid colour although
        // something is selected.
        ModeLabel.setForeColor(Mode.listIndex() >= 0 && !Mode.text().isEmpty() ? 0 : kInvalidColour);
        if (Options::HighlightCaptureMatchCheck())
            logSession().display().announceQSOsChanged();
        if (Mode.visible())
            Mode.setFocus();
    });
}
