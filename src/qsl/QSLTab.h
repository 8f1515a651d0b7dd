#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <functional>

class QWidget;
namespace Common {
class ProcedureScope;
}

// The main window's QSL tab: the frame "QSL via" of the QSL destinations,
// the QSL queue's frame with its grid and commands, the queue's options, and
// the Stop button of the queue's filling; and the QSL commands of the Log
// QSOs tab's QSL panels, which confirm the current QSO. While it exists the
// QSL module drives its queue controls (DXQSLModule::QueueTab()).
class QSLTab {
public:
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    using DataControl = platform::forms::DataControl;
    using DataGrid = platform::forms::DataGrid;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;
    using OptionButton = platform::forms::OptionButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The tab's controls are made on its page, the QSL panels' commands on
    // the Log QSOs tab's page.
    QSLTab(QWidget* qslPage, QWidget* logQSOsPage);
    ~QSLTab();
    QSLTab(const QSLTab&) = delete;
    QSLTab& operator=(const QSLTab&) = delete;
    // Places and wires the controls (the main window's construction); the
    // QSL panels' commands move into the item panels' QSL and Online QSL
    // panels (logFrame 1 and 2), beside the partial-credit keys (qslKey 12-14)
    // and into the online QSL panel's service frames.
    void build(ControlArray<Frame>& logFrame, ControlArray<Label>& qslKey, ControlArray<Frame>& onlineQSLFrame);

    QWidget* const QSLPage;
    QWidget* const LogQSOsPage;
    // Disabled while a command is in progress.
    Frame QSLModeFrame{QSLPage, QStringLiteral("QSL via")};
    // The QSL destinations (0-10) in the frame "QSL via"; the one set is the
    // current destination.
    ControlArray<OptionButton> QSLMode;
    // Raised when one of them is set: a destination other than the current
    // one becomes current.
    void QSLMode_Click(int index);
    // Applies a destination (QSLTabCommands.cpp): refused while the queue
    // holds entries that the change would strand (unless a log is being
    // opened); otherwise current, stored in the log and the tab arranged
    // for it (the print button's caption, the options shown, the commands
    // enabled).
    void Do_QSLMode_Click(int index);
    // Ends a running Add pass; shown only while one runs.
    CommandButton StopAddCmd{QSLPage, QStringLiteral("Stop")};
    void StopAddCmd_Click();

    // The QSL queue: its frame, the data control over the queue's display
    // recordset and the grid bound to it, where only the QSL (ENABLED) and
    // Sent Via (QSL_SENT_VIA) cells can be edited.
    Frame PrintQueueFrame{QSLPage, QStringLiteral("QSL Queue")};
    DataControl QSLPosition;
    DataGrid QSLGrid{PrintQueueFrame.widget()};
    void QSLGrid_BeforeColEdit(int colIndex, bool& cancel);
    void QSLGrid_ColResize(int colIndex);
    // The queue's commands, enabled by DXQSLModule::EnableQSLCommands. The
    // three Add commands refuse while the current QSO has invalid items and
    // offer to remove the Log Page Display's filter first.
    CommandButton GenerateNeededCmd{PrintQueueFrame.widget(), QStringLiteral("Add Needed")};
    CommandButton GenerateRequestedCmd{PrintQueueFrame.widget(), QStringLiteral("Add Requested")};
    CommandButton GenerateAllCmd{PrintQueueFrame.widget(), QStringLiteral("Add All")};
    void GenerateNeededCmd_Click();
    void GenerateRequestedCmd_Click();
    void GenerateAllCmd_Click();
    CommandButton ClearQSLDatabaseCmd{PrintQueueFrame.widget(), QStringLiteral("Clear")};
    // Prints, uploads or saves the queue for the destination.
    CommandButton PrintQSLQueueCmd{PrintQueueFrame.widget(), QStringLiteral("Print QSL Labels")};
    void PrintQSLQueueCmd_Click();
    // The Shift/Ctrl/Alt state (1, 2, 4) when the queue's print or upload
    // button was pressed.
    qint16 PrintQSLQueueShift = 0;
    CommandButton ProcessPrintedCmd{PrintQueueFrame.widget(), QStringLiteral(" Update Log")};
    // Every entry enabled or disabled, under the command lock.
    CommandButton EnableAllCmd{PrintQueueFrame.widget(), QStringLiteral("Enable All")};
    CommandButton DisableAllCmd{PrintQueueFrame.widget(), QStringLiteral("Disable All")};
    void EnableAllCmd_Click();
    void DisableAllCmd_Click();
    // A double-click on a heading sorts the queue by its column, the
    // heading's tip telling the direction.
    void QSLGrid_HeadDblClick(int colIndex);
    // Shown only while "Show control explanations" is ticked.
    QString QSLGrid_FetchCellTips(int row, int colIndex);
    // With "Indicate LotW && eQSL AG status" the row's background tells the
    // station's memberships; the text is red for a card that does not go
    // through the bureau and has no address.
    void QSLGrid_FetchRowStyle(int row, long& foreColor, long& backColor);
    // The queue's options, restored from section "QSL" when the queue opens.
    CheckBox QSLPrintPreviewCheck{QSLPage, QStringLiteral("Print Preview")};
    // 0 bureau, 1 direct, 2 electronic, 3 reply card: saved when clicked,
    // unless the QSL module is putting the settings into them.
    ControlArray<CheckBox> IncludeViaCheck;
    void IncludeViaCheck_Click(int index);
    CheckBox QSLTDFHeaderCheck{QSLPage, QStringLiteral("Include a header in the tab-delimited file")};
    // 0 envelopes, 1 3-column labels, 2 2-column labels, 3 single labels.
    ControlArray<OptionButton> AddressMode;
    // "Sync All": element 0 on this tab, element 1 on the Log QSOs tab, where
    // only a layout of that tab shows it.
    ControlArray<CommandButton> SyncAllCmd;
    // Both elements act alike (QSLSyncAll.cpp): the services ticked for Sync
    // All run in their fixed order; a Ctrl-press skips the question. Refused
    // while a run or another command is in progress.
    void SyncAllCmd_MouseDown(int index, int button, int shift, double x, double y);
    void SyncAllCmd_Click(int index);
    // The Shift/Ctrl/Alt state (1, 2, 4) of the latest press on either.
    qint16 SyncAllShift = 0;

    // The online destinations' synchronisation commands, in element 0
    // "Process QSLs and Addresses" of the process frames, whose caption names
    // the running operation and then its summary: the confirmation command
    // ("Sync LoTW QSLs", ...), "Sync LoTW QSOs" (and "Sync QRZ QSOs"), and
    // beneath them the dates of the last synchronisations, which a
    // double-click edits. Shown only for eQSL, LoTW, Club Log and QRZ.
    ControlArray<Frame> ProcessFrame;
    CommandButton ProcessOnlineQSLCmd{QSLPage, QStringLiteral("Sync LoTW QSLs")};
    CommandButton CheckLotWQRZUploadsCmd{QSLPage, QStringLiteral("Sync LoTW QSOs")};
    Label GetQSLDate{QSLPage};
    Label GetQSODate{QSLPage};
    // The key-state mask (1 Shift, 2 Ctrl, 4 Alt) of the commands' mouse-down.
    void ProcessOnlineQSLCmd_MouseDown(int button, int shift, double x, double y);
    void ProcessOnlineQSLCmd_Click();
    void CheckLotWQRZUploadsCmd_MouseDown(int button, int shift, double x, double y);
    void CheckLotWQRZUploadsCmd_Click();
    void GetQSLDate_DblClick();
    void GetQSODate_DblClick();
    // The prompt of a synchronisation date (QSLTabOnline.cpp): true with
    // the stored text of a valid date typed, false when cancelled or refused.
    static bool EditStamp(const QString& prompt, const QString& title, const QString& invalidTitle,
                          const QString& offered, QString& stored, bool dateOnly);
    // The commands and dates of the destination shown (the others hidden).
    void ShowOnlineCommands(int destination);
    // The queue's upload button's tool tip names the Club Log callsign.
    void SetClubLogUploadTooltip();
    // The same for the QRZ logbook's station callsign.
    void SetQRZUploadTooltip();
    // Told the destination whenever its online commands are shown (the
    // upload commands beside them follow it).
    std::function<void(int destination)> onShowOnlineCommands;

    // ---- The queue's commands of completion (QSLQueueButtons.cpp)
    // Update Log and Clear under the command lock; the print button's
    // mouse-down records its key state, which every upload reads
    // (GetPrintQSLQueueShift); only the next mouse-down changes it.
    void ProcessPrintedCmd_Click();
    void ClearQSLDatabaseCmd_Click();
    void PrintQSLQueueCmd_MouseDown(int button, int shift, double x, double y);
    int GetPrintQSLQueueShift();
    void QSLPrintPreviewCheck_Click();
    void QSLTDFHeaderCheck_Click();
    // The queue commands' protocol: nothing while a command runs; an invalid
    // current QSO sends the operator to it.
    bool mayRunQueueCommand();

    // ---- The queue grid's events and navigation (QSLQueueGridEvents.cpp)
    // 0 first, 1 previous, 2 next, 3 last entry.
    ControlArray<CommandButton> QSLNavCmd;
    void QSLNavCmd_Click(int index);
    void QSLGrid_MouseDown(int button, int shift, double x, double y);
    // Ctrl: the entry's QSO shown in the log; otherwise the QSL editor on the
    // entry (Alt: with the entity lookup).
    void QSLGrid_DblClick();
    // A Sent Via change goes to the entry's QSO; an ENABLED change keeps one
    // entry per enabled address marked UNIQUE_ADDRESS "Y".
    void QSLGrid_AfterColUpdate(int colIndex);
    // The QSL editor on the current queue entry.
    void UpdateAddressEditor();
    qint16 QSLGridShift = 0;

    // ---- The tab's arrangement per destination (QSLTabLayout.cpp)
    // The address commands beside the print button, the "Address via" frame
    // of AddressMode, the labels still on a partly used sheet and the OQRS
    // commands.
    CommandButton AddressCmd{PrintQueueFrame.widget(), QStringLiteral("Address Envelopes")};
    CommandButton DisplayAddressCmd{PrintQueueFrame.widget(), QStringLiteral("Create Address File")};
    Frame AddressFrame{QSLPage, QStringLiteral("Address via")};
    platform::forms::TextBox MissingLabels{QSLPage};
    Label MissingLabelsCaption{QSLPage, QStringLiteral("Missing labels")};
    // ("Update from LoTW", the OQRS date and the home page button are the
    // online commands' own: QSLOnlineCommands.)
    ControlArray<CommandButton> GenerateOQRSCmd;
    // "Download OQRS" (item 0) runs an OQRS run, "Abort OQRS" (item 1, shown
    // instead while it lasts) ends it (QSLOQRSRun.cpp).
    void GenerateOQRSCmd_Click(int index);
    void GenerateOQRSCmd_MouseDown(int index, int button, int shift, double x, double y);
    // Whether "Download OQRS" is offered: a Club Log callsign and at least
    // one of the OQRS options checked. The OQRS date shows with it while
    // Club Log is the destination.
    static bool InboundOQRSEnabled();
    // The eQSL synchronisation button's tool tip: the inbox fetched, or an
    // inbox file the operator downloaded (the eQSL option to prompt for one).
    static QString eQSLSyncToolTip();
    // The same for the manual inbox option given.
    static QString eQSLSyncToolTip(bool manualInbox);
    // The captions of the log grid's pop-up items that queue the current QSO
    // (the pop-up menu shows them; hidden when the destination takes none).
    QString popAddToQueueCaption = QStringLiteral("Add to QSL Queue");
    bool popAddToQueueVisible = true;
    QString popSWLAddToQueueCaption = QStringLiteral("Add SWL to QSL Queue");
    bool popSWLAddToQueueVisible = true;
    // The design places of the arrangement's controls.
    void makeLayoutControls();
    void makeGridControls();
    // Every control of the tab at its place: "QSL via" in three columns and
    // "Address via" above the queue's frame, the queue's two button rows,
    // and in the frame "Process QSLs and Addresses" the queue's output
    // commands in a row, under them the print options or the online
    // services' commands, their dates and the upload station.
    void placeTabControls();
public:
    // The rows of the frame "Process QSLs and Addresses" (twips from its top):
    // the output commands, the options or the online commands, the dates,
    // the upload date and the upload station.
    static constexpr double kProcessCommandsTop = 240;
    static constexpr double kProcessSecondTop = 690;
    static constexpr double kProcessDatesTop = 1140;
    static constexpr double kProcessUploadTop = 1440;
    static constexpr double kProcessStationTop = 1770;
    static constexpr double kProcessButtonHeight = 330;
    // Arranges the tab for the destination: the spacing between the print
    // button and the address file button measured first, then the common
    // reset, then the destination's own states, texts and places.
    void ApplyQSLModeLayout(int destination);
    // The LoTW upload button's caption and tip, by "PC has no internet
    // connection".
    void SetLotWUploadCaption();
    // The eQSL QTH nickname in the upload panel (eQSL only).
    void NicknameUpdate();

    // The QSL status buttons of the Log QSOs tab's QSL panels, enabled from
    // the current QSO's status letters: card "CFM" (QSL_Rcvd "Y"), "VFY"
    // (QSL_Rcvd "V") and "R R" (QSL_Sent and QSL_Rcvd "R"); the eQSL and LoTW
    // panels' "CFM" and "VFY"; and "Cred", usable while the QSO carries a DXCC
    // award credit number.
    CommandButton ConfirmCmd{LogQSOsPage, QStringLiteral("CFM")};
    CommandButton VerifyCmd{LogQSOsPage, QStringLiteral("VFY")};
    CommandButton RRCmd{LogQSOsPage, QStringLiteral("R R")};
    CommandButton eQSL_CFMCmd{LogQSOsPage, QStringLiteral("CFM")};
    CommandButton eQSL_VFYCmd{LogQSOsPage, QStringLiteral("VFY")};
    CommandButton LoTW_CFMCmd{LogQSOsPage, QStringLiteral("CFM")};
    CommandButton LoTW_VFYCmd{LogQSOsPage, QStringLiteral("VFY")};
    CommandButton DisplayCreditCmd{LogQSOsPage, QStringLiteral("Cred")};
    void ConfirmCmd_Click();
    void ConfirmCmd_MouseDown(int button, int shift, double x, double y);
    // The card's confirmation as CFM makes it, without the request of the
    // sent status (the filter box's Ctrl+Alt+F).
    void ConfirmWithoutRequest();
    void VerifyCmd_Click();
    void RRCmd_Click();
    void eQSL_CFMCmd_Click();
    void eQSL_VFYCmd_Click();
    void LoTW_CFMCmd_Click();
    void LoTW_VFYCmd_Click();
    // "Cred": the QSO's DXCC award credit; Ctrl: its ARRL number.
    void DisplayCreditCmd_Click();
    void DisplayCreditCmd_MouseDown(int button, int shift, double x, double y);
    // "OQRS" (QSLOQRSCommand.cpp): the card requested through an electronic
    // request service (sent "Y", received "R", sent via "E"); Ctrl also sets
    // "RCVD VIA" to "D", Alt to "B".
    CommandButton OQRSCmd{LogQSOsPage, QStringLiteral("OQRS")};
    void OQRSCmd_Click();
    void OQRSCmd_MouseDown(int button, int shift, double x, double y);
    // The online QSL panel's frames open the QSL configuration on their page.
    void OnlineQSLFrame_DblClick(int index);

    // Quick QSL (QSLQuickQSL.cpp): the current QSO confirmed at once for a
    // destination (0 a card, 3 eQSL, 4 LoTW): the destination chosen, the QSO
    // queued, the queue printed or uploaded and, for cards, marked sent.
    // Nothing is queued when the destination could not be chosen; a LoTW
    // upload that ends unsigned takes back only the entry it added.
    void QuickQSL(int destination);

    // Addresses (QSLAddressCommands.cpp): in the frame "Process QSLs and
    // Addresses" the address report and the addresses of the queue printed
    // on the medium of "Address via"; the frame "Self-addressed"
    // (ProcessFrame 1) prints a batch of envelopes or labels with the
    // operator's own address. The choices and counts are kept in section
    // "QSL" of the registry.
    // (The address commands, the "Address via" frame and the missing-labels
    // box are declared with the tab's arrangement above.)
    // 0 envelopes, 1 3-column labels, 2 2-column labels, 3 single labels.
    ControlArray<OptionButton> SelfAddressedMediaCheck;
    // 0 the batch count, 1 the labels to skip on the first sheet (shown for
    // the column labels only); digits alone can be typed.
    ControlArray<platform::forms::TextBox> SelfAddressedBatch;
    Label SelfAddressCountLabel{QSLPage, QStringLiteral("Count")};
    Label SelfAddressSkipLabel{QSLPage, QStringLiteral("Skip")};
    CommandButton PrintSelfAddressedMediaCmd{QSLPage, QStringLiteral("Print")};
    void AddressCmd_Click();
    void AddressMode_Click(int index);
    void DisplayAddressCmd_Click();
    void SelfAddressedMediaCheck_Click(int index);
    void PrintSelfAddressedMediaCmd_Click();
    void SelfAddressedBatch_Change(int index);
    void SelfAddressedBatch_KeyPress(int index, int& keyAscii);
    void UpdateSelfAddressPrintToolTip(qint16 medium);
    // The log open's restore of the self-addressed frame from the registry
    // (the counts, the skip count hidden, the medium selected).
    void InitializeSelfAddressedInfo();
    // The address commands are shown for the printed destinations.
    void ShowAddressCommands(int destination);

private:
    // The QSL panels' confirmation commands: the common frame around the
    // item changes, the date item stamped with today for a confirmation
    // (none for the others), the save and the focus back to the filter box.
    enum class QSLPanelCommand { CardCFM, CardCFMWithoutRequest, CardVFY, RR, LoTWCFM, LoTWVFY, eQSLCFM, eQSLVFY };
    void runQSLPanelCommand(QSLPanelCommand command, const Common::ProcedureScope& procedure);
    void makeQueueControls();
    void makeOnlineCommands();
    void makeAddressControls();
    void placeAddressCommands();
    void runOverQueue(void (*operation)(), const Common::ProcedureScope& procedure);
    void runFill(void (*operation)(), const Common::ProcedureScope& procedure);
    void wireQueueCommands();
    void placeQSLPanelControls(ControlArray<Frame>& logFrame, ControlArray<Label>& qslKey,
                               ControlArray<Frame>& onlineQSLFrame);
    qint16 ConfirmCmdShift = 0;
    // Shared by the QSL synchronisation button and "Sync LoTW QSOs" / "Sync
    // QRZ QSOs": a press on either sets what the other's click reads.
    qint16 OnlineQSLShift = 0;
    qint16 DisplayCreditShift = 0;
    // Shared by "Download OQRS" and the QSL panel's "OQRS".
    qint16 OQRSShift = 0;
};

// The main window's QSL tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
QSLTab& qslTab();
