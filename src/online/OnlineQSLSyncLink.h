#pragma once

#include "common/Link.h"

#include <QString>

#include <functional>

// The progress window of an online synchronisation (OnlineQSLSync) as the
// synchronisations drive it: its caption and two info lines, its progress
// bar, its Abort button (the abort request is the button being disabled)
// and OK button, the cancel handle of a running transfer, its mouse
// pointer; shown without blocking, brought to the front once, unloaded at
// the end. Every service drives the window through it. Also the Abort button of the LoTW update window of a
// run over the Log Page Display (LotWUpdateForm). The window installs
// itself while it exists; until then the neutral bodies keep the values, so
// that they can be read back, and Abort is never requested.
class OnlineQSLSyncLink {
public:
    virtual ~OnlineQSLSyncLink() = default;

    virtual void SetCaption(const QString& caption) { this->caption = caption; }
    virtual void SetInfo1(const QString& text) { info1 = text; }
    virtual void SetInfo1Visible(bool visible) { info1Visible = visible; }
    virtual void SetInfo2(const QString& text) { info2 = text; }
    virtual void SetInfo2Visible(bool visible) { info2Visible = visible; }
    virtual void SetProgressRange(int minimum, int maximum) {
        progressMin = minimum;
        progressMax = maximum;
    }
    virtual int ProgressMax() { return progressMax; }
    virtual void SetProgressValue(int value) { progressValue = value; }
    virtual void SetProgressVisible(bool visible) { progressVisible = visible; }
    virtual void SetAbortEnabled(bool enabled) { abortEnabled = enabled; }
    virtual bool AbortEnabled() { return abortEnabled; }
    virtual void SetAbortVisible(bool visible) { abortVisible = visible; }
    virtual void SetMousePointer(int pointer) { mousePointer = pointer; }
    // Shown without blocking and brought to the front: made topmost, pending
    // events run, then back among the ordinary windows when normalAfter.
    virtual void ShowInFront(bool normalAfter) {
        shown = true;
        topmost = !normalAfter;
    }
    virtual void MakeTopMost() { topmost = true; }
    virtual void MakeNormal() { topmost = false; }
    virtual void Unload() {
        shown = false;
        ++unloads;
    }
    // Made ready for an operation (loaded, not yet shown); whether it is.
    virtual void Load() { loaded = true; }
    virtual bool Loaded() { return loaded; }
    virtual void SetOKVisible(bool visible) { okVisible = visible; }
    // Shown for an operation, in front once, with the hourglass.
    virtual void BringUp() { shown = true; }
    virtual void Hide() { shown = false; }
    // What an Abort click stops at once (the running transfer).
    virtual void SetCancelHandle(std::function<void()> cancel) { cancelHandle = std::move(cancel); }
    virtual void ClearCancelHandle() { cancelHandle = nullptr; }
    // The operation has ended: Abort hidden, OK shown, the captions stay.
    virtual void OperationComplete() {
        abortVisible = false;
        okVisible = true;
        operationCompleted = true;
    }
    // The LoTW update window of a run over the Log Page Display.
    virtual bool LotWUpdateFormVisible() { return lotwUpdateFormVisible; }
    virtual void DisableLotWUpdateAbort() { lotwUpdateAbortEnabled = false; }

    QString caption;
    bool operationCompleted = false;
    QString info1;
    bool info1Visible = true;
    QString info2;
    bool info2Visible = true;
    int progressMin = 0;
    int progressMax = 1000;
    int progressValue = 0;
    bool progressVisible = false;
    bool abortEnabled = true;
    bool abortVisible = true;
    int mousePointer = 0;
    bool shown = false;
    bool topmost = false;
    int unloads = 0;
    bool loaded = false;
    bool okVisible = false;
    std::function<void()> cancelHandle;
    bool lotwUpdateFormVisible = false;
    bool lotwUpdateAbortEnabled = true;
};
