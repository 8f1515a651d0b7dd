#pragma once

#include <functional>

namespace app {

// Runs fn from the event loop when the process receives SIGTERM, SIGINT or
// SIGHUP, so a termination request closes the program like the close box.
void onTerminationSignal(std::function<void()> fn);

// Closes every modal box and window still open, as its close box would (a
// box answers as its Cancel or Esc does): a termination request must not
// wait for an answer nobody gives. Each one returns to its caller once the
// event loop runs again.
void dismissModalWindows();

// The end of the process once the closing sequence has run: the settings
// still held are written, every window is hidden and every event loop left,
// a box's too, without asking any window to close. When the sequence ran
// inside an operation that yields to events (a box, an import), the process
// ends at the next event rather than return into that operation.
void endProgram();

} // namespace app
