#pragma once

#include "common/Link.h"
#include "platform/forms/Lists.h"

// What the reference data's selectors ask of the main window beyond its item
// boxes and selectors (logdb/links/ItemBoxesLink.h): the entity-name selector
// beside the DXCC prefix item (the suppression of a selector's Click and the
// subdivision selector's loading are told through reference/SelectorNotices.h).
// The main window installs it; while nothing is installed the entity-name
// selector fails as a missing window does (error 91).
class MainSelectorsLink {
public:
    virtual ~MainSelectorsLink() = default;

    virtual platform::forms::ComboBox& DXCCEntityCombo();
};
