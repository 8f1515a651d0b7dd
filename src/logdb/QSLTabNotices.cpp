// What the code tells the QSL tab to show.
#include "logdb/QSLTabNotices.h"

namespace {
// Not owned; null selects the program's object in qslTabNotices().
QSLTabNotices* installedQSLTabNotices = nullptr;
}

void QSLTabNotices::selectQSLMode(int index) {
    askedQSLMode_ = index;
    emit qslModeAsked(index);
}

void QSLTabNotices::setQSLDates(const QString& qslDate, const QString& qsoDate, bool keepQSO) {
    qslDate_ = qslDate;
    // With keepQSO the stored second date stays, yet the signal still carries the qsoDate passed
    // in, so a slot has to test keepQSO before using it.
    if (!keepQSO)
        qsoDate_ = qsoDate;
    emit qslDatesChanged(qslDate, qsoDate, keepQSO);
}

void QSLTabNotices::setQSODate(const QString& text) {
    qsoDate_ = text;
    emit qsoDateChanged(text);
}

void QSLTabNotices::setOQRSDate(const QString& text) {
    oqrsDate_ = text;
    emit oqrsDateChanged(text);
}

void QSLTabNotices::setUploadLocation(const QString& location) {
    uploadLocation_ = location;
    emit uploadLocationChanged(location);
}

void QSLTabNotices::setUploadStationCallsign(const QString& call) {
    uploadStationCallsign_ = call;
    emit uploadStationCallsignChanged(call);
}

void QSLTabNotices::setUploadLocationShown(bool shown, const QString& text, const QString& toolTip,
                                           const QString& caption) {
    uploadLocationShown_ = shown;
    // Hiding the box ignores the text and keeps the last location, which setUploadLocation()
    // writes to the same field.
    if (shown)
        uploadLocation_ = text;
    emit uploadLocationShownChanged(shown, text, toolTip, caption);
}

void QSLTabNotices::setQRZSyncQSOsShown(bool shown) {
    qrzSyncQSOsShown_ = shown;
    emit qrzSyncQSOsShownChanged(shown);
}

void QSLTabNotices::setOQRSDateShown(bool shown) {
    oqrsDateShown_ = shown;
    emit oqrsDateShownChanged(shown);
}

void QSLTabNotices::setSyncButtonEnabled(SyncButton button, bool enabled) {
    // The comparison serves as the index: QSLs gives false, slot 0, and QSOs gives true, slot 1. A
    // third button would need another mapping and a larger array.
    syncEnabled_[button == SyncButton::QSOs] = enabled;
    emit syncButtonEnabledChanged(button, enabled);
}

QSLTabNotices::SyncButtonOff::SyncButtonOff(SyncButton button) : button_(button) {
    qslTabNotices().setSyncButtonEnabled(button, false);
}

// Enables the button whatever its state was before the guard, so guards on the same button must
// not overlap. The notices are looked up afresh here, so the installed object should be the same
// at both ends.
QSLTabNotices::SyncButtonOff::~SyncButtonOff() { qslTabNotices().setSyncButtonEnabled(button_, true); }

QSLTabNotices& qslTabNotices() {
    if (installedQSLTabNotices)
        return *installedQSLTabNotices;
    // Built on the first call that finds nothing installed, then kept until the program ends.
    static QSLTabNotices programNotices;
    return programNotices;
}

ScopedQSLTabNotices::ScopedQSLTabNotices(QSLTabNotices& notices) : previous_(installedQSLTabNotices) {
    installedQSLTabNotices = &notices;
}

ScopedQSLTabNotices::~ScopedQSLTabNotices() { installedQSLTabNotices = previous_; }
