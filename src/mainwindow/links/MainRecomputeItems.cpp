#include "mainwindow/links/MainRecomputeItems.h"

#include "config/setup/CorvelSetup.h"

#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace MainWindowLinks {

bool MainRecomputeItems::ValidField(int item) { return main_.qsoCommands().ValidField(item); }

bool MainRecomputeItems::FieldError(int item) { return main_.qsoItemPanels().FieldError(item); }

void MainRecomputeItems::SetNonCriticalFieldError(int item, bool warning) {
    QSOItemPanels& panels = main_.qsoItemPanels();
    if (warning)
        panels.SetNonCriticalFieldError(item, true);
    else
        panels.ForgetWarning(item);
    if (warning || panels.FieldError(item))
        panels.ErrorTimer.setEnabled(true);
}

int MainRecomputeItems::ShowFieldPanel(int item) {
    QSOItemPanels& panels = main_.qsoItemPanels();
    const int panel = panels.GetFieldPanelIndex(item);
    if (panel < 0 || !panels.LogFrameSelect.exists(panel))
        return -1;
    panels.LogFrameSelect[panel].setValue(1);
    // The further grid squares lengthen their panel.
    if (item == Item::APP_Varnoke_Grid2 || item == Item::APP_Varnoke_Grid3 || item == Item::APP_Varnoke_Grid4) {
        corvelSetup().AdjustDefaultLogFrameHeight(3);
        main_.Form_Resize();
    }
    return panel;
}

} // namespace MainWindowLinks
