#pragma once

#include "common/Link.h"

// What the Import QSOs tab asks of the sibling links before an import that
// queries the callbook: whether the QSL-route sibling, through which the QRZ
// callbook is reached, is connected. The sibling links install their own;
// while none is installed the sibling counts as not running.
class ImportSiblingLink {
public:
    virtual ~ImportSiblingLink() = default;
    virtual bool RouteFinderConnected() { return false; }
};
