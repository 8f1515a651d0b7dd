/*
 * Turns a key string into a flat list of key presses and releases and feeds them to this program's
 * focused widget. SendKeys parses at once, so a malformed string fails in the caller, and posts
 * the list to the event loop; DeliverKeyEvents later replays it as Qt key events. The parser
 * writes modifiers as events of their own in matched pairs, and delivery rebuilds the Shift, Ctrl
 * and Alt state from them, so the list must stay in order. Both halves use the same punctuation
 * and digit tables and ask the same Caps Lock probe.
 */
#include "common/SendKeys.h"

#include "platform/core/Error.h"
#include "platform/forms/Keys.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <optional>

namespace MSendInput {

namespace {

namespace vk = platform::forms::keys;

constexpr int kShiftBit = 1, kCtrlBit = 2, kAltBit = 4;

std::function<bool()> capsLockProbe;

// The key-name table: upper-case name to virtual-key code, and the names of
// extended keys.
QHash<QString, int>& keyNames() {
    static QHash<QString, int> names;
    return names;
}
QSet<QString>& extendedNames() {
    // The mark goes with the name, not the code: BREAK and PAUSE share code 19 and only BREAK is
    // extended.
    static QSet<QString> names;
    return names;
}

// Names have to arrive in upper case, because the lookups convert only the text they are given.
void AddKeyName(const QString& name, int code, bool extended) {
    keyNames().insert(name, code);
    if (extended)
        extendedNames().insert(name);
}

// 0 means an unknown name, which makes the parser use the first character instead.
int LookupKeyName(const QString& name) { return keyNames().value(name.toUpper(), 0); }
bool IsExtendedKeyName(const QString& name) { return extendedNames().contains(name.toUpper()); }

// The key of a character on the US keyboard layout: its virtual-key code and
// the modifier bits (1 Shift, 2 Ctrl, 4 Alt) it needs. Kept (a): Linux has
// no keyboard-layout query of a key's virtual-key and scan codes (VkKeyScanA,
// MapVirtualKeyExA) and no synthetic input to other programs (SendInput), so
// the US layout is assumed and the keys go to this program's focused widget.
struct LayoutKey {
    int virtualKey;
    int shiftState;
};

// Punctuation and its key on the US layout; the second character of each
// pair is the key's shifted character.
struct OemKey {
    int virtualKey;
    char plain;
    char shifted;
};
constexpr OemKey kOemKeys[] = {
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},  {190, '.', '>'}, {191, '/', '?'},
    {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*("; // Shift with 0 to 9

// 'a' and 'A' both give key 65, the second with Shift. A character without a key, a line feed or
// an accented letter for example, gives no value and is sent as Unicode by the callers.
std::optional<LayoutKey> layoutKey(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return LayoutKey{u - 'a' + 'A', 0};
    if (u >= 'A' && u <= 'Z')
        return LayoutKey{u, kShiftBit};
    if (u >= '0' && u <= '9')
        return LayoutKey{u, 0};
    switch (u) {
    case ' ': return LayoutKey{vk::Space, 0};
    case '\b': return LayoutKey{vk::Back, 0};
    case '\t': return LayoutKey{vk::Tab, 0};
    case '\r': return LayoutKey{vk::Return, 0};
    default: break;
    }
    // The index in kShiftedDigits is the digit, so "@" at index 2 means Shift with 2. The loop
    // stops at ten to leave out the string's closing zero, which a null character would match.
    for (int d = 0; d < 10; ++d)
        if (u == char16_t(kShiftedDigits[d]))
            return LayoutKey{'0' + d, kShiftBit};
    for (const OemKey& k : kOemKeys) {
        if (u == char16_t(k.plain))
            return LayoutKey{k.virtualKey, 0};
        if (u == char16_t(k.shifted))
            return LayoutKey{k.virtualKey, kShiftBit};
    }
    return std::nullopt;
}

// The scan code of a virtual key on the US layout (0 when it has none).
quint16 scanCode(int code) {
    // Built once, on the first call. Scan codes follow the physical rows, so a start value and the
    // position give each letter: Q is 0x10, W 0x11 and P 0x19.
    static const QHash<int, quint16> codes = [] {
        QHash<int, quint16> h;
        const char* letters = "QWERTYUIOP";
        for (int i = 0; letters[i]; ++i)
            h.insert(letters[i], quint16(0x10 + i));
        const char* middle = "ASDFGHJKL";
        for (int i = 0; middle[i]; ++i)
            h.insert(middle[i], quint16(0x1E + i));
        const char* bottom = "ZXCVBNM";
        for (int i = 0; bottom[i]; ++i)
            h.insert(bottom[i], quint16(0x2C + i));
        for (int d = 1; d <= 9; ++d)
            h.insert('0' + d, quint16(0x01 + d));
        h.insert('0', 0x0B);
        for (int f = 0; f < 10; ++f)
            h.insert(vk::F1 + f, quint16(0x3B + f));
        h.insert(vk::F1 + 10, 0x57);
        h.insert(vk::F1 + 11, 0x58);
        for (int f = 12; f < 16; ++f)
            h.insert(vk::F1 + f, quint16(0x64 + f - 12));
        // Pause and 144 share a scan code; that is no conflict, because lookups go from virtual
        // key to scan code.
        const std::pair<int, quint16> others[] = {
            {vk::Back, 0x0E},   {vk::Tab, 0x0F},    {vk::Return, 0x1C}, {vk::Shift, 0x2A},  {vk::Control, 0x1D},
            {vk::Menu, 0x38},   {vk::Pause, 0x45},  {vk::Capital, 0x3A}, {vk::Escape, 0x01}, {vk::Space, 0x39},
            {vk::Prior, 0x49},  {vk::Next, 0x51},   {vk::End, 0x4F},    {vk::Home, 0x47},   {vk::Left, 0x4B},
            {vk::Up, 0x48},     {vk::Right, 0x4D},  {vk::Down, 0x50},   {44, 0x54},         {vk::Insert, 0x52},
            {vk::Delete, 0x53}, {144, 0x45},        {145, 0x46},        {186, 0x27},        {187, 0x0D},
            {188, 0x33},        {189, 0x0C},        {190, 0x34},        {191, 0x35},        {192, 0x29},
            {219, 0x1A},        {220, 0x2B},        {221, 0x1B},        {222, 0x28},
        };
        for (const auto& [code, scan] : others)
            h.insert(code, scan);
        return h;
    }();
    return codes.value(code, 0);
}

// The leading number of a text, as the repeat count reads it ("2.5" from
// "2.5x"; 0 when there is none).
double leadingNumber(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    QString digits;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        digits += text[i++];
    // Set by a digit on either side of the point, so ".5" is a number while "-" and "." alone give
    // 0.
    bool any = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        digits += text[i++];
        any = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        digits += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            digits += text[i++];
            any = true;
        }
    }
    if (!any)
        return 0;
    // An exponent counts only when a digit follows: "1e2" is 100, but "3e+" is 3.
    if (i + 1 < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))
            exponent += text[j++];
        const int start = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > start)
            digits += exponent;
    }
    return digits.toDouble();
}

platform::Error invalidCall() { return platform::Error(5, QStringLiteral("Invalid procedure call or argument")); }

// One parse of a key string; positions count characters consumed (1-based
// like the notation's descriptions).
class Parser {
public:
    explicit Parser(const QString& keys) : keys_(keys) {}

    // Each turn moves position_ on by at least one character, so the loop ends. The list is moved
    // out, which makes a parser good for one run.
    std::vector<KeyInput> run() {
        while (position_ < keys_.size())
            ProcessNextItem();
        return std::move(list_);
    }

private:
    QChar at(qsizetype position) const { return keys_.at(position - 1); }

    // On entry position_ is the last character used, and each handler leaves it on the last one it
    // used itself; a handler that returns early has therefore skipped just its opening bracket.
    void ProcessNextItem() {
        ++position_;
        if (position_ > keys_.size())
            throw invalidCall(); // a modifier with nothing after it
        const QChar c = at(position_);
        if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%'))
            ProcessModifier(c);
        else if (c == QLatin1Char('('))
            ProcessGroup();
        else if (c == QLatin1Char('{'))
            ProcessBracedKey();
        else
            ProcessCharacter(c);
    }

    // The next item may be another modifier, so "^+a" nests: Ctrl down, Shift down, the key, Shift
    // up, Ctrl up. When nothing follows, the exception discards the events gathered so far.
    void ProcessModifier(QChar c) {
        const int code = c == QLatin1Char('+') ? vk::Shift : c == QLatin1Char('^') ? vk::Control : vk::Menu;
        const int bit = c == QLatin1Char('+') ? kShiftBit : c == QLatin1Char('^') ? kCtrlBit : kAltBit;
        AddModifierEvent(code, false);
        // Has to be set before the next item is read; otherwise "+A" would press Shift a second
        // time for the capital.
        held_ |= bit;
        ProcessNextItem();
        AddModifierEvent(code, true);
        held_ &= ~bit;
    }

    void ProcessGroup() {
        const qsizetype open = position_;
        // indexOf counts from 0 and gives -1 for no match, so adding 1 yields a 1-based position
        // or 0. In "(ab)" open is 1 and close is 4.
        const qsizetype close = keys_.indexOf(QLatin1Char(')'), open - 1) + 1;
        if (close == 0 || close == open + 1)
            return; // the "(" is skipped
        // Characters in a group are typed as they stand, so "+", "^", "%" and "{" lose their
        // special meaning here; "~" is still Enter.
        for (qsizetype i = open + 1; i < close; ++i)
            ProcessCharacter(at(i));
        position_ = close;
    }

    void ProcessBracedKey() {
        const qsizetype open = position_;
        // The search starts past the first character inside, so "{}}" names "}".
        const qsizetype close = open + 2 <= keys_.size() ? keys_.indexOf(QLatin1Char('}'), open + 1) + 1 : 0;
        if (close == 0)
            return; // the "{" is skipped
        // Holds at least one character, since the search began past the first; content.at(0) below
        // relies on that.
        const QString content = keys_.mid(open, close - open - 1);
        // "{LEFT 3}" splits into a name and a count. For "{ }" both parts are empty: the count
        // becomes 1 and the first character, a blank, is typed.
        const QStringList parts = content.split(QLatin1Char(' '));
        const QString name = parts.at(0);
        int count = 1;
        if (parts.size() > 1) {
            // Halves go to the even neighbour in the default rounding mode, so "2.5" repeats
            // twice. The range is tested before the conversion to int, and zero or negative counts
            // become 1.
            const double rounded = std::nearbyint(leadingNumber(parts.at(1)));
            if (rounded > 32767 || rounded < -32768)
                throw platform::Error(6, QStringLiteral("Overflow"));
            count = std::max(1, static_cast<int>(rounded));
        }
        position_ = close;

        if (const int code = LookupKeyName(name)) {
            const bool extended = IsExtendedKeyName(name);
            for (int i = 0; i < count; ++i)
                AddKeyStroke(code, false, extended, false);
            return;
        }
        // Only the first character of an unknown name is typed, so "{xyz}" gives x. Braces also
        // make "~" a plain tilde, and Caps Lock is not considered on this path.
        const QChar c = content.at(0);
        const std::optional<LayoutKey> key = layoutKey(c);
        for (int i = 0; i < count; ++i) {
            if (key)
                AddKeyStroke(key->virtualKey, key->shiftState & kShiftBit, false,
                             key->shiftState & (kCtrlBit | kAltBit));
            else
                AddUnicodeCharacter(c);
        }
    }

    void ProcessCharacter(QChar c) {
        if (c.unicode() <= 255) {
            if (c == QLatin1Char('~')) {
                AddKeyStroke(vk::Return, false, false, false);
                return;
            }
            if (const std::optional<LayoutKey> key = layoutKey(c)) {
                bool shift = key->shiftState & kShiftBit;
                const char16_t u = c.unicode();
                const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
                // Caps Lock would invert the letter's case on delivery, so Shift is inverted here
                // to cancel it: with it on, "a" is sent with Shift and arrives as "a".
                if (letter && CapsLockOn())
                    shift = !shift;
                AddKeyStroke(key->virtualKey, shift, false, key->shiftState & (kCtrlBit | kAltBit));
                return;
            }
        }
        AddUnicodeCharacter(c);
    }

    void AddKeyStroke(int code, bool shift, bool extended, bool ctrlAlt) {
        // Shift is pressed only if no enclosing modifier holds it, and only then released: "A"
        // alone gives four events, Shift down, 65 down, 65 up, Shift up.
        const bool pressShift = shift && !(held_ & kShiftBit);
        if (pressShift)
            AddModifierEvent(vk::Shift, false);
        if (ctrlAlt) {
            AddModifierEvent(vk::Control, false);
            AddModifierEvent(vk::Menu, false);
        }
        list_.push_back({quint16(code), 0, extended ? KeyEventExtendedKey : 0});
        list_.push_back({quint16(code), scanCode(code), KeyEventKeyUp});
        if (ctrlAlt) {
            AddModifierEvent(vk::Control, true);
            AddModifierEvent(vk::Menu, true);
        }
        if (pressShift)
            AddModifierEvent(vk::Shift, true);
    }

    void AddModifierEvent(int code, bool up) { list_.push_back({quint16(code), 0, up ? KeyEventKeyUp : 0}); }

    // The character travels in the scan code field with virtual key 0. A character outside the
    // 16-bit range arrives as two halves, each with its own press and release.
    void AddUnicodeCharacter(QChar c) {
        list_.push_back({0, c.unicode(), KeyEventUnicode});
        list_.push_back({0, c.unicode(), KeyEventUnicode | KeyEventKeyUp});
    }

    // A reference, so the string has to outlive the parser.
    const QString& keys_;
    qsizetype position_ = 0;
    int held_ = 0;
    std::vector<KeyInput> list_;
};

// The text a key gives with the modifiers held, as the focused widget
// expects it with the key event.
QString keyText(int code, Qt::KeyboardModifiers mods) {
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool letter = code >= 'A' && code <= 'Z';
    // Ctrl with a letter gives the control character, Ctrl+C being 3; other combinations with Ctrl
    // or Alt carry no text.
    if (ctrl || alt)
        return ctrl && !alt && letter ? QString(QChar(code - 'A' + 1)) : QString();
    switch (code) {
    case vk::Return: return QStringLiteral("\r");
    case vk::Tab: return QStringLiteral("\t");
    case vk::Back: return QStringLiteral("\b");
    case vk::Escape: return QStringLiteral("\x1b");
    case vk::Space: return QStringLiteral(" ");
    default: break;
    }
    // Shift and Caps Lock cancel each other: exactly one of them gives a capital.
    if (letter)
        return QString(QChar(shift != CapsLockOn() ? code : code - 'A' + 'a'));
    if (code >= '0' && code <= '9')
        return QString(QChar(shift ? kShiftedDigits[code - '0'] : char(code)));
    for (const OemKey& k : kOemKeys)
        if (k.virtualKey == code)
            return QString(QChar(shift ? k.shifted : k.plain));
    return QString();
}

Qt::KeyboardModifier modifierOf(int code) {
    switch (code) {
    case vk::Shift: return Qt::ShiftModifier;
    case vk::Control: return Qt::ControlModifier;
    case vk::Menu: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

void KeyNameToVirtualKey() {
    if (!keyNames().isEmpty())
        return;
    // Spellings of one key are separated by exactly one blank; a second would register an empty
    // name, which "{ }" looks up.
    const struct {
        const char* names;
        int code;
        bool extended;
    } table[] = {
        {"BACKSPACE BS BKSP", 8, false},
        {"BREAK", 19, true},
        {"CAPSLOCK", 20, false},
        {"DELETE DEL", 46, true},
        {"DOWN", 40, true},
        {"END", 35, true},
        {"ENTER", 13, false},
        {"ESC", 27, false},
        {"HELP", 47, false},
        {"HOME", 36, true},
        {"INS INSERT", 45, true},
        {"LEFT", 37, true},
        {"NUMLOCK", 144, true},
        {"PGDN", 34, true},
        {"PGUP", 33, true},
        {"PAUSE", 19, false},
        {"PRINT", 42, true},
        {"PRTSC PRTSCN PRINTSCRN PRINTSCREEN", 44, true},
        {"RIGHT", 39, true},
        {"SCROLLLOCK", 145, false},
        {"SELECT", 41, false},
        {"TAB", 9, false},
        {"UP", 38, true},
    };
    for (const auto& entry : table)
        for (const QString& name : QString::fromLatin1(entry.names).split(QLatin1Char(' ')))
            AddKeyName(name, entry.code, entry.extended);
    for (int f = 1; f <= 16; ++f)
        AddKeyName(QStringLiteral("F") + QString::number(f), vk::F1 + f - 1, false);
}

std::vector<KeyInput> ParseKeys(const QString& keys) {
    KeyNameToVirtualKey();
    return Parser(keys).run();
}

void SendKeys(const QString& keys, bool /*wait*/) {
    std::vector<KeyInput> events = ParseKeys(keys);
    // Using the application as the timer's context drops the delivery if the application object is
    // gone by then.
    if (events.empty() || !QCoreApplication::instance())
        return;
    // The focused window takes the keys once the calling handler has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [events = std::move(events)] { DeliverKeyEvents(events); });
}

namespace {
// A count and not a flag, because a key handler that runs its own event loop can start a second
// delivery inside the first.
int deliveringDepth = 0;
}

bool DeliveringKeys() { return deliveringDepth > 0; }

void DeliverKeyEvents(const std::vector<KeyInput>& events) {
    ++deliveringDepth;
    struct Done {
        ~Done() { --deliveringDepth; }
    } done;
    Qt::KeyboardModifiers mods;
    for (const KeyInput& k : events) {
        const bool up = k.flags & KeyEventKeyUp;
        int qtKey = Qt::Key_unknown;
        QString text;
        // A modifier key's event carries the state from before it: Qt turns
        // that into the state after it (a Shift press reports Shift held).
        const Qt::KeyboardModifiers before = mods;
        if (k.flags & KeyEventUnicode) {
            text = QString(QChar(k.scanCode));
        } else {
            // The state changes before the text is built and even when no widget has the focus, so
            // later keys still carry the right modifiers.
            if (const Qt::KeyboardModifier m = modifierOf(k.virtualKey); m != Qt::NoModifier)
                mods.setFlag(m, !up);
            qtKey = vk::qtKeyForVirtualKey(k.virtualKey);
            text = keyText(k.virtualKey, mods);
        }
        // Asked again for each event, because a key such as Tab can move the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target)
            continue;
        // For "+a" the Shift press carries no modifier, while both events of the key and the Shift
        // release carry Shift.
        QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, qtKey,
                        modifierOf(k.virtualKey) != Qt::NoModifier ? before : mods, k.scanCode, k.virtualKey, 0, text);
        QCoreApplication::sendEvent(target, &event);
    }
}

bool CapsLockOn() { return capsLockProbe ? capsLockProbe() : false; }

void SetCapsLockProbe(std::function<bool()> probe) { capsLockProbe = std::move(probe); }

} // namespace MSendInput
