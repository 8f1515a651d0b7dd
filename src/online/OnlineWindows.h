#pragma once

namespace platform::forms {
class Form;
}

// How the online services' windows come forward.
namespace OnlineWindows {

// Shows the window without blocking and brings it to the front, in the
// topmost band when topmost (set while the window is hidden, so that a shown
// window is never made anew); then, with "Capture always on top", the
// Capture window goes to the front again.
void BringForward(platform::forms::Form& window, bool topmost);
// The busy (11) or default (0) mouse pointer over the window.
void SetMousePointer(platform::forms::Form& window, int pointer);

} // namespace OnlineWindows
