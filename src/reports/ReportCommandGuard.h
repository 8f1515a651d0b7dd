#pragma once

#include "logdb/links/ShellLink.h"

#include <QString>

#include <optional>

// The guard every report command of the main window runs before its work,
// built from the steps in the order the command names them:
//   F  the focus moves to the window's focus trap;
//   B  a command in progress ends this one at once and silently;
//   V  a current QSO with invalid items sends the operator to the Log QSOs
//      tab with "the current QSO's invalid or missing essential items must
//      be corrected before another operation can be initiated";
//   v  (V') the same, with the flashing-labels question and the given title;
//   S  the command-in-progress flag is set;
//   H  the hourglass pointer is shown;
//   A  the report append flag is cleared;
//   Q  a filtered Log Page Display is offered to be cleared.
// The steps run when the guard is made; proceed() says whether the command
// goes on. On every way out (E) the pointer is put back where H ran and the
// flag cleared where S ran.
class ReportCommandGuard {
public:
    explicit ReportCommandGuard(const char* steps, const QString& questionTitle = {});
    ~ReportCommandGuard() = default;
    ReportCommandGuard(const ReportCommandGuard&) = delete;
    ReportCommandGuard& operator=(const ReportCommandGuard&) = delete;

    bool proceed() const { return proceed_; }
    // Whether the operator chose to clear the display's filter at step Q.
    bool filterCleared() const { return filterCleared_; }

private:
    void pointerBusy();
    bool proceed_ = true;
    bool filterCleared_ = false;
    int pointer_ = -1;
    std::optional<CommandInProgressScope> command_;
    struct PointerBack {
        int* pointer;
        ~PointerBack();
    } pointerBack_{&pointer_};
};
