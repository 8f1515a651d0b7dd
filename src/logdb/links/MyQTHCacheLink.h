#pragma once

#include "common/Link.h"

#include <QString>

// The cache of the myQTHs' award flags, which each log opening fills from
// the log's myQTHs. The reference data installs its own; until then nothing
// is cached.
class MyQTHCacheLink {
public:
    virtual ~MyQTHCacheLink() = default;

    virtual void ClearCache() {}
    virtual void AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid) {
        (void)myQTHID;
        (void)vucc;
        (void)was;
        (void)iotaValid;
        (void)marathonValid;
    }
};
