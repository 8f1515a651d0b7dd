/*
 * Creates the item selectors on the log page, one per entry of kFieldComboItems, choosing typed or
 * list-only style and sorting from two item sets.
 */
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"

#include "reference/ItemAccess.h"

#include <set>

void QSOItemPanels::buildPanels() {
    using Style = ComboBox::Style;
    const std::set<int> sortedItems{Item::Mode,     Item::State,     Item::CNTY,
                                    Item::PROVINCE, Item::ARRL_SECT, Item::MS_SHOWER};
    const std::set<int> typedItems{Item::QSLMsg, Item::SAT_NAME, Item::SAT_MODE, Item::MS_SHOWER};
    QWidget* page = LogQSOsPage;
    int place = 0;
    for (const int item : CorvelModule::kFieldComboItems) {
        const Style style = typedItems.count(item) ? ComboBox::DropDownCombo : ComboBox::DropDownList;
        ComboBox& box = Fieldcombo.add(item, page, style, sortedItems.count(item) != 0);
        // Skipped before place is counted, so it leaves no gap in the grid: place 7 lands in
        // column 1, row 1, at 1680, 480.
        if (item == Item::APP_Varnoke_Needed) {
            box.setVisible(false);
            continue;
        }
        // Six columns of selectors until the panels lay the items out.
        box.move(120 + (place % 6) * 1560, 120 + (place / 6) * 360, 1440, 315);
        ++place;
    }
}
