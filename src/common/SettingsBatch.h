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

} // namespace Common
