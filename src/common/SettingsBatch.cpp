#include "common/SettingsBatch.h"

#include "common/ErrorLog.h"
#include "platform/settings/SettingsStore.h"

namespace Common {

struct SettingsWriteBatch::Held {
    platform::SettingsStore::Batch batch{[](const QString& failure) {
        WriteErrorLog(QStringLiteral("Common.SettingsWriteBatch: the settings could not be written: ") + failure);
    }};
};

SettingsWriteBatch::SettingsWriteBatch() : held_(std::make_unique<Held>()) {}

SettingsWriteBatch::~SettingsWriteBatch() = default;

} // namespace Common
