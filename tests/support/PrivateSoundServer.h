#pragma once

#include <string>

// A PulseAudio server of the test run's own, with a null sink and a null
// source ("Null Input"), on a socket in a folder of its own. The test set-up
// (scripts/test.sh) starts one for the whole run and names it in
// PULSE_SERVER, so that every process finds it when it first asks for sound
// devices. A test run by hand without it starts one here; the process's
// sound backend then sees it only if it had not asked for devices before.
namespace testsupport {

// "" when a server is there (PULSE_SERVER names it); else why not. With
// fresh, the process starts one of its own whatever PULSE_SERVER names: a
// server that has run a while hands a new recording a backlog of up to a
// second or two from its null source, which a test that measures a
// recording's length cannot tell from the recording.
std::string EnsureSoundServer(bool fresh = false);

// Kills the server this process started (SIGKILL, as a crash would end it)
// and waits for its end; false when the process started none.
bool KillOwnSoundServer();

} // namespace testsupport
