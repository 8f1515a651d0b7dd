// The Capture window's frequency, mode and report items: the capture band of
// the transmit frequency, the key filters of the items and their Enter
// targets, the default reports a chosen mode fills in, and the receive
// frequency's conveniences.
#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "reference/BandTable.h"

namespace {

using platform::forms::Control;

// One member of the key filter family: its character rule and where Enter
// takes the focus.
struct ReportKeyItem {
    // Numeric takes digits, backspace and one decimal separator; NumericNoSeparator takes no
    // separator; UpperCase converts each character; Unchanged lets it through.
    enum Rule { Numeric, NumericNoSeparator, Unchanged, UpperCase } rule;
    // The text whose separator a numeric item allows once (nullptr: none).
    platform::forms::TextBox* numeric;
    // A function and not a pointer, because RX_Frequency chooses its target at the moment of the
    // key press: County when it is enabled, otherwise Secondary.
    std::function<Control*()> target;
    // Tried when the target is hidden. Null leaves the focus where it is.
    Control* fallback;
    bool dropsCtrlA;
    // Its handler's name: the item's name and "_KeyPress".
    const char* procedure;
};

} // namespace

// Wires the handlers of the frequency and mode items and gives nine items one shared key handler,
// driven by a table of their rules and Enter targets.
void Capture::buildFrequency() {
    Frequency.onChange = [this] { Frequency_Change(); };
    Mode.onClick = [this] { Mode_Click(); };
    RX_Frequency.onGotFocus = [this] { RX_Frequency_GotFocus(); };
    RX_Frequency.onDblClick = [this] { RX_Frequency_DblClick(); };

    const std::vector<std::pair<Control*, ReportKeyItem>> items = {
        {&Frequency, {ReportKeyItem::Numeric, &Frequency, [this] { return &RX_Frequency; }, &Callsign, false,
          "Frequency_KeyPress"}},
        {&RX_Frequency,
         {ReportKeyItem::Numeric, &RX_Frequency,
          [this]() -> Control* { return County.enabled() ? static_cast<Control*>(&County) : &Secondary; }, &Callsign,
          false, "RX_Frequency_KeyPress"}},
        {&Bearing, {ReportKeyItem::NumericNoSeparator, nullptr, [this] { return &AntPath; }, nullptr, false,
          "Bearing_KeyPress"}},
        {&Mode, {ReportKeyItem::Unchanged, nullptr, [this] { return &Frequency; }, &Callsign, false, "Mode_KeyPress"}},
        {&OpName, {ReportKeyItem::Unchanged, nullptr, [this] { return &QTH; }, &DXCC, true, "OpName_KeyPress"}},
        {&QSLVia, {ReportKeyItem::UpperCase, nullptr, [this] { return &Grid; }, &DXCC, true, "QSLVia_KeyPress"}},
        {&RST_sent, {ReportKeyItem::UpperCase, nullptr, [this] { return &RST_rcvd; }, nullptr, true,
          "RST_sent_KeyPress"}},
        {&RST_rcvd, {ReportKeyItem::UpperCase, nullptr, [this] { return &OpName; }, &DXCC, true, "RST_rcvd_KeyPress"}},
        {&DXCC, {ReportKeyItem::Unchanged, nullptr, [this] { return &Mode; }, &Callsign, false, "DXCC_KeyPress"}},
    };
    for (const auto& entry : items) {
        Control* self = entry.first;
        const ReportKeyItem& item = entry.second;
        // The control pointer and the table row are copied into the handler, since the table ends
        // with this method.
        self->onKeyPress = [this, self, item](int& keyAscii) {
            const Common::ProcedureScope scope("Capture", item.procedure);
            try {
                const bool numeric =
                    item.rule == ReportKeyItem::Numeric || item.rule == ReportKeyItem::NumericNoSeparator;
                // Comes before the digit check, which would drop a point or comma as a character
                // below '0'. A box holding 14.0 refuses a second separator, and Bearing refuses
                // the first. A separator code of 0 switches this branch off.
                if (numeric && DecimalSeparatorCode != 0 && keyAscii == DecimalSeparatorCode) {
                    if (item.rule == ReportKeyItem::NumericNoSeparator ||
                        item.numeric->text().contains(DecimalSeparator))
                        keyAscii = 0;
                    return;
                }
                // Navigation keys are handled before the character rules, which would otherwise
                // drop or change them.
                if (Navigate(keyAscii)) {
                    keyAscii = 0;
                    return;
                }
                // Enter is swallowed in any case; the focus moves to the first visible of target
                // and fallback.
                if (keyAscii == 13) {
                    keyAscii = 0;
                    Control* target = item.target();
                    if (target->visible())
                        target->setFocus();
                    else if (item.fallback && item.fallback->visible())
                        item.fallback->setFocus();
                    return;
                }
                if (keyAscii == 1 && item.dropsCtrlA) {
                    keyAscii = 0;
                    return;
                }
                switch (item.rule) {
                case ReportKeyItem::Numeric:
                case ReportKeyItem::NumericNoSeparator:
                    // Code 8 is backspace, which must pass although it lies below '0'. Other codes
                    // outside '0' to '9' are dropped.
                    if ((keyAscii < '0' && keyAscii != 8) || keyAscii > '9')
                        keyAscii = 0;
                    break;
                case ReportKeyItem::UpperCase:
                    keyAscii = QChar(keyAscii).toUpper().unicode();
                    break;
                case ReportKeyItem::Unchanged: break;
                }
                // Placed after the rules, so only a key that is really passed on starts the QSO's
                // time. Navigation, Enter and a dropped Ctrl+A have returned earlier; backspace
                // does count.
                if (self == &RST_rcvd && keyAscii != 0 && TimingState == TimingNone && Options::AutoSetQSOStartCheck())
                    SetStartTime();
            } catch (const std::exception& e) {
                scope.report(e);
            }
        };
    }
}

// Keeps the receive frequency, the capture band and the label's colour in step with the transmit
// frequency on each change of its text.
void Capture::Frequency_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        // The receive box follows only while it equals the previous transmit text. With both at
        // 14.02, typing a 5 makes both 14.025; a split value such as 14.03 stays. An empty receive
        // box is left empty.
        const QString before = FrequencyBefore;
        FrequencyBefore = Frequency.text();
        if (!RX_Frequency.text().isEmpty() && RX_Frequency.text() == before)
            RX_Frequency.setText(Frequency.text());
        // Cleared first, so a text that is not a number leaves no band from the earlier frequency,
        // and the label shows the invalid colour.
        CaptureBand.clear();
        double mhz = 0;
        if (PanelFormat::ReadNumber(Frequency.text(), mhz))
            CaptureBand = CorvelModule::GetBandNameForFreq(mhz);
        if (CaptureBand.isEmpty())
            FrequencyLabel.setForeColor(kInvalidColour);
        else
            CorvelModule::CheckFieldOverflow(Frequency.text(), Item::Freq, FrequencyLabel, true);
    });
}

// Colours the mode label and fills in default reports when a mode is chosen. The first list entry
// and no selection both count as no mode.
void Capture::Mode_Click() {
    const Common::ProcedureScope scope("Capture", "Mode_click");
    scope.guard([&] {
        if (Mode.listIndex() <= 0) {
            ModeLabel.setForeColor(kInvalidColour);
        } else {
            ModeLabel.setForeColor(0);
            if (Options::FiveNineRSTCheck() || Options::ContestOptionCheck(0)) {
                const QString mode = Mode.text().toUpper();
                Common::DebugLog(scope.name() + QStringLiteral(" NewMode = ") + mode);
                const QString report = Common::GetSignalReport(Options::DefaultRSTSentRcvd(), mode);
                // An empty result means there is no default report for the mode, and both boxes
                // stay as they are.
                if (!report.isEmpty()) {
                    Common::DebugLog(scope.name() + QStringLiteral(" setting Capture RST_Sent and RST_Rcvd to ") +
                                     report);
                    // Only blank reports are filled, each box on its own, so a report already
                    // entered survives a change of mode.
                    if (RST_sent.text().trimmed().isEmpty())
                        RST_sent.setText(report);
                    if (RST_rcvd.text().trimmed().isEmpty())
                        RST_rcvd.setText(report);
                }
            }
        }
        // Runs for an invalid mode too, because the highlighting of matching QSOs has to be
        // refreshed when the mode is taken away.
        if (Options::HighlightCaptureMatchCheck())
            logSession().display().announceQSOsChanged();
    });
}

// Selects the whole text so that typing replaces it; an empty box is left alone.
void Capture::RX_Frequency_GotFocus() {
    Common::ProcedureScope("Capture").guard([&] {
        if (!RX_Frequency.text().isEmpty()) {
            RX_Frequency.setSelStart(0);
            RX_Frequency.setSelLength(int(RX_Frequency.text().size()));
        }
    });
}

// Copies the transmit frequency and puts the caret at the end, ready for editing the last digits.
// As the two texts are now equal, Frequency_Change makes the receive box follow until it is
// edited.
void Capture::RX_Frequency_DblClick() {
    Common::ProcedureScope("Capture").guard([&] {
        RX_Frequency.setText(Frequency.text());
        RX_Frequency.setSelStart(int(RX_Frequency.text().size()));
        RX_Frequency.setSelLength(0);
    });
}
