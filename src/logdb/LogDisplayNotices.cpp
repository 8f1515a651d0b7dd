// What the code tells the Log Page Display to show.
#include "logdb/LogDisplayNotices.h"

namespace {
LogDisplayNotices* installedLogDisplayNotices = nullptr;
}

void LogDisplayNotices::setSortCaption(const QString& caption) {
    sortCaption_ = caption;
    emit sortCaptionChanged(caption);
}

void LogDisplayNotices::clearSortButtons() {
    ++sortButtonClears_;
    emit sortButtonsCleared();
}

void LogDisplayNotices::focusFilterBox() {
    ++filterBoxFocuses_;
    emit filterBoxFocusAsked();
}

void LogDisplayNotices::setPopupPrintMedia(bool enabled, const QString& caption) {
    popupPrintMediaEnabled_ = enabled;
    popupPrintMediaCaption_ = caption;
    emit popupPrintMediaChanged(enabled, caption);
}

void LogDisplayNotices::setPopupPrintSelfAddressedMedia(bool enabled, const QString& caption) {
    popupSelfAddressedEnabled_ = enabled;
    popupSelfAddressedCaption_ = caption;
    emit popupPrintSelfAddressedMediaChanged(enabled, caption);
}

LogDisplayNotices& logDisplayNotices() {
    if (installedLogDisplayNotices)
        return *installedLogDisplayNotices;
    static LogDisplayNotices programNotices;
    return programNotices;
}

ScopedLogDisplayNotices::ScopedLogDisplayNotices(LogDisplayNotices& notices) : previous_(installedLogDisplayNotices) {
    installedLogDisplayNotices = &notices;
}

ScopedLogDisplayNotices::~ScopedLogDisplayNotices() { installedLogDisplayNotices = previous_; }
