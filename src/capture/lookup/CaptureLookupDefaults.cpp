// The defaults phase of the Capture lookup: the operator's own side of the
// QSO and the operating situation (user items, satellite, transceiver
// frequency and mode, bearing and path, myQTH, band, power, reports,
// contest), the entity information, the position for the entity-lookup
// sibling, and the memberships.
#include "capture/Capture.h"
#include "capture/lookup/CallsignLookup.h"
#include "capture/lookup/CaptureLookupPhases.h"

#include "reference/NewQSODefaults.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/BandTable.h"
#include "reference/subdivisions/CaptureRDA.h"
#include "reference/ItemAccess.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/Membership.h"

#include <QApplication>
#include "platform/forms/EventLoop.h"

namespace {

// Selects the first entry, then every entry the test accepts in turn (the
// last one wins).
void selectMatching(platform::forms::ComboBox& list, const std::function<bool(const QString&)>& accepts) {
    // An empty list has no first entry to select, so its selection is left alone.
    if (list.listCount() == 0)
        return;
    // Without a match the first entry stays selected, not an empty selection. With CW, SSB, RTTY
    // and a test for "SSB", the index goes to 0 and then to 1; a test for "FM" leaves CW.
    list.setListIndex(0);
    for (int i = 0; i < list.listCount(); ++i)
        if (accepts(list.list(i)))
            list.setListIndex(i);
}

} // namespace

namespace CaptureLookup {

// The order of the steps carries the data: frequency and mode come first, the band is derived from
// the frequency, power needs band and mode, and the reports and the duplicate check follow. The
// entity information comes before the position and memberships, which use what it fills in.
void ShowDefaults(Capture& c, Context& ctx) {
    DDEClient& dde = ddeClient();
    ctx.State = 90;
    for (int i = 0; i <= 7; ++i) {
        // Each of the eight user items has a text box and a combo, and its style decides which of
        // the two is in use. An empty default is skipped, so it never touches the control.
        if (CorvelModule::UserItemStyle(i) != QLatin1String("List")) {
            if (c.CaptureUDFBox[i].text().isEmpty() && !Options::UDFDefault(i).isEmpty())
                c.CaptureUDFBox[i].setText(Options::UDFDefault(i));
        } else if (c.CaptureUDFCombo[i].text().isEmpty() && !Options::UDFDefault(i).isEmpty()) {
            Common::SetCombo(c.CaptureUDFCombo[i], Options::UDFDefault(i));
        }
    }
    ctx.State = 91;
    // The line ending is stripped before the name is tested, as a bare line ending would otherwise
    // pass for a satellite name.
    const QString satName = DDECommon::StripTrailingCRLF(dde.SatName.text());
    if (c.SatNameCombo.text().trimmed().isEmpty())
        c.SatNameCombo.setText(!satName.isEmpty() ? satName : Options::DefaultSatName());
    ctx.State = 92;
    // The choice hangs on the satellite name, not on the mode, so that name and mode come from the
    // same source. With a name received but an empty mode, the default mode is not used.
    if (c.SatModeCombo.text().trimmed().isEmpty())
        c.SatModeCombo.setText(!satName.isEmpty() ? DDECommon::StripTrailingCRLF(dde.SatMode.text())
                                                : Options::DefaultSatMode());
    ctx.State = 93;
    // When frequency and mode are to be preserved, all three boxes stay as they are, and the band
    // further down is still worked out from the Frequency box.
    if (!DDEServerModule::GetPreserveFreqMode()) {
        if (DDEClientModule::ServerConnected(DDEClientModule::kHaldrick)) {
            Common::DebugLog(QStringLiteral("Capture.DoLookup setting frequency and mode via Haldrick"));
            ctx.State = 94;
            // Only the frequencies flagged in the reading are written, so a missing one leaves its
            // box unchanged.
            const TransceiverReading radio = ReadTransceiver();
            if (radio.setTx)
                c.Frequency.setText(radio.tx);
            if (radio.setRx)
                c.RX_Frequency.setText(radio.rx);
            ctx.State = 95;
            const QString& mode = radio.mode;
            // Only the list entry is upper-cased, so the reading's mode has to be in upper case to
            // match. A mode not in the list selects the first entry.
            selectMatching(c.Mode, [&mode](const QString& entry) { return entry.toUpper() == mode; });
        } else {
            ctx.State = 96;
            Common::DebugLog(QStringLiteral("Capture.DoLookup setting frequency and mode to previous values"));
            // The format gives at least three and at most six decimals: 7 is shown as 7.000, and
            // 14.07415 keeps its five.
            if (c.Frequency.text().isEmpty())
                c.Frequency.setText(
                    PanelFormat::FormatNumberText(CorvelModule::GetPrevFieldValue(Item::Freq), QStringLiteral("#,###,##0.000###")));
            // The receive frequency always follows the transmit frequency here, replacing whatever
            // the box held.
            c.RX_Frequency.setText(c.Frequency.text());
            // Only a list without a selection takes the previous mode, so a mode already chosen
            // survives. Unlike the transceiver's mode, it has to match in case too.
            if (c.Mode.listIndex() == -1) {
                ctx.State = 97;
                const QString mode = CorvelModule::GetPrevFieldValue(Item::Mode);
                selectMatching(c.Mode, [&mode](const QString& entry) { return entry == mode; });
            }
        }
    }
    ctx.State = 100;
    if (Common::GetDebug()) {
        Common::WriteErrorLog(QStringLiteral("   Capture.Frequency.Text = ") + c.Frequency.text());
        Common::WriteErrorLog(QStringLiteral("   Capture.RX_Frequency.Text = ") + c.RX_Frequency.text());
    }
    const bool quindle = DDEClientModule::ServerConnected(DDEClientModule::kQuindle);
    if (quindle && Common::IsInteger(dde.RotorHeading.text())) {
        ctx.State = 101;
        const QString path = dde.AntPath.text();
        // A live heading replaces the bearing even if one was entered. Paths "0" and "1" select S,
        // "2" selects L, and with any other value both bearing and path stay as they are.
        if (path == QLatin1String("0") || path == QLatin1String("1")) {
            Common::SetCombo(c.AntPath, QStringLiteral("S"));
            c.Bearing.setText(dde.RotorHeading.text());
        } else if (path == QLatin1String("2")) {
            Common::SetCombo(c.AntPath, QStringLiteral("L"));
            c.Bearing.setText(dde.RotorHeading.text());
        }
    } else {
        // Reached without Quindle, but also when it is connected and its heading is not an
        // integer. Here the previous bearing and the default path only fill gaps.
        ctx.State = quindle ? 102 : 103;
        if (c.Bearing.text().trimmed().isEmpty())
            c.Bearing.setText(CorvelModule::GetPrevFieldValue(Item::ANT_AZ));
        if (c.AntPath.listIndex() <= 0)
            Common::SetCombo(c.AntPath, Options::DefaultAntPath());
    }
    ctx.State = 104;
    Common::DebugLog(QStringLiteral("Capture.DoLookup setting myQTHid"));
    if (c.myQTHid.listIndex() == -1) {
        ctx.State = 105;
        const QString id = Options::DefaultMyQTHID();
        selectMatching(c.myQTHid, [&id](const QString& entry) { return entry == id; });
    }
    ctx.State = 106;
    Common::DebugLog(QStringLiteral("Capture.DoLookup setting CaptureBand"));
    // Cleared first so that a frequency that cannot be read leaves the band empty and not at an
    // earlier value. ShowNeed then marks the frequency label as invalid.
    c.CaptureBand.clear();
    double mhz = 0;
    if (PanelFormat::ReadNumber(c.Frequency.text(), mhz))
        c.CaptureBand = CorvelModule::GetBandNameForFreq(mhz);
    Common::DebugLog(QStringLiteral("Capture.DoLookup Capture.TXPower = ") + c.TXPower.text());
    // Has to follow the band and mode steps, because the default power is looked up by both.
    if (c.TXPower.text().trimmed().isEmpty()) {
        c.TXPower.setText(CorvelModule::GetDefaultTXPower(c.CaptureBand, c.Mode.text()));
        Common::DebugLog(QStringLiteral("Capture.DoLookup updated Capture.TXPower = ") + c.TXPower.text());
    }
    ctx.State = 107;
    Common::DebugLog(QStringLiteral("Capture.DoLookup refreshing LogGrid"));
    if (Options::HighlightCaptureMatchCheck()) {
        logSession().display().announceQSOsChanged();
        // Lets pending events, including any repainting the notice caused, run before the lookup
        // goes on.
        platform::forms::doEvents();
    }
    ctx.State = 108;
    Common::DebugLog(QStringLiteral("Capture.DoLookup setting default signal reports"));
    // Read once and used again for the contest step below, so both steps act on the same answer.
    const bool contest = Options::ContestOptionCheck(0);
    if (contest || Options::FiveNineRSTCheck()) {
        ctx.State = 109;
        // The report depends on the mode, so the mode has to be settled by now. A report already
        // entered is kept, each box on its own.
        const QString report = Common::GetSignalReport(Options::DefaultRSTSentRcvd(), c.Mode.text());
        if (c.RST_sent.text().isEmpty())
            c.RST_sent.setText(report);
        if (c.RST_rcvd.text().isEmpty())
            c.RST_rcvd.setText(report);
        Common::DebugLog(QStringLiteral("Capture.DoLookup set RST_sent to ") + c.RST_sent.text() +
                         QStringLiteral(" and RST_rcvd to ") + c.RST_rcvd.text());
        Common::DebugLog(QStringLiteral("   ContestOptionCheck(0) = ") + Common::TrueFalseText(contest));
        Common::DebugLog(QStringLiteral("   FiveNineRSTCheck = ") + Common::TrueFalseText(Options::FiveNineRSTCheck()));
    }
    ctx.State = 120;
    Common::DebugLog(QStringLiteral("Capture.DoLookup setting Contest parameters"));
    if (contest) {
        ctx.State = 121;
        // Contest name and serial number are overwritten on each lookup, unlike the defaults that
        // only fill empty boxes.
        c.Contest.setText(Options::ContestNameCombo());
        c.ContestTX.setText(Options::ContestTXSerialNumber());
        // The duplicates are counted over the whole log, not over what the
        // Log Page Display shows.
        ctx.State = 122;
        // The duplicate test needs an open log; without one it is skipped. A row with the same
        // call, mode and band counts as a duplicate, so the same station on another band does not.
        // The result only sounds a beep and does not stop the lookup.
        if (CorvelModule::LogOpen()) {
            ctx.State = 123;
            const QString filter = CorvelModule::CriteriaEquals(QStringLiteral("Call"), c.Callsign.text().trimmed()) +
                                   QStringLiteral(" AND ") + CorvelModule::CriteriaEquals(QStringLiteral("Mode"), c.Mode.text()) +
                                   QStringLiteral(" AND ") + CorvelModule::CriteriaEquals(QStringLiteral("Band"), c.CaptureBand);
            const bool duplicate = CorvelModule::GetLogDatabase().hasRows(QStringLiteral("QSOs"), filter);
            if (duplicate && Options::AudibleFeedbackCheck())
                QApplication::beep();
        }
    }
    ctx.State = 123;
    if (c.QSLMsg.text().trimmed().isEmpty())
        c.QSLMsg.setText(Options::QSLMsg());
    // Skipped when ShowCallbook already ran the prefix lookup for this call. The two boxes are
    // emptied first because the membership tests at the end read them. This call passes the lookup
    // time and, unlike the callbook phase, sends no grid update.
    if (!ctx.PrefixInfoUpdated) {
        ctx.State = 124;
        dde.LotW.setText(QString());
        dde.eQSL.setText(QString());
        ShowPrefixInfo(c, c.Callsign.text(), c.Grid.text(), false, ctx.LookupTime);
        ctx.ProgressShown = true;
    }
    // Placed after the prefix lookup, which may have just chosen the entity tested here. An
    // override of the secondary subdivision takes precedence.
    if (ctx.OverrideSecondary.isEmpty() && RDADatabaseModule::AppropriateDXCCID(c.EntityCode(), QString()))
        CorvelModule::SetCaptureFromRDA();
    ctx.State = 125;
    // Item numbers 86 to 93 stand for the user boxes 0 to 7, so 88 reads box 2. Any other number
    // gives an empty text, which also keeps the index within the array.
    const QString pota = ctx.POTAItem >= 86 && ctx.POTAItem <= 93 ? c.CaptureUDFBox[ctx.POTAItem - 86].text() : QString();
    // Sent only now, so that a grid filled in by the prefix lookup is included.
    DDEClientModule::UpdatePosition(c.Grid.text(), c.Latitude.text(), c.Longitude.text(), pota, c.SOTA.text());
    // A "Y" alone does not tick the box; LotWMemberConfirmed has to agree. For eQSL below, the "A"
    // is enough. Neither test clears a tick already set.
    if (c.LotWMemberCheck.value() == 0 && dde.LotW.text() == QLatin1String("Y")) {
        ctx.State = 126;
        if (LotWMemberConfirmed(c.Callsign.text()))
            c.LotWMemberCheck.setValue(1);
    }
    ctx.State = 127;
    if (c.eQSLMemberCheck.value() == 0 && dde.eQSL.text() == QLatin1String("A"))
        c.eQSLMemberCheck.setValue(1);
}

} // namespace CaptureLookup
