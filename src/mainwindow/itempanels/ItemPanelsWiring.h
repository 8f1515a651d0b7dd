#pragma once

class QSOItemPanels;

// The item panels' controls bound to their reactions, one kind of control
// at a time; the panels' construction steps call them once, after the
// controls are made.
namespace ItemPanelsWiring {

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

} // namespace ItemPanelsWiring
