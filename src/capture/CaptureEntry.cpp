// The Capture window's life: load, close, unload, and the callsign's label.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"

#include <cmath>

// Binds the window's events to the methods below and to the setup button; nothing else happens
// here, so the window's state is still unset until onLoad runs Form_Load.
void Capture::buildEntry() {
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onResize = [this] { Form_Resize(); };
    onDeactivate = [this] { Form_LostFocus(); };
    CaptureSetupCmd.onClick = [this] { CaptureSetupCmd_Click(); };
}

// Puts the state, timers and visibility of the window at their starting values. Everything runs in
// one try block: a step that throws skips all the steps after it, and the error is reported rather
// than passed on.
void Capture::Form_Load() {
    const Common::ProcedureScope scope("Capture");
    try {
        Common::DebugLog(scope.name());
        PrevLastEnabledRow = -1;
        LastCaptureHeight = -1;
        RowResizePending = false;
        Row.fill(0);
        Row[1] = 1;
        // The setup window has to be loaded before ShowNotesMockup is called on it further down.
        captureSetup().load();
        if (windowState() == 0)
            MeasureNonClientHeight();
        // The gap is the free space between the bottom of Callsign and the top of RST_rcvd. With
        // Callsign at 300 and 315 high, and RST_rcvd at 900, it is 900 - 300 - 315 = 285. Both
        // this and the left margin are read from the controls before the saved window position is
        // restored.
        CaptureRowGap = qint32(qRound(RST_rcvd.top() - Callsign.top() - Callsign.height()));
        CaptureLeftMargin = qint32(LookupCmd.left());
        Common::RestoreWindowPosition(*this);
        TabTrap.zOrder(1);
        NoDDECompletionCheck = false;
        // Intervals are set here once and the timers stay disabled until some event needs them;
        // CaptureClock is the one that starts running during the load.
        F10Timer.setInterval(250);
        F10Timer.setEnabled(false);
        SendkeyTimer.setInterval(1000);
        SendkeyTimer.setEnabled(false);
        QuestionMarkTimer.setInterval(1000);
        QuestionMarkTimer.setEnabled(false);
        QuestionLine.setVisible(false);
        for (Label* label : {&CallsignLabel, &FrequencyLabel, &ModeLabel, &DXCCLabel})
            label->setForeColor(kInvalidColour);
        CallsignLabel.setCaption(QStringLiteral("call"));
        CallLostFocusFlag = false;
        CallLostFocusTimer.setEnabled(false);
        CallLostFocusTimer.setInterval(500);
        StartupTimeChecked = false;
        CaptureClock.setInterval(1000);
        CaptureClock.setEnabled(true);
        ErrorTimer.setInterval(250);
        ErrorTimer.setEnabled(false);
        LogWatchdogTimer.setInterval(60000);
        LogWatchdogTimer.setEnabled(false);
        QSOStartTime.setVisible(false);
        QSOEndTime.setVisible(false);
        StartCmd.setVisible(true);
        EndCmd.setVisible(false);
        // Notes and the QSL message take turns: one pair of item and label is shown exactly when
        // the other is hidden, and the toggle's tooltip names the one a click would bring up.
        NotesVisible = CorvelModule::GetCaptureNotesVisible();
        Notes.setVisible(NotesVisible);
        NotesLabel.setVisible(NotesVisible);
        QSLMsg.setVisible(!NotesVisible);
        QSLMsgLabel.setVisible(!NotesVisible);
        NoteMsgToggle.setToolTipText(NotesVisible ? QStringLiteral("Click to display QSL msg")
                                                  : QStringLiteral("Click to display notes"));
        captureSetup().ShowNotesMockup(NotesVisible, NoteMsgToggle.toolTipText());
        LogShift = GridShift = SOTAShift = UDFBoxShift = 0;
        ErrorBlinkOn = false;
        SendkeyPending = false;
        LastWindowState = 1;
        LastAntPath.clear();
        LastPrimaryDXCCID = -1;
        LastSecondaryDXCCID = -1;
        CaptureSubdivisionSelectorLoaded = ARRLSectionShown = DOKShown = RegionShown = false;
        DecimalSeparator = LocaleInfo::GetLocaleDecimalSeparator();
        // A separator of "," gives 44 and "." gives 46. The empty check comes first because at(0)
        // must not be called on an empty string; 0 then stands for no separator.
        DecimalSeparatorCode = DecimalSeparator.isEmpty() ? 0 : DecimalSeparator.at(0).unicode();
        FreqLinkClosing = LookupBeforeLog = LookupOnCallsignExit = false;
        AudioState = 0;
        ServeCaptureTopic();
        Common::DebugLog(scope.name() + QStringLiteral(" complete"));
    } catch (const std::exception& e) {
        ResizeInProgress = false;
        scope.report(e);
    }
}

// Mode 0 is the operator closing the window from its own frame: the unload is cancelled and the
// window only hidden, so its contents survive. Any other mode leaves cancel alone, and the unload
// goes on to Form_Unload.
void Capture::Form_QueryUnload(int& cancel, int unloadMode) {
    const Common::ProcedureScope scope("Capture");
    scope.guard([&] {
        Common::DebugLog(scope.name());
        if (unloadMode != 0)
            return;
        // Set before the other steps, so that the window stays loaded even if saving the position
        // or the setting fails.
        cancel = 1;
        hide();
        Common::SaveWindowPosition(*this);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("CaptureVisible"),
                            QStringLiteral("False"));
        platform::forms::doEvents();
    });
}

// Reached when the unload was not cancelled; the position is saved here because Form_QueryUnload
// saves it only for mode 0.
void Capture::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    const Common::ProcedureScope scope("Capture");
    scope.guard([&] {
        Common::DebugLog(scope.name());
        Common::SaveWindowPosition(*this);
    });
}

void Capture::MeasureNonClientHeight() {
    // The height of the title bar and borders: the window's height less its
    // client area's. Measured at every layout, since the window system may
    // frame the window only once it is shown: a height taken before would
    // put the button row below the window's bottom edge.
    NonClientHeight = int(std::lround(height() - scaleHeight()));
}

// Bound to the window's deactivation, not to an item's loss of focus, so moving between items of
// this window does not clear the flag.
void Capture::Form_LostFocus() { CallKeyDownFlag = false; }

// Position and normal window state are set before show, so the setup window appears at its saved
// place even if it was last minimized.
void Capture::CaptureSetupCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        CaptureSetup& setup = captureSetup();
        setup.load();
        Common::RestoreWindowPosition(setup);
        setup.setWindowState(0);
        setup.show();
    });
}

// A hidden control keeps its old top, since only a visible one is moved. Labels sit 45 lower than
// the items of their row: with rowTop 1200 an item goes to 1200 and its label to 1245.
void Capture::UpdateControl(platform::forms::Control& control, bool visible, double rowTop, bool isLabel) {
    Common::ProcedureScope("Capture").guard([&] {
        control.setVisible(visible);
        if (visible)
            control.setTop(isLabel ? rowTop + 45 : rowTop);
    });
}
