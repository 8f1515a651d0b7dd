/*
 * Keeps four award flags per myQTH ID in one hash that lives as long as the process and is shared
 * by every function here. IDs are lower-cased on insert, lookup and removal, so spellings that
 * differ only in case meet in one entry.
 */
#include "reference/MyQTHModule.h"

#include <QHash>

namespace MyQTHModule {

namespace {

QHash<QString, CachedQTH>& myQTHCache() {
    static QHash<QString, CachedQTH> cache;
    return cache;
}

} // namespace

void Initialize() {
    myQTHCache().clear();
    myQTHCache().reserve(kMyQTHCacheSize);
}

bool AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid) {
    const QString key = myQTHID.toLower();
    auto& cache = myQTHCache();
    // A full cache still takes an update: with 4096 entries a known ID is overwritten, while a
    // 4097th ID is refused.
    if (!cache.contains(key) && cache.size() >= kMyQTHCacheSize)
        return false;
    cache.insert(key, CachedQTH{vucc, was, iotaValid, marathonValid});
    return true;
}

void ClearCache() { myQTHCache().clear(); }

void DeleteFromCache(const QString& myQTHID) { myQTHCache().remove(myQTHID.toLower()); }

std::optional<CachedQTH> CachedFlags(const QString& myQTHID) {
    const auto it = myQTHCache().constFind(myQTHID.toLower());
    if (it == myQTHCache().constEnd())
        return std::nullopt;
    return *it;
}

int CacheCount() { return static_cast<int>(myQTHCache().size()); }

} // namespace MyQTHModule
