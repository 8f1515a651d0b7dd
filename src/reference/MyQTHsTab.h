#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Timer.h"

class QWidget;

// The main window's my QTHs tab: the data control of the shown myQTH, its
// latitude/longitude format, its sort timer and its Delete command.
class MyQTHsTab {
public:
    using Timer = platform::forms::Timer;
    using OptionButton = platform::forms::OptionButton;
    using CommandButton = platform::forms::CommandButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made on the tab's page.
    explicit MyQTHsTab(QWidget* page);
    MyQTHsTab(const MyQTHsTab&) = delete;
    MyQTHsTab& operator=(const MyQTHsTab&) = delete;
    // Makes, places and wires the controls (the main window's construction).
    void build();

    QWidget* const MyQTHsPage;
    // The current row is the myQTH shown on the tab.
    platform::forms::DataControl QTHPosition;
    // The myQTHs, bound to QTHPosition; the layout gives it its size.
    platform::forms::DataGrid QTHGrid{MyQTHsPage};
    Timer QTHSortTimer{0, false};
    // 0 "DMS", 1 "DD".
    ControlArray<OptionButton> QTHLatLonFormat;
    // Element 0 "Delete": deletes the shown myQTH unless a QSO names it.
    ControlArray<CommandButton> MyQTHCmd;
    void MyQTHCmd_Click(int index);
    void DeleteQTHCmd();
};

// The main window's my QTHs tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
MyQTHsTab& myQTHsTab();
