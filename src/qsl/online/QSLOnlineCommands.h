#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

class QSLTab;
class QWidget;

// The QSL tab's commands of the online uploads, in the tab's first process
// frame beside its synchronisation commands: the last upload and LoTW's
// queue delay with Check LoTW Queue, the eQSL card images' download and the
// LoTW upload panel's station location and callsign; and the current QSO's
// eQSL card image in the Online QSL panel.
class QSLOnlineCommands {
public:
    using CommandButton = platform::forms::CommandButton;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;

    explicit QSLOnlineCommands(QSLTab& tab);
    QSLOnlineCommands(const QSLOnlineCommands&) = delete;
    QSLOnlineCommands& operator=(const QSLOnlineCommands&) = delete;

    // The tab's first process frame, which holds these commands.
    QWidget* const Frame;
    // 0 the last upload to the destination, 3 LoTW's queue delay.
    platform::forms::ControlArray<Label> UploadInfo;
    CommandButton CheckLoTWQueueCmd{Frame, QStringLiteral("Check LoTW Queue")};
    // The current QSO's eQSL card image; it stands in the Online QSL panel's
    // eQSL section, beside that section's CFM and VFY.
    CommandButton DisplayeQSLCommand{Frame, QStringLiteral("Display image")};
    CommandButton DownLoadeQSLImagesCmd{Frame, QStringLiteral("Download Images")};
    TextBox UploadLocation{Frame};
    TextBox UploadStationCallsign{Frame};

    // A LoTW query for every QSO of the Log Page Display (QSLLotWUpdate.cpp);
    // offered under LoTW while the PC has an internet connection.
    CommandButton UpdateFromLotWCmd{Frame, QStringLiteral("Update from LoTW")};

    // Club Log's home page or the operator's QRZ logbook page (their
    // addresses are settings of section "Services"); shown for those two.
    CommandButton ClubLogQRZHomeCmd{Frame, QStringLiteral("Home")};
    // The start of the next OQRS download, which a click edits (Club Log).
    Label GetOQRSDate{Frame};
    // QSLPanelOnline.cpp: the handlers of the QSL panels' online controls.
    void ClubLogQRZHomeCmd_Click();
    void GetOQRSDate_Click();
    // The configuration window's page of the destination's service.
    void UploadInfo_Click(int index);
    void UploadLocation_Click();
    void UploadStationCallsign_Click();
    // No keystroke changes the two boxes.
    static void IgnoreKeyDown(int& keyCode, int shift);
    static void IgnoreKeyPress(int& keyAscii);

    // The commands of the destination: the images' download for eQSL, the
    // queue delay for LoTW, the last upload for both.
    void ShowFor(int destination);
    void CheckLoTWQueue();
    // Check LoTW Queue; a Ctrl-press opens LoTW's queue-status page instead
    // (once: the recorded key state is then cleared).
    void CheckLoTWQueueCmd_MouseDown(int button, int shift, double x, double y);
    void CheckLoTWQueueCmd_Click();
    // Queries LoTW for the current QSO of the Log Page Display and applies
    // the answer: action 4 that QSO alone, 5 one QSO of a run over the
    // display (first for its first QSO). The caller holds the command lock.
    void LotWUpdate(qint16 action, const QString& downloadFile, const QString& resultsFile, bool first);
    // The log grid's pop-up "Update from LoTW" (the current QSO's edits settled).
    void popLoWUpdate();
    void UpdateFromLotWCmd_Click();
    void DisplayeQSLCommand_Click();
    void DownLoadeQSLImagesCmd_Click();

private:
    QSLTab& tab_;
    qint16 DisplayeQSLShift = 0;
    qint16 DownLoadeQSLImagesShift = 0;
    qint16 CheckLoTWQueueShift = 0;
};

namespace dao {
class Recordset;
}

// The parts of an Update from LoTW's request, of the QSO of the row.
namespace QSLLotWUpdate {
// The query items appended to LoTW's report address, each value escaped.
QString PerQSOQuery(const QString& call, const QString& band, double begin, const QString& stationCallsign);
// The criteria that select the one QSO.
QString UpdateFilter(const QString& call, const QString& band, const QString& mode, double begin,
                     const QString& stationCallsign);
// "yyyy-mm-dd hh:nn:ss call band mode : not accepted".
QString InitialStatus(const dao::Recordset& rs);
} // namespace QSLLotWUpdate

// The QSL tab's online commands (the main window makes and owns them;
// defined with the window).
QSLOnlineCommands& qslOnlineCommands();
