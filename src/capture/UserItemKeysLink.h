#pragma once

#include "common/Link.h"

#include <QString>

// The keystroke filter of a user-defined item's style, which the
// configuration windows keep (config/useritems/UserDefinedFields.h). Until they are
// installed every key passes unchanged.
class UserItemKeysLink {
public:
    virtual ~UserItemKeysLink() = default;
    // The code to insert for the key typed into user item `index` (0-7)
    // holding `text`, or 0 to refuse it.
    virtual int ProcessUDFKeystroke(int index, int key, const QString& text) {
        (void)index;
        (void)text;
        return key;
    }
};
