// What the other windows ask of the main configuration window.
#include "logdb/SetupWindowNotices.h"

namespace {
SetupWindowNotices* installedSetupWindowNotices = nullptr;
}

void SetupWindowNotices::showTab(int tab) {
    shownTab_ = tab;
    emit tabAsked(tab);
}

void SetupWindowNotices::showDefaultMyQTHIDTab() {
    ++defaultMyQTHIDTabShows_;
    emit defaultMyQTHIDTabAsked();
}

void SetupWindowNotices::chooseDefaultMyQTHID(const QString& id) {
    chosenDefaultMyQTHID_ = id;
    emit defaultMyQTHIDChosen(id);
}

void SetupWindowNotices::markDefaultMyQTHID(bool valid) {
    defaultMyQTHIDMarkedValid_ = valid;
    emit defaultMyQTHIDMarked(valid);
}

void SetupWindowNotices::focusDefault(DefaultControl control) {
    focusedDefaults_.push_back(control);
    emit defaultFocusAsked(control);
}

SetupWindowNotices& SetupWindowNotices::program() {
    static SetupWindowNotices programNotices;
    return programNotices;
}

SetupWindowNotices& setupWindowNotices() {
    return installedSetupWindowNotices ? *installedSetupWindowNotices : SetupWindowNotices::program();
}

ScopedSetupWindowNotices::ScopedSetupWindowNotices(SetupWindowNotices& notices)
    : previous_(installedSetupWindowNotices) {
    installedSetupWindowNotices = &notices;
}

ScopedSetupWindowNotices::~ScopedSetupWindowNotices() { installedSetupWindowNotices = previous_; }
