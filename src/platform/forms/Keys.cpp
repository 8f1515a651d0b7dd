/*
 * Translates between Qt keys, Windows key numbers and character codes, by arithmetic where both
 * sides run in sequence and by table search elsewhere. For a key press, the key and its modifiers
 * are judged first, and only what remains is read as text and converted to the code page.
 * Upper-casing goes through Unicode and back with the same two conversion functions. Nothing here
 * keeps state, so the functions can be called in any order.
 */
#include "platform/forms/Keys.h"

#include <QKeyEvent>

namespace platform::forms::keys {

namespace {

// Windows-1252 0x80-0x9F; 0 marks an unassigned code.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// One table row, searched forwards by virtualKey and backwards by qtKeyForVirtualKey. Backwards
// the first row with the code wins, so the plain key must stand before its shifted partner: 186
// gives Key_Semicolon, not Key_Colon.
struct KeyPair {
    int qt;
    int vk;
};

// Keys whose code does not follow from the letter, digit or function-key ranges.
// Shifted punctuation maps to the key that carries it on a US keyboard.
constexpr KeyPair kTable[] = {
    {Qt::Key_Backspace, Back},  {Qt::Key_Tab, Tab},          {Qt::Key_Backtab, Tab},
    {Qt::Key_Return, Return},   {Qt::Key_Enter, Return},     {Qt::Key_Shift, Shift},
    {Qt::Key_Control, Control}, {Qt::Key_Alt, Menu},         {Qt::Key_AltGr, Menu},
    {Qt::Key_Pause, Pause},     {Qt::Key_CapsLock, Capital}, {Qt::Key_Escape, Escape},
    {Qt::Key_Space, Space},     {Qt::Key_PageUp, Prior},     {Qt::Key_PageDown, Next},
    {Qt::Key_End, End},         {Qt::Key_Home, Home},        {Qt::Key_Left, Left},
    {Qt::Key_Up, Up},           {Qt::Key_Right, Right},      {Qt::Key_Down, Down},
    {Qt::Key_Print, 44},        {Qt::Key_Insert, Insert},    {Qt::Key_Delete, Delete},
    {Qt::Key_NumLock, 144},     {Qt::Key_ScrollLock, 145},   {Qt::Key_Menu, 93},
    {Qt::Key_Semicolon, 186},   {Qt::Key_Colon, 186},        {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},        {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},       {Qt::Key_Underscore, 189},   {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},     {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},   {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},  {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},    {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},       {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},   {Qt::Key_ParenRight, '0'},
};

// Numeric-pad keys when Qt marks them with the keypad modifier.
int keypadKey(int qtKey) {
    // Pad digits run from 96 to 105, so Key_7 gives 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    // 0 sends virtualKey on to the ordinary ranges and the table, so the pad's Enter still gives
    // 13.
    default: return 0;
    }
}

} // namespace

// Other modifiers add nothing; Shift with Alt gives 1 + 4 = 5.
int shiftSum(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ShiftMask;
    if (m & Qt::ControlModifier)
        s |= CtrlMask;
    if (m & Qt::AltModifier)
        s |= AltMask;
    return s;
}

int virtualKey(int qtKey, Qt::KeyboardModifiers m) {
    // The pad comes first because its digits share their Qt keys with the top row: a pad 5 would
    // otherwise give 53 instead of 101.
    if (m & Qt::KeypadModifier) {
        if (const int k = keypadKey(qtKey))
            return k;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return F1 + (qtKey - Qt::Key_F1);
    for (const auto& p : kTable)
        if (p.qt == qtKey)
            return p.vk;
    return 0;
}

// The numeric-pad codes 96 to 111 have no way back and give Key_unknown.
int qtKeyForVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= F1 && vk <= F1 + 23)
        return Qt::Key_F1 + (vk - F1);
    for (const auto& p : kTable)
        if (p.vk == vk)
            return p.qt;
    return Qt::Key_unknown;
}

int keyAscii(const QKeyEvent& e) {
    const int key = e.key();
    const auto m = e.modifiers();
    const bool ctrl = m & Qt::ControlModifier;
    const bool alt = m & Qt::AltModifier;
    // Ctrl together with Alt passes, because Windows reports AltGr that way and AltGr types
    // characters.
    if (alt && !ctrl)
        return 0; // Alt+key is a menu key, not a character
    // These keys are settled before the text is read: theirs is empty or a control character,
    // which the last test would turn into 0.
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl && !alt ? 10 : 13; // Ctrl+Enter is a line feed
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0; // moves the focus
    default: break;
    }
    // Ctrl+C gives 3, with or without Shift, since the key and not the text is used.
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return 1 + (key - Qt::Key_A);
        return 0;
    }
    const QString text = e.text();
    // Arrow and function keys have no text, and Delete may carry 127. Only the first UTF-16 unit
    // counts, so a character outside the basic plane ends up as 63.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return toCp1252(text.at(0));
}

int toCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The position in the array is the offset from 0x80: the euro sign, at 0, gives 128.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 0x80 + i;
    return '?';
}

QChar fromCp1252(int code) {
    // An unassigned code becomes the control character of the same number, which toCp1252 does not
    // turn back.
    if (code >= 0x80 && code < 0xA0)
        return kHigh[code - 0x80] ? QChar(kHigh[code - 0x80]) : QChar(code);
    return QChar(code & 0xFF);
}

int upperCaseKey(int keyAscii) {
    if (keyAscii < 32 || keyAscii > 255)
        return keyAscii;
    const QString upper = QString(fromCp1252(keyAscii)).toUpper();
    // The German sharp s (223) becomes two letters in upper case, so it stays as typed.
    if (upper.size() != 1)
        return keyAscii;
    const int code = toCp1252(upper.at(0));
    // A 63 that was not typed as a question mark means the capital has no code: the micro sign
    // (181) turns into a Greek letter and stays 181, while y with diaeresis (255) becomes 159.
    return code == '?' && upper.at(0) != u'?' ? keyAscii : code;
}

} // namespace platform::forms::keys
