// The Capture window's commands that its keys start: begin and end, clear,
// and the slot of the comment and the QSL message.
#include "capture/Capture.h"
#include "capture/CaptureSetup.h"

#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "reference/MobileCallsigns.h"
#include "logdb/QSOEditState.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"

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

void Capture::SetStartTime() {
    try {
        QSOStart = UTC::CurrentTime();
        Common::DebugLog(QStringLiteral("Capture.SetStartTime"));
        showTime(*this, QSOStartTime, QStringLiteral("began "), QSOStart);
        StartCmd.setVisible(false);
        QSOEndTime.setVisible(false);
        QSOStartTime.setVisible(true);
        EndCmd.setVisible(true);
        TimingState = TimingBegun;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.SetStartTime"));
    }
}

void Capture::SetEndTime() {
    try {
        QSOEnd = UTC::CurrentTime();
        showTime(*this, QSOEndTime, QStringLiteral("ended "), QSOEnd);
        QSOEndTime.setVisible(true);
        QSOEndTime.zOrder(0);
        EndCmd.setVisible(false);
        StartCmd.setVisible(true);
        TimingState = TimingEnded;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.SetEndTime"));
    }
}

void Capture::ClearCaptureFields() {
    for (TextBox* box : {&Callsign, &RST_sent, &RST_rcvd, &OpName, &QTH, &Primary, &Secondary, &QSLVia, &DOK,
                         &Region, &Grid, &CQ, &ITU, &IOTA, &Bearing, &TXPower, &Notes, &Contest, &ContestTX,
                         &ContestRX, &Grid2, &Grid3, &Grid4, &SOTA, &DXCCText, &StateText, &CountyText,
                         &ModeText, &QSLAddress, &DXCCID, &Cont, &QSLMsgText, &AntPathString, &LotWText, &eMail,
                         &Web, &eQSLText, &SpecialCallsignTags, &Latitude, &Longitude, &WPX, &Frequency,
                         &RX_Frequency})
        box->setText(QString());
    for (ComboBox* box : {&DXCC, &State, &County, &ContCombo, &ArrlSectionCombo, &AntPath, &SatNameCombo,
                          &SatModeCombo})
        box->setListIndex(-1);
    QSLMsg.setText(QString());
    for (int i = 0; i <= 7; ++i) {
        CaptureUDFCombo[i].setListIndex(-1);
        CaptureUDFBox[i].setText(QString());
    }
    for (CheckBox* box : {&QSLRequest, &BuroCheck, &LotWMemberCheck, &eQSLMemberCheck})
        box->setValue(0);
    PreviousAntPath.clear();
    LastQSOInfo.setCaption(QString());
    FieldEditorActive = false;
    ClearErrors();
}

void Capture::QuickClear() {
    try {
        ClearCaptureFields();
        if (Callsign.visible())
            Callsign.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.QuickClear"));
    }
}

void Capture::ClearCmd_Click() {
    ShellLink& shell = Link<ShellLink>::current();
    try {
        Common::DebugLog(QStringLiteral("Capture.ClearCmd_Click"));
        if (shell.MainCommandInProgress())
            return;
        shell.SetCommandInProgress(true);
        shell.SetMousePointer(ShellLink::vbHourglass);
        if (ClearCmdShift != 4 && Options::CaptureClearCheck() &&
            platform::Dialogs::current().msgBox(QStringLiteral("Clear the Capture window?"), platform::vbYesNo,
                                                QStringLiteral("Varnoke")) == platform::vbNo) {
            shell.SetCommandInProgress(false);
            shell.SetMousePointer(ShellLink::vbDefault);
            return;
        }
        TimingState = TimingNone;
        QSOStartTime.setVisible(false);
        QSOEndTime.setVisible(false);
        EndCmd.setVisible(false);
        StartCmd.setVisible(true);
        AudioState = 0;
        ClearCaptureFields();
        LogDisplayLink& display = Link<LogDisplayLink>::current();
        display.FilterClear(false);
        display.RestoreLogPosition();
        if (Callsign.visible())
            Callsign.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.ClearCmd_Click"));
    }
    shell.SetCommandInProgress(false);
    shell.SetMousePointer(ShellLink::vbDefault);
}

void Capture::NoteMsgToggle_Click() {
    int state = 0;
    try {
        Common::DebugLog(QStringLiteral("Capture.NoteMsgToggle_Click"));
        if (!Notes.visible() && !QSLMsg.visible())
            return; // row 10 is off
        state = 1;
        NotesVisible = !NotesVisible;
        Notes.setVisible(NotesVisible);
        NotesLabel.setVisible(NotesVisible);
        state = 2;
        QSLMsg.setVisible(!NotesVisible);
        QSLMsgLabel.setVisible(!NotesVisible);
        state = 3;
        platform::forms::Control& shown = NotesVisible ? static_cast<platform::forms::Control&>(Notes) : QSLMsg;
        state = NotesVisible ? 4 : 6;
        NoteMsgToggle.setToolTipText(NotesVisible ? QStringLiteral("Click to display QSL msg")
                                                  : QStringLiteral("Click to display notes"));
        state = NotesVisible ? 5 : 7;
        try {
            shown.setFocus();
        } catch (const std::exception&) {
        }
        try {
            captureSetup().ShowNotesMockup(NotesVisible, NoteMsgToggle.toolTipText());
            CorvelModule::UUpdateCaptureNotesVisible(NotesVisible);
        } catch (const std::exception&) {
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.NoteMsgToggle_Click, State = ") + QString::number(state));
    }
}

void Capture::ClearErrors() {
    try {
        ErrorTimer.setEnabled(false);
        Form_Resize();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.ClearErrors"));
    }
}

void Capture::LookupCmd_Click() {
    try {
        if (Link<ShellLink>::current().MainCommandInProgress())
            return;
        Common::DebugLog(QStringLiteral("Capture.LookupCmd_Click"));
        DoLookup(true, LookupShift == 4, LookupShift == 4, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.LookupCmd_Click"));
    }
}

void Capture::SpotCmd_Click() {
    // Spotting belongs to the Capture entry; the modifiers stay remembered.
    Common::DebugLog(QStringLiteral("Capture.SpotCmd_Click, SpotCmdShift = ") + QString::number(SpotCmdShift));
}

void Capture::LogCmd_Click() {
    ShellLink& shell = Link<ShellLink>::current();
    int state = 0;
    try {
        if (shell.MainCommandInProgress())
            return;
        shell.SetCommandInProgress(true);
        state = 1;
        const QString call = Callsign.text().trimmed();
        const bool noEntityNeeded = CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) ||
                                    CorvelModule::AeronauticalQSO(call);
        if (DXCC.text().isEmpty() && !noEntityNeeded) {
            if (LookupBeforeLog) {
                state = 2;
                LookupBeforeLog = false;
                shell.SetCommandInProgress(false);
                CallLostFocusFlag = true;
                RST_sent_GotFocus();
                shell.SetCommandInProgress(true);
            }
            if (DXCC.text().isEmpty()) {
                Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: no DXCC Prefix specified"));
                platform::Dialogs::current().msgBox(
                    QStringLiteral("Unable to Log QSO because no DXCC Prefix has been specified"), platform::vbOKOnly);
                LookupBeforeLog = false;
                shell.SetCommandInProgress(false);
                return;
            }
        }
        LookupBeforeLog = false;
        state = 3;
        if (BadFields()) {
            ErrorTimer.setEnabled(true);
            shell.SetCommandInProgress(false);
            return;
        }
        ClearErrors();
        state = 4;
        // Creating the QSO in the log is the Capture entry's.
        Common::DebugLog(QStringLiteral("Capture.LogCmd_Click, LogCmdShift = ") + QString::number(LogCmdShift));
        shell.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        LookupBeforeLog = false;
        Common::ReportError(e, QStringLiteral("Capture.LogCmd_Click debug state = ") + QString::number(state));
        shell.SetCommandInProgress(false);
    }
}
