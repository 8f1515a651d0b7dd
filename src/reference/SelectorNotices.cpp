// What the reference data's selectors tell the windows.
#include "reference/SelectorNotices.h"

namespace {
// Null while no ScopedSelectorNotices is in force; selectorNotices() then gives the program's own
// object. It is not owned here.
SelectorNotices* installedSelectorNotices = nullptr;
}

void SelectorNotices::mainSubdivisionSelectorLoaded(bool loaded) {
    // Stored before the signal, so a directly connected slot that reads the state sees the new
    // value. The signal goes out even when the value is unchanged.
    mainSubdivisionSelectorLoaded_ = loaded;
    emit mainSubdivisionSelectorLoadedChanged(loaded);
}

void SelectorNotices::captureSubdivisionSelectorLoaded(bool loaded) {
    captureSubdivisionSelectorLoaded_ = loaded;
    emit captureSubdivisionSelectorLoadedChanged(loaded);
}

// The hold calls only pass the signal on; nothing is remembered for a window that connects later.
void SelectorNotices::holdFieldSelectorClick(int item, bool hold) { emit fieldSelectorClickHeld(item, hold); }

void SelectorNotices::holdEntitySelectorClick(bool hold) { emit entitySelectorClickHeld(hold); }

void SelectorNotices::holdCaptureDXCCClick(bool hold) { emit captureDXCCClickHeld(hold); }

SelectorNotices& SelectorNotices::program() {
    // Created at the first call and kept until the program ends.
    static SelectorNotices programNotices;
    return programNotices;
}

SelectorNotices& selectorNotices() {
    return installedSelectorNotices ? *installedSelectorNotices : SelectorNotices::program();
}

// The notices object must outlive this scope, since only its address is kept. Scopes may nest,
// provided they end in reverse order, because each puts back the pointer it found.
ScopedSelectorNotices::ScopedSelectorNotices(SelectorNotices& notices) : previous_(installedSelectorNotices) {
    installedSelectorNotices = &notices;
}

ScopedSelectorNotices::~ScopedSelectorNotices() { installedSelectorNotices = previous_; }
