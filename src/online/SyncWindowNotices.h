#pragma once

#include <QObject>
#include <QString>

// What the online synchronisations tell their progress window to show: its
// caption and two info lines (each shown or hidden), its progress bar and
// Abort and OK buttons shown or hidden, its mouse pointer, the window made topmost or back
// among the ordinary windows, and the end of the operation (Abort hidden, OK
// shown, the captions stay). The synchronisations tell; the progress window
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
