/*
 * Creates the item selectors on the log page and switches user-defined items between list and text
 * entry. buildPanels settles each selector's style and sorting as it adds it, and the user-defined
 * ones start hidden. ShowUserItemSelector expects them to exist, so buildPanels has to run first.
 */
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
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
        // Leaving before ++place keeps the hidden selector from opening a gap in the grid. Place 7
        // is column 1, row 1, at 1680, 480.
        if (item == Item::APP_Varnoke_Needed) {
            box.setVisible(false);
            continue;
        }
        // Six columns of selectors until the panels lay the items out.
        box.move(120 + (place % 6) * 1560, 120 + (place / 6) * 360, 1440, 315);
        ++place;
    }
    // The user-defined items' lists, in their files' order, hidden until a
    // log gives an item the List style.
    for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item)
        Fieldcombo.add(item, page, ComboBox::DropDownList, false).setVisible(false);
}

void QSOItemPanels::ShowUserItemSelector(int item, bool list) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (item < Item::FirstUserDefined || item > Item::LastUserDefined || !fieldlabel.exists(item) ||
            !fieldlabel[item].visible())
            return;
        // Selector and box trade places, so one of the two shows.
        Fieldcombo[item].setVisible(list);
        Fieldbox[item].setVisible(!list);
    });
}
