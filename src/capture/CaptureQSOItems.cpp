// The Capture window's QSO items: reports, the hidden texts siblings write,
// the comment and the QSL message, memberships, power, the contest items'
// Enter keys and the frequency boxes' links.
#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"

#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/Items.h"
#include "logdb/qso/SignalReports.h"
#include "platform/dde/Link.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "qsl/FieldEditor.h"
#include "reference/BandTable.h"

namespace {

// The sibling number whose connection is marked as lost when a frequency box's link closes.
constexpr int kDigitalModeSibling = 6;

void selectAllOf(platform::forms::TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(box.text().size()));
}

} // namespace

// Attaches the handlers of these items. Short ones are written in place under a ProcedureScope
// guard that names them; the longer ones are methods further down. The two tables below give many
// boxes the same behaviour with different data.
void Capture::buildQSOItems() {
    RST_sent.onDblClick = [this] { RST_sent_DblClick(); };
    RST_rcvd.onDblClick = [this] { RST_rcvd_DblClick(); };
    RST_rcvd.onGotFocus = [this] {
        Common::ProcedureScope("Capture", "RST_rcvd_GotFocus").guard([&] {
            // The report is selected only with the 5/9 option or the contest option on, so that
            // typing then replaces the default report instead of adding to it.
            if ((Options::FiveNineRSTCheck() || Options::ContestOptionCheck(0)) && !RST_rcvd.text().isEmpty())
                selectAllOf(RST_rcvd);
        });
    };
    ModeText.onChange = [this] { ModeText_Change(); };
    // Each change checks the item's width: the label red while the text is
    // longer than the item, its row then shown.
    const struct {
        TextBox* box;
        int item;
        Label* label;
        const char* trace;
    } widthChecks[] = {{&RST_sent, Item::RST_Sent, &RSTSentLabel, "Capture.RST_sent_Change"},
                       {&RST_rcvd, Item::RST_Rcvd, &RSTRcvdLabel, "Capture.RST_rcvd_Change"},
                       {&OpName, Item::Name, &OpNameLabel, "Capture.OpName_Change"},
                       {&Notes, Item::Comment, &NotesLabel, "Capture.Notes_Change"},
                       {&QSLVia, Item::QSL_Via, &QSLViaLabel, "Capture.QSLVia_Change"},
                       {&Contest, Item::CONTEST_ID, &ContestLabel, "Capture.Contest_Change"},
                       {&ContestRX, Item::SRX, &RXNumberLabel, "Capture.ContestRX_Change"},
                       {&ContestTX, Item::STX, &TXNumberLabel, "Capture.ContestTX_Change"},
                       {&Region, Item::APP_Varnoke_REGION, &RegionLabel, "Capture.Region_Change"},
                       {&QTH, Item::QTH, &QTHLabel, "Capture.QTH_Change"},
                       {&CQ, Item::CQZ, &CQLabel, "Capture.CQ_Change"},
                       {&ITU, Item::ITUZ, &ITULabel, "Capture.ITU_Change"},
                       {&IOTA, Item::IOTA, &IOTALabel, "Capture.IOTA_Change"},
                       {&SOTA, Item::SOTA_REF, &SOTALabel, "Capture.SOTA_Change"}};
    // Each handler keeps its own copy of the table row, since the table is local to this method.
    for (const auto& w : widthChecks)
        w.box->onChange = [this, w] {
            try {
                // The comment's label shares its place with the QSL message's:
                // it is not shown while the QSL message is.
                const bool inCapture = w.box != &Notes || NotesVisible;
                CorvelModule::CheckFieldOverflow(w.box->text(), w.item, *w.label, inCapture);
            } catch (const std::exception& e) {
                Common::ReportError(e, QString::fromLatin1(w.trace));
            }
        };
    OpName.onLostFocus = [this] {
        Common::ProcedureScope("Capture", "OpName_LostFocus").guard([&] {
            // Done when the focus leaves, so the text is not changed while the name is still being
            // typed.
            OpName.setText(CorvelModule::CapitalizeFirstLetter(OpName.text()));
        });
    };
    Notes.onDblClick = [this] {
        Common::ProcedureScope("Capture", "Notes_DblClick").guard([&] {
            EditInFieldEditor(QStringLiteral("Capture Comment"), Notes);
        });
    };
    NoteMsgToggle.onClick = [this] { NoteMsgToggle_Click(); };
    QSLMsgText.onChange = [this] {
        // A sibling writes the hidden text; this copies it into the item the operator sees.
        Common::ProcedureScope("Capture", "QSLMsgText_Change").guard([&] { QSLMsg.setText(QSLMsgText.text()); });
    };
    LotWText.onChange = [this] {
        Common::ProcedureScope("Capture", "LotWText_Change").guard([&] {
            // Only an exact "Y" ticks the box. Any other text, a lower-case y or an empty one
            // included, clears it.
            LotWMemberCheck.setValue(LotWText.text() == QLatin1String("Y") ? 1 : 0);
        });
    };
    eQSLText.onChange = [this] {
        Common::ProcedureScope("Capture", "eQSLText_Change").guard([&] {
            // The same pattern as for LotW, but here the text that ticks the box is "A".
            eQSLMemberCheck.setValue(eQSLText.text() == QLatin1String("A") ? 1 : 0);
        });
    };
    LotWMemberCheck.onClick = [this] {
        Common::ProcedureScope("Capture", "LotWMemberCheck_Click").guard([&] {
            Common::DebugLog(QStringLiteral("Capture.LotWMemberCheck_Click, checked = ") +
                             Common::TrueFalseText(LotWMemberCheck.value() == 1));
            // Membership affects the callsign's background, so it is worked out again after each
            // change of the check box.
            UpdateCaptureCallsignBackcolor();
        });
    };
    eQSLMemberCheck.onClick = [this] {
        Common::ProcedureScope("Capture", "eQSLMemberCheck_Click").guard([&] {
            Common::DebugLog(QStringLiteral("Capture.eQSLMemberCheck_Click, checked = ") +
                             Common::TrueFalseText(eQSLMemberCheck.value() == 1));
            UpdateCaptureCallsignBackcolor();
        });
    };
    TXPower.onDblClick = [this] {
        // Double-clicking the power stores the box's text as the transmit power option.
        Common::ProcedureScope("Capture", "TXPower_DblClick").guard([&] { Options::SetTransmitPower(TXPower.text()); });
    };
    Frequency.onGotFocus = [this] {
        Common::ProcedureScope("Capture", "Frequency_GotFocus").guard([&] {
            if (!Frequency.text().isEmpty())
                selectAllOf(Frequency);
        });
    };
    Frequency.link().onClose = [this] { Frequency_LinkClose(); };
    RX_Frequency.link().onClose = [this] { RX_Frequency_LinkClose(); };

    // Enter in these items moves on; the first of each pair that is shown
    // takes the focus.
    struct EnterMove {
        platform::forms::Control* item;
        platform::forms::Control* next;
        // Null when there is no second choice: Enter then leaves the focus where it is if the next
        // item is hidden.
        platform::forms::Control* otherwise;
        bool swallowCtrlA;
        // Decides whether Enter is taken before Navigate sees the key or only after Navigate has
        // declined it.
        bool enterFirst;
        const char* procedure;
    };
    // Read as item, first target, second target. Enter in QSLMsg goes to Contest, or to DXCC when
    // Contest is hidden; Enter in ContestTX goes to ContestRX or nowhere.
    const EnterMove moves[] = {{&QSLMsg, &Contest, &DXCC, true, false, "QSLMsg_KeyPress"},
                               {&Contest, &Grid2, &DXCC, true, false, "Contest_KeyPress"},
                               {&ContestTX, &ContestRX, nullptr, true, false, "ContestTX_KeyPress"},
                               {&ContestRX, &Grid3, &Callsign, true, false, "ContestRX_KeyPress"},
                               {&SatNameCombo, &DXCC, nullptr, false, true, "SatNameCombo_KeyPress"},
                               {&SatModeCombo, &Callsign, nullptr, false, true, "SatModeCombo_KeyPress"}};
    for (const EnterMove& m : moves)
        m.item->onKeyPress = [this, m](int& keyAscii) {
            const Common::ProcedureScope scope("Capture", m.procedure);
            // A plain try stands here in place of guard so that the report can include the key. It
            // shows the key's value at that moment, which is 0 once a branch has swallowed it.
            try {
                auto enter = [&] {
                    // The key is dropped even if neither target is visible, so Enter does not
                    // reach the control.
                    keyAscii = 0;
                    if (m.next->visible())
                        m.next->setFocus();
                    else if (m.otherwise && m.otherwise->visible())
                        m.otherwise->setFocus();
                };
                // The two satellite combos take Enter here, so Navigate never gets it from them.
                if (m.enterFirst && keyAscii == 13)
                    return enter();
                // A key that Navigate has handled is zeroed, or the control would process it a
                // second time.
                if (Navigate(keyAscii)) {
                    keyAscii = 0;
                    return;
                }
                if (keyAscii == 13)
                    return enter();
                if (keyAscii == 1 && m.swallowCtrlA)
                    keyAscii = 0;
            } catch (const std::exception& e) {
                Common::ReportError(e, scope.name() + QStringLiteral(", KeyAscii = ") + QString::number(keyAscii));
            }
        };
}

// Replaces the sent report with the one for strength 9 in the current mode and selects it for
// overtyping. The form of a report depends on the mode, so a blank mode leaves the text alone.
void Capture::RST_sent_DblClick() {
    Common::ProcedureScope("Capture").guard([&] {
        if (Mode.text().trimmed().isEmpty())
            return;
        RST_sent.setText(CorvelModule::ExpandSignalReport(9, Mode.text()));
        selectAllOf(RST_sent);
    });
}

// Works as for the sent report, and also counts as the start of the QSO when no timing is under
// way and the option asks for it. With a blank mode it returns before that, so no start time is
// set.
void Capture::RST_rcvd_DblClick() {
    Common::ProcedureScope("Capture").guard([&] {
        if (Mode.text().trimmed().isEmpty())
            return;
        RST_rcvd.setText(CorvelModule::ExpandSignalReport(9, Mode.text()));
        selectAllOf(RST_rcvd);
        if (TimingState == TimingNone && Options::AutoSetQSOStartCheck())
            SetStartTime();
    });
}

// Runs when a sibling writes the hidden mode text: works out the capture band again from the
// frequency box, then selects the mode in the visible combo.
void Capture::ModeText_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        CaptureBand.clear();
        // A failure in the band lookup is swallowed on purpose of order: the band stays empty, the
        // mode below is still set, and the frequency label turns to the invalid colour.
        try {
            // The frequency as typed, in the locale's number form.
            double mhz = 0;
            if (PanelFormat::ReadNumber(Frequency.text(), mhz))
                CaptureBand = CorvelModule::GetBandNameForFreq(mhz);
        } catch (const std::exception&) {
        }
        Common::SetCombo(Mode, ModeText.text());
        if (CaptureBand.isEmpty())
            FrequencyLabel.setForeColor(kInvalidColour);
        else
            CorvelModule::CheckFieldOverflow(Frequency.text(), Item::Freq, FrequencyLabel, true);
    });
}

// Ends the links of both frequency boxes from this side. FreqLinkClosing tells the LinkClose
// handlers that the closing is our own, so they neither mark the sibling as disconnected nor clear
// the items.
void Capture::ClearCaptureFreqLinkMode() {
    const Common::ProcedureScope scope("Capture");
    try {
        FreqLinkClosing = true;
        Frequency.link().setMode(0);
        // Lets a pending close event run while the flag is still set.
        platform::forms::doEvents();
        // Set again because the first box's handler resets the flag when it consumes it; without
        // this the second close would look like a lost sibling.
        FreqLinkClosing = true;
        RX_Frequency.link().setMode(0);
        platform::forms::doEvents();
        // Covers the case where no close event arrived. A flag left set would make the next real
        // disconnection be ignored, which is also why the catch resets it.
        FreqLinkClosing = false;
    } catch (const std::exception& e) {
        FreqLinkClosing = false;
        scope.report(e);
    }
}

void Capture::Frequency_LinkClose() {
    Common::ProcedureScope("Capture").guard([&] {
        // One flag excuses one close: it is reset here, so the next close counts as the sibling's.
        if (FreqLinkClosing) {
            FreqLinkClosing = false;
            return;
        }
        DDEClientModule::SetServerConnected(kDigitalModeSibling, false);
        // The sibling is already marked as disconnected at this point, so a failure while clearing
        // the items is ignored.
        try {
            Frequency.setText(QString());
            RX_Frequency.setText(QString());
            // Index 0 exists only when the list has entries.
            if (Mode.listCount() > 0)
                Mode.setListIndex(0);
            CaptureBand.clear();
        } catch (const std::exception&) {
        }
    });
}

// Follows the transmit box's handler but only marks the sibling as disconnected; the texts are
// cleared by Frequency_LinkClose alone.
void Capture::RX_Frequency_LinkClose() {
    Common::ProcedureScope("Capture").guard([&] {
        if (FreqLinkClosing) {
            FreqLinkClosing = false;
            return;
        }
        DDEClientModule::SetServerConnected(kDigitalModeSibling, false);
    });
}
