#pragma once

#include "common/Link.h"
#include "platform/forms/Lists.h"

// What the reference data's selectors ask of the main window beyond its item
// boxes and selectors (logdb/links/ItemBoxesLink.h): the entity-name selector beside
// the DXCC prefix item, the suppression of an item selector's Click while a
// selector window sets it, and whether the main window's subdivision selector
// is loaded. The main window installs it; while nothing is installed the
// entity-name selector fails as a missing window does (error 91) and the rest
// does nothing.
class MainSelectorsLink {
public:
    virtual ~MainSelectorsLink() = default;

    virtual platform::forms::ComboBox& DXCCEntityCombo();
    // While set, a selection in the item's selector does not raise its handling.
    virtual void SetIgnoreFieldComboClick(int item, bool ignore) {
        (void)item;
        (void)ignore;
    }
    // The same for the entity-name selector.
    virtual void SetIgnoreDXCCEntityComboClick(bool ignore) { (void)ignore; }
    virtual void SetMainSubdivisionSelectorLoaded(bool loaded) { (void)loaded; }
};
