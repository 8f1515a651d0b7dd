// What the code asks of the main window's shell.
#include "logdb/ShellNotices.h"

namespace {
ShellNotices* installedShellNotices = nullptr;
}

void ShellNotices::showTab(int tab) {
    shownTab_ = tab;
    emit tabAsked(tab);
}

void ShellNotices::focusOnTrap() {
    ++focusTrapMoves_;
    emit focusTrapAsked();
}

void ShellNotices::setReportFilterOnTabSelect(bool value) {
    reportFilterOnTabSelect_ = value;
    emit reportFilterOnTabSelectChanged(value);
}

ShellNotices& shellNotices() {
    if (installedShellNotices)
        return *installedShellNotices;
    static ShellNotices programNotices;
    return programNotices;
}

ScopedShellNotices::ScopedShellNotices(ShellNotices& notices) : previous_(installedShellNotices) {
    installedShellNotices = &notices;
}

ScopedShellNotices::~ScopedShellNotices() { installedShellNotices = previous_; }
