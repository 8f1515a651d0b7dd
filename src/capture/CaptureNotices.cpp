// What the Capture window tells the windows above it.
#include "capture/CaptureNotices.h"

namespace {
// Null means that no scoped object is installed and captureNotices() falls back to the program's
// own.
CaptureNotices* installedCaptureNotices = nullptr;
}

void CaptureNotices::showLogQSOsTab() {
    // The state is updated before the signal: connections are direct, so a slot that reads it back
    // already sees the new value.
    ++logQSOsTabShows_;
    emit logQSOsTabAsked();
}

void CaptureNotices::setFilterBox(const QString& text) {
    filterBox_ = text;
    emit filterBoxSet(text);
}

void CaptureNotices::showPrevQSOs(const QString& callsign, bool ddeRequest, int focusMode, bool ignoreContestMode) {
    emit prevQSOsShowAsked(callsign, ddeRequest, focusMode, ignoreContestMode);
}

void CaptureNotices::setRowColFocus(int mode) {
    rowColFocus_ = mode;
    emit rowColFocusSet(mode);
}

void CaptureNotices::showAudioConfiguration() {
    ++audioConfigurationShows_;
    emit audioConfigurationAsked();
}

CaptureNotices& CaptureNotices::program() {
    // Created on first use and kept until the program ends.
    static CaptureNotices programNotices;
    return programNotices;
}

CaptureNotices& captureNotices() {
    return installedCaptureNotices ? *installedCaptureNotices : CaptureNotices::program();
}

// Remembers what was installed before, so nested scopes work as long as they end in reverse order.
ScopedCaptureNotices::ScopedCaptureNotices(CaptureNotices& notices) : previous_(installedCaptureNotices) {
    installedCaptureNotices = &notices;
}

ScopedCaptureNotices::~ScopedCaptureNotices() { installedCaptureNotices = previous_; }
