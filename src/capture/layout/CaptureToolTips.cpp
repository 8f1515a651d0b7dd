// The Capture window's fixed tool tips.
#include "capture/Capture.h"

namespace {

const QString kFilterTip = QStringLiteral("double-click to filter the Log Page Display");
const QString kFilterConfigTip =
    QStringLiteral("double-click to filter the Log Page Display; ctrl-double-click to configure default");
const QString kEQSLWebName = QStringLiteral("eQSL.cc");

} // namespace

void Capture::buildToolTips() {
    struct Tip {
        platform::forms::Control& control;
        QString text;
    };
    const Tip tips[] = {
        {Callsign, QStringLiteral("your QSO partner's callsign, <enter> to lookup DXCC and set frequency/mode, "
                                  "SHIFT-<enter> to clear Capture fields first, <esc> to filter log for previous QSOs,")},
        {CallsignLabel, QStringLiteral("parenthetically indicates the number of previous QSOs after a \"filter log for "
                                       "previous QSOs\" has been performed; click to see main log window; double-click "
                                       "to filter the Log Page Display")},
        {CallsignQueryCmd, QStringLiteral("filter log for previous QSOs")},
        {DXCCQueryCmd, QStringLiteral("determine DXCC prefix from Callsign")},
        {DXCC, QStringLiteral("your QSO partner's DXCC prefix")},
        {CaptureSetupCmd, QStringLiteral("click to select items that appear on the Capture window")},
        {RST_sent, QStringLiteral("RST sent to your QSO partner")},
        {RST_rcvd, QStringLiteral("RST received from your QSO partner")},
        {Mode, QStringLiteral("this QSO's mode")},
        {ModeQueryCmd, QStringLiteral("update mode from XCVR control if present, else use mode of previous QSO")},
        {OpName, QStringLiteral("your QSO partner's name")},
        {QTH, QStringLiteral("your QSO partner's QTH")},
        {Frequency, QStringLiteral("transmit frequency in MHz used in this QSO")},
        {FrequencyQueryCmd,
         QStringLiteral("update frequency from XCVR control if present, else use frequency of previous QSO")},
        {RX_Frequency, QStringLiteral("receive frequency in MHz used in this QSO")},
        {Primary, QStringLiteral("your QSO partner's primary administrative subdivision")},
        {State, QStringLiteral("primary administrative subdivision")},
        {OpenStateCmd, QStringLiteral("click to select primary administrative subdivision by name")},
        {Secondary, QStringLiteral("your QSO partner's secondary administrative subdivision")},
        {County, QStringLiteral("Secondary administrative subdivision")},
        {OpenCountyCmd, QStringLiteral("click to select secondary administrative subdivision by name")},
        {StateLabel, QStringLiteral("Primary Administrative Subsystem; ") + kFilterTip},
        {CountyLabel, QStringLiteral("Secondary Administrative Subsystem; ") + kFilterTip},
        {QSLRequest, QStringLiteral("check to indicate that a QSL card or label should be sent to your QSO partner "
                                    "and a confirmation requested")},
        {QSLVia, QStringLiteral("your QSO partner's QSL route (double-click to display the Address Editor)")},
        {ContCombo, QStringLiteral("your QSO partner's Continent")},
        {ContLabel, QStringLiteral("continent; ") + kFilterTip},
        {ArrlSectionCombo, QStringLiteral("ARRL Section")},
        {ARRLSectionLabel, QStringLiteral("ARRL section; ") + kFilterTip},
        {DOK, QStringLiteral("DARC DOK")},
        {DOKLabel, QStringLiteral("DARC DOK; ") + kFilterTip},
        {OpenDOKCmd, QStringLiteral("click to select a DARC DOK by name")},
        {Region, QStringLiteral("your QSO partner's CQ and DARC WAE region")},
        {RegionLabel, QStringLiteral("CQ and DARC WAE region; ") + kFilterTip},
        {OpenCQWAECmd, QStringLiteral("click to select a CQ or DARC WAE region by name")},
        {BuroCheck, QStringLiteral("check to indicate that the any outgoing QSL card should be conveyed to your QSO "
                                   "partner via the QSL bureau")},
        {Grid, QStringLiteral("your QSO partner's Maidenhead Gridsquare")},
        {Grid2, QStringLiteral("your QSO partner's second Maidenhead Gridsquare when operating on a boundary")},
        {Grid3, QStringLiteral("your QSO partner's third Maidenhead Gridsquare when operating on a boundary")},
        {Grid4, QStringLiteral("your QSO partner's fourth Maidenhead Gridsquare when operating on a boundary")},
        {CQ, QStringLiteral("your QSO partner's CQ Zone")},
        {ITU, QStringLiteral("your QSO partner's ITU Zone")},
        {LotWMemberCheck, QStringLiteral("check to indicate that your QSO partner participates in LoTW")},
        {eQSLMemberCheck,
         QStringLiteral("check to indicate that your QSO partner is an Authenticity Guaranteed member of ") +
             kEQSLWebName},
        {IOTA, QStringLiteral("your QSO partner's Islands On The Air designator")},
        {Bearing, QStringLiteral("bearing to your QSO partner's station (degrees)")},
        {AntPath, QStringLiteral("signal path to your QSO partner's station (Short, Long, Greyline, Other)")},
        {TXPower, QStringLiteral("Transmit power used in this QSO (SHIFT-Enter or double-click sets Default Transmit "
                                 "Power to current Capture window value; ctrl-double-click label 'pwr' to configure "
                                 "default)")},
        {myQTHid, QStringLiteral("myQTH identifier for the location from which you are operating; ctrl-double-click "
                                 "label 'myQTH ID' to configure default")},
        {Notes, QStringLiteral("QSO comments and notes")},
        {QSLMsg, QStringLiteral("QSL Message to be printed on the outgoing QSL card or 2-column label; "
                                "ctrl-double-click label 'QSL msg' to configure default")},
        {ContestCheck, QStringLiteral("check to enable or disable Contest- mode")},
        {Contest, QStringLiteral("contest identifier")},
        {ContestLabel, QStringLiteral("ctrl-double-click to configure default")},
        {ContestTX, QStringLiteral("contest transmit sequence number; ctrl-double-click label 'tx#' to configure "
                                   "default")},
        {ContestRX, QStringLiteral("contest receive sequence number")},
        {SOTA, QStringLiteral("your QSO partner's Summit on the Air Reference")},
        {SatNameCombo, QStringLiteral("this QSO's Satellite Name")},
        {SatModeCombo, QStringLiteral("this QSO's Satellite Mode")},
        {TXPowerLabel, kFilterConfigTip},
        {QSLMsgLabel, kFilterConfigTip},
        {myQTHIDLabel, kFilterConfigTip},
        {TXNumberLabel, kFilterConfigTip},
        {LastQSOLabel, QStringLiteral("most recent QSO information")},
        {LastQSOInfo, QStringLiteral("Last QSO information")},
        {LookupCmd, QStringLiteral("populates Capture items from an overide and previous QSOs (if enabled) and from "
                                   "the selected Callbook (if enabled), sets the DXCC prefix, and updates the freq and "
                                   "mode; CTRL-click to clear items before the lookup; ALT-click to clear all "
                                   "location-based items and then populate Capture items from an override and the "
                                   "selected callbook")},
        {SpotCmd, QStringLiteral("generate a DX spot; CTRL-click to enter Spot Notes first; depress the ALT key to "
                                 "generate a local spot")},
        {StartCmd, QStringLiteral("set QSO start time")},
        {EndCmd, QStringLiteral("set QSO end time")},
        {QSOStartTime, QStringLiteral("QSO start time")},
        {QSOEndTime, QStringLiteral("QSO end time")},
        {ClearCmd, QStringLiteral("clear all Capture window items if confirmed; ALT-click to clear all items without "
                                  "confirmation, CTLR-click to view the last entry in the Log Page Display")},
        {LogCmd, QStringLiteral("click to create a new log entry for this QSO, record it, and clear all fields; "
                                "CTRL-click to also upload a QSL to ") +
                     kEQSLWebName},
    };
    for (const Tip& t : tips)
        t.control.setToolTipText(t.text);
    for (platform::forms::Control* label :
         {static_cast<platform::forms::Control*>(&RSTLabel), static_cast<platform::forms::Control*>(&RSTSentLabel),
          static_cast<platform::forms::Control*>(&RSTRcvdLabel), static_cast<platform::forms::Control*>(&OpNameLabel),
          static_cast<platform::forms::Control*>(&QTHLabel), static_cast<platform::forms::Control*>(&RX_FrequencyLabel),
          static_cast<platform::forms::Control*>(&DXCCLabel), static_cast<platform::forms::Control*>(&GridLabel),
          static_cast<platform::forms::Control*>(&IOTALabel), static_cast<platform::forms::Control*>(&CQLabel),
          static_cast<platform::forms::Control*>(&ITULabel), static_cast<platform::forms::Control*>(&BearingLabel),
          static_cast<platform::forms::Control*>(&AntPathLabel), static_cast<platform::forms::Control*>(&RXNumberLabel),
          static_cast<platform::forms::Control*>(&SOTALabel)})
        label->setToolTipText(kFilterTip);
}
