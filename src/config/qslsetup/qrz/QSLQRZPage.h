#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "QRZ": the QRZ logbooks (a station
// callsign and its API key each, kept in the log's "QRZLogKeys" row) and the
// upload and synchronisation options. Made and owned by the window
// (QSLSetup::qrzPage()).
class QSLQRZPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLQRZPage(QSLSetup& window, QWidget* client);
    QSLQRZPage(const QSLQRZPage&) = delete;
    QSLQRZPage& operator=(const QSLQRZPage&) = delete;

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    Frame QRZFrame{client(), QStringLiteral("QRZ Logbook Selection")};
    Label QRZLogbookStationCallsignLabel{QRZFrame.widget(), QStringLiteral("QRZ Logbook Selector")};
    ComboBox QRZLogbookStationCallsignCombo{QRZFrame.widget(), ComboBox::DropDownList, true};
    Label QRZLogbookKeyLabel{QRZFrame.widget(), QStringLiteral("Logbook API Key")};
    TextBox QRZLogbookAPIKey{QRZFrame.widget()};
    CommandButton UpdateQRZLogbookKeyCmd{QRZFrame.widget(), QStringLiteral("Update")};
    CommandButton AddQRZLogbookKeyCmd{QRZFrame.widget(), QStringLiteral("New")};
    CommandButton DeleteQRZLogbookKeyCmd{QRZFrame.widget(), QStringLiteral("Remove")};
    // Shows the key while it is held down.
    CommandButton QRZLogbookKeyRevealCmd{QRZFrame.widget(), QStringLiteral("Show")};
    // The hidden combined list: "<callsign>|<API key>" per station callsign.
    ComboBox QRZLogbookCombinedCallsignKeyCombo{QRZFrame.widget(), ComboBox::DropDownList, true};
    CheckBox QRZAutoUploadCheck{QRZFrame.widget(), QStringLiteral("Auto upload *")};
    CheckBox ReportUnmatchedQRZQSLs{QRZFrame.widget(), QStringLiteral("Alert if QRZ reports QSOs not present in your log *")};
    CheckBox QRZSyncQSOsEnabled{QRZFrame.widget(), QStringLiteral("Provide \"Sync QRZ QSOs\" function *")};
    CheckBox QRZIncludeSecondsCheck{QRZFrame.widget(), QStringLiteral("Include seconds in uploaded QSOs *")};
    void QRZAutoUploadCheck_Click();
    void QRZIncludeSecondsCheck_Click();
    void ReportUnmatchedQRZQSLs_Click();
    Label QRZStoredNote{QRZFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    // Empties the QRZ station-callsign selector and the combined list.
    void ClearQRZLogbookKeys();
    // Fills both from the log's "QRZLogKeys" row: "<call|key>" entries.
    void LoadQRZLogbookKeys();
    // Adds the station callsign and its API key (see QSLSetupLink); a key
    // holding "<" or ">" is refused with a message.
    void AddQRZLogbookKey(const QString& callsign, const QString& key);
    // The logbooks as the log's "QRZLogKeys" row keeps them (QSLSetupQRZKeys.cpp).
    void SaveQRZLogbookKeys();
    // The key box's key for the selected callsign; the selected logbook removed.
    void UpdateQRZLogbookKeyCmd_Click();
    void DeleteQRZLogbookKeyCmd_Click();
    // "New": the dialog that asks for a station callsign and its key.
    void AddQRZLogbookKeyCmd_Click();
    void QRZLogbookStationCallsignCombo_Click();
    // Stored (unless the log's settings are being loaded); with QRZ as the
    // QSL destination the QSL tab's Sync QSOs button follows the box.
    void QRZSyncQSOsEnabled_Click();

    // The window's construction steps.
    void layoutQRZPage(QWidget* page);
    void buildQRZPage();
    void wireQRZKeys();

private:
    // Writes a per-log option unless changes are being ignored (the window's).
    void store(const QString& name, const QString& value);
};
