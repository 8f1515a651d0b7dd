#pragma once

#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>
#include <QtGlobal>

// The location items a summit or park lookup writes, in the Capture window
// (window 0, through CaptureItemsLink) or the main window (window 1, through
// ItemBoxesLink). Reaching a window that is not there fails (error 91).
namespace lookupwindow {

inline constexpr qint16 kCapture = 0;
inline constexpr qint16 kMain = 1;

// The entity selector: Capture.DXCC or the main window's DXCCPrefix selector.
platform::forms::ComboBox& EntitySelector(qint16 window);
// The grid square box: Capture.Grid or the main window's GRIDSQUARE box.
platform::forms::TextBox& GridBox(qint16 window);
platform::forms::TextBox& CQBox(qint16 window);
platform::forms::TextBox& ITUBox(qint16 window);
// Selects the primary subdivision: in the Capture window's State selector; in
// the main window's after loading it with the entity's list when it holds
// another entity's.
void SelectSubdivision(qint16 window, qint16 entity, const QString& subdivision);
// Writes a text box only when it differs, so an equal text raises no Change.
void SetText(platform::forms::TextBox& box, const QString& text);

} // namespace lookupwindow
