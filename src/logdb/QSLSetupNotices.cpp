// What the code tells the QSL Configuration window.
#include "logdb/QSLSetupNotices.h"

namespace {
// Null means no test notices are installed, so qslSetupNotices() falls back to the program's
// object. The pointer doesn't own what it points to.
QSLSetupNotices* installedQSLSetupNotices = nullptr;
}

void QSLSetupNotices::showPage(int tab) {
    // The state is stored before the signal is emitted: slots connected directly run inside the
    // emit, so one that reads shownPage() back already gets the new tab.
    shownPage_ = tab;
    emit pageAsked(tab);
}

void QSLSetupNotices::focusPageTabs() {
    ++pageTabsFocuses_;
    emit pageTabsFocusAsked();
}

void QSLSetupNotices::listStationLocations(const QStringList& names) {
    stationLocations_ = names;
    emit stationLocationsListed(names);
}

bool QSLSetupNotices::offersStationLocation(const QString& location) const {
    return location.isEmpty() || stationLocations_.contains(location, Qt::CaseInsensitive);
}

void QSLSetupNotices::selectStationLocation(const QString& location) {
    selectedStationLocation_ = location;
    emit stationLocationAsked(location);
}

QSLSetupNotices& QSLSetupNotices::program() {
    static QSLSetupNotices programNotices;
    return programNotices;
}

QSLSetupNotices& qslSetupNotices() {
    return installedQSLSetupNotices ? *installedQSLSetupNotices : QSLSetupNotices::program();
}

// Guards nest, each remembering what it replaced, so they must end in reverse order of creation,
// and the notices must outlive their guard.
ScopedQSLSetupNotices::ScopedQSLSetupNotices(QSLSetupNotices& notices) : previous_(installedQSLSetupNotices) {
    installedQSLSetupNotices = &notices;
}

ScopedQSLSetupNotices::~ScopedQSLSetupNotices() { installedQSLSetupNotices = previous_; }
