// The Capture callsign item: its typed characters (upper case, the "?" of
// an uncopied character and its delay, "!" for a callsign of no entity),
// Enter with and without contest mode, its key-down commands, and its
// change (the red label, the width check, the automatic recording).
#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"
#include "capture/QSOAudioLink.h"

#include "logdb/logfile/LogFile.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/siblings/SiblingCommands.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/lookups/POTASOTALookup.h"

// The key handlers receive the key by reference: setting it to 0 swallows it, and a changed value
// is what gets typed.
void Capture::buildCallsign() {
    Callsign.onChange = [this] { Callsign_Change(); };
    Callsign.onKeyPress = [this](int& keyAscii) { Callsign_KeyPress(keyAscii); };
    Callsign.onKeyDown = [this](int& keyCode, int shift) { Callsign_KeyDown(keyCode, shift); };
    QuestionMarkTimer.onTimer = [this] { QuestionMarkTimer_Timer(); };
}

void Capture::Callsign_Change() {
    Common::ProcedureScope("Capture").guard([&] {
        const QString call = Callsign.text();
        // Returns before the recording test, so emptying the item never starts a recording.
        if (call.isEmpty()) {
            CallsignLabel.setForeColor(kInvalidColour);
            CallsignLabel.setCaption(QStringLiteral("call"));
            return;
        }
        // A new callsign starts the recording of its QSO.
        QSOAudioLink& audio = Link<QSOAudioLink>::current();
        const QSOAudioLink::RecordingOptions options = audio.CurrentRecordingOptions();
        // The recording state is not among the three accepted ones, so further characters of the
        // same callsign do not start it again.
        if ((AudioState == AudioReady || AudioState == AudioRecorded || AudioState == AudioLogged) &&
            options.autoStartStop && options.device >= 0 && !DDEClientModule::GetCaptureTirroletSlavery() &&
            !Link<ShellLink>::current().GetInitializing()) {
            // AudioState changes only when the start succeeded; after a failure the next change of
            // the callsign tries again.
            if (audio.StartRecording(QStringLiteral("VRXQSOsound"), options.device)) {
                AudioState = AudioRecording;
                UpdateQSOAudioState();
            }
        }
        CorvelModule::CheckFieldOverflow(call, Item::Call, CallsignLabel, true);
        // A call that needs no entity clears the red label. Otherwise the label turns red only
        // while no entity is shown, and a chosen entity leaves its colour alone.
        if (CorvelModule::AeronauticalQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::IgnoreQSO(call))
            DXCCLabel.setForeColor(0);
        else if (DXCC.text().isEmpty())
            DXCCLabel.setForeColor(kInvalidColour);
    });
}

void Capture::Callsign_KeyPress(int& keyAscii) {
    const Common::ProcedureScope scope("Capture");
    try {
        // The apostrophe is swallowed before anything else, so it leaves the lookup's colour and
        // results standing.
        if (keyAscii == '\'') {
            keyAscii = 0;
            return;
        }
        Callsign.setForeColor(DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayFontColorConfirmed));
        Callsign.setFontBold(false);
        if (Navigate(keyAscii)) {
            keyAscii = 0;
            return;
        }
        // Ctrl+C only copies, so it must not reach ClearPreviousLookup at the end.
        if (keyAscii == 3)
            return;
        if (keyAscii == 13) {
            const bool contest = Options::ContestOptionCheck(0);
            Common::DebugLog(QStringLiteral("Capture.Callsign_Keypress: KeyAscii = 13, ContestOptionCheck(contestmodeoption) = ") +
                             QString::number(contest ? 1 : 0));
            // While a log command is in progress, Enter starts no lookup and moves no focus.
            if (logSession().lock().commandInProgress())
                return;
            if (!contest) {
                // Outside contest mode Enter moves on to the sent report. When that item is hidden
                // it cannot take the focus, so its focus handler is called directly after the
                // lost-focus timer is started.
                if (RST_sent.visible()) {
                    RST_sent.setFocus();
                } else {
                    CallLostFocusFlag = true;
                    CallLostFocusTimer.setEnabled(true);
                    RST_sent_GotFocus();
                    if (DXCC.visible())
                        DXCC.setFocus();
                }
            } else {
                const QString call = Callsign.text();
                if (!CorvelModule::IgnoreQSO(call)) {
                    DDEClientModule::SpotStation(call);
                    if (Options::AutoSpotOnCaptureAcquisitionCheck())
                        SpotCapture(call, Frequency.text(), RX_Frequency.text(), Mode.text(), Grid.text(), 4, 0);
                }
                // Logging by the user is blocked while the lookup runs. The handler at the end
                // unblocks it too, or an exception in DoLookup would leave it blocked.
                DDEServerModule::EnableUserLoggingActions(false);
                DoLookup(false, false, false, false);
                DDEServerModule::EnableUserLoggingActions(true);
                if (Options::CapturePropagationCheck())
                    DDEClientModule::RequestPropagationPrediction(Frequency.text());
                if (ContestRX.visible())
                    ContestRX.setFocus();
            }
            keyAscii = 0;
            return;
        }
        // Code 1 is Ctrl+A; Callsign_KeyDown has the selecting to do, so the character is only
        // swallowed here.
        if (keyAscii == 1) {
            keyAscii = 0;
            return;
        }
        // At the start of the item "!" sets the entity to none at once. It returns before
        // ClearPreviousLookup, which would empty the code 0 just set.
        if (keyAscii == '!') {
            if (Callsign.selStart() == 0) {
                if (DXCC.listCount() > 0)
                    DXCC.setListIndex(0);
                DXCCID.setText(QStringLiteral("0"));
                DXCCLabel.setForeColor(0);
            }
            return;
        }
        // A space is never typed: it ends the "?" delay early, so that the next character fills in
        // the first "?".
        if (keyAscii == ' ') {
            QuestionMarkTimer_Timer();
            keyAscii = 0;
            return;
        }
        keyAscii = QChar(keyAscii).toUpper().unicode();
        // Has to follow the conversion to upper case, since the character may be put into the text
        // directly from here.
        QuestionMarkReplacement(keyAscii);
        ClearPreviousLookup();
    } catch (const std::exception& e) {
        scope.report(e);
        DDEServerModule::EnableUserLoggingActions(true);
        QuestionLine.setVisible(false);
    }
}

// While the timer runs, characters are typed normally and each restarts the delay. Once it has
// stopped, the next character replaces the first "?": with "W?AB" in the item, "1" gives "W1AB"
// and the cursor goes to position 4.
void Capture::QuestionMarkReplacement(int& keyAscii) {
    const QChar c(keyAscii);
    const bool question = c == QLatin1Char('?');
    // Backspace and the other control codes (Ctrl+V, Ctrl+X, Ctrl+Z) are no
    // character: they neither fill in a "?" nor restart its delay.
    const bool control = keyAscii < 32;
    if (!question && !control && !QuestionMarkTimer.enabled()) {
        const QString text = Callsign.text();
        const qsizetype at = text.indexOf(QLatin1Char('?'));
        if (at >= 0) {
            QString replaced = text;
            replaced[at] = c;
            // The character is already in the text; left in place, the key would be typed a second
            // time.
            keyAscii = 0;
            Callsign.setText(replaced);
            Callsign.setSelStart(int(replaced.size()));
            Callsign.setSelLength(0);
        }
        return;
    }
    if (question || (!control && Callsign.text().contains(QLatin1Char('?')))) {
        // Stopped first, so that each character gets the full delay again. If the option holds no
        // number or one below 1, the timer stays off and the next character fills in the "?" at
        // once.
        QuestionMarkTimer.setEnabled(false);
        bool ok = false;
        // The delay is in seconds: 32 gives 32000 ms, which still fits, while 33 throws and is
        // handled in Callsign_KeyPress.
        const int delay = Options::CaptureQuestionMarkDelay().trimmed().toShort(&ok);
        if (ok && delay >= 1) {
            // The interval is a 16-bit count of milliseconds.
            if (delay > 32)
                throw std::overflow_error("Overflow");
            QuestionMarkTimer.setInterval(delay * 1000);
            QuestionMarkTimer.setEnabled(true);
            QuestionLine.setVisible(true);
        }
    }
}

// Removes what the last lookup showed as soon as the callsign changes, so that its data is not
// taken for the new call's.
void Capture::ClearPreviousLookup() {
    CallsignLabel.setCaption(QStringLiteral("call"));
    Callsign.setBackColor(kWhite);
    for (TextBox* box : {&LotWText, &eQSLText, &QSLAddress, &eMail, &Web})
        box->setText(QString());
    // With a valid park or summit reference, the entity, zones, continent, section and references
    // are kept.
    if (POTAModule::GetCapturePOTAValid() || SOTAModule::GetCaptureSOTAValid())
        return;
    DXCC.setListIndex(-1);
    for (TextBox* box : {&DXCCID, &CQ, &ITU})
        box->setText(QString());
    ContCombo.setListIndex(-1);
    ArrlSectionCombo.setListIndex(-1);
    SOTA.setText(QString());
    const int pota = CorvelModule::GetPOTAField();
    // The option may name an item outside the eight user-defined ones; the test keeps the array
    // index within 0 to 7.
    if (pota >= Item::FirstUserDefined && pota <= Item::FirstUserDefined + 7)
        CaptureUDFBox[pota - Item::FirstUserDefined].setText(QString());
}

void Capture::QuestionMarkTimer_Timer() {
    Common::ProcedureScope("Capture").guard([&] {
        QuestionMarkTimer.setEnabled(false);
        QuestionLine.setVisible(false);
    });
}

void Capture::Callsign_KeyDown(int& keyCode, int shift) {
    Common::ProcedureScope("Capture").guard([&] {
        CallKeyDownFlag = true;
        int s = shift;
        HandleFunctionKeyDown(keyCode, s);
        // F5 to F12 end here and so do not mark the QSO as active.
        if (keyCode >= 116 && keyCode <= 123)
            return;
        // Shift+Enter is noted here because the key press handler gets only the character, not the
        // shift state.
        if (keyCode == 13 && shift == 1)
            LookupShift = 1;
        if (shift == kAltMask && AltNavigate(keyCode))
            return;
        if (shift == kCtrlMask && keyCode == 65) {
            Callsign.setSelStart(0);
            Callsign.setSelLength(int(Callsign.text().size()));
        }
        // Shift, Ctrl, Alt, Caps Lock, the Windows keys and the menu key enter nothing, so
        // pressing one alone does not make the QSO active.
        static const int kModifierKeys[] = {16, 17, 18, 20, 91, 92, 93};
        if (std::find(std::begin(kModifierKeys), std::end(kModifierKeys), keyCode) == std::end(kModifierKeys))
            CorvelModule::SetCaptureQSOActive(true);
        // Esc (27) and Insert (45) run the handlers of two buttons, after which the focus returns
        // to the callsign.
        if (keyCode == 27) {
            CallsignQueryCmd_Click();
            FocusCallsign();
        } else if (keyCode == 45) {
            StartCmd_Click();
            FocusCallsign();
        }
    });
}

void Capture::LookupFromOtherWindow() {
    try {
        // No key was pressed in this window, so the QSO is marked active here; the lookup then
        // runs as for Enter in contest mode, without the spotting and the focus change.
        CorvelModule::SetCaptureQSOActive(true);
        DDEServerModule::EnableUserLoggingActions(false);
        DoLookup(false, false, false, false);
        DDEServerModule::EnableUserLoggingActions(true);
        if (Options::CapturePropagationCheck())
            DDEClientModule::RequestPropagationPrediction(Frequency.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.LookupFromOtherWindow"));
        // Without this an exception in DoLookup would leave the logging actions disabled.
        DDEServerModule::EnableUserLoggingActions(true);
    }
}
