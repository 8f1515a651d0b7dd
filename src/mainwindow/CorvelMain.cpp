#include "mainwindow/CorvelMain.h"

#include "mainwindow/ProgramLinks.h"
#include "platform/forms/DefaultInstance.h"

CorvelMain::CorvelMain() : Form(QStringLiteral("CorvelMain")) {
    InstallProgramLinks();
    buildShell();
    buildPanels();
    buildItemLayout();
    buildItemBoxes();
    buildPanelKeysSection();
    buildQSORecord();
    buildFormatBoxes();
    buildAfterSave();
    buildLogPageDisplay();
    buildLogGrid();
    buildLogPageFilters();
    buildMyQTHs();
    buildQSLTab();
    buildCheckProgress();
    buildImportExportTabs();
    buildTabs();
}

CorvelMain::~CorvelMain() = default;

CorvelMain& corvelMain() { return platform::forms::defaultInstance<CorvelMain>(); }
