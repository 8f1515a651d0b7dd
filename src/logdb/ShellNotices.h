#pragma once

#include <QObject>

// What the log's code and the services ask of the main window's shell: a
// tab shown (0 Log QSOs, 1 QSL, 2 Check Progress, 3 my QTHs, 4 Import QSOs,
// 5 Export QSOs), the keyboard focus moved off the clicked button to the
// window's focus trap (so that a key press during the command reaches no
// button), and whether showing a tab offers to clear the Log Page Display's
// filter. The code asks; the main window subscribes and answers with its own
// controls, so no lower area reaches them.
//
// One object serves the program (shellNotices()); a test installs its own
// with ScopedShellNotices. Connections are direct: a signal runs its slots
// where it is emitted. The state keeps its last value with no window
// subscribed, so the code and its tests read it back.
class ShellNotices : public QObject {
    Q_OBJECT
public:
    void showTab(int tab);
    int shownTab() const { return shownTab_; }
    void focusOnTrap();
    int focusTrapMoves() const { return focusTrapMoves_; }
    // While false, showing a tab does not offer to clear the filter.
    void setReportFilterOnTabSelect(bool value);
    bool reportFilterOnTabSelect() const { return reportFilterOnTabSelect_; }

signals:
    void tabAsked(int tab);
    void focusTrapAsked();
    void reportFilterOnTabSelectChanged(bool value);

private:
    int shownTab_ = 0;
    int focusTrapMoves_ = 0;
    bool reportFilterOnTabSelect_ = true;
};

ShellNotices& shellNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedShellNotices {
public:
    explicit ScopedShellNotices(ShellNotices& notices);
    ~ScopedShellNotices();
    ScopedShellNotices(const ScopedShellNotices&) = delete;
    ScopedShellNotices& operator=(const ScopedShellNotices&) = delete;

private:
    ShellNotices* previous_;
};
