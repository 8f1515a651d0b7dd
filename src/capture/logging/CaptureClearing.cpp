// The Capture window's clearing operations: one item table serves the three
// that empty items, the others build on them (Clear, Ctrl+Q, the commands of
// the siblings), and the audio of an unlogged QSO is dropped.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"
#include "capture/QSOAudioLink.h"

#include "common/ErrorLog.h"
#include "common/CommandLockScope.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "qsl/FieldEditor.h"
#include "reference/lookups/POTASOTALookup.h"

namespace {

// The operations of the item table.
enum Operation { NonFreq = 0, Location = 1, Reset = 2 };


// Empties the Capture window's controls for a new QSO, a new location or a reset.
// EmptyCaptureItems holds the single ordered item list, and the operation number passed by its
// three thin callers decides which conditional groups run beside the items emptied in every case.
// ClearCaptureFields adds the two frequencies to the non-frequency operation; QuickClear and
// ClearCmd_Click end the QSO's timing and audio before they call it. The button also takes the
// command lock, may ask for confirmation and resets the log display filter.
void emptyText(platform::forms::TextBox& box) { box.setText(QString()); }
void noSelection(platform::forms::ComboBox& list) {
    // A list already at -1 is left alone, so clearing an empty list assigns nothing.
    if (list.listIndex() != -1)
        list.setListIndex(-1);
}
// A selector that also takes typed text: no selection, then no text.
void emptyTyped(platform::forms::ComboBox& list) {
    // Typed text that matches no entry has index -1, so dropping the selection would leave it
    // standing; the text is therefore read afresh afterwards.
    noSelection(list);
    if (!list.text().isEmpty())
        list.setText(QString());
}
void unchecked(platform::forms::CheckBox& box) { box.setValue(0); }

} // namespace

void Capture::buildClearing() {
    ClearCmd.onClick = [this] { ClearCmd_Click(); };
    // The click handler gets no shift state, so the one from the mouse press is kept for
    // ClearCmd_Click to compare with 4.
    ClearCmd.onMouseDown = [this](int, int shift, double, double) { ClearShift = shift; };
}

// One of n, l and r is true for each operation, and an unguarded line runs for all three. With
// Location (1) the callsign, reports and notes stay while name, QTH, DXCC, grids and bearing go;
// with Reset (2) the mode, bearing and antenna path stay.
void Capture::EmptyCaptureItems(int operation) {
    const bool n = operation == NonFreq;
    const bool l = operation == Location;
    const bool r = operation == Reset;
    // 1-2: the field editor closed without saving; the error display ended.
    if (FieldEditorActive) {
        // The editor is reached only if its default instance exists; the flag is dropped either
        // way, so it cannot outlive an editor that is gone.
        if (platform::forms::hasDefaultInstance<FieldEditor>())
            fieldEditor().DeactivateFieldEditor();
        FieldEditorActive = false;
    }
    ClearErrors();
    if (n || r)
        for (TextBox* box : {&Callsign, &RST_rcvd, &RST_sent})
            emptyText(*box);
    emptyText(OpName);
    emptyText(QTH);
    if (n)
        noSelection(Mode);
    if (n || r)
        emptyText(Notes);
    if (n)
        noSelection(myQTHid);
    noSelection(DXCC);
    for (TextBox* box : {&Grid, &Grid2, &Grid3, &Grid4, &Latitude, &Longitude})
        emptyText(*box);
    noSelection(State);
    emptyText(Primary);
    noSelection(County);
    emptyText(Secondary);
    if (n || r) {
        emptyTyped(QSLMsg);
        emptyTyped(SatNameCombo);
        emptyTyped(SatModeCombo);
    }
    emptyText(IOTA);
    emptyText(SOTA);
    if (n || r)
        for (TextBox* box : {&Contest, &ContestTX, &ContestRX})
            emptyText(*box);
    emptyText(QSLVia);
    if (n || r)
        unchecked(QSLRequest);
    for (TextBox* box : {&QSLAddress, &eMail, &Web})
        emptyText(*box);
    unchecked(BuroCheck);
    if (n || l) {
        emptyText(Bearing);
        noSelection(AntPath);
    }
    unchecked(LotWMemberCheck);
    unchecked(eQSLMemberCheck);
    for (TextBox* box : {&DXCCID, &CQ, &ITU, &SOTA})
        emptyText(*box);
    if (n || r)
        emptyText(TXPower);
    noSelection(ArrlSectionCombo);
    noSelection(ContCombo);
    if (n)
        emptyText(WPX);
    for (TextBox* box : {&LotWText, &eQSLText, &DOK, &Region})
        emptyText(*box);
    if (n || l) {
        OpenDOKCmd.setVisible(false);
        OpenCQWAECmd.setVisible(false);
    }
    CallsignLabel.setCaption(QStringLiteral("call"));
    if (n || r) {
        // LogCmd_Click goes by the visibility of these two: a hidden start makes the begin time
        // equal the end, and a hidden end takes the current time. Hiding them thus discards the
        // old times without touching the stored values.
        QSOStartTime.setVisible(false);
        QSOEndTime.setVisible(false);
        StartCmd.setVisible(true);
        EndCmd.setVisible(false);
    }
    if (n)
        LastQSOInfo.setCaption(QString());
    // 29: the call's cleared colours (plain white, whatever the normal
    // background colour is).
    Callsign.setForeColor(DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayFontColorConfirmed));
    Callsign.setFontBold(false);
    Callsign.setBackColor(kWhite);
    LastAntPath.clear();
    if (n || r) {
        // LogCmd_Click logs the box, not the list, so emptying the list alone could leave an old
        // value to be logged.
        for (int i = 0; i <= 7; ++i) {
            noSelection(CaptureUDFCombo[i]);
            emptyText(CaptureUDFBox[i]);
        }
        emptyTyped(SatNameCombo);
        emptyTyped(SatModeCombo);
    }
    if (n) {
        POTAModule::ClearCapturePOTAValid();
        SOTAModule::ClearCaptureSOTAValid();
    }
}

// Ends what LogCmd_Click begins when it enables ErrorTimer over invalid items; with the timer
// already off it merely repeats the resize.
void Capture::ClearErrors() {
    Common::ProcedureScope("Capture").guard([&] {
        ErrorTimer.setEnabled(false);
        Form_Resize();
    });
}

// An unfinished recording is abandoned, a finished but unlogged one deleted, and a logged one
// kept; these three states then return to AudioReady, and any other state returns untouched. With
// automatic start and stop off nothing is done, so a recording run by hand survives the clearing.
void Capture::ClearCaptureAudio() {
    Common::ProcedureScope("Capture").guard([&] {
        QSOAudioLink& audio = Link<QSOAudioLink>::current();
        if (!audio.CurrentRecordingOptions().autoStartStop)
            return;
        switch (AudioState) {
        case AudioRecording:
            audio.AbandonRecording(QStringLiteral("VRXQSOsound"));
            break;
        case AudioRecorded:
            // A recording that cannot be deleted is left where it is.
            audio.DeleteRecording(audio.GetLastAudioPathname());
            break;
        case AudioLogged: break;
        default: return;
        }
        AudioState = AudioReady;
        UpdateQSOAudioState();
    });
}

void Capture::ClearNonFreqCaptureFields() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.ClearNonFreqCaptureFields"));
        EmptyCaptureItems(NonFreq);
    });
}

void Capture::ClearLocationCaptureFields() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.ClearLocationCaptureFields"));
        EmptyCaptureItems(Location);
    });
}

void Capture::ResetCaptureFields() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.ResetCaptureFields"));
        EmptyCaptureItems(Reset);
    });
}

void Capture::ClearCaptureFields() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.ClearCaptureFields"));
        ClearNonFreqCaptureFields();
        Frequency.setText(QString());
        RX_Frequency.setText(QString());
    });
}

void Capture::QuickClear() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.QuickClear"));
        CorvelModule::SetCaptureQSOActive(false);
        // A new QSO starts with no timing: its received report may set its start.
        TimingState = TimingNone;
        ClearCaptureAudio();
        ClearCaptureFields();
        // The clearing is complete by now, so a failure to move the focus is ignored.
        try {
            FocusCallsign();
        } catch (const std::exception&) {
        }
    });
}

void Capture::ClearCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        Common::DebugLog(QStringLiteral("Capture.ClearCmd_Click"));
        // LogCmd_Click must free the lock before it calls this handler, or the call would end
        // here.
        if (logSession().lock().commandInProgress())
            return;
        const Common::CommandLockScope<CommandLock> lock(logSession().lock());
        // A shift state of 4 or a switched-off option skips the question, and only a No stops the
        // clearing.
        if (ClearShift != 4 && Options::CaptureClearCheck() &&
            platform::Dialogs::current().msgBox(QStringLiteral("Clear the Capture window?"), platform::vbYesNo,
                                                QStringLiteral("Varnoke")) == platform::vbNo)
            return;
        TimingState = TimingNone;
        CorvelModule::SetCaptureQSOActive(false);
        ClearCaptureAudio();
        ClearCaptureFields();
        CaptureMainLink& main = Link<CaptureMainLink>::current();
        // The focus mode is set to 0 while the filter is cleared and then put back, so the
        // operator's setting survives.
        const int focusMode = main.GetRowColFocus();
        captureNotices().setRowColFocus(0);
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        display.FilterClear(false);
        captureNotices().setRowColFocus(focusMode);
        captureNotices().setFilterBox(QString());
        display.RestoreLogPosition();
        FocusCallsign();
    });
}
