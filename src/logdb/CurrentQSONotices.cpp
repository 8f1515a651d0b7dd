// What the code tells the main window about the QSO being edited.
#include "logdb/CurrentQSONotices.h"

namespace {
// Consulted at each call of currentQSONotices(), so a reference kept from before a scope began
// still reaches the earlier object.
CurrentQSONotices* installedCurrentQSONotices = nullptr;
}

// Emits even when the value is unchanged, so subscribers can be brought back in step by repeating
// it.
void CurrentQSONotices::enableItemBoxes(bool enabled) {
    itemBoxesEnabled_ = enabled;
    emit itemBoxesEnabledChanged(enabled);
}

void CurrentQSONotices::showModified(bool modified) {
    modifiedShown_ = modified;
    emit modifiedShownChanged(modified);
}

// A request has no lasting value, so it is counted: two calls leave 2, subscribed or not.
void CurrentQSONotices::focusDefaultBox() {
    ++defaultBoxFocuses_;
    emit defaultBoxFocusAsked();
}

void CurrentQSONotices::focusDefaultSpecifiedLabel() {
    ++defaultSpecifiedLabelFocuses_;
    emit defaultSpecifiedLabelFocusAsked();
}

// Keeps no count; without a subscriber the request leaves no trace.
void CurrentQSONotices::refillQSLRcvdSelector() { emit qslRcvdSelectorRefillAsked(); }

void CurrentQSONotices::captureQSOActivated() { emit captureQSOBecameActive(); }

void CurrentQSONotices::resetSaveFlags() {
    ++saveFlagResets_;
    emit saveFlagsResetAsked();
}

// The ID travels only in the signal and is not stored.
void CurrentQSONotices::forgetDeletedMyQTH(const QString& myQTHID) { emit deletedMyQTHForgotten(myQTHID); }

void CurrentQSONotices::stampQSOEndTime() {
    ++qsoEndTimeStamps_;
    emit qsoEndTimeStampAsked();
}

void CurrentQSONotices::emptySubdivisionSelectors() {
    ++subdivisionSelectorsEmptied_;
    emit subdivisionSelectorsEmptyAsked();
}

CurrentQSONotices& currentQSONotices() {
    if (installedCurrentQSONotices)
        return *installedCurrentQSONotices;
    static CurrentQSONotices programNotices;
    return programNotices;
}

ScopedCurrentQSONotices::ScopedCurrentQSONotices(CurrentQSONotices& notices)
    : previous_(installedCurrentQSONotices) {
    // Only the address is kept, so the notices object must outlive this scope.
    installedCurrentQSONotices = &notices;
}

ScopedCurrentQSONotices::~ScopedCurrentQSONotices() { installedCurrentQSONotices = previous_; }
