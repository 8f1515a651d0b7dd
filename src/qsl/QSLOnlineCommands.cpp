/*
 * Runs the QSL tab's buttons for eQSL synchronization, eQSL card images, LoTW's queue delay and
 * printing the queue. The constructor places the controls and ties their events to the methods
 * below. A mouse press stores the shift state, which the click after it reads. The commands return
 * at once while the shell's command-in-progress flag is set, and set it themselves before long
 * work; CheckLoTWQueue instead disables the tab's QSLModeFrame while it runs. Standard exceptions
 * are caught and reported in each command, so they do not reach the event loop.
 */
#include "qsl/QSLOnlineCommands.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "common/Timers.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/ShellLink.h"
#include "online/LotWQueueStatus.h"
#include "online/eQSLClient.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "qsl/DXQSLModule.h"
#include "qsl/QSLQueueUploads.h"
#include "qsl/QSLTab.h"

namespace {

// Compared for equality, not tested as a bit, so Ctrl counts only when it is held alone: Shift and
// Ctrl together give 3 in the usual mask and do not match.
constexpr int kCtrl = 2;

bool commandInProgress() { return Link<ShellLink>::current().MainCommandInProgress(); }

} // namespace

// The handlers capture this object's address, including those set on the tab's own print button,
// so the object must live as long as any of these buttons can fire.
QSLOnlineCommands::QSLOnlineCommands(QWidget* qslPage, QSLTab& tab) : QSLPage(qslPage), tab_(tab) {
    ProcessFrame.move(3240, 2640, 7860, 1440);
    QWidget* inside = ProcessFrame.widget();
    ProcessOnlineQSLCmd.move(120, 240, 1500, 345);
    GetQSLDate.move(120, 660, 2400, 255);
    GetQSLDate.setToolTipText(QStringLiteral("date and time of the last synchronization; double-click to change it"));
    // The labels must exist before the lines below index them. Labels 1 and 2 are created only to
    // keep the numbering and stay hidden.
    for (int index = 0; index < 4; ++index)
        UploadInfo.add(index, inside);
    UploadInfo[0].move(1740, 300, 2400, 255);
    UploadInfo[0].setToolTipText(QStringLiteral("date and time of the last upload"));
    UploadInfo[1].setVisible(false);
    UploadInfo[2].setVisible(false);
    UploadInfo[3].move(4260, 660, 1800, 255);
    UploadInfo[3].setToolTipText(QStringLiteral("click the 'Check LoTW Queue' button to display the estimated duration of "
                                                "the LoTW Queue at beginning of the last hour"));
    CheckLoTWQueueCmd.move(4260, 240, 1500, 345);
    DisplayeQSLCommand.move(6060, 240, 1620, 345);
    DownloadImagesCmd.move(6060, 660, 1620, 345);
    UploadLocation.move(120, 1020, 3600, 285);
    UploadLocation.setToolTipText(QStringLiteral("the TQSL station location of LoTW uploads"));
    UploadStationCallsign.move(3840, 1020, 1800, 285);
    UploadStationCallsign.setToolTipText(QStringLiteral("the station callsign of LoTW uploads"));
    UploadLocation.setLocked(true);
    UploadStationCallsign.setLocked(true);

    ProcessOnlineQSLCmd.onMouseDown = [this](int, int shift, double, double) { ProcessOnlineQSLCmd_MouseDown(shift); };
    ProcessOnlineQSLCmd.onClick = [this] { ProcessOnlineQSLCmd_Click(); };
    GetQSLDate.onDblClick = [this] { GetQSLDate_DblClick(); };
    CheckLoTWQueueCmd.onClick = [this] { CheckLoTWQueue(); };
    DisplayeQSLCommand.onMouseDown = [this](int, int shift, double, double) { ImageCommandShift = shift; };
    DisplayeQSLCommand.onClick = [this] { DisplayeQSLCommand_Click(); };
    DownloadImagesCmd.onMouseDown = [this](int, int shift, double, double) { ImageCommandShift = shift; };
    DownloadImagesCmd.onClick = [this] { DownloadImagesCmd_Click(); };
    tab.PrintQSLQueueCmd.onMouseDown = [this](int, int shift, double, double) { PrintQSLQueueCmd_MouseDown(shift); };
    tab.PrintQSLQueueCmd.onClick = [this] { PrintQSLQueueCmd_Click(); };
    // The timers are given the label's address, so the label has to stay alive for as long as they
    // may write to it.
    Timers::instance().queueDelayDisplay = &UploadInfo[3];
}

void QSLOnlineCommands::ProcessOnlineQSLCmd_MouseDown(int shift) { ProcessOnlineQSLShift = shift; }

void QSLOnlineCommands::ProcessOnlineQSLCmd_Click() {
    try {
        if (commandInProgress())
            return;
        // Only the eQSL destination is synchronized by this method; any other leaves a line in the
        // debug log and starts nothing.
        if (DXQSLModule::GetCurrentQSLMode() != QSLTabLink::kQSLModeEQSL) {
            Common::DebugLog(QStringLiteral("CorvelMain.ProcessOnlineQSLCmd_Click: the destination has no synchronization here"));
            return;
        }
        if (!Link<CurrentQSOLink>::current().ValidFields(false))
            return;
        // Set only after all the checks, because their early returns do not clear it. After a
        // normal return of DownloadInbox this method leaves the flag alone; it clears it only on
        // an exception.
        Link<ShellLink>::current().SetCommandInProgress(true);
        ProcessFrame.setCaption(QStringLiteral("Sync eQSL QSLs"));
        eQSL::DownloadInbox(ProcessOnlineQSLShift == kCtrl);
        // Forgets Ctrl, so that a later click without a mouse press before it, such as one from
        // the keyboard, counts as a plain one.
        ProcessOnlineQSLShift = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ProcessOnlineQSLCmd_Click"));
        // The exception may have come after the flag was set, and a flag left set would make the
        // commands here return without doing anything.
        Link<ShellLink>::current().SetCommandInProgress(false);
    }
}

void QSLOnlineCommands::GetQSLDate_DblClick() {
    try {
        if (commandInProgress() || DXQSLModule::GetCurrentQSLMode() != QSLTabLink::kQSLModeEQSL)
            return;
        // The stamp that eQSL gives is proposed first; the label's text serves only when that
        // stamp is empty.
        QString proposal = eQSL::GetPreviousQSLDateTimeStamp();
        if (proposal.isEmpty())
            proposal = GetQSLDate.caption();
        const QString answer = platform::Dialogs::current().inputBox(
            QStringLiteral("Specify the date and time of the last eQSL synchronization"), QStringLiteral("Varnoke"),
            proposal);
        double when = 0;
        // An empty answer, or one that neither parser understands, leaves both the setting and the
        // label as they were. The locale's own date format is tried only after the first parser
        // fails.
        if (answer.isEmpty() || !(platform::ole::parse(answer, when) || Common::LocaleTextToDate(answer, when)))
            return;
        // The log keeps the ISO form, which does not depend on the locale, while the label shows
        // the same moment in the panel's format.
        CorvelModule::UpdateLogSetting(QStringLiteral("eQSLGetQSLDate"), platform::ole::isoDateTime(when));
        GetQSLDate.setCaption(PanelFormat::FormatDate(when, QStringLiteral("ddddd  hh:nn:ss")));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.GetQSLDate_DblClick"));
    }
}

void QSLOnlineCommands::CheckLoTWQueue() {
    try {
        // Keeps the frame from being used while the duration is fetched. The catch has to enable
        // it again as well, since an exception skips the line after the call.
        tab_.QSLModeFrame.setEnabled(false);
        LOTW::GetQueueDuration();
        tab_.QSLModeFrame.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.CheckLoTWQueue"));
        Link<ShellLink>::current().SetCommandInProgress(false);
        tab_.QSLModeFrame.setEnabled(true);
    }
}

void QSLOnlineCommands::DisplayeQSLCommand_Click() {
    try {
        if (commandInProgress())
            return;
        ShellLink& shell = Link<ShellLink>::current();
        shell.SetCommandInProgress(true);
        // Both image buttons store their shift state in the same field, so the value is that of
        // the last press on either of them.
        eQSL::DisplayQSL(ImageCommandShift == kCtrl);
        // Unlike the synchronization, the image commands clear the flag themselves as soon as the
        // call returns.
        shell.SetCommandInProgress(false);
        ImageCommandShift = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DisplayeQSLCommand_Click"));
        Link<ShellLink>::current().SetCommandInProgress(false);
    }
}

void QSLOnlineCommands::DownloadImagesCmd_Click() {
    try {
        if (commandInProgress())
            return;
        ShellLink& shell = Link<ShellLink>::current();
        shell.SetCommandInProgress(true);
        eQSL::DownLoadLogPageeQSLImages(ImageCommandShift == kCtrl);
        shell.SetCommandInProgress(false);
        ImageCommandShift = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DownloadImagesCmd_Click"));
        Link<ShellLink>::current().SetCommandInProgress(false);
    }
}

void QSLOnlineCommands::PrintQSLQueueCmd_MouseDown(int shift) { PrintQSLQueueShift = shift; }

void QSLOnlineCommands::PrintQSLQueueCmd_Click() {
    try {
        if (commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false))
            return;
        const int destination = DXQSLModule::GetCurrentQSLMode();
        // Club Log and QRZ go on even with nothing queued. With a count of 0, eQSL shows the
        // message and stops here, while Club Log reaches PrintQSLQueue.
        if (destination != QSLTabLink::kQSLModeClubLog && destination != QSLTabLink::kQSLModeQRZ &&
            DXQSLModule::QSLQueueCount() <= 0) {
            platform::Dialogs::current().msgBox(QStringLiteral("the QSL Queue is empty"), platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return;
        }
        Link<ShellLink>::current().SetCommandInProgress(true);
        DXQSLModule::PrintQSLQueue(QString(), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.PrintQSLQueueCmd_Click"));
        Link<ShellLink>::current().SetCommandInProgress(false);
    }
}
