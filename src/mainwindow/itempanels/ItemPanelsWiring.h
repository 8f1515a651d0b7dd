#pragma once

class QSOItemPanels;

// The item panels' construction steps after the controls are made: the
// controls bound to their reactions, one kind of control at a time, and the
// Tab order; each runs once.
namespace ItemPanelsWiring {

// Places every format box and date box over its item's box (same panel,
// same geometry, in front).
void PlaceOverlays(QSOItemPanels& panels);
// The numeric format boxes and the date boxes laid over their items.
void WireFormatBoxes(QSOItemPanels& panels);
void WireDateBoxes(QSOItemPanels& panels);
// The entity selector and its caption.
void WireEntitySelector(QSOItemPanels& panels);
// The item boxes' double-click, and the QSL address editor's write-back to
// the log.
void WireItemDoubleClick(QSOItemPanels& panels);
// The operator's edits of the item boxes.
void WireItemEditing(QSOItemPanels& panels);
// The Tab order of the items: as they stand in the panels.
void SetTabOrder(QSOItemPanels& panels);

} // namespace ItemPanelsWiring
