#pragma once

#include <memory>

namespace Common {

// Settings saved while one is alive are written at its end, each file once
// (platform::SettingsStore::Batch): for a sequence of many saves, such as the
// closing sequence's. Reads see what was saved meanwhile; a failure of the
// final write goes to the error log.
class SettingsWriteBatch {
public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// How long a saved setting may wait for its write once deferral is on.
inline constexpr int kDeferredSettingsMs = 300;

// From now on the settings saved on the program's thread are written
// together kDeferredSettingsMs after the first of them, rather than each at
// once (a box that writes its group on every keystroke); credentials are
// still written when they are saved. For the running program, once its
// start-up (and a first run's writes) is done. A failure of a deferred
// write goes to the error log, and its settings wait for the next write.
void DeferSettingsWrites();
// Every setting saved and not yet written, written now. A failure goes to
// the error log.
void FlushSettings();
// Deferral ended: what is held is written now, and every later save (the
// windows' unloads after the event loop has ended) when it is made. At the
// program's close and end, its termination and the desktop's logout.
void StopDeferringSettingsWrites();

} // namespace Common
