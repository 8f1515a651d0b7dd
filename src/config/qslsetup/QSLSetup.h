#pragma once

#include "config/qslsetup/ColorBox.h"
#include "config/options/OptionTable.h"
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

class QSLClubLogPage;
class QSLPrintPages;
class QSLPrinterPage;
class QSLQRZPage;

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

    // The pages that are classes of their own, made by the window in the
    // place of their controls and owned by it.
    QSLClubLogPage& clubLogPage() const { return *ClubLogPage_; }
    QSLQRZPage& qrzPage() const { return *QRZPage_; }
    QSLPrintPages& printPages() const { return *PrintPages_; }
    QSLPrinterPage& printerPage() const { return *PrinterPage_; }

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
    Label TQSLFolderLabel{TQSLFrame.widget(), QStringLiteral("TQSL pathname")};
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

    // The page "Club Log" (qslsetup/clublog/QSLClubLogPage.h).
    std::unique_ptr<QSLClubLogPage> ClubLogPage_;
    // Refresh the eQSL and LoTW Member items of the Log Page Display's QSOs
    // from the membership databases, after a question, under the command lock.
    CommandButton UpdateeQSLMembershipCmd{eQSLFrame.widget(), QStringLiteral("Update eQSL AG Membership")};
    CommandButton UpdateLotWMembershipCmd{LotWFrame.widget(), QStringLiteral("Update LoTW Membership")};
    void UpdateeQSLMembershipCmd_Click();
    void UpdateLotWMembershipCmd_Click();

    // The page "QRZ" (qslsetup/qrz/QSLQRZPage.h).
    std::unique_ptr<QSLQRZPage> QRZPage_;
    // The per-log matching options of the LoTW and QRZ synchronisations,
    // stored as they change (QSLSetupServiceOptions.cpp).
    void LotWOpCallsign_Change();
    void ReportUnmatchedQSLs_Click();
    void ExcludeOpCallsign_Click();
    // The eQSL, LoTW and QRZ tabs' note on the options marked "*".
    Label eQSLStoredNote{eQSLFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    Label LotWStoredNote{LotWFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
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

    // The pages "Cards", "QSL Labels", "Envelopes" and "Addr Labels": the
    // print settings (qslsetup/print/QSLPrintPages.h).
    std::unique_ptr<QSLPrintPages> PrintPages_;
    // The page "Printer" (qslsetup/printer/QSLPrinterPage.h).
    std::unique_ptr<QSLPrinterPage> PrinterPage_;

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

    // "Help" at the foot of each page (elements 0-11, one for each tab): the
    // QSL configuration's help page, whichever is clicked.
    ControlArray<platform::forms::CommandButton> HelpQSLConfigCmd;
    void HelpQSLConfigCmd_Click(int index);
    // Brings the page forward; General stands for a hidden one.
    void SetConfigSetupTab(int tab);

    // While set, changes of per-log options are not written to the log.
    void IgnoreLogSettingChanges(bool ignore) { ignoreLogSettingChanges_ = ignore; }
    bool LogSettingChangesIgnored() const { return ignoreLogSettingChanges_; }
    // Writes a per-log option unless changes are being ignored (also the
    // pages' options).
    void store(const QString& name, const QString& value);

    void TQSLStationLocation_Click();

private:
    void build();
    // The eQSL and LoTW membership updates' buttons (QSLSetupMemberships.cpp).
    void wireMembershipUpdates();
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
    void wireAccounts();
    void showAccount(const QString& kind, const QString& trace);
    void buildQSLMessages();
    void layoutQSLMessages(QWidget* page);
    void layoutHelpButtons(QWidget* const pages[]);
    bool ignoreLogSettingChanges_ = false;
    QString tqslDetectedFor_;
};

// The window's one instance.
QSLSetup& qslSetup();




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
