// The Capture window's fixed tool tips.
#include "capture/Capture.h"
#include "capture/layout/CaptureDesign.h"

namespace {

// Gives the controls of a Capture window their fixed tool tips, in two passes over lists held in
// SetToolTips. The first pass walks a table that pairs a control with its own text; the second
// gives one shared text to the labels that offer only the log filter. The strings defined here are
// the parts used by several tips. Nothing is read from the window's state, so running it again
// sets the same texts. The Log button's tip is also set by the audio code, which adds to it while
// a recording is held, so whichever ran last is the one shown.
const QString kFilterTip = QStringLiteral("double-click to filter the Log Page Display");
// For the four labels that answer to both gestures: transmit power, QSL message, myQTH ID and the
// transmit number. The tips of the boxes beside them send the operator to these labels to
// configure the default, so the two wordings have to agree.
const QString kFilterConfigTip =
    QStringLiteral("double-click to filter the Log Page Display; ctrl-double-click to configure default");
// Ends the tips of the eQSL member box and the Log button. It is joined on with a plus, so the
// text before it must end in a space.
const QString kEQSLWebName = QStringLiteral("eQSL.cc");

} // namespace

// Works on the window passed in, whose controls must already exist because references and pointers
// to them are taken here. Only texts are set: the clicks and key combinations they describe are
// handled elsewhere, so a gesture changed there needs its wording changed here as well.
void CaptureDesign::SetToolTips(Capture& w) {
    // One row of the table below. It lives only as long as this call, so the references in it need
    // not outlast the window.
    struct Tip {
        // A reference to the common base type lets text boxes, labels, buttons and check boxes
        // share one table. It also means that every entry must name its control when it is
        // created, as a reference cannot be filled in later.
        platform::forms::Control& control;
        // Held as a QString rather than a literal because some entries are put together at run
        // time, such as "continent; " followed by kFilterTip.
        QString text;
    };
    // Each control appears once, so the order of the entries does not matter; if one were listed
    // twice, the later text would win. Literals split over several lines are joined with nothing
    // between them, so the space at a break has to be inside the quotes. The Log button's text is
    // also spelled out as kLogToolTip in the audio code, and a change to one has to be made in the
    // other, or the tip would change its wording when the audio state is updated.
    const Tip tips[] = {
        {w.Callsign,
         QStringLiteral("your QSO partner's callsign, <enter> to lookup DXCC and set frequency/mode, "
                        "SHIFT-<enter> to clear Capture fields first, <esc> to filter log for previous QSOs,")},
        {w.CallsignLabel,
         QStringLiteral("parenthetically indicates the number of previous QSOs after a \"filter log for "
                        "previous QSOs\" has been performed; click to see main log window; double-click "
                        "to filter the Log Page Display")},
        {w.CallsignQueryCmd, QStringLiteral("filter log for previous QSOs")},
        {w.DXCCQueryCmd, QStringLiteral("determine DXCC prefix from Callsign")},
        {w.DXCC, QStringLiteral("your QSO partner's DXCC prefix")},
        {w.CaptureSetupCmd, QStringLiteral("click to select items that appear on the Capture window")},
        {w.RST_sent, QStringLiteral("RST sent to your QSO partner")},
        {w.RST_rcvd, QStringLiteral("RST received from your QSO partner")},
        {w.Mode, QStringLiteral("this QSO's mode")},
        {w.ModeQueryCmd, QStringLiteral("update mode from XCVR control if present, else use mode of previous QSO")},
        {w.OpName, QStringLiteral("your QSO partner's name")},
        {w.QTH, QStringLiteral("your QSO partner's QTH")},
        {w.Frequency, QStringLiteral("transmit frequency in MHz used in this QSO")},
        {w.FrequencyQueryCmd,
         QStringLiteral("update frequency from XCVR control if present, else use frequency of previous QSO")},
        {w.RX_Frequency, QStringLiteral("receive frequency in MHz used in this QSO")},
        {w.Primary, QStringLiteral("your QSO partner's primary administrative subdivision")},
        {w.State, QStringLiteral("primary administrative subdivision")},
        {w.OpenStateCmd, QStringLiteral("click to select primary administrative subdivision by name")},
        {w.Secondary, QStringLiteral("your QSO partner's secondary administrative subdivision")},
        {w.County, QStringLiteral("Secondary administrative subdivision")},
        {w.OpenCountyCmd, QStringLiteral("click to select secondary administrative subdivision by name")},
        {w.StateLabel, QStringLiteral("Primary Administrative Subsystem; ") + kFilterTip},
        {w.CountyLabel, QStringLiteral("Secondary Administrative Subsystem; ") + kFilterTip},
        {w.QSLRequest, QStringLiteral("check to indicate that a QSL card or label should be sent to your QSO partner "
                                      "and a confirmation requested")},
        {w.QSLVia, QStringLiteral("your QSO partner's QSL route (double-click to display the Address Editor)")},
        {w.ContCombo, QStringLiteral("your QSO partner's Continent")},
        {w.ContLabel, QStringLiteral("continent; ") + kFilterTip},
        {w.ArrlSectionCombo, QStringLiteral("ARRL Section")},
        {w.ARRLSectionLabel, QStringLiteral("ARRL section; ") + kFilterTip},
        {w.DOK, QStringLiteral("DARC DOK")},
        {w.DOKLabel, QStringLiteral("DARC DOK; ") + kFilterTip},
        {w.OpenDOKCmd, QStringLiteral("click to select a DARC DOK by name")},
        {w.Region, QStringLiteral("your QSO partner's CQ and DARC WAE region")},
        {w.RegionLabel, QStringLiteral("CQ and DARC WAE region; ") + kFilterTip},
        {w.OpenCQWAECmd, QStringLiteral("click to select a CQ or DARC WAE region by name")},
        {w.BuroCheck, QStringLiteral("check to indicate that the any outgoing QSL card should be conveyed to your QSO "
                                     "partner via the QSL bureau")},
        {w.Grid, QStringLiteral("your QSO partner's Maidenhead Gridsquare")},
        {w.Grid2, QStringLiteral("your QSO partner's second Maidenhead Gridsquare when operating on a boundary")},
        {w.Grid3, QStringLiteral("your QSO partner's third Maidenhead Gridsquare when operating on a boundary")},
        {w.Grid4, QStringLiteral("your QSO partner's fourth Maidenhead Gridsquare when operating on a boundary")},
        {w.CQ, QStringLiteral("your QSO partner's CQ Zone")},
        {w.ITU, QStringLiteral("your QSO partner's ITU Zone")},
        {w.LotWMemberCheck, QStringLiteral("check to indicate that your QSO partner participates in LoTW")},
        {w.eQSLMemberCheck,
         QStringLiteral("check to indicate that your QSO partner is an Authenticity Guaranteed member of ") +
             kEQSLWebName},
        {w.IOTA, QStringLiteral("your QSO partner's Islands On The Air designator")},
        {w.Bearing, QStringLiteral("bearing to your QSO partner's station (degrees)")},
        {w.AntPath, QStringLiteral("signal path to your QSO partner's station (Short, Long, Greyline, Other)")},
        {w.TXPower, QStringLiteral("Transmit power used in this QSO (SHIFT-Enter or double-click sets Default Transmit "
                                   "Power to current Capture window value; ctrl-double-click label 'pwr' to configure "
                                   "default)")},
        {w.myQTHid, QStringLiteral("myQTH identifier for the location from which you are operating; ctrl-double-click "
                                   "label 'myQTH ID' to configure default")},
        {w.Notes, QStringLiteral("QSO comments and notes")},
        {w.QSLMsg, QStringLiteral("QSL Message to be printed on the outgoing QSL card or 2-column label; "
                                  "ctrl-double-click label 'QSL msg' to configure default")},
        {w.ContestCheck, QStringLiteral("check to enable or disable Contest- mode")},
        {w.Contest, QStringLiteral("contest identifier")},
        {w.ContestLabel, QStringLiteral("ctrl-double-click to configure default")},
        {w.ContestTX, QStringLiteral("contest transmit sequence number; ctrl-double-click label 'tx#' to configure "
                                     "default")},
        {w.ContestRX, QStringLiteral("contest receive sequence number")},
        {w.SOTA, QStringLiteral("your QSO partner's Summit on the Air Reference")},
        {w.SatNameCombo, QStringLiteral("this QSO's Satellite Name")},
        {w.SatModeCombo, QStringLiteral("this QSO's Satellite Mode")},
        {w.TXPowerLabel, kFilterConfigTip},
        {w.QSLMsgLabel, kFilterConfigTip},
        {w.myQTHIDLabel, kFilterConfigTip},
        {w.TXNumberLabel, kFilterConfigTip},
        {w.LastQSOLabel, QStringLiteral("most recent QSO information")},
        {w.LastQSOInfo, QStringLiteral("Last QSO information")},
        {w.LookupCmd,
         QStringLiteral("populates Capture items from an override and previous QSOs (if enabled) and from "
                        "the selected Callbook (if enabled), sets the DXCC prefix, and updates the freq and "
                        "mode; CTRL-click to clear items before the lookup; ALT-click to clear all "
                        "location-based items and then populate Capture items from an override and the "
                        "selected callbook")},
        {w.SpotCmd, QStringLiteral("generate a DX spot; CTRL-click to enter Spot Notes first; depress the ALT key to "
                                   "generate a local spot")},
        {w.StartCmd, QStringLiteral("set QSO start time")},
        {w.EndCmd, QStringLiteral("set QSO end time")},
        {w.QSOStartTime, QStringLiteral("QSO start time")},
        {w.QSOEndTime, QStringLiteral("QSO end time")},
        {w.ClearCmd, QStringLiteral("clear all Capture window items if confirmed; ALT-click to clear all items without "
                                    "confirmation, CTLR-click to view the last entry in the Log Page Display")},
        {w.LogCmd, QStringLiteral("click to create a new log entry for this QSO, record it, and clear all fields; "
                                  "CTRL-click to also upload a QSL to ") +
                       kEQSLWebName},
    };
    // The entries are const, but that does not extend to the control behind the reference, so its
    // tip can still be set.
    for (const Tip& t : tips)
        t.control.setToolTipText(t.text);
    // These fifteen labels have nothing of their own to say, so they get the filter text alone.
    // The list holds pointers because a braced list cannot hold references, and the casts give its
    // elements the single type that the loop needs to deduce. A label that needs more words
    // belongs in the table above instead: this pass runs second, so a label placed in both would
    // lose its own text.
    for (platform::forms::Control* label :
         {static_cast<platform::forms::Control*>(&w.RSTLabel), static_cast<platform::forms::Control*>(&w.RSTSentLabel),
          static_cast<platform::forms::Control*>(&w.RSTRcvdLabel),
          static_cast<platform::forms::Control*>(&w.OpNameLabel), static_cast<platform::forms::Control*>(&w.QTHLabel),
          static_cast<platform::forms::Control*>(&w.RX_FrequencyLabel),
          static_cast<platform::forms::Control*>(&w.DXCCLabel), static_cast<platform::forms::Control*>(&w.GridLabel),
          static_cast<platform::forms::Control*>(&w.IOTALabel), static_cast<platform::forms::Control*>(&w.CQLabel),
          static_cast<platform::forms::Control*>(&w.ITULabel), static_cast<platform::forms::Control*>(&w.BearingLabel),
          static_cast<platform::forms::Control*>(&w.AntPathLabel),
          static_cast<platform::forms::Control*>(&w.RXNumberLabel),
          static_cast<platform::forms::Control*>(&w.SOTALabel)})
        label->setToolTipText(kFilterTip);
}
