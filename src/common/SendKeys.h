#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

// Types a key string into this program's focused window. The notation:
// plain characters; "~" for Enter; key names in braces with an optional
// repeat count ("{F10}", "{LEFT 3}", "{}}" for "}"); "+", "^" and "%" for
// Shift, Ctrl and Alt applied to the next item; and parentheses grouping
// characters under one modifier ("+(ab)"). Keys are Windows virtual-key
// codes on a US keyboard layout; the events go to this program's own
// widgets only, never to other programs.
namespace MSendInput {

// Flags of a key event.
inline constexpr quint32 KeyEventExtendedKey = 1;
inline constexpr quint32 KeyEventKeyUp = 2;
inline constexpr quint32 KeyEventUnicode = 4;

// One synthetic key event: a virtual-key code (0 for a Unicode character),
// a scan code (the character's code for a Unicode character) and flags.
struct KeyInput {
    quint16 virtualKey = 0;
    quint16 scanCode = 0;
    quint32 flags = 0;
    bool operator==(const KeyInput&) const = default;
};

// The key events a key string types, in order. Throws platform::Error 5 for
// a string whose last item is a modifier with nothing to apply it to, and 6
// for a repeat count above 32767.
std::vector<KeyInput> ParseKeys(const QString& keys);

// Parses the key string and, once the calling handler has returned, hands
// its events to whichever widget has the keyboard focus at each event.
// Nothing is sent when the string is malformed (the error reaches the
// caller). The wait flag is accepted for the callers' sake.
void SendKeys(const QString& keys, bool wait = false);

// Delivers key events as key presses and releases to the focused widget,
// carrying the Shift, Ctrl and Alt state their modifier events set up.
void DeliverKeyEvents(const std::vector<KeyInput>& events);
// True while DeliverKeyEvents hands its events on: the key handlers they
// reach can tell them from the operator's keys.
bool DeliveringKeys();

// Builds the key-name table (done on first use).
void KeyNameToVirtualKey();

// The Caps Lock toggle. The window system gives no portable answer, so it
// counts as off unless a probe is installed (tests, or a platform that can
// tell); an empty function removes the probe.
bool CapsLockOn();
void SetCapsLockProbe(std::function<bool()> probe);

} // namespace MSendInput
