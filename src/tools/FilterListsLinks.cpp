// The advanced filter window's side of its item name lists, which the log's
// opening fills (logdb/FilterListsLink.h).
#include "tools/ToolsLinks.h"

#include "logdb/FilterListsLink.h"
#include "tools/AdvancedFilter.h"

namespace {

constexpr int kSortKeys = 3;

void emptyList(platform::forms::ComboBox& list) {
    while (list.listCount() > 0)
        list.removeItem(0);
}

class FilterLists final : public FilterListsLink {
public:
    void ClearItemLists() override {
        AdvancedFilter& filter = advancedFilter();
        emptyList(filter.FieldNameCombo);
        for (int i = 0; i < kSortKeys; ++i)
            emptyList(filter.SortFieldCombo[i]);
        emptyList(filter.ModifierFieldCombo);
    }
    void AddBlankSortEntries() override {
        AdvancedFilter& filter = advancedFilter();
        for (int i = 0; i < kSortKeys; ++i)
            filter.SortFieldCombo[i].addItem(QString());
    }
    void AddItem(const QString& name, int item, bool modifiable) override {
        AdvancedFilter& filter = advancedFilter();
        filter.FieldNameCombo.addItem(name);
        for (int i = 0; i < kSortKeys; ++i)
            filter.SortFieldCombo[i].addItem(name);
        if (!modifiable)
            return;
        filter.ModifierFieldCombo.addItem(name);
        filter.ModifierFieldCombo.setItemData(filter.ModifierFieldCombo.newIndex(), item);
    }
    void SelectFirstEntries() override {
        AdvancedFilter& filter = advancedFilter();
        filter.FieldNameCombo.setListIndex(0);
        for (int i = 0; i < kSortKeys; ++i)
            filter.SortFieldCombo[i].setListIndex(0);
        filter.ModifierFieldCombo.setListIndex(0);
    }
};

} // namespace

void InstallFilterListsLinks() {
    static FilterLists lists;
    Link<FilterListsLink>::install(&lists);
}
