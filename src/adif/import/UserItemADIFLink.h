#pragma once

#include "common/Link.h"

#include <QString>

// What the import asks of the user-defined items' definitions, which the
// configuration windows keep: each item's caption and whether it is imported
// and exported under its caption as ADIF tag. The configuration area
// installs it; until then no item has a caption and none is marked for ADIF.
class UserItemADIFLink {
public:
    virtual ~UserItemADIFLink() = default;
    // The caption of user-defined item `index` (0-7, item
    // Item::FirstUserDefined + index), as the operator gave it.
    virtual QString UserItemCaption(int index) {
        (void)index;
        return {};
    }
    // True when user-defined item `index` is imported and exported under its
    // caption as ADIF tag.
    virtual bool UserItemADIF(int index) {
        (void)index;
        return false;
    }
};
