/*
 * Decides whether an item is a hidden one by comparing its number with four fixed items; any other
 * number gives false.
 */
#include "mainwindow/itempanels/ItemPanels.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace CorvelModule {

bool HiddenField(int item) {
    return item == Item::BROKEN || item == Item::APP_Varnoke_Needed || item == Item::PrimaryInvalid ||
           item == Item::SecondaryInvalid;
}

void InitializeFields() {}

} // namespace CorvelModule
