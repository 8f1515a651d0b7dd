/*
 * Tells which QSO items stay out of the panels and gives labels without a caption their item's
 * name.
 */
#include "mainwindow/ItemPanels.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemPanels.h"

namespace CorvelModule {

bool HiddenField(int item) {
    return item == Item::BROKEN || item == Item::APP_Varnoke_Needed || item == Item::PrimaryInvalid ||
           item == Item::SecondaryInvalid;
}

void InitializeFields() {
    try {
        QSOItemPanels& items = qsoItemPanels();
        // Item numbers without a label are passed over, and a label that already has a caption
        // keeps it, so running this again changes nothing.
        for (int item = 0; item < Item::Count; ++item)
            if (items.fieldlabel.exists(item) && items.fieldlabel[item].caption().isEmpty())
                items.fieldlabel[item].setCaption(QSOFieldName(item));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeFields"));
    }
}

} // namespace CorvelModule
