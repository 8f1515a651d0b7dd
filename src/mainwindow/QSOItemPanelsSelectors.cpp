#include "mainwindow/QSOItemPanels.h"

#include "reference/ItemAccess.h"

#include <set>

void QSOItemPanels::buildPanels() {
    using Style = ComboBox::Style;
    const std::set<int> sortedItems{5, 15, 26, 31, 49, 81};
    const std::set<int> typedItems{21, 35, 36, 81};
    QWidget* page = LogQSOsPage;
    int place = 0;
    for (const int item : CorvelModule::kFieldComboItems) {
        const Style style = typedItems.count(item) ? ComboBox::DropDownCombo : ComboBox::DropDownList;
        ComboBox& box = Fieldcombo.add(item, page, style, sortedItems.count(item) != 0);
        if (item == 55) {
            box.setVisible(false);
            continue;
        }
        // Six columns of selectors until the panels lay the items out.
        box.move(120 + (place % 6) * 1560, 120 + (place / 6) * 360, 1440, 315);
        ++place;
    }
}
