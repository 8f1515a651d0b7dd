#pragma once

#include "common/Link.h"

#include <QStringList>

// What the user-defined items' definitions ask of the main window: the
// selector that holds a List-style item's entries there, and the choice
// between each item's selector and its box. The main window implements it;
// until it is installed (and while there is no main window) the definitions
// change nothing there.
class UserItemListLink {
public:
    virtual ~UserItemListLink() = default;
    // The entries of user item `index` (0-7) in the main window's selector of
    // item Item::FirstUserDefined + index, in place of those it held.
    virtual void SetUserItemList(int index, const QStringList& entries) {
        (void)index;
        (void)entries;
    }
    // Where the items are shown, user item `index` shows its selector (an
    // item of the List style) or its box.
    virtual void ShowUserItemSelector(int index, bool list) {
        (void)index;
        (void)list;
    }
    // The main window's label of user item `index` shows the caption ("" its
    // design caption).
    virtual void ShowUserItemCaption(int index, const QString& caption) {
        (void)index;
        (void)caption;
    }
};
