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
// queue delay with Check LoTW Queue, the eQSL card image commands and the
// LoTW upload panel's station location and callsign.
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
    CommandButton DisplayeQSLCommand{Frame, QStringLiteral("Display image")};
    CommandButton DownloadImagesCmd{Frame, QStringLiteral("Download Images")};
    TextBox UploadLocation{Frame};
    TextBox UploadStationCallsign{Frame};

    // The commands of the destination: the image commands for eQSL, the
    // queue delay for LoTW, the last upload for both.
    void ShowFor(int destination);
    void CheckLoTWQueue();
    void DisplayeQSLCommand_Click();
    void DownloadImagesCmd_Click();

private:
    QSLTab& tab_;
    int ImageCommandShift = 0;
};

// The QSL tab's online commands (the main window makes and owns them;
// defined with the window).
QSLOnlineCommands& qslOnlineCommands();
