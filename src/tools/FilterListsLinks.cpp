// The advanced filter window's item name lists, filled from the item names
// the log's opening lists (the log session's displayItemsListed).
#include "tools/ToolsLinks.h"

#include "logdb/logfile/LogSession.h"
#include "tools/AdvancedFilter.h"

namespace {

constexpr int kSortKeys = 3;

void emptyList(platform::forms::ComboBox& list) {
    while (list.listCount() > 0)
        list.removeItem(0);
}

// The field, sort and modifier lists emptied for the opening log's names.
void emptyItemLists() {
    AdvancedFilter& filter = advancedFilter();
    emptyList(filter.FieldNameCombo);
    for (int i = 0; i < kSortKeys; ++i)
        emptyList(filter.SortFieldCombo[i]);
    emptyList(filter.ModifierFieldCombo);
}

// The field, sort and modifier lists filled: each sort list starts with a
// blank entry, a modifiable item is in the modifier list with its item number.
void fillItemLists(const QList<DisplayItemName>& items) {
    AdvancedFilter& filter = advancedFilter();
    for (int i = 0; i < kSortKeys; ++i)
        filter.SortFieldCombo[i].addItem(QString());
    for (const DisplayItemName& item : items) {
        filter.FieldNameCombo.addItem(item.name);
        for (int i = 0; i < kSortKeys; ++i)
            filter.SortFieldCombo[i].addItem(item.name);
        if (!item.modifiable)
            continue;
        filter.ModifierFieldCombo.addItem(item.name);
        filter.ModifierFieldCombo.setItemData(filter.ModifierFieldCombo.newIndex(), item.item);
    }
}

// Each list shows its first entry.
void chooseFirstItems() {
    AdvancedFilter& filter = advancedFilter();
    filter.FieldNameCombo.setListIndex(0);
    for (int i = 0; i < kSortKeys; ++i)
        filter.SortFieldCombo[i].setListIndex(0);
    filter.ModifierFieldCombo.setListIndex(0);
}

} // namespace

void SubscribeFilterLists() {
    LogSession& session = logSession();
    if (session.firstSubscription("tools.filterLists")) {
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemListsEmptying, emptyItemLists);
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemsListed, fillItemLists);
        QObject::connect(&session.display(), &DisplayRecordsets::displayItemListsChoosingFirst, chooseFirstItems);
    }
}
