// Double-clicks on the item labels: a plain one makes the item the current
// item (or gives it up), one with Ctrl opens the configuration window on
// the item's default value.
#include "mainwindow/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "mainwindow/CorvelMain.h"

namespace {

// The configuration window's control holding the default of an item; null
// when the item has none.
platform::forms::Control* defaultValueControl(CorvelSetup& setup, int item) {
    switch (item) {
    case 7: return &setup.OperatorCallsign;
    case 18: return &setup.TransmitPower;
    case 21: return &setup.QSLMsg;
    case 27: return &setup.ContestNameCombo;
    case 30: return &setup.ContestTXSerialNumber;
    case 33: return &setup.DefaultMyQTHID;
    case 35: return &setup.DefaultSatName;
    case 36: return &setup.DefaultSatMode;
    case 40: return &setup.DefaultPropMode;
    case 50: return &setup.MyCallsign;
    case 51: return &setup.OwnerCallsign;
    case 72: return &setup.DefaultSFI;
    case 73: return &setup.DefaultAIndex;
    case 74: return &setup.DefaultKIndex;
    case 81: return &setup.DefaultMeteorShower;
    case 84: return &setup.DefaultAntPath;
    default: break;
    }
    // The user items' defaults, one text box per user item.
    if (item >= 86 && item <= 93 && setup.UDFDefault.exists(item - 86))
        return &setup.UDFDefault[item - 86];
    return nullptr;
}

// The tab of the configuration window whose page holds the control.
int tabHolding(CorvelSetup& setup, const platform::forms::Control& control) {
    for (int tab = 0; tab < setup.SetupTab.tabs(); ++tab) {
        QWidget* page = setup.SetupTab.page(tab);
        if (page && page->isAncestorOf(control.widget()))
            return tab;
    }
    return -1;
}

} // namespace

void QSOItemPanels::fieldlabel_MouseDown(int item, int shift) {
    Q_UNUSED(item);
    try {
        FieldlabelMouseShift = shift;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.fieldlabel_MouseDown"));
    }
}

void QSOItemPanels::fieldlabel_DblClick(int item) {
    try {
        if (FieldlabelMouseShift != 2) {
            if (item == 84)
                return;
            FocusOnSpecifiedLabel(item == CurrentLabel ? -1 : item);
            return;
        }
        CorvelSetup& setup = corvelSetup();
        platform::forms::Control* control = defaultValueControl(setup, item);
        if (!control || corvelMain().MainCommandInProgress())
            return;
        const int tab = tabHolding(setup, *control);
        if (tab >= 0)
            setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
        if (control->visible())
            control->setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.fieldlabel_Click"));
    }
}
