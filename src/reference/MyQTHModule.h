#pragma once

#include <QString>
#include <optional>

// The myQTH cache: per myQTH ID, the four flags award tracking consults
// without reading the myQTH table (VUCC, WAS, IOTA-valid, Marathon-valid).
namespace MyQTHModule {

inline constexpr int kMyQTHCacheSize = 4096;

struct CachedQTH {
    bool VUCC = false;
    bool WAS = false;
    bool IOTAValid = false;
    bool MarathonValid = false;
};

// Sets up the cache, empty.
void Initialize();
// Adds the myQTH ID (compared in lower case) or updates its entry; false when
// the cache already holds kMyQTHCacheSize other myQTHs.
bool AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid);
void ClearCache();
// Forgets the myQTH ID (compared in lower case); nothing when it is not cached.
void DeleteFromCache(const QString& myQTHID);
// The cached flags of a myQTH ID; nullopt when it is not cached.
std::optional<CachedQTH> CachedFlags(const QString& myQTHID);
int CacheCount();

} // namespace MyQTHModule
