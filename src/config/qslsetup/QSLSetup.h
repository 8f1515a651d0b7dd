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

class QSLADIFPage;
class QSLClubLogPage;
class QSLGeneralPage;
class QSLLoTWPage;
class QSLMessagesPage;
class QSLPrintPages;
class QSLPrinterPage;
class QSLQRZPage;
class QSLeQSLPage;

namespace Common {
class ProcedureScope;
}

// The QSL configuration window: the frame of its pages (each a class of its
// own that holds its controls and handlers), the tab strip, the Help buttons
// and the option table its pages share. Its per-log options are the live store of the open log's
// settings: a change writes the option's Settings row, unless changes are
// being ignored while the log's values are loaded into the window.
class QSLSetup : public platform::forms::Form {
public:
    QSLSetup();
    // Writes the options kept only at unload, the window's placement and,
    // while a log is open, the Log Page Display's column widths.
    void Form_Unload(int& cancel);
    void Form_Load();
    // The Update LoTW and eQSL AG Membership buttons enabled exactly while
    // their database is open.
    void EnableMembershipUpdates();
    // The operator's close hides the window; it unloads only with the program.
    void Form_QueryUnload(int& cancel, int unloadMode);
    ~QSLSetup() override;

    // The pages that are classes of their own, made by the window in the
    // place of their controls and owned by it.
    QSLClubLogPage& clubLogPage() const { return *ClubLogPage_; }
    QSLQRZPage& qrzPage() const { return *QRZPage_; }
    QSLPrintPages& printPages() const { return *PrintPages_; }
    QSLPrinterPage& printerPage() const { return *PrinterPage_; }

    // The pages "General", "eQSL", "LoTW", "ADIF & TDF" and "QSL Msgs"
    // (qslsetup/general/, eqsl/, lotw/, adif/, messages/).
    QSLGeneralPage& generalPage() const { return *GeneralPage_; }
    QSLeQSLPage& eqslPage() const { return *eQSLPage_; }
    QSLLoTWPage& lotwPage() const { return *LoTWPage_; }
    QSLADIFPage& adifPage() const { return *ADIFPage_; }
    QSLMessagesPage& messagesPage() const { return *MessagesPage_; }

    // The pages are made in this order, the window's tab strip after them,
    // so that each page's controls come before the strip in the window's
    // focus order.
    std::unique_ptr<QSLLoTWPage> LoTWPage_;
    std::unique_ptr<QSLeQSLPage> eQSLPage_;
    // The page "Club Log" (qslsetup/clublog/QSLClubLogPage.h).
    std::unique_ptr<QSLClubLogPage> ClubLogPage_;
    // The page "QRZ" (qslsetup/qrz/QSLQRZPage.h).
    std::unique_ptr<QSLQRZPage> QRZPage_;
    std::unique_ptr<QSLGeneralPage> GeneralPage_;
    std::unique_ptr<QSLADIFPage> ADIFPage_;
    // The pages "Cards", "QSL Labels", "Envelopes" and "Addr Labels": the
    // print settings (qslsetup/print/QSLPrintPages.h).
    std::unique_ptr<QSLPrintPages> PrintPages_;
    // The page "Printer" (qslsetup/printer/QSLPrinterPage.h).
    std::unique_ptr<QSLPrinterPage> PrinterPage_;
    std::unique_ptr<QSLMessagesPage> MessagesPage_;

    // The window's pages: 0 "General", 1 "Cards", 2 "QSL Labels", 3
    // "Envelopes", 4 "Addr Labels", 5 "Printer", 6 "eQSL", 7 "LoTW", 8 "Club
    // Log", 9 "QRZ", 10 "ADIF & TDF", 11 "QSL Msgs" (QSLSetupLayout.cpp).
    platform::forms::TabControl ConfigSetupTab{client()};

    // "Help" at the foot of each page (elements 0-11, one for each tab): the
    // QSL configuration's help page, whichever is clicked.
    platform::forms::ControlArray<platform::forms::CommandButton> HelpQSLConfigCmd;
    void HelpQSLConfigCmd_Click(int index);
    // Brings the page forward; General stands for a hidden one.
    void SetConfigSetupTab(int tab);

    // The eQSL and LoTW accounts' window, on the account of the kind given
    // (QSLAccount.cpp), and brought forward on its username (the eQSL and
    // LoTW pages' Update buttons; a failure is reported under scope's name).
    void DisplayQSLAccount(const QString& kind);
    void showAccount(const QString& kind, const Common::ProcedureScope& scope);

    // While set, changes of per-log options are not written to the log.
    void IgnoreLogSettingChanges(bool ignore) { ignoreLogSettingChanges_ = ignore; }
    bool LogSettingChangesIgnored() const { return ignoreLogSettingChanges_; }
    // Writes a per-log option unless changes are being ignored (also the
    // pages' options).
    void store(const QString& name, const QString& value);

private:
    void build();
    // The help buttons, made after the QSL message candidates.
    void buildHelpButtons();
    // The per-user eQSL, LoTW and TQSL rows, with the values of the places
    // they were kept before (see QSLSetup.cpp).
    void loadOnlineOptions();
    // Puts every control in its place and sizes the window to them.
    void buildLayout();
    // The numeric option boxes outside the print pages take numbers only.
    void guardNumberBoxes();
    // The rows of one group of the window's option table (QSLSetupOptionRows.h),
    // and the unload sweep of its rows kept only at unload.
    void loadOptionRows(int group);
    void saveOptionRows();
    OptionTable::LoadState optionLoad_;
    void layoutHelpButtons(QWidget* const pages[]);
    bool ignoreLogSettingChanges_ = false;
};

// The window's one instance.
QSLSetup& qslSetup();


// A masked box shown in clear only while its Show button is held.
void HoldToReveal(platform::forms::CommandButton& button, platform::forms::TextBox& box, const QString& tip,
                  platform::forms::Control* focusWhileShown = nullptr);
// A box the operator cannot type in: a key tells where its value (what) is
// set, with the Update button to its left, and no character reaches it.
void KeepForUpdateButton(platform::forms::TextBox& box, const QString& what);
// A membership update of the Log Page Display's QSOs: no command running, a
// valid current QSO and Yes to the question, then operation under the
// command lock; a failure is reported under scope's name.
void RunMembershipUpdate(const QString& title, const QString& question, qint64 (*operation)(),
                         const Common::ProcedureScope& scope);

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
