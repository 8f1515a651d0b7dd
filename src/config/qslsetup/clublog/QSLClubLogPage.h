#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "Club Log": the account and upload
// options, the inbound OQRS options and what the main window shows of them.
// Made and owned by the window (QSLSetup::clubLogPage()).
class QSLClubLogPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLClubLogPage(QSLSetup& window, QWidget* client);
    QSLClubLogPage(const QSLClubLogPage&) = delete;
    QSLClubLogPage& operator=(const QSLClubLogPage&) = delete;

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    // The "Club Log" tab (QSLSetupClubLog.cpp): the account, upload and
    // inbound OQRS options; "*" marks an option kept in the open log.
    Frame ClubLogFrame{client(), QStringLiteral("Club Log")};
    Label ClubLogCallsignLabel{ClubLogFrame.widget(), QStringLiteral("Callsign *")};
    TextBox ClubLogCallsign{ClubLogFrame.widget()};
    Label ClubLogEmailAddressLabel{ClubLogFrame.widget(), QStringLiteral("Email *")};
    TextBox ClubLogEmailAddress{ClubLogFrame.widget()};
    Label ClubLogPasswordLabel{ClubLogFrame.widget(), QStringLiteral("Password *")};
    TextBox ClubLogPassword{ClubLogFrame.widget()};
    CommandButton DisplayClubLogPassword{ClubLogFrame.widget(), QStringLiteral("?")};
    CheckBox ClubLogAutoUploadCheck{ClubLogFrame.widget(), QStringLiteral("Auto upload *")};
    CheckBox ClubLogIncludeSecondsCheck{ClubLogFrame.widget(), QStringLiteral("Include seconds in uploaded QSOs *")};
    // Files of 250 QSOs instead of 5000 in a batch upload.
    CheckBox ClubLogSlow{ClubLogFrame.widget(), QStringLiteral("Slow net")};
    // A reply read to its end completes a request without waiting for the
    // close; not shown, and checked at every start.
    CheckBox ClubAltFileUploadCheck{ClubLogFrame.widget(), QStringLiteral("Alt")};
    // The sent items set to 'R' when OQRS requests are downloaded.
    Frame InboundOQRSFrame{ClubLogFrame.widget(), QStringLiteral("Inbound OQRS")};
    CheckBox OQRSSetQSLSentCheck{InboundOQRSFrame.widget(), QStringLiteral("Set 'QSL Sent' to 'R' *")};
    CheckBox OQRSSeteQSLQSLSentCheck{InboundOQRSFrame.widget(), QStringLiteral("Set 'eQSL QSL Sent' to 'R' *")};
    CheckBox OQRSSetLoTWQSLSentCheck{InboundOQRSFrame.widget(), QStringLiteral("Set 'LotW QSL Sent' to 'R' *")};
    Label ClubLogStoredNote{ClubLogFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    // Slow net and Alt as stored (Alt always checked).
    void LoadClubLogSettings();
    void ClubLogEmailAddress_Change();
    void ClubLogPassword_Change();
    // The callsign stored; where the main window's QSL tab and pop-up menu
    // name it, and the inbound OQRS button, follow (also while a log's
    // values are loaded).
    void ClubLogCallsign_Change();
    // Typed callsigns are upper case, without blanks.
    void ClubLogCallsign_KeyPress(int& keyAscii);
    void ClubLogAutoUploadCheck_Click();
    void ClubLogSlow_Click();
    void ClubAltFileUploadCheck_Click();
    // The three OQRS options (0 QSL Sent, 1 eQSL QSL Sent, 2 LoTW QSL Sent).
    void OQRSCheck_Click(int option);
    // The items the checked OQRS options set, with their dates, and without.
    QString EnabledOQRSItems();
    QString EnabledOQRSSentItems();
    // Clears the sent items the three options choose in every logged QSO
    // (QSLSetupOQRSRequests.cpp); enabled while one of them is checked.
    CommandButton OQRSClearRequestsCmd{InboundOQRSFrame.widget(), QStringLiteral("Clear Selected Requests")};
    void OQRSClearRequestsCmd_Click();
    void UpdateOQRSClearRequestsCmd();
    // A changed Club Log callsign shown where the QSL tab names it.
    void ShowClubLogCallsign();

    // The window's construction steps.
    void layoutClubLogPage(QWidget* page);
    void buildClubLogPage();
    void wireOQRSRequests();
    void wireClubLog();

private:
    // Writes a per-log option unless changes are being ignored (the window's).
    void store(const QString& name, const QString& value);
    // The inbound OQRS button enabled by the callsign and options, and the
    // OQRS date shown with it while Club Log is the QSL destination.
    void enableInboundOQRS();
};
