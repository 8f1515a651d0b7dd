#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// Keyboard codes as the program's key handlers see them: Windows virtual-key
// numbers for KeyDown/KeyUp, character codes (Windows-1252) for KeyPress, and
// a modifier sum of 1 Shift, 2 Ctrl, 4 Alt.
namespace platform::forms::keys {

enum Vk : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
    Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
    Down = 40, Insert = 45, Delete = 46, F1 = 112, F10 = 121, F12 = 123,
};

constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// The modifier sum of a set of Qt modifiers.
int shiftSum(Qt::KeyboardModifiers m);
// Virtual-key code of a Qt key (0 when it has none). Keypad keys give the
// numeric-pad codes when the keypad modifier is set.
int virtualKey(int qtKey, Qt::KeyboardModifiers m = Qt::NoModifier);
// Qt key for a virtual-key code (Qt::Key_unknown when none).
int qtKeyForVirtualKey(int vk);
// The character code a key press gives (Ctrl+letter 1-26, Backspace 8,
// Enter 13 (Ctrl+Enter 10), Esc 27, else the Windows-1252 code of its text, 63 when the text
// has no such code), or 0 when the key gives no character (Alt held, a
// navigation or function key, Ctrl with a non-letter).
int keyAscii(const QKeyEvent& e);

// A key press filter for number boxes: digits and Backspace pass, any other
// character is discarded (its code becomes 0).
inline void keepDigits(int& keyAscii) {
    if (keyAscii != Back && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

// Windows-1252 code of a character (63 '?' when it has none) and back.
int toCp1252(QChar c);
QChar fromCp1252(int code);

// A typed character code in upper case as Windows-1252 has it (also the
// accented letters and the s and z with caron); control characters and
// characters without an upper-case form in that code page stay as typed.
int upperCaseKey(int keyAscii);

} // namespace platform::forms::keys
