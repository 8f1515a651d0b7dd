#pragma once

#include <QObject>
#include <QString>

#include <functional>

// What the online synchronisations tell their progress window to show: its
// caption and two info lines (each shown or hidden), its progress bar and
// Abort and OK buttons shown or hidden, the bar's range and value, Abort
// usable, the cancel handle of a running transfer, its mouse pointer, the
// window shown in front or hidden, made topmost or back among the ordinary
// windows, and the end of the operation (Abort hidden, OK shown, the captions
// stay). The synchronisations tell; the progress window
// (OnlineQSLSync.h) answers while it is the window they drive, so a test's
// window (OnlineQSLSyncLink.h) keeps the real one out of the run.
//
// One object serves the program (syncWindowNotices()); a test installs its
// own with ScopedSyncWindowNotices. Connections are direct: a signal runs its
// slots where it is emitted. The state keeps its last value with no window
// subscribed, so the synchronisations' tests read it back.
namespace Online {

class SyncWindowNotices : public QObject {
    Q_OBJECT
public:
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setInfo1(const QString& text);
    QString info1() const { return info1_; }
    void setInfo1Visible(bool visible);
    bool info1Visible() const { return info1Visible_; }
    void setInfo2(const QString& text);
    QString info2() const { return info2_; }
    void setInfo2Visible(bool visible);
    bool info2Visible() const { return info2Visible_; }
    void setProgressVisible(bool visible);
    bool progressVisible() const { return progressVisible_; }
    void setAbortVisible(bool visible);
    bool abortVisible() const { return abortVisible_; }
    void setOKVisible(bool visible);
    bool okVisible() const { return okVisible_; }
    // The window's mouse pointer (CommandLock's pointers).
    void setMousePointer(int pointer);
    int mousePointer() const { return mousePointer_; }
    void makeTopMost();
    void makeNormal();
    bool topmost() const { return topmost_; }
    void operationComplete();
    bool operationCompleted() const { return operationCompleted_; }
    // The progress bar's range (its value first back at the old minimum) and
    // its value.
    void setProgressRange(int minimum, int maximum);
    int progressMin() const { return progressMin_; }
    int progressMax() const { return progressMax_; }
    void setProgressValue(int value) {
        progressValue_ = value;
        emit progressValueChanged(value);
    }
    int progressValue() const { return progressValue_; }
    // Abort usable or not; an Abort click disables it, which the operation
    // polls through OnlineQSLSyncLink::AbortEnabled.
    void setAbortEnabled(bool enabled);
    bool abortEnabled() const { return abortEnabled_; }
    // Shown without blocking and brought to the front: made topmost, pending
    // events run, then back among the ordinary windows when normalAfter.
    void showInFront(bool normalAfter);
    // Hidden; the operation goes on.
    void hide();
    bool inFront() const { return inFront_; }
    // What an Abort click stops at once (the running transfer), or nothing.
    void setCancelHandle(std::function<void()> cancel);
    void clearCancelHandle();
    const std::function<void()>& cancelHandle() const { return cancelHandle_; }

    // The program's own object, which the progress window subscribes to.
    static SyncWindowNotices& program();

signals:
    void captionChanged(const QString& caption);
    void info1Changed(const QString& text);
    void info1VisibleChanged(bool visible);
    void info2Changed(const QString& text);
    void info2VisibleChanged(bool visible);
    void progressVisibleChanged(bool visible);
    void abortVisibleChanged(bool visible);
    void okVisibleChanged(bool visible);
    void mousePointerChanged(int pointer);
    void topmostChanged(bool topmost);
    void operationEnded();
    void progressRangeChanged(int minimum, int maximum);
    void progressValueChanged(int value);
    void abortEnabledChanged(bool enabled);
    void broughtToFront(bool normalAfter);
    void hidden();
    void cancelHandleChanged();

private:
    QString caption_;
    QString info1_;
    bool info1Visible_ = true;
    QString info2_;
    bool info2Visible_ = true;
    bool progressVisible_ = false;
    bool abortVisible_ = true;
    bool okVisible_ = false;
    int mousePointer_ = 0;
    bool topmost_ = false;
    bool operationCompleted_ = false;
    int progressMin_ = 0;
    int progressMax_ = 1000;
    int progressValue_ = 0;
    bool abortEnabled_ = true;
    bool inFront_ = false;
    std::function<void()> cancelHandle_;
};

SyncWindowNotices& syncWindowNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedSyncWindowNotices {
public:
    explicit ScopedSyncWindowNotices(SyncWindowNotices& notices);
    ~ScopedSyncWindowNotices();
    ScopedSyncWindowNotices(const ScopedSyncWindowNotices&) = delete;
    ScopedSyncWindowNotices& operator=(const ScopedSyncWindowNotices&) = delete;

private:
    SyncWindowNotices* previous_;
};

} // namespace Online
