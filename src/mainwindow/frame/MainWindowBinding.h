#pragma once

#include <memory>

class CorvelMain;

// The main window's side of what the lower areas (and the tab pages that live
// in them) ask of it, one implementation per concern: the shell (logdb/links/ShellLink.h), the Log Page
// Display (LogDisplayLink.h), the current QSO (CurrentQSOLink.h), the QSL
// tab (QSLTabLink.h), the my QTHs tab (MyQTHsLink.h) and the Check Progress
// tab (CheckProgressLink.h). Each is installed while the main window exists,
// unless another was installed first (a test's own stays in place), and hands
// every request to the window. It also subscribes the window to the log
// session (logdb/logfile/LogSession.h): the command lock, the mouse pointer, the
// status text and the log actions set the window's own controls.
// The window owns it; its body is in mainwindow/links/MainWindowBinding.cpp,
// with the links it installs, in the folder above the frame.
class CorvelMainLink {
public:
    explicit CorvelMainLink(CorvelMain& main);
    ~CorvelMainLink();
    CorvelMainLink(const CorvelMainLink&) = delete;
    CorvelMainLink& operator=(const CorvelMainLink&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
