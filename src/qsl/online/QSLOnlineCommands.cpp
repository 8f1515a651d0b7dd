/*
 * Sets up and runs the online part of the QSL tab's process frame for eQSL, LoTW, Club Log and
 * QRZ. The constructor places the controls and wires their events, and ShowFor then decides, on
 * each change of the QSL mode, which of them are visible and what they say. Several controls are
 * shared between the services, so their captions, texts and tips are set again for the service
 * chosen. The eQSL image commands take the key mask kept from the mouse press, refuse to start
 * while another command is in progress, and hold the command lock while they work.
 */
#include "qsl/online/QSLOnlineCommands.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Timers.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/logfile/LogSession.h"
#include "online/lotw/LotWQueueStatus.h"
#include "online/eqsl/eQSLClient.h"
#include "qsl/queue/DXQSLModule.h"
#include "platform/ui/Dialogs.h"
#include "qsl/QSLTab.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Compared with the whole mask, so CTRL together with another key counts as a plain click.
constexpr int kCtrl = 2;

bool commandInProgress() { return logSession().lock().commandInProgress(); }

} // namespace

// The order matters in places: the labels must exist before they are moved, buttons borrowed from
// elsewhere get their parent before their position, and ShowFor comes last, when everything it
// shows or moves is in place.
QSLOnlineCommands::QSLOnlineCommands(QSLTab& tab) : Frame(tab.ProcessFrame[0].widget()), tab_(tab) {
    // The four labels have fixed roles that ShowFor relies on: 0 is the upload date, 1 the caption
    // of UploadLocation, 2 the caption of UploadStationCallsign and 3 the LoTW queue's delay.
    for (int index = 0; index < 4; ++index)
        UploadInfo.add(index, Frame);
    // In the rows of the frame "Process QSLs and Addresses" (QSLTab.h).
    UploadInfo[0].move(120, QSLTab::kProcessUploadTop, 2400, 255);
    UploadInfo[0].setCaption(QStringLiteral("Upload Date"));
    UploadInfo[0].setToolTipText(QStringLiteral("the last time the above operation was performed"));
    UploadInfo[1].move(120, QSLTab::kProcessStationTop + 30, 1560, 255);
    UploadInfo[1].setCaption(QStringLiteral("Station Location"));
    UploadInfo[1].setVisible(false);
    UploadInfo[2].move(4440, QSLTab::kProcessStationTop + 30, 1440, 255);
    UploadInfo[2].setCaption(QStringLiteral("Station Callsign"));
    UploadInfo[2].setVisible(false);
    UploadInfo[3].move(5160, QSLTab::kProcessDatesTop, 2400, 255);
    UploadInfo[3].setToolTipText(QStringLiteral("click the 'Check LoTW Queue' button to display the estimated duration of "
                                                "the LoTW Queue at beginning of the last hour"));
    CheckLoTWQueueCmd.move(4980, QSLTab::kProcessSecondTop, 1980, QSLTab::kProcessButtonHeight);
    // The eQSL inbox has no QSO synchronisation: its image download takes
    // that place.
    DownLoadeQSLImagesCmd.move(2640, QSLTab::kProcessSecondTop, 1800, QSLTab::kProcessButtonHeight);
    // The current QSO's card image is the Online QSL panel's, in its eQSL
    // section right of CFM and VFY.
    const CommandButton& vfy = tab.eQSL_VFYCmd;
    // The position below is taken from the VFY button, so it only fits once both buttons have the
    // same parent.
    DisplayeQSLCommand.widget()->setParent(vfy.widget()->parentWidget());
    // The width is the caption's, rounded up to a multiple of 15 and never under 1200. A caption
    // of 1234 gives 83 * 15 = 1245, one of 1000 gives 1200.
    DisplayeQSLCommand.move(vfy.left() + vfy.width() + 60, vfy.top(),
                            std::max(1200.0, std::ceil(DisplayeQSLCommand.captionWidth() / 15) * 15), vfy.height());
    DisplayeQSLCommand.setVisible(true);
    UploadLocation.move(1740, QSLTab::kProcessStationTop, 2580, 285);
    UploadLocation.setToolTipText(QStringLiteral(
        "TQSL station location to be used in uploading QSOs to LotW (click to display the QSL Setup window's LotW tab "
        "where this setting can be modified)"));
    UploadStationCallsign.move(5940, QSLTab::kProcessStationTop, 1620, 285);
    UploadStationCallsign.setToolTipText(QStringLiteral(
        "station callsign specified by station location to be used in uploading QSOs to LotW (click to display the "
        "QSL Setup window's LotW tab where this setting can be modified)"));
    DisplayeQSLCommand.setToolTipText(QStringLiteral(
        "click to display an image of this eQSL, downloading it if not already present; CTRL-click to always "
        "download the image"));
    DownLoadeQSLImagesCmd.setToolTipText(QStringLiteral(
        "click to download an eQSL image for each QSO in the Log Page Display that has been confirmed via eQSL and "
        "whose image has not yet been downloaded; CTRL-click to download even if already downloaded"));
    // Both boxes only display a setting. It is changed in the QSL Setup window, which is why a
    // click is wired for them and the key events go to handlers that ignore them.
    UploadLocation.setLocked(true);
    UploadStationCallsign.setLocked(true);

    // The press is wired as well as the click, because only the press tells which keys were held.
    CheckLoTWQueueCmd.onMouseDown = [this](int b, int s, double x, double y) { CheckLoTWQueueCmd_MouseDown(b, s, x, y); };
    CheckLoTWQueueCmd.onClick = [this] { CheckLoTWQueueCmd_Click(); };
    // Where " Update Log" stands when the PC has no internet connection:
    // one of the two is offered under LoTW.
    UpdateFromLotWCmd.widget()->setParent(tab.ProcessFrame[0].widget());
    UpdateFromLotWCmd.setToolTipText(QStringLiteral("click to update the LotW status of every QSO in the Log Page Display"));
    UpdateFromLotWCmd.onClick = [this] { UpdateFromLotWCmd_Click(); };
    ClubLogQRZHomeCmd.move(3960, QSLTab::kProcessSecondTop, 1560, QSLTab::kProcessButtonHeight);
    ClubLogQRZHomeCmd.setToolTipText(QStringLiteral("click to display the Club Log home page"));
    ClubLogQRZHomeCmd.onClick = [this] { ClubLogQRZHomeCmd_Click(); };
    GetOQRSDate.move(2640, QSLTab::kProcessDatesTop, 2400, 255);
    GetOQRSDate.setCaption(QStringLiteral("Get OQRS Date"));
    GetOQRSDate.setToolTipText(
        QStringLiteral("\"date/time at which the 'Add OQRS' operation was last invoked; double-click to modify\""));
    GetOQRSDate.onClick = [this] { GetOQRSDate_Click(); };
    // One handler serves the whole array and gets the index of the label clicked.
    UploadInfo.bind(&Label::onClick, [this](int index) { UploadInfo_Click(index); });
    UploadLocation.onClick = [this] { UploadLocation_Click(); };
    UploadStationCallsign.onClick = [this] { UploadStationCallsign_Click(); };
    UploadLocation.onKeyDown = [](int& keyCode, int shift) { IgnoreKeyDown(keyCode, shift); };
    UploadStationCallsign.onKeyDown = [](int& keyCode, int shift) { IgnoreKeyDown(keyCode, shift); };
    UploadLocation.onKeyPress = [](int& keyAscii) { IgnoreKeyPress(keyAscii); };
    UploadStationCallsign.onKeyPress = [](int& keyAscii) { IgnoreKeyPress(keyAscii); };
    // Kept for DisplayeQSLCommand_Click, which compares it with kCtrl; the image download below
    // keeps its own mask, so the two do not disturb each other.
    DisplayeQSLCommand.onMouseDown = [this](int, int shift, double, double) { DisplayeQSLShift = static_cast<qint16>(shift); };
    DisplayeQSLCommand.onClick = [this] { DisplayeQSLCommand_Click(); };
    DownLoadeQSLImagesCmd.onMouseDown = [this](int, int shift, double, double) { DownLoadeQSLImagesShift = static_cast<qint16>(shift); };
    DownLoadeQSLImagesCmd.onClick = [this] { DownLoadeQSLImagesCmd_Click(); };
    // The tab keeps a callback to this object, and the timers a pointer to one of its labels. It
    // must therefore live as long as either of them can still use it.
    tab.onShowOnlineCommands = [this](int destination) { ShowFor(destination); };
    Timers::instance().queueDelayDisplay = &UploadInfo[3];
    // The callback only tells of later switches, so the mode already in force is applied once by
    // hand.
    ShowFor(DXQSLModule::GetCurrentQSLMode());
}

// Brings the frame in line with a QSL destination. It first sets visibility for every case,
// offline ones included, and then fills the captions, texts and tips for the online service. It
// can be called again at any time, as it derives everything from its argument, the options and the
// log's settings.
void QSLOnlineCommands::ShowFor(int destination) {
    const bool eqsl = destination == QSLTabLink::kQSLModeEQSL;
    const bool lotw = destination == QSLTabLink::kQSLModeLotW;
    const bool clubLog = destination == QSLTabLink::kQSLModeClubLog;
    const bool qrz = destination == QSLTabLink::kQSLModeQRZ;
    const bool online = eqsl || lotw || clubLog || qrz;
    UploadInfo[0].setVisible(online);
    UploadInfo[3].setVisible(lotw);
    CheckLoTWQueueCmd.setVisible(lotw);
    const platform::forms::CommandButton& updateLog = tab_.ProcessPrintedCmd;
    // The place is copied on each call, so the button follows wherever the tab has put its "Update
    // Log" button. It is at least as wide as that one and grows in steps of 15 when its own
    // caption needs more.
    UpdateFromLotWCmd.move(updateLog.left(), updateLog.top(),
                           std::max(updateLog.width(), std::ceil(UpdateFromLotWCmd.captionWidth() / 15) * 15),
                           updateLog.height());
    // Without an internet connection the run over the whole display is not offered, as each QSO
    // would need a query carried to another PC by hand.
    UpdateFromLotWCmd.setVisible(lotw && !Options::ManualQueryCheck());
    // eQSL shows its nickname here only when it has one (the tab's
    // NicknameUpdate decides).
    UploadLocation.setVisible(lotw || clubLog || qrz);
    UploadInfo[1].setVisible(lotw || clubLog || qrz);
    // Only LoTW needs this second box, since its first one holds a station location. For Club Log
    // and QRZ the first box already shows the station callsign.
    UploadStationCallsign.setVisible(lotw);
    UploadInfo[2].setVisible(lotw);
    // One button serves two services; caption, position and tip are switched together below and
    // have to stay in step.
    ClubLogQRZHomeCmd.setVisible(clubLog || qrz);
    ClubLogQRZHomeCmd.setCaption(clubLog ? QStringLiteral("Club Log Home") : QStringLiteral("QRZ Log"));
    // Club Log's home page button stands right of the OQRS date, QRZ's where
    // that date would be.
    ClubLogQRZHomeCmd.setLeft(clubLog ? 3960 : 2040);
    ClubLogQRZHomeCmd.setToolTipText(clubLog ? QStringLiteral("click to display the Club Log home page")
                                             : QStringLiteral("click to display your QRZ Log"));
    // Shown by every switch to Club Log; the Club Log callsign's changes
    // then show it only while "Download OQRS" is offered (QSL setup).
    GetOQRSDate.setVisible(clubLog);
    // The log is asked for a setting only while one is open. Without a log the caption stays as it
    // was.
    if (clubLog && CorvelModule::LogOpen())
        GetOQRSDate.setCaption(CorvelModule::SettingDateText(CorvelModule::GetLogSetting(QStringLiteral("OQRSGetQSLDate")), true));
    DownLoadeQSLImagesCmd.setVisible(eqsl);
    // For the other destinations the controls below are hidden, so their old captions can stay
    // until an online service is chosen again.
    if (!online)
        return;
    // A setting of no open log reads as empty.
    const bool logOpen = CorvelModule::LogOpen();
    // Gives the text of a date kept in the log's settings, or an empty text without an open log,
    // which blanks the label. QRZ passes true because its date is read through GetQRZLogSetting
    // and not as a plain log setting.
    auto stamp = [logOpen](const QString& name, bool perQRZStation = false) {
        if (!logOpen)
            return QString();
        return CorvelModule::SettingDateText(
            perQRZStation ? CorvelModule::GetQRZLogSetting(name) : CorvelModule::GetLogSetting(name), true);
    };
    // UploadLocation is left alone in this branch, unlike in the others, because it has just been
    // hidden for eQSL.
    if (eqsl) {
        UploadInfo[0].setCaption(stamp(QStringLiteral("eQSLUploadDate")));
        UploadInfo[0].setToolTipText(QStringLiteral("Date/time at which the QSOs were last uploaded to eQSL"));
    } else if (lotw) {
        UploadInfo[0].setCaption(stamp(QStringLiteral("LoTWUploadDate")));
        UploadInfo[0].setToolTipText(
            QStringLiteral("date/time at which the last ADIF file of QSOs destined for LotW was created"));
        // The box is shared with Club Log and QRZ. Text, tip and the caption in label 1 must all
        // be set in each of the three branches, or those of the service shown before would remain.
        UploadLocation.setText(Options::TQSLStationLocation());
        UploadLocation.setToolTipText(QStringLiteral(
            "TQSL station location to be used in uploading QSOs to LotW (click to display the QSL Setup window's LotW "
            "tab where this setting can be modified)"));
        UploadInfo[1].setCaption(QStringLiteral("Station Location"));
    } else if (clubLog) {
        UploadInfo[0].setCaption(stamp(QStringLiteral("ClubLogUploadDate")));
        UploadInfo[0].setToolTipText(QStringLiteral(
            "Date/time at which the QSOs were last uploaded to Club Log using the 'Upload Club Log' function"));
        UploadLocation.setText(Options::ClubLogCallsign());
        UploadLocation.setToolTipText(QStringLiteral(
            "Station Callsign to use when uploading QSOs to Club Log and syncing with Club Log (click to display the "
            "QSL Setup window's Club Log tab where this setting can be modified)"));
        UploadInfo[1].setCaption(QStringLiteral("Station Callsign"));
    } else {
        // QRZ is reached by elimination: the return above leaves four services, and three are
        // dealt with. A further service added to the online test needs a branch of its own, or it
        // would be given QRZ's texts.
        UploadInfo[0].setCaption(stamp(QStringLiteral("QRZUploadDate"), true));
        UploadInfo[0].setToolTipText(QStringLiteral("Date/time at which a QSO was last uploaded to QRZ"));
        UploadLocation.setText(Options::QRZLogbookStationCallsignCombo());
        UploadLocation.setToolTipText(QStringLiteral(
            "Station Callsign that specifies the QRZ Logbook to use when uploading QSOs to QRZ and syncing with QRZ "
            "(click to display the QSL Setup window's QRZ tab where this setting can be modified)"));
        UploadInfo[1].setCaption(QStringLiteral("Station Callsign"));
    }
}

// Takes no lock and changes no pointer itself; CheckLoTWQueueCmd_Click does both around the call.
void QSLOnlineCommands::CheckLoTWQueue() { LOTW::CheckLoTWQueue(); }

void QSLOnlineCommands::DisplayeQSLCommand_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (commandInProgress())
            return;
        // With no QSO in the display there is none whose card could be shown. This is settled
        // before the lock is taken, so the return has nothing to give back.
        const dao::Recordset shown = logSession().display().displayRecordset();
        if (!shown.isOpen() || shown.recordCount() == 0)
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // True asks for a new download even if the image is already there.
        eQSL::DisplayQSL(DisplayeQSLShift == kCtrl);
        lock.reset();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// The operator confirms which images are fetched: with Ctrl every eQSL
// confirmation's, otherwise only those not downloaded yet.
void QSLOnlineCommands::DownLoadeQSLImagesCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain", "DownLoadeQSLImagesCmd_Click");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (commandInProgress())
            return;
        // Read once, before any dialog opens, so that the question put to the operator and the
        // download that follows go by the same choice.
        const bool all = DownLoadeQSLImagesShift == kCtrl;
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString title = QStringLiteral("Varnoke: Confirm eQSL image download");
        // Invalid items of the current QSO end the command before the question is asked.
        if (!CorvelModule::CurrentQSOItemsValid(title, platform::vbYesNo))
            return;
        const QString question =
            all ? QStringLiteral("Download eQSL images for all QSOs in the Log Page Display that have been confirmed via "
                                 "eQSL, whether or not their images have already been downloaded?")
                : QStringLiteral("Download eQSL images for the QSOs in the Log Page Display that have been confirmed via "
                                 "eQSL and whose images have not yet been downloaded?");
        if (dialogs.msgBox(question, platform::vbYesNo, title) != platform::vbYes)
            return;
        // The lock, the hourglass and the disabled frame come only after a Yes; a declined
        // question changes nothing.
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        tab_.QSLModeFrame.setEnabled(false);
        eQSL::DownLoadLogPageeQSLImages(all);
        // Given back before the frame is enabled, so a command clicked there next does not find
        // this one still in progress.
        lock.reset();
        tab_.QSLModeFrame.setEnabled(true);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    } catch (const std::exception& e) {
        scope.report(e);
        // A failure in the download skips the lines above, so frame and pointer are put back here
        // as well. The lock follows when the method ends, after the report.
        tab_.QSLModeFrame.setEnabled(true);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
}
