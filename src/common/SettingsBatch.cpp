/*
 * Gathers settings writes in the store, either for the life of a SettingsWriteBatch or by a timed
 * delay, and sends failures to the error log. The delay is turned on once, can be flushed in
 * between and is ended at the close.
 */
#include "common/SettingsBatch.h"

#include "common/ErrorLog.h"
#include "platform/settings/SettingsStore.h"

namespace Common {

namespace {
void logWriteFailure(const char* where, const QString& failure) {
    WriteErrorLog(QString::fromLatin1(where) + QStringLiteral(": the settings could not be written: ") + failure);
}
} // namespace

// Keeps the store's own batch type out of the header.
struct SettingsWriteBatch::Held {
    platform::SettingsStore::Batch batch{
        [](const QString& failure) { logWriteFailure("Common.SettingsWriteBatch", failure); }};
};

SettingsWriteBatch::SettingsWriteBatch() : held_(std::make_unique<Held>()) {}

// Defined here because unique_ptr needs the complete Held to destroy it.
SettingsWriteBatch::~SettingsWriteBatch() = default;

void DeferSettingsWrites() {
    platform::SettingsStore::deferWrites(kDeferredSettingsMs, [](const QString& failure) {
        logWriteFailure("Common.DeferSettingsWrites", failure);
    });
}

void FlushSettings() {
    try {
        platform::SettingsStore::writeGathered();
    } catch (const std::exception& e) {
        // Logged and not thrown on.
        logWriteFailure("Common.FlushSettings", QString::fromUtf8(e.what()));
    }
}

void StopDeferringSettingsWrites() {
    try {
        // A delay of zero ends the deferral.
        platform::SettingsStore::deferWrites(0);
    } catch (const std::exception& e) {
        logWriteFailure("Common.StopDeferringSettingsWrites", QString::fromUtf8(e.what()));
    }
}

} // namespace Common
