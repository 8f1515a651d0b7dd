// The Capture window's callsign entry, layout and life.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "common/WindowPlacement.h"

void Capture::buildEntry() {
    CallsignLabel.move(120, 720, 1200, 240);
    Callsign.move(120, 960, 2400, 315);
    setHeight(1800);
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onResize = [this] { Form_Resize(); };
    Callsign.onChange = [this] { Callsign_Change(); };
}

void Capture::Form_Load() { Common::RestoreWindowPosition(*this); }

void Capture::Callsign_Change() {
    try {
        if (Callsign.text().isEmpty()) {
            CallsignLabel.setForeColor(0);
            CallsignLabel.setCaption(QStringLiteral("Call"));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.Callsign_Change"));
    }
}

void Capture::Form_Resize() {
    try {
        if (Link<ShutdownLink>::current().Terminating() || windowState() == 1)
            return;
        if (windowState() == 0 && Options::CaptureOnTopCheck())
            Common::MakeTopMostZOrder(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.Form_Resize"));
    }
}

void Capture::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        if (unloadMode != 0)
            return;
        cancel = 1;
        hide();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                            QStringLiteral("False"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.Form_QueryUnload"));
    }
}

void Capture::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    Common::SaveWindowPosition(*this);
}
