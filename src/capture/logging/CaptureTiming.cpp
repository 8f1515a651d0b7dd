// The Capture QSO's timing (Begin and End, stamped from the UTC clock) and
// the TX power item's keys and label.
#include "capture/Capture.h"
#include "capture/CaptureItemKeys.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"

#include <QApplication>

namespace {

QString captureTime(double date, bool seconds) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString text = QStringLiteral("%1:%2").arg(p.hour, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0'));
    if (seconds)
        text += QStringLiteral(":%1").arg(p.second, 2, 10, QLatin1Char('0'));
    return text;
}

// The time labels show seconds when asked to, else the shorter time in the
// callsign's font at size 8.
void showTime(Capture& c, platform::forms::Label& label, const QString& prefix, double date) {
    const bool seconds = Options::DisplaySecondsCheckbox();
    label.setCaption(prefix + captureTime(date, seconds) + QStringLiteral(" Z"));
    if (!seconds) {
        label.setFontName(c.Callsign.fontName());
        label.setFontSize(8);
    }
}

} // namespace

void Capture::buildTiming() {
    StartCmd.onClick = [this] { StartCmd_Click(); };
    EndCmd.onClick = [this] { EndCmd_Click(); };
    TXPower.onKeyPress = [this](int& keyAscii) { TXPower_KeyPress(keyAscii); };
}

void Capture::SetStartTime() {
    Common::ProcedureScope("Capture").guard([&] {
        CaptureQSOStart = UTC::CurrentTime();
        Common::DebugLog(QStringLiteral("Capture.SetStartTime"));
        showTime(*this, QSOStartTime, QStringLiteral("began "), CaptureQSOStart);
        StartCmd.setVisible(false);
        QSOEndTime.setVisible(false);
        QSOStartTime.setVisible(true);
        EndCmd.setVisible(true);
        TimingState = TimingBegun;
    });
}

void Capture::SetEndTime() {
    Common::ProcedureScope("Capture").guard([&] {
        CaptureQSOEnd = UTC::CurrentTime();
        showTime(*this, QSOEndTime, QStringLiteral("ended "), CaptureQSOEnd);
        EndCmd.setVisible(false);
        QSOEndTime.setVisible(true);
        QSOEndTime.zOrder(0);
        StartCmd.setVisible(true);
        TimingState = TimingEnded;
    });
}

void Capture::StartCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        SetStartTime();
        FocusCallsign();
    });
}

void Capture::EndCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        SetEndTime();
        FocusCallsign();
    });
}

void Capture::TXPower_KeyPress(int& keyAscii) {
    Common::ProcedureScope("Capture").guard([&] {
        if (Navigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        if (keyAscii == 13) {
            keyAscii = 0;
            CaptureItemKeys::FocusFirstShown({&Notes, &QSLMsg, &DXCC});
            return;
        }
        const bool separator = DecimalSeparatorCode != 0 && keyAscii == DecimalSeparatorCode;
        if (keyAscii > '9' || (keyAscii < '0' && keyAscii != 8 && !separator))
            keyAscii = 0;
    });
}

void Capture::FocusCallsign() {
    try {
        if (!Callsign.visible())
            return;
        // The focus brings the Capture window back to the front when another
        // of the program's windows took it meanwhile (the message window an
        // upload shows while a QSO is logged): the operator types the next
        // callsign here, and leaving it starts its lookup.
        if (QApplication::activeWindow() && !window()->isActiveWindow())
            window()->activateWindow();
        Callsign.setFocus();
    } catch (const std::exception&) {
    }
}
