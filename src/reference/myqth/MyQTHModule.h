#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The myQTH cache: per myQTH ID, the four flags award tracking consults
// without reading the myQTH table (VUCC, WAS, IOTA-valid, Marathon-valid).
// IDs compare in lower case, untrimmed ("Home" and "HOME" are one myQTH,
// " Home" another). Entries are keyed by ID, so removing one never hides or
// duplicates another.
namespace MyQTHModule {

inline constexpr int kMyQTHCacheSize = 4096;

struct CachedQTH {
    bool VUCC = false;
    bool WAS = false;
    bool IOTAValid = false;
    bool MarathonValid = false;
};

struct MyQTHQueryResult {
    bool Found = false;
    bool VUCC = false;
    bool WAS = false;
    bool IOTA = false;
    bool Marathon = false;
};

// Sets up the cache, empty.
void Initialize();
// Adds the myQTH or updates its flags; false for a blank ID, and for a new
// ID while the cache holds kMyQTHCacheSize myQTHs (the first refusal after
// each clear tells the operator "More than 4096My QTHs defined").
bool AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid);
// Empties the cache and re-arms the full-cache message.
void ClearCache();
// Forgets the myQTH ID; nothing when it is not cached.
void DeleteFromCache(const QString& myQTHID);
// The cached flags of a myQTH ID; Found false (and every flag false) when it
// is blank or not cached.
MyQTHQueryResult QueryCache(const QString& myQTHID);
std::optional<CachedQTH> CachedFlags(const QString& myQTHID);
qint16 GetMyQTHRecordCount();
int CacheCount();

// Whether QSOs from the myQTH count for the award: always while fewer than
// two myQTHs are cached, else the myQTH's cached flag (false when not cached).
bool GoodWASQTH(const QString& myQTHID);
bool GoodVUCCQTH(const QString& myQTHID);
bool GoodIOTAQTH(const QString& myQTHID);
bool GoodMarathonQTH(const QString& myQTHID);

} // namespace MyQTHModule
