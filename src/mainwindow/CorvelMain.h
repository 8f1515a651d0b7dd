#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include "mainwindow/ChangeAnalysis.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainWindowBinding.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CheckProgressTab;
class QSOCommands;
class ExportQSOsTab;
class ImportQSOsTab;
class LogPageDisplay;
class MyQTHsTab;
class QSLTab;

// The main window: the tabs Log QSOs, QSL, Check Progress, my QTHs, Import
// QSOs and Export QSOs, the current QSO's item boxes, the Log Page Display
// and the flags every other part of the program polls.
//
// The window is large, so its members are declared in one section file per
// area of the program, each included inside the class below, and each
// section's procedures are defined in that area's own source files
// (CorvelMain*.cpp). A section may use every member of the window. Sections
// are included in construction order: a control is constructed after the
// container it sits in.
class CorvelMain : public platform::forms::Form {
public:
    CorvelMain();
    ~CorvelMain() override;

    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using ComboBox = platform::forms::ComboBox;
    using ListBox = platform::forms::ListBox;
    using CheckBox = platform::forms::CheckBox;
    using OptionButton = platform::forms::OptionButton;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using PictureBox = platform::forms::PictureBox;
    using TabControl = platform::forms::TabControl;
    using ProgressBar = platform::forms::ProgressBar;
    using ScrollBar = platform::forms::ScrollBar;
    using Timer = platform::forms::Timer;
    using Menu = platform::forms::Menu;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

#include "mainwindow/sections/Shell.inc"
#include "mainwindow/sections/Panels.inc"
#include "mainwindow/sections/PanelKeys.inc"
#include "mainwindow/sections/ItemLayout.inc"
#include "mainwindow/sections/FormatBoxes.inc"
#include "mainwindow/sections/QSORecord.inc"

private:
    // The commands on the current QSO, made after the item panels.
    std::unique_ptr<QSOCommands> Commands_;
    // The Log Page Display, made after the QSO's commands.
    std::unique_ptr<LogPageDisplay> LogPage_;
    // The tab pages, made after the Log QSOs tab's controls and before the
    // Help and Config buttons of every tab.
    std::unique_ptr<MyQTHsTab> MyQTHs_;
    std::unique_ptr<QSLTab> QSL_;
    std::unique_ptr<CheckProgressTab> CheckProgress_;
    std::unique_ptr<ExportQSOsTab> Export_;
    std::unique_ptr<ImportQSOsTab> Import_;

public:
    // The panels and tab pages (also reached through the free accessors of
    // their headers).
    QSOCommands& qsoCommands() const { return *Commands_; }
    LogPageDisplay& logPageDisplay() const { return *LogPage_; }
    MyQTHsTab& myQTHsTab() const { return *MyQTHs_; }
    QSLTab& qslTab() const { return *QSL_; }
    CheckProgressTab& checkProgressTab() const { return *CheckProgress_; }
    ExportQSOsTab& exportQSOsTab() const { return *Export_; }
    ImportQSOsTab& importQSOsTab() const { return *Import_; }

#include "mainwindow/sections/Tabs.inc"

private:
    // Each section lays out and wires its own controls; called by the
    // constructor in the order of the sections above.
    void buildShell();
    void buildPanels();
    void buildPanelKeysSection();
    void buildQSORecord();
};

// The main window's one instance.
CorvelMain& corvelMain();
