#pragma once

#include <QtGlobal>

// The selectors through which the operator chooses a DXCC entity.
namespace CorvelModule {

// Fills the main window's DXCC prefix item selector and entity-name selector,
// the Capture window's DXCC prefix selector and the DXCC credits window's
// prefix filter from the entity database, every entity entry carrying its
// country code as item data (the prefix filter carries none); and measures
// the longest entity name.
void InitializeDXCCCombo();

// The length of the longest entity name (" (deleted)" included) of the last
// fill; 0 before the first.
qint16 GetMaxDXCCEntityNameLength();

// Forgets the measured length (tests).
void ResetEntitySelectorsState();

} // namespace CorvelModule
