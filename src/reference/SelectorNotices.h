#pragma once

#include <QObject>

// What the reference data's selectors tell the windows whose selectors they
// fill: the main window's and the Capture window's subdivision selector
// windows loaded or unloaded, and a selector's Click held off (true) or let
// through again (false) while its entry is chosen from code: the main
// window's item selectors, its entity-name selector beside the DXCC prefix
// item and the Capture window's DXCC prefix selector. The code tells; the
// windows subscribe to the program's object and keep their own flags, so no
// lower area reaches them.
//
// One object serves the program (selectorNotices()); a test installs its
// own with ScopedSelectorNotices, which the windows do not hear. Connections
// are direct: a signal runs its slots where it is emitted. The state keeps
// the last value told, so the code and its tests read it back.
class SelectorNotices : public QObject {
    Q_OBJECT
public:
    void mainSubdivisionSelectorLoaded(bool loaded);
    void captureSubdivisionSelectorLoaded(bool loaded);
    bool mainSubdivisionSelectorIsLoaded() const { return mainSubdivisionSelectorLoaded_; }
    bool captureSubdivisionSelectorIsLoaded() const { return captureSubdivisionSelectorLoaded_; }
    void holdFieldSelectorClick(int item, bool hold);
    void holdEntitySelectorClick(bool hold);
    void holdCaptureDXCCClick(bool hold);

    // The program's own object, which the windows subscribe to.
    static SelectorNotices& program();

signals:
    void mainSubdivisionSelectorLoadedChanged(bool loaded);
    void captureSubdivisionSelectorLoadedChanged(bool loaded);
    void fieldSelectorClickHeld(int item, bool hold);
    void entitySelectorClickHeld(bool hold);
    void captureDXCCClickHeld(bool hold);

private:
    bool mainSubdivisionSelectorLoaded_ = false;
    bool captureSubdivisionSelectorLoaded_ = false;
};

SelectorNotices& selectorNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedSelectorNotices {
public:
    explicit ScopedSelectorNotices(SelectorNotices& notices);
    ~ScopedSelectorNotices();
    ScopedSelectorNotices(const ScopedSelectorNotices&) = delete;
    ScopedSelectorNotices& operator=(const ScopedSelectorNotices&) = delete;

private:
    SelectorNotices* previous_;
};
