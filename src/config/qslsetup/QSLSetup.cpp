#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "common/ProcedureScope.h"
#include "config/options/ConfigurationOptions.h"
#include "config/setup/CorvelSetup.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/QSLTabLink.h"
#include "online/tqsl/TQSL.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Keys.h"
#include "logdb/QSLTabNotices.h"

namespace {

// The QSL configuration module's state for the run.
struct QSLSetupModuleState {
    int lotWStationCallsignState = 0;
};
QSLSetupModuleState qslSetupModule;

const QString kNone = QStringLiteral("[NONE]");

QString checkText(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

} // namespace

namespace QSLSetupModule {
int GetLotWStationCallsignState() { return qslSetupModule.lotWStationCallsignState; }
void SetLotWStationCallsignState(int state) { qslSetupModule.lotWStationCallsignState = state; }
void ResetQSLSetupModuleState() { qslSetupModule = QSLSetupModuleState(); }
} // namespace QSLSetupModule

// The pages of their own are made in the place their controls hold among the
// window's: Club Log after eQSL, QRZ after it, the print pages after Sync All,
// the printer page after them.
QSLSetup::QSLSetup()
    : Form(QStringLiteral("QSLSetup")), ClubLogPage_(std::make_unique<QSLClubLogPage>(*this, client())),
      QRZPage_(std::make_unique<QSLQRZPage>(*this, client())),
      PrintPages_(std::make_unique<QSLPrintPages>(*this, client())),
      PrinterPage_(std::make_unique<QSLPrinterPage>(*this, client())) {
    ConfigurationOptions::Install();
    setCaption(QStringLiteral("QSL Configuration"));
    build();
    buildLotWSync();
    buildQueueOptions();
    buildSyncAllOptions();
    PrintPages_->buildPrintSettings();
    PrinterPage_->buildPrinters();
    buildQSLMessages();
    buildLayout();
    wire();
    wireServiceOptions();
    PrinterPage_->wirePrinters();
    wireQueueOptions();
    PrintPages_->wirePrintSettings();
    ClubLogPage_->wireOQRSRequests();
    wireMembershipUpdates();
    QRZPage_->wireQRZKeys();
    wireAccounts();
    ClubLogPage_->wireClubLog();
    loadQueueOptions();
    LoadQSLMsgCandidates();
    PrintPages_->loadPrintFonts();
    loadOnlineOptions();
    loadOptionRows(QSLSetupOptionRows::PrinterMargins);
    loadSyncAllOptions();
    // The printers last: the label and envelope kinds default to the card's.
    PrinterPage_->InitializePrinter();
    PrinterPage_->InitializeLabelPrinter();
    PrinterPage_->InitializeEnvelopePrinter();
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onLoad = [this] { Form_Load(); };
}

QSLSetup::~QSLSetup() = default;

void QSLSetup::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0)
        return;
    cancel = 1;
    Common::ProcedureScope("QSLSetup").guard([&] {
        hide();
    });
}

// At shutdown with a log open, the column widths of the Log Page Display, the
// my QTHs grid and the layout grid are stored; then the placement and the options kept only at
// unload. Each part reports its own failure and the others are still written.
void QSLSetup::Form_Unload(int&) {
    try {
        if (CorvelModule::LogOpen()) {
            emit configNotices().gridColumnWidthsSaveRequested();
            CorvelModule::SaveLogLayoutGridColumnWidths();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Unload"));
    }
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Unload"));
    }
    saveOptionRows();
    saveLotWSyncOptions();
    PrinterPage_->SavePrinterChoices();
    PrintPages_->savePrintFonts();
}

QSLSetup& qslSetup() { return platform::forms::defaultInstance<QSLSetup>(); }

void QSLSetup::build() {
    ensureLoaded(); // loaded as it is made, as its users expect
    LotWPassword.setPasswordChar(QStringLiteral("*"));

    eQSLPassword.setPasswordChar(QStringLiteral("*"));
    UploadEQSLUserOnlyCheck.setEnabled(false);

    ClubLogPage_->buildClubLogPage();

    QRZPage_->buildQRZPage();
}

void QSLSetup::wire() {
    HoldToReveal(LotWPasswordRevealCmd, LotWPassword, QStringLiteral("hold to show the LoTW password"));
    HoldToReveal(eQSLPasswordRevealCmd, eQSLPassword, QStringLiteral("hold to show the eQSL password"));
    TQSLFolder.onChange = [this] { TQSLFolder_Change(); };
    TQSLFolder.onLostFocus = [this] { TQSLFolder_LostFocus(); };
    TQSLFolder.setToolTipText(QStringLiteral("full pathname of the file TQSL.exe (version 1.1.0 or later)"));
    TQSLBrowseCmd.onClick = [this] { TQSLBrowseCmd_Click(); };
    TQSLBrowseCmd.setToolTipText(
        QStringLiteral("click to navigate to the file TQSL.exe and thereby identify its parent folder"));
    StationLocationUpdateCmd.onClick = [this] { StationLocationUpdateCmd_Click(); };
    TQSLRunCmd.onClick = [this] { TQSLRunCmd_Click(); };
    ManualQueryCheck.onClick = [] {
        // Under LoTW the QSL tab offers Update from LoTW only with internet
        // (the tab reads this window's options: not while the window loads).
        if (OptionTable::Loading())
            return;
        if (QSLTab* tab = DXQSLModule::QueueTab())
            tab->ShowOnlineCommands(DXQSLModule::GetCurrentQSLMode());
    };
    eQSLNickname.onChange = [this] { store(QStringLiteral("eQSLNickname"), eQSLNickname.text()); };
    AddRequestedNoConfirmation.onClick = [this] {
        store(QStringLiteral("AddRequestedNoConfirmation"), checkText(AddRequestedNoConfirmation));
    };
    TQSLStationLocation.onClick = [this] { TQSLStationLocation_Click(); };
}

// The eQSL image folder was kept in section "QSL", and the nickname box in
// each log: while the program's own key is absent, the former place gives
// its value once. The folder is carried over here; the nickname box by the
// first log opened (CorvelModule::OpenSettingsRecordset), so until then the
// unload writes it only when the operator changed it.
void QSLSetup::loadOnlineOptions() {
    const QString program = QStringLiteral("Varnoke");
    const QString configuration = QStringLiteral("Configuration");
    const QString imageKey = QStringLiteral("eQSLImagePathname");
    const QString nicknameKey = QStringLiteral("UseMyQTHeQSLNickname");
    bool nicknameAbsent = false;
    try {
        const platform::SettingsStore store;
        nicknameAbsent = !store.getSetting(program, configuration, nicknameKey);
        if (!store.getSetting(program, configuration, imageKey))
            if (const auto former = store.getSetting(program, QStringLiteral("QSL"), imageKey))
                Common::SaveSetting(program, configuration, imageKey, *former);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Load, key = ") + imageKey);
    }
    LotWDuplicateEnableCheck.setValue(0);
    loadOptionRows(QSLSetupOptionRows::OnlineOptions);
    const auto& rows = QSLSetupOptionRows::Rows();
    for (size_t i = 0; nicknameAbsent && i < rows.size(); ++i)
        if (rows[i].key == nicknameKey && !optionLoad_.failed[i])
            optionLoad_.loaded[i] = 0;
}

// When the window loads: TQSL's version and its station locations.
void QSLSetup::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
        // An empty pathname runs nothing.
        tqslDetectedFor_ = TQSLFolder.text().trimmed();
        if (!tqslDetectedFor_.isEmpty())
            showTQSLVersion();
        DXQSLModule::UpdateLotWStationLocations();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Load"));
    }
}

void QSLSetup::saveOption(const char* section, const char* key, const QString& value) {
    try {
        Common::SaveSetting(QStringLiteral("Varnoke"), QLatin1String(section), QLatin1String(key), value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.saveOption, key = ") + QLatin1String(key));
    }
}

// "Permit uploading of QSOs already uploaded" is offered from TQSL 1.14 on.
void QSLSetup::showTQSLVersion() {
    const int major = DXQSLModule::GetTQSLMajorVersion();
    const int minor = DXQSLModule::GetTQSLMinorVersion();
    // Both LoTW options that lean on TQSL's duplicate handling follow 1.14.
    const bool recent = major > 1 || (major == 1 && minor >= 14);
    LotWDuplicateEnableCheck.setEnabled(recent);
    AutoLotWcheck.setEnabled(recent);
    TQSLFrame.setCaption(major > 0 ? QStringLiteral("TQSL ") + DXQSLModule::GetTQSLVersionText()
                                   : DXQSLModule::IsTQSLProgram(TQSLFolder.text().trimmed()) ? QStringLiteral("TQSL ")
                                                                                              : QStringLiteral("TQSL not found"));
}

// Typing runs nothing: a pathname half typed could name any program.
void QSLSetup::TQSLFolder_Change() { saveOption("Configuration", "TQSLFolder", TQSLFolder.text().trimmed()); }

void QSLSetup::TQSLFolder_LostFocus() { DetectTQSL(); }

void QSLSetup::DetectTQSL() {
    try {
        const QString path = TQSLFolder.text().trimmed();
        if (path == tqslDetectedFor_)
            return;
        tqslDetectedFor_ = path;
        showTQSLVersion();
        DXQSLModule::DisplayTQSLAnnouncements();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.TQSLFolder_Change"));
    }
}

void QSLSetup::TQSLBrowseCmd_Click() {
    try {
        platform::FileRequest request;
        request.cancelError = true;
        request.title = QStringLiteral("Select TQSL");
        request.fileMustExist = true;
        request.fileName = TQSLFolder.text().trimmed();
        request.filter = QStringLiteral("TQSL|tqsl|All files|*");
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (chosen.isEmpty())
            return;
        TQSLFolder.setText(chosen);
        DetectTQSL();
    } catch (const platform::Error& e) {
        if (e.number() != 32755)
            Common::ReportError(e, QStringLiteral("QSLSetup.TQSLBrowseCmd_Click"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.TQSLBrowseCmd_Click"));
    }
}

void QSLSetup::StationLocationUpdateCmd_Click() { DXQSLModule::UpdateLotWStationLocations(true); }

void QSLSetup::TQSLRunCmd_Click() {
    if (!DXQSLModule::IsTQSLProgram(TQSLFolder.text().trimmed())) {
        platform::Dialogs::current().msgBox(
            QStringLiteral("the pathname specified in the TQSL panel is not the location of the program TQSL"),
            platform::vbOKOnly, QStringLiteral("Varnoke"));
        return;
    }
    DXQSLModule::RunTQSL();
}

void QSLSetup::store(const QString& name, const QString& value) {
    if (!ignoreLogSettingChanges_)
        CorvelModule::UpdateLogSetting(name, value);
}

void QSLSetup::TQSLStationLocation_Click() {
    const QString location = TQSLStationLocation.text();
    store(QStringLiteral("LotWStationLocation"), location);
    const QString call = DXQSLModule::GetLotWStationCallsign(TQSLStationLocation.listIndex()).trimmed();
    StationLocationCallsign.setText(call.isEmpty() ? kNone : call);
    if (call.isEmpty() || call.toUpper() == kNone) {
        QSLSetupModule::SetLotWStationCallsignState(1);
        LotWStationCallsignStatusLabel.setForeColor(0x0000FF);
        LotWStationCallsignStatusLabel.setFontBold(true);
        LotWStationCallsignStatusLabel.setCaption(QStringLiteral("must be specified by user!"));
    } else {
        QSLSetupModule::SetLotWStationCallsignState(0);
        LotWStationCallsignStatusLabel.setForeColor(0);
        LotWStationCallsignStatusLabel.setFontBold(false);
        LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified in Station Location"));
    }
    qslTabNotices().setUploadLocation(location);
    qslTabNotices().setUploadStationCallsign(StationLocationCallsign.text());
    Link<LogDisplayLink>::current().UpdatePopupLogMenu();
}

