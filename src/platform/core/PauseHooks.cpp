/*
 * Keeps a process-wide list of callbacks and runs them before pauses. beforeBriefPause wraps
 * beforePause in the flag that pauseIsBrief reports, and PauseHold ties one callback to a scope.
 * Nothing here locks, so the calls belong on one thread.
 */
#include "platform/core/PauseHooks.h"

#include <exception>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct PauseHookEntry {
    int id;
    std::function<void()> hook;
};
std::vector<PauseHookEntry>& pauseHooks() {
    static std::vector<PauseHookEntry> hooks;
    return hooks;
}
int nextPauseHookId = 1;
bool briefPause = false;
} // namespace

int addPauseHook(std::function<void()> hook) {
    const int id = nextPauseHookId++;
    pauseHooks().push_back({id, std::move(hook)});
    return id;
}

void removePauseHook(int id) {
    std::vector<PauseHookEntry>& hooks = pauseHooks();
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->id == id) {
            hooks.erase(it);
            return;
        }
}

void beforePause() {
    if (pauseHooks().empty())
        return;
    // A hook may remove itself (or others) while it runs: work on a copy.
    const std::vector<PauseHookEntry> hooks = pauseHooks();
    std::exception_ptr first;
    // A hook removed by an earlier one still runs in this round, because the copy holds it.
    for (const PauseHookEntry& e : hooks) {
        try {
            e.hook();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void beforeBriefPause() {
    // Put back rather than cleared, so a nested brief pause leaves the outer one brief.
    const bool outer = briefPause;
    briefPause = true;
    try {
        beforePause();
    } catch (...) {
        briefPause = outer;
        throw;
    }
    briefPause = outer;
}

bool pauseIsBrief() { return briefPause; }

PauseHold::PauseHold(Flags& flags, std::function<void()> atPause) : flags_(flags) {
    // hook_ stays -1, which turns turn() and the destructor into no-ops.
    if (flags.holding)
        return;
    flags.holding = true;
    flags.turnOn = false;
    // The hook refers to the flags, so they must outlive the hold.
    hook_ = addPauseHook([&flags, atPause = std::move(atPause)] {
        flags.turnOn = false;
        atPause();
    });
}

PauseHold::~PauseHold() {
    if (hook_ < 0)
        return;
    removePauseHook(hook_);
    flags_.holding = false;
    flags_.turnOn = false;
}

void PauseHold::turn() {
    if (hook_ >= 0)
        flags_.turnOn = true;
}

} // namespace platform
