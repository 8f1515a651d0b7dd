#pragma once

#include "capture/logging/CaptureFieldOverflow.h"

#include <QString>
#include <QtGlobal>

namespace platform::forms {
class Label;
}

// The main window's entity-dependent item layout and the overflow marks of
// item labels. (SetFieldEnable and SetLastFieldVisibilityDXCC are declared
// with the edit state in QSOEditState.h.)
namespace CorvelModule {

// Lays out the items that depend on the entity (subdivision labels, tool
// tips and selectors; one of ARRL section, DOK and region; the "?" buttons)
// for the entity code, and remembers it: a repeated request for the same
// entity only refreshes the "Cred" button. Nothing while the item boxes are
// disabled, the Log Page Display ignores repositioning or its row-change
// timer runs. Codes outside 0-1000 change nothing but the "Cred" button.
void UpdateFieldVisibility(qint16 dxccId);

// Whether the main window's item boxes are enabled (the last SetFieldEnable).
bool GetFieldsEnabled();
// Forgets whether the item boxes are enabled (as at start).
void ResetItemEnablingState();

} // namespace CorvelModule
