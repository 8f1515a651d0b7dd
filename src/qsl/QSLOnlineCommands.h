#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

class QSLTab;
class QWidget;

// The QSL tab's commands of the online services: the process frame with
// Sync eQSL QSLs and the date of the last synchronisation, the last upload
// and LoTW's queue delay with Check LoTW Queue, the eQSL card image commands
// and the LoTW upload panel's station location and callsign; and the
// handling of the queue's print/upload button for the online destinations.
class QSLOnlineCommands {
public:
    using CommandButton = platform::forms::CommandButton;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;

    QSLOnlineCommands(QWidget* qslPage, QSLTab& tab);
    QSLOnlineCommands(const QSLOnlineCommands&) = delete;
    QSLOnlineCommands& operator=(const QSLOnlineCommands&) = delete;

    QWidget* const QSLPage;
    // The first process frame, "Process QSLs and Addresses": captioned by
    // the operation under way or its result.
    platform::forms::Frame ProcessFrame{QSLPage, QStringLiteral("Process QSLs and Addresses")};
    CommandButton ProcessOnlineQSLCmd{ProcessFrame.widget(), QStringLiteral("Sync eQSL QSLs")};
    // The date of the last eQSL synchronisation ("ddddd  hh:nn:ss"); a
    // double-click sets it by hand.
    Label GetQSLDate{ProcessFrame.widget()};
    // 0 the last upload to the destination, 3 LoTW's queue delay.
    platform::forms::ControlArray<Label> UploadInfo;
    CommandButton CheckLoTWQueueCmd{ProcessFrame.widget(), QStringLiteral("Check LoTW Queue")};
    CommandButton DisplayeQSLCommand{ProcessFrame.widget(), QStringLiteral("Display image")};
    CommandButton DownloadImagesCmd{ProcessFrame.widget(), QStringLiteral("Download Images")};
    TextBox UploadLocation{ProcessFrame.widget()};
    TextBox UploadStationCallsign{ProcessFrame.widget()};

    void ProcessOnlineQSLCmd_MouseDown(int shift);
    void ProcessOnlineQSLCmd_Click();
    void GetQSLDate_DblClick();
    void CheckLoTWQueue();
    void DisplayeQSLCommand_Click();
    void DownloadImagesCmd_Click();
    void PrintQSLQueueCmd_MouseDown(int shift);
    void PrintQSLQueueCmd_Click();
    // The Shift/Ctrl/Alt state recorded when the queue's print or upload
    // button was pressed.
    int GetPrintQSLQueueShift() const { return PrintQSLQueueShift; }

private:
    QSLTab& tab_;
    int ProcessOnlineQSLShift = 0;
    int PrintQSLQueueShift = 0;
    int ImageCommandShift = 0;
};

// The QSL tab's online commands (the main window makes and owns them;
// defined with the window).
QSLOnlineCommands& qslOnlineCommands();
