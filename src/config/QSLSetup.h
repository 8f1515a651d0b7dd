#pragma once

#include "config/ColorBox.h"
#include "config/OptionTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/ui/Dialogs.h"

#include <QMap>
#include <memory>
#include <QString>
#include <vector>

// The QSL configuration window: the LoTW, eQSL, Club Log and QRZ logbook
// options. Its per-log options are the live store of the open log's
// settings: a change writes the option's Settings row, unless changes are
// being ignored while the log's values are loaded into the window.
class QSLSetup : public platform::forms::Form {
public:
    QSLSetup();
    // Writes the options kept only at unload, the window's placement and,
    // while a log is open, the Log Page Display's column widths.
    void Form_Unload(int& cancel);
    void Form_Load();
    // The operator's close hides the window; it unloads only with the program.
    void Form_QueryUnload(int& cancel, int unloadMode);
    ~QSLSetup() override;

    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;

    Frame LotWFrame{client(), QStringLiteral("LoTW")};
    Label TQSLStationLocationLabel{LotWFrame.widget(), QStringLiteral("station location *")};
    ComboBox TQSLStationLocation{LotWFrame.widget(), ComboBox::DropDownList, true};
    Label StationLocationCallsignLabel{LotWFrame.widget(), QStringLiteral("station callsign *")};
    TextBox StationLocationCallsign{LotWFrame.widget()};
    Label LotWStationCallsignStatusLabel{LotWFrame.widget()};
    Label LotWOpCallsignLabel{LotWFrame.widget(), QStringLiteral("Limit Sync operations to this station callsign *")};
    TextBox LotWOpCallsign{LotWFrame.widget()};
    Label LotWNameLabel{LotWFrame.widget(), QStringLiteral("Username *")};
    TextBox LotWName{LotWFrame.widget()};
    Label LotWPasswordLabel{LotWFrame.widget(), QStringLiteral("Password")};
    TextBox LotWPassword{LotWFrame.widget()};
    CommandButton LotWPasswordRevealCmd{LotWFrame.widget(), QStringLiteral("Show")};
    // The LoTW web account is set in the account window.
    CommandButton LoTWUpdateCmd{LotWFrame.widget(), QStringLiteral("Update")};
    CheckBox ReportUnmatchedQSLs{LotWFrame.widget(), QStringLiteral("Report unmatched QSOs and QSLs as errors *")};
    CheckBox ExcludeOpCallsign{
        LotWFrame.widget(),
        QStringLiteral("Exclude station callsign when matching downloaded QSOs && QSLs to logged QSOs *")};
    // LoTW's reports are queried on another PC and placed in their files by
    // the operator.
    CheckBox ManualQueryCheck{
        LotWFrame.widget(),
        QStringLiteral("PC has no internet connection (prompt operator to upload/download on another PC)")};
    // How a LoTW confirmation's details that differ from the logged ones are
    // handled (the LoTW mismatch mode, by option index 0-3); grid squares
    // whose first four characters agree may count as the same.
    Frame LotWDetailMismatchFrame{LotWFrame.widget(), QStringLiteral("Handling of LotW QSL detail inconsistencies")};
    platform::forms::ControlArray<platform::forms::OptionButton> LotWDetailMismatch;
    CheckBox IgnoreLotWSubsquareMismatchCheck{LotWDetailMismatchFrame.widget(),
                                              QStringLiteral("Ignore subsquare mismatches")};
    void LotWDetailMismatch_Click(int index);

    // The TQSL panel: the signing program's pathname (kept in the registry's
    // Configuration\TQSLFolder), the rebuild of its station locations and
    // the operator's own start of TQSL.
    Frame TQSLFrame{client(), QStringLiteral("TQSL")};
    Label TQSLFolderLabel{TQSLFrame.widget(), QStringLiteral("TQSL.exe pathname")};
    TextBox TQSLFolder{TQSLFrame.widget()};
    CommandButton TQSLBrowseCmd{TQSLFrame.widget(), QStringLiteral("Select")};
    CommandButton StationLocationUpdateCmd{TQSLFrame.widget(), QStringLiteral("Update")};
    CommandButton TQSLRunCmd{TQSLFrame.widget(), QStringLiteral("Run")};
    CheckBox LotWDuplicateEnableCheck{TQSLFrame.widget(), QStringLiteral("Permit uploading of QSOs already uploaded to LoTW")};
    // A change only stores the pathname: the file is run to learn its version
    // only once the operator leaves the box or picks the file with Select.
    void TQSLFolder_Change();
    void TQSLFolder_LostFocus();
    void TQSLBrowseCmd_Click();
    // The version of the TQSL named, in the frame's caption; announcements
    // asked of a TQSL that has them. Once per pathname.
    void DetectTQSL();
    void StationLocationUpdateCmd_Click();
    void TQSLRunCmd_Click();

    Frame eQSLFrame{client(), QStringLiteral("eQSL")};
    Label eQSLNameLabel{eQSLFrame.widget(), QStringLiteral("Username *")};
    TextBox eQSLName{eQSLFrame.widget()};
    Label eQSLPasswordLabel{eQSLFrame.widget(), QStringLiteral("Password")};
    TextBox eQSLPassword{eQSLFrame.widget()};
    CommandButton eQSLPasswordRevealCmd{eQSLFrame.widget(), QStringLiteral("Show")};
    // The eQSL account is set in the account window.
    CommandButton eQSLUpdateCmd{eQSLFrame.widget(), QStringLiteral("Update")};
    // The account boxes of eQSL and LoTW take no typing (QSLSetupAccounts.cpp):
    // the Update buttons show the account window (kind "eQSL" or "LoTW"),
    // which only while a log is open sets them.
    void eQSLUpdateCmd_Click();
    void LoTWUpdateCmd_Click();
    void DisplayQSLAccount(const QString& kind);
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
    // Digits and Backspace only (QSLSetupServiceOptions.cpp).
    void eQSLMatchMins_KeyPress(int& keyAscii);
    // Process an inbox file saved by hand instead of asking the service.
    CheckBox ManualeQSLDownloadCheck{eQSLFrame.widget(),
                                     QStringLiteral("Prompt for a file holding the contents of the eQSL inbox")};
    // Card images kept in the folder (registry Configuration\eQSLImagePathname).
    CheckBox RetaineQSLImagesCheck{eQSLFrame.widget(), QStringLiteral("Retain eQSL images")};
    TextBox eQSLimagePathname{eQSLFrame.widget()};

    // The "Club Log" tab (QSLSetupClubLog.cpp): the account, upload and
    // inbound OQRS options; "*" marks an option kept in the open log.
    Frame ClubLogFrame{client(), QStringLiteral("Club Log")};
    Label ClubLogCallsignLabel{ClubLogFrame.widget(), QStringLiteral("Callsign *")};
    TextBox ClubLogCallsign{ClubLogFrame.widget()};
    Label ClubLogEmailAddressLabel{ClubLogFrame.widget(), QStringLiteral("Email *")};
    TextBox ClubLogEmailAddress{ClubLogFrame.widget()};
    Label ClubLogPasswordLabel{ClubLogFrame.widget(), QStringLiteral("Password *")};
    TextBox ClubLogPassword{ClubLogFrame.widget()};
    CommandButton ClubLogPasswordRevealCmd{ClubLogFrame.widget(), QStringLiteral("Show")};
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
    // Refresh the eQSL and LoTW Member items of the Log Page Display's QSOs
    // from the membership databases, after a question, under the command lock.
    CommandButton UpdateeQSLMembershipCmd{eQSLFrame.widget(), QStringLiteral("Update eQSL AG Membership")};
    CommandButton UpdateLotWMembershipCmd{LotWFrame.widget(), QStringLiteral("Update LoTW Membership")};
    void UpdateeQSLMembershipCmd_Click();
    void UpdateLotWMembershipCmd_Click();

    Frame QRZFrame{client(), QStringLiteral("QRZ Logbook")};
    Label QRZLogbookStationCallsignLabel{QRZFrame.widget(), QStringLiteral("Station Callsign")};
    ComboBox QRZLogbookStationCallsignCombo{QRZFrame.widget(), ComboBox::DropDownList, true};
    Label QRZLogbookKeyLabel{QRZFrame.widget(), QStringLiteral("API Key")};
    TextBox QRZLogbookKey{QRZFrame.widget()};
    CommandButton QRZLogbookKeyUpdateCmd{QRZFrame.widget(), QStringLiteral("Update")};
    CommandButton AddQRZLogbookKeyCmd{QRZFrame.widget(), QStringLiteral("New")};
    CommandButton DeleteQRZLogbookKeyCmd{QRZFrame.widget(), QStringLiteral("Remove")};
    // Shows the key while it is held down.
    CommandButton QRZLogbookKeyRevealCmd{QRZFrame.widget(), QStringLiteral("Show")};
    // The hidden combined list: "<callsign>|<API key>" per station callsign.
    ComboBox QRZLogbookKeyList{QRZFrame.widget(), ComboBox::DropDownList, true};
    CheckBox QRZAutoUploadCheck{QRZFrame.widget(), QStringLiteral("Auto upload *")};
    CheckBox ReportUnmatchedQRZQSLs{QRZFrame.widget(), QStringLiteral("Alert if QRZ reports QSOs not present in your log *")};
    CheckBox QRZSyncQSOsEnabled{QRZFrame.widget(), QStringLiteral("Provide \"Sync QRZ QSOs\" function *")};
    CheckBox QRZIncludeSecondsCheck{QRZFrame.widget(), QStringLiteral("Include seconds in uploaded QSOs *")};
    // The per-log matching options of the LoTW and QRZ synchronisations,
    // stored as they change (QSLSetupServiceOptions.cpp).
    void LotWOpCallsign_Change();
    void ReportUnmatchedQSLs_Click();
    void ExcludeOpCallsign_Click();
    void ReportUnmatchedQRZQSLs_Click();
    // The eQSL, LoTW and QRZ tabs' note on the options marked "*".
    Label eQSLStoredNote{eQSLFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    Label LotWStoredNote{LotWFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    Label QRZStoredNote{QRZFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    CheckBox AddRequestedNoConfirmation{client(), QStringLiteral("Add Requested: only QSOs without confirmation")};
    // A LoTW confirmation counts like a card for the queue's QSL received status.
    CheckBox ConsiderLotWConfirmationsCheck{
        client(), QStringLiteral("Consider LoTW confirmations in outgoing card/label QSL? 'please!/thanks!' decisions")};
    // Announce, once per service, a change of an item of a logged QSO that
    // was already uploaded to Club Log, eQSL, LoTW or QRZ.
    CheckBox PrompteQSLLoTWChange{client(), QStringLiteral("Prompt when modifying QSOs already uploaded")};
    // Every new QSO asks for an eQSL, a LoTW confirmation.
    CheckBox eQSLRequestAllCheck{eQSLFrame.widget(),
                                 QStringLiteral("Initialize eQSL Sent to 'R' for each logged or imported QSO")};
    CheckBox LotWRequestAllCheck{LotWFrame.widget(),
                                 QStringLiteral("Initialize LoTW Sent to 'R' for each logged QSO or imported QSO")};
    // The QSOs logged from the Capture window: uploaded to LoTW and eQSL
    // once written; the QSL request and bureau boxes preset at every lookup
    // (rows of QSLSetupOptionRows.h).
    CheckBox AutoLotWcheck{LotWFrame.widget(), QStringLiteral("Upload  each QSO logged via the Capture window to LotW")};
    CheckBox AutoeQSLCheck{eQSLFrame.widget(), QStringLiteral("Upload each QSO logged via the Capture window to eQSL")};
    CheckBox SetCaptureQSLRequestCheck{client(), QStringLiteral("Preset 'QSL Requested' checkbox ")};
    CheckBox SetCaptureBuroCheck{client(), QStringLiteral("Preset 'use buro' checkbox")};
    // Months within which a station's last LoTW upload makes it a LoTW
    // member; 0 = no limit.
    Label MaxLotWUploadAgeLabel{LotWFrame.widget(), QStringLiteral("Max upload age (months)")};
    TextBox MaxLotWUploadAge{LotWFrame.widget()};
    // QSOs whose callsigns begin with "!" may be uploaded and queued.
    CheckBox UploadCallsignExclamationQSOs{client(), QStringLiteral("Upload QSOs whose callsigns begin with !")};

    // The QSL queue's filling and files (QSLSetupQueueOptions.cpp): the
    // request letter of outgoing cards, Add Needed's awards, Sent Via marks
    // and variants, Add Requested's options, the QSL date format and the
    // queue files' frequency decimals and QSL routes. Kept in the program's
    // settings (sections "QSL" and "Configuration").
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;
    using OptionButton = platform::forms::OptionButton;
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
    CheckBox AddRequestedNoDupBandModes{QueueOptionsFrame.widget(), QStringLiteral("Add Requested no dup band-modes")};
    // At most one of the three is checked: checking one clears the others.
    CheckBox AddRequestedSetQSLSentViaBuroCheck{QueueOptionsFrame.widget(),
                                                QStringLiteral("Add Requested sets Sent Via to 'B' (for Bureau)")};
    CheckBox AddRequestedSetQSLSentViaDirectCheck{
        QueueOptionsFrame.widget(), QStringLiteral("Add Requested sets Sent Via to 'D' (for Direct mail)")};
    CheckBox AddRequestedSetQSLSentViaElectronicCheck{
        QueueOptionsFrame.widget(), QStringLiteral("Add Requested sets Sent Via to 'E' (for Electronic File Transfer)")};
    Frame QSLDateFormatFrame{QueueOptionsFrame.widget(), QStringLiteral("QSL date format")};
    // 0 "dd-mmm-yy" in the system's month names, 1 in English, 2 ISO 8601.
    ControlArray<OptionButton> QSLDateFormatButton;
    Label QSLFilesFreqDecimalsLabel{QueueOptionsFrame.widget(),
                                    QStringLiteral("Frequency decimals in QSL ADIF and tab-delimited files")};
    TextBox QSLFilesFreqDecimals{QueueOptionsFrame.widget()};
    CheckBox LimitQSLViaToCallsignsCheck{
        QueueOptionsFrame.widget(), QStringLiteral("Don't save non-callsign 'QSL Via' items to ADIF or tab-delimited files")};
    void QSLDateFormatButton_Click(int index);
    // Stored at once; checking WAZ while its realtime tracking is off warns.
    void AddNeededAwardCheck_Click(int index);

    // The frame "Sync All" (QSLSetupSyncAll.cpp): which services a Sync All
    // run covers: 0 eQSL, 1 LoTW, 2 the uploads to Club Log and QRZ (enabled
    // while 3 or 4 is ticked), 3 Club Log, 4 QRZ; each kept in section
    // "Configuration" as "SyncAllService" and its index.
    Frame SyncAllFrame{client(), QStringLiteral("Sync All")};
    ControlArray<CheckBox> SyncAllService;
    void SyncAllService_Click(int index);
    // Element 2's caption, tip and enabled state from elements 3 and 4, and
    // the Sync All buttons' tip from the services ticked.
    void UpdateSyncUploadLabel();

    // The print settings (QSLSetupPrintSettings.cpp): the layouts of the QSL
    // cards, QSL labels, envelopes and address labels, on the pages of those
    // names, kept in section "QSL" (config/QSLPrintSettings.h). There is no
    // OK step: a change saves its group at once, the fonts are saved when the
    // window unloads.
    // Cards.
    Frame CardsPerPageFrame{client(), QStringLiteral("Page Layout")};
    // 0 "1 card (right feed)", 1 "4 cards", 2 "1 card (left feed)", 3 "1 card (center feed)".
    ControlArray<OptionButton> CardsPerPage;
    CheckBox PrintCutlinesCheck{CardsPerPageFrame.widget(), QStringLiteral("print separation guides")};
    Frame CardDimensionsFrame{client(), QStringLiteral("Card Dimensions")};
    TextBox QSLCardWidth{CardDimensionsFrame.widget()};
    TextBox QSLCardHeight{CardDimensionsFrame.widget()};
    TextBox QSLCardSideBorders{CardDimensionsFrame.widget()};
    TextBox QSLCardTopBorder{CardDimensionsFrame.widget()};
    TextBox QSLCardSecondRowOffset{CardDimensionsFrame.widget()};
    Frame QSLCardUnitsFrame{CardDimensionsFrame.widget(), QStringLiteral("Units")};
    ControlArray<OptionButton> QSLCardUnits; // 0 "Inches", 1 "Millimeters"
    Frame CardConfirmationFrame{client(), QStringLiteral("Confirmation")};
    CheckBox QSLCardIncludeViaCheck{CardConfirmationFrame.widget(), QStringLiteral("Include QSL Manager")};
    CheckBox QSLCardIncludeBuroCheck{CardConfirmationFrame.widget(), QStringLiteral("Include [buro]")};
    Frame CardQSOInformationFrame{client(), QStringLiteral("QSO Information")};
    // Whether cards print the station callsign, and below the upper texts.
    Frame StationCallsignFrame{client(), QStringLiteral("Station Callsign")};
    CheckBox QSLPrintOpCallsignCheck{StationCallsignFrame.widget(), QStringLiteral("Display")};
    CheckBox DropCallCheck{StationCallsignFrame.widget(), QStringLiteral("Below Upper Text")};
    ControlArray<OptionButton> CardFreqBandButton; // 0 "Freq", 1 "Band"
    // 0 the cards' QSO table, 1 the QSL labels'.
    ControlArray<CheckBox> PrintGridLinesCheck;
    Frame UpperLeftTextFrame{client(), QStringLiteral("Upper Left Text")};
    ControlArray<TextBox> QSLInfoUpperLeft;
    Frame UpperRightTextFrame{client(), QStringLiteral("Upper Right Text")};
    ControlArray<TextBox> QSLInfoUpperRight;
    Frame LowerLeftTextFrame{client(), QStringLiteral("Lower Left Text")};
    TextBox QSLInfoLowerLeft{LowerLeftTextFrame.widget()};
    Frame LowerRightTextFrame{client(), QStringLiteral("Lower Right Text")};
    TextBox QSLInfoLowerRight{LowerRightTextFrame.widget()};
    // The corner texts' clear buttons (QSLSetupCardLayout.cpp): each empties
    // its lines one after the other, storing each.
    CommandButton ClearUpperLeftCmd{UpperLeftTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearUpperRightCmd{UpperRightTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearLowerLeftCmd{LowerLeftTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearLowerRightCmd{LowerRightTextFrame.widget(), QStringLiteral("X")};
    void ClearUpperLeftCmd_Click();
    void ClearUpperRightCmd_Click();
    void ClearLowerLeftCmd_Click();
    void ClearLowerRightCmd_Click();
    // The tool tips of the card's dimension boxes in the unit (0 inches, 1 millimetres).
    void QSLCardUnitsTips(int units);
    Frame BackgroundImageFrame{client(), QStringLiteral("Background Image")};
    CheckBox BackgroundImageEnabledCheck{BackgroundImageFrame.widget(), QStringLiteral("Enable")};
    TextBox BackgroundImagePathname{BackgroundImageFrame.widget()};
    CommandButton BackgroundImageSelect{BackgroundImageFrame.widget(), QStringLiteral("Select")};
    // The fonts: 0-3 the corner texts, 4 the station callsign, 5 the
    // confirmation; colours 6 the table's headings, 7 its entries, 8 its grid.
    Frame CardFontsFrame{client(), QStringLiteral("Card Fonts")};
    ControlArray<TextBox> CardFontName;
    ControlArray<TextBox> CardFontSize;
    ControlArray<CheckBox> CardFontBold;
    ControlArray<CheckBox> CardFontItalic;
    ControlArray<ColorBox> CardFontColor;
    // QSL labels.
    Frame LabelQSOInformationFrame{client(), QStringLiteral("QSO Information")};
    ControlArray<OptionButton> LabelFreqBandButton; // 0 "Freq", 1 "Band"
    Frame QSLLabelUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> QSLLabelUnits;
    Frame NarrowLabelFrame{client(), QStringLiteral("3-column QSL Labels")};
    TextBox NarrowLabelModel{NarrowLabelFrame.widget()};
    TextBox NarrowTopOffset{NarrowLabelFrame.widget()};
    ControlArray<TextBox> NarrowColumnOffset; // columns 1-3 in boxes 0-2
    TextBox NarrowLabelsPerColumn{NarrowLabelFrame.widget()};
    TextBox NarrowRowHeight{NarrowLabelFrame.widget()};
    TextBox NarrowLabelWidth{NarrowLabelFrame.widget()};
    CheckBox NarrowLabelIncludeBuroCheck{NarrowLabelFrame.widget(), QStringLiteral("Include [buro]")};
    CheckBox NarrowBottomLineCheck{NarrowLabelFrame.widget(), QStringLiteral("Include QSL Mgr && Pse/Tnx QSL")};
    Frame WideLabelFrame{client(), QStringLiteral("2-column QSL Labels")};
    TextBox WideLabelModel{WideLabelFrame.widget()};
    TextBox WideTopOffset{WideLabelFrame.widget()};
    ControlArray<TextBox> WideColumnOffset; // columns 1-2 in boxes 0-1
    TextBox WideLabelsPerColumn{WideLabelFrame.widget()};
    TextBox WideRowHeight{WideLabelFrame.widget()};
    TextBox WideLabelWidth{WideLabelFrame.widget()};
    CheckBox LabelIncludeViaCheck{WideLabelFrame.widget(), QStringLiteral("Include QSL Mgr in confirmation")};
    CheckBox WideLabelIncludeBuroCheck{WideLabelFrame.widget(), QStringLiteral("Include [buro] in confirmation")};
    Frame SingleLabelFrame{client(), QStringLiteral("Single QSL Labels")};
    TextBox SingleLabelHeight{SingleLabelFrame.widget()};
    TextBox SingleLabelWidth{SingleLabelFrame.widget()};
    CheckBox SingleLabelIncludeViaCheck{SingleLabelFrame.widget(), QStringLiteral("Include QSL Mgr in confirmation")};
    CheckBox SingleLabelIncludeBuroCheck{SingleLabelFrame.widget(), QStringLiteral("Include [buro] in confirmation")};
    // 0 the confirmation, 1 the headings (with a background), 2 the QSO
    // information, 3 the bottom line.
    Frame QSLLabelFontsFrame{client(), QStringLiteral("Label Fonts")};
    ControlArray<TextBox> QSLLabelFontName;
    ControlArray<TextBox> QSLLabelFontSize;
    ControlArray<CheckBox> QSLLabelFontBold;
    ControlArray<CheckBox> QSLLabelFontItalic;
    ControlArray<ColorBox> QSLLabelFontForeColor;
    ControlArray<ColorBox> QSLLabelFontBackColor; // 1-3
    // Envelopes: box 0 of the offsets and airmail boxes for DX envelopes, 1
    // for self-addressed ones.
    Frame EnvelopeUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> EnvelopeUnits;
    Frame ReturnAddressFrame{client(), QStringLiteral("Return Address")};
    ControlArray<TextBox> ReturnAddress;
    TextBox EnvelopeTopMargin{ReturnAddressFrame.widget()};
    TextBox EnvelopeLeftMargin{ReturnAddressFrame.widget()};
    Frame DXEnvelopeFrame{client(), QStringLiteral("DX Envelope")};
    Frame SelfEnvelopeFrame{client(), QStringLiteral("Self-addressed Envelope")};
    ControlArray<TextBox> EnvelopeTopOffset;
    ControlArray<TextBox> EnvelopeLeftOffset;
    ControlArray<CheckBox> AirmailCheck;
    Frame EnvelopeOrientationFrame{client(), QStringLiteral("Printer Orientation")};
    ControlArray<OptionButton> EnvelopeOrientation; // 0 "Portrait", 1 "Landscape"
    CheckBox EnvelopeUpperCaseAddressCheck{client(), QStringLiteral("Print DX address in upper case")};
    CheckBox EnvelopeAppendCallsign{client(), QStringLiteral("Append callsign to first line of address")};
    // 0 the DX address, 1 the return address, 2 the self-addressed envelope's address.
    Frame EnvelopeFontsFrame{client(), QStringLiteral("Envelope Fonts")};
    ControlArray<TextBox> EnvelopeFontName;
    ControlArray<TextBox> EnvelopeFontSize;
    ControlArray<CheckBox> EnvelopeFontBold;
    ControlArray<CheckBox> EnvelopeFontItalic;
    ControlArray<ColorBox> EnvelopeFontForeColor;
    // Address labels.
    Frame AddressLabelUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> AddressLabelUnits;
    Frame LabelReturnAddressFrame{client(), QStringLiteral("Return Address")};
    ControlArray<TextBox> LabelReturnAddress;
    Frame EnvelopeNarrowLabelFrame{client(), QStringLiteral("3-column Address Labels")};
    TextBox EnvelopeNarrowLabelModel{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowTopOffset{EnvelopeNarrowLabelFrame.widget()};
    ControlArray<TextBox> EnvelopeNarrowColumnOffset;
    TextBox EnvelopeNarrowLabelsPerColumn{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowRowHeight{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowLabelWidth{EnvelopeNarrowLabelFrame.widget()};
    Frame EnvelopeWideLabelFrame{client(), QStringLiteral("2-column Address Labels")};
    TextBox EnvelopeWideLabelModel{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideTopOffset{EnvelopeWideLabelFrame.widget()};
    ControlArray<TextBox> EnvelopeWideColumnOffset;
    TextBox EnvelopeWideLabelsPerColumn{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideRowHeight{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideLabelWidth{EnvelopeWideLabelFrame.widget()};
    Frame EnvelopeSingleLabelFrame{client(), QStringLiteral("Single Address Labels")};
    TextBox EnvelopeSingleLabelHeight{EnvelopeSingleLabelFrame.widget()};
    TextBox EnvelopeSingleLabelWidth{EnvelopeSingleLabelFrame.widget()};
    CheckBox LabelUpperCaseAddressCheck{client(), QStringLiteral("Print DX address in upper case")};
    CheckBox LabelAppendCallsign{client(), QStringLiteral("Append callsign to first line of address")};
    // The font and colour pickers of the card blocks and the envelope
    // addresses (QSLSetupFontOptions.cpp): a name or size box's double-click
    // and a colour box's click. While one picker is being prepared or shown
    // no other starts.
    bool FontDialogInProgress = false;
    void CardFontName_DblClick(int index);
    void EnvelopeFontName_DblClick(int index);
    void CardFontColor_DblClick(int index);
    void EnvelopeFontForeColor_DblClick(int index);
    // The return address boxes in the return address's font and colour.
    void UpdateReturnAddressFont();
    // The envelope preview's sample DX address lines (labels 57-61, inside
    // the DX envelope's frame) in the DX address's font and colour.
    ControlArray<Label> QSLConfigLabel;
    void UpdateDXAddressFont();
    // The tool tips of the boxes measured in the unit (0 inches, 1 millimetres).
    void AddressLabelUnitsTips(int units);
    // The QSL labels' lengths (QSLSetupLabelLayout.cpp).
    void QSLLabelUnitsTips(int units);
    void EnvelopeUnitsTips(int units);
    Frame AddressFileFrame{client(), QStringLiteral("Address File")};
    CheckBox AddressReportUnique{AddressFileFrame.widget(), QStringLiteral("Report one address per callsign")};

    // Puts the stored print settings, fonts aside, into the controls, each key
    // by itself: a value its form refuses gives the control its default and an
    // error-log line. A group is saved only once it has been loaded. The
    // opening of the QSL queue calls it at each log.
    void InitializeQSLInfo();
    // The background picture dialog: the chosen pathname into its box (which
    // saves it) and its folder into QSLCardBackgroundImageFolder.
    void SelectBackgroundImage();
    // The dialog's start folder, as loaded with the settings.
    QString BackgroundImageFolder() const { return backgroundImageFolder_; }
    // The page "Printer" (QSLSetupPrinters.cpp): the printers of QSL cards,
    // of QSL and address labels, and of envelopes, each with its paper size,
    // bin and print quality; every choice is kept in section "Printer" as it
    // is made. Selector entry 0 is "no printer", entry k the catalog's printer
    // k - 1 ("PDF file" first).
    Frame CardPrinterFrame{client(), QStringLiteral("QSL cards and Reply cards")};
    ComboBox PrinterName{CardPrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox PaperSizeCombo{CardPrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox PaperSourceCombo{CardPrinterFrame.widget(), ComboBox::DropDownList, false};
    Label SourceCode{CardPrinterFrame.widget()};
    Frame PrintQualityFrame{CardPrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> PrintQualityButton;
    Frame LabelPrinterFrame{client(), QStringLiteral("QSL labels and address labels")};
    ComboBox LabelPrinterName{LabelPrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox LabelSizeCombo{LabelPrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox LabelSourceCombo{LabelPrinterFrame.widget(), ComboBox::DropDownList, false};
    Label LabelSourceCode{LabelPrinterFrame.widget()};
    Frame LabelPrintQualityFrame{LabelPrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> LabelPrintQualityButton;
    Frame SingleLabelOrientationFrame{LabelPrinterFrame.widget(), QStringLiteral("Single Label Orientation")};
    // 0 "Landscape", 1 "Portrait".
    ControlArray<OptionButton> SingleLabelPrinterOrientationButton;
    Frame EnvelopePrinterFrame{client(), QStringLiteral("Envelopes")};
    ComboBox EnvelopePrinterName{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, false};
    ComboBox EnvelopeSizeCombo{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, true};
    ComboBox EnvelopeSourceCombo{EnvelopePrinterFrame.widget(), ComboBox::DropDownList, false};
    Label EnvelopeSourceCode{EnvelopePrinterFrame.widget()};
    Frame EnvelopePrintQualityFrame{EnvelopePrinterFrame.widget(), QStringLiteral("Print Quality")};
    ControlArray<OptionButton> EnvelopePrintQualityButton;
    // Kept in section "Configuration" as OverridePrinterMargins.
    CheckBox OverridePrinterMarginsCheck{client(), QStringLiteral("Ignore printer-imposed margins")};

    // Each kind's selector filled and its saved printer, quality, size and bin
    // restored (the window's load).
    // Each kind's selected printer and paper size written (the unload).
    void SavePrinterChoices();
    void InitializePrinter();
    void InitializeLabelPrinter();
    void InitializeEnvelopePrinter();
    // The kind's sizes for the printer chosen, the saved size and the bins;
    // only whether printerName is empty counts.
    void InitializePrinterPaper(const QString& printerName);
    void InitializeLabelPrinterPaper(const QString& printerName);
    void InitializeEnvelopePrinterPaper(const QString& printerName);
    // The kind's bins from its printer, and the saved bin chosen.
    void UpdatePaperSources();
    void UpdateLabelPaperSources();
    void UpdateEnvelopePaperSources();
    // The kind's size table from its printer, and a size selector from it.
    void InitializePaperSizeArray();
    void InitializeLabelPaperSizeArray();
    void InitializeEnvelopePaperSizeArray();
    void InitializeSizeSelector(ComboBox& list);
    void InitializeLabelSizeSelector(ComboBox& list);
    void InitializeEnvelopeSizeSelector(ComboBox& list);
    // The 42 standard sizes, asking no printer.
    void InitializeSizeSelectorGeneric(ComboBox& list);
    void PrinterName_Click();
    void LabelPrinterName_Click();
    void EnvelopePrinterName_Click();
    void PaperSourceCombo_Click();
    void LabelSourceCombo_Click();
    void EnvelopeSourceCombo_Click();
    void PrintQualityButton_Click(int index);
    void LabelPrintQualityButton_Click(int index);
    void EnvelopePrintQualityButton_Click(int index);
    void SingleLabelPrinterOrientationButton_Click(int index);

    // The window's pages: 0 "General", 1 "Cards", 2 "QSL Labels", 3
    // "Envelopes", 4 "Addr Labels", 5 "Printer", 6 "eQSL", 7 "LoTW", 8 "Club
    // Log", 9 "QRZ", 10 "ADIF & TDF", 11 "QSL Msgs"; the pages of options this
    // window does not hold yet are hidden (QSLSetupLayout.cpp).
    platform::forms::TabControl ConfigSetupTab{client()};

    // The "QSL Msgs" page: the eight QSL message candidates (the texts of
    // "QSLMsg" and "QSLMsgCandidate1"-"7" in section "Configuration") under
    // their number labels "1"-"8" (QSLSetupMessages.cpp).
    ControlArray<TextBox> QSLMsgCandidate;
    ControlArray<Label> QSLMsgCandidateLabel;
    // Set while the window puts the stored candidates into their boxes: the
    // change it raises clears it and does nothing else.
    bool IgnoreQSLMsgCandidateChange = false;
    // A candidate that fits QSO item QSLMsg is stored and becomes entry
    // index + 1 of the four QSL message selectors (the configuration
    // window's, selected there, the Capture window's, the QSL editor's and
    // the main window's, whose QSO keeps its message), and goes to Tirrolet.
    void QSLMsgCandidate_Change(int index);
    // The item editor on the candidate ("QSL Msg " and its number).
    void QSLMsgCandidate_DblClick(int index);
    void LoadQSLMsgCandidates();
    // A changed Club Log callsign shown where the QSL tab names it.
    void ShowClubLogCallsign();

    // "Help" at the foot of each page (elements 0-11, one for each tab): the
    // QSL configuration's help page, whichever is clicked.
    ControlArray<platform::forms::CommandButton> HelpQSLConfigCmd;
    void HelpQSLConfigCmd_Click(int index);
    // Brings the page forward; General stands for a hidden one.
    void SetConfigSetupTab(int tab);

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
    void QRZLogbookKeyUpdateCmd_Click();
    void DeleteQRZLogbookKeyCmd_Click();
    // "New": the dialog that asks for a station callsign and its key.
    void AddQRZLogbookKeyCmd_Click();
    // While set, changes of per-log options are not written to the log.
    void IgnoreLogSettingChanges(bool ignore) { ignoreLogSettingChanges_ = ignore; }
    bool LogSettingChangesIgnored() const { return ignoreLogSettingChanges_; }

    void QRZLogbookStationCallsignCombo_Click();
    // Stored (unless the log's settings are being loaded); with QRZ as the
    // QSL destination the QSL tab's Sync QSOs button follows the box.
    void QRZSyncQSOsEnabled_Click();
    void TQSLStationLocation_Click();

private:
    void build();
    void wire();
    // The per-user eQSL, LoTW and TQSL rows, with the values of the places
    // they were kept before (see QSLSetup.cpp).
    void loadOnlineOptions();
    void wireServiceOptions();
    void showTQSLVersion();
    void saveOption(const char* section, const char* key, const QString& value);
    // The LoTW synchronisation's controls, and the importer's mismatch mode
    // written at unload.
    void buildLotWSync();
    void saveLotWSyncOptions();
    void buildQueueOptions();
    void wireQueueOptions();
    void buildSyncAllOptions();
    // Puts every control in its place and sizes the window to them.
    void buildLayout();
    void loadSyncAllOptions();
    void loadQueueOptions();
    // The rows of one group of the window's option table (QSLSetupOptionRows.h),
    // and the unload sweep of its rows kept only at unload.
    void loadOptionRows(int group);
    void saveOptionRows();
    OptionTable::LoadState optionLoad_;
    void buildPrintSettings();
    void wirePrintSettings();
    void wireFontOptions();
    void wireCardLayout();
    void updateEnvelopePreview(int font);
    void wireOQRSRequests();
    void wireQRZKeys();
    void wireAccounts();
    void wireClubLog();
    // The inbound OQRS button enabled by the callsign and options, and the
    // OQRS date shown with it while Club Log is the QSL destination.
    void enableInboundOQRS();
    void showAccount(const QString& kind, const QString& trace);
    void layoutPrintSettings(QWidget* const pages[]);
    void buildQSLMessages();
    void layoutQSLMessages(QWidget* page);
    void layoutHelpButtons(QWidget* const pages[]);
    void loadPrintFonts();
    void savePrintFonts();
    // Writes the group's keys from its controls in one write, once the group
    // has been loaded (the print settings' save).
    void savePrintGroup(int group);
    // Each group: loaded from the store; a save while loading writes nothing.
    std::vector<bool> printGroupLoaded_;
    // What the loads of the print settings left, row by row (the fonts'
    // unload sweep writes from it).
    OptionTable::LoadState printLoad_;
    bool loadingPrintSettings_ = false;
    QString backgroundImageFolder_;
    // The page "Printer" (QSLSetupPrinters.cpp).
    struct PrinterPage;
    std::shared_ptr<PrinterPage> printerPage_;
    void buildPrinters();
    void layoutPrinterPage(QWidget* page);
    void wirePrinters();
    void initializePrinterKind(int kind);
    void initializePrinterPaperKind(int kind, const QString& printerName);
    void updatePaperSourcesKind(int kind);
    void initializePaperSizeArrayKind(int kind);
    void initializeSizeSelectorKind(int kind, ComboBox& list);
    void printerNameClick(int kind);
    void paperSourceClick(int kind);
    void paperSizeClick(int kind);
    void printQualityClick(int kind, int index);
    // Writes a per-log option unless changes are being ignored.
    void store(const QString& name, const QString& value);
    bool ignoreLogSettingChanges_ = false;
    QString tqslDetectedFor_;
};

// The window's one instance.
QSLSetup& qslSetup();

namespace QSLSetupFonts {
// The font dialog's opening choice for a block: the name box's face, bold and
// italic, and the size box's number rounded (a half to the even neighbour),
// the default size when the box holds no number.
platform::FontChoice InitialFontChoice(const QString& name, const QString& sizeText, bool bold, bool italic,
                                       double defaultSize);
// The tool tip of a box measured in the address labels' or the envelopes'
// unit, by the box's name; "" for a box not measured in it.
QString AddressLabelUnitTip(const QString& boxName, int units);
QString EnvelopeUnitTip(const QString& boxName, int units);
} // namespace QSLSetupFonts


// A masked box shown in clear only while its Show button is held.
void HoldToReveal(platform::forms::CommandButton& button, platform::forms::TextBox& box, const QString& tip);

namespace QSLSetupQRZ {
// The "QRZLogKeys" text of the entries "<callsign>|<key>" in order.
QString EncodeQRZLogKeys(const QStringList& entries);
// The entries of a "QRZLogKeys" text up to its first malformed piece; false
// with that piece (its key masked) in malformed when there is one.
bool DecodeQRZLogKeys(const QString& text, QStringList& entries, QString& malformed);
} // namespace QSLSetupQRZ

namespace QSLSetupModule {
// Where the LoTW station callsign comes from: 0 the TQSL station location,
// 1 the location names none and the user must give one, 2 the user gave one.
int GetLotWStationCallsignState();
void SetLotWStationCallsignState(int state);
// The module's state back to its start (tests).
void ResetQSLSetupModuleState();
} // namespace QSLSetupModule
