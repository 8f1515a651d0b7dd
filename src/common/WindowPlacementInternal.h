#pragma once

// Start-of-run state of the window services, set by Common::Initialize. Not
// for use elsewhere.
namespace Common::windows {

// Sets the dual-monitor flag, puts the cascade back at the top-left corner
// and forgets the chosen default font.
void ResetForRun(bool dualMonitor);

} // namespace Common::windows
