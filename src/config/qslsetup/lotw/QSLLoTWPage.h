#pragma once

#include "config/options/OptionTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QSLSetup;

// The QSL configuration window's page "LoTW": the account, the matching
// options of the LoTW synchronisation, the handling of a confirmation's
// details that differ from the logged ones, the membership update and the
// TQSL panel. Made and owned by the window (QSLSetup::lotwPage()).
class QSLLoTWPage {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their page.
    QSLLoTWPage(QSLSetup& window, QWidget* client);
    QSLLoTWPage(const QSLLoTWPage&) = delete;
    QSLLoTWPage& operator=(const QSLLoTWPage&) = delete;

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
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
    Label LotWPasswordLabel{LotWFrame.widget(), QStringLiteral("Password to web account")};
    TextBox LotWPassword{LotWFrame.widget()};
    CommandButton DisplayLotWPassword{LotWFrame.widget(), QStringLiteral("?")};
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
    void DetectTQSL(bool again = false);
    void StationLocationUpdateCmd_Click();
    void TQSLRunCmd_Click();
    // The station location chosen: stored, its station callsign shown (or
    // the operator told to give one), and the QSL tab's upload told.
    void TQSLStationLocation_Click();
    // Refused while the station location gives the callsign; otherwise
    // capitals, digits and "/" only, the result stored with the log.
    void StationLocationCallsign_KeyPress(int& keyAscii);

    // The account boxes take no typing: Update shows the account window
    // (kind "LoTW"), which only while a log is open sets them.
    void LoTWUpdateCmd_Click();

    // Refresh the LoTW Member items of the Log Page Display's QSOs from the
    // membership database, after a question, under the command lock.
    CommandButton UpdateLotWMembershipCmd{LotWFrame.widget(), QStringLiteral("Update LoTW Membership")};
    void UpdateLotWMembershipCmd_Click();

    // The per-log matching options of the LoTW synchronisation, stored as
    // they change.
    void LotWOpCallsign_Change();
    void ReportUnmatchedQSLs_Click();
    void ExcludeOpCallsign_Click();
    // The note on the options marked "*".
    Label LotWStoredNote{LotWFrame.widget(), QStringLiteral("* setting is stored in the current Log file")};
    // Every new QSO asks for a LoTW confirmation.
    CheckBox LotWRequestAllCheck{LotWFrame.widget(),
                                 QStringLiteral("Initialize LoTW Sent to 'R' for each logged QSO or imported QSO")};
    // The QSOs logged from the Capture window are uploaded to LoTW once written.
    CheckBox AutoLotWcheck{LotWFrame.widget(), QStringLiteral("Upload  each QSO logged via the Capture window to LotW")};
    // Months within which a station's last LoTW upload makes it a LoTW
    // member; 0 = no limit.
    Label MaxLotWUploadAgeLabel{LotWFrame.widget(), QStringLiteral("Max upload age (months)")};
    TextBox MaxLotWUploadAge{LotWFrame.widget()};

    // The window's construction steps.
    void buildLoTWPage();
    void buildLotWSync();
    void wireLoTWPage();
    void layoutLoTWPage(QWidget* page);
    // As the window loads: the version of the TQSL named, if one is.
    void showTQSLAtLoad();
    // The importer's mismatch mode, written at unload unless the stored one
    // was refused at the window's load (load) and still stands.
    void saveLotWSyncOptions(const OptionTable::LoadState& load);

private:
    // Writes a per-log option unless changes are being ignored (the window's).
    void store(const QString& name, const QString& value);
    void showTQSLVersion();
    void saveOption(const char* section, const char* key, const QString& value);
    QString tqslDetectedFor_;
};
