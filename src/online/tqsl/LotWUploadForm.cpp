/*
 * Builds the progress window of the LoTW uploads, answers its buttons and carries out the abort of
 * a running upload. The constructor lays out the controls and connects the clicks and the load and
 * unload handlers, which restore and save the window's position. While an operation runs Abort is
 * offered; OperationComplete puts OK in its place. Abort leads to AbortLotWUpload, which works on
 * the TQSL state shared with the uploads and the completion poll: it raises the abort flag, closes
 * the window, stops the poll and releases the command lock.
 */
#include "online/tqsl/LotWUploadForm.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/WindowPlacement.h"
#include "logdb/logfile/LogSession.h"
#include "online/OnlineServices.h"
#include "online/OnlineWindows.h"
#include "online/tqsl/TQSL.h"
#include "online/tqsl/TQSLState.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/forms/ValueControls.h"
#include "platform/forms/Timer.h"

#include <QWidget>

LotWUploadForm::LotWUploadForm() : Form(QStringLiteral("LotWUploadForm")) {
    setCaption(QStringLiteral("Varnoke LotW Upload"));
    setWidth(8265);
    setHeight(2235);
    for (Label* text : {&Notification, &StatusUpdate, &LotWResponse})
        platform::forms::markAsValue(*text);
    Notification.move(240, 120, 7935, 495);
    Notification.setAlignment(2);
    Notification.setWordWrap(true);
    // Covers the heights 120 to 1695 and so lies over Notification (120 to 615), LotWResponse (720
    // to 1215) and SyncQSOsMessage (1320 to 1575). The long text and the short ones are
    // alternatives, to be shown one or the other.
    StatusUpdate.move(240, 120, 7815, 1575);
    StatusUpdate.setWordWrap(true);
    LotWResponse.move(240, 720, 7935, 495);
    LotWResponse.setAlignment(2);
    LotWResponse.setWordWrap(true);
    SyncQSOsMessage.move(120, 1320, 8055, 255);
    SyncQSOsMessage.setAlignment(2);
    AbortCmd.move(3720, 1800, 855, 375);
    AbortCmd.setToolTipText(QStringLiteral("click to abort the upload"));
    // Same rectangle as AbortCmd, so one of the two has to be hidden whenever the other is
    // visible.
    OKCmd.move(3720, 1800, 855, 375);
    OKCmd.setToolTipText(QStringLiteral("click to close this window"));
    OKCmd.setVisible(false);
    RunTQSLCmd.move(7080, 1800, 975, 375);
    // The design spread for the window's font.
    setWidth(8265 * platform::forms::fitDesignToFont(client()));
    RunTQSLCmd.setToolTipText(QStringLiteral("click to run TQSL"));
    // A fixed frame with only its close box, and no taskbar entry of its own:
    // it belongs to the upload that shows it. Its saved placement therefore
    // restores only its place.
    setFixedDialogBorder();
    window()->setWindowFlag(Qt::Tool, true);
    AbortCmd.onClick = [this] { AbortCmd_Click(); };
    OKCmd.onClick = [this] { OKCmd_Click(); };
    RunTQSLCmd.onClick = [this] { RunTQSLCmd_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

LotWUploadForm& lotWUploadForm() { return platform::forms::defaultInstance<LotWUploadForm>(); }

// The instance test comes first, so that merely asking does not call lotWUploadForm() when no
// window has been made.
bool LotWUploadFormShown() {
    return platform::forms::hasDefaultInstance<LotWUploadForm>() && lotWUploadForm().isLoaded() &&
           lotWUploadForm().visible();
}

namespace {
// The window's handlers report their failures under its name.
constexpr const char* kModule = "LotWUploadForm";
} // namespace

void LotWUploadForm::Form_Load() { Common::RestoreWindowPosition(*this); }

// The cancel argument is left alone, so this handler never holds the window open.
void LotWUploadForm::Form_Unload(int&) {
    Common::ProcedureScope(kModule).guard([&] {
        Common::SaveWindowPosition(*this);
    });
}

void LotWUploadForm::OperationComplete() {
    Common::ProcedureScope(kModule).guard([&] {
        AbortCmd.setVisible(false);
        OKCmd.setVisible(true);
    });
}

// No unload here: AbortLotWUpload closes the window itself.
void LotWUploadForm::AbortCmd_Click() {
    Common::ProcedureScope(kModule).guard([&] {
        DXQSLModule::AbortLotWUpload();
    });
}

void LotWUploadForm::OKCmd_Click() {
    Common::ProcedureScope(kModule).guard([&] {
        RunTQSLCmd.setVisible(false);
        unload();
    });
}

// The window closes whether or not TQSL came up, since RunTQSL only logs a failed start.
void LotWUploadForm::RunTQSLCmd_Click() {
    Common::ProcedureScope(kModule).guard([&] {
        DXQSLModule::RunTQSL();
        RunTQSLCmd.setVisible(false);
        unload();
    });
}

void LotWUploadForm::BringForward() { OnlineWindows::BringForward(*this, true); }

namespace DXQSLModule {

void AbortLotWUpload() {
    detail::TQSLState& s = detail::tqslState();
    const Common::ProcedureScope scope("DXQSLModule");
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.AbortLotWUpload"));
        s.AbortLotWUploadFlag = true;
        if (platform::forms::hasDefaultInstance<LotWUploadForm>() && lotWUploadForm().isLoaded()) {
            Common::SaveWindowPosition(lotWUploadForm());
            lotWUploadForm().unload();
        }
        // Before the launch there is no run to give up, and the abort flag alone has to tell the
        // upload to stop.
        if (s.TQSLUploadLaunched) {
            LotWUploadTimer().setEnabled(false);
            // Kept because the operation goes idle on the next line, while the branches below
            // still need to know which upload was aborted.
            const qint16 was = s.TQSLOperation;
            s.TQSLOperation = TQSLOperationCode::Idle;
            if (was == TQSLOperationCode::UploadingOneQSO) {
                // Gives the caller waiting in the one-QSO upload its answer, not uploaded, and
                // ends its wait.
                s.LotWSingleUploadResult = false;
                s.LotWSingleUploadWaitFlag = false;
                return; // the waiting upload's caller keeps its command lock
            }
            if (was == TQSLOperationCode::UploadingQueue)
                s.ClearQueueOnCancel = false;
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    // Reached after an exception as well, so a failed abort does not leave the program locked with
    // a busy pointer.
    logSession().lock().SetCommandInProgress(false);
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
}

} // namespace DXQSLModule
