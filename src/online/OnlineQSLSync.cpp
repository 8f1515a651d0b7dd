#include "online/OnlineQSLSync.h"

#include "adif/ImportState.h"
#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "logdb/ShellLink.h"
#include "online/OnlineWindows.h"
#include "online/LoTWSyncResults.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

OnlineQSLSync::OnlineQSLSync() : Form(QStringLiteral("OnlineQSLSync")) {
    setCaption(QStringLiteral("Varnoke Online QSL Synchronization"));
    setWidth(10500 + (width() - scaleWidth()));
    setHeight(1770 + (height() - scaleHeight()));
    for (Label* info : {&Info1, &Info2}) {
        info->setAlignment(2);
        info->setFontBold(true);
        info->setForeColor(0xFF0000); // blue
    }
    Info1.move(0, 240, 10455, 375);
    Info2.move(0, 720, 10455, 375);
    Progress.move(240, 720, 10095, 255);
    AbortCmd.move(4920, 1320, 615, 315);
    AbortCmd.setToolTipText(QStringLiteral("click to terminate this operation"));
    OKCmd.move(4920, 1320, 615, 315);
    OKCmd.setToolTipText(QStringLiteral("click to terminate this operation"));
    OKCmd.setVisible(false);
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    OKCmd.onClick = [this] { OKCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

OnlineQSLSync& onlineQSLSync() { return platform::forms::defaultInstance<OnlineQSLSync>(); }

bool OnlineQSLSyncShown() {
    return platform::forms::hasDefaultInstance<OnlineQSLSync>() && onlineQSLSync().isLoaded() &&
           onlineQSLSync().visible();
}

void OnlineQSLSync::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_Load"));
    }
}

void OnlineQSLSync::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        if (unloadMode == 0) { // the close box hides the window; the operation goes on
            Common::SaveWindowPosition(*this);
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_QueryUnload"));
    }
}

void OnlineQSLSync::Form_Unload(int&) {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.Form_Unload"));
    }
}

void OnlineQSLSync::OperationComplete() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.OperationComplete"));
        AbortCmd.setVisible(false);
        OKCmd.setVisible(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.OperationComplete"));
    }
}

void OnlineQSLSync::OKCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.OKCmd"));
        unload();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.OKCmd"));
    }
}

void OnlineQSLSync::AbortCmd_Click() {
    try {
        Common::DebugLog(QStringLiteral("OnlineQSLSync.AbortCmd"));
        AbortCmd.setEnabled(false);
        if (!cancel_) {
            // No online operation runs: there is nothing to stop.
            unload();
            return;
        }
        try {
            cancel_();
            if (ADIF::SyncResultsFileOpen()) {
                ADIF::WriteSyncResultsLine(QStringLiteral("Operation aborted"));
                ADIF::WriteSyncResultsLine(QString());
            }
            ADIF::ImportState& import = ADIF::importState();
            if (import.InputFile && import.InputFile->isOpen())
                import.InputFile->close();
        } catch (...) {
            // The abort stands whatever its clean-up meets.
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineQSLSync.AbortCmd"));
    }
}

void OnlineQSLSync::SetCancelHandle(std::function<void()> cancel) { cancel_ = std::move(cancel); }

void OnlineQSLSync::ClearCancelHandle() { cancel_ = nullptr; }

void OnlineQSLSync::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    OnlineWindows::SetMousePointer(*this, pointer);
}

void OnlineQSLSync::BringUp() {
    OnlineWindows::BringForward(*this, false);
    Link<ShellLink>::current().SetMousePointer(ShellLink::vbHourglass);
    SetMousePointer(ShellLink::vbHourglass);
    platform::forms::doEvents();
}
