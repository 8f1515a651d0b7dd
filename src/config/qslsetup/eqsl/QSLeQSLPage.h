#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "eQSL": the account, the QTH
// nickname, the inbox's match window and download, the card images and the
// AG membership update. Made and owned by the window (QSLSetup::eqslPage()).
class QSLeQSLPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLeQSLPage(QSLSetup& window, QWidget* client);
    QSLeQSLPage(const QSLeQSLPage&) = delete;
    QSLeQSLPage& operator=(const QSLeQSLPage&) = delete;

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    Frame eQSLFrame{client(), QStringLiteral("eQSL")};
    Label eQSLNameLabel{eQSLFrame.widget(), QStringLiteral("Username *")};
    TextBox eQSLName{eQSLFrame.widget()};
    Label eQSLPasswordLabel{eQSLFrame.widget(), QStringLiteral("Password")};
    TextBox eQSLPassword{eQSLFrame.widget()};
    CommandButton DisplayeQSLPassword{eQSLFrame.widget(), QStringLiteral("?")};
    // The eQSL account is set in the account window.
    CommandButton eQSLUpdateCmd{eQSLFrame.widget(), QStringLiteral("Update")};
    // The account boxes take no typing: Update shows the account window
    // (kind "eQSL"), which only while a log is open sets them.
    void eQSLUpdateCmd_Click();
    // The eQSL upload's restriction to the log's eQSL user, offered once the
    // log names one.
    void ShowUploadEQSLUserOnlyCheck();
    Label eQSLNicknameLabel{eQSLFrame.widget(), QStringLiteral("QTH Nickname *")};
    TextBox eQSLNickname{eQSLFrame.widget()};
    CheckBox UploadEQSLUserOnlyCheck{eQSLFrame.widget(),
                                     QStringLiteral("Don't upload QSOs whose station callsign isn't the specified Username")};
    CheckBox UseMyQTHeQSLNicknameCheck{
        eQSLFrame.widget(), QStringLiteral("Use each QSO's myQTHID as its QTH Nickname when uploading or exporting")};
    // The inbox's match window in minutes (registry Configuration\eQSLMatchMins).
    Label eQSLMatchMinsLabel{
        eQSLFrame.widget(),
        QStringLiteral("Maximum time difference for considering a downloaded QSL to match a logged QSO (minutes)")};
    TextBox eQSLMatchMins{eQSLFrame.widget()};
    // Digits and Backspace only.
    void eQSLMatchMins_KeyPress(int& keyAscii);
    // Process an inbox file saved by hand instead of asking the service.
    CheckBox ManualeQSLDownloadCheck{eQSLFrame.widget(),
                                     QStringLiteral("Prompt for a file holding the contents of the eQSL inbox")};
    // The main window's eQSL synchronisation button tells which the option asks for.
    void ManualeQSLDownloadCheck_Click();
    // Card images kept in the folder (registry Configuration\eQSLImagePathname).
    Frame eQSLImagesFrame{eQSLFrame.widget(), QStringLiteral("eQSL Images")};
    CheckBox RetaineQSLImagesCheck{eQSLImagesFrame.widget(), QStringLiteral("Retain eQSL images")};
    Label eQSLimagePathnameLabel{eQSLImagesFrame.widget(), QStringLiteral("eQSL image folder pathname")};
    TextBox eQSLimagePathname{eQSLImagesFrame.widget()};
    // The folder chooser for the images' folder; a cancelled chooser changes
    // nothing (the registry copy is written when the window unloads).
    CommandButton SelecteQSLImageFolder{eQSLImagesFrame.widget(), QStringLiteral("Select")};
    void SelecteQSLImageFolder_Click();

    // Refresh the eQSL Member items of the Log Page Display's QSOs from the
    // membership database, after a question, under the command lock.
    CommandButton UpdateeQSLMembershipCmd{eQSLFrame.widget(), QStringLiteral("Update eQSL AG Membership")};
    void UpdateeQSLMembershipCmd_Click();

    // The note on the options marked "*".
    Label eQSLStoredNote{eQSLFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    // Every new QSO asks for an eQSL.
    CheckBox eQSLRequestAllCheck{eQSLFrame.widget(),
                                 QStringLiteral("Initialize eQSL Sent to 'R' for each logged or imported QSO")};
    // The QSOs logged from the Capture window are uploaded to eQSL once written.
    CheckBox AutoeQSLCheck{eQSLFrame.widget(), QStringLiteral("Upload each QSO logged via the Capture window to eQSL")};

    // The window's construction steps.
    void buildeQSLPage();
    void wireeQSLPage();
    void layouteQSLPage(QWidget* page);

private:
    // Writes a per-log option unless changes are being ignored (the window's).
    void store(const QString& name, const QString& value);
};
