/*
 * Builds the main window in two stages and gives the rest of the program access to its parts. The
 * member initialisers first create the command, log page and tab objects on their pages, then the
 * constructor body runs the build steps that lay out and wire the controls. The free functions at
 * the end all go through corvelMain(), so they reach the parts of one shared instance.
 */
#include "mainwindow/CorvelMain.h"

#include "mainwindow/CheckProgressTab.h"
#include "mainwindow/ExportQSOsTab.h"
#include "mainwindow/ImportQSOsTab.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/MyQTHsTab.h"
#include "mainwindow/ProgramLinks.h"
#include "mainwindow/QSLTab.h"
#include "mainwindow/QSOCommands.h"
#include "platform/forms/DefaultInstance.h"

CorvelMain::CorvelMain()
    : Form(QStringLiteral("CorvelMain")),
      Commands_(std::make_unique<QSOCommands>(LogQSOsPage, client())),
      LogPage_(std::make_unique<LogPageDisplay>(LogQSOsPage)),
      MyQTHs_(std::make_unique<MyQTHsTab>(MyQTHsPage)),
      QSL_(std::make_unique<QSLTab>(QSLPage, LogQSOsPage)),
      CheckProgress_(std::make_unique<CheckProgressTab>(CheckProgressPage)),
      Export_(std::make_unique<ExportQSOsTab>(ExportPage)),
      Import_(std::make_unique<ImportQSOsTab>(ImportPage)) {
    InstallProgramLinks();
    buildShell();
    buildPanels();
    buildItemLayout();
    buildItemBoxes();
    buildPanelKeysSection();
    Commands_->buildCommands();
    buildQSORecord();
    buildFormatBoxes();
    // The log position object exists once LogPage_ is constructed, so it can be handed over here
    // before LogPage_->build() runs.
    Commands_->buildAfterSave(LogPage_->LogPosition);
    LogPage_->build();
    MyQTHs_->build();
    QSL_->build(LogFrame, QSLKey, OnlineQSLFrame);
    CheckProgress_->build();
    Export_->build();
    Import_->build();
    buildTabs();
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares them.
CorvelMain::~CorvelMain() = default;

CorvelMain& corvelMain() { return platform::forms::defaultInstance<CorvelMain>(); }

QSOCommands& qsoCommands() { return corvelMain().qsoCommands(); }
LogPageDisplay& logPageDisplay() { return corvelMain().logPageDisplay(); }
MyQTHsTab& myQTHsTab() { return corvelMain().myQTHsTab(); }
QSLTab& qslTab() { return corvelMain().qslTab(); }
CheckProgressTab& checkProgressTab() { return corvelMain().checkProgressTab(); }
ExportQSOsTab& exportQSOsTab() { return corvelMain().exportQSOsTab(); }
ImportQSOsTab& importQSOsTab() { return corvelMain().importQSOsTab(); }
