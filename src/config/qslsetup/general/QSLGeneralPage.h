#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "General": the QSL queue's filling
// (the request letter of outgoing cards, Add Needed's awards, Sent Via marks
// and variants, Add Requested's options, the QSL date format), the services
// Sync All covers, and the options every service shares. Made and owned by
// the window (QSLSetup::generalPage()).
class QSLGeneralPage {
public:
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using Frame = platform::forms::Frame;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;
    using OptionButton = platform::forms::OptionButton;
    using CommandButton = platform::forms::CommandButton;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLGeneralPage(QSLSetup& window, QWidget* client);
    QSLGeneralPage(const QSLGeneralPage&) = delete;
    QSLGeneralPage& operator=(const QSLGeneralPage&) = delete;

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    CheckBox AddRequestedNoConfirmation{client(), QStringLiteral("Add Requested never request confirmation")};
    // A LoTW confirmation counts like a card for the queue's QSL received status.
    CheckBox ConsiderLotWConfirmationsCheck{
        client(), QStringLiteral("Consider LoTW confirmations in outgoing card/label QSL? 'please!/thanks!' decisions")};
    // Announce, once per service, a change of an item of a logged QSO that
    // was already uploaded to Club Log, eQSL, LoTW or QRZ.
    CheckBox PrompteQSLLoTWChange{client(), QStringLiteral("Prompt when modifying QSOs already uploaded")};
    // The QSL request and bureau boxes of the Capture window preset at every
    // lookup (rows of QSLSetupOptionRows.h).
    CheckBox SetCaptureQSLRequestCheck{client(), QStringLiteral("Preset 'QSL Requested' checkbox ")};
    CheckBox SetCaptureBuroCheck{client(), QStringLiteral("Preset 'use buro' checkbox")};
    // Shows the Configuration window on its first tab.
    CommandButton ConfigLogCmd{client(), QStringLiteral("Config")};
    void ConfigLogCmd_Click();
    // QSOs whose callsigns begin with "!" may be uploaded and queued.
    CheckBox UploadCallsignExclamationQSOs{client(), QStringLiteral("Upload QSOs whose callsigns begin with !")};

    // The QSL queue's filling (QSLQueueOptions.cpp), kept in the program's
    // settings (section "Configuration").
    Frame QueueOptionsFrame{client(), QStringLiteral("QSL Queue")};
    CheckBox SayPleaseIfNotConfirmedCheck{
        QueueOptionsFrame.widget(), QStringLiteral("Outgoing QSLs request confirmation unless already confirmed")};
    // Cards, labels and the address report confirm several QSOs of one
    // station per QSL.
    CheckBox MultiQSOQSLCheck{QueueOptionsFrame.widget(), QStringLiteral("Confirm multiple QSOs per QSL")};
    CheckBox DefaultRequestQSLSentCheckbox{QueueOptionsFrame.widget(),
                                           QStringLiteral("Initialize QSL Sent to 'R' for each imported QSO")};
    Frame AddNeededFrame{QueueOptionsFrame.widget(), QStringLiteral("Add Needed")};
    Frame AddNeededAwardsFrame{AddNeededFrame.widget(), QStringLiteral("Awards")};
    // 0 DXCC, 1 WAZ, 2 CQ DX, 3 WPX, 4 IOTA, 5 VUCC, 6 WAC, 7 USA-CA, 8 CQ Field, 9 WAS, 10 TRGA.
    ControlArray<CheckBox> AddNeededAwardCheck;
    CheckBox AddNeededSetQSLSentViaBuroCheck{AddNeededFrame.widget(),
                                             QStringLiteral("Add Needed sets Sent Via to 'B' (for Bureau)")};
    CheckBox AddNeededSetQSLSentViaDirectCheck{AddNeededFrame.widget(),
                                               QStringLiteral("Add Needed sets Sent Via to 'D' (for Direct mail)")};
    CheckBox AddNeededSetQSLSentViaElectronicCheck{AddNeededFrame.widget(),
                                                   QStringLiteral("Add Needed sets Sent Via to 'E' (for EFT)")};
    CheckBox AddNeededSetQSLSentViaReplyCardCheck{
        AddNeededFrame.widget(), QStringLiteral("Add Needed sets Sent Via to 'R' (for Reply Card)")};
    CheckBox AddNeededAllQSOs{AddNeededFrame.widget(), QStringLiteral("Add Needed requests all with same call")};
    CheckBox AddNeededAllQSOsMgr{AddNeededFrame.widget(), QStringLiteral("Add Needed requests all with same mgr")};
    // Add Requested's options (its never-request box is made above).
    Frame AddRequestedFrame{QueueOptionsFrame.widget(), QStringLiteral("Add Requested")};
    CheckBox AddRequestedNoDupBandModes{AddRequestedFrame.widget(), QStringLiteral("Add Requested no dup band-modes")};
    // At most one of the three is checked: checking one clears the others.
    CheckBox AddRequestedSetQSLSentViaBuroCheck{AddRequestedFrame.widget(),
                                                QStringLiteral("Add Requested sets Sent Via to 'B' (for Bureau)")};
    CheckBox AddRequestedSetQSLSentViaDirectCheck{
        AddRequestedFrame.widget(), QStringLiteral("Add Requested sets Sent Via to 'D' (for Direct mail)")};
    CheckBox AddRequestedSetQSLSentViaElectronicCheck{
        AddRequestedFrame.widget(), QStringLiteral("Add Requested sets Sent Via to 'E' (for Electronic File Transfer)")};
    Frame QSLDateFormatFrame{QueueOptionsFrame.widget(), QStringLiteral("QSL date format")};
    // 0 "dd-mmm-yy" in the system's month names, 1 in English, 2 ISO 8601.
    ControlArray<OptionButton> QSLDateFormatButton;
    void QSLDateFormatButton_Click(int index);
    // Stored at once; checking WAZ while its realtime tracking is off warns.
    void AddNeededAwardCheck_Click(int index);
    void AddRequestedNoConfirmation_Click();

    // The frame "Sync All" (QSLSyncAll.cpp): which services a Sync All run
    // covers: 0 eQSL, 1 LoTW, 2 the uploads to Club Log and QRZ (enabled
    // while 3 or 4 is ticked), 3 Club Log, 4 QRZ; each kept in section
    // "Configuration" as "SyncAllService" and its index.
    Frame SyncAllFrame{client(), QStringLiteral("Sync All")};
    ControlArray<CheckBox> SyncAllService;
    void SyncAllService_Click(int index);
    // Element 2's caption, tip and enabled state from elements 3 and 4, and
    // the Sync All buttons' tip from the services ticked.
    void UpdateSyncUploadLabel();

    // The window's construction steps.
    void buildQueueOptions();
    void buildSyncAllOptions();
    void wireGeneralPage();
    void wireQueueOptions();
    void layoutGeneralPage(QWidget* page);

private:
    // Writes a per-log option unless changes are being ignored (the window's).
    void store(const QString& name, const QString& value);
};
