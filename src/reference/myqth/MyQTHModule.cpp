#include "reference/myqth/MyQTHModule.h"

#include "common/ErrorLog.h"
#include "platform/ui/Dialogs.h"

#include <QHash>

namespace MyQTHModule {

namespace {

// The myQTHs by lower-cased ID, one entry per ID whatever was deleted before
// it: a probed slot table whose adds stop at the first free slot while its
// searches pass over free slots would hold an ID re-added after a deletion
// twice and count it twice (and so misjudge "fewer than two myQTHs").
struct MyQTHCacheState {
    QHash<QString, CachedQTH> entries;
    bool overflowTold = false;
};

MyQTHCacheState& myQTHCache() {
    static MyQTHCacheState cache;
    return cache;
}

} // namespace

void Initialize() {
    myQTHCache() = MyQTHCacheState();
    myQTHCache().entries.reserve(kMyQTHCacheSize);
}

bool AddToCache(const QString& myQTHID, bool vucc, bool was, bool iotaValid, bool marathonValid) {
    if (myQTHID.trimmed().isEmpty())
        return false;
    MyQTHCacheState& cache = myQTHCache();
    const QString key = myQTHID.toLower();
    // A full cache refuses new myQTHs; those it holds are still updated.
    auto it = cache.entries.find(key);
    if (it == cache.entries.end() && cache.entries.size() >= kMyQTHCacheSize) {
        if (!cache.overflowTold) {
            cache.overflowTold = true;
            // Adding reports nothing: a message that cannot be shown is passed over.
            try {
                platform::Dialogs::current().msgBox(QStringLiteral("More than ") + QString::number(kMyQTHCacheSize) +
                                                        QStringLiteral("My QTHs defined"),
                                                    platform::vbOKOnly, QStringLiteral("Varnoke MyQTHs"));
            } catch (const std::exception&) {
            }
        }
        return false;
    }
    Common::DebugLog(QStringLiteral("MyQTHModule.AddToCache: ") + myQTHID);
    if (it != cache.entries.end()) {
        *it = CachedQTH{vucc, was, iotaValid, marathonValid};
        Common::DebugLog(QStringLiteral("MyQTHModule.AddToCache: updated ") + myQTHID);
        return true;
    }
    cache.entries.insert(key, CachedQTH{vucc, was, iotaValid, marathonValid});
    Common::DebugLog(QStringLiteral("MyQTHModule.AddToCache: added ") + myQTHID);
    return true;
}

void ClearCache() {
    myQTHCache().entries.clear();
    myQTHCache().overflowTold = false;
}

void DeleteFromCache(const QString& myQTHID) {
    if (myQTHID.isEmpty() || myQTHCache().entries.isEmpty())
        return;
    if (!myQTHCache().entries.remove(myQTHID.toLower()))
        Common::DebugLog(QStringLiteral("MyQTHModule.DeleteFromCache: MyQTHID ") + myQTHID +
                         QStringLiteral(" not found in MyQTHCache"));
}

MyQTHQueryResult QueryCache(const QString& myQTHID) {
    if (myQTHID.trimmed().isEmpty()) {
        Common::DebugLog(QStringLiteral("MyQTHModule.QueryCache: myQTHid not specified"));
        return {};
    }
    const auto it = myQTHCache().entries.constFind(myQTHID.toLower());
    if (it == myQTHCache().entries.constEnd()) {
        Common::DebugLog(QStringLiteral("MyQTHModule.QueryCache: MyQTHID ") + myQTHID +
                         QStringLiteral(" not found in MyQTHCache"));
        return {};
    }
    return {true, it->VUCC, it->WAS, it->IOTAValid, it->MarathonValid};
}

std::optional<CachedQTH> CachedFlags(const QString& myQTHID) {
    const auto it = myQTHCache().entries.constFind(myQTHID.toLower());
    if (it == myQTHCache().entries.constEnd())
        return std::nullopt;
    return *it;
}

qint16 GetMyQTHRecordCount() { return static_cast<qint16>(myQTHCache().entries.size()); }
int CacheCount() { return static_cast<int>(myQTHCache().entries.size()); }

bool GoodWASQTH(const QString& myQTHID) { return GetMyQTHRecordCount() < 2 || QueryCache(myQTHID).WAS; }
bool GoodVUCCQTH(const QString& myQTHID) { return GetMyQTHRecordCount() < 2 || QueryCache(myQTHID).VUCC; }
bool GoodIOTAQTH(const QString& myQTHID) { return GetMyQTHRecordCount() < 2 || QueryCache(myQTHID).IOTA; }
bool GoodMarathonQTH(const QString& myQTHID) {
    return GetMyQTHRecordCount() < 2 || QueryCache(myQTHID).Marathon;
}

} // namespace MyQTHModule
