#pragma once

#include "common/Link.h"

#include <QString>

// The item name lists of the advanced filter window, which each log opening
// fills from the Log Page Display's fields. The window's area installs its
// own; until then there are no lists.
class FilterListsLink {
public:
    virtual ~FilterListsLink() = default;

    // Empties the field, sort and modifier lists.
    virtual void ClearItemLists() {}
    // The blank first entry of each sort list.
    virtual void AddBlankSortEntries() {}
    // One item by its field name: in the field and sort lists, and with its
    // item number in the modifier list when modifiable.
    virtual void AddItem(const QString& name, int item, bool modifiable) {
        (void)name;
        (void)item;
        (void)modifiable;
    }
    // Each list shows its first entry.
    virtual void SelectFirstEntries() {}
};
