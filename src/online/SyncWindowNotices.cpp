// What the synchronisations tell their progress window to show.
#include "online/SyncWindowNotices.h"

namespace Online {

namespace {
// Null means that no test object is installed and the program's own one is used.
SyncWindowNotices* installedSyncWindowNotices = nullptr;
}

// As in the setters below, the value is stored before the signal goes out, so a slot that reads it
// back gets the new one. The signal is sent even when the value is the same as before.
void SyncWindowNotices::setCaption(const QString& caption) {
    caption_ = caption;
    emit captionChanged(caption);
}

void SyncWindowNotices::setInfo1(const QString& text) {
    info1_ = text;
    emit info1Changed(text);
}

void SyncWindowNotices::setInfo1Visible(bool visible) {
    info1Visible_ = visible;
    emit info1VisibleChanged(visible);
}

void SyncWindowNotices::setInfo2(const QString& text) {
    info2_ = text;
    emit info2Changed(text);
}

void SyncWindowNotices::setInfo2Visible(bool visible) {
    info2Visible_ = visible;
    emit info2VisibleChanged(visible);
}

void SyncWindowNotices::setProgressVisible(bool visible) {
    progressVisible_ = visible;
    emit progressVisibleChanged(visible);
}

void SyncWindowNotices::setAbortVisible(bool visible) {
    abortVisible_ = visible;
    emit abortVisibleChanged(visible);
}

void SyncWindowNotices::setOKVisible(bool visible) {
    okVisible_ = visible;
    emit okVisibleChanged(visible);
}

void SyncWindowNotices::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    emit mousePointerChanged(pointer);
}

void SyncWindowNotices::makeTopMost() {
    topmost_ = true;
    emit topmostChanged(true);
}

void SyncWindowNotices::makeNormal() {
    topmost_ = false;
    emit topmostChanged(false);
}

// Changes both button states but emits only operationEnded, not their own signals, so a subscriber
// has to hide Abort and show OK when it gets this one. Nothing sets operationCompleted_ back to
// false.
void SyncWindowNotices::operationComplete() {
    abortVisible_ = false;
    okVisible_ = true;
    operationCompleted_ = true;
    emit operationEnded();
}

void SyncWindowNotices::setProgressRange(int minimum, int maximum) {
    progressMin_ = minimum;
    progressMax_ = maximum;
    emit progressRangeChanged(minimum, maximum);
}

void SyncWindowNotices::setAbortEnabled(bool enabled) {
    abortEnabled_ = enabled;
    emit abortEnabledChanged(enabled);
}

// normalAfter is only handed to the subscriber; it is not kept, and topmost_ stays as it was.
void SyncWindowNotices::showInFront(bool normalAfter) {
    inFront_ = true;
    emit broughtToFront(normalAfter);
}

void SyncWindowNotices::hide() {
    inFront_ = false;
    emit hidden();
}

// The signal carries no function; a subscriber fetches it with cancelHandle(). Whatever the
// function refers to must live until clearCancelHandle or the next set.
void SyncWindowNotices::setCancelHandle(std::function<void()> cancel) {
    cancelHandle_ = std::move(cancel);
    emit cancelHandleChanged();
}

// An empty std::function tests as false and throws when called, so test the handle before using
// it.
void SyncWindowNotices::clearCancelHandle() {
    cancelHandle_ = nullptr;
    emit cancelHandleChanged();
}

SyncWindowNotices& SyncWindowNotices::program() {
    static SyncWindowNotices programNotices;
    return programNotices;
}

// Chosen anew at each call, so a reference kept from earlier can miss an installed test object.
SyncWindowNotices& syncWindowNotices() {
    return installedSyncWindowNotices ? *installedSyncWindowNotices : SyncWindowNotices::program();
}

// The notices are not owned and must outlive this object. Nested ones must end in reverse order,
// as local variables do, because each puts back the pointer it found.
ScopedSyncWindowNotices::ScopedSyncWindowNotices(SyncWindowNotices& notices)
    : previous_(installedSyncWindowNotices) {
    installedSyncWindowNotices = &notices;
}

ScopedSyncWindowNotices::~ScopedSyncWindowNotices() { installedSyncWindowNotices = previous_; }

} // namespace Online
