#include "config/qslsetup/QSLSetup.h"


#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/WindowPlacement.h"
#include "common/ProcedureScope.h"
#include "config/options/ConfigurationOptions.h"
#include "config/options/NumberBoxes.h"
#include "config/setup/CorvelSetup.h"
#include "config/ConfigNotices.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "config/qslsetup/adif/QSLADIFPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/general/QSLGeneralPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/messages/QSLMessagesPage.h"
#include "config/qslsetup/print/QSLPrintPages.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "online/tqsl/TQSL.h"
#include "qsl/queue/DXQSLModule.h"
#include "reference/lookups/MembershipDatabases.h"
#include "platform/settings/SettingsStore.h"
#include "platform/forms/DefaultInstance.h"

namespace {

// The QSL configuration module's state for the run.
struct QSLSetupModuleState {
    int lotWStationCallsignState = 0;
};
QSLSetupModuleState qslSetupModule;

} // namespace

namespace QSLSetupModule {
int GetLotWStationCallsignState() { return qslSetupModule.lotWStationCallsignState; }
void SetLotWStationCallsignState(int state) { qslSetupModule.lotWStationCallsignState = state; }
void ResetQSLSetupModuleState() { qslSetupModule = QSLSetupModuleState(); }
} // namespace QSLSetupModule

// The pages are made in the order of the members that hold them, before the
// tab strip; the controls of their arrays after it, page by page as below.
QSLSetup::QSLSetup()
    : Form(QStringLiteral("QSLSetup")), LoTWPage_(std::make_unique<QSLLoTWPage>(*this, client())),
      eQSLPage_(std::make_unique<QSLeQSLPage>(*this, client())),
      ClubLogPage_(std::make_unique<QSLClubLogPage>(*this, client())),
      QRZPage_(std::make_unique<QSLQRZPage>(*this, client())),
      GeneralPage_(std::make_unique<QSLGeneralPage>(*this, client())),
      ADIFPage_(std::make_unique<QSLADIFPage>(*this, client())),
      PrintPages_(std::make_unique<QSLPrintPages>(*this, client())),
      PrinterPage_(std::make_unique<QSLPrinterPage>(*this, client())),
      MessagesPage_(std::make_unique<QSLMessagesPage>(*this, client())) {
    ConfigurationOptions::Install();
    setCaption(QStringLiteral("Varnoke QSL Configuration"));
    build();
    LoTWPage_->buildLotWSync();
    GeneralPage_->buildQueueOptions();
    GeneralPage_->buildSyncAllOptions();
    PrintPages_->buildPrintSettings();
    PrinterPage_->buildPrinters();
    MessagesPage_->buildQSLMessages();
    buildHelpButtons();
    buildLayout();
    LoTWPage_->wireLoTWPage();
    eQSLPage_->wireeQSLPage();
    GeneralPage_->wireGeneralPage();
    PrinterPage_->wirePrinters();
    GeneralPage_->wireQueueOptions();
    ADIFPage_->wireADIFPage();
    PrintPages_->wirePrintSettings();
    ClubLogPage_->wireOQRSRequests();
    QRZPage_->wireQRZKeys();
    ClubLogPage_->wireClubLog();
    guardNumberBoxes();
    // The stored values go into the controls as the operator would set them
    // (the Sent Via families stay exclusive), without being stored again.
    loadOptionRows(QSLSetupOptionRows::QueueOptions);
    ADIFPage_->loadADIFOptions();
    MessagesPage_->LoadQSLMsgCandidates();
    PrintPages_->loadPrintFonts();
    loadOnlineOptions();
    loadOptionRows(QSLSetupOptionRows::PrinterMargins);
    loadOptionRows(QSLSetupOptionRows::SyncAllOptions);
    GeneralPage_->UpdateSyncUploadLabel();
    // The printers last: the label and envelope kinds default to the card's.
    PrinterPage_->InitializePrinter();
    PrinterPage_->InitializeLabelPrinter();
    PrinterPage_->InitializeEnvelopePrinter();
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { EnableMembershipUpdates(); };
}

QSLSetup::~QSLSetup() = default;

void QSLSetup::guardNumberBoxes() {
    const QString window = QStringLiteral("QSL Configuration");
    for (platform::forms::TextBox* box : {&ADIFPage_->QSLFilesFreqDecimals, &LoTWPage_->MaxLotWUploadAge, &eQSLPage_->eQSLMatchMins})
        NumberBoxes::Guard(*box, NumberBoxes::Form::Whole, window);
}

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
    const Common::ProcedureScope scope("QSLSetup");
    scope.guard([&] {
        if (CorvelModule::LogOpen()) {
            emit configNotices().gridColumnWidthsSaveRequested();
            CorvelModule::SaveLogLayoutGridColumnWidths();
        }
    });
    scope.guard([&] { Common::SaveWindowPosition(*this); });
    saveOptionRows();
    LoTWPage_->saveLotWSyncOptions(optionLoad_);
    PrinterPage_->SavePrinterChoices();
    PrintPages_->savePrintFonts();
}

QSLSetup& qslSetup() { return platform::forms::defaultInstance<QSLSetup>(); }

void QSLSetup::build() {
    ensureLoaded(); // loaded as it is made, as its users expect
    LoTWPage_->buildLoTWPage();
    eQSLPage_->buildeQSLPage();
    ClubLogPage_->buildClubLogPage();
    QRZPage_->buildQRZPage();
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
    LoTWPage_->LotWDuplicateEnableCheck.setValue(0);
    QSLSetupOptionRows::SettleDefaultTQSLPathname();
    loadOptionRows(QSLSetupOptionRows::OnlineOptions);
    const auto& rows = QSLSetupOptionRows::Rows();
    for (size_t i = 0; nicknameAbsent && i < rows.size(); ++i)
        if (rows[i].key == nicknameKey && !optionLoad_.failed[i])
            optionLoad_.loaded[i] = 0;
}

// When the window loads: TQSL's version and its station locations.
void QSLSetup::Form_Load() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        Common::RestoreWindowPosition(*this);
        LoTWPage_->showTQSLAtLoad();
        DXQSLModule::UpdateLotWStationLocations();
        EnableMembershipUpdates();
    });
}

// Each membership update can run only on its open database; the databases
// are opened once, at start-up, and never again while the program runs.
void QSLSetup::EnableMembershipUpdates() {
    LoTWPage_->UpdateLotWMembershipCmd.setEnabled(CorvelModule::LotWDatabaseOpen());
    eQSLPage_->UpdateeQSLMembershipCmd.setEnabled(CorvelModule::eQSLDatabaseOpen());
}

void QSLSetup::store(const QString& name, const QString& value) {
    if (!ignoreLogSettingChanges_)
        CorvelModule::UpdateLogSetting(name, value);
}

void QSLSetup::loadOptionRows(int group) {
    OptionControls::WindowControls controls(nullptr, this);
    OptionTable::Load(QSLSetupOptionRows::Rows(), controls, optionLoad_,
                      [group](const OptionTable::Row& row) { return row.group == group; },
                      QStringLiteral("QSLSetup.Form_Load"));
}

void QSLSetup::saveOptionRows() {
    OptionControls::WindowControls controls(nullptr, this);
    OptionTable::Sweep(QSLSetupOptionRows::Rows(), controls, optionLoad_, OptionTable::AtUnload,
                       QStringLiteral("QSLSetup.Form_Unload, State = 1, I = 0"), false);
}
