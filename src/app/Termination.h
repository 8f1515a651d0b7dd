#pragma once

#include <functional>

namespace app {

// Runs fn from the event loop when the process receives SIGTERM, SIGINT or
// SIGHUP, so a termination request closes the program like the close box.
void onTerminationSignal(std::function<void()> fn);

} // namespace app
