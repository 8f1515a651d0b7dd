// Double-clicks on the item labels: a plain one makes the item the current
// item (or gives it up), one with Ctrl opens the configuration window on
// the item's default value.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"

namespace {

// The configuration window's control holding the default of an item; null
// when the item has none.
platform::forms::Control* defaultValueControl(CorvelSetup& setup, int item) {
    switch (item) {
    case Item::Operator:
        return &setup.OperatorCallsign;
    case Item::TX_Power:
        return &setup.TransmitPower;
    case Item::QSLMsg:
        return &setup.QSLMsg;
    case Item::CONTEST_ID:
        return &setup.ContestNameCombo;
    case Item::STX:
        return &setup.ContestTXSerialNumber;
    case Item::MYQTHID:
        return setup.DefaultMyQTHIDCombo.visible() ? static_cast<platform::forms::Control*>(&setup.DefaultMyQTHIDCombo)
                                                   : &setup.DefaultMyQTHID;
    case Item::SAT_NAME:
        return &setup.DefaultSatName;
    case Item::SAT_MODE:
        return &setup.DefaultSatMode;
    case Item::PROP_MODE:
        return &setup.DefaultPropMode;
    case Item::STATION_CALLSIGN:
        return &setup.MyCallsign;
    case Item::OWNER_CALLSIGN:
        return &setup.OwnerCallsign;
    case Item::SFI:
        return &setup.DefaultSFI;
    case Item::A_INDEX:
        return &setup.DefaultAIndex;
    case Item::K_INDEX:
        return &setup.DefaultKIndex;
    case Item::MS_SHOWER:
        return &setup.DefaultMeteorShower;
    case Item::ANT_PATH:
        return &setup.DefaultAntPath;
    default: break;
    }
    // A user item's default: its text box, or its list while the item has
    // the List style (the tab shows one of the two).
    const int index = item - Item::FirstUserDefined;
    if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined && userItemsTab().UDFDefault.exists(index)) {
        UserItemsTab& tab = userItemsTab();
        if (!tab.UDFDefault[index].visible() && tab.UDFDefaultCombo.exists(index))
            return &tab.UDFDefaultCombo[index];
        return &tab.UDFDefault[index];
    }
    return nullptr;
}

} // namespace

void QSOItemPanels::fieldlabel_MouseDown(int item, int shift) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(item);
    try {
        FieldlabelMouseShift = shift;
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::fieldlabel_DblClick(int item) {
    Common::ProcedureScope("CorvelMain", "fieldlabel_Click").guard([&] {
        if (FieldlabelMouseShift != 2) {
            if (item == Item::ANT_PATH)
                return;
            FocusOnSpecifiedLabel(item == CurrentLabel ? -1 : item);
            return;
        }
        CorvelSetup& setup = corvelSetup();
        platform::forms::Control* control = defaultValueControl(setup, item);
        if (!control || logSession().lock().commandInProgress())
            return;
        const int tab = setup.TabHolding(*control);
        if (tab >= 0)
            setup.SetupTab.setTab(tab);
        setup.show();
        setup.setWindowState(0);
        if (control->visible())
            control->setFocus();
    });
}
