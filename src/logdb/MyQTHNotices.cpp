// What the code tells the myQTHs tab to show.
#include "logdb/MyQTHNotices.h"

namespace {
MyQTHNotices* installedMyQTHNotices = nullptr;
}

void MyQTHNotices::listLotWStationLocations(const QStringList& names, const QString& select) {
    // Stored before the signal, so a slot that reads lotwStationLocations() already sees the new
    // names; select is only passed on, not kept.
    lotwStationLocations_ = names;
    emit lotwStationLocationsListed(names, select);
}

MyQTHNotices& myQTHNotices() {
    if (installedMyQTHNotices)
        return *installedMyQTHNotices;
    static MyQTHNotices programNotices;
    return programNotices;
}

ScopedMyQTHNotices::ScopedMyQTHNotices(MyQTHNotices& notices) : previous_(installedMyQTHNotices) {
    // Nested scopes must end in reverse order, since each restores its predecessor.
    installedMyQTHNotices = &notices;
}

ScopedMyQTHNotices::~ScopedMyQTHNotices() { installedMyQTHNotices = previous_; }
