#pragma once

#include "platform/forms/Lists.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The selectors through which the operator chooses a DXCC entity.
namespace CorvelModule {

// Fills the main window's DXCC prefix item selector and entity-name selector,
// and the Capture window's DXCC prefix selector from the entity database,
// every entity entry carrying its country code as item data; and measures
// the longest entity name. Filled again (a recompute), each shows what it
// showed.
void InitializeDXCCCombo();

// Selects the entry after the first whose text is the given one, ignoring
// case, with the owner's click handling held off (holdClick(true), then
// false); nothing when the text is empty or not listed.
void ReselectEntry(platform::forms::ComboBox& box, const QString& text, const std::function<void(bool)>& holdClick);

// The length of the longest entity name (" (deleted)" included) of the last
// fill; 0 before the first.
qint16 GetMaxDXCCEntityNameLength();

// Forgets the measured length (tests).
void ResetEntitySelectorsState();

} // namespace CorvelModule
