#pragma once

#include <functional>

// Work that has to be done before the program lets anything else run: a long
// operation's writes that must be on disk before pending events, a box or a
// dialog give the operator (or a sibling) a turn. The yields to pending events
// and the boxes and dialogs run the hooks first.
namespace platform {

// Adds a hook; returns its id for removePauseHook.
int addPauseHook(std::function<void()> hook);
void removePauseHook(int id);

// Runs every hook, oldest first. A hook that throws is not stopped from
// running again; its exception goes to the caller after the other hooks ran.
void beforePause();
// The same before a short turn of pending events (a yield of a long
// operation, which goes on right after it): while these hooks run,
// pauseIsBrief() is true. A box or a wait is no brief pause.
void beforeBriefPause();
bool pauseIsBrief();

// What a long operation keeps from one pause to the next (an import's option
// reads, its lookup results) while a hold lives: the outermost hold of its
// flags sets `holding`, runs `atPause` before each pause (after clearing
// `turnOn`: nothing is kept while a pause's events run) and clears both when
// it ends; the loop calls turn() after each of its pauses. A hold inside
// another of the same flags does nothing: the outer one's counts.
class PauseHold {
public:
    struct Flags {
        bool holding = false; // a hold lives
        bool turnOn = false;  // and its loop goes on from a pause
        bool keeping() const { return holding && turnOn; }
    };
    PauseHold(Flags& flags, std::function<void()> atPause);
    ~PauseHold();
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    bool outermost() const { return hook_ >= 0; }
    void turn();

private:
    Flags& flags_;
    int hook_ = -1;
};

} // namespace platform
