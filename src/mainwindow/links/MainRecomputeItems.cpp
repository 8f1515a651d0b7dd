/*
 * Carries the Recompute command's checks and marks to the item panels of the one main window it
 * was built for. Its two questions are answered directly, while warnings and panel requests arrive
 * as notices and are dropped unless this object is the installed link. Both ways work on the error
 * state the item panels keep.
 */
#include "mainwindow/links/MainRecomputeItems.h"

#include "config/setup/CorvelSetup.h"
#include "common/ErrorLog.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reports/RecomputeItemNotices.h"

#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace MainWindowLinks {

// notices_ is the context object of both connections, so Qt ends them when this object is
// destroyed and neither lambda can run with a dangling this.
MainRecomputeItems::MainRecomputeItems(CorvelMain& main) : main_(main) {
    RecomputeItemNotices& notices = recomputeItemNotices();
    QObject::connect(&notices, &RecomputeItemNotices::itemWarningMarked, &notices_, [this](int item, bool warning) {
        if (Link<RecomputeItemsLink>::installed() == this)
            markWarning(item, warning);
    });
    QObject::connect(&notices, &RecomputeItemNotices::itemPanelShown, &notices_,
                     [this](int item, const QString& why) {
                         if (Link<RecomputeItemsLink>::installed() == this)
                             showFieldPanel(item, why);
                     });
}

bool MainRecomputeItems::ValidField(int item) { return main_.qsoCommands().ValidField(item); }

bool MainRecomputeItems::FieldError(int item) { return main_.qsoItemPanels().FieldError(item); }

void MainRecomputeItems::markWarning(int item, bool warning) {
    QSOItemPanels& panels = main_.qsoItemPanels();
    if (warning)
        panels.SetNonCriticalFieldError(item, true);
    else
        panels.ForgetWarning(item);
    // Clearing a warning can leave an error on the same item, and the timer is then enabled as
    // well. It is not stopped here in any case, since other items may still need it.
    if (warning || panels.FieldError(item))
        panels.ErrorTimer.setEnabled(true);
}

void MainRecomputeItems::showFieldPanel(int item, const QString& why) {
    QSOItemPanels& panels = main_.qsoItemPanels();
    const int panel = panels.GetFieldPanelIndex(item);
    // A negative index means that the item lies on no panel. Nothing is shown then, and no
    // diagnostic line is written.
    if (panel < 0 || !panels.LogFrameSelect.exists(panel))
        return;
    panels.LogFrameSelect[panel].setValue(1);
    // The further grid squares lengthen their panel.
    if (item == Item::APP_Varnoke_Grid2 || item == Item::APP_Varnoke_Grid3 || item == Item::APP_Varnoke_Grid4) {
        // The panel's default height is adjusted first, so that the layout that follows can use
        // it.
        corvelSetup().AdjustDefaultLogFrameHeight(3);
        main_.Form_Resize();
    }
    Common::DebugLog(QStringLiteral("CorvelMain.ReComputeCmd: enabling panel ") + QString::number(panel) + why +
                     CorvelModule::FieldName(static_cast<qint16>(item)));
}

} // namespace MainWindowLinks
