#include "mainwindow/frame/CorvelMain.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/frame/ProgramLinks.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/online/QSLOnlineCommands.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"
#include "reports/CheckProgressTab.h"

// The panels are made with the window, after its tab control; their controls
// are then placed and wired step by step in the order in which they were
// always made, which is the order of the focus and of the windows' stacking.
// The panels' construction steps reach one another only through what the
// window hands them: the accessors (corvelMain() and the panels') are usable
// once the window exists.
CorvelMain::CorvelMain()
    : Form(QStringLiteral("CorvelMain")),
      ItemPanels_(std::make_unique<QSOItemPanels>(client(), LogQSOsPage)),
      Commands_(std::make_unique<QSOCommands>(LogQSOsPage, client())),
      LogPage_(std::make_unique<LogPageDisplay>(LogQSOsPage)),
      MyQTHs_(std::make_unique<MyQTHsTab>(MyQTHsPage)),
      QSL_(std::make_unique<QSLTab>(QSLPage, LogQSOsPage)),
      CheckProgress_(std::make_unique<CheckProgressTab>(CheckProgressPage)),
      Export_(std::make_unique<ExportQSOsTab>(ExportPage)),
      Import_(std::make_unique<ImportQSOsTab>(ImportPage)) {
    InstallProgramLinks();
    buildShell();
    ItemPanels_->buildItemControls(LogPage_->LogPosition);
    Commands_->buildCommands();
    ItemPanels_->buildQSOPanels(LogPage_->LogPosition);
    ItemPanels_->buildOverlays();
    Commands_->buildAfterSave(LogPage_->LogPosition);
    LogPage_->build(ImportPage, CheckProgressPage);
    ItemPanels_->PostDoubleClickTimer.onTimer = [page = LogPage_.get()] { page->PostDoubleClickTimer_Timer(); };
    MyQTHs_->build();
    QSL_->build(ItemPanels_->LogFrame, ItemPanels_->QSLKey, ItemPanels_->OnlineQSLFrame);
    // In the tab's first process frame, made by its build.
    QSLOnline_ = std::make_unique<QSLOnlineCommands>(*QSL_);
    CheckProgress_->build();
    buildCreditsCommand();
    Export_->build();
    Import_->build();
    buildTabs();
}

CorvelMain::~CorvelMain() = default;

CorvelMain& corvelMain() { return platform::forms::defaultInstance<CorvelMain>(); }

QSOItemPanels& qsoItemPanels() { return corvelMain().qsoItemPanels(); }
QSOCommands& qsoCommands() { return corvelMain().qsoCommands(); }
LogPageDisplay& logPageDisplay() { return corvelMain().logPageDisplay(); }
MyQTHsTab& myQTHsTab() { return corvelMain().myQTHsTab(); }
QSLTab& qslTab() { return corvelMain().qslTab(); }
QSLOnlineCommands& qslOnlineCommands() { return corvelMain().qslOnlineCommands(); }
CheckProgressTab& checkProgressTab() { return corvelMain().checkProgressTab(); }
ExportQSOsTab& exportQSOsTab() { return corvelMain().exportQSOsTab(); }
ImportQSOsTab& importQSOsTab() { return corvelMain().importQSOsTab(); }
