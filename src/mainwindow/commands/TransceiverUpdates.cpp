// The transceiver's frequencies, bands, mode and satellite settings carried
// into the QSO being entered: the main window's new QSO (realtime entry) and
// the Capture window's QSO.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/shared/TransceiverUpdates.h"

#include "capture/Capture.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/dde/Link.h"
#include "interop/dde/DDECommon.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "reference/BandTable.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Fore colour of a label whose band or mode came out empty; the label is set back to 0 as soon as
// there is a value.
constexpr long kXcvrRed = 255;

const QString kCaptureFrequencyPattern = QStringLiteral("#,###,##0.000###");

bool xcvrLinked() { return DDEClientModule::ServerConnected(DDEClientModule::kHaldrick); }

// This option gates only what is written to the main window's QSO; the Capture QSO follows the
// transceiver without it.
bool realtimeEntry() { return Options::AutoSetDateTimeCheck(); }

bool highlightDuplicates() { return Options::HighlightCaptureMatchCheck(); }

// kHz text to MHz; 0 when the text is no number (not an error: the QSO then
// shows no frequency and no band, and the labels turn red).
double xcvrMHz(const QString& kHz) {
    // For example, 14025.5 kHz gives 14.0255.
    double value = 0;
    return Common::LocaleTextToNumber(kHz, value) ? value / 1000 : 0;
}

// The band of a frequency; no band when the lookup fails.
QString xcvrBandFor(double mhz) {
    // A failed lookup must not stop the update half way: callers take the empty band as "not
    // found" and still set the remaining boxes and labels.
    try {
        return CorvelModule::GetBandNameForFreq(mhz);
    } catch (const std::exception&) {
        return QString();
    }
}

void refreshLogGrid() { logPageDisplay().LogGrid.refresh(); }

// The transceiver items, after a failure.
void logXcvrItems() {
    DDEClient& dde = ddeClient();
    Common::WriteErrorLog(QStringLiteral("   RadioSplit = ") + dde.RadioSplit.text());
    Common::WriteErrorLog(QStringLiteral("   Freq = ") + dde.Freq.text());
    Common::WriteErrorLog(QStringLiteral("   TXFreq = ") + dde.TXFreq.text());
    Common::WriteErrorLog(QStringLiteral("   RXFreq = ") + dde.RXFreq.text());
}

} // namespace

namespace CorvelModule {

// Fifteen significant digits hide binary rounding noise, and the 'g' format drops trailing zeros,
// so 14.0740 becomes 14.074. QString::number writes a point whatever the locale, hence the
// replacement by the locale's separator.
QString GeneralNumberText(double value) {
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char('.'), LocaleInfo::GetLocaleDecimalSeparator());
}

void CaptureQSOFollowsTransceiver() {
    // The Capture QSO follows the transceiver from now on, not the
    // digital-mode sibling its callsign box is linked to automatically.
    if (capture().Callsign.link().mode() == 1)
        DDEClientModule::SetCaptureTirroletSlavery(false);
    UpdateXcvrFreqs();
    UpdateXcvrMode();
}

// RadioSplit chooses the source: empty or "0" takes Freq for both directions, "1" takes TXFreq and
// RXFreq. The main QSO is filled only in realtime entry, the Capture QSO whenever it is active.
// Frequencies are written first, then the bands are derived from the same two numbers, f for
// transmit and r for receive.
void UpdateXcvrFreqs() {
    const Common::ProcedureScope scope("CorvelModule");
    try {
        DDEClient& dde = ddeClient();
        if (Common::GetDebug()) {
            Common::WriteErrorLog(scope.name());
            Common::WriteErrorLog(QStringLiteral("   MainQSOActive = ") + Common::TrueFalseText(GetMainQSOActive()));
            Common::WriteErrorLog(QStringLiteral("   CaptureQSOActive = ") +
                                  Common::TrueFalseText(GetCaptureQSOActive()));
            Common::WriteErrorLog(QStringLiteral("   DDEClient.RadioSplit.Text = ") + dde.RadioSplit.text());
            Common::WriteErrorLog(QStringLiteral("   DDEClient.Freq.Text = ") + dde.Freq.text());
            Common::WriteErrorLog(QStringLiteral("   DDEClient.RXFreq.Text = ") + dde.RXFreq.text());
        }
        const bool mainQSOActive = GetMainQSOActive();
        const bool captureQSOActive = GetCaptureQSOActive();
        if (!mainQSOActive && !captureQSOActive)
            return;
        if (!xcvrLinked())
            return;
        QSOItemPanels& items = qsoItemPanels();
        Capture& cap = capture();
        const bool toMain = realtimeEntry() && mainQSOActive;
        const QString split = dde.RadioSplit.text();
        double f = 0;
        double r = 0;
        bool mainBands = false;
        bool captureBands = false;
        if (split.isEmpty() || split == QStringLiteral("0")) {
            f = xcvrMHz(dde.Freq.text());
            r = f;
            if (toMain) {
                items.Fieldbox[Item::Freq].setText(GeneralNumberText(f));
                // Copied from the box just filled, so both boxes hold the same text when the
                // transceiver is not split.
                items.Fieldbox[Item::FREQ_RX].setText(items.Fieldbox[Item::Freq].text());
                mainBands = true;
            }
            if (captureQSOActive) {
                cap.Frequency.setText(PanelFormat::FormatNumber(f, kCaptureFrequencyPattern));
                cap.RX_Frequency.setText(cap.Frequency.text());
                captureBands = true;
            }
        } else if (split == QStringLiteral("1")) {
            f = xcvrMHz(dde.TXFreq.text());
            r = xcvrMHz(dde.RXFreq.text());
            if (toMain) {
                qsoItemPanels().Fieldbox[Item::Freq].setText(GeneralNumberText(f));
                qsoItemPanels().Fieldbox[Item::FREQ_RX].setText(GeneralNumberText(r));
                mainBands = true;
            }
            if (captureQSOActive) {
                // When split, each direction is judged by itself: one that reads as 0 empties its
                // own box and leaves the other's frequency standing.
                cap.Frequency.setText(f != 0 ? PanelFormat::FormatNumber(f, kCaptureFrequencyPattern) : QString());
                cap.RX_Frequency.setText(r != 0 ? PanelFormat::FormatNumber(r, kCaptureFrequencyPattern) : QString());
                captureBands = true;
            }
        } else {
            // With any other RadioSplit text, frequencies, bands, labels and the last band all
            // stay as they were.
            return;
        }
        QString band;
        QString rxBand;
        if (mainBands) {
            band = xcvrBandFor(f);
            qsoItemPanels().Fieldbox[Item::Band].setText(band);
            // A second lookup is needed only when the receive frequency differs or the first found
            // nothing. With 14.2 on both sides the transmit band is reused; with 145.9 and 435.8
            // each gets its own lookup.
            rxBand = band.isEmpty() || r != f ? xcvrBandFor(r) : band;
            qsoItemPanels().Fieldbox[Item::BAND_RX].setText(rxBand);
        }
        if (captureBands) {
            // The band is already known when the main QSO was filled in this pass; it is looked up
            // here when only the Capture QSO is being filled, or when the first lookup gave no
            // band.
            if (band.isEmpty())
                band = xcvrBandFor(f);
            cap.SetCaptureBand(band);
            cap.FrequencyLabel.setForeColor(band.isEmpty() ? kXcvrRed : 0);
            // The comparison has to come before SetLastXcvrBand, or no change would ever be seen.
            // Tuning within one band does not refresh the grid. The last band is recorded only in
            // passes that fill the Capture QSO.
            if (band != GetLastXcvrBand() && highlightDuplicates())
                refreshLogGrid();
            SetLastXcvrBand(band);
            if (rxBand.isEmpty())
                rxBand = xcvrBandFor(r);
            cap.RX_FrequencyLabel.setForeColor(rxBand.isEmpty() ? kXcvrRed : 0);
        }
    } catch (const std::exception& e) {
        scope.report(e);
        try {
            // Reading the link items can itself throw; the inner try keeps that second failure
            // from leaving the handler after the first one has been reported.
            logXcvrItems();
        } catch (const std::exception&) {
        }
    }
}

// The mode text goes into the main QSO's box as received, while in the Capture window it can only
// select an existing list entry. It is declared outside the try block so that the error report can
// show it.
void UpdateXcvrMode() {
    const Common::ProcedureScope scope("CorvelModule");
    QString mode;
    try {
        const bool mainQSOActive = GetMainQSOActive();
        const bool captureQSOActive = GetCaptureQSOActive();
        if (!mainQSOActive && !captureQSOActive)
            return;
        if (!xcvrLinked())
            return;
        // A trailing line end would make the comparisons with the list entries and with the last
        // mode fail.
        mode = DDECommon::StripTrailingCRLF(ddeClient().Mode.text());
        if (realtimeEntry() && mainQSOActive)
            qsoItemPanels().Fieldbox[Item::Mode].setText(mode);
        Capture& cap = capture();
        if (cap.Mode.listCount() > 0) {
            // Entry 0 is the fallback when nothing matches. The match is exact, including case,
            // and if the list holds duplicates the last one stays selected.
            cap.Mode.setListIndex(0);
            for (int i = 0; i < cap.Mode.listCount(); ++i)
                if (cap.Mode.list(i) == mode)
                    cap.Mode.setListIndex(i);
        }
        cap.ModeLabel.setForeColor(cap.Mode.text().isEmpty() ? kXcvrRed : 0);
        // As with the band, compare first and record afterwards, so that the grid is refreshed
        // only on a real change of mode.
        if (mode != GetLastXcvrMode() && highlightDuplicates())
            refreshLogGrid();
        SetLastXcvrMode(mode);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", theMode = ") + mode);
    }
}

// The name is used without line end and surrounding blanks. An empty name leaves the main QSO's
// satellite name and propagation mode untouched, but is still passed on to the Capture window's
// box.
void UpdateXcvrSatName(const QString& satName) {
    const QString trace = QStringLiteral("CorvelModule.UpdateXcvrSatName, theSatName = ") + satName;
    try {
        if (!xcvrLinked())
            return;
        Common::DebugLog(trace);
        const QString name = DDECommon::StripTrailingCRLF(satName).trimmed();
        if (realtimeEntry() && GetMainQSOActive() && !name.isEmpty()) {
            QSOItemPanels& items = qsoItemPanels();
            items.Fieldbox[Item::SAT_NAME].setText(name);
            // Set together with the name, so a QSO given a satellite here is also marked as
            // satellite propagation.
            items.Fieldbox[Item::PROP_MODE].setText(QStringLiteral("SAT"));
        }
        if (GetCaptureQSOActive())
            capture().SatNameCombo.setText(name);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

// Unlike the satellite name, an empty satellite mode is written to the main QSO too and clears its
// box.
void UpdateXcvrSatMode(const QString& satMode) {
    const QString trace = QStringLiteral("CorvelModule.UpdateXcvrSatMode, theSatMode = ") + satMode;
    try {
        if (!xcvrLinked())
            return;
        Common::DebugLog(trace);
        const QString mode = DDECommon::StripTrailingCRLF(satMode).trimmed();
        if (realtimeEntry() && GetMainQSOActive())
            qsoItemPanels().Fieldbox[Item::SAT_MODE].setText(mode);
        if (GetCaptureQSOActive())
            capture().SatModeCombo.setText(mode);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

namespace {

// Reads the link items afresh instead of using the last band recorded. Without split, both
// directions give the band of Freq.
QString xcvrBand(bool transmit) {
    if (!xcvrLinked())
        return QString();
    DDEClient& dde = ddeClient();
    const QString split = dde.RadioSplit.text();
    double f = 0;
    if (split.isEmpty() || split == QStringLiteral("0"))
        f = xcvrMHz(dde.Freq.text());
    else if (split == QStringLiteral("1"))
        f = xcvrMHz(transmit ? dde.TXFreq.text() : dde.RXFreq.text());
    // f is still 0 when the text was no number or RadioSplit held something else; that gives no
    // band, without a lookup.
    return f == 0 ? QString() : xcvrBandFor(f);
}

} // namespace

// The transmit side matters only under split, where TXFreq is read; otherwise the result equals
// GetRXBand. An unlinked transceiver gives an empty text.
QString GetTXBand() {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        return xcvrBand(true);
    }, QString());
}

QString GetRXBand() {
    return Common::ProcedureScope("CorvelModule").guard([&]() -> QString {
        return xcvrBand(false);
    }, QString());
}

} // namespace CorvelModule
