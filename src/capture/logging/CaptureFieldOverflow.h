#pragma once

#include "platform/forms/Label.h"

#include <QString>

namespace CorvelModule {

// True when the value is longer than the text item's size (a log open);
// the label turns red then, black otherwise. In the Capture window an
// overflowing item's row (2-18) is enabled so that its red label shows, and
// a fitting item's label shows exactly while its row is enabled.
bool CheckFieldOverflow(const QString& value, int theField, platform::forms::Label& theLabel, bool inCapture);

} // namespace CorvelModule
